#pragma once
// The player bot: it plays the game through its real UI, as a person would. On the menu it
// taps the play button, or the video button when it has no life; it waits for the choices and
// taps one at random; it leaves a result with the continue button; it closes an ad once the
// ad has granted its reward. After each run it prints one line:
//   Autoplay - Run 1: Lost at Gallery - Twists passed 3 / 10, Endings revealed 0 / 3
// It stops after the asked number of runs, when it can neither play nor earn a life, or when
// nothing has moved for a long while.

#include <cstdint>
#include <random>
#include <string>

namespace Engine {
class GameObject;
class World;
}

namespace Kelvo {

class Autoplay {
public:
    // `runs` 0 plays until no life can be had.
    Autoplay(Engine::World& world, int runs, std::uint64_t seed);

    // Looks at the screen and acts; called after every frame.
    void AfterFrame();
    bool done() const { return _done; }
    // 0 when it stopped as asked or for want of a life, 1 when it got stuck.
    int exitCode() const { return _exitCode; }
    int runsPlayed() const { return _runs; }

private:
    enum class Wait { None, ChoiceMade, LeftResult, AdAsked };

    Engine::GameObject* Find(const std::string& path) const;
    bool Active(const std::string& path) const;
    std::string Text(const std::string& path) const;
    // A tap on the object, once the bot has looked at it for `after` seconds, as a person would.
    bool Tap(const std::string& path, double after);
    void OnMenu();
    void OnResult();
    void Finish(int exitCode, const std::string& why);
    void Progress();

    Engine::World& _world;
    int _wanted;
    std::mt19937_64 _random;
    int _runs = 0;
    bool _done = false;
    int _exitCode = 0;
    Wait _wait = Wait::None;
    // The choice taken while the choices are on show: 1 or 2, 0 before one is drawn.
    int _pick = 0;
    // The node the run is on, remembered while the run lasts: where a loss happened.
    std::string _node;
    // Game time of the last thing that happened, and since when the current target is seen.
    double _lastProgress = 0;
    double _askedAt = 0;
    double _seenSince = -1;
    std::string _seen;
};

}  // namespace Kelvo
