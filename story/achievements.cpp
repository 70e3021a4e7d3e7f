#include "story/achievements.h"

#include <algorithm>
#include <string>
#include <utility>

#include "framework/core/log.h"
#include "story/core.h"

namespace Vorn::Kelvo {

Achievements::TwistsRevealed::TwistsRevealed(std::string name, std::int32_t targetValue) : Achievement(std::move(name)) {
    _current = [] { return Core::Player ? static_cast<std::int32_t>(Core::Player->Twists.size()) : 0; };
    _target = targetValue;
}

Achievements::EndingsRevealed::EndingsRevealed(std::string name) : Achievement(std::move(name)) {
    // The test keeps its own copy of the name, so that it survives the achievement being moved.
    _check = [ending = Name] {
        if (!Core::Player) return false;
        const auto& endings = Core::Player->Endings;
        return std::find(endings.begin(), endings.end(), ending) != endings.end();
    };
}

void Achievements::Fields(Engine::FieldVisitor& v) {
    Manager::Fields(v);
    v("achievements", achievements);
}

Engine::Task<bool> Achievements::Init() {
    // The achievements are built once, by the first Init.
    if (IsInitialized()) co_return true;
    if (!co_await Manager::Init()) co_return false;

    // A missing or empty name leaves its achievement out rather than reporting a nameless one.
    auto named = [this](std::size_t index) {
        if (index < achievements.size() && !achievements[index].empty()) return true;
        Log::Warning(name() + " - No achievement name at " + std::to_string(index));
        return false;
    };
    _twistsRevealed.reset();
    if (named(0)) _twistsRevealed.emplace(achievements[0], static_cast<std::int32_t>(Core::Twists.size()));
    _endingsRevealed.clear();
    for (std::size_t i = 1; i <= EndingCount; ++i)
        if (named(i)) _endingsRevealed.emplace_back(achievements[i]);

    if (Core::Player) {
        _twistSubscription = Core::Player->OnTwistRevealed.Subscribe([this] { OnTwistRevealed(); });
        _endingSubscription = Core::Player->OnEndingRevealed.Subscribe([this](const std::string& ending) { OnEndingRevealed(ending); });
    }
    _authSubscription = Manager::OnAuthenticated.Subscribe([this] { OnSignedIn(); });
    co_return true;
}

void Achievements::OnTwistRevealed() {
    if (_twistsRevealed && _twistsRevealed->IsDone()) AchievementComplete(*_twistsRevealed);
}

void Achievements::OnEndingRevealed(const std::string&) {
    for (const auto& ending : _endingsRevealed)
        if (ending.IsDone()) AchievementComplete(ending);
}

void Achievements::AchievementComplete(const Game::Achievement& achievement) {
    // Several reports may be in flight at once; none is waited for.
    static_cast<void>(ReportAchievement(achievement.Name, 100));
    AchievementSave(achievement);
}

void Achievements::OnSignedIn() {
    if (!Core::Player) return;
    const auto endings = Core::Player->Endings;
    for (const auto& ending : endings) OnEndingRevealed(ending);
    OnTwistRevealed();
}

}  // namespace Vorn::Kelvo
