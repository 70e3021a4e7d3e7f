/*
 * Builds an engine world from simulated backends and steps it on demand, while a recorder collects
 * the log lines. The recorder is the first member, so it is already listening when the world is
 * built and still there when the destructor drops the world.
 */
#include "tests/support/test_world.h"

#include "framework/registration.h"
#include "platform/sim/sim_backends.h"
#include "story/registration.h"

namespace Testing {

LogRecorder::LogRecorder() {
    Engine::PlatformLog::SetConsole(false);
    _listener = std::make_unique<Engine::ScopedLogListener>([this](const std::string& message, Engine::LogLevel level) {
        std::lock_guard lock(_mutex);
        _lines.emplace_back(message, level);
    });
}

LogRecorder::~LogRecorder() {
    _listener.reset();
    Engine::PlatformLog::SetConsole(true);
}

std::vector<std::string> LogRecorder::Lines() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> lines;
    for (auto& [line, level] : _lines) lines.push_back(line);
    return lines;
}

std::vector<std::string> LogRecorder::Lines(Engine::LogLevel wanted) const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> lines;
    for (auto& [line, level] : _lines)
        if (level == wanted) lines.push_back(line);
    return lines;
}

bool LogRecorder::Contains(const std::string& line) const {
    // Lines() returns a copy and has released the mutex by then, so the search runs unlocked;
    // holding the lock around this call would deadlock.
    for (auto& l : Lines())
        if (l == line) return true;
    return false;
}

std::vector<std::string> LogRecorder::Matching(const std::string& part) const {
    std::vector<std::string> found;
    for (auto& l : Lines())
        if (l.find(part) != std::string::npos) found.push_back(l);
    return found;
}

void LogRecorder::Clear() {
    std::lock_guard lock(_mutex);
    _lines.clear();
}

TestWorld::TestWorld(TestWorldOptions options) {
    auto backends = Engine::SimBackends(options.resources, nullptr, _videos, options.step, options.platform);
    // These pointers are taken before the backends move into the world, which leaves the
    // pointed-to objects where they are. customize runs afterwards, so it must keep app, clock and
    // audio in place.
    _app = static_cast<Engine::SimApp*>(backends.app.get());
    _clock = static_cast<Engine::SimClock*>(backends.clock.get());
    _audio = static_cast<Engine::SimAudio*>(backends.audio.get());
    if (options.customize) options.customize(backends);
    _world = std::make_unique<Engine::World>(std::move(backends));
    if (options.registerTypes) {
        Vorn::RegisterFrameworkTypes(_world->types());
        Vorn::Kelvo::RegisterStoryTypes(*_world);
    }
}

TestWorld::~TestWorld() { _world.reset(); }

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) _world->Step();
}

void TestWorld::StepSeconds(double seconds) {
    // Sixty steps of 1/60 can add up to slightly under 1, and the 1e-9 margin keeps that rounding
    // from costing a 61st step. Zero or negative seconds step nothing.
    double until = _world->time().time + seconds;
    while (_world->time().time < until - 1e-9) _world->Step();
}

}  // namespace Testing
