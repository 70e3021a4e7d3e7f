#pragma once
// The command line of the game.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Kelvo {

struct Options {
    bool headless = false;
    std::optional<std::string> resources;
    std::optional<std::string> dataDir;
    std::optional<std::string> logFile;
    std::uint64_t seed = 0;
    std::optional<double> maxSeconds;
    std::string scene = "Game";
    std::optional<std::string> screenshotDir;
    double screenshotEvery = 1;
    // A line per rendered frame: game time, clip, frame shown and curtain opacity.
    std::optional<std::string> frameLog;
    // The house ad's share of filled loads (0 to 1), seconds a load takes, and what fails on
    // purpose ("none", "init", "load" or "show").
    std::optional<double> adsFill;
    std::optional<double> adsDelay;
    std::optional<std::string> adsFail;
    // The player bot: this many runs (0: until it can neither play nor earn a life).
    std::optional<int> autoplay;
    // The address the game is opened with, as a deep link would open it.
    std::optional<std::string> url;
};

// Throws std::invalid_argument with a one-line reason on an unknown or incomplete option.
Options ParseOptions(const std::vector<std::string>& args);

std::string Usage();

}  // namespace Kelvo
