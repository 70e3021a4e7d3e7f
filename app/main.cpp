// The game. Until its screens exist it runs the start-up (the story, the player's record and
// the configurator), a second of frames unless told otherwise, and reports it.

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/composition.h"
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
        world->LoadScene("Game");
        double limit = options.maxSeconds.value_or(1.0);
        world->Run([&] { return world->time().time >= limit; });
        Vorn::Log::Info("Start-up complete: the story and the player's record are loaded; the screens arrive with the UI");
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kelvo: %s\n", e.what());
        return 1;
    }
}
