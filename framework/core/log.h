/*
 * Routes messages to the engine's platform log, either through Log's static functions or through
 * one of its category objects. A category's type and its object work as a pair: VORN_INFO pastes
 * the prefix Log onto the category name to read the type's switch, then calls Info on the object
 * of the bare name. Warnings and errors depend on no switch.
 */
#pragma once
// The logging facade. It adds nothing to a message. A category's info lines exist only when
// its build switch is defined; write them with VORN_INFO(Category, message), which does not
// evaluate the message when the switch is off.

#include <string_view>

#include "engine/log.h"

#ifdef LOG_INIT
// Both branches define the macro, because its value has to be a constant that can initialise a
// constexpr bool. LOG_INIT must be set alike for every translation unit that includes this header,
// or LogInit would have differing definitions in one program. The same holds for the switches
// below.
#define VORN_LOG_SWITCH_INIT true
#else
#define VORN_LOG_SWITCH_INIT false
#endif
#ifdef LOG_PLAYER
#define VORN_LOG_SWITCH_PLAYER true
#else
#define VORN_LOG_SWITCH_PLAYER false
#endif
#ifdef LOG_UI
#define VORN_LOG_SWITCH_UI true
#else
#define VORN_LOG_SWITCH_UI false
#endif
#ifdef LOG_ADS
#define VORN_LOG_SWITCH_ADS true
#else
#define VORN_LOG_SWITCH_ADS false
#endif
#ifdef LOG_ANALYTICS
#define VORN_LOG_SWITCH_ANALYTICS true
#else
#define VORN_LOG_SWITCH_ANALYTICS false
#endif
#ifdef LOG_NETWORK
#define VORN_LOG_SWITCH_NETWORK true
#else
#define VORN_LOG_SWITCH_NETWORK false
#endif

// Vorn::Log::<Category>.Info(message), with the message left unevaluated when the category is off.
#define VORN_INFO(Category, message)                                      \
    do {                                                                  \
        if constexpr (::Vorn::Log::Log##Category::enabled)                \
            ::Vorn::Log::Category.Info(message);                          \
    } while (false)

namespace Vorn {

class LogBase {
public:
    void Warning(std::string_view msg) const { Engine::PlatformLog::Warning(msg); }
    void Error(std::string_view msg) const { Engine::PlatformLog::Error(msg); }
};

class Log {
public:
    static void Info(std::string_view msg) { Engine::PlatformLog::Info(Format(msg)); }
    static void Warning(std::string_view msg) { Engine::PlatformLog::Warning(msg); }
    static void Error(std::string_view msg) { Engine::PlatformLog::Error(msg); }

    struct LogInit : LogBase {
        static constexpr bool enabled = VORN_LOG_SWITCH_INIT;
        // The call is qualified because a bare Info would find this same method and recurse. With
        // the switch off the body is empty, but a direct call still evaluates its argument, which
        // VORN_INFO avoids.
        void Info(std::string_view msg) const { if constexpr (enabled) Log::Info(msg); }
    };
    struct LogPlayer : LogBase {
        static constexpr bool enabled = VORN_LOG_SWITCH_PLAYER;
        void Info(std::string_view msg) const { if constexpr (enabled) Log::Info(msg); }
    };
    struct LogUI : LogBase {
        static constexpr bool enabled = VORN_LOG_SWITCH_UI;
        void Info(std::string_view msg) const { if constexpr (enabled) Log::Info(msg); }
    };
    // With no `enabled` and no Info in the type, VORN_INFO(Blockchain, ...) does not compile; only
    // Warning and Error are offered.
    struct LogBlockchain : LogBase {};
    struct LogAds : LogBase {
        static constexpr bool enabled = VORN_LOG_SWITCH_ADS;
        void Info(std::string_view msg) const { if constexpr (enabled) Log::Info(msg); }
    };
    struct LogAnalytics : LogBase {
        static constexpr bool enabled = VORN_LOG_SWITCH_ANALYTICS;
        void Info(std::string_view msg) const { if constexpr (enabled) Log::Info(msg); }
    };
    struct LogZone : LogBase {};
    struct LogState : LogBase {};
    struct LogNetwork : LogBase {
        static constexpr bool enabled = VORN_LOG_SWITCH_NETWORK;
        void Info(std::string_view msg) const { if constexpr (enabled) Log::Info(msg); }
    };
    struct LogPathfinder : LogBase {};
    struct LogSpacePathfinder : LogBase {};
    struct LogContracts : LogBase {};
    struct LogBots : LogBase {};
    struct LogVivox : LogBase {};
    struct LogTasks : LogBase {};

    // Each name here must be its type's name without the leading Log, or VORN_INFO cannot find the
    // object.
    static inline const LogInit Init{};
    static inline const LogPlayer Player{};
    static inline const LogUI UI{};
    static inline const LogBlockchain Blockchain{};
    static inline const LogAds Ads{};
    static inline const LogAnalytics Analytics{};
    static inline const LogZone Zone{};
    static inline const LogState State{};
    static inline const LogNetwork Network{};
    static inline const LogPathfinder Pathfinder{};
    static inline const LogSpacePathfinder SpacePathfinder{};
    static inline const LogContracts Contracts{};
    static inline const LogBots Bots{};
    static inline const LogVivox Vivox{};
    static inline const LogTasks Tasks{};

private:
    // The result is a view, so a Format that built a new string locally would return a dangling
    // one.
    static std::string_view Format(std::string_view msg) { return msg; }
};

}  // namespace Vorn
