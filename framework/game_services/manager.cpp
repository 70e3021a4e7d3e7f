/*
 * Binds each role to one provider during Init and forwards the static requests to it. The three
 * static pointers join the two halves: Init fills them, OnDestroy clears them, and a request reads
 * the one for its role. A request that finds its pointer null logs an error and still finishes
 * normally, so callers need not test for a provider first. AchievementSave stands apart, since it
 * writes to the preferences store and needs no provider.
 */
#include "framework/game_services/manager.h"

#include <vector>

#include "engine/world.h"
#include "framework/core/configurator.h"
#include "framework/core/log.h"
#include "platform/prefs.h"

namespace Vorn::Game {
namespace {

std::string Describe(const Provider* provider) {
    if (!provider) return "None";
    auto type = std::string(provider->TypeName());
    // Keeps the part after the last dot, so a type "A.B.C" named "x" reads "x (C)". Without a dot,
    // npos + 1 wraps to 0 and the whole type name stays.
    return provider->name() + " (" + type.substr(type.rfind('.') + 1) + ")";
}

}  // namespace

Engine::Task<bool> Manager::Init() {
    // A result already settled by the guard ends the call before a provider is started again.
    if (auto settled = InitGuard()) co_return *settled;
    // An entry that serves several roles is added once, so the loop below starts it once.
    std::vector<Provider*> taken;
    for (auto* p : Configurator::Providers)
        if (dynamic_cast<IAuthProvider*>(p) || dynamic_cast<IAchievementsProvider*>(p) || dynamic_cast<ILeaderboardsProvider*>(p))
            taken.push_back(p);
    // Only providers that are ready by the time their Init returns are chosen.
    for (auto* p : taken) static_cast<void>(p->Init());

    // The choice has to follow the Init calls, because a provider that is not initialised by now
    // is passed over.
    auto* auth = FirstInitialized<IAuthProvider>(taken);
    auto* achievements = FirstInitialized<IAchievementsProvider>(taken);
    auto* leaderboards = FirstInitialized<ILeaderboardsProvider>(taken);
    // Casts from the provider base to the role's interface; a null choice stays null and leaves
    // the role unbound.
    _auth = dynamic_cast<IAuthProvider*>(auth);
    _achievements = dynamic_cast<IAchievementsProvider*>(achievements);
    _leaderboards = dynamic_cast<ILeaderboardsProvider*>(leaderboards);
    VORN_INFO(Init, name() + " - Auth provider: " + Describe(auth));
    VORN_INFO(Init, name() + " - Achievements provider: " + Describe(achievements));
    VORN_INFO(Init, name() + " - Leaderboards provider: " + Describe(leaderboards));
    // The module counts as initialised even when a role found no provider.
    ChangeInitStatus(InitStatus::Initialized);
    co_return true;
}

void Manager::OnDestroy() {
    // The providers go with the configurator's object.
    _auth = nullptr;
    _achievements = nullptr;
    _leaderboards = nullptr;
}

Engine::Task<bool> Manager::Authenticate(AuthenticateCallback callback) {
    // The local copy keeps the calls after the await on the provider that did the sign-in, even if
    // `_auth` is changed meanwhile.
    auto* auth = _auth;
    if (!auth) {
        Log::Error("Game - Authenticate - Not initialized");
    } else if (co_await auth->Authenticate()) {
        if (callback) callback(auth->UserId(), auth->UserName());
        co_return true;
    }
    // Both a missing provider and a refused sign-in arrive here, so the callback is answered in
    // either case.
    if (callback) callback(std::nullopt, std::nullopt);
    co_return false;
}

Engine::Task<std::string> Manager::GetUserAvatar(std::function<void(const std::string&)> callback) {
    auto* auth = _auth;
    std::string picture;
    if (!auth) Log::Error("Game - GetUserAvatar - Not initialized");
    else picture = co_await auth->GetUserAvatar();
    if (callback) callback(picture);
    co_return picture;
}

void Manager::AchievementSave(const Achievement& achievement) {
    auto& prefs = Engine::World::Current().prefs();
    // The test is for the key and not its value, so even a stored 0 is kept.
    if (!prefs.HasKey(achievement.Name)) prefs.SetInt(achievement.Name, 1);
}

Engine::Task<> Manager::ShowAchievements() {
    auto* achievements = _achievements;
    if (!achievements) Log::Error("Game - ShowAchievements - Not initialized");
    else co_await achievements->Show();
}

Engine::Task<> Manager::ReportAchievement(std::string name, float percentage) {
    auto* achievements = _achievements;
    if (!achievements) Log::Error("Game - ReportAchievement - Not initialized");
    else co_await achievements->ReportProgress(std::move(name), percentage, true);
}

Engine::Task<> Manager::ShowLeaderboard() {
    auto* leaderboards = _leaderboards;
    if (!leaderboards) Log::Error("Game - ShowLeaderboard - Not initialized");
    else co_await leaderboards->Show();
}

Engine::Task<> Manager::ReportLeaderboard(std::string id, std::int64_t score, std::int64_t context) {
    auto* leaderboards = _leaderboards;
    if (!leaderboards) Log::Error("Game - ReportLeaderboard - Not initialized");
    else co_await leaderboards->ReportScore(std::move(id), score, context);
}

}  // namespace Vorn::Game
