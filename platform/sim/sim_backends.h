/*
 * Assembles a Backends from simulated parts, so that a world runs without a device. The catalogue
 * is the part they share: video playback and probing both read it, so they agree on a clip's
 * metadata. The caller hands over the resources path and any preferences store.
 */
#pragma once
// Every simulated backend together, for programs that need a world and no real device.

#include <memory>
#include <string>

#include "engine/backends.h"
#include "engine/ui/fixed_text_metrics.h"
#include "engine/world.h"
#include "platform/sim/memory_prefs.h"
#include "platform/sim/sim_ads_sdk.h"
#include "platform/sim/sim_analytics.h"
#include "platform/sim/sim_app.h"
#include "platform/sim/sim_audio.h"
#include "platform/sim/sim_clock.h"
#include "platform/sim/sim_display.h"
#include "platform/sim/sim_video.h"

namespace Engine {

// Videos answer from `catalog`; preferences live in memory unless a store is given.
inline Backends SimBackends(std::string resources, std::unique_ptr<Prefs> prefs = nullptr,
                            std::shared_ptr<SimVideoCatalog> catalog = std::make_shared<SimVideoCatalog>(), double step = 1.0 / 60.0,
                            RuntimePlatform platform = RuntimePlatform::LinuxPlayer) {
    Backends b;
    b.clock = std::make_unique<SimClock>(step);
    // Ownership of a given store moves into the result; null gets a fresh, empty store.
    b.prefs = prefs ? std::move(prefs) : std::make_unique<MemoryPrefs>();
    b.app = std::make_unique<SimApp>(platform);
    b.audio = std::make_unique<SimAudio>();
    b.display = std::make_unique<SimDisplay>();
    b.textMetrics = std::make_shared<FixedTextMetrics>();
    b.adsSdk = std::make_unique<SimAdsSdk>();
    b.analytics = std::make_unique<SimAnalytics>();
    // Every call makes a backend with its own playback state over the one catalogue. Capturing the
    // shared pointer by value keeps the catalogue alive after the caller lets go, and metadata set
    // later still counts for clips opened after that.
    b.makeVideo = [catalog] { return std::make_unique<SimVideoBackend>(catalog); };
    b.probeVideo = [catalog](const VideoClip& clip, std::string& error) { return catalog->Find(clip, error); };
    b.resourcesFolder = std::move(resources);
    return b;
}

}  // namespace Engine
