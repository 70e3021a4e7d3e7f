#pragma once
// The application's identity: title, version, store identifiers and links.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets.h"

namespace Vorn {

enum class Platform : std::int32_t { Windows = 0, Mac = 1, Linux = 2, iOS = 3, Android = 4, Web = 5, tvOS = 6 };

class AppInfo : public Engine::Asset {
public:
    std::string title;
    std::string description;
    std::string version;
    std::int32_t versionCode = 0;
    std::string engineOrg;
    std::string engineId;
    std::string appleAppId;
    std::string appleBundleId;
    std::string androidPackageName;
    std::string defaultMobileRedirectUrl;
    std::string requestReason;
    std::string iconURL;
    std::string UUID;
    std::string deepLinkUrl;
    std::vector<std::string> domains;
    // Host of the App Store's web addresses; configuration, not identity.
    std::string appStoreHost = "https://apps.apple.com";

    void Fields(Engine::FieldVisitor& v) override;

    // The last dot-separated piece of `version` as a number (1.4.27 gives 27). Throws a
    // format error when it is not one.
    std::int32_t CurrentMinorVersion() const;
    std::string appleUrl() const;
    std::string androidUrl() const;
    void OpenGameUrl() const;
};

}  // namespace Vorn

template <>
struct Engine::EnumNames<Vorn::Platform> {
    using P = Vorn::Platform;
    static constexpr std::array<std::pair<P, std::string_view>, 7> values{{
        {P::Windows, "Windows"},
        {P::Mac, "Mac"},
        {P::Linux, "Linux"},
        {P::iOS, "iOS"},
        {P::Android, "Android"},
        {P::Web, "Web"},
        {P::tvOS, "tvOS"},
    }};
};
