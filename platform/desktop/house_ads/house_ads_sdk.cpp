/*
 * Plays the part of an ad network without a server: requests go in, and outcomes come back as
 * events through Send. A unit moves from _loading to _ready when its load fills, and from there to
 * _showing while its overlay is open. Initialization must have succeeded before a load can work,
 * and each show uses up the loaded ad, so the next show of that unit needs a new load. Results are
 * not raised inside the call that caused them, so callers must wait for the event. The debugger
 * reads the same state and the log that Send keeps.
 */
#include "platform/desktop/house_ads/house_ads_sdk.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/log.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"
#include "platform/desktop/house_ads/house_ad_overlay.h"
#include "platform/desktop/house_ads/house_ad_ui.h"

namespace Engine {
namespace {

constexpr const char* Network = "House";

// The whole text must be a number: "0.5" gives 0.5, while "0.5s", an empty text or a value out of
// double's range gives nullopt. from_chars ignores the locale, so the decimal sign is a point on
// every machine.
std::optional<double> Number(const std::string& text) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string Format(const char* pattern, double value) {
    char buffer[32];
    // snprintf cuts a longer result to 31 characters and the terminator, so a huge value can't
    // overrun the buffer.
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

}  // namespace

std::optional<HouseAdsSdk::Failure> HouseAdsSdk::ParseFailure(std::string_view text) {
    // Matching against FailureName keeps the spellings in one place, but a new enumerator has to
    // be added to this list too. "none" is a valid answer and differs from nullopt, which means an
    // unknown word.
    for (auto failure : {Failure::None, Failure::Init, Failure::Load, Failure::Show})
        if (FailureName(failure) == text) return failure;
    return std::nullopt;
}

std::string_view HouseAdsSdk::FailureName(Failure failure) {
    switch (failure) {
        case Failure::Init: return "init";
        case Failure::Load: return "load";
        case Failure::Show: return "show";
        case Failure::None: break;
    }
    return "none";
}

// The overrides are copied into the settings and also kept, because SetExtraParameter has to know
// later which values it may not replace.
HouseAdsSdk::HouseAdsSdk(Settings settings, Overrides overrides) : _settings(std::move(settings)), _overrides(overrides) {
    if (_overrides.fill) _settings.fill = *_overrides.fill;
    if (_overrides.loadDelay) _settings.loadDelay = *_overrides.loadDelay;
    if (_overrides.fail) _settings.fail = *_overrides.fail;
}

// A valid value for an overridden setting is accepted without effect or warning, and so is an
// unknown key. The warning at the end is reached only by a known key with an unusable value, such
// as "house_fill" with "1.5".
void HouseAdsSdk::SetExtraParameter(const std::string& key, const std::string& value) {
    auto number = Number(value);
    if (key == "house_fill") {
        if (number && *number >= 0 && *number <= 1) {
            if (!_overrides.fill) _settings.fill = *number;
            return;
        }
    } else if (key == "house_load_delay") {
        if (number && *number >= 0) {
            if (!_overrides.loadDelay) _settings.loadDelay = *number;
            return;
        }
    } else if (key == "house_fail") {
        if (auto failure = ParseFailure(value)) {
            if (!_overrides.fail) _settings.fail = *failure;
            return;
        }
    } else {
        return;
    }
    PlatformLog::Warning("HouseAds - Ignored extra parameter " + key + ": '" + value + "'");
}

void HouseAdsSdk::Initialize() {
    // A call during or after a successful start does nothing and raises no second event. After a
    // failed start both flags are false, so the caller may try again.
    if (_initializing || _configuration.isSuccessfullyInitialized) return;
    _initializing = true;
    Send("initialize", [this] {
        _initializing = false;
        // The configuration changes only when the event is delivered, so a load requested before
        // then still fails as not initialized.
        bool success = _settings.fail != Failure::Init;
        _configuration = {success, success ? _settings.countryCode : ""};
        onSdkInitialized.Raise(_configuration);
    });
}

void HouseAdsSdk::LoadRewardedAd(const std::string& adUnitId) {
    if (!_configuration.isSuccessfullyInitialized) {
        Send("load failed " + adUnitId + " (not initialized)",
             [this, adUnitId] { onRewardedAdLoadFailed.Raise(adUnitId, AdErrorInfo{-5, "SDK not initialized"}); });
        return;
    }
    // An ad already waiting is announced again without a delay and without counting as a load in
    // the fill rate.
    if (_ready.count(adUnitId)) {
        Send("loaded " + adUnitId + " (already loaded)", [this, adUnitId] { onRewardedAdLoaded.Raise(adUnitId, InfoOf(adUnitId)); });
        return;
    }
    // The load in flight answers this request too.
    if (!_loading.insert(adUnitId).second) return;
    // Nothing awaits the task; its outcome reaches the game through the events.
    static_cast<void>(FinishLoad(adUnitId));
}

// The unit is taken by value because the coroutine goes on after the caller's string may be gone.
Task<void> HouseAdsSdk::FinishLoad(std::string unit) {
    co_await Delay(_settings.loadDelay);
    // The unit leaves _loading whatever the outcome, or later requests for it would be dropped as
    // duplicates. The failure and fill settings are read after the wait, so a change made
    // meanwhile counts for this load.
    _loading.erase(unit);
    if (_settings.fail == Failure::Load) {
        Send("load failed " + unit, [this, unit] { onRewardedAdLoadFailed.Raise(unit, AdErrorInfo{-1, "Load failed (house ad setting)"}); });
    } else if (!NextLoadFills()) {
        Send("no fill " + unit, [this, unit] { onRewardedAdLoadFailed.Raise(unit, AdErrorInfo{204, "No fill"}); });
    } else {
        _ready.insert(unit);
        Send("loaded " + unit, [this, unit] { onRewardedAdLoaded.Raise(unit, InfoOf(unit)); });
    }
}

// Fills a load when the rounded-up total of fills due goes up with it. At a fill of 0.5 the total
// runs 0, 1, 1, 2 for zero to three loads, so the first and third fill and the second doesn't. At
// 0 it stays 0 and at 1 it rises each time. Loads failed on purpose don't get here and leave the
// count alone.
bool HouseAdsSdk::NextLoadFills() {
    // The constructor takes the fill rate unchecked, so it is brought into range here.
    double fill = std::clamp(_settings.fill, 0.0, 1.0);
    // The small subtraction keeps a product that rounding left just above a whole number from
    // being rounded up to one fill too many.
    auto before = std::ceil(static_cast<double>(_loads) * fill - 1e-9);
    ++_loads;
    return std::ceil(static_cast<double>(_loads) * fill - 1e-9) > before;
}

AdInfo HouseAdsSdk::InfoOf(const std::string& unit) const { return {unit, "", Network, _settings.clip, _settings.revenue}; }

void HouseAdsSdk::FailDisplay(const std::string& unit, AdErrorInfo error) {
    // The text is made first because the capture below moves the error's message away.
    auto what = "display failed " + unit + " (" + error.message + ")";
    Send(what, [this, unit, error = std::move(error)] { onRewardedAdDisplayFailed.Raise(unit, error, InfoOf(unit)); });
}

void HouseAdsSdk::ShowRewardedAd(const std::string& adUnitId, const std::string&, const std::string&) {
    // These two refusals come before the erase, so an ad loaded for this unit stays ready. Any
    // failure after the erase costs the ad.
    if (!_ready.count(adUnitId)) return FailDisplay(adUnitId, {-24, "Ad not ready"});
    if (!_showing.empty()) return FailDisplay(adUnitId, {-23, "Another ad is showing"});
    _ready.erase(adUnitId);
    if (_settings.fail == Failure::Show) return FailDisplay(adUnitId, {-1, "Display failed (house ad setting)"});
    VideoClip* clip = nullptr;
    try {
        clip = World::Current().assets().Load<VideoClip>(_settings.clip);
    } catch (const AssetError& e) {
        return FailDisplay(adUnitId, {-2, e.what()});
    }
    if (!clip) return FailDisplay(adUnitId, {-2, "No ad clip " + _settings.clip});

    // Set before the overlay opens, so that a callback which clears it can't come first and leave
    // the unit marked as showing.
    _showing = adUnitId;
    HouseAdOverlay::Callbacks callbacks;
    // Each callback copies the unit, since adUnitId is a reference that may not outlive this call.
    callbacks.started = [this, unit = adUnitId] {
        Send("displayed " + unit, [this, unit] { onRewardedAdDisplayed.Raise(unit, InfoOf(unit)); });
        Send("revenue paid " + unit, [this, unit] { onRewardedAdRevenuePaid.Raise(unit, InfoOf(unit)); });
    };
    callbacks.clicked = [this, unit = adUnitId] {
        Send("clicked " + unit, [this, unit] { onRewardedAdClicked.Raise(unit, InfoOf(unit)); });
    };
    callbacks.ended = [this, unit = adUnitId] {
        Send("reward " + unit, [this, unit] { onRewardedAdReceivedReward.Raise(unit, AdReward{"life", 1}, InfoOf(unit)); });
    };
    callbacks.closed = [this, unit = adUnitId](bool rewarded) {
        // Cleared before the hidden event is queued, so a handler of that event can show the next
        // ad at once. The reward has its own event from `ended`; `rewarded` only changes the log
        // text here.
        _showing.clear();
        Send(std::string("hidden ") + unit + (rewarded ? "" : " (before the end)"),
             [this, unit] { onRewardedAdHidden.Raise(unit, InfoOf(unit)); });
    };
    callbacks.failed = [this, unit = adUnitId](const std::string& reason) {
        _showing.clear();
        FailDisplay(unit, {-3, reason});
    };
    HouseAdOverlay::Open(*clip, _settings.skipAfter, std::move(callbacks));
}

// Every outcome passes through here, so the log lists events in the order they were sent, each
// stamped with the time of sending rather than of delivery. The oldest lines go once there are
// more than DebuggerEvents.
void HouseAdsSdk::Send(const std::string& what, std::function<void()> raise) {
    _events.push_back(Format("%.1f", World::Current().realtimeSinceStartup()) + " s  " + what);
    while (_events.size() > DebuggerEvents) _events.pop_front();
    if (_verbose) PlatformLog::Info("HouseAds - " + what);
    Deliver(std::move(raise));
}

std::string HouseAdsSdk::Report() const {
    std::string ready;
    for (auto& unit : _ready) ready += (ready.empty() ? "" : ", ") + unit;
    std::string report = "House ads SDK\n";
    report += std::string("Initialized: ") + (_configuration.isSuccessfullyInitialized ? "yes" : _initializing ? "starting" : "no") +
              (_configuration.countryCode.empty() ? "" : " (" + _configuration.countryCode + ")") + "\n";
    report += "Fill " + Format("%g", _settings.fill) + ", load delay " + Format("%g", _settings.loadDelay) + " s, failure " +
              std::string(FailureName(_settings.fail)) + "\n";
    report += "Ready: " + (ready.empty() ? std::string("none") : ready) + "\n";
    report += "Showing: " + (_showing.empty() ? std::string("none") : _showing) + "\n\nLast events:\n";
    for (auto& event : _events) report += event + "\n";
    report += "\nTap to close";
    return report;
}

void HouseAdsSdk::ShowMediationDebugger() {
    auto& world = World::Current();
    // A second call replaces the open panel. The report is a snapshot, so this is also how it gets
    // refreshed.
    if (auto* open = world.persistentScene().Find(DebuggerName)) GameObject::Destroy(open);
    // One above the ad's own order, so the panel can be read and closed while an ad is showing.
    auto* root = TopCanvas(DebuggerName, HouseAdOverlay::SortingOrder + 1);
    root->AddComponent<Image>()->color = {0, 0, 0, 0.6f};
    root->AddComponent<Tap>()->onTap = [root] { GameObject::Destroy(root); };
    auto* panel = FillChild(root, "Panel", 60);
    auto* background = panel->AddComponent<Image>();
    background->color = {0.08f, 0.09f, 0.12f, 0.95f};
    // Neither the panel nor its text takes taps, which leaves them to the root's full-screen image
    // and its Tap.
    background->raycastTarget = false;
    auto* text = FillChild(panel, "Text", 24)->AddComponent<Text>();
    text->text = Report();
    text->fontSize = 24;
    text->alignment = TextAnchor::UpperLeft;
    text->richText = false;
    text->raycastTarget = false;
}

}  // namespace Engine
