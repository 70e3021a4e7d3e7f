/*
 * Builds one small scene of canvases, images, text and a button in the fixture's constructor,
 * renders it with SdlRenderer at 320x180 and checks pixels of the saved screenshot. A test
 * renders, either directly or by attaching the renderer and stepping the world, then calls Shot,
 * which goes through a PNG file in the temporary folder. Layout coordinates run up from the bottom
 * of the screen while PNG rows run down from the top, so a layout y becomes row 180 - y.
 */
#include "platform/desktop/sdl/sdl_renderer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "tests/support/png_image.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_world.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;

using Testing::Rgb;
using Png = Testing::PngImage;

// Writes a 2x1 sprite: opaque white on the left, transparent on the right.
void WriteHalfSprite(const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    auto* p = static_cast<Uint8*>(s->pixels);
    const Uint8 pixels[8] = {255, 255, 255, 255, 0, 0, 0, 0};
    // The surface is a single row, so both pixels can be copied at once without regard to pitch.
    std::copy(pixels, pixels + 8, p);
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
}

// The background's 0.1 per channel is 25.5 of 255, rounded to 26.
constexpr Rgb kBackground{26, 26, 26};

class SdlRendererTest : public ::testing::Test {
protected:
    SdlRendererTest() {
        // The sprite is on disk before the world that uses this folder for resources is created,
        // and the world exists before the first GameObject.
        WriteHalfSprite(folder.str() + "/half.png");
        world = std::make_unique<Testing::TestWorld>(Testing::TestWorldOptions{.resources = folder.str()});
        renderer = std::make_unique<Engine::SdlRenderer>(320, 180, false);

        // Made first in the hierarchy but sorted above the main canvas.
        auto* overlay = Canvas("Overlay", 1);
        Box(overlay, "Yellow", {280, 20}, {20, 20}, {1, 1, 0, 1});

        auto* main = Canvas("Main", 0);
        auto* background = Box(main, "Background", {0, 0}, {320, 180}, {0.1f, 0.1f, 0.1f, 1});
        // Box pins an object to its parent's corner. Moving anchorMax to the far corner and
        // zeroing sizeDelta makes the rectangle follow the parent's size instead.
        background->GetComponent<RectTransform>()->anchorMax = {1, 1};
        background->GetComponent<RectTransform>()->sizeDelta = {0, 0};
        Box(main, "Red", {20, 20}, {40, 30}, {1, 0, 0, 1});

        auto* group = GameObject::Create("Faded", main);
        auto* groupRect = group->AddComponent<RectTransform>();
        groupRect->anchorMin = {0, 0};
        groupRect->anchorMax = {1, 1};
        groupRect->sizeDelta = {0, 0};
        // The alpha sits on the parent, so Green shows it only if the renderer passes a group's
        // alpha down to its children.
        group->AddComponent<Engine::CanvasGroup>()->alpha = 0.5f;
        Box(group, "Green", {200, 20}, {60, 40}, {0, 1, 0, 1});

        // Two separate ways to hide an image: here the whole object is inactive, in the next line
        // only its Image component is disabled.
        Box(main, "Hidden", {100, 20}, {20, 20}, {1, 1, 1, 1})->SetActive(false);
        Box(main, "Disabled", {130, 20}, {20, 20}, {1, 1, 1, 1})->GetComponent<Engine::Image>()->SetEnabled(false);

        // 60x20 about its centre at (130, 90), turned upright to 20x60.
        auto* turned = Box(main, "Turned", {0, 0}, {60, 20}, {1, 0, 1, 1})->GetComponent<RectTransform>();
        // Place leaves the pivot at the corner. It has to be the centre here, since the rotation
        // turns about the pivot and anchoredPosition places it.
        turned->pivot = {0.5f, 0.5f};
        turned->anchoredPosition = {130, 90};
        turned->localEulerAngles = {0, 0, 90};

        auto* sprite = Box(main, "Sprite", {20, 70}, {40, 20}, {0, 0, 1, 1});
        // The two-pixel sprite is stretched over 40 units, so x 20..40 is opaque and x 40..60
        // transparent.
        sprite->GetComponent<Engine::Image>()->sprite = "half.png";

        auto* label = Place(GameObject::Create("Label", main), {10, 130}, {200, 40});
        label->AddComponent<Engine::Text>()->text = "Hello, world";
        label->GetComponent<Engine::Text>()->fontSize = 24;
        label->GetComponent<Engine::Text>()->alignment = Engine::TextAnchor::MiddleLeft;

        auto* button = Box(main, "Button", {220, 100}, {80, 40}, {0.2f, 0.4f, 0.8f, 1});
        auto* caption = GameObject::Create("Caption", button);
        auto* captionRect = caption->AddComponent<RectTransform>();
        captionRect->anchorMin = {0, 0};
        captionRect->anchorMax = {1, 1};
        captionRect->sizeDelta = {0, 0};
        auto* captionText = caption->AddComponent<Engine::Text>();
        captionText->text = "OK";
        captionText->fontSize = 20;
        captionText->color = {1, 1, 1, 1};
    }

    GameObject* Canvas(const char* name, int order) {
        auto* canvas = GameObject::Create(name);
        canvas->AddComponent<Engine::Canvas>()->sortingOrder = order;
        // The reference resolution equals the renderer's size, so one layout unit is one pixel and
        // the tests can use layout numbers as pixel positions.
        canvas->AddComponent<Engine::CanvasScaler>()->referenceResolution = {320, 180};
        canvas->AddComponent<RectTransform>();
        return canvas;
    }
    // A rectangle by its bottom-left corner and size, y up from the bottom of the screen.
    static GameObject* Place(GameObject* object, Vector2 bottomLeft, Vector2 size) {
        auto* rect = object->AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
        rect->anchoredPosition = bottomLeft;
        rect->sizeDelta = size;
        return object;
    }
    static GameObject* Box(GameObject* parent, const char* name, Vector2 bottomLeft, Vector2 size, Color color) {
        auto* box = Place(GameObject::Create(name, parent), bottomLeft, size);
        box->AddComponent<Engine::Image>()->color = color;
        return box;
    }
    std::unique_ptr<Png> Shot() {
        const std::string path = folder.str() + "/shot.png";
        // Each call overwrites the same file, so the image is loaded at once.
        renderer->SaveScreenshot(path);
        return std::make_unique<Png>(path);
    }
    static void ExpectNear(Rgb actual, Rgb expected) {
        // Three levels of slack per channel absorb rounding in blending and colour conversion.
        EXPECT_NEAR(actual.r, expected.r, 3);
        EXPECT_NEAR(actual.g, expected.g, 3);
        EXPECT_NEAR(actual.b, expected.b, 3);
    }

    // Members are destroyed in reverse order: the renderer goes first, then the world, and the
    // folder last.
    Testing::TempFolder folder;
    std::unique_ptr<Testing::TestWorld> world;
    std::unique_ptr<Engine::SdlRenderer> renderer;
};

TEST_F(SdlRendererTest, DrawsImagesWhereTheirRectanglesAre) {
    renderer->Render(world->world());
    // The world's screen size is checked after Render and must match the renderer's.
    EXPECT_EQ(world->world().screenSize(), (Vector2{320, 180}));
    auto png = Shot();
    ASSERT_TRUE(png->loaded());
    ASSERT_EQ(png->width(), 320);
    ASSERT_EQ(png->height(), 180);

    // Points are given y down, as the PNG stores them: screen y 20..50 is rows 130..160.
    struct Case {
        const char* name;
        int x, y;
        Rgb expected;
    };
    // Row 35 is row 145 mirrored, which catches a frame drawn upside down. Half-alpha green is 255
    // * 0.5 + 25.5 * 0.5, about 140, with 13 left in red and blue. The turned image covers x
    // 120..140 and rows 60..120, so (130, 65) is reached only after turning and (105, 90) only
    // before. The button is sampled near its corner to stay clear of the caption.
    const Case cases[] = {
        {"red image", 40, 145, {255, 0, 0}},
        {"above the red image", 40, 125, kBackground},
        {"mirror of the red image", 40, 35, kBackground},
        {"green at half alpha over the background", 230, 140, {13, 140, 13}},
        {"overlay canvas sorted on top", 290, 150, {255, 255, 0}},
        {"inactive object", 110, 150, kBackground},
        {"disabled image", 140, 150, kBackground},
        {"sprite's opaque half tinted blue", 30, 100, {0, 0, 255}},
        {"sprite's transparent half", 50, 100, kBackground},
        {"end of the turned image", 130, 65, {255, 0, 255}},
        {"where the unturned image would be", 105, 90, kBackground},
        {"button's corner", 223, 43, {51, 102, 204}},
        {"top left corner", 2, 2, kBackground},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(png->At(c.x, c.y), c.expected);
    }
}

TEST_F(SdlRendererTest, DrawsTextInsideItsRectangleWithItsAlignment) {
    renderer->Render(world->world());
    auto png = Shot();
    ASSERT_TRUE(png->loaded());

    // The label covers x 10..210, rows 10..50; the button's caption is centred in x 220..300, rows 40..80.
    auto lit = [&](int x0, int y0, int x1, int y1, Rgb base, int& leftmost, int& rightmost) {
        int count = 0;
        // The bounds start out crossed, so the first lit pixel replaces both; if nothing is lit
        // they stay that way and the count is 0.
        leftmost = x1;
        rightmost = x0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                auto p = png->At(x, y);
                // A pixel counts as text once its channel differences from the base colour add up
                // to 60, which leaves out faint glyph edges.
                if (std::abs(p.r - base.r) + std::abs(p.g - base.g) + std::abs(p.b - base.b) < 60) continue;
                ++count;
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
        return count;
    };
    int left = 0, right = 0;
    EXPECT_GT(lit(10, 10, 210, 50, kBackground, left, right), 100);
    // The label starts at x 10, so the first glyph must begin within six pixels of its left edge.
    EXPECT_LT(left, 16) << "left aligned";
    EXPECT_EQ(lit(0, 0, 320, 8, kBackground, left, right), 0) << "nothing above the label";

    const Rgb buttonColor{51, 102, 204};
    EXPECT_GT(lit(220, 40, 300, 80, buttonColor, left, right), 20);
    // The button spans x 220..300, so the middle of the lit pixels should be near 260.
    EXPECT_NEAR((left + right) / 2.0, 260, 3) << "centred";
}

TEST_F(SdlRendererTest, RendersEachFrameOnceAttached) {
    renderer->Attach(world->world());
    // The colour changes after Attach and there is no explicit Render call, so blue in the shot
    // shows that Step itself drew the frame.
    world->world().activeScene().Find("Main/Red")->GetComponent<Engine::Image>()->color = {0, 0, 1, 1};
    world->Step();
    ExpectNear(Shot()->At(40, 145), {0, 0, 255});
}

}  // namespace
