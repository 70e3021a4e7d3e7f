/*
 * Takes a log line to standard error and the open file under one mutex, then to the listeners
 * under a second one. All functions share a single LogState. The sink mutex is released before
 * listeners run, so a listener can call Write or SetFile itself without deadlocking.
 */
#include "engine/log.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace Engine {
namespace {

struct LogState {
    std::mutex mutex;  // the sinks
    bool console = true;
    std::ofstream file;
    // Held while listeners run, so that a removed listener is never called afterwards; recursive,
    // so that a listener may itself log.
    std::recursive_mutex dispatch;
    std::uint64_t nextId = 1;
    std::map<std::uint64_t, std::shared_ptr<PlatformLog::Listener>> listeners;
};

// Built on first use, which C++ makes thread-safe, so code running during static initialisation
// can already log.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "Info";
        case LogLevel::Warning: return "Warning";
        case LogLevel::Error: return "Error";
    }
    return "Info";
}

void PlatformLog::Write(LogLevel level, std::string_view message) {
    auto& state = State();
    // The view need not end in a null character, which "%s" requires; listeners also take a
    // std::string.
    std::string text(message);
    {
        std::lock_guard lock(state.mutex);
        if (state.console) {
            const char* tag = level == LogLevel::Info ? "" : level == LogLevel::Warning ? "Warning: " : "Error: ";
            std::fprintf(stderr, "%s%s\n", tag, text.c_str());
        }
        if (state.file.is_open()) {
            state.file << '[' << ToString(level) << "] " << text << '\n';
            // Flushed per line, so the text survives a later crash of the process.
            state.file.flush();
        }
    }
    std::lock_guard dispatch(state.dispatch);
    // Listeners may add or remove listeners, which would disturb iteration over the map; the
    // shared pointers keep a callable alive while it removes itself.
    std::vector<std::shared_ptr<Listener>> listeners;
    for (auto& [id, listener] : state.listeners) listeners.push_back(listener);
    for (auto& listener : listeners) (*listener)(text, level);
}

void PlatformLog::SetFile(const std::string& path) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // The old file is closed first, so after a failed open no file receives lines.
    state.file.close();
    if (path.empty()) return;
    state.file.open(path, std::ios::app);
    if (!state.file.is_open()) throw std::runtime_error("Can't open log file " + path);
}

void PlatformLog::SetConsole(bool enabled) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.console = enabled;
}

std::uint64_t PlatformLog::AddListener(Listener listener) {
    auto& state = State();
    std::lock_guard lock(state.dispatch);
    auto id = state.nextId++;
    state.listeners.emplace(id, std::make_shared<Listener>(std::move(listener)));
    return id;
}

void PlatformLog::RemoveListener(std::uint64_t id) {
    auto& state = State();
    std::lock_guard lock(state.dispatch);
    state.listeners.erase(id);
}

}  // namespace Engine
