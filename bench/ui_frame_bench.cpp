// The per-frame cost of the UI, headless, on the game's own composition (simulated clock, real
// text metrics, no audio device): the gallery scene with its own panels hidden and 100 copies
// of its controls (20 each of button, toggle, slider, input field, dropdown) in a 10x10 grid,
// and the log viewer shown with 500 lines, one new line logged per frame so that it keeps
// trimming to 500. Measured per frame, separately: World::Step (every Update, routine, tween
// and the log viewer's line handling) and SdlRenderer::Render into the offscreen 1280x720
// surface. Both are set against the same world with an empty scene, also logging one line a
// frame, measured in the same run, and against the 16.7 ms budget of a 60 Hz frame. Loading
// the scene and the first frames, which build the text textures, are not measured. The same
// screen with the log viewer hidden again (its lines still arriving) tells the two apart.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/composition.h"
#include "engine/log.h"
#include "engine/ui/layout.h"
#include "engine/world.h"
#include "framework/ui/log_viewer.h"
#include "platform/desktop/sdl/sdl_renderer.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kColumns = 10;
constexpr int kRows = 10;
constexpr int kLogLines = 500;
constexpr int kWarmUpFrames = 30;
constexpr int kFrames = 300;
constexpr double kBudgetMs = 16.7;
// The gallery's controls that are copied, one framework control kind each, under its canvas.
const std::vector<std::string> kOriginals = {"Controls/Button", "Controls/Sound", "Controls/Step Slider", "Controls/Input",
                                             "Controls/Dropdown"};

struct Medians {
    double step = 0;
    double render = 0;
};

double Millis(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

double Median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

std::unique_ptr<Engine::World> MakeWorld(const fs::path& data) {
    Kelvo::Options options;
    options.headless = true;
    options.dataDir = data.string();
    return Kelvo::MakeWorld(options);
}

// Steps and renders, one log line a frame; the first frames are not measured.
Medians Measure(Engine::World& world, Engine::SdlRenderer& renderer) {
    std::vector<double> steps, renders;
    for (int i = 0; i < kWarmUpFrames + kFrames; ++i) {
        Engine::PlatformLog::Info("Bench - frame " + std::to_string(i) + " of the UI frame benchmark");
        auto start = std::chrono::steady_clock::now();
        world.Step();
        double step = Millis(start);
        start = std::chrono::steady_clock::now();
        renderer.Render(world);
        double render = Millis(start);
        if (i < kWarmUpFrames) continue;
        steps.push_back(step);
        renders.push_back(render);
    }
    return {Median(steps), Median(renders)};
}

Medians EmptyScene(const fs::path& data) {
    auto world = MakeWorld(data);
    Engine::SdlRenderer renderer(kWidth, kHeight, false);
    return Measure(*world, renderer);
}

// Hides the gallery's own panels and fills a full-screen panel with copies of its controls,
// below the log viewer. Returns how many were placed.
int BuildControls(Engine::World& world) {
    auto* canvas = world.activeScene().Find("Gallery/Canvas");
    auto* panel = Engine::GameObject::Create("Bench Controls", canvas);
    auto* panelRect = panel->AddComponent<Engine::RectTransform>();
    panelRect->anchorMin = {0, 0};
    panelRect->anchorMax = {1, 1};
    panelRect->sizeDelta = {0, 0};
    const Engine::Vector2 cell{static_cast<float>(kWidth) / kColumns, static_cast<float>(kHeight) / kRows};
    int placed = 0;
    for (int i = 0; i < kColumns * kRows; ++i) {
        auto* original = canvas->Find(kOriginals[i % kOriginals.size()]);
        if (!original) continue;
        auto* copy = Engine::GameObject::Instantiate(*original, panel);
        auto* rect = copy->GetComponent<Engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
        rect->anchoredPosition = {static_cast<float>(i % kColumns) * cell.x, static_cast<float>(i / kColumns) * cell.y};
        rect->sizeDelta = {cell.x - 8, cell.y - 8};
        ++placed;
    }
    for (const char* name : {"Controls", "Overlays"})
        if (auto* own = canvas->Find(name)) own->SetActive(false);
    // Through the panel and back, which makes the viewer the canvas's last child, drawn on top.
    if (auto* viewer = canvas->Find("Log Viewer")) {
        viewer->SetParent(panel);
        viewer->SetParent(canvas);
    }
    return placed;
}

// Logs the viewer full and steps until it shows the last of those lines.
bool FillLogViewer(Engine::World& world, Vorn::UI::LogViewer& viewer) {
    const std::string last = "Bench - line " + std::to_string(kLogLines - 1);
    for (int i = 0; i < kLogLines; ++i) Engine::PlatformLog::Info("Bench - line " + std::to_string(i));
    for (int frame = 0; frame < 60; ++frame) {
        world.Step();
        const auto& lines = viewer.lines();
        if (static_cast<int>(lines.size()) == kLogLines && lines.back()->text == last) return true;
    }
    return false;
}

}  // namespace

// With a path, also writes the measured screen there as a PNG.
int main(int argc, char** argv) {
    std::string pattern = (fs::temp_directory_path() / "kelvo-ui-frame-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    const fs::path root(pattern);
    Engine::PlatformLog::SetConsole(false);

    const auto empty = EmptyScene(root / "empty");

    auto world = MakeWorld(root / "gallery");
    Engine::SdlRenderer renderer(kWidth, kHeight, false);
    world->LoadScene("Gallery");
    for (int i = 0; i < kWarmUpFrames; ++i) world->Step();
    const int controls = BuildControls(*world);
    auto* viewerObject = world->activeScene().Find("Gallery/Canvas/Log Viewer");
    auto* viewer = viewerObject ? viewerObject->GetComponent<Vorn::UI::LogViewer>() : nullptr;
    if (controls != kColumns * kRows || !viewer) {
        std::fprintf(stderr, "ui_frame_bench: the gallery scene lacks its controls or its log viewer\n");
        fs::remove_all(root);
        return 1;
    }
    viewer->Show();
    if (!FillLogViewer(*world, *viewer)) {
        std::fprintf(stderr, "ui_frame_bench: the log viewer never showed %d lines\n", kLogLines);
        fs::remove_all(root);
        return 1;
    }
    const auto ui = Measure(*world, renderer);
    const auto shown = viewer->lines().size();
    if (argc > 1) renderer.SaveScreenshot(argv[1]);
    viewer->Hide();
    const auto controlsOnly = Measure(*world, renderer);
    world.reset();
    fs::remove_all(root);

    std::printf("ui_controls: %d\n", controls);
    std::printf("ui_log_lines_shown: %zu\n", shown);
    std::printf("ui_step_ms: %.3f\n", ui.step);
    std::printf("ui_render_1280x720_ms: %.3f\n", ui.render);
    std::printf("ui_hidden_log_viewer_step_ms: %.3f\n", controlsOnly.step);
    std::printf("ui_hidden_log_viewer_render_1280x720_ms: %.3f\n", controlsOnly.render);
    std::printf("empty_step_ms: %.4f\n", empty.step);
    std::printf("empty_render_1280x720_ms: %.3f\n", empty.render);
    std::printf("ui_step_vs_empty_ratio: %.1f\n", ui.step / empty.step);
    std::printf("ui_render_vs_empty_ratio: %.1f\n", ui.render / empty.render);
    std::printf("ui_step_vs_budget_ratio: %.3f\n", ui.step / kBudgetMs);
    std::printf("ui_render_vs_budget_ratio: %.3f\n", ui.render / kBudgetMs);
    std::printf("ui_frame_vs_budget_ratio: %.3f\n", (ui.step + ui.render) / kBudgetMs);
    return 0;
}
