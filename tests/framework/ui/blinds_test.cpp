/*
 * Puts real blinds beside the fixture's screens and checks when they are shown and what a tap on
 * them does. Showing and hiding go through the screens, whose settings decide whether the blinds
 * appear. A tap goes the other way, from the event system through the blinds to the current
 * screen.
 */
#include "framework/ui/blinds.h"

#include <gtest/gtest.h>

#include "tests/framework/ui/screen_fixture.h"

namespace {

using Engine::EventSystem;

// Real blinds, off to the side of the screens so that a tap reaches them.
class BlindsTest : public Testing::ScreenTest {
protected:
    BlindsTest() {
        auto* o = Box(canvas, "Blinds", {150, 0}, {80, 80});
        // Switched off before the component is added, so the blinds start hidden.
        o->SetActive(false);
        realBlinds = o->AddComponent<Vorn::UI::Blinds>();
        ui->Blinds = realBlinds;
    }
    bool Visible() const { return realBlinds->gameObject()->activeSelf(); }

    Vorn::UI::Blinds* realBlinds = nullptr;
};

TEST_F(BlindsTest, TheyAreVisibleExactlyWhileAScreenThatWantsThemIsOpen) {
    auto* a = Placed("A");
    auto* quiet = Placed("Quiet");
    quiet->settings.blinds = false;
    Ready();
    a->Show();
    EXPECT_TRUE(Visible());
    a->Hide();
    EXPECT_FALSE(Visible());
    quiet->Show();
    EXPECT_FALSE(Visible());
}

TEST_F(BlindsTest, ATapIsTheBackActionOfTheCurrentScreen) {
    auto* a = Placed("A");
    auto* b = Placed("B");
    Ready();
    a->Show();
    b->Show();
    ASSERT_TRUE(EventSystem::Click("Canvas/Blinds"));
    EXPECT_EQ(ui->current, a);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    // A has no previous screen, so its back action does nothing.
    ASSERT_TRUE(EventSystem::Click("Canvas/Blinds"));
    EXPECT_EQ(ui->current, a);
}

TEST_F(BlindsTest, ATapWithNoCurrentScreenDoesNothing) {
    Ready();
    // Shown directly and not by a screen, so there is no current screen to go back from. The tap
    // still lands, and the blinds stay visible.
    realBlinds->Show();
    ASSERT_EQ(ui->current, nullptr);
    EXPECT_TRUE(EventSystem::Click("Canvas/Blinds"));
    EXPECT_EQ(ui->current, nullptr);
    EXPECT_TRUE(Visible());
}

}  // namespace
