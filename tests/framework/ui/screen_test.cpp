/*
 * Checks how screens follow one another: the order of hooks, the previous links, the parameters,
 * blocking, logging and keys. Most tests place two or three screens, call Ready, and then compare
 * the current screen or the hook log after each Show and Hide. Show puts a screen on top and links
 * it to the one it came from, and Hide walks that link back. The hook log keeps growing, so it is
 * cleared before a step whose hooks are compared exactly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <ostream>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/ui/button.h"
#include "tests/framework/ui/screen_fixture.h"

namespace {

using Testing::HookScreen;
using Testing::screenHooks;
using Hooks = std::vector<std::string>;

class ScreenChainTest : public Testing::ScreenTest {};

struct HookCase {
    const char* name;
    bool topModal;
    Hooks show;
    Hooks hide;
};
void PrintTo(const HookCase& c, std::ostream* os) { *os << c.name; }

class HookOrderTest : public Testing::ScreenTest, public ::testing::WithParamInterface<HookCase> {};

TEST_P(HookOrderTest, ShowingOverAndHidingBackRunTheHooksInOrder) {
    auto& c = GetParam();
    auto* a = Placed("A");
    auto* b = Placed("B", c.topModal);
    Ready();
    // Each callback copies its own pointer, so both names reach the log, between Open and
    // AfterOpen.
    for (auto* s : {a, b}) s->onOpen = [s] { screenHooks.push_back(s->gameObject()->name() + ".onOpen"); };

    a->Show();
    EXPECT_EQ(screenHooks, (Hooks{"A.Open", "A.onOpen", "A.AfterOpen"}));
    screenHooks.clear();

    b->Show();
    EXPECT_EQ(screenHooks, c.show);
    EXPECT_EQ(ui->current, b);
    EXPECT_EQ(b->previous, a);
    // A modal screen puts the one below away; under a non-modal one, A stays active.
    EXPECT_EQ(a->gameObject()->activeSelf(), !c.topModal);
    screenHooks.clear();

    b->Hide();
    EXPECT_EQ(screenHooks, c.hide);
    EXPECT_EQ(ui->current, a);
    EXPECT_TRUE(a->IsCurrent());
    EXPECT_FALSE(b->gameObject()->activeSelf());
}

// A modal cover closes A completely before B opens, and A later runs its full opening again. Under
// a non-modal cover A just gets Background, and on return a lone Open, without onOpen or
// AfterOpen.
INSTANTIATE_TEST_SUITE_P(
    Cases, HookOrderTest,
    ::testing::Values(HookCase{"ModalOverModal", true,
                               {"A.PreClose", "A.Close", "A.off", "B.Open", "B.onOpen", "B.AfterOpen"},
                               {"B.PreClose", "B.Close", "B.off", "A.Open", "A.onOpen", "A.AfterOpen"}},
                      HookCase{"NonModalOverModal", false,
                               {"A.Background", "B.Open", "B.onOpen", "B.AfterOpen"},
                               {"B.PreClose", "B.Close", "B.off", "A.Open"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenChainTest, HidingTheLastScreenLeavesNoCurrentAndTheBlindsFollowTheScreens) {
    auto* a = Placed("A");
    auto* quiet = Placed("Quiet");
    quiet->settings.blinds = false;
    Ready();
    a->Show();
    EXPECT_TRUE(blinds.visible);
    a->Hide();
    EXPECT_EQ(ui->current, nullptr);
    EXPECT_FALSE(blinds.visible);
    // The blinds were hidden with A, so this shows that a screen with blinds off does not bring
    // them back.
    quiet->Show();
    EXPECT_FALSE(blinds.visible);
}

TEST_F(ScreenChainTest, ShowingTheCurrentScreenAgainOnlyOpensItWithTheNewParameters) {
    auto* a = Placed("A");
    Ready();
    int opened = 0;
    a->onOpen = [&] { ++opened; };
    a->Show();
    screenHooks.clear();
    world.log().Clear();

    a->Show("level", 5);
    EXPECT_EQ(screenHooks, (Hooks{"A.Open"}));
    // The single count comes from the first Show; reopening in place runs Open but not onOpen.
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(world.log().Matching("UI Screen:").empty());
    const int* level = nullptr;
    ASSERT_TRUE(a->Param(level));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(*level, 5);
}

TEST_F(ScreenChainTest, PreviousLinksFollowTheShowsAndHideWalksThemBack) {
    auto* a = Placed("A");
    auto* b = Placed("B");
    Ready();
    a->Show();
    b->Show();
    // A and B now point at each other. The first Hide below follows A to B and the second follows
    // B to A, so the pair can alternate without an end.
    a->Show();
    EXPECT_EQ(a->previous, b);
    EXPECT_EQ(b->previous, a);
    a->Hide();
    EXPECT_EQ(ui->current, b);
    a->Hide();  // hides the current screen, B
    EXPECT_EQ(ui->current, a);
}

TEST_F(ScreenChainTest, AnExplicitPreviousAppliesOnlyOverACurrentScreenAndFixedPreviousWins) {
    auto* a = Placed("A");
    auto* b = Placed("B");
    auto* c = Placed("C");
    auto* d = Placed("D");
    d->settings.fixedPrevious = a;
    Ready();

    // Nothing is current yet, so the B passed in is dropped.
    c->Show(nullptr, b);
    EXPECT_EQ(c->previous, nullptr);
    a->Show(nullptr, nullptr);
    // A is current here, yet the explicit C becomes the previous screen.
    b->Show("k", 1, c);
    EXPECT_EQ(b->previous, c);
    // B is current, but the fixed previous screen of D wins, and hiding D lands on A.
    d->Show();
    EXPECT_EQ(d->previous, a);
    d->Hide();
    EXPECT_EQ(ui->current, a);
}

TEST_F(ScreenChainTest, TemplatesAreCopiedOnceAndSharedByName) {
    auto* modalParent = Box(canvas, "Screens");
    ui->ScreensParent = modalParent->GetComponent<Engine::RectTransform>();
    auto* dialog = Make("Dialog");
    auto* twin = Make("Dialog");
    auto* panel = Make("Panel", false);
    Ready();

    // Looking up a template that was never shown makes no copy and gives the template back.
    EXPECT_EQ(ui->GetInstance(dialog), dialog);
    dialog->Show();
    auto* instance = ui->GetInstance(dialog);
    ASSERT_NE(instance, dialog);
    EXPECT_EQ(ui->current, instance);
    EXPECT_EQ(instance->gameObject()->parent(), modalParent);
    // The copy is made active, prepared, then put away until it opens.
    EXPECT_EQ(screenHooks, (Hooks{"Dialog.Setup", "Dialog.off", "Dialog.Open", "Dialog.AfterOpen"}));

    // Puts another screen on top, so that showing the twin has to bring the existing copy back.
    panel->Show();
    twin->Show();
    EXPECT_EQ(ui->current, instance);
    EXPECT_EQ(ui->GetInstance(twin), instance);
    // No non-modal parent: the last canvas.
    EXPECT_EQ(ui->GetInstance(panel)->gameObject()->parent(), canvas);
    // The name leads to the existing copy, whose type is HookScreen, so the cast to OtherScreen
    // throws.
    EXPECT_THROW(ui->GetInstance(Make<Testing::OtherScreen>("Dialog")), std::bad_cast);
}

TEST_F(ScreenChainTest, BlockingIgnoresShowAndHideButHideStillCallsBack) {
    auto* a = Placed("A");
    auto* b = Placed("B");
    Ready();
    int called = 0;
    // With no current screen there is nothing to hide, and the callback still runs.
    ui->ScreenHide(nullptr, [&] { ++called; });
    EXPECT_EQ(called, 1);

    a->Show();
    ui->Block();
    EXPECT_TRUE(ui->isBlock());
    b->Show();
    // While blocked, A stays current, but the caller waiting for the callback is not left hanging.
    ui->ScreenHide(nullptr, [&] { ++called; });
    EXPECT_EQ(ui->current, a);
    EXPECT_EQ(called, 2);
    EXPECT_FALSE(ui->graphicRaycasters.front()->enabled());

    ui->Unblock();
    EXPECT_FALSE(ui->isBlock());
    b->Show();
    EXPECT_EQ(ui->current, b);
}

TEST_F(ScreenChainTest, TryGetOpenParamGivesTheFirstValueWhenItHasTheAskedType) {
    auto* a = Placed("A");
    auto* b = Placed("B");
    Ready();
    const std::string* text = nullptr;

    a->Show();
    EXPECT_FALSE(a->Param(text));
    EXPECT_EQ(text, nullptr);

    a->Show("count", 3);
    // The result and the pointer answer different questions: true says that a parameter exists,
    // and the null pointer says that it is an int, not a string.
    EXPECT_TRUE(a->Param(text));
    EXPECT_EQ(text, nullptr);

    b->Show();
    // Parameters given to Hide go to the screen that is returned to, here A.
    b->Hide("result", std::string("won"));
    ASSERT_TRUE(a->Param(text));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, "won");

    int calls = 0;
    a->Show(std::function<void()>([&] { ++calls; }));
    const std::function<void()>* callback = nullptr;
    ASSERT_TRUE(a->Param(callback));
    ASSERT_NE(callback, nullptr);
    (*callback)();
    EXPECT_EQ(calls, 1);
    // A function passed without a key is stored under "callback".
    EXPECT_EQ(a->params()->count("callback"), 1u);
}

TEST_F(ScreenChainTest, TransitionsAreLoggedInTheUiCategory) {
    auto* a = Placed("A");
    auto* b = Placed("B");
    Ready();
    a->Show();
    b->Show();
    b->Hide();
    // B is already gone, so this hides A. The underscore in the log stands for no screen, on the
    // left of both the first and the last line.
    b->Hide();
    EXPECT_EQ(world.log().Matching("UI Screen:"),
              (Hooks{"UI Screen: _ >> A", "UI Screen: A >> B", "UI Screen: A << B", "UI Screen: _ << A"}));
}

TEST_F(ScreenChainTest, AConditionScreenHidesTheCurrentScreenWhenItsConditionFails) {
    auto* a = Placed("A");
    auto* guarded = Placed<Testing::GuardedScreen>("Guarded");
    auto* b = Placed("B", false);
    Ready();
    a->Show();
    guarded->Show();
    // B is non-modal, so Guarded stays active beneath it.
    b->Show();
    world.Step(2);
    EXPECT_EQ(ui->current, b);

    guarded->allowed = false;
    // A failed condition hides whichever screen is current, one per step: first B, then Guarded
    // itself, which leads back to A.
    world.Step();
    EXPECT_EQ(ui->current, guarded);  // the non-modal screen went first
    world.Step();
    EXPECT_EQ(ui->current, a);
}

TEST_F(ScreenChainTest, TheCloseButtonGoesBackAndEnterPressesAnUsableMainButton) {
    auto* a = Placed("A");
    auto* b = Placed("B");
    auto* close = Box(b->gameObject(), "Close")->AddComponent<Vorn::UI::Button>();
    auto* main = Box(b->gameObject(), "Main")->AddComponent<Vorn::UI::Button>();
    b->settings.CloseButton = close;
    b->settings.MainButton = main;
    Ready();
    int pressed = 0;
    main->onClick += [&] { ++pressed; };

    b->Show();
    b->OnEscapeKey();  // no previous yet
    EXPECT_EQ(ui->current, b);
    b->OnKeyEnter();
    EXPECT_EQ(pressed, 1);
    // The second Enter must leave the count at 1, because the button cannot be used now.
    main->SetInteractable(false);
    b->OnKeyEnter();
    EXPECT_EQ(pressed, 1);

    b->Hide();
    a->Show();
    // B was first opened over nothing; now A is its previous screen, so the close button has
    // somewhere to go.
    b->Show();
    close->onClick();
    EXPECT_EQ(ui->current, a);
}

TEST_F(ScreenChainTest, TheBackKeysGoBackAndEnterPressesTheCurrentScreensMainButton) {
    auto* a = Placed("A");
    auto* b = Placed("B");
    auto* main = Box(b->gameObject(), "Main")->AddComponent<Vorn::UI::Button>();
    b->settings.MainButton = main;
    Ready();
    int pressed = 0;
    main->onClick += [&] { ++pressed; };
    a->Show();
    b->Show();

    // Raised through the event system, so the key passes through the root to the current screen
    // instead of being called on it directly.
    Engine::EventSystem::onKey().Raise(Engine::Key::Enter);
    EXPECT_EQ(pressed, 1);
    Engine::EventSystem::onKey().Raise(Engine::Key::Escape);
    EXPECT_EQ(ui->current, a);
    b->Show();
    Engine::EventSystem::onKey().Raise(Engine::Key::Back);
    EXPECT_EQ(ui->current, a);

    // A root that is not the active one leaves the keys alone.
    b->Show();
    Vorn::UI::UI::Instance = nullptr;
    Engine::EventSystem::onKey().Raise(Engine::Key::Escape);
    EXPECT_EQ(ui->current, b);
}

TEST_F(ScreenChainTest, LoadingAnUnknownSceneIsAnErrorThatKeepsTheScene) {
    Ready();
    const auto roots = world.world().activeScene().rootCount();
    ui->LoadScene("Nowhere");
    // The load gets a step to run, so a scene change would show in the root count.
    world.Step();
    auto errors = world.log().Matching("UI - LoadScene - ");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Nowhere"), std::string::npos) << errors[0];
    EXPECT_EQ(world.world().activeScene().rootCount(), roots);
}

}  // namespace
