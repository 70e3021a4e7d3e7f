/*
 * Turns the player's events and the rewarded-ad status into analytics events. Attach subscribes
 * the handlers; the counts and lives they add are read from Core::Player when the event is raised,
 * not from the player given to Attach, so the registry must hold the player by then.
 */
#include "story/game_telemetry.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/enum_names.h"
#include "engine/value.h"
#include "engine/world.h"
#include "framework/analytics/analytics_manager.h"
#include "story/core.h"

namespace Vorn::Kelvo {
namespace {

std::int32_t Count(const std::vector<std::string>& names) { return static_cast<std::int32_t>(names.size()); }

}  // namespace

void GameTelemetry::Attach(Player& player) {
    // No handle is kept for the player's events: a second Attach on the same player would send
    // them twice.
    player.OnGetLife += OnGetLife;
    player.OnEndingRevealed += OnEndingRevealed;
    // The status event outlives the world and its player: one handler at a time follows it,
    // and it lets go when the world shuts down.
    static Engine::Subscription status;
    static bool forgetsOnShutdown = false;
    // The flag keeps a later world's Attach from adding this shutdown handler again.
    if (!forgetsOnShutdown) Engine::World::onShutdown() += [] { status.Unsubscribe(); };
    forgetsOnShutdown = true;
    status = Advertisement::Manager::OnRewardedStatusChanged.Subscribe(OnRewardedStatusChanged);
    player.OnVideo += OnVideo;
    player.OnEnding += OnEnding;
    player.OnTwistRevealed += OnTwistRevealed;
}

void GameTelemetry::OnGetLife(int lives) {
    Engine::ValueMap parameters;
    parameters.Set("lives", lives);
    parameters.Set("endings", Count(Core::Player->Endings));
    parameters.Set("twists", Count(Core::Player->Twists));
    Analytics::Manager::Event("GetLife", parameters);
}

void GameTelemetry::OnEndingRevealed(const std::string& ending) {
    Engine::ValueMap parameters;
    parameters.Set("endingType", ending);
    parameters.Set("endings", Count(Core::Player->Endings));
    Analytics::Manager::Event("EndingRevealed", parameters);
}

void GameTelemetry::OnRewardedStatusChanged(Advertisement::Status status) {
    Engine::ValueMap parameters;
    parameters.Set("status", Engine::EnumToString(status));
    Analytics::Manager::Event("RewardedStatusChanged", parameters);
    // Each status change is reported above, but only Showing sends a second event. The player is
    // read only past this check, so other changes are reported even when there is no player.
    if (status != Advertisement::Status::Showing) return;
    Engine::ValueMap advertisement;
    advertisement.Set("placement", "main");
    advertisement.Set("try_num", Core::Player->Lives);
    Analytics::Manager::Event("advertisement", advertisement);
}

void GameTelemetry::OnVideo(const std::string& video, const std::string& twist, const std::string& type) {
    Engine::ValueMap parameters;
    parameters.Set("twist_id", twist);
    parameters.Set("video_id", video);
    parameters.Set("type", type);
    parameters.Set("try_num", Core::Player->Lives);
    Analytics::Manager::Event("video", parameters);
}

// The zero is fixed text, not padding: 3 gives "try num 03" and 12 gives "try num 012".
void GameTelemetry::OnEnding(int lives) { Analytics::Manager::Event("try num 0" + std::to_string(lives)); }

void GameTelemetry::OnTwistRevealed() {
    // With 40 story nodes, a reveal that brings the record to 39 sends nothing and one that brings
    // it to 40 sends the event.
    if (Core::Player->Twists.size() == Core::Twists.size()) Analytics::Manager::Event("full complete");
}

}  // namespace Vorn::Kelvo
