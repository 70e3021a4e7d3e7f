// The game: a window when asked for one, headless with the simulated clock otherwise.

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/game_loop.h"

int main(int argc, char** argv) {
    Kelvo::Options options;
    try {
        options = Kelvo::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kelvo: %s\n%s\n", e.what(), Kelvo::Usage().c_str());
        return 2;
    }
    try {
        return Kelvo::RunGame(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kelvo: %s\n", e.what());
        return 1;
    }
}
