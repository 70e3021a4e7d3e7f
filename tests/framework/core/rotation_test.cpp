/*
 * Checks components that turn objects or cycle a row of arrows as simulated time passes. A rotator
 * hands its transform and speed to a static table in the rotate manager, and the manager turns
 * what the table holds, so the tests read either the table or the resulting angles. Given a
 * renderer, a rotator also gets a disabler that switches it off while that renderer can't be seen
 * and on again afterwards. The arrow tests use their own fixture and compare alpha values at
 * chosen moments.
 */
#include <gtest/gtest.h>

#include "engine/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "framework/core/arrow_highlighter.h"
#include "framework/core/invisible_disabler.h"
#include "framework/core/rotate_manager.h"
#include "framework/core/rotator.h"
#include "framework/core/simple_rotator.h"
#include "tests/support/test_world.h"

namespace {

using Engine::Vector3;

class RotationTest : public ::testing::Test {
protected:
    RotationTest() {
        // The table is static and keyed by transform pointers, so an entry left by another test
        // would point into a world that no longer exists. It is emptied on both sides of a test
        // for that reason.
        Vorn::RotateManager::rotators.clear();
        Engine::GameObject::Create("Rotate Manager")->AddComponent<Vorn::RotateManager>();
        // Past the first frame, whose duration is 0.
        world.Step(2);
    }
    ~RotationTest() override { Vorn::RotateManager::rotators.clear(); }

    // An object with a transform, at 60 frames a second.
    Engine::RectTransform* Spinning(const std::string& name) {
        auto* object = Engine::GameObject::Create(name);
        return object->AddComponent<Engine::RectTransform>();
    }
    // A drawn image on the screen.
    Engine::GameObject* Renderer() {
        auto* object = Engine::GameObject::Create("Renderer");
        auto* rect = object->AddComponent<Engine::RectTransform>();
        rect->anchoredPosition = {300, 300};
        object->AddComponent<Engine::Image>();
        return object;
    }
    static void MoveOffScreen(Engine::GameObject* renderer) {
        renderer->GetComponent<Engine::RectTransform>()->anchoredPosition = {-5000, -5000};
    }

    Testing::TestWorld world;
};

TEST_F(RotationTest, RotatorTurnsItsObjectAboutEachAxisBySpeedTimesTime) {
    auto* transform = Spinning("Wheel");
    auto* rotator = transform->gameObject()->AddComponent<Vorn::Rotator>();
    rotator->SetRotation({10, 20, 90});
    world.StepSeconds(1);
    EXPECT_NEAR(transform->localEulerAngles.x, 10, 0.01);
    EXPECT_NEAR(transform->localEulerAngles.y, 20, 0.01);
    EXPECT_NEAR(transform->localEulerAngles.z, 90, 0.01);
    // Angles stay within a turn.
    world.StepSeconds(4);
    // The total is 90 + 4 * 90 = 450 degrees, which wraps to 90.
    EXPECT_NEAR(transform->localEulerAngles.z, 90, 0.01);
}

TEST_F(RotationTest, DisabledRotatorKeepsStillAndResumesAtItsStoredSpeed) {
    auto* transform = Spinning("Wheel");
    auto* rotator = transform->gameObject()->AddComponent<Vorn::Rotator>();
    // Writing the field directly registers nothing; the disable and enable below make the rotator
    // pick up the stored speed. The angle then goes 30 while enabled, stays at 30 while disabled,
    // and reaches 60 once enabled again.
    rotator->rotation = {0, 0, 30};
    rotator->SetEnabled(false);
    rotator->SetEnabled(true);
    world.StepSeconds(1);
    EXPECT_NEAR(transform->localEulerAngles.z, 30, 0.01);
    rotator->SetEnabled(false);
    world.StepSeconds(1);
    EXPECT_NEAR(transform->localEulerAngles.z, 30, 0.01);
    rotator->SetEnabled(true);
    world.StepSeconds(1);
    EXPECT_NEAR(transform->localEulerAngles.z, 60, 0.01);
}

TEST_F(RotationTest, SetRotationOnADisabledRotatorStillTurnsItsObject) {
    auto* transform = Spinning("Wheel");
    auto* rotator = transform->gameObject()->AddComponent<Vorn::Rotator>();
    rotator->SetEnabled(false);
    // SetRotation registers the transform without looking at the enabled state, so the object
    // turns although its component is off.
    rotator->SetRotation({0, 0, 45});
    world.StepSeconds(1);
    EXPECT_NEAR(transform->localEulerAngles.z, 45, 0.01);
}

TEST_F(RotationTest, ManagerAddKeepsTheFirstSpeedAndSetSpeedReplacesIt) {
    auto* transform = Spinning("Wheel");
    Vorn::RotateManager::Add(transform, {0, 0, 10});
    // A second Add for a known transform leaves the stored speed alone; changing it takes
    // SetSpeed.
    Vorn::RotateManager::Add(transform, {0, 0, 99});
    EXPECT_EQ(Vorn::RotateManager::rotators.at(transform), (Vector3{0, 0, 10}));
    Vorn::RotateManager::SetSpeed(transform, {0, 0, 20});
    EXPECT_EQ(Vorn::RotateManager::rotators.at(transform), (Vector3{0, 0, 20}));
    Vorn::RotateManager::Remove(transform);
    // Removing a transform that is no longer in the table has to be harmless.
    Vorn::RotateManager::Remove(transform);
    EXPECT_TRUE(Vorn::RotateManager::rotators.empty());
}

TEST_F(RotationTest, DestroyedRotatorUnregistersItsObject) {
    auto* transform = Spinning("Wheel");
    transform->gameObject()->AddComponent<Vorn::Rotator>()->SetRotation({0, 0, 10});
    Engine::GameObject::Destroy(transform->gameObject());
    world.Step();
    EXPECT_TRUE(Vorn::RotateManager::rotators.empty());
}

TEST_F(RotationTest, RotatorStopsWhileItsRendererIsOffScreen) {
    auto* renderer = Renderer();
    auto* transform = Spinning("Wheel");
    auto* rotator = transform->gameObject()->AddComponent<Vorn::Rotator>();
    rotator->SetRotation({0, 0, 30}, renderer);
    world.StepSeconds(1);
    EXPECT_NEAR(transform->localEulerAngles.z, 30, 0.01);

    MoveOffScreen(renderer);
    world.Step();
    EXPECT_FALSE(rotator->enabled());
    // Read only after the frame that disabled the rotator, since the object may still turn until
    // the disabler has run.
    float still = transform->localEulerAngles.z;
    world.StepSeconds(1);
    EXPECT_FLOAT_EQ(transform->localEulerAngles.z, still);

    renderer->GetComponent<Engine::RectTransform>()->anchoredPosition = {300, 300};
    world.Step();
    EXPECT_TRUE(rotator->enabled());
    world.StepSeconds(1);
    // One frame turns the wheel by 30/60 = 0.5 degrees, so a tolerance of 0.6 allows for a single
    // frame gained or lost around the moment it is enabled again.
    EXPECT_NEAR(transform->localEulerAngles.z, still + 30, 0.6);
}

TEST_F(RotationTest, HiddenRendererDisablesItsTargetsToo) {
    auto* renderer = Renderer();
    auto* rotator = Spinning("Wheel")->gameObject()->AddComponent<Vorn::Rotator>();
    rotator->SetRotation({0, 0, 30}, renderer);
    // The renderer stays on the screen here; a disabled image alone is enough to count as not
    // visible.
    renderer->GetComponent<Engine::Image>()->SetEnabled(false);
    world.Step();
    EXPECT_FALSE(rotator->enabled());
}

TEST_F(RotationTest, TwoRotatorsOnOneRendererGetADisablerEach) {
    auto* renderer = Renderer();
    auto* first = Spinning("First")->gameObject()->AddComponent<Vorn::Rotator>();
    auto* second = Spinning("Second")->gameObject()->AddComponent<Vorn::Rotator>();
    first->SetRotation({0, 0, 10}, renderer);
    second->SetRotation({0, 0, 20}, renderer);
    // Each SetRotation call with a renderer adds its own disabler there, even when one exists, so
    // every disabler holds just the rotator that asked for it.
    auto disablers = renderer->GetComponentsInChildren<Vorn::InvisibleDisabler>();
    ASSERT_EQ(disablers.size(), 2u);
    EXPECT_EQ(disablers[0]->targets, (std::vector<Engine::Component*>{first}));
    EXPECT_EQ(disablers[1]->targets, (std::vector<Engine::Component*>{second}));
    MoveOffScreen(renderer);
    world.Step();
    EXPECT_FALSE(first->enabled());
    EXPECT_FALSE(second->enabled());
}

TEST_F(RotationTest, DisablerForgetsARotatorThatIsDestroyed) {
    auto* renderer = Renderer();
    auto* wheel = Spinning("Wheel")->gameObject();
    wheel->AddComponent<Vorn::Rotator>()->SetRotation({0, 0, 10}, renderer);
    Engine::GameObject::Destroy(wheel);
    world.Step();
    auto* disabler = renderer->GetComponent<Vorn::InvisibleDisabler>();
    EXPECT_TRUE(disabler->targets.empty());
    MoveOffScreen(renderer);
    // Nothing is expected after this step; it makes the disabler act on its targets once the
    // rotator is gone, which would touch a dead pointer had the list kept it.
    world.Step();
}

TEST_F(RotationTest, SimpleRotatorTurnsItsTarget) {
    auto* target = Spinning("Target");
    auto* rotator = Engine::GameObject::Create("Driver")->AddComponent<Vorn::SimpleRotator>();
    rotator->target = target;
    rotator->speed = {0, 90, -90};
    world.StepSeconds(1);
    EXPECT_NEAR(target->localEulerAngles.y, 90, 0.01);
    // Angles are kept from 0 up to 360, so a turn of -90 reads as 270.
    EXPECT_NEAR(target->localEulerAngles.z, 270, 0.01);
}

// Builds a row of three arrows under the highlighter's own object. They start with alpha 0 and a
// distinct red, green and blue, so a test can tell that the highlighter sets alpha and leaves the
// colour alone.
class ArrowHighlighterTest : public ::testing::Test {
protected:
    ArrowHighlighterTest() {
        auto* row = Engine::GameObject::Create("Arrows");
        for (int i = 0; i < 3; ++i) {
            auto* image = Engine::GameObject::Create("Arrow", row)->AddComponent<Engine::Image>();
            image->color = {0.2f, 0.4f, 0.6f, 0.0f};
            images.push_back(image);
        }
        highlighter = row->AddComponent<Corvane::ArrowHighlighter>();
        highlighter->ArrowImages = images;
    }
    std::vector<float> Alphas() const {
        std::vector<float> alphas;
        for (auto* image : images) alphas.push_back(image->color.a);
        return alphas;
    }

    Testing::TestWorld world;  // 60 frames a second
    std::vector<Engine::Image*> images;
    Corvane::ArrowHighlighter* highlighter = nullptr;
};

TEST_F(ArrowHighlighterTest, OpaqueArrowMovesAlongTheRowEveryHalfSecond) {
    struct Case {
        double seconds;
        std::vector<float> alphas;
    };
    // The first wait of 0.25 s puts the checks midway between changes, at about 0.25, 0.75, 1.25
    // and 1.75 s, so a frame of rounding can't alter the result. From the opaque arrow onwards,
    // wrapping at the end, alpha runs 1, 0.66, 0.33; the fourth case is back at the first arrow.
    const std::vector<Case> cases{
        {0.25, {1.0f, 0.66f, 0.33f}},
        {0.5, {0.33f, 1.0f, 0.66f}},
        {0.5, {0.66f, 0.33f, 1.0f}},
        {0.5, {1.0f, 0.66f, 0.33f}},
    };
    world.Step();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        world.StepSeconds(cases[i].seconds);
        EXPECT_EQ(Alphas(), cases[i].alphas) << "step " << i;
    }
    EXPECT_FLOAT_EQ(images[1]->color.r, 0.2f);
    EXPECT_FLOAT_EQ(images[1]->color.b, 0.6f);
}

TEST_F(ArrowHighlighterTest, LongFrameAdvancesOneStepAndRestartsTheTimer) {
    world.Step(2);
    // One frame of two whole intervals.
    Engine::Time::SetTimeScale(60);
    // At scale 60 a frame of 1/60 s lasts one second of game time. The index still moves by one,
    // not two.
    world.Step();
    Engine::Time::SetTimeScale(1);
    EXPECT_EQ(highlighter->currentIndex(), 1);
    world.StepSeconds(0.45);
    EXPECT_EQ(highlighter->currentIndex(), 1);
    // Time beyond the interval was dropped with the long frame: 0.45 s later the index is still 1,
    // and 0.55 s passes the half second and makes it 2. A carried remainder would have moved it
    // earlier.
    world.StepSeconds(0.1);
    EXPECT_EQ(highlighter->currentIndex(), 2);
}

}  // namespace
