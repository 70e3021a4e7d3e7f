/*
 * Registers the analytics manager and the four back ends as components, each under a dotted name.
 * The names are literals, so renaming a C++ class does not change the name it is registered under.
 */
#include "framework/analytics/registration.h"

#include "framework/analytics/adjust.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/analytics/engine_analytics.h"
#include "framework/analytics/facebook.h"
#include "framework/analytics/google_analytics.h"

namespace Vorn {

void RegisterAnalyticsTypes(Engine::TypeRegistry& types) {
    types.RegisterComponent<Analytics::Manager>("Vorn.Analytics.Manager");
    types.RegisterComponent<Facebook>("Vorn.Facebook");
    types.RegisterComponent<Analytics::Adjust::Adjust>("Vorn.Analytics.Adjust.Adjust");
    types.RegisterComponent<Analytics::EngineAnalytics>("Vorn.Analytics.EngineAnalytics");
    types.RegisterComponent<Analytics::GoogleAnalytics>("Vorn.Analytics.GoogleAnalytics");
}

}  // namespace Vorn
