#pragma once
// The platform log: the process-wide sink of info, warning and error lines.
// Lines go to standard error and, when a file is set, to that file. Every line is also
// raised as a message event, which any thread may cause and any thread may receive.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

std::string_view ToString(LogLevel level);

class PlatformLog {
public:
    using Listener = std::function<void(const std::string& message, LogLevel level)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Also appends every line to `path`; an empty path stops that. Throws when the file can't be opened.
    static void SetFile(const std::string& path);
    // Standard error is on by default; tests and tools may silence it.
    static void SetConsole(bool enabled);

    // Listeners are called on the thread that wrote the line, after it reached the sinks, one
    // line at a time. The returned id removes the listener; once RemoveListener returns, the
    // listener is not called again.
    static std::uint64_t AddListener(Listener listener);
    static void RemoveListener(std::uint64_t id);
};

// Adds a listener for its own lifetime.
class ScopedLogListener {
public:
    explicit ScopedLogListener(PlatformLog::Listener listener) : _id(PlatformLog::AddListener(std::move(listener))) {}
    ~ScopedLogListener() { PlatformLog::RemoveListener(_id); }
    ScopedLogListener(const ScopedLogListener&) = delete;
    ScopedLogListener& operator=(const ScopedLogListener&) = delete;

private:
    std::uint64_t _id;
};

}  // namespace Engine
