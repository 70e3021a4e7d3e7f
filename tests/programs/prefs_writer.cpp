// Writes numbered values into the preferences store at argv[1] until it is killed: for each i,
// the integer "n<i>" = i and then the string "last" = "<i>", printing i once both writes have
// returned. Every number printed must survive the kill.

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "platform/desktop/sqlite/sqlite_prefs.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: prefs_writer <database file>\n");
        return 2;
    }
    try {
        Engine::SqlitePrefs prefs(argv[1]);
        for (std::int32_t i = 0; i < std::numeric_limits<std::int32_t>::max(); ++i) {
            prefs.SetInt("n" + std::to_string(i), i);
            prefs.SetString("last", std::to_string(i));
            // A reader that has gone away ends the program through SIGPIPE.
            if (std::printf("%d\n", i) < 0 || std::fflush(stdout) != 0) return 1;
        }
    } catch (const Engine::PrefsError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
