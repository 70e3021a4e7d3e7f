// The game's settings screen: its achievements button on a game service that takes its time.

#include <gtest/gtest.h>

#include <memory>

#include "engine/task.h"
#include "engine/ui/input.h"
#include "framework/core/configurator.h"
#include "framework/game_services/achievements_provider.h"
#include "framework/game_services/manager.h"
#include "framework/ui/button.h"
#include "story/settings_screen.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_world.h"

namespace {

// A game service whose achievements window stays open until the test closes it.
class SlowTrophies : public Vorn::Provider, public Vorn::Game::IAchievementsProvider {
public:
    // Static, because the component is created from JSON by its type name and the test holds no
    // pointer to it. It keeps its value between worlds, so the test sets it to zero first.
    static inline int shown = 0;
    // The window that is open now; completing it is how the test closes the window.
    static inline std::unique_ptr<Engine::TaskCompletionSource<>> open;

    Engine::Task<bool> Init() override {
        ChangeInitStatus(InitStatus::Initialized);
        co_return true;
    }
    Engine::Task<> ReportProgress(std::string, float, bool) override { co_return; }

protected:
    // Each call puts a new source in place of the last, so the test completes one window before it
    // opens the next. The returned task stays pending until TrySetResult.
    Engine::Task<> ShowAchievements() override {
        ++shown;
        open = std::make_unique<Engine::TaskCompletionSource<>>();
        return open->task();
    }
};

TEST(GameSettingsScreenTest, TheAchievementsButtonOpensTheWindowOnceUntilItCloses) {
    Testing::TempFolder folder;
    folder.Write("Environments.json", "{}");
    // The provider's store list holds the configurator's own store.
    folder.Write("Configurator.json", R"({ "name": "Configurator", "components": [ { "type": "Vorn.Configurator", "fields": { "_store": "Steam" } } ],
        "children": [ { "name": "Achievements", "components": [ { "type": "Vorn.Game.Manager" } ],
          "children": [ { "name": "Trophies", "components": [ { "type": "Test.SlowTrophies", "fields": { "_stores": ["Steam"] } } ] } ] } ] })");
    Testing::TestWorld world({.resources = folder.str()});
    // The name must be registered before Configurator::Init, as Configurator.json refers to the
    // component by it.
    world.world().types().RegisterComponent<SlowTrophies>("Test.SlowTrophies");
    SlowTrophies::shown = 0;
    Vorn::Configurator::Init();
    world.Step();

    folder.Write("SettingsLayout.json", R"({ "name": "Canvas", "components": [ { "type": "Engine.RectTransform" }, { "type": "Engine.Canvas" },
        { "type": "Engine.GraphicRaycaster" } ], "children": [ { "name": "Screen", "components": [ { "type": "Engine.RectTransform" },
        { "type": "Vorn.Kelvo.SettingsScreen", "fields": { "_achievementsButton": "Screen/Achievements" } } ],
        "children": [ { "name": "Achievements", "components": [ { "type": "Engine.RectTransform" }, { "type": "Engine.Image" },
          { "type": "Vorn.UI.Button" } ] } ] } ] })");
    auto* canvas = Engine::GameObject::Instantiate(*world.world().assets().LoadHierarchy("SettingsLayout"));
    canvas->Find("Screen")->GetComponent<Vorn::Kelvo::SettingsScreen>()->Setup();
    auto* button = canvas->Find("Screen/Achievements")->GetComponent<Vorn::UI::Button>();
    world.Step();
    auto tap = [] { return Engine::EventSystem::Click("Canvas/Screen/Achievements"); };

    ASSERT_TRUE(tap());
    EXPECT_EQ(SlowTrophies::shown, 1);
    EXPECT_FALSE(button->interactable());
    // The result isn't checked, since what counts is that no second window was asked for.
    tap();  // quickly again, while the window is open
    EXPECT_EQ(SlowTrophies::shown, 1);

    SlowTrophies::open->TrySetResult();
    // The button comes back through the awaiting code, so the world is given a few steps after the
    // task completes.
    world.Step(3);
    EXPECT_TRUE(button->interactable());
    ASSERT_TRUE(tap());
    EXPECT_EQ(SlowTrophies::shown, 2);
    // The second window is completed before its source is dropped, so nothing is left waiting on
    // it and the static holds nothing after the test.
    SlowTrophies::open->TrySetResult();
    SlowTrophies::open.reset();
}

}  // namespace
