/*
 * Each resolver returns the first source that holds a value and only builds the path; it neither
 * creates the folder nor checks that it exists.
 */
#include "app/folders.h"

#include <cstdlib>
#include <filesystem>

namespace Kelvo {
namespace {
std::optional<std::string> Env(const char* name) {
    const char* v = std::getenv(name);
    // An empty variable counts as unset, so an empty XDG_DATA_HOME falls through to HOME rather
    // than giving the relative path "kelvo".
    if (!v || !*v) return std::nullopt;
    return std::string(v);
}
}  // namespace

std::string ResolveResourcesFolder(const std::optional<std::string>& fromCommandLine) {
    if (fromCommandLine) return *fromCommandLine;
    if (auto env = Env("KELVO_RESOURCES")) return *env;
    return KELVO_DEFAULT_RESOURCES;
}

std::string ResolveDataFolder(const std::optional<std::string>& fromCommandLine) {
    if (fromCommandLine) return *fromCommandLine;
    if (auto env = Env("KELVO_DATA_DIR")) return *env;
    if (auto xdg = Env("XDG_DATA_HOME")) return (std::filesystem::path(*xdg) / "kelvo").string();
    auto home = Env("HOME").value_or(".");
    return (std::filesystem::path(home) / ".local" / "share" / "kelvo").string();
}

}  // namespace Kelvo
