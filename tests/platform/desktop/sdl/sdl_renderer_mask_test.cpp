/*
 * Renders a red image under two nested RectMask2D objects, saves the frame as a PNG and samples
 * single pixels to see where the red survived. The two masks overlap only in part, so the samples
 * tell clipping by their intersection apart from clipping by either mask alone.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "platform/desktop/sdl/sdl_renderer.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_world.h"

namespace {

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;

// Whether the pixel at (x, y), y down as stored, of a PNG is red.
bool RedAt(const std::string& path, int x, int y) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    // Rows may be padded, so the row offset uses pitch rather than width * 4. RGBA32 puts the
    // bytes in r, g, b, a order on any platform.
    auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    const bool red = p[0] > 200 && p[1] < 50 && p[2] < 50;
    SDL_FreeSurface(rgba);
    return red;
}

GameObject* Place(GameObject* parent, const char* name, Vector2 bottomLeft, Vector2 size) {
    auto* o = GameObject::Create(name, parent);
    auto* rect = o->AddComponent<RectTransform>();
    // With both anchors and the pivot at the parent's bottom-left corner, anchoredPosition is the
    // offset of this corner and sizeDelta is the full size.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
    rect->anchoredPosition = bottomLeft;
    rect->sizeDelta = size;
    return o;
}

TEST(SdlRendererMaskTest, AMaskedChildIsDrawnOnlyInsideTheIntersectionOfItsMasks) {
    Testing::TempFolder folder;
    Testing::TestWorld world({.resources = folder.str()});
    Engine::SdlRenderer renderer(320, 180, false);
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    canvas->AddComponent<Engine::CanvasScaler>()->referenceResolution = {320, 180};
    canvas->AddComponent<RectTransform>();
    // Screen x 100..200, y 50..150, then x 150..250 inside it: together x 150..200.
    auto* outer = Place(canvas, "Outer", {100, 50}, {100, 100});
    outer->AddComponent<Engine::RectMask2D>();
    auto* inner = Place(outer, "Inner", {50, 0}, {100, 100});
    inner->AddComponent<Engine::RectMask2D>();
    // In screen terms this spans x 50..350 and y 10..190, well past both masks on every side, so
    // any missing red is due to clipping.
    Place(inner, "Red", {-100, -40}, {300, 180})->AddComponent<Engine::Image>()->color = {1, 0, 0, 1};
    renderer.Render(world.world());
    const std::string path = folder.str() + "/shot.png";
    renderer.SaveScreenshot(path);

    // Rows count down from the top: screen y 100 is row 80.
    struct Case {
        int x, y;
        bool red;
    };
    // The first three points lie inside the overlap, two of them near opposite corners. x 125 is
    // inside the outer mask only and x 225 inside the inner one only. Rows 20 and 140 are screen y
    // 160 and 40, above and below both masks.
    const Case cases[] = {{175, 80, true}, {152, 32, true}, {198, 128, true}, {125, 80, false},
                          {225, 80, false}, {175, 20, false}, {175, 140, false}};
    for (auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(RedAt(path, c.x, c.y), c.red);
    }
}

}  // namespace
