/*
 * Checks that lines logged through a macro, a category or a plain function reach a recorder with
 * the same bare text, and that a line from a second thread also lands in the chosen file behind
 * its level.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/log.h"
#include "tests/support/test_world.h"

namespace {

TEST(LogTest, CategoryInfoWritesTheSameLineAsPlainInfoAndEveryLevelReachesListeners) {
    Testing::LogRecorder log;
    int built = 0;
    auto text = [&] {
        ++built;
        return std::string("Advertisement - Init");
    };
    VORN_INFO(Ads, text());
    Vorn::Log::Info("Advertisement - Init");
    Vorn::Log::Ads.Warning("w");
    Vorn::Log::Network.Error("e");
    Vorn::Log::Zone.Warning("zone");
    // The macro has to evaluate its argument once for a single line; a second evaluation would
    // repeat any side effect in the caller's expression.
    EXPECT_EQ(built, 1);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Advertisement - Init", "Advertisement - Init", "w", "e", "zone"}));
    EXPECT_EQ(log.Lines(Engine::LogLevel::Warning), (std::vector<std::string>{"w", "zone"}));
    EXPECT_EQ(log.Lines(Engine::LogLevel::Error), (std::vector<std::string>{"e"}));
}

TEST(LogTest, LinesFromOtherThreadsReachListenersAndTheFile) {
    Testing::LogRecorder log;
    auto path = std::string(::testing::TempDir()) + "kelvo-log-test.txt";
    std::remove(path.c_str());
    Engine::PlatformLog::SetFile(path);
    // The thread is joined before the file is switched below, so its line is logged while this
    // file is still set.
    std::thread([] { Vorn::Log::Error("from a decoder thread"); }).join();
    Engine::PlatformLog::SetFile("");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"from a decoder thread"}));
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "[Error] from a decoder thread");
    EXPECT_THROW(Engine::PlatformLog::SetFile("/nonexistent-folder/x/log.txt"), std::runtime_error);
}

}  // namespace
