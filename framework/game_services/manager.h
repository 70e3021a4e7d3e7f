#pragma once
// The module that connects the game to the platform's game service: sign-in, achievements and
// leaderboards. It knows no service: Init starts the configurator's valid game-service
// providers and picks, per role, the first one that is already initialised; the static
// operations pass requests on to them. Unlocked achievements are also kept in the preferences
// store, the integer 1 under each achievement's name.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/event.h"
#include "engine/task.h"
#include "framework/core/initializable.h"
#include "framework/game_services/achievement.h"
#include "framework/game_services/achievements_provider.h"
#include "framework/game_services/auth_provider.h"
#include "framework/game_services/leaderboards_provider.h"

namespace Vorn::Game {

class Manager : public Module {
public:
    using AuthenticateCallback = std::function<void(const std::optional<std::string>& userId, const std::optional<std::string>& userName)>;

    // Raised by a provider each time a sign-in succeeds.
    static inline Engine::Event<> OnAuthenticated;

    // Selects the providers without waiting for them; complete and true when it returns.
    Engine::Task<bool> Init() override;

    // The callback gets the player's id and name, or none twice when the sign-in failed.
    static Engine::Task<bool> Authenticate(AuthenticateCallback callback = nullptr);
    // The path of the player's picture; empty when there is none.
    static Engine::Task<std::string> GetUserAvatar(std::function<void(const std::string&)> callback = nullptr);
    // Records the achievement as unlocked; an existing record is left as it is.
    static void AchievementSave(const Achievement& achievement);
    static Engine::Task<> ShowAchievements();
    // Always asks for the service's completion banner.
    static Engine::Task<> ReportAchievement(std::string name, float percentage);
    static Engine::Task<> ShowLeaderboard();
    static Engine::Task<> ReportLeaderboard(std::string id, std::int64_t score, std::int64_t context);

protected:
    void OnDestroy() override;

private:
    static inline IAuthProvider* _auth = nullptr;
    static inline IAchievementsProvider* _achievements = nullptr;
    static inline ILeaderboardsProvider* _leaderboards = nullptr;
};

}  // namespace Vorn::Game
