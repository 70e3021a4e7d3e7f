/*
 * Arguments are read from left to right into an Options that starts with its defaults, so a
 * repeated option overwrites its earlier value. The first bad argument throws, and the caller gets
 * no half-filled result.
 */
#include "app/options.h"

#include <charconv>
#include <stdexcept>

namespace Kelvo {
namespace {

// The whole text must be consumed: "10s" stops at the "s" and is refused, as are an empty text and
// a value too large for T. For an unsigned T such as the seed, "-1" is refused too.
template <class T>
T Number(const std::string& option, const std::string& text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) throw std::invalid_argument(option + " needs a number, not '" + text + "'");
    return value;
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const auto& arg = args[i];
        // Advancing i makes the loop skip the value. The next argument is taken whatever it looks
        // like: "--log --headless" names a log file "--headless" and leaves headless off.
        auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) throw std::invalid_argument(arg + " needs a value");
            return args[++i];
        };
        if (arg == "--headless") options.headless = true;
        else if (arg == "--autoplay") options.autoplay = 0;
        else if (arg.rfind("--autoplay=", 0) == 0) {
            // The prefix "--autoplay=" has 11 characters, so "--autoplay=5" leaves "5". An
            // explicit 0 is refused below, since the bare option already stores 0 for no run
            // limit.
            options.autoplay = Number<int>("--autoplay", arg.substr(11));
            if (*options.autoplay < 1) throw std::invalid_argument("--autoplay needs at least one run");
        }
        else if (arg == "--resources") options.resources = value();
        else if (arg == "--data-dir") options.dataDir = value();
        else if (arg == "--log") options.logFile = value();
        else if (arg == "--seed") options.seed = Number<std::uint64_t>(arg, value());
        else if (arg == "--scene") options.scene = value();
        else if (arg == "--screenshot-dir") options.screenshotDir = value();
        else if (arg == "--frame-log") options.frameLog = value();
        else if (arg == "--url") options.url = value();
        else if (arg == "--ads-fill") {
            options.adsFill = Number<double>(arg, value());
            if (*options.adsFill < 0 || *options.adsFill > 1) throw std::invalid_argument("--ads-fill needs a share from 0 to 1");
        } else if (arg == "--ads-delay") {
            options.adsDelay = Number<double>(arg, value());
            if (*options.adsDelay < 0) throw std::invalid_argument("--ads-delay can't be negative");
        } else if (arg == "--ads-fail") {
            options.adsFail = value();
            // "none" differs from leaving the option out: it is passed on as an override, while an
            // empty adsFail overrides nothing.
            if (*options.adsFail != "none" && *options.adsFail != "init" && *options.adsFail != "load" && *options.adsFail != "show")
                throw std::invalid_argument("--ads-fail needs none, init, load or show");
        }
        else if (arg == "--screenshot-every") {
            options.screenshotEvery = Number<double>(arg, value());
            // The frame loop adds this step to the time of the next screenshot; with 0 that time
            // would never advance and every frame would be saved.
            if (options.screenshotEvery <= 0) throw std::invalid_argument("--screenshot-every needs a positive number of seconds");
        } else if (arg == "--max-seconds") {
            options.maxSeconds = Number<double>(arg, value());
            // The frame loop uses a negative limit to mean no limit. Zero is allowed and ends the
            // run after its first step.
            if (*options.maxSeconds < 0) throw std::invalid_argument("--max-seconds can't be negative");
        } else throw std::invalid_argument("unknown option '" + arg + "'");
    }
    return options;
}

std::string Usage() {
    return "usage: kelvo [--headless] [--resources DIR] [--data-dir DIR] [--log FILE] [--seed N] [--max-seconds S]\n"
           "             [--scene NAME] [--screenshot-dir DIR] [--screenshot-every S] [--frame-log FILE]\n"
           "             [--ads-fill SHARE] [--ads-delay S] [--ads-fail none|init|load|show] [--autoplay[=RUNS]]\n"
           "             [--url URL]";
}

}  // namespace Kelvo
