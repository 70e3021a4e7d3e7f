/*
 * Checks how a video picture ends up on screen by rendering a small world and reading single
 * pixels back. The fixture owns one YUV picture that a fake backend hands to the player, so a test
 * changes the picture or the surface, then calls At, which renders, saves a screenshot and returns
 * a colour. The frame number ties the steps together: a negative one means no picture, and a
 * changed one makes the renderer take the new buffer. A separate test checks the fitting
 * arithmetic without a renderer.
 */
#include "engine/backends.h"
#include "platform/desktop/sdl/sdl_video_painter.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/layout.h"
#include "engine/ui/video_surface.h"
#include "platform/desktop/sdl/sdl_renderer.h"
#include "tests/support/png_image.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_world.h"

namespace {

using Engine::RectTransform;
using Engine::Vector2;
using Engine::VideoAspect;
using Testing::Rgb;

// A decoder that is prepared at once and shows one solid picture, 2:1, whose colour a test sets.
class SolidPictureBackend : public Engine::VideoBackend {
public:
    // Keeps a borrowed pointer, so the picture must outlive the backend, and changes a test makes
    // to it are seen without any call.
    explicit SolidPictureBackend(Engine::VideoPicture* picture) : _picture(picture) {}
    void SetCallbacks(Callbacks callbacks) override { _callbacks = std::move(callbacks); }
    // Reports prepared from inside the call, so the callbacks must be set first. The size is the
    // one the picture has at that moment.
    void Open(const Engine::VideoClip&, std::int64_t) override {
        _callbacks.prepared({30, 30, 1, _picture->width, _picture->height, false});
    }
    void Close() override {}
    void Seek(std::int64_t) override {}
    void SetPlaying(bool) override {}
    void SetSpeed(double) override {}
    void Advance(double) override {}
    std::int64_t frame() const override { return _picture->frame; }
    const Engine::VideoPicture* picture() const override { return _picture->frame < 0 ? nullptr : _picture; }
    void SetAudioVoice(int) override {}
    void Preload(const std::vector<std::pair<const Engine::VideoClip*, std::int64_t>>&) override {}

private:
    Engine::VideoPicture* _picture;
    Callbacks _callbacks;
};

// BT.601 limited-range YUV of a few colours.
void Fill(Engine::VideoPicture& picture, int y, int u, int v, std::int64_t frame) {
    picture.width = 32;
    picture.height = 16;
    picture.frame = frame;
    const int values[3] = {y, u, v};
    for (int plane = 0; plane < 3; ++plane) {
        // Planes 1 and 2 have half the width and height of plane 0, and the pitch equals the width
        // with no padding: 32x16 gives 512 bytes, 16x8 gives 128.
        const int w = plane ? 16 : 32, h = plane ? 8 : 16;
        picture.pitches[plane] = w;
        picture.planes[plane].assign(static_cast<std::size_t>(w * h), static_cast<std::uint8_t>(values[plane]));
    }
}
// Y 81, U 90, V 240 converts to about 254, 0, 0, so comparisons need a small tolerance.
void Red(Engine::VideoPicture& p, std::int64_t frame) { Fill(p, 81, 90, 240, frame); }
// Red on the left half, blue on the right.
void RedThenBlue(Engine::VideoPicture& p) {
    Fill(p, 81, 90, 240, 0);
    const int blue[3] = {41, 240, 110};
    for (int plane = 0; plane < 3; ++plane) {
        // The split is at half of each plane's own width, column 16 of 32 or 8 of 16, so
        // brightness and colour change at the same place in the picture.
        const int w = plane ? 16 : 32, h = plane ? 8 : 16;
        for (int y = 0; y < h; ++y)
            for (int x = w / 2; x < w; ++x) p.planes[plane][static_cast<std::size_t>(y * w + x)] = static_cast<std::uint8_t>(blue[plane]);
    }
}
void Blue(Engine::VideoPicture& p, std::int64_t frame) { Fill(p, 41, 240, 110, frame); }

class SdlVideoPainterTest : public ::testing::Test {
protected:
    SdlVideoPainterTest() {
        // The video factory is replaced while the world is built, before the player exists, so
        // that the player gets the solid picture.
        world = std::make_unique<Testing::TestWorld>(Testing::TestWorldOptions{
            .resources = folder.str(),
            .customize = [this](Engine::Backends& b) { b.makeVideo = [this] { return std::make_unique<SolidPictureBackend>(&picture); }; }});
        renderer = std::make_unique<Engine::SdlRenderer>(320, 180, false);
        // The backend ignores the clip passed to Open, so the file needs no content; it only has
        // to be there before Load asks for it.
        folder.Write("Clips/solid.mp4", "");

        auto* canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        // The same size as the renderer, so one canvas unit is one pixel of the screenshot.
        canvas->AddComponent<Engine::CanvasScaler>()->referenceResolution = {320, 180};
        canvas->AddComponent<RectTransform>();
        player = canvas->AddComponent<Engine::VideoPlayer>();
        auto* screen = Engine::GameObject::Create("Video", canvas);
        auto* rect = screen->AddComponent<RectTransform>();
        // Anchors in opposite corners with no extra size make the surface fill the whole 320x180
        // canvas.
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->sizeDelta = {0, 0};
        surface = screen->AddComponent<Engine::VideoSurface>();
        surface->player = player;
        player->SetClip(world->world().assets().Load<Engine::VideoClip>("Clips/solid.mp4"));
        player->Prepare();
    }

    // Renders anew on each call and overwrites the same file. If the screenshot can't be loaded,
    // the test fails and -1 channels come back instead of a pixel.
    Rgb At(int x, int y) {
        renderer->Render(world->world());
        const std::string path = folder.str() + "/shot.png";
        renderer->SaveScreenshot(path);
        Testing::PngImage png(path);
        EXPECT_TRUE(png.loaded());
        return png.loaded() ? png.At(x, y) : Rgb{-1, -1, -1};
    }
    static void ExpectNear(Rgb actual, Rgb expected) {
        EXPECT_NEAR(actual.r, expected.r, 6);
        EXPECT_NEAR(actual.g, expected.g, 6);
        EXPECT_NEAR(actual.b, expected.b, 6);
    }

    Testing::TempFolder folder;
    // Declared before the world, because members are destroyed in reverse order and the backend
    // points to this picture.
    Engine::VideoPicture picture;
    std::unique_ptr<Testing::TestWorld> world;
    std::unique_ptr<Engine::SdlRenderer> renderer;
    Engine::VideoPlayer* player = nullptr;
    Engine::VideoSurface* surface = nullptr;
};

TEST_F(SdlVideoPainterTest, NothingIsDrawnBeforeThePlayerHasAPicture) {
    ExpectNear(At(160, 90), {0, 0, 0});
}

TEST_F(SdlVideoPainterTest, APictureIsLetterboxedCroppedOrStretchedByTheAspect) {
    Red(picture, 0);
    // A 2:1 picture on a 16:9 screen: 320x160 whole, or 360x180 cropped to the screen.
    struct Case {
        VideoAspect aspect;
        int x, y;
        Rgb expected;
    };
    // FitInside leaves 10 black rows above and below, so y 5 and 175 are black. FitOutside cuts 20
    // columns from each side, so x 1 is still red.
    const Case cases[] = {
        {VideoAspect::FitInside, 160, 90, {255, 0, 0}},
        {VideoAspect::FitInside, 160, 5, {0, 0, 0}},
        {VideoAspect::FitInside, 160, 175, {0, 0, 0}},
        {VideoAspect::FitOutside, 160, 2, {255, 0, 0}},
        {VideoAspect::FitOutside, 1, 90, {255, 0, 0}},
        {VideoAspect::Stretch, 160, 2, {255, 0, 0}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.aspect) << " at " << c.x << "," << c.y);
        surface->aspect = c.aspect;
        ExpectNear(At(c.x, c.y), c.expected);
    }
}

TEST_F(SdlVideoPainterTest, ANewFrameIsUploadedAndAStillFrameIsKept) {
    Red(picture, 0);
    ExpectNear(At(160, 90), {255, 0, 0});
    // Same frame number: the texture is not uploaded again, so a changed buffer does not show.
    Blue(picture, 0);
    ExpectNear(At(160, 90), {255, 0, 0});
    // The pixels are the same as in the call before; only the frame number differs, and that alone
    // brings the blue to the screen.
    Blue(picture, 1);
    ExpectNear(At(160, 90), {0, 0, 255});
}

TEST(VideoSurfaceFit, KeepsThePicturesShapeInsideOrAroundTheRectangle) {
    using Engine::VideoSurface;
    // The width is the tighter limit: 1080 * 1080 / 1920 = 607.5 high. Around the rectangle the
    // height decides, and the width grows beyond it to about 3413.
    EXPECT_EQ(VideoSurface::FittedSize({1920, 1080}, {1080, 1920}, VideoAspect::FitInside), (Vector2{1080, 607.5f}));
    EXPECT_EQ(VideoSurface::FittedSize({1920, 1080}, {1080, 1920}, VideoAspect::FitOutside), (Vector2{1920 * 1920 / 1080.0f, 1920}));
    EXPECT_EQ(VideoSurface::FittedSize({1920, 1080}, {1080, 1920}, VideoAspect::Stretch), (Vector2{1080, 1920}));
    // A picture without a size has no shape to keep, so the rectangle itself comes back and
    // nothing is divided by zero.
    EXPECT_EQ(VideoSurface::FittedSize({0, 0}, {100, 50}, VideoAspect::FitInside), (Vector2{100, 50}));
}

TEST_F(SdlVideoPainterTest, APictureIsShownTurnedByItsRotationAndStretchedByItsSampleAspect) {
    RedThenBlue(picture);
    struct Case {
        int rotation;
        float sampleAspect;
        int x, y;
        Rgb expected;
    };
    // 32x16 turned a quarter is 16x32, fitted to 90x180; with pixels twice as wide it is 64x16, fitted to 320x80.
    const Case cases[] = {
        {90, 1, 160, 20, {255, 0, 0}},   {90, 1, 160, 160, {0, 0, 255}}, {90, 1, 40, 90, {0, 0, 0}},
        {270, 1, 160, 20, {0, 0, 255}},  {270, 1, 160, 160, {255, 0, 0}}, {180, 1, 40, 90, {0, 0, 255}},
        {0, 2, 160, 40, {0, 0, 0}},      {0, 2, 10, 90, {255, 0, 0}},     {0, 2, 310, 90, {0, 0, 255}},
    };
    // A quarter turn covers x 115 to 205, so x 40 is black, and 90 and 270 degrees swap the red
    // and blue ends. With sample aspect 2 the picture covers y 50 to 130, so y 40 is black.
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rotation << " degrees, sample aspect " << c.sampleAspect << " at " << c.x << "," << c.y);
        picture.rotation = c.rotation;
        picture.sampleAspect = c.sampleAspect;
        // An unchanged frame number would count as a still picture, so every case gets a new one.
        ++picture.frame;
        ExpectNear(At(c.x, c.y), c.expected);
    }
    // Uses what the last case left behind, rotation 0 and sample aspect 2: 32 * 2 = 64 wide, 16
    // high.
    EXPECT_EQ(Engine::VideoSurface::DisplaySize(picture), (Engine::Vector2{64, 16}));
}

}  // namespace
