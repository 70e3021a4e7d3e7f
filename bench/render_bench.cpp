// The headless renderer's cost per frame at 1280x720 for a screen of 100 images and 100 texts
// (half of them with a translucent colour), with the text textures cached after the first frame.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/world.h"
#include "platform/desktop/sdl/sdl_renderer.h"
#include "platform/sim/sim_backends.h"

namespace {

constexpr int kItems = 100;
constexpr int kFrames = 100;

// Nothing here names a world, so main constructs the World before calling this.
void BuildScreen() {
    auto* canvas = Engine::GameObject::Create("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    // The same size as the renderer in main, so one layout unit corresponds to one pixel.
    canvas->AddComponent<Engine::CanvasScaler>()->referenceResolution = {1280, 720};
    canvas->AddComponent<Engine::RectTransform>();
    for (int i = 0; i < kItems; ++i) {
        auto* item = Engine::GameObject::Create("Item" + std::to_string(i), canvas);
        auto* rect = item->AddComponent<Engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
        // A grid of ten by ten cells of 128x72, which together cover 1280x720. Item 37 is in
        // column 7, row 3, at (896, 216); its 120x64 size leaves a gap of 8 each way.
        rect->anchoredPosition = {static_cast<float>(i % 10) * 128, static_cast<float>(i / 10) * 72};
        rect->sizeDelta = {120, 64};
        item->AddComponent<Engine::Image>()->color = {0.2f, 0.4f, 0.8f, i % 2 ? 0.5f : 1.0f};
        auto* label = Engine::GameObject::Create("Label", item);
        auto* labelRect = label->AddComponent<Engine::RectTransform>();
        labelRect->anchorMin = {0, 0};
        labelRect->anchorMax = {1, 1};
        labelRect->sizeDelta = {0, 0};
        auto* text = label->AddComponent<Engine::Text>();
        // Each label has its own string, so one cached text texture cannot serve them all.
        text->text = "Choice " + std::to_string(i);
        text->fontSize = 20;
    }
}

}  // namespace

int main() {
    Engine::World world(Engine::SimBackends(""));
    Engine::SdlRenderer renderer(1280, 720, false);
    BuildScreen();
    // This frame is left out of the samples because it pays for creating the text textures.
    renderer.Render(world);
    std::vector<double> samples;
    for (int i = 0; i < kFrames; ++i) {
        auto start = std::chrono::steady_clock::now();
        // The world is not stepped between frames, so each sample draws the same unchanged screen.
        renderer.Render(world);
        samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(samples.begin(), samples.end());
    // With 100 samples this is index 50, the upper of the two middle values.
    std::printf("render_1280x720_ms: %.3f\n", samples[samples.size() / 2]);
}
