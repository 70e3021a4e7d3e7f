#pragma once
// The state of one ad and the outcome of a show. Only Finished, an ad closed after its reward,
// grants the reward's value; a provider that has not loaded yet is also Finished.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/enum_names.h"

namespace Vorn::Advertisement {

enum class Status : std::int32_t { Loading = 0, Ready = 1, Showing = 2, RewardReceived = 3, Finished = 4, Failed = 5 };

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
