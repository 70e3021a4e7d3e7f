// The game. Until the story is playable it runs the framework's start-up and reports it.

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/composition.h"
#include "framework/core/configurator.h"
#include "framework/core/log.h"

int main(int argc, char** argv) {
    Kelvo::Options options;
    try {
        options = Kelvo::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kelvo: %s\n%s\n", e.what(), Kelvo::Usage().c_str());
        return 2;
    }
    try {
        auto world = Kelvo::MakeWorld(options);
        Vorn::Configurator::Init();
        double limit = options.maxSeconds.value_or(1.0);
        world->Run([&] { return world->time().unscaledTime >= limit; });
        Vorn::Log::Info("Start-up complete: the framework is running; the story arrives with the game screens");
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kelvo: %s\n", e.what());
        return 1;
    }
}
