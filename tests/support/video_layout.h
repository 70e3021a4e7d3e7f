#pragma once
// A hierarchy of the video player with its sound, the surface that shows it and its curtain,
// as the game lays it out.

namespace Testing {

inline constexpr const char* kVideoPlayerLayout = R"({ "name": "Video", "components": [
    { "type": "Vorn.Kelvo.VideoPlayerManager", "fields": { "_player": ".", "_audio": ".", "_curtain": "Curtain" } },
    { "type": "Engine.VideoPlayer" }, { "type": "Engine.AudioSource" } ],
  "children": [ { "name": "Surface", "components": [ { "type": "Engine.VideoSurface", "fields": { "player": "." } } ] },
                { "name": "Curtain", "components": [ { "type": "Vorn.Kelvo.Curtain", "fields": { "_image": "Curtain/Image", "_text": "Curtain/Text" } } ],
    "children": [ { "name": "Image", "components": [ { "type": "Engine.Image", "fields": { "color": { "r": 0, "g": 0, "b": 0, "a": 1 } } } ] },
                  { "name": "Text", "components": [ { "type": "Engine.Text", "enabled": false } ] } ] } ] })";

}  // namespace Testing
