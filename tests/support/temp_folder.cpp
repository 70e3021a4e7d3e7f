/*
 * Gives each object a folder of its own and moves whole files in and out of it as raw bytes.
 */
#include "tests/support/temp_folder.h"

#include <fstream>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace Testing {

TempFolder::TempFolder() {
    // mkdtemp replaces the X's in place, so the template must be a writable string, which then
    // holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvo-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("Can't create a temporary folder from " + pattern);
    _path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // Restores owner rights a test may have taken from the folder, since removal needs them;
    // errors go into ec because a destructor must not throw.
    std::filesystem::permissions(_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(_path, ec);
}

std::string TempFolder::Write(const std::string& relative, const std::string& text) const {
    auto file = _path / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
}

std::string TempFolder::Read(const std::string& relative) const {
    // A missing file reads as empty text.
    std::ifstream in(_path / relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace Testing
