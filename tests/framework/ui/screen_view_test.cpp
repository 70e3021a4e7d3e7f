/*
 * Checks which screen transitions are reported to analytics as views. It writes a small
 * configuration into a temporary folder, starts the configurator with a recording analytics
 * component, builds a UI root with two screens, and compares the recorded calls after a series of
 * Show and Hide.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/input.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/core/configurator.h"
#include "framework/ui/screen.h"
#include "framework/ui/ui_root.h"
#include "tests/support/recording_analytics.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_world.h"

namespace {

using Testing::RecordingAnalytics;

class PlainScreen : public Vorn::UI::Screen {};

TEST(ScreenViewTest, ShowingReportsAViewOfTheNextScreenAndHidingReportsNothing) {
    // Declared before the world that reads from it, so it is destroyed after that world.
    Testing::TempFolder folder;
    folder.Write("Environments.json", "{}");
    folder.Write("Configurator.json",
                 std::string(R"({ "name": "Configurator", "components": [ { "type": "Vorn.Configurator", "fields": { "_store": "Steam" } } ],
          "children": [ { "name": "Analytics", "components": [ { "type": "Vorn.Analytics.Manager" } ] }, )") +
                     Testing::kRecordingAnalyticsChild + "] }");
    Testing::TestWorld world({.resources = folder.str()});
    // Registered before Init, so that both types are known when the configuration is loaded.
    world.world().types().RegisterComponent<RecordingAnalytics>("Test.RecordingAnalytics");
    world.world().types().RegisterComponent<PlainScreen>("Test.PlainScreen");
    Vorn::Configurator::Init();
    world.Step(3);
    // Drops whatever start-up recorded; the list is static and would otherwise mix with the views
    // below.
    RecordingAnalytics::calls.clear();

    auto* canvas = Engine::GameObject::Create("Canvas");
    canvas->AddComponent<Engine::RectTransform>();
    auto* ui = canvas->AddComponent<Vorn::UI::UI>();
    ui->canvases = {canvas->AddComponent<Engine::Canvas>()};
    ui->graphicRaycasters = {canvas->AddComponent<Engine::GraphicRaycaster>()};
    Vorn::UI::UI::Instance = ui;
    std::vector<PlainScreen*> screens;
    for (const char* name : {"Menu", "Settings"}) {
        auto* o = Engine::GameObject::Create(name, canvas);
        o->AddComponent<Engine::RectTransform>();
        auto* screen = o->AddComponent<PlainScreen>();
        screen->settings.blinds = false;
        // Screens wait inactive and are placed before Init, which prepares them.
        o->SetActive(false);
        screens.push_back(screen);
    }
    ui->Init();

    screens[0]->Show();
    screens[1]->Show();
    // Settings is already current, so this adds no second view. The Hide after it returns to Menu,
    // also without a report, which leaves two entries from four calls.
    screens[1]->Show();
    screens[1]->Hide();
    EXPECT_EQ(RecordingAnalytics::calls, (std::vector<std::string>{"view Menu", "view Settings"}));
    Vorn::UI::UI::Instance = nullptr;
}

}  // namespace
