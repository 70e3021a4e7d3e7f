/*
 * Runs the curtain's animated and immediate Show and Hide in simulated time and checks when their
 * callbacks fire and what state the image and text are left in. Make builds a curtain from a
 * generated hierarchy file and points the fixture's image and text at it; RunUntil then steps the
 * world until a condition holds and measures the time taken. Animated calls return a task, which
 * the tests keep while stepping. Time moves only through world steps, so flags read straight after
 * a call show what it did at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "story/curtain.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_world.h"

namespace {

using Vorn::Kelvo::Curtain;

// One simulated frame in seconds; the five-frame tolerance below comes to about 0.083 s.
constexpr double kStep = 1.0 / 60.0;
// Each wait and fade ends on a frame boundary, so a timeline point may come a few frames late.
constexpr double kSlack = 5 * kStep;

class CurtainTest : public ::testing::Test {
protected:
    // The folder is declared above the world, so its path is ready for this initializer.
    CurtainTest() : world({.resources = folder.str(), .step = kStep}) {}

    Curtain* Make(float imageFade = 1, float textFade = 1) {
        // The fade durations are stored in the file, so each curtain gets a file of its own:
        // Curtain1, Curtain2 and so on.
        auto name = "Curtain" + std::to_string(++_made);
        folder.Write(name + ".json", R"({ "name": "Curtain", "components": [ { "type": "Vorn.Kelvo.Curtain", "fields": {
            "ImageFadeDuration": )" + std::to_string(imageFade) + R"(, "TextFadeDuration": )" + std::to_string(textFade) + R"(,
            "_image": "Image", "_text": "Text" } } ],
          "children": [ { "name": "Image", "components": [ { "type": "Engine.Image", "fields": { "color": { "r": 0, "g": 0, "b": 0, "a": 1 } } } ] },
                        { "name": "Text", "components": [ { "type": "Engine.Text", "enabled": false, "fields": { "color": { "r": 1, "g": 1, "b": 1, "a": 1 } } } ] } ] })");
        auto* object = Engine::GameObject::Instantiate(*world.world().assets().LoadHierarchy(name));
        auto* curtain = object->GetComponent<Curtain>();
        curtain->Init();
        // These pointers follow the newest curtain only; a later call to Make redirects them.
        image = object->Find("Image")->GetComponent<Engine::Image>();
        text = object->Find("Text")->GetComponent<Engine::Text>();
        world.Step();
        return curtain;
    }
    double Now() { return world.world().time().time; }
    // Steps until `done` or `limit` seconds, returning the game time when `done` first held.
    template <class F>
    double RunUntil(F done, double limit = 10) {
        // The result counts from this call, not from the start of the game. A condition that
        // already holds gives 0 without a step, and reaching the limit returns normally, so
        // callers must check the outcome themselves.
        double start = Now();
        while (!done() && Now() - start < limit) world.Step();
        return Now() - start;
    }

    Testing::TempFolder folder;
    Testing::TestWorld world;
    Engine::Image* image = nullptr;
    Engine::Text* text = nullptr;

private:
    int _made = 0;
};

TEST_F(CurtainTest, TimelineOfShowAndHide) {
    struct Case {
        const char* name;
        float imageFade;
        bool hide;             // Hide after an immediate Show, else an animated Show
        std::optional<std::string> text;
        double preFinished;    // seconds after the start; negative when not applicable
        double finished;
    };
    // With text, the text fade starts two thirds into the 1 s image fade, lasts 1 s and is held
    // for 2 s: 0.667 + 1 + 2 = 3.667. Without text the end comes 0.2 s after the image fade, at
    // 1.2, or at 0.2 with no fade. Hiding with text spends 0.5 s before the first callback, and
    // the image fade then ends at 1.5.
    const Case cases[] = {
        {"show with text", 1, false, "The storm breaks.", -1, 1.0 * 0.6666667 + 1 + 2},
        {"show without text", 1, false, std::nullopt, -1, 1.2},
        {"show with a one-character text", 1, false, "A", -1, 1.2},
        {"show with no image fade", 0, false, std::nullopt, -1, 0.2},
        {"hide with the text on", 1, true, "Later", 0.5, 1.5},
        {"hide with the text off", 1, true, std::nullopt, 0, 1.0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* curtain = Make(c.imageFade);
        double start = Now();
        double pre = -1, done = -1;
        bool transitionedAt0 = false;
        if (c.hide) {
            // The immediate form takes no game time, so the measured times belong to Hide alone.
            curtain->Show(c.text);
            auto task = curtain->Hide([&] { pre = Now() - start; }, [&] { done = Now() - start; });
            RunUntil([&] { return task.IsCompleted(); });
            EXPECT_FALSE(curtain->IsShown);
            EXPECT_FALSE(image->enabled());
        } else {
            // The 2 s hold counts only when a text is shown; the cases without one still finish at
            // 1.2 or 0.2.
            auto task = curtain->Show([&] { done = Now() - start; }, c.text, 2);
            // Read before any step, because a curtain with no image fade must never appear to be
            // in transition here.
            transitionedAt0 = curtain->IsTransitioning;
            EXPECT_TRUE(curtain->IsShown);
            RunUntil([&] { return task.IsCompleted(); });
            EXPECT_TRUE(image->enabled());
            EXPECT_EQ(image->color, (Engine::Color{0, 0, 0, 1}));
            // A text of fewer than two characters counts as none, so "A" must leave the text off.
            bool textShown = c.text && c.text->size() >= 2;
            EXPECT_EQ(text->enabled() && c.text && text->text == *c.text, textShown);
            EXPECT_EQ(transitionedAt0, c.imageFade > 0);
        }
        EXPECT_NEAR(done, c.finished, kSlack);
        if (c.preFinished >= 0) {
            EXPECT_NEAR(pre, c.preFinished, kSlack);
        }
        Engine::GameObject::Destroy(curtain->gameObject());
        world.Step();
    }
}

TEST_F(CurtainTest, TransitioningReadsFalseOnceTheImageFadeEndsDuringTheTextFade) {
    auto* curtain = Make(1, 1);
    auto task = curtain->Show(nullptr, std::string("Dawn"), 1);
    double start = Now();
    double cleared = RunUntil([&] { return !curtain->IsTransitioning; });
    // The text fade runs from 0.667 s to 1.667 s; the shared flag clears when the image's fade ends at 1 s.
    EXPECT_NEAR(cleared, 1.0, kSlack);
    // At 1 s the text fade is about a third of the way through, so its alpha must lie strictly
    // between the ends.
    EXPECT_LT(text->color.a, 1.0f);
    EXPECT_GT(text->color.a, 0.0f);
    RunUntil([&] { return task.IsCompleted(); });
    // The start of the text fade at 0.667, its 1 s length and the 1 s hold add up to 2.667.
    EXPECT_NEAR(Now() - start, 2.667, kSlack);
}

TEST_F(CurtainTest, ClosingAgainWhileItOpensKeepsItClosed) {
    // A segment shorter than the opening fade shows its finale text while the curtain still opens.
    for (double overlap : {0.0, 0.5, 0.99}) {
        SCOPED_TRACE(overlap);
        auto* curtain = Make();
        curtain->Show(std::nullopt);
        auto opening = curtain->Hide(nullptr, nullptr);
        // The condition never holds, so this simply waits: no step at all for 0.0, and for 0.99
        // almost the whole 1 s opening fade.
        RunUntil([] { return false; }, overlap);
        bool finished = false;
        auto closing = curtain->Show([&] { finished = true; }, std::string("Soon"), 1);
        RunUntil([&] { return finished; });
        // Tells a callback that never came apart from a wrong final state, since RunUntil also
        // returns at its limit.
        ASSERT_TRUE(finished);
        EXPECT_TRUE(curtain->IsShown);
        // The interrupted opening must not go on to disable the image or lower its alpha after the
        // closing has finished.
        EXPECT_TRUE(image->enabled());
        EXPECT_EQ(image->color.a, 1.0f);
        EXPECT_EQ(curtain->opacity(), 1.0f);
    }
}

TEST_F(CurtainTest, ImmediateShowAndHide) {
    auto* curtain = Make();
    curtain->Show(std::optional<std::string>("Later"));
    EXPECT_TRUE(curtain->IsShown);
    EXPECT_TRUE(text->enabled());
    EXPECT_EQ(text->text, "Later");
    // Showing without text on a curtain that is already shown has to switch off the text left by
    // the previous call.
    curtain->Show(std::nullopt);
    EXPECT_FALSE(text->enabled());
    curtain->Hide();
    EXPECT_FALSE(curtain->IsShown);
    EXPECT_FALSE(image->enabled());
    EXPECT_EQ(image->color, (Engine::Color{0, 0, 0, 0}));
}

TEST_F(CurtainTest, ZeroFadeToTransparentLeavesTheImageEnabled) {
    auto* curtain = Make(0);
    curtain->Show(std::nullopt);
    auto task = curtain->Hide(nullptr, nullptr);
    // The colour jumps to transparent inside the call, but the image is still enabled at that
    // point, and IsShown is checked only once the task has completed.
    EXPECT_TRUE(image->enabled());
    EXPECT_EQ(image->color, (Engine::Color{0, 0, 0, 0}));
    EXPECT_FALSE(curtain->IsTransitioning);
    RunUntil([&] { return task.IsCompleted(); });
    EXPECT_FALSE(curtain->IsShown);
}

}  // namespace
