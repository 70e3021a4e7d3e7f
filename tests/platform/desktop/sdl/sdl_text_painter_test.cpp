/*
 * Checks the colours of rendered rich text by laying out the same label separately and looking
 * inside the box of each resulting run. LayOutLabel with TtfTextMetrics says where the red and
 * blue words should be, the renderer draws them, and the brightest pixel in each box is compared
 * with the run's colour multiplied by the label's colour and the group's alpha.
 */
#include "platform/desktop/sdl/sdl_text_painter.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/layout.h"
#include "platform/desktop/sdl/sdl_renderer.h"
#include "platform/desktop/sdl/ttf_text_metrics.h"
#include "tests/support/png_image.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_world.h"

namespace {

using Testing::Rgb;

// A 150x160 label at (10, 10) from the bottom left of a black 320x180 frame: "MMM" in red,
// then "MMM" in blue wrapped to the second line.
class SdlTextPainterTest : public ::testing::Test {
protected:
    SdlTextPainterTest() {
        auto* canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        canvas->AddComponent<Engine::RectTransform>();
        auto* object = Engine::GameObject::Create("Label", canvas);
        rect = object->AddComponent<Engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
        rect->anchoredPosition = {10, 10};
        rect->sizeDelta = {150, 160};
        label = object->AddComponent<Engine::Text>();
        // Two colour tags give two runs, and at size 40 the second word does not fit beside the
        // first in 150 units.
        label->text = "<color=#FF0000>MMM</color> <color=#0000FF>MMM</color>";
        label->fontSize = 40;
        label->alignment = Engine::TextAnchor::UpperLeft;
        group = object->AddComponent<Engine::CanvasGroup>();
    }

    // The brightest pixel of the run's box, as the layout on the UI font places it.
    static Rgb Brightest(const Testing::PngImage& png, const Engine::PlacedRun& run) {
        Rgb best{0, 0, 0};
        // Run boxes are relative to the label's top-left corner with y down. That corner is at x
        // 10 and row 180 - (10 + 160) = 10, hence the same offset on both axes.
        for (int y = 10 + static_cast<int>(run.box.y); y < 10 + static_cast<int>(run.box.y + run.box.height); ++y)
            for (int x = 10 + static_cast<int>(run.box.x); x < 10 + static_cast<int>(run.box.x + run.box.width); ++x)
                if (auto p = png.At(x, y); p.r + p.g + p.b > best.r + best.g + best.b) best = p;
        return best;
    }

    Testing::TempFolder folder;
    Testing::TestWorld world;
    Engine::SdlRenderer renderer{320, 180, false};
    Engine::RectTransform* rect = nullptr;
    Engine::Text* label = nullptr;
    Engine::CanvasGroup* group = nullptr;
};

TEST_F(SdlTextPainterTest, DrawsEachRunInItsColourTimesTheLabelsAndTheGroupAlpha) {
    renderer.Render(world.world());
    Engine::TtfTextMetrics metrics;
    // The layout is computed once and reused for all cases, since they change only colour and
    // alpha, not text, size or position.
    const auto runs = Engine::LayOutLabel(*label, Engine::LabelFrame::Of(*rect), metrics);
    ASSERT_EQ(runs.size(), 2u);
    ASSERT_GT(runs[1].box.y, runs[0].box.y) << "the blue word wraps";

    struct Case {
        const char* name;
        Engine::Color labelColor;
        float alpha;
        Rgb red, blue;
    };
    // Halving the label's red takes 255 to about 128 and leaves the blue word alone, as its blue
    // factor is still 1. The group's alpha fades both words towards black.
    const Case cases[] = {
        {"white label", {1, 1, 1, 1}, 1, {255, 0, 0}, {0, 0, 255}},
        {"half red label", {0.5f, 1, 1, 1}, 1, {128, 0, 0}, {0, 0, 255}},
        {"half faded group", {1, 1, 1, 1}, 0.5f, {128, 0, 0}, {0, 0, 128}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        label->color = c.labelColor;
        group->alpha = c.alpha;
        renderer.Render(world.world());
        const std::string path = folder.str() + "/shot.png";
        renderer.SaveScreenshot(path);
        Testing::PngImage png(path);
        ASSERT_TRUE(png.loaded());
        for (auto [run, expected] : {std::pair{&runs[0], c.red}, std::pair{&runs[1], c.blue}}) {
            SCOPED_TRACE(run->text);
            const Rgb found = Brightest(png, *run);
            EXPECT_NEAR(found.r, expected.r, 4);
            EXPECT_NEAR(found.g, expected.g, 4);
            EXPECT_NEAR(found.b, expected.b, 4);
        }
    }
}

}  // namespace
