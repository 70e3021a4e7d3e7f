/*
 * Loads the environments asset on first use and hands out the record of a requested environment.
 * Current and Get both go through Instance, so callers share one cached asset until the world
 * shuts down.
 */
#include "framework/core/environments.h"

#include "engine/errors.h"
#include "engine/world.h"

namespace Vorn {

void Environments::Fields(Engine::FieldVisitor& v) {
    v("Local", Local);
    v("LocalDocker", LocalDocker);
    v("Dev", Dev);
    v("QA", QA);
    v("Prod", Prod);
    v("CurrentName", CurrentName);
    v("TestProd", TestProd);
    v("PrefferedStarSystem", PrefferedStarSystem);
}

Environments* Environments::Instance() {
    if (_instance) return _instance;
    auto& assets = Engine::World::Current().assets();
    auto* loaded = assets.Load<Environments>("Environments");
    // The default asset is loaded only when the project's own one is absent.
    if (!loaded) loaded = assets.Load<Environments>("DefaultEnvironments");
    if (loaded) {
        _instance = loaded;
        // The asset belongs to this world; a later world loads its own.
        static bool forgetsOnShutdown = false;
        // The flag outlives the reset of _instance, so a reload in a later world does not add a
        // second handler.
        if (!forgetsOnShutdown) Engine::World::onShutdown() += [] { _instance = nullptr; };
        forgetsOnShutdown = true;
    }
    return _instance;
}

const Environment& Environments::Current() { return Get(Instance()->CurrentName); }

const Environment& Environments::Get(Environment::Name env) {
    auto* instance = Instance();
    if (!instance) throw Engine::InvalidOperationError("Environments - neither \"Environments\" nor \"DefaultEnvironments\" exists");
    // Without a default label, compilers can warn about an enumerator left out here. A value cast
    // from outside the enum, such as 7, drops through to the throw.
    switch (env) {
        case Environment::Name::Prod: return instance->Prod;
        case Environment::Name::Dev: return instance->Dev;
        case Environment::Name::QA: return instance->QA;
        case Environment::Name::Local: return instance->Local;
        case Environment::Name::LocalDocker: return instance->LocalDocker;
    }
    throw Engine::ArgumentOutOfRangeError("env", "Unsupported environment (Parameter 'env', actual value " +
                                                     std::to_string(static_cast<int>(env)) + ")");
}

}  // namespace Vorn
