/*
 * Finds the running executable through /proc, loads the table beside it on the first lookup and
 * keeps it for the rest of the process. The public functions each build their answer from one key
 * of that table. A missing file or key throws instead of yielding an empty path.
 */
#include "tests/support/paths.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

namespace Testing {
namespace {

// name=value lines of "<program>.paths" beside the running program.
const std::map<std::string, std::string>& Paths() {
    static const std::map<std::string, std::string> paths = [] {
        const auto self = std::filesystem::read_symlink("/proc/self/exe");
        const auto file = self.parent_path() / (self.filename().string() + ".paths");
        std::ifstream in(file);
        if (!in) throw std::runtime_error("No paths file " + file.string() + ": build the tests with CMake");
        std::map<std::string, std::string> read;
        // The first '=' splits the line, so "game=/a=b" gives "/a=b" for game; lines without one
        // are skipped, and a repeated name keeps its last value.
        for (std::string line; std::getline(in, line);)
            if (auto eq = line.find('='); eq != std::string::npos) read[line.substr(0, eq)] = line.substr(eq + 1);
        return read;
    }();
    return paths;
}

std::string Path(const std::string& name) {
    auto found = Paths().find(name);
    if (found == Paths().end()) throw std::runtime_error("The paths file names no " + name);
    return found->second;
}

}  // namespace

std::string SourceDir() { return Path("source"); }
std::string Resources() { return SourceDir() + "/resources"; }
std::string GameBinary() { return Path("game"); }
std::string TestProgram(const std::string& name) { return Path("programs") + "/" + name; }

}  // namespace Testing
