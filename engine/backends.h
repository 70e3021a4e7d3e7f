#pragma once
// The devices a world runs on. Only the composition roots (the programs, the test world and the
// benchmarks) choose them; everything else reaches them through the world.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/media_assets.h"
#include "platform/ads_sdk.h"
#include "platform/analytics_backend.h"
#include "platform/app.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/prefs.h"
#include "platform/text_metrics.h"
#include "platform/video.h"

namespace Engine {

struct Backends {
    std::unique_ptr<Clock> clock;
    std::unique_ptr<Prefs> prefs;
    std::unique_ptr<App> app;
    std::unique_ptr<AudioBackend> audio;
    std::unique_ptr<DisplayBackend> display;
    // Makes the decoder of one video player.
    std::function<std::unique_ptr<VideoBackend>()> makeVideo;
    // Reads a clip's metadata from its file; none, with the reason, when it can't.
    std::function<std::optional<VideoInfo>(const VideoClip& clip, std::string& error)> probeVideo;
    // Measures the labels' text; without it the world measures as the simulated backends do.
    std::shared_ptr<TextMetrics> textMetrics;
    // The ad mediation SDK; a world without one refuses ad requests.
    std::unique_ptr<AdsSdk> adsSdk;
    // Where the analytics providers send; a world without one refuses analytics.
    std::unique_ptr<AnalyticsBackend> analytics;
    std::string resourcesFolder;
    std::string dataFolder;
};

}  // namespace Engine
