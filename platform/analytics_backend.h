#pragma once
// Where the analytics providers hand their calls: one sink for every outside analytics service,
// which receives the service's name, the event's name and its parameters.

#include <string>

#include "engine/value.h"

namespace Engine {

class AnalyticsBackend {
public:
    virtual ~AnalyticsBackend() = default;
    // Delivers one call; a sink that cannot deliver reports it itself and never throws.
    virtual void Send(const std::string& service, const std::string& event, const ValueMap& parameters) = 0;
};

}  // namespace Engine
