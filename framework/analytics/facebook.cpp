/*
 * Sends app events, screen views and purchases to the platform's analytics back end under the
 * Facebook service name. Init announces the app id and then an activation event. The Event
 * overloads end in LogAppEvent, which shortens the name through FixName before sending, and View
 * shortens its title the same way. Revenue reports the amount in the purchase's own currency,
 * without conversion.
 */
#include "framework/analytics/facebook.h"

#include <exception>

#include "engine/world.h"
#include "framework/core/configurator.h"
#include "framework/core/log.h"
#include "framework/core/utils.h"
#include "platform/analytics_backend.h"

namespace Vorn {

namespace {

constexpr const char* kService = "facebook";

// Counts UTF-16 code units, as the service does, and cuts at a whole character.
std::string FirstUtf16Units(const std::string& text, std::size_t units, std::size_t& total) {
    total = 0;
    std::size_t cut = text.size();
    // The loop runs on after the cut is found, because total must report the length of the whole
    // text.
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length of the UTF-8 sequence. Four-byte characters lie above
        // U+FFFF and take a surrogate pair in UTF-16, hence the width of 2.
        std::size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        std::size_t width = bytes == 4 ? 2 : 1;
        // A cut still equal to text.size() means none was made yet, so only the first overflow
        // sets it. With a limit of 40, 39 ASCII letters and then an emoji give 39 + 2 > 40: the
        // cut lands at byte 39, the emoji is left out whole, and total becomes 41.
        if (total + width > units && cut == text.size()) cut = i;
        total += width;
        i += bytes;
    }
    return text.substr(0, cut);
}

}  // namespace

void Facebook::Fields(Engine::FieldVisitor& v) {
    Provider::Fields(v);
    v("_appProdId", _appProdId);
    v("_appTestId", _appTestId);
    v("openDashboard", openDashboard);
}

const std::string& Facebook::_appId() const { return Configurator::production() ? _appProdId : _appTestId; }

void Facebook::Send(const std::string& event, const Engine::ValueMap& parameters) {
    Engine::World::Current().analytics().Send(kService, event, parameters);
}

Engine::Task<bool> Facebook::Init() {
    if (IsInitializing()) {
        VORN_INFO(Analytics, name() + " - Init: Already initializing, so skipping");
        co_return false;
    }
    if (IsInitialized()) {
        VORN_INFO(Analytics, name() + " - Init: Already initialized");
        // A repeated Init counts as another activation: this event goes out again, but fb_sdk_init
        // does not.
        Send("fb_mobile_activate_app", {});
        co_return true;
    }
    ChangeInitStatus(InitStatus::Initializing);
    try {
        // The local back end is ready as soon as it exists, so the answer comes at once.
        Engine::ValueMap app;
        app.Set("appId", _appId());
        Send("fb_sdk_init", app);
        ChangeInitStatus(InitStatus::Initialized);
        // If this send throws, the catch turns the status just set to Initialized into Failed.
        Send("fb_mobile_activate_app", {});
        co_return true;
    } catch (const std::exception& e) {
        Log::Analytics.Error(name() + " - Init failed: " + e.what());
        ChangeInitStatus(InitStatus::Failed);
        co_return false;
    }
}

std::string Facebook::FixName(const std::string& name) {
    std::size_t length = 0;
    auto cut = FirstUtf16Units(name, MaxNameLength, length);
    // A name of exactly 40 units comes back whole; one of 41 is logged and cut.
    if (length <= MaxNameLength) return name;
    Log::Analytics.Error("FacebookAnalytics - Invalid event name: '" + name +
                         "'. It must be:\n1) 1-40 characters\n2) contain only alphanumerics, '_', '-', ' '\n3) starting with alphanumeric or '_'");
    return cut;
}

bool Facebook::LogAppEvent(const std::string& name, const Engine::ValueMap* parameters) {
    auto n = FixName(name);
    std::string line = n + " - Event: logEvent=" + n;
    if (parameters) line += ", parameters=" + Utils::ToDebugString(parameters);
    VORN_INFO(Analytics, line);
    Send(n, parameters ? *parameters : Engine::ValueMap{});
    return true;
}

bool Facebook::Event(const std::string& title) { return LogAppEvent(title, nullptr); }

// The parts are joined before the name is cut, so a 20-letter category and a 30-letter title give
// 53 characters, of which the last 13 are lost.
bool Facebook::Event(const std::string& category, const std::string& title) { return Event(category + " - " + title); }

bool Facebook::Event(const std::string& category, const std::string& title, const std::string& subtitle) {
    return Event(category + " - " + title + " - " + subtitle);
}

bool Facebook::Event(const std::string& title, const Engine::ValueMap& parameters) { return LogAppEvent(title, &parameters); }

bool Facebook::View(const std::string& title) {
    auto n = FixName(title);
    VORN_INFO(Analytics, name() + " - fb_mobile_content_view: " + n);
    Engine::ValueMap parameters;
    parameters.Set("name", n);
    Send("View", parameters);
    return true;
}

bool Facebook::Revenue(const Analytics::PurchaseData& data) {
    VORN_INFO(Analytics, name() + " - Revenue: LogPurchase. " + data.ToString());
    Engine::ValueMap parameters;
    // The item's id stands in when it has no name.
    parameters.Set("fb_description", data.item.name.empty() ? data.item.id : data.item.name);
    if (!data.id.empty()) parameters.Set("transactionId", data.id);
    // The amount keeps its exact decimal text; the parameters follow the purchase's own fields.
    Engine::ValueMap purchase;
    purchase.Set("purchaseAmount", data.revenue.ToString());
    purchase.Set("currency", data.currency ? data.currency->Name : std::string());
    purchase.Set("parameters", parameters);
    Send("fb_mobile_purchase", purchase);
    return true;
}

}  // namespace Vorn
