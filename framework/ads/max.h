#pragma once
// The provider that starts the ad mediation SDK. The SDK is initialised once per process and
// every Max-derived component answers IsInitialized and its kin from that shared state; each
// component's own init status follows it, so that every change is logged.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/task.h"
#include "framework/core/initializable.h"
#include "platform/ads_sdk.h"

namespace Vorn::Advertisement::Max {

class Max : public Provider {
public:
    // A setting handed to the SDK before it starts (the house SDK's fill rate, say).
    struct ExtraParameter {
        std::string key;
        std::string value;
        void Fields(Engine::FieldVisitor& v) {
            v("key", key);
            v("value", value);
        }
    };

    // How long the SDK may take to initialise.
    static constexpr double InitTimeout = 10;

    bool IsInitializing() const override { return _initMaxStatus == InitStatus::Initializing; }
    bool IsInitialized() const override { return _initMaxStatus == InitStatus::Initialized; }
    bool IsInitFailed() const override { return _initMaxStatus == InitStatus::Failed; }

    // True when the SDK is initialised. A second component while the SDK is starting skips
    // the work and answers false.
    Engine::Task<bool> Init() override;
    std::string Define() override { return "MAX"; }
    void Fields(Engine::FieldVisitor& v) override;

protected:
    // The world's SDK; throws when there is none.
    static Engine::AdsSdk& Sdk();
    // 0 when `answer` finishes first, 1 when `seconds` of real time pass first.
    static Engine::Task<std::size_t> AnswerOrTimeout(const Engine::AnyTask& answer, double seconds);
    // Sets the shared state and this component's own status.
    void ChangeMaxStatus(InitStatus status);

    // The SDK key; the SDK is initialised without arguments, so nothing here reads it.
    std::string _key;
    std::vector<ExtraParameter> _extraParameters;

private:
    // Shared by every Max-derived component; forgotten when the world shuts down.
    static inline InitStatus _initMaxStatus = InitStatus::None;
};

}  // namespace Vorn::Advertisement::Max
