#pragma once
// A small story in a temporary resources folder, with the configurator's assets, for tests of
// the game's start-up and the player's record. Clips are empty files: only their identity counts.
//
//   Shore   -> "Climb" Stairs (start Clips/shore.mp4; branch stairs-a, stairs-b)
//           -> "Leave" loss (branch Clips/leave.mp4, result text)
//   Stairs  -> "Light the lamp" Endings/Dawn (branch Clips/lamp.mp4)
//           -> "Go down" Shore (branch Clips/down.mp4)
//   Endings: Dawn, Storm

#include <string>

#include "tests/support/temp_folder.h"

namespace Testing {

class StoryFixture {
public:
    StoryFixture();
    const TempFolder& folder() const { return _folder; }
    std::string path() const { return _folder.str(); }
    // Writes Configurator.json with these extra children (JSON objects joined by commas).
    void WriteConfigurator(const std::string& extraChildren = "") const;

private:
    TempFolder _folder;
};

}  // namespace Testing
