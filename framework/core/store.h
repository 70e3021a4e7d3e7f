/*
 * Gives stores and render pipelines fixed numbers and pairs each member with its text, so that
 * conversions such as ToEnum can take either form. A new member needs an entry in its enumeration
 * and in the matching table.
 */
#pragma once
// The distribution stores and render pipelines a build can be made for.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/enum_names.h"

namespace Vorn {

// The numbers are written out because ToEnum casts an integer straight to a member, so renumbering
// would change what existing data reads as.
enum class Store : std::int32_t {
    Auto = 0,
    Editor = 1,
    AppStore = 2,
    GooglePlay = 3,
    Amazon = 4,
    Tizen = 5,
    OwnWebsite = 6,
    Facebook = 7,
    Epic = 8,
    Steam = 9,
    Xsolla = 10,
};

enum class RenderPipeline : std::int32_t { Buildin = 0, Universal = 1, HighDefinition = 2 };

}  // namespace Vorn

template <>
struct Engine::EnumNames<Vorn::Store> {
    // The size has to follow the list: a pair too many doesn't compile, and a missing one leaves
    // an entry of Auto with an empty name.
    static constexpr std::array<std::pair<Vorn::Store, std::string_view>, 11> values{{
        {Vorn::Store::Auto, "Auto"},
        {Vorn::Store::Editor, "Editor"},
        {Vorn::Store::AppStore, "AppStore"},
        {Vorn::Store::GooglePlay, "GooglePlay"},
        {Vorn::Store::Amazon, "Amazon"},
        {Vorn::Store::Tizen, "Tizen"},
        {Vorn::Store::OwnWebsite, "OwnWebsite"},
        {Vorn::Store::Facebook, "Facebook"},
        {Vorn::Store::Epic, "Epic"},
        {Vorn::Store::Steam, "Steam"},
        {Vorn::Store::Xsolla, "Xsolla"},
    }};
};

template <>
struct Engine::EnumNames<Vorn::RenderPipeline> {
    static constexpr std::array<std::pair<Vorn::RenderPipeline, std::string_view>, 3> values{{
        {Vorn::RenderPipeline::Buildin, "Buildin"},
        {Vorn::RenderPipeline::Universal, "Universal"},
        {Vorn::RenderPipeline::HighDefinition, "HighDefinition"},
    }};
};
