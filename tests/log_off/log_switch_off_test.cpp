// Built without any log category switch: disabled info lines must cost nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/log.h"

#if defined(LOG_INIT) || defined(LOG_PLAYER) || defined(LOG_UI) || defined(LOG_ADS) || defined(LOG_ANALYTICS) || defined(LOG_NETWORK)
#error "this test must be built without log switches"
#endif

namespace {

// Each call of Built adds one, so a value of 0 proves that no macro argument was evaluated.
int g_built = 0;

std::string Built(const std::string& text) {
    ++g_built;
    return text;
}

TEST(LogSwitchOffTest, DisabledInfoNeitherWritesNorEvaluatesItsArgument) {
    std::vector<std::string> lines;
    // The console is off just for this test and is switched back on at its end; the listener still
    // has to receive the lines.
    Engine::PlatformLog::SetConsole(false);
    Engine::ScopedLogListener listener([&](const std::string& line, Engine::LogLevel) { lines.push_back(line); });

    VORN_INFO(Init, Built("Configurator - Initialization Complete: QA"));
    // Two calls in one expression: the whole argument must be dropped, not merely its output.
    VORN_INFO(Player, Built("Player - Load: ") + Built("{}"));
    VORN_INFO(UI, Built("UI Screen: _ >> Menu"));
    VORN_INFO(Ads, Built("ads"));
    VORN_INFO(Analytics, Built("analytics"));
    VORN_INFO(Network, Built("network"));
    EXPECT_EQ(g_built, 0);
    EXPECT_TRUE(lines.empty());

    // Warnings, errors and the plain Info call don't depend on the category switches, so these
    // three arrive in order.
    Vorn::Log::Player.Warning("Player - warning");
    Vorn::Log::Player.Error("Player - error");
    Vorn::Log::Info("plain info");
    EXPECT_EQ(lines, (std::vector<std::string>{"Player - warning", "Player - error", "plain info"}));
    Engine::PlatformLog::SetConsole(true);
}

}  // namespace
