/*
 * Runs a counter in a stepped test world and checks the text it writes into its label. Each case
 * fixes the length of a frame, so the expected rate is its inverse: 0.04 seconds a frame gives 25.
 */
#include "framework/ui/fps_viewer.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_world.h"

namespace {

struct RateCase {
    double step;
    int frames;
    std::string shown;
};

class FPSViewerTest : public ::testing::TestWithParam<RateCase> {};

TEST_P(FPSViewerTest, ShowsTheAverageFrameRate) {
    Testing::TestWorld world({.step = GetParam().step});
    auto* object = Engine::GameObject::Create("Counter");
    auto* label = object->AddComponent<Engine::Text>();
    object->AddComponent<Vorn::UI::FPSViewer>()->FpsText = label;
    world.Step(GetParam().frames);
    EXPECT_EQ(label->text, GetParam().shown);
}

// Past 150 frames the window wraps and keeps averaging the latest rates.
INSTANTIATE_TEST_SUITE_P(SteadyRates, FPSViewerTest,
                         ::testing::Values(RateCase{1.0 / 60, 10, "60"}, RateCase{1.0 / 60, 400, "60"},
                                           RateCase{1.0 / 30, 10, "30"}, RateCase{0.04, 200, "25"}),
                         [](const auto& info) {
                             // Joins the rate and the frame count, as gtest needs distinct names
                             // and two cases share the rate 60.
                             return info.param.shown + "FpsAfter" + std::to_string(info.param.frames) + "Frames";
                         });

}  // namespace
