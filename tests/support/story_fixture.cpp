/*
 * Writes a branching story as JSON into the temporary folder its member owns, so the files exist
 * once the constructor returns and go away with the fixture. References between assets leave out
 * ".json" while clip paths keep their extension, so renaming an asset means changing both its file
 * name and the references to it.
 */
#include "tests/support/story_fixture.h"

namespace Testing {

StoryFixture::StoryFixture() {
    for (auto clip : {"shore", "stairs-a", "stairs-b", "leave", "lamp", "down"}) _folder.Write(std::string("Clips/") + clip + ".mp4", "");
    _folder.Write("Twists/Shore.json", R"({
      "StartVideo": [ { "Clip": "Clips/shore.mp4" } ],
      "Choice1_Text": "Climb", "Choice1": "Twists/Stairs",
      "Choice1_Video": [ { "Clip": "Clips/stairs-a.mp4", "FinaleText": "Up" }, { "Clip": "Clips/stairs-b.mp4" } ],
      "Choice2_Text": "Leave", "Choice2": null,
      "Choice2_Video": [ { "Clip": "Clips/leave.mp4", "FinaleText": "You left the light behind." } ] })");
    // stairs-b both ends the "Climb" branch and opens this twist, here from StartFrame 10.
    _folder.Write("Twists/Stairs.json", R"({
      "StartVideo": [ { "Clip": "Clips/stairs-b.mp4", "StartFrame": 10 } ],
      "Choice1_Text": "Light the lamp", "Choice1": "Endings/Dawn", "Choice1_Video": [ { "Clip": "Clips/lamp.mp4" } ],
      "Choice2_Text": "Go down", "Choice2": "Twists/Shore", "Choice2_Video": [ { "Clip": "Clips/down.mp4" } ] })");
    _folder.Write("Endings/Dawn.json", R"({ "FinalText": "Dawn." })");
    // Neither twist leads to this ending.
    _folder.Write("Endings/Storm.json", R"({ "FinalText": "Storm." })");
    _folder.Write("DebugSettings.json", R"({ "FinaleShowDuration": 3, "PlaybackSpeed": 1, "FirstChoice": "Twists/Shore" })");
    _folder.Write("Environments.json", R"({ "CurrentName": "QA" })");
    _folder.Write("Scenes/Game.json", R"({ "name": "Game", "components": [ { "type": "Vorn.Kelvo.Main", "fields": { "_debugSettings": "DebugSettings" } } ] })");
    WriteConfigurator();
}

void StoryFixture::WriteConfigurator(const std::string& extraChildren) const {
    // The children array is left open so that extra children can follow the analytics child, with
    // a comma only when there are some. A later call overwrites the file the constructor wrote.
    _folder.Write("Configurator.json", R"({ "name": "Configurator", "components": [ { "type": "Vorn.Configurator", "fields": { "_store": "Steam" } } ],
      "children": [ { "name": "Analytics", "components": [ { "type": "Vorn.Analytics.Manager" } ] })" +
                                           (extraChildren.empty() ? "" : ", " + extraChildren) + "] }");
}

}  // namespace Testing
