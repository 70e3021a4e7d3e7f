#pragma once
// The desktop's analytics back end: every call becomes one JSON line
// {"time": "<UTC ISO 8601>", "event": …, "parameters": {…}} appended to
// <folder>/analytics/<service>.jsonl and flushed at once, so a crash loses nothing.

#include <string>

#include "platform/analytics_backend.h"

namespace Engine {

class JsonlAnalytics : public AnalyticsBackend {
public:
    // `dataFolder` is the user's data folder; the analytics folder is made on the first call.
    explicit JsonlAnalytics(std::string dataFolder);

    void Send(const std::string& service, const std::string& event, const ValueMap& parameters) override;
    // The file that receives `service`'s calls.
    std::string PathOf(const std::string& service) const;

private:
    std::string _folder;
};

}  // namespace Engine
