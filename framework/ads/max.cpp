/*
 * Starts the mediation SDK and turns its initialisation event into an awaitable answer. Init
 * subscribes, starts the SDK and waits for the event or the timeout; each change of state goes
 * through ChangeMaxStatus, which updates the shared state first and then this component's own.
 * Only a shared state of None or Failed lets Init start the SDK.
 */
#include "framework/ads/max.h"

#include <exception>

#include "engine/world.h"
#include "framework/core/configurator.h"
#include "framework/core/log.h"

namespace Vorn::Advertisement::Max {

void Max::Fields(Engine::FieldVisitor& v) {
    Provider::Fields(v);
    v("_key", _key);
    v("_extraParameters", _extraParameters);
}

Engine::AdsSdk& Max::Sdk() { return Engine::World::Current().adsSdk(); }

// WhenAny gives the index of the task that finishes first, so the order in the list fixes the
// meaning: the answer has to stay at 0, the value callers compare with.
Engine::Task<std::size_t> Max::AnswerOrTimeout(const Engine::AnyTask& answer, double seconds) {
    return Engine::WhenAny({answer, Engine::Delay(seconds)});
}

void Max::ChangeMaxStatus(InitStatus status) {
    // The SDK belongs to the world; a later world starts its own.
    static bool forgetsOnShutdown = false;
    // The flag outlives the world, so the handler is added once however many status changes
    // follow.
    if (!forgetsOnShutdown) Engine::World::onShutdown() += [] { _initMaxStatus = InitStatus::None; };
    forgetsOnShutdown = true;
    _initMaxStatus = status;
    ChangeInitStatus(status);
}

Engine::Task<bool> Max::Init() {
    if (_initMaxStatus == InitStatus::Initializing) {
        VORN_INFO(Ads, name() + " - Init: Already initializing, so skipping");
        co_return false;
    }
    if (_initMaxStatus == InitStatus::Initialized) {
        VORN_INFO(Ads, name() + " - Init: Already initialized");
        co_return true;
    }
    Engine::TaskCompletionSource<bool> source;
    try {
        auto& sdk = Sdk();
        // Subscribed before Initialize, so that an answer raised inside that call is not missed.
        // The subscription is a local and ends with this coroutine.
        auto finished = sdk.onSdkInitialized.Subscribe([this, source](const Engine::AdsSdkConfiguration& configuration) mutable {
            ChangeMaxStatus(configuration.isSuccessfullyInitialized ? InitStatus::Initialized : InitStatus::Failed);
            source.TrySetResult(_initMaxStatus == InitStatus::Initialized);
        });
        ChangeMaxStatus(InitStatus::Initializing);
        for (auto& parameter : _extraParameters) sdk.SetExtraParameter(parameter.key, parameter.value);
        sdk.SetVerboseLogging(!Configurator::production());
        sdk.Initialize();
        auto first = co_await AnswerOrTimeout(source.task(), InitTimeout);
        if (first == 0) co_return source.task().Result();
        // A late answer is not seen, so the SDK counts as failed and a later Init may try again.
        Log::Ads.Error(name() + " - Init: No answer within " + std::to_string(static_cast<int>(InitTimeout)) + " seconds");
        ChangeMaxStatus(InitStatus::Failed);
        co_return false;
    } catch (const std::exception& e) {
        Log::Ads.Error(name() + " - Init failed: " + e.what());
        ChangeMaxStatus(InitStatus::Failed);
        co_return false;
    }
}

}  // namespace Vorn::Advertisement::Max
