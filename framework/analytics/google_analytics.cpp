/*
 * Builds the script for the page head of a web build and holds the two ids it can carry. Id picks
 * one by the production flag, and SetupIndexHTML_Head writes it into the script text.
 */
#include "framework/analytics/google_analytics.h"

#include "framework/core/configurator.h"

namespace Vorn::Analytics {

void GoogleAnalytics::Fields(Engine::FieldVisitor& v) {
    Provider::Fields(v);
    v("open", open);
    v("releaseId", releaseId);
    v("debugId", debugId);
    v("sendPageViewOnLoadingScreen", sendPageViewOnLoadingScreen);
}

const std::string& GoogleAnalytics::Id() const { return Configurator::production() ? releaseId : debugId; }

// The browser runs these lines in order: the stub must define ga before the first ga(...) call, as
// analytics.js loads asynchronously and works off the queue later. "create" comes before "require"
// and "send", which act on the tracker it makes.
std::string GoogleAnalytics::SetupIndexHTML_Head() {
    // The classic asynchronous loader: a queue named ga until analytics.js arrives.
    return "<script>\n"
           "window.GoogleAnalyticsObject = 'ga';\n"
           "window.ga = window.ga || function () { (window.ga.q = window.ga.q || []).push(arguments); };\n"
           "window.ga.l = 1 * new Date();\n"
           "(function () {\n"
           "  var script = document.createElement('script');\n"
           "  script.async = true;\n"
           "  script.src = 'https://www.google-analytics.com/analytics.js';\n"
           "  var first = document.getElementsByTagName('script')[0];\n"
           "  first.parentNode.insertBefore(script, first);\n"
           "})();\n"
           "ga('create', '" + Id() + "', 'auto');\n"
           "ga('require', 'ecommerce');\n"
           "ga('send', 'pageview', 'Loading');\n"
           "</script>\n";
}

}  // namespace Vorn::Analytics
