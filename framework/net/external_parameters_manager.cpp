/*
 * Turns an opened URL into typed parameters and a referrer. The launch URL and later deep links
 * both pass through TryGetParameters, which cuts out the query, has it parsed and hands the map to
 * GetParameters to be stored and raised. The manager listens to its own OnGetParameters event, and
 * that is how the referrer gets derived. Results are static, and a new non-empty set replaces the
 * former one whole instead of merging with it.
 */
#include "framework/net/external_parameters_manager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/culture.h"
#include "engine/world.h"
#include "framework/core/log.h"
#include "framework/net/url_text.h"
#include "platform/app.h"

namespace Vorn::ExternalParameters {
namespace {

// An integer when the whole text is one, else a finite double, else the text itself.
Engine::Value Typed(const std::string& text) {
    // The integer is tried first because "123" would also parse as a double. Both parsers follow
    // the current culture, so what counts as a number depends on it.
    auto culture = Engine::Culture::Current();
    try {
        return culture.ParseInt32(text);
    } catch (const std::exception&) {
    }
    try {
        double number = culture.ParseDouble(text);
        // Infinity and NaN are not kept as numbers; they fall through and stay text.
        if (std::isfinite(number)) return number;
    } catch (const std::exception&) {
    }
    return text;
}

}  // namespace

void Manager::Awake() {
    auto& app = gameObject()->world().app();
    _deepLink = app.deepLinkActivated().Subscribe([this](const std::string& url) { TryGetParameters(url); });
    // Subscribed here because Start may already raise the event for the launch URL, and its
    // referrer would otherwise be missed.
    _referrer = OnGetParameters.Subscribe([this](const Engine::ValueMap& parameters) { OnParameters(parameters); });
}

void Manager::Start() {
    TryGetParameters(gameObject()->world().app().absoluteURL());
}

void Manager::TryGetParameters(const std::string& url) {
    if (url.empty()) return;
    auto query = UrlText::QueryOf(url);
    // No value means the URL was refused. An absolute URL without a query gives an empty string
    // instead, which parses to an empty map and is dropped later without a warning.
    if (!query) {
        Log::Warning("ExternalParameters - Not an absolute URL: '" + UrlText::Printable(url) + "'");
        return;
    }
    GetParameters(ParseQuery(*query));
}

Engine::ValueMap Manager::ParseQuery(const std::string& query) {
    std::string_view rest = query;
    if (rest.starts_with('?')) rest.remove_prefix(1);
    // Entities are decoded before the split, so "a=1&amp;b=2" gives two pairs. Percent escapes are
    // decoded after it, so "%26" inside a value does not act as a separator.
    auto decoded = UrlText::HtmlDecode(rest);

    // Values of each name joined with commas, names in order of first appearance.
    struct Named {
        std::string name;
        std::string value;
        int count = 0;
    };
    std::vector<Named> names;
    std::string_view pairs = decoded;
    for (;;) {
        auto amp = pairs.find('&');
        auto pair = pairs.substr(0, amp);
        auto eq = pair.find('=');
        // A pair without "=" (or with an empty name) has no name and is skipped.
        if (eq != std::string_view::npos && eq > 0) {
            auto name = UrlText::UrlDecode(pair.substr(0, eq));
            auto value = UrlText::UrlDecode(pair.substr(eq + 1));
            auto it = std::find_if(names.begin(), names.end(), [&](const Named& n) { return n.name == name; });
            if (it == names.end()) names.push_back({std::move(name), std::move(value), 1});
            else {
                it->value += "," + value;
                ++it->count;
            }
        }
        if (amp == std::string_view::npos) break;
        pairs.remove_prefix(amp + 1);
    }

    Engine::ValueMap parameters;
    for (auto& [name, value, count] : names) {
        if (name.empty()) continue;
        // Joined values stay text: "1,2" is two values, not a number with a group separator.
        parameters.Set(name, count > 1 ? Engine::Value(value) : Typed(value));
    }
    return parameters;
}

void Manager::GetParameters(const Engine::ValueMap& parameters) {
    if (parameters.empty()) return;
    // Stored before the event is raised, so a listener that reads `Parameters` finds the new set.
    Parameters = parameters;
    Log::Info("ExternalParameters - Get parameters: " + Engine::Value(parameters).ToJson());
    OnGetParameters.Raise(parameters);
}

void Manager::OnParameters(const Engine::ValueMap& parameters) {
    static constexpr std::array<std::string_view, 3> keys{"ref", "referrer", "referral"};
    for (auto key : keys) {
        // The order of the keys is their priority: the first one present and not null ends the
        // search.
        auto* value = parameters.Find(key);
        if (value && !value->IsNull()) {
            // The value may have been typed as a number, as with "ref=123", so it is turned back
            // into text.
            GetReferrer(value->ToString());
            return;
        }
    }
}

void Manager::GetReferrer(const std::string& referrer) {
    if (referrer.empty()) return;
    Referrer = referrer;
    Log::Info("ExternalParameters - Get referrer: '" + referrer + "'");
    OnGetReferrer.Raise(referrer);
}

}  // namespace Vorn::ExternalParameters
