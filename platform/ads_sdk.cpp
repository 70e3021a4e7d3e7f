/*
 * Turns the SDK's result structs into one-line texts and gives backends Deliver, which queues an
 * event's raising on the current world.
 */
#include "platform/ads_sdk.h"

#include <charconv>
#include <utility>

#include "engine/world.h"

namespace Engine {
namespace {

// The shortest text that reads back as the same double.
std::string Shortest(double value) {
    // The longest shortest-form double takes 24 characters, so 32 are enough. A revenue of
    // 0.0000004 gives "4e-07", where std::to_string would give "0.000000".
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so `end` bounds the text.
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

}  // namespace

std::string AdsSdkConfiguration::ToString() const {
    return std::string("SdkConfiguration - success: ") + (isSuccessfullyInitialized ? "true" : "false") + ", countryCode: " + countryCode;
}

std::string AdInfo::ToString() const {
    return "AdInfo - adUnitIdentifier: " + adUnitIdentifier + ", placement: " + placement + ", networkName: " + networkName +
           ", creativeIdentifier: " + creativeIdentifier + ", revenue: " + Shortest(revenue);
}

std::string AdErrorInfo::ToString() const { return "ErrorInfo - code: " + std::to_string(code) + ", message: " + message; }

std::string AdReward::ToString() const { return "Reward - label: " + label + ", amount: " + std::to_string(amount); }

// `raise` runs later, so it must own what it captures.
void AdsSdk::Deliver(std::function<void()> raise) { World::Current().Post(std::move(raise)); }

}  // namespace Engine
