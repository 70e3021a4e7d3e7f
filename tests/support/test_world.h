#pragma once
// A world on the simulated backends, with a log recorder, for tests that step frames.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/world.h"
#include "platform/sim/sim_app.h"
#include "platform/sim/sim_audio.h"
#include "platform/sim/sim_clock.h"
#include "platform/sim/sim_video.h"
#include "tests/support/paths.h"

namespace Testing {

// Every line of the platform log while it lives; the console stays quiet.
class LogRecorder {
public:
    LogRecorder();
    ~LogRecorder();
    std::vector<std::string> Lines() const;
    std::vector<std::string> Lines(Engine::LogLevel level) const;
    bool Contains(const std::string& line) const;
    // Lines that contain `part`.
    std::vector<std::string> Matching(const std::string& part) const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<std::pair<std::string, Engine::LogLevel>> _lines;
    std::unique_ptr<Engine::ScopedLogListener> _listener;
};

struct TestWorldOptions {
    std::string resources = Resources();
    double step = 1.0 / 60.0;
    Engine::RuntimePlatform platform = Engine::RuntimePlatform::LinuxPlayer;
    bool registerTypes = true;
    // Swaps in other backends (the real decoder, say) before the world is made.
    std::function<void(Engine::Backends&)> customize = {};
};

class TestWorld {
public:
    explicit TestWorld(TestWorldOptions options = {});
    ~TestWorld();

    Engine::World& world() { return *_world; }
    Engine::SimApp& app() { return *_app; }
    Engine::SimClock& clock() { return *_clock; }
    Engine::SimAudio& audio() { return *_audio; }
    // What the simulated video players know of each clip.
    Engine::SimVideoCatalog& videos() { return *_videos; }
    LogRecorder& log() { return _log; }

    void Step(int frames = 1);
    // Steps until `seconds` of game time have passed.
    void StepSeconds(double seconds);

private:
    LogRecorder _log;
    Engine::SimApp* _app;
    Engine::SimClock* _clock;
    Engine::SimAudio* _audio;
    std::shared_ptr<Engine::SimVideoCatalog> _videos = std::make_shared<Engine::SimVideoCatalog>();
    std::unique_ptr<Engine::World> _world;
};

}  // namespace Testing
