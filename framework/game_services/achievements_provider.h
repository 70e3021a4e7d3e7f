#pragma once
// What a game service offers for achievements. A provider that also serves leaderboards has two
// screens to show, so each role's Show has a hook of its own to override.

#include <string>

#include "engine/task.h"

namespace Vorn::Game {

class IAchievementsProvider {
public:
    virtual ~IAchievementsProvider() = default;

    // Shows the service's achievements screen.
    Engine::Task<> Show() { return ShowAchievements(); }
    // Progress towards an achievement; 100 unlocks it.
    virtual Engine::Task<> ReportProgress(std::string achievementName, float percentage, bool showCompletionBanner) = 0;

protected:
    virtual Engine::Task<> ShowAchievements() = 0;
};

}  // namespace Vorn::Game
