/*
 * Drives tweens and shakes through a simulated world with 0.1 s frames and checks the values they
 * write, when they finish and what their callbacks do. A tween reads its start through a getter,
 * writes through a setter and is tied to a target address, by which it can be killed. The
 * fixture's boxes serve as targets and its counter records completions. ShakeTest adds a recorder
 * that keeps each position a shake sets, so the path can be checked point by point. The last test
 * runs two worlds in turn to show that tweens end with their world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/tween.h"
#include "tests/support/test_world.h"

namespace {

using Engine::Ease;
using Engine::Tweener;
using Engine::Vector2;
using Engine::Vector3;
namespace Tween = Engine::Tween;

struct EaseCase {
    Ease ease;
    float at[5];  // t = 0, 0.25, 0.5, 0.75, 1
};

TEST(EaseTest, CurvesAtQuarterSteps) {
    // InQuad is t squared, 0.0625 at 0.25, and OutQuad mirrors it: 1 - 0.75 * 0.75 = 0.4375. The
    // Back curves mirror each other too, 1 - 0.1825903 = 0.8174097, and leave the 0 to 1 range, so
    // a value eased with them passes beyond its start or end on the way.
    const EaseCase cases[] = {
        {Ease::Linear, {0, 0.25f, 0.5f, 0.75f, 1}},
        {Ease::InQuad, {0, 0.0625f, 0.25f, 0.5625f, 1}},
        {Ease::OutQuad, {0, 0.4375f, 0.75f, 0.9375f, 1}},
        {Ease::InOutQuad, {0, 0.125f, 0.5f, 0.875f, 1}},
        {Ease::InBack, {0, -0.0641366f, -0.0876975f, 0.1825903f, 1}},
        {Ease::OutBack, {0, 0.8174097f, 1.0876975f, 1.0641366f, 1}},
    };
    for (const auto& c : cases)
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(Engine::Evaluate(c.ease, 0.25f * static_cast<float>(i)), c.at[i], 1e-5f)
                << "ease " << static_cast<int>(c.ease) << " at " << i;
}

struct Box {
    float value = 0;
    Vector2 flat;
    Vector3 point;
};

class TweenTest : public ::testing::Test {
protected:
    Testing::TestWorld world{{.step = 0.1}};
    Box box, other;
    int completions = 0;

    // The accessors hold a reference to the box, so it must outlive the tween. Completions of
    // tweens on either box go to the one counter, and a test that adds its own OnComplete keeps
    // this one as well.
    Tweener ValueTo(Box& b, float end, float duration = 1) {
        return Tween::To(&b, [&b] { return b.value; }, [&b](float v) { b.value = v; }, end, duration)
            .OnComplete([this] { ++completions; });
    }
};

TEST_F(TweenTest, AFloatReachesItsEndExactlyAtItsDurationAndCallsBackOnce) {
    auto tween = ValueTo(box, 10);
    world.StepSeconds(0.5);
    // Halfway through, 10 * (1 - 0.5 * 0.5) = 7.5.
    EXPECT_NEAR(box.value, 7.5f, 1e-4f);  // OutQuad by default
    EXPECT_TRUE(tween.IsPlaying());
    world.StepSeconds(0.4);
    EXPECT_LT(box.value, 10);
    EXPECT_EQ(completions, 0);
    world.StepSeconds(0.1);
    // Compared exactly, unlike the halfway value: the last frame must leave the end value itself,
    // with no rounding from the curve.
    EXPECT_EQ(box.value, 10);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    world.Step(3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, ADelayedTweenReadsItsStartWhenTheDelayEnds) {
    auto tween = ValueTo(box, 10).SetEase(Ease::Linear).SetDelay(0.5f);
    world.StepSeconds(0.3);
    EXPECT_EQ(box.value, 0);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    // Changed while the delay still runs. The tween must start from this 4 and not from the 0 it
    // was created at, so half a second after the delay it is at 4 + 6 * 0.5 = 7.
    box.value = 4;
    world.StepSeconds(0.2);
    EXPECT_NEAR(box.value, 4, 1e-4f);
    world.StepSeconds(0.5);
    EXPECT_NEAR(box.value, 7, 1e-4f);
    world.StepSeconds(0.5);
    EXPECT_EQ(box.value, 10);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, RealTimeRunsWhileGameTimeIsStopped) {
    auto game = ValueTo(box, 10);
    auto real = ValueTo(other, 10).SetUpdate(true);
    world.world().SetTimeScale(0);
    // Twelve frames cover the one-second duration even though the world's first frame lasts no
    // time.
    world.Step(12);
    EXPECT_EQ(box.value, 0);
    EXPECT_TRUE(game.IsActive());
    EXPECT_EQ(other.value, 10);
    EXPECT_FALSE(real.IsActive());
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletes) {
    struct Case {
        bool complete;
        float value;
        int completions;
    };
    for (auto c : {Case{false, 5, 0}, Case{true, 10, 1}}) {
        // Both cases share the box and the counter, so the second would otherwise start from the
        // first one's results.
        box.value = 0;
        completions = 0;
        auto tween = ValueTo(box, 10).SetEase(Ease::Linear);
        world.StepSeconds(0.5);
        tween.Kill(c.complete);
        EXPECT_NEAR(box.value, c.value, 1e-4f) << c.complete;
        EXPECT_EQ(completions, c.completions) << c.complete;
        EXPECT_FALSE(tween.IsActive());
        // Killing a tween that has already ended must do nothing: in the first case the value
        // stays at 5 and no completion is added, even though this call asks for one.
        tween.Kill(true);
        world.StepSeconds(1);
        EXPECT_NEAR(box.value, c.value, 1e-4f) << c.complete;
        EXPECT_EQ(completions, c.completions) << c.complete;
    }
}

TEST_F(TweenTest, KillingATargetLeavesTheTweensOfOthers) {
    ValueTo(box, 10);
    // A second tween on the same target, of another type and on another field. Kill(&box) has to
    // end both, leaving one of the three active.
    Tween::To(&box, [this] { return box.flat; }, [this](Vector2 v) { box.flat = v; }, Vector2{5, 5}, 1);
    auto kept = ValueTo(other, 10);
    world.StepSeconds(0.5);
    float stoppedAt = box.value;
    Tween::Kill(&box);
    EXPECT_EQ(Tween::ActiveCount(), 1);
    world.StepSeconds(0.5);
    EXPECT_EQ(box.value, stoppedAt);
    EXPECT_EQ(other.value, 10);
    EXPECT_EQ(completions, 1);

    ValueTo(box, 0);
    // No frame has passed since this tween was created, yet completing it must set the end value
    // and call back.
    Tween::Kill(&box, true);
    EXPECT_EQ(box.value, 0);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
    std::vector<std::string> calls;
    auto doomed = ValueTo(other, 10);
    // These callbacks are added after the counter from ValueTo. The first one kills one tween and
    // starts another while the world is updating tweens, and the second must still run after it.
    ValueTo(box, 10, 0.5f)
        .OnComplete([&] {
            calls.push_back("first");
            doomed.Kill();
            ValueTo(box, 0, 0.5f);
        })
        .OnComplete([&] { calls.push_back("second"); });
    world.StepSeconds(0.5);
    // The replacement tween to 0 has been started but must not have moved the value in the same
    // frame.
    EXPECT_EQ(box.value, 10);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(doomed.IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 1);
    world.StepSeconds(0.6);
    EXPECT_EQ(box.value, 0);
    // One for each tween on box; the killed one never counts.
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, VectorsMoveOnEveryAxis) {
    box.point = {1, 1, 1};
    Tween::To(&box, [this] { return box.flat; }, [this](Vector2 v) { box.flat = v; }, Vector2{2, -4}, 1).SetEase(Ease::Linear);
    Tween::To(&box, [this] { return box.point; }, [this](Vector3 v) { box.point = v; }, Vector3{3, -1, 5}, 1)
        .SetEase(Ease::Linear);
    world.StepSeconds(0.5);
    EXPECT_NEAR(box.flat.x, 1, 1e-4f);
    EXPECT_NEAR(box.flat.y, -2, 1e-4f);
    EXPECT_NEAR(box.point.x, 2, 1e-4f);
    EXPECT_NEAR(box.point.y, 0, 1e-4f);
    EXPECT_NEAR(box.point.z, 3, 1e-4f);
    world.StepSeconds(0.5);
    EXPECT_EQ(box.flat, (Vector2{2, -4}));
    EXPECT_EQ(box.point, (Vector3{3, -1, 5}));
}

TEST_F(TweenTest, NeedsAGetterAndASetter) {
    EXPECT_THROW(Tween::To(&box, {}, [](float) {}, 1.0f, 1), std::invalid_argument);
    EXPECT_THROW(Tween::Shake(&box, [] { return Vector3{}; }, {}, 1, {1, 1, 1}), std::invalid_argument);
    // The refused calls must not leave a half-made tween behind.
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

class Fader : public Engine::Component {
public:
    float alpha = 1;
};

TEST_F(TweenTest, ATweenOutlivesItsObjectBeingDeactivated) {
    auto* object = Engine::GameObject::Create("Faded");
    auto* fader = object->AddComponent<Fader>();
    Tween::To(fader, [fader] { return fader->alpha; }, [fader](float a) { fader->alpha = a; }, 0.0f, 1);
    // The tween is not paused or ended with the object, so the fade still reaches exactly 0.
    object->SetActive(false);
    world.StepSeconds(1);
    EXPECT_EQ(fader->alpha, 0);
}

// ---- shake

class ShakeTest : public TweenTest {
protected:
    // Past the world's first frame, which lasts no time, so that every frame samples the path.
    ShakeTest() { world.Step(); }

    Vector3 start{1.5f, -2, 3};
    std::vector<Vector3> path;

    // Every position the shake sets, from a fresh start, until it ends.
    std::vector<Vector3> Run(Vector3 strength, float duration = 1, int vibrato = 10, float randomness = 90,
                             bool snapping = false, bool fadeOut = true) {
        // The shake reads its origin through the getter, so each run has to begin from the same
        // place to be comparable.
        box.point = start;
        path.clear();
        auto shake = Tween::Shake(
            &box, [this] { return box.point; },
            [this](Vector3 p) {
                box.point = p;
                path.push_back(p);
            },
            duration, strength, vibrato, randomness, snapping, fadeOut);
        // The extra half frame lets the shake end within this call even if the summed frame times
        // fall slightly short of the duration.
        world.StepSeconds(duration + 0.05);
        EXPECT_FALSE(shake.IsActive());
        return path;
    }
};

TEST_F(ShakeTest, EndsOnItsStartAndStaysWithinItsStrength) {
    struct Case {
        Vector3 strength;
        bool fadeOut;
    };
    for (auto c : {Case{{2, 1, 0.5f}, true}, Case{{2, 1, 0.5f}, false}, Case{{3, 0, 0}, true}, Case{{1, 1, 0}, false}}) {
        auto p = Run(c.strength, 1, 10, 90, false, c.fadeOut);
        ASSERT_GE(p.size(), 10u);
        EXPECT_EQ(p.back(), start);
        bool moved = false;
        for (auto& q : p) {
            EXPECT_LE(std::abs(q.x - start.x), c.strength.x + 1e-4f);
            EXPECT_LE(std::abs(q.y - start.y), c.strength.y + 1e-4f);
            EXPECT_LE(std::abs(q.z - start.z), c.strength.z + 1e-4f);
            // Without this check a shake that never left its start would satisfy the bounds above.
            moved = moved || !(q == start);
        }
        EXPECT_TRUE(moved) << c.strength.x << "," << c.strength.y << "," << c.strength.z;
    }
}

TEST_F(ShakeTest, FlipsSidesAndFadesLinearly) {
    // 9 offsets and the return make 10 legs of 0.1 s, so each frame lands on one point.
    auto p = Run({3, 0, 0}, 1, 9, 90, false, true);
    ASSERT_EQ(p.size(), 10u);
    for (int k = 1; k <= 9; ++k) {
        float offset = p[k - 1].x - start.x;
        // The strength shrinks by a ninth per point: 3 at k = 1, 3 * 5 / 9 = 1.67 at k = 5 and
        // 0.33 at k = 9. The tenth point is the return to the start and is left out.
        EXPECT_NEAR(std::abs(offset), 3.0f * static_cast<float>(10 - k) / 9, 1e-3f) << k;
        if (k > 1) {
            // A negative product means that two neighbouring offsets lie on opposite sides of the
            // start.
            EXPECT_LT(offset * (p[k - 2].x - start.x), 0) << k;
        }
    }
}

TEST_F(ShakeTest, EachDirectionTurnsFromTheOppositeByAtMostTheRandomness) {
    auto p = Run({2, 2, 2}, 1, 9, 90, false, false);
    ASSERT_EQ(p.size(), 10u);
    for (int k = 1; k + 1 < 10; ++k) {
        Vector3 a = p[k - 1] - start, b = p[k] - start;
        // A direction at most 90 degrees from the exact opposite is at least 90 degrees from the
        // previous one, so the dot product cannot be positive. The loop stops before the final
        // return, whose offset is zero.
        EXPECT_LE(a.x * b.x + a.y * b.y + a.z * b.z, 1e-3f) << k;
    }
}

TEST_F(ShakeTest, SnappingSetsWholeUnits) {
    // A whole start is needed because the path ends on it exactly; the fixture's 1.5 would fail
    // the rounding check at the last point.
    start = {1, 2, 3};
    for (auto& q : Run({3, 3, 3}, 1, 10, 90, true)) {
        EXPECT_EQ(q.x, std::round(q.x));
        EXPECT_EQ(q.y, std::round(q.y));
        EXPECT_EQ(q.z, std::round(q.z));
    }
}

TEST_F(ShakeTest, TheSameSeedShakesTheSameWay) {
    Tween::SetSeed(7);
    auto first = Run({1, 2, 3});
    Tween::SetSeed(7);
    auto again = Run({1, 2, 3});
    Tween::SetSeed(8);
    auto differently = Run({1, 2, 3});
    EXPECT_EQ(first, again);
    EXPECT_NE(first, differently);
}

TEST(TweenWorldTest, AWorldTakesItsTweensAlongAndTheNextOneStartsAfresh) {
    float value = 0;
    {
        Testing::TestWorld first({.step = 0.1});
        // This tween is still far from its 10 s end when the inner scope destroys its world, which
        // must remove it.
        Tween::To(&value, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 10);
        EXPECT_EQ(Tween::ActiveCount(), 1);
    }
    EXPECT_EQ(Tween::ActiveCount(), 0);
    Testing::TestWorld next({.step = 0.1});
    bool done = false;
    Tween::To(&value, [&] { return value; }, [&](float v) { value = v; }, 2.0f, 1).OnComplete([&] { done = true; });
    next.StepSeconds(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(value, 2);
}

}  // namespace
