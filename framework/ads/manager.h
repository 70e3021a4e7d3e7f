#pragma once
// The ads manager's rewarded-ad status, which the game follows from start-up. The manager's
// providers, loading and showing join it with the ads module.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/enum_names.h"
#include "platform/event.h"

namespace Vorn::Advertisement {

enum class Status : std::int32_t { Loading = 0, Ready = 1, Showing = 2, RewardReceived = 3, Finished = 4, Failed = 5 };

class Manager {
public:
    // Every change of the rewarded ad's status; only Finished grants a life.
    static inline Engine::Event<Status> OnRewardedStatusChanged;
};

}  // namespace Vorn::Advertisement

template <>
struct Engine::EnumNames<Vorn::Advertisement::Status> {
    using S = Vorn::Advertisement::Status;
    static constexpr std::array<std::pair<S, std::string_view>, 6> values{{
        {S::Loading, "Loading"},
        {S::Ready, "Ready"},
        {S::Showing, "Showing"},
        {S::RewardReceived, "RewardReceived"},
        {S::Finished, "Finished"},
        {S::Failed, "Failed"},
    }};
};
