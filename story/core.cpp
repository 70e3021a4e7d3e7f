/*
 * Fills the game's shared registry and empties it when the world shuts down. Init loads the nodes
 * and endings, then the player's record, then attaches the telemetry, and leaves settings and UI
 * to the configurator's callback.
 */
#include "story/core.h"

#include <string>

#include "engine/world.h"
#include "framework/core/configurator.h"
#include "framework/core/log.h"
#include "story/game_telemetry.h"
#include "story/settings.h"
#include "story/ui.h"

namespace Vorn::Kelvo {

void Core::Init() {
    auto& world = Engine::World::Current();
    static bool forgetsOnShutdown = false;
    // The shutdown event is static, so Reset is hooked up once; a later world's Init doesn't add
    // it again.
    if (!forgetsOnShutdown) Engine::World::onShutdown() += [] { Reset(); };
    forgetsOnShutdown = true;

    Twists = world.assets().LoadAll<Twist>("Twists");
    Endings = world.assets().LoadAll<Twist>("Endings");
    Log::Info("Choices " + std::to_string(Twists.size()) + ", Endings " + std::to_string(Endings.size()));

    // The first launch's life is granted here, before any handler is attached.
    Player::Load();
    GameTelemetry::Attach(*Player);

    Configurator::Init([](const Result<>&) {
        // Settings of another type cast to null, and then neither Load nor SetDefaults runs.
        Settings = Configurator::Instance ? dynamic_cast<Kelvo::Settings*>(Configurator::Instance->Settings) : nullptr;
        if (Settings && !Settings->Load()) Settings->SetDefaults();
        if (UI) UI->Init();
    });
}

void Core::Reset() {
    UI = nullptr;
    Music = nullptr;
    Settings = nullptr;
    DebugSettings = nullptr;
    Twists.clear();
    Endings.clear();
    Player.reset();
}

}  // namespace Vorn::Kelvo
