#pragma once
// The game's game-services module: it selects the service's providers like any game-services
// manager, and on top of that knows four achievements: every story node revealed, and three
// particular endings revealed. They are checked whenever the player reveals a node or an
// ending and again after each sign-in, and every one that is done is reported, each time.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "framework/game_services/manager.h"

namespace Vorn::Kelvo {

class Achievements : public Game::Manager {
public:
    // Done when the player has revealed at least `targetValue` story nodes.
    class TwistsRevealed : public Game::Achievement {
    public:
        TwistsRevealed(std::string name, std::int32_t targetValue);
    };

    // Done when the player has reached the ending of this very name.
    class EndingsRevealed : public Game::Achievement {
    public:
        explicit EndingsRevealed(std::string name);
    };

    // Entry 0 names the all-nodes achievement; entries 1 to 3 name three endings, and their
    // achievements by the same names.
    std::vector<std::string> achievements;

    void Fields(Engine::FieldVisitor& v) override;
    // Complete and true when it returns.
    Engine::Task<bool> Init() override;

    void OnTwistRevealed();
    // Checks every ending achievement, whichever ending was revealed.
    void OnEndingRevealed(const std::string& ending);
    // Reports the achievement with 100 without waiting, and records it locally.
    void AchievementComplete(const Game::Achievement& achievement);

private:
    static constexpr std::size_t EndingCount = 3;

    // Brings the service up to date with what was revealed while signed out.
    void OnSignedIn();

    std::optional<TwistsRevealed> _twistsRevealed;
    std::vector<EndingsRevealed> _endingsRevealed;
    Engine::Subscription _twistSubscription;
    Engine::Subscription _endingSubscription;
    Engine::Subscription _authSubscription;
};

}  // namespace Vorn::Kelvo
