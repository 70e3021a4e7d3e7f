#pragma once
// The game's registry: the shared objects every part of the game reaches through it, set
// during start-up and kept for the whole process.

#include <memory>
#include <vector>

#include "story/player.h"
#include "story/twist.h"

namespace Vorn {
class Music;
}

namespace Vorn::Kelvo {

class Settings;
class UI;

class Core {
public:
    // The game UI root, the music player and the game settings asset; none until start-up sets them.
    static inline Kelvo::UI* UI = nullptr;
    static inline Vorn::Music* Music = nullptr;
    static inline Kelvo::Settings* Settings = nullptr;
    static inline Kelvo::DebugSettings* DebugSettings = nullptr;
    static inline std::vector<Twist*> Twists;
    static inline std::vector<Twist*> Endings;
    static inline std::unique_ptr<Kelvo::Player> Player;

    // Loads the story and the player's record, attaches the telemetry and starts the configurator.
    static void Init();

    // Forgets everything that belongs to the world that is shutting down.
    static void Reset();
};

}  // namespace Vorn::Kelvo
