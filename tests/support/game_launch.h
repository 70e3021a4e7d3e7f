#pragma once
// One run of the game program on the simulated backends: the shipped game scene, the sample
// story's clip metadata read from the generated clips, and a preferences file that outlives
// the run, so that a test can start the program again.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/backends.h"
#include "engine/ui/graphic.h"
#include "platform/desktop/ffmpeg/ffmpeg_probe.h"
#include "platform/desktop/sqlite/sqlite_prefs.h"
#include "platform/sim/sim_video.h"
#include "tests/support/paths.h"
#include "tests/support/test_world.h"

namespace Testing {

// Clip metadata read from the files, for the simulated players.
inline std::shared_ptr<Engine::SimVideoCatalog> SampleClips() {
    return std::make_shared<Engine::SimVideoCatalog>([](const std::string& path, std::string& error) -> std::optional<Engine::VideoInfo> {
        Engine::FfmpegProbe probe;
        auto info = probe.Probe(path, error);
        if (!info) return std::nullopt;
        return Engine::VideoInfo{info->frameCount, info->frameRate, info->durationSeconds, info->width, info->height, info->hasAudio};
    });
}

class GameLaunch {
public:
    // `beforeScene` runs on the new world before the game scene loads (types, scripted SDKs).
    explicit GameLaunch(const std::string& prefsPath, std::string resources = Testing::Resources(),
                        const std::function<void(TestWorld&)>& beforeScene = nullptr)
        : world({.resources = std::move(resources), .customize = [prefsPath](Engine::Backends& b) {
                     auto catalog = SampleClips();
                     b.makeVideo = [catalog] { return std::make_unique<Engine::SimVideoBackend>(catalog); };
                     b.probeVideo = Engine::ProbeVideoClip;
                     b.prefs = std::make_unique<Engine::SqlitePrefs>(prefsPath);
                 }}) {
        if (beforeScene) beforeScene(world);
        world.world().LoadScene("Game");
        world.StepSeconds(1);
    }

    Engine::GameObject* Find(const std::string& path) {
        auto* found = world.world().activeScene().Find(path);
        return found ? found : world.world().persistentScene().Find(path);
    }
    bool Active(const std::string& path) {
        auto* o = Find(path);
        return o && o->activeInHierarchy();
    }
    std::string Text(const std::string& path) {
        auto* o = Find(path);
        auto* label = o ? o->GetComponentInChildren<Engine::Text>() : nullptr;
        return label ? label->text : "<none>";
    }
    // Steps until `done`, for at most `seconds` of game time.
    template <class Predicate>
    bool StepUntil(Predicate done, double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            if (done()) return true;
            world.Step();
        }
        return done();
    }

    TestWorld world;
};

}  // namespace Testing
