/*
 * Lists the app's identity fields for a visitor and derives the minor version and store links from
 * them. The derived values are computed on each call, so a changed field takes effect at once.
 */
#include "framework/core/app_info.h"

#include <charconv>

#include "engine/errors.h"
#include "engine/world.h"
#include "platform/app.h"

namespace Vorn {

void AppInfo::Fields(Engine::FieldVisitor& v) {
    v("title", title);
    v("description", description);
    v("version", version);
    v("versionCode", versionCode);
    v("engineOrg", engineOrg);
    v("engineId", engineId);
    v("appleAppId", appleAppId);
    v("appleBundleId", appleBundleId);
    v("androidPackageName", androidPackageName);
    v("defaultMobileRedirectUrl", defaultMobileRedirectUrl);
    v("requestReason", requestReason);
    v("iconURL", iconURL);
    v("UUID", UUID);
    v("deepLinkUrl", deepLinkUrl);
    v("domains", domains);
    v("appStoreHost", appStoreHost);
}

std::int32_t AppInfo::CurrentMinorVersion() const {
    auto dot = version.rfind('.');
    // Without a dot the whole version is the last piece, so "7" gives 7.
    std::string_view last = dot == std::string::npos ? std::string_view(version) : std::string_view(version).substr(dot + 1);
    std::int32_t minor = 0;
    auto [end, ec] = std::from_chars(last.data(), last.data() + last.size(), minor);
    // from_chars stops at the first character that doesn't fit, so the end check is what rejects
    // "1.4.27b". A trailing dot leaves an empty piece, and a number too large for 32 bits sets ec.
    if (last.empty() || ec != std::errc() || end != last.data() + last.size())
        throw Engine::FormatError("AppInfo - version '" + version + "' doesn't end in a number");
    return minor;
}

std::string AppInfo::appleUrl() const {
    if (appleAppId.empty()) return defaultMobileRedirectUrl;
    return appStoreHost + "/app/id" + appleAppId;
}

std::string AppInfo::androidUrl() const {
    if (androidPackageName.empty()) return defaultMobileRedirectUrl;
    return "market://details?id=" + androidPackageName;
}

void AppInfo::OpenGameUrl() const { Engine::World::Current().app().OpenURL(androidUrl()); }

}  // namespace Vorn
