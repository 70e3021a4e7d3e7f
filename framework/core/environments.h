#pragma once
// The server environments and the one in effect, from the asset "Environments" (or, when a
// build has none, "DefaultEnvironments").

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/assets.h"

namespace Vorn {

class Environment {
public:
    enum class Name : std::int32_t { Prod = 0, Dev = 1, QA = 2, Local = 3, LocalDocker = 4 };

    std::string ApiUrl;
    std::string WsUrl;

    void Fields(Engine::FieldVisitor& v) {
        v("ApiUrl", ApiUrl);
        v("WsUrl", WsUrl);
    }
};

class Environments : public Engine::Asset {
public:
    Environment Local;
    Environment LocalDocker;
    Environment Dev;
    Environment QA;
    Environment Prod;
    Environment::Name CurrentName = Environment::Name::QA;
    bool TestProd = false;
    std::uint64_t PrefferedStarSystem = 2;

    void Fields(Engine::FieldVisitor& v) override;

    // The cached asset; none when both assets are missing (tried again on the next call).
    static Environments* Instance();
    static const Environment& Current();
    // The record of that environment. Throws an out-of-range argument error for other values.
    static const Environment& Get(Environment::Name env);

private:
    static inline Environments* _instance = nullptr;
};

}  // namespace Vorn

template <>
struct Engine::EnumNames<Vorn::Environment::Name> {
    using N = Vorn::Environment::Name;
    static constexpr std::array<std::pair<N, std::string_view>, 5> values{{
        {N::Prod, "Prod"},
        {N::Dev, "Dev"},
        {N::QA, "QA"},
        {N::Local, "Local"},
        {N::LocalDocker, "LocalDocker"},
    }};
};
