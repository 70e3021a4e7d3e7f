/*
 * Checks that opening a screen selects its first control on tvOS and not on Linux. The platform is
 * passed in when the world is created, so each case builds its own world, canvas and UI root.
 */
#include <gtest/gtest.h>

#include "engine/ui/input.h"
#include "framework/ui/button.h"
#include "framework/ui/screen.h"
#include "framework/ui/ui_root.h"
#include "tests/support/test_world.h"

namespace {

class PlainScreen : public Vorn::UI::Screen {};

struct SelectCase {
    Engine::RuntimePlatform platform;
    bool selects;
};

TEST(ScreenPlatformTest, TheFirstSelectedControlIsSelectedOnOpeningOnlyOnTvOS) {
    for (auto c : {SelectCase{Engine::RuntimePlatform::tvOS, true}, SelectCase{Engine::RuntimePlatform::LinuxPlayer, false}}) {
        Testing::TestWorld world({.platform = c.platform});
        world.world().types().RegisterComponent<PlainScreen>("Test.PlainScreen");
        auto* canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::RectTransform>();
        auto* ui = canvas->AddComponent<Vorn::UI::UI>();
        ui->canvases = {canvas->AddComponent<Engine::Canvas>()};
        ui->graphicRaycasters = {canvas->AddComponent<Engine::GraphicRaycaster>()};
        Vorn::UI::UI::Instance = ui;
        auto* o = Engine::GameObject::Create("Menu", canvas);
        o->AddComponent<Engine::RectTransform>();
        auto* screen = o->AddComponent<PlainScreen>();
        auto* play = Engine::GameObject::Create("Play", o);
        play->AddComponent<Engine::RectTransform>();
        screen->settings.firstSelected = play->AddComponent<Vorn::UI::Button>();
        // No blinds are assigned to this root, so the screen is set not to ask for them.
        screen->settings.blinds = false;
        o->SetActive(false);
        ui->Init();

        screen->Show();
        // Compares two booleans: on Linux it is enough that Play is not the selected object.
        EXPECT_EQ(Vorn::UI::UI::selected() == play, c.selects);
        // Cleared while the world still exists, so the static pointer does not outlast the root.
        Vorn::UI::UI::Instance = nullptr;
    }
}

}  // namespace
