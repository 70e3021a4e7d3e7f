#pragma once
// The player's record: lives, the run in progress and every node and ending revealed. Loaded
// once at start-up, saved under "player" after every change, and the source of the game's
// telemetry and achievement events.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/fields.h"
#include "engine/media_assets.h"

namespace Vorn::Kelvo {

class Twist;

class Player : public Engine::Record {
public:
    static constexpr const char* PrefsKey = "player";
    // Where an unreadable stored record is kept, so that nothing is lost.
    static constexpr const char* UnreadableKey = "player.unreadable";

    bool Life = false;
    std::int32_t Lives = 0;
    std::string CurrentTwist;
    std::vector<std::string> Twists;
    std::vector<std::string> Endings;

    Engine::Event<> OnTwistRevealed;
    Engine::Event<int> OnEnding;
    Engine::Event<const std::string&> OnEndingRevealed;
    Engine::Event<int> OnGetLife;
    Engine::Event<const std::string&, const std::string&, const std::string&> OnVideo;

    // Reads the stored record into Core::Player, or creates the first one with its free life.
    static void Load();

    // A new run can begin, or the run in progress can continue.
    bool CanPlay() const { return Life || !CurrentTwist.empty(); }
    void GetLife();
    // The run moves to `twist`; none only clears the current node, without saving.
    void SetTwist(const Twist* twist);
    // A segment of `video` starts.
    void SetVideo(const Engine::VideoClip* video);
    void GameStart();
    // The run ends at `ending` (a win) or at none (a loss).
    void GameOver(const Twist* ending);
    // The run's node is no longer in the story: the run ends without a result and its life
    // comes back, so that a new run can begin. Revealed nodes and endings stay.
    void AbandonRun();

    // "progress", "lose" or "win" for a segment of `video` in the current node.
    std::string Classify(const Engine::VideoClip* video) const;

    void Fields(Engine::FieldVisitor& v) override;

private:
    void Save();
};

}  // namespace Vorn::Kelvo
