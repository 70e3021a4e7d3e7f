/*
 * Keeps the player's record and reports its changes as events. Load replaces Core::Player, so
 * subscriptions must be made on the new object after it returns. The methods that change the run
 * share two fields: Life, an unspent life, and CurrentTwist, the node of the run in progress;
 * CanPlay needs either one. SetTwist and GameOver add names to the revealed lists only once, and
 * Classify reads CurrentTwist to judge a clip.
 */
#include "story/player.h"

#include <algorithm>
#include <memory>

#include "engine/json.h"
#include "engine/world.h"
#include "framework/core/log.h"
#include "platform/prefs.h"
#include "story/core.h"
#include "story/twist.h"

namespace Vorn::Kelvo {
namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The first position of a segment of `video` in `list`, or -1.
int PositionOf(const std::vector<Twist::Video>& list, const Engine::VideoClip* video) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].Clip == video) return static_cast<int>(i);
    return -1;
}

}  // namespace

void Player::Fields(Engine::FieldVisitor& v) {
    v("Life", Life);
    v("Lives", Lives);
    v("CurrentTwist", CurrentTwist);
    v("Twists", Twists);
    v("Endings", Endings);
}

void Player::Load() {
    auto& prefs = Engine::World::Current().prefs();
    Core::Player = std::make_unique<Player>();
    if (!prefs.HasKey(PrefsKey)) {
        // The object was created in this call, so the event GetLife raises has no subscribers yet.
        // The call also saves, so the key exists at the next launch.
        Core::Player->GetLife();
        return;
    }
    auto json = prefs.GetString(PrefsKey);
    VORN_INFO(Player, "Player - Load: " + json);
    try {
        Engine::FromJson(json, *Core::Player, PrefsKey);
    } catch (const Engine::JsonError& e) {
        // The unreadable text is kept aside and the player starts again as on a first launch.
        Log::Player.Error(std::string("Player - Load: the stored \"") + PrefsKey + "\" can't be read (" + e.what() + "); kept as \"" +
                          UnreadableKey + "\", starting a new record");
        prefs.SetString(UnreadableKey, json);
        // A read that failed midway may have filled some fields, so a fresh object replaces it
        // before the first life is granted.
        Core::Player = std::make_unique<Player>();
        Core::Player->GetLife();
    }
}

void Player::Save() {
    auto json = Engine::ToJson(*this);
    VORN_INFO(Player, "Player - Save: " + json);
    try {
        Engine::World::Current().prefs().SetString(PrefsKey, json);
    } catch (const Engine::PrefsError& e) {
        // A failed write is only logged: play goes on with the record in memory, and the next
        // change tries again.
        Log::Player.Error(std::string("Player - Save failed: ") + e.what());
    }
}

void Player::GetLife() {
    Life = true;
    ++Lives;
    OnGetLife.Raise(Lives);
    Save();
}

void Player::SetTwist(const Twist* twist) {
    // AbandonRun and GameOver rely on this branch not saving: they set Life next and then write
    // both changes at once.
    if (!twist) {
        CurrentTwist.clear();
        return;
    }
    // Setting the current node again neither saves nor raises an event.
    if (CurrentTwist == twist->name()) return;
    CurrentTwist = twist->name();
    if (!Contains(Twists, CurrentTwist)) {
        Twists.push_back(CurrentTwist);
        OnTwistRevealed.Raise();
    }
    Save();
}

void Player::SetVideo(const Engine::VideoClip* video) {
    // Skips looking up the node and classifying the clip when nobody listens.
    if (!OnVideo.HasSubscribers()) return;
    OnVideo.Raise(video ? video->name() : std::string(), CurrentTwist, Classify(video));
}

std::string Player::Classify(const Engine::VideoClip* video) const {
    auto it = std::find_if(Core::Twists.begin(), Core::Twists.end(), [&](const Twist* t) { return t->name() == CurrentTwist; });
    // Also the answer between runs, when CurrentTwist is empty.
    if (it == Core::Twists.end()) return "progress";
    const Twist& node = **it;
    if (PositionOf(node.StartVideo, video) >= 0) return "progress";
    auto outcome = [](const Twist* target) -> std::string {
        if (!target) return "lose";
        if (dynamic_cast<const Ending*>(target)) return "win";
        return "";
    };
    // Only a branch's last position can decide the run: with three segments, 0 and 1 are
    // "progress" and 2 takes the target's outcome. An ordinary node as target gives an empty
    // outcome, so the check moves on to the second branch.
    if (int at = PositionOf(node.Choice1_Video, video); at >= 0) {
        if (at < static_cast<int>(node.Choice1_Video.size()) - 1) return "progress";
        if (auto result = outcome(node.Choice1); !result.empty()) return result;
    }
    if (int at = PositionOf(node.Choice2_Video, video); at >= 0 && at == static_cast<int>(node.Choice2_Video.size()) - 1)
        if (auto result = outcome(node.Choice2); !result.empty()) return result;
    return "progress";
}

void Player::GameStart() {
    // Once the life is spent, only a non-empty CurrentTwist keeps CanPlay true.
    Life = false;
    Save();
}

void Player::AbandonRun() {
    SetTwist(nullptr);
    // Sets the flag directly instead of calling GetLife, because a returned life must not raise
    // Lives or OnGetLife.
    Life = true;
    Save();
}

void Player::GameOver(const Twist* ending) {
    SetTwist(nullptr);
    Life = false;
    // Raised for wins and losses alike, whereas OnEndingRevealed below is raised only the first
    // time an ending is reached.
    OnEnding.Raise(Lives);
    if (ending && !Contains(Endings, ending->name())) {
        Endings.push_back(ending->name());
        OnEndingRevealed.Raise(ending->name());
    }
    Save();
}

}  // namespace Vorn::Kelvo
