// Latency of setting a 200-byte string in the SQLite preferences store, next to the cost of the
// fsync that bounds it: a 200-byte append to a file in the same folder, synced.
// Usage: prefs_bench [count]; it works in a fresh folder under the system temp folder (TMPDIR picks another disk).

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/desktop/sqlite/sqlite_prefs.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kDefaultCount = 2000;
// These calls run the same action untimed, with i from 0 to 49, and the timed loop then counts
// from 0 again. For the preferences that puts key0 to key49 in the store before the clock starts,
// while key50 to key63 are first set inside the timed part.
constexpr int kWarmUp = 50;
constexpr std::size_t kValueBytes = 200;
// Enough distinct keys that the store's rows are updated in turn, not one row over and over.
constexpr int kKeys = 64;

double Micros(Clock::duration duration) { return std::chrono::duration<double, std::micro>(duration).count(); }

// Nearest rank on a sorted copy, so the caller's samples keep their order. Adding 0.5 before
// truncating rounds the rank: for 2,000 samples, 0.5 gives index 1000 and 0.99 gives 1979. The
// fraction must lie in 0 to 1 and samples must not be empty, since size() - 1 would wrap; main
// ensures that by refusing a count below 1.
double Percentile(std::vector<double> samples, double fraction) {
    std::sort(samples.begin(), samples.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[index];
}

template <typename Action>
std::vector<double> Time(int count, Action&& action) {
    for (int i = 0; i < kWarmUp; ++i) action(i);
    std::vector<double> samples;
    samples.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const auto start = Clock::now();
        action(i);
        // The clock is read while the argument is evaluated, before push_back runs, so storing the
        // sample is not part of it.
        samples.push_back(Micros(Clock::now() - start));
    }
    return samples;
}

std::vector<double> TimePrefsSets(const fs::path& folder, int count) {
    Engine::SqlitePrefs prefs(folder / "prefs.sqlite");
    std::string value(kValueBytes, 'v');
    return Time(count, [&](int i) {
        // The letter cycles by 26 and the key by 64, so a key's next visit in the timed loop
        // brings a different value: call 0 writes a value starting with 'a' under key0, call 64
        // one starting with 'm' (64 % 26 = 12).
        value[0] = static_cast<char>('a' + i % 26);
        prefs.SetString("key" + std::to_string(i % kKeys), value);
    });
}

std::vector<double> TimeFsyncs(const fs::path& folder, int count) {
    const fs::path file = folder / "append.bin";
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "open " + file.string());
    const std::string record(kValueBytes, 'r');
    auto samples = Time(count, [&](int) {
        // The write and its fsync are timed as one sample. A short write counts as a failure too,
        // and the throw ends the whole benchmark through the catch in main.
        if (write(fd, record.data(), record.size()) != static_cast<ssize_t>(record.size()) || fsync(fd) != 0) {
            throw std::system_error(errno, std::generic_category(), "append to " + file.string());
        }
    });
    close(fd);
    return samples;
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : kDefaultCount;
    // atoi gives 0 for text that is not a number, so this check catches that as well as zero and
    // negative counts.
    if (count <= 0) {
        std::fprintf(stderr, "usage: prefs_bench [count]\n");
        return 2;
    }
    // mkdtemp replaces the X's in place, so the pattern has to be a writable string, and the
    // folder path is taken from it only afterwards.
    std::string pattern = (fs::temp_directory_path() / "kelvo-prefs-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path folder = pattern;

    // Kept in a variable rather than returned from the catch, so that a failed run still reaches
    // the removal of the folder.
    int exitCode = 0;
    try {
        const auto sets = TimePrefsSets(folder, count);
        const auto syncs = TimeFsyncs(folder, count);
        const double setMedian = Percentile(sets, 0.5);
        const double fsyncMedian = Percentile(syncs, 0.5);
        std::printf("prefs_set_200b_count: %d\n", count);
        std::printf("prefs_set_200b_median_us: %.1f\n", setMedian);
        std::printf("prefs_set_200b_p99_us: %.1f\n", Percentile(sets, 0.99));
        std::printf("fsync_200b_median_us: %.1f\n", fsyncMedian);
        std::printf("fsync_200b_p99_us: %.1f\n", Percentile(syncs, 0.99));
        std::printf("prefs_set_vs_fsync_ratio: %.2f\n", setMedian / fsyncMedian);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "prefs_bench: %s\n", error.what());
        exitCode = 1;
    }
    std::error_code ignored;
    // The overload with an error code does not throw on a file system error, so a failed clean-up
    // leaves the exit code as it was.
    fs::remove_all(folder, ignored);
    return exitCode;
}
