#pragma once
// The game's analytics events: six handlers on the player's events and the rewarded-ad status,
// each sending one or two events through the analytics manager.

#include <string>

#include "framework/ads/manager.h"

namespace Vorn::Kelvo {

class Player;

class GameTelemetry {
public:
    // Subscribes the handlers in the start-up order: OnGetLife, OnEndingRevealed, the rewarded
    // status, OnVideo, OnEnding, OnTwistRevealed.
    static void Attach(Player& player);

    static void OnGetLife(int lives);
    static void OnEndingRevealed(const std::string& ending);
    static void OnRewardedStatusChanged(Advertisement::Status status);
    static void OnVideo(const std::string& video, const std::string& twist, const std::string& type);
    static void OnEnding(int lives);
    // "full complete" when the revealed nodes number exactly as many as the story's nodes.
    static void OnTwistRevealed();
};

}  // namespace Vorn::Kelvo
