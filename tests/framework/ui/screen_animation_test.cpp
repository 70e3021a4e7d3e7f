/*
 * Measures how screen A moves, scales or fades during a transition, and checks what UI Init
 * computes for a screen size. Each animation case places A and a second screen B, plays the steps
 * that lead up to one transition, and reads one property of A at the start, halfway and after the
 * end. The expected start, target and ease come from the case table, so a new rule is added as a
 * row. A separate test runs Init at several sizes and reads the static tablet flag and the
 * off-screen offsets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "engine/ui/ease.h"
#include "tests/framework/ui/screen_fixture.h"

namespace {

using Animation = Vorn::UI::Screen::Animation;
using Testing::screenHooks;
using Engine::Ease;
using Engine::Vector3;

// Which half of which transition moves the measured screen A.
enum class Transition {
    Show,      // A opens over nothing
    ShowBack,  // B, shown over A, closes
    Hide,      // B is shown over A
    HideBack,  // A closes
};
// Names the one property a case reads. Read packs each of them into a Vector3, so that one
// comparison serves them all.
enum class Prop { Position, Scale, Alpha };

struct AnimCase {
    const char* name;
    Transition transition;
    // The animation of A itself.
    Animation own;
    // The animation of B. It can take over the way A moves, as in BackFromRightLeft, where A is
    // set to MoveUpDown but comes in from the right.
    Animation other;
    Prop prop;
    // The value right after the transition call, before any time has passed.
    Vector3 start;
    Vector3 target;
    std::optional<Ease> ease;  // none: nothing moves
};
void PrintTo(const AnimCase& c, std::ostream* os) { *os << c.name; }

// The offsets on a 400×200 screen: 1024 high, twice as wide.
constexpr Vector3 kZero{0, 0, 0}, kUp{0, 1024, 0}, kBottom{0, -1024, 0}, kRight{2048, 0, 0}, kLeft{-2048, 0, 0};
constexpr Vector3 kOne{1, 1, 1}, kMin{0.1f, 0.1f, 1}, kMax{1.5f, 1.5f, 1};
// Alpha travels in x, with y and z left at zero.
constexpr Vector3 kOpaque{1, 0, 0}, kClear{0, 0, 0};

class ScreenAnimationTest : public Testing::ScreenTest, public ::testing::WithParamInterface<AnimCase> {
protected:
    Vector3 Read(const Vorn::UI::Screen* screen, Prop prop) const {
        auto* rt = screen->GetComponent<Engine::RectTransform>();
        switch (prop) {
            case Prop::Position:
                return {rt->anchoredPosition.x, rt->anchoredPosition.y, 0};
            case Prop::Scale:
                return rt->localScale;
            case Prop::Alpha:
                return {screen->settings.canvasGroup->alpha, 0, 0};
        }
        // Reached by no enumerator; it gives the function a value on the path after the switch.
        return {};
    }
    static void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }
    // How far along from start to target, on the axis that moves most.
    static float Progress(Vector3 value, Vector3 start, Vector3 target) {
        Vector3 span = target - start, done = value - start;
        if (std::abs(span.x) >= std::abs(span.y)) return done.x / span.x;
        return done.y / span.y;
    }
    // Lets the tweens of the earlier steps end.
    void Settle() { world.StepSeconds(0.5); }
};

TEST_P(ScreenAnimationTest, SetsTheStartThenTweensToTheTargetWithTheEase) {
    auto& c = GetParam();
    auto* a = Placed("A", true, c.own);
    auto* b = Placed("B", true, c.other);
    Ready();
    switch (c.transition) {
        case Transition::Show:
            a->Show();
            break;
        case Transition::ShowBack:
            a->Show();
            b->Show();
            // One wait serves both screens: B was opened at once over A, and both must be at rest
            // before B closes.
            Settle();
            b->Hide();
            break;
        case Transition::Hide:
            a->Show();
            // A has to be fully open first, so that the start value read below is its resting one.
            Settle();
            b->Show();
            break;
        case Transition::HideBack:
            a->Show();
            Settle();
            a->Hide();
            break;
    }
    // No step has run yet, so this sees the value that the transition set at once.
    ExpectNear(Read(a, c.prop), c.start, 1e-3f);

    world.StepSeconds(0.2);  // half of the default 0.4 s
    // Halfway in time, OutQuad has covered 0.75 of the way, InOutQuad 0.5 and InQuad 0.25. The
    // tolerance of 0.1 absorbs the frame stepping and still tells the three apart.
    if (c.ease) EXPECT_NEAR(Progress(Read(a, c.prop), c.start, c.target), Engine::Evaluate(*c.ease, 0.5f), 0.1f);
    else ExpectNear(Read(a, c.prop), c.start, 1e-3f);

    // Brings the total to 0.5 s, past the end of the tween.
    world.StepSeconds(0.3);
    ExpectNear(Read(a, c.prop), c.target, 1e-3f);
}

using T = Transition;
using A = Animation;
using P = Prop;

// MoveLeftRight shows the pattern: A opens from the right, leaves to the left when covered,
// returns from the left and closes to the right. When B moves sideways or scales, its animation
// decides how A leaves or returns; with a fade or a vertical move on B, A uses its own. When B has
// None, A behaves as in a plain opening or closing, so with MoveUpDown it returns from kUp rather
// than kBottom.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenAnimationTest,
    ::testing::Values(
        AnimCase{"ShowUpDown", T::Show, A::MoveUpDown, A::None, P::Position, kUp, kZero, Ease::OutQuad},
        AnimCase{"ShowDownUp", T::Show, A::MoveDownUp, A::None, P::Position, kBottom, kZero, Ease::OutQuad},
        AnimCase{"ShowLeftRight", T::Show, A::MoveLeftRight, A::None, P::Position, kRight, kZero, Ease::InOutQuad},
        AnimCase{"ShowRightLeft", T::Show, A::MoveRightLeft, A::None, P::Position, kLeft, kZero, Ease::InOutQuad},
        AnimCase{"ShowScale", T::Show, A::ScaleInOut, A::None, P::Scale, kMax, kOne, Ease::OutQuad},
        AnimCase{"ShowFade", T::Show, A::Fade, A::None, P::Alpha, kClear, kOpaque, Ease::OutQuad},
        AnimCase{"ShowNone", T::Show, A::None, A::None, P::Position, kZero, kZero, std::nullopt},

        AnimCase{"BackFromLeftRight", T::ShowBack, A::None, A::MoveLeftRight, P::Position, kLeft, kZero, Ease::InOutQuad},
        AnimCase{"BackFromRightLeft", T::ShowBack, A::MoveUpDown, A::MoveRightLeft, P::Position, kRight, kZero,
                 Ease::InOutQuad},
        AnimCase{"BackFromScale", T::ShowBack, A::None, A::ScaleInOut, P::Scale, kMin, kOne, Ease::OutQuad},
        AnimCase{"BackOwnUpDown", T::ShowBack, A::MoveUpDown, A::Fade, P::Position, kBottom, kZero, Ease::OutQuad},
        AnimCase{"BackOwnDownUp", T::ShowBack, A::MoveDownUp, A::MoveUpDown, P::Position, kUp, kZero, Ease::OutQuad},
        AnimCase{"BackOwnLeftRight", T::ShowBack, A::MoveLeftRight, A::Fade, P::Position, kLeft, kZero, Ease::InOutQuad},
        AnimCase{"BackOwnRightLeft", T::ShowBack, A::MoveRightLeft, A::Fade, P::Position, kRight, kZero, Ease::InOutQuad},
        AnimCase{"BackOwnScale", T::ShowBack, A::ScaleInOut, A::MoveUpDown, P::Scale, kMin, kOne, Ease::OutQuad},
        AnimCase{"BackOwnFade", T::ShowBack, A::Fade, A::MoveDownUp, P::Alpha, kClear, kOpaque, Ease::OutQuad},
        AnimCase{"BackOwnNone", T::ShowBack, A::None, A::MoveUpDown, P::Position, kZero, kZero, std::nullopt},
        AnimCase{"BackFromStillOpensForward", T::ShowBack, A::MoveUpDown, A::None, P::Position, kUp, kZero, Ease::OutQuad},

        AnimCase{"CoveredByLeftRight", T::Hide, A::None, A::MoveLeftRight, P::Position, kZero, kLeft, Ease::InOutQuad},
        AnimCase{"CoveredByRightLeft", T::Hide, A::None, A::MoveRightLeft, P::Position, kZero, kRight, Ease::InOutQuad},
        AnimCase{"CoveredByScale", T::Hide, A::Fade, A::ScaleInOut, P::Scale, kOne, kMin, Ease::InQuad},
        AnimCase{"CoveredOwnUpDown", T::Hide, A::MoveUpDown, A::Fade, P::Position, kZero, kBottom, Ease::InQuad},
        AnimCase{"CoveredOwnDownUp", T::Hide, A::MoveDownUp, A::Fade, P::Position, kZero, kUp, Ease::InQuad},
        AnimCase{"CoveredOwnLeftRight", T::Hide, A::MoveLeftRight, A::MoveUpDown, P::Position, kZero, kLeft,
                 Ease::InOutQuad},
        AnimCase{"CoveredOwnRightLeft", T::Hide, A::MoveRightLeft, A::MoveUpDown, P::Position, kZero, kRight,
                 Ease::InOutQuad},
        AnimCase{"CoveredOwnScale", T::Hide, A::ScaleInOut, A::MoveDownUp, P::Scale, kOne, kMin, Ease::InQuad},
        AnimCase{"CoveredOwnFade", T::Hide, A::Fade, A::MoveUpDown, P::Alpha, kOpaque, kClear, Ease::OutQuad},
        AnimCase{"CoveredOwnNone", T::Hide, A::None, A::MoveUpDown, P::Position, kZero, kZero, std::nullopt},
        AnimCase{"CoveredByStillClosesBack", T::Hide, A::MoveUpDown, A::None, P::Position, kZero, kUp, Ease::InQuad},

        AnimCase{"CloseUpDown", T::HideBack, A::MoveUpDown, A::None, P::Position, kZero, kUp, Ease::InQuad},
        AnimCase{"CloseDownUp", T::HideBack, A::MoveDownUp, A::None, P::Position, kZero, kBottom, Ease::InQuad},
        AnimCase{"CloseLeftRight", T::HideBack, A::MoveLeftRight, A::None, P::Position, kZero, kRight, Ease::InOutQuad},
        AnimCase{"CloseRightLeft", T::HideBack, A::MoveRightLeft, A::None, P::Position, kZero, kLeft, Ease::InOutQuad},
        AnimCase{"CloseScale", T::HideBack, A::ScaleInOut, A::None, P::Scale, kOne, kMax, Ease::InQuad},
        AnimCase{"CloseFade", T::HideBack, A::Fade, A::None, P::Alpha, kOpaque, kClear, Ease::OutQuad}),
    [](const auto& info) { return std::string(info.param.name); });

class UiRootTest : public Testing::ScreenTest {};

struct TabletCase {
    Engine::Vector2 size;
    bool tablet;
};

TEST_F(UiRootTest, InitSetsTheTabletFlagTheOffsetsAndPreparesPlacedScreens) {
    auto* placed = Placed("Placed");
    Make("Template");
    // The first two sizes bracket the limit on width over height: 1.339 is a tablet, 1.34 is not.
    // 400×200 must stay last, because the offsets checked after the loop belong to it.
    for (auto c : {TabletCase{{1339, 1000}, true}, TabletCase{{1340, 1000}, false}, TabletCase{{400, 200}, false}}) {
        world.world().SetScreenSize(c.size);
        screenHooks.clear();
        ui->Init();
        EXPECT_EQ(Vorn::UI::UI::isTablet, c.tablet) << c.size.x;
        // Template has no parent under the canvas, so Init leaves it out. Placed is set up again
        // on each Init.
        EXPECT_EQ(screenHooks, (std::vector<std::string>{"Placed.Setup"}));
    }
    EXPECT_FLOAT_EQ(Vorn::UI::Screen::positionRight.x, 2048);
    EXPECT_FLOAT_EQ(Vorn::UI::Screen::positionLeft.x, -2048);
    EXPECT_FLOAT_EQ(Vorn::UI::Screen::positionUp.y, 1024);
    EXPECT_FLOAT_EQ(Vorn::UI::Screen::positionBottom.y, -1024);
    EXPECT_FALSE(placed->gameObject()->activeSelf());
}

}  // namespace
