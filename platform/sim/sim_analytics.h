#pragma once
// An analytics sink that keeps every call, for tests of what the providers send.

#include <string>
#include <vector>

#include "platform/analytics_backend.h"

namespace Engine {

class SimAnalytics : public AnalyticsBackend {
public:
    struct Call {
        std::string service;
        std::string event;
        ValueMap parameters;
    };

    void Send(const std::string& service, const std::string& event, const ValueMap& parameters) override {
        calls.push_back({service, event, parameters});
    }
    // The calls to one service, in order.
    std::vector<Call> Of(const std::string& service) const {
        std::vector<Call> found;
        for (const auto& c : calls)
            if (c.service == service) found.push_back(c);
        return found;
    }

    std::vector<Call> calls;
};

}  // namespace Engine
