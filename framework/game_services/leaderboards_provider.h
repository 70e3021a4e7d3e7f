#pragma once
// What a game service offers for leaderboards. A provider that also serves achievements has two
// screens to show, so each role's Show has a hook of its own to override.

#include <cstdint>
#include <string>

#include "engine/task.h"

namespace Vorn::Game {

class ILeaderboardsProvider {
public:
    virtual ~ILeaderboardsProvider() = default;

    // Shows the service's leaderboards screen.
    Engine::Task<> Show() { return ShowLeaderboards(); }
    // Posts a score to the leaderboard `id`.
    virtual Engine::Task<> ReportScore(std::string id, std::int64_t score, std::int64_t context) = 0;

protected:
    virtual Engine::Task<> ShowLeaderboards() = 0;
};

}  // namespace Vorn::Game
