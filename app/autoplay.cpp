#include "app/autoplay.h"

#include <cstdio>

#include "engine/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input.h"
#include "engine/world.h"
#include "framework/core/localization/localization.h"
#include "story/core.h"
#include "story/main_screen.h"
#include "story/twist.h"
#include "story/ui.h"

namespace Kelvo {
namespace {

using Vorn::Kelvo::Core;

const std::string kScreens = "Game/Canvas/Screens/";
const std::string kMenu = kScreens + "Menu";
const std::string kPlay = kMenu + "/Play";
const std::string kVideo = kMenu + "/Video";
const std::string kChoice = kScreens + "Main Screen/Choices/Choice ";
const std::string kResult = kScreens + "Main Screen/Result";
const std::string kContinue = kResult + "/Continue";
const std::string kPopup = kScreens + "Popup";
const std::string kPopupClose = kPopup + "/Close Button";
// The house ad's close button, on its own root in the persistent scene.
const std::string kAdClose = "House Ad/Panel/Close";

// How long a person looks at a button before tapping it, and reads two choices before taking
// one, in game seconds.
constexpr double kReactionSeconds = 0.5;
constexpr double kReadingSeconds = 1.5;
// How long the bot waits for an ad to load before tapping the video button all the same.
constexpr double kAdLoadSeconds = 10;
// How long the menu may stay as it is after the video button was tapped before it is tapped again.
constexpr double kAdPatienceSeconds = 20;
// Nothing happening for this long means the game is stuck.
constexpr double kStuckSeconds = 600;

}  // namespace

Autoplay::Autoplay(Engine::World& world, int runs, std::uint64_t seed) : _world(world), _wanted(runs), _random(seed) {}

Engine::GameObject* Autoplay::Find(const std::string& path) const {
    auto* object = _world.activeScene().Find(path);
    return object ? object : _world.persistentScene().Find(path);
}

bool Autoplay::Active(const std::string& path) const {
    auto* object = Find(path);
    return object && object->activeInHierarchy();
}

std::string Autoplay::Text(const std::string& path) const {
    auto* object = Find(path);
    auto* label = object ? object->GetComponentInChildren<Engine::Text>() : nullptr;
    return label ? label->text : std::string();
}

bool Autoplay::Tap(const std::string& path, double after) {
    const double now = _world.time().time;
    if (path != _seen) {
        _seen = path;
        _seenSince = now;
    }
    if (now - _seenSince < after) return false;
    if (!Engine::EventSystem::Click(path)) return false;
    _seen.clear();
    Progress();
    return true;
}

void Autoplay::Progress() { _lastProgress = _world.time().time; }

void Autoplay::Finish(int exitCode, const std::string& why) {
    _done = true;
    _exitCode = exitCode;
    if (!why.empty()) std::printf("Autoplay - %s\n", why.c_str());
    std::fflush(stdout);
}

void Autoplay::AfterFrame() {
    if (_done || !Core::Player) return;
    if (!Core::Player->CurrentTwist.empty()) {
        _node = Core::Player->CurrentTwist;
        if (_wait == Wait::AdAsked) _wait = Wait::None;
    }

    if (Active(kResult)) {
        OnResult();
    } else if (Active(kChoice + "1") && Active(kChoice + "2")) {
        if (_wait != Wait::ChoiceMade) {
            if (!_pick) _pick = std::uniform_int_distribution<int>(1, 2)(_random);
            if (Tap(kChoice + std::to_string(_pick), kReadingSeconds)) _wait = Wait::ChoiceMade;
        }
    } else if (Active(kPopup)) {
        if (_wait == Wait::AdAsked && Text(kPopup + "/Title") == Vorn::LocalizationExtensions::Localize("adUnavailableTitle"))
            return Finish(0, "No life left and no ad to watch");
        Tap(kPopupClose, kReactionSeconds);
    } else if (Active(kAdClose)) {
        Tap(kAdClose, kReactionSeconds);
    } else if (Active(kMenu)) {
        OnMenu();
    }
    if (!Active(kChoice + "1")) {
        _pick = 0;
        if (_wait == Wait::ChoiceMade) _wait = Wait::None;
    }
    if (_world.time().time - _lastProgress > kStuckSeconds) Finish(1, "Stuck: nothing happened for " + std::to_string(static_cast<int>(kStuckSeconds)) + " s");
}

void Autoplay::OnResult() {
    if (_wait != Wait::LeftResult) {
        ++_runs;
        auto* main = Core::UI ? Core::UI->Screens.Main : nullptr;
        auto* ending = main ? dynamic_cast<const Vorn::Kelvo::Ending*>(main->NextTwist) : nullptr;
        std::printf("Autoplay - Run %d: %s at %s - Twists passed %zu / %zu, Endings revealed %zu / %zu\n", _runs,
                    ending ? "Won" : "Lost", ending ? ending->name().c_str() : _node.c_str(), Core::Player->Twists.size(),
                    Core::Twists.size(), Core::Player->Endings.size(), Core::Endings.size());
        std::fflush(stdout);
        _wait = Wait::LeftResult;
        Progress();
        if (_wanted > 0 && _runs >= _wanted) return Finish(0, "");
    }
    Tap(kContinue, kReactionSeconds);
}

void Autoplay::OnMenu() {
    if (_wait == Wait::LeftResult) _wait = Wait::None;
    if (Active(kPlay)) {
        Tap(kPlay, kReactionSeconds);
    } else if (Active(kVideo)) {
        // An ad closed before its reward leaves the menu as it was: ask for another.
        if (_wait == Wait::AdAsked && _world.time().time - _askedAt > kAdPatienceSeconds) _wait = Wait::None;
        // A dimmed icon means no ad is loaded yet: a person waits a little for it to brighten.
        const auto* icon = Find(kVideo + "/Icon");
        const auto* image = icon ? icon->GetComponent<Engine::Image>() : nullptr;
        const double patience = image && image->color.a < 1 ? kAdLoadSeconds : kReactionSeconds;
        if (_wait != Wait::AdAsked && Tap(kVideo, patience)) {
            _wait = Wait::AdAsked;
            _askedAt = _world.time().time;
        }
    }
}

}  // namespace Kelvo
