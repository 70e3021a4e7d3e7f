#pragma once
// The engine: the scenes, the frame loop, time, the routine scheduler and the backends.
// Creating a world makes it the current one; code that the engine calls reaches it through
// World::Current(), as engine statics are reached on the original platform.
//
// One frame (Step), in this fixed order: platform events posted from any thread -> Start of
// new components -> Update in hierarchy order -> routines and task continuations due ->
// tweens -> LateUpdate -> deferred destruction -> render.

#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/ads_sdk.h"
#include "platform/analytics_backend.h"
#include "platform/app.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/event.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/scheduler.h"
#include "platform/text_metrics.h"
#include "platform/time.h"
#include "platform/type_registry.h"
#include "platform/vector.h"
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

class World {
public:
    explicit World(Backends backends, std::string sceneName = "Main");
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* TryCurrent();

    // Runs one frame.
    void Step();
    // Makes a new active scene from the hierarchy "Scenes/<name>"; the objects of the previous
    // one are destroyed at the end of the frame. Throws AssetError when there is no such scene.
    void LoadScene(const std::string& name);
    // Steps until `stop` says so or the app asks to quit.
    void Run(const std::function<bool()>& stop);

    Scene& activeScene() { return *_active; }
    Scene& persistentScene() { return _persistent; }
    TypeRegistry& types() { return _types; }
    Assets& assets() { return *_assets; }
    Scheduler& scheduler() { return _scheduler; }
    Prefs& prefs() { return *_backends.prefs; }
    AudioBackend& audio() { return *_backends.audio; }
    DisplayBackend& display() { return *_backends.display; }
    std::unique_ptr<VideoBackend> MakeVideoBackend() { return _backends.makeVideo(); }
    std::optional<VideoInfo> ProbeVideo(const VideoClip& clip, std::string& error) { return _backends.probeVideo(clip, error); }
    TextMetrics& textMetrics() { return *_backends.textMetrics; }
    // Throws std::logic_error when the world has no ads SDK.
    AdsSdk& adsSdk() {
        if (!_backends.adsSdk) throw std::logic_error("No ads SDK");
        return *_backends.adsSdk;
    }
    // Throws std::logic_error when the world has no analytics backend.
    AnalyticsBackend& analytics() {
        if (!_backends.analytics) throw std::logic_error("No analytics backend");
        return *_backends.analytics;
    }
    App& app() { return *_backends.app; }
    Clock& clock() { return *_backends.clock; }
    const std::string& dataFolder() const { return _backends.dataFolder; }
    const FrameTime& time() const { return _time; }
    // The drawing surface's size in pixels; the window backend keeps it current.
    Vector2 screenSize() const { return _screenSize; }
    void SetScreenSize(Vector2 size) { _screenSize = size; }
    void SetTimeScale(double scale) { _time.timeScale = scale; }
    double realtimeSinceStartup() const { return _backends.clock->Now(); }

    // Runs `action` on the main thread at the start of the next frame. Any thread may call it.
    void Post(std::function<void()> action);

    // Frame phases that later layers fill in. Media advances with the platform events, by the
    // frame's real (unscaled) seconds.
    Event<double> onMediaAdvance;
    Event<> onTweens;
    Event<> onRender;

    void SetApplicationFocus(bool focus);
    void SetApplicationPause(bool pause);

    // Raised when a world shuts down, after its objects are gone: static caches that point
    // into the world forget it here.
    static Event<>& onShutdown();

    // Frames of task coroutines still running, destroyed at shutdown.
    void TrackTaskFrame(void* frame) { _taskFrames.insert(frame); }
    void UntrackTaskFrame(void* frame) { _taskFrames.erase(frame); }

    // Where the pointer is, what it pressed and which object is selected; objects leave it when
    // they are destroyed.
    struct PointerState {
        GameObject* hovered = nullptr;
        GameObject* pressed = nullptr;
        GameObject* selected = nullptr;
    };
    PointerState& pointer() { return _pointer; }

    // Objects whose destruction is due at the end of this frame.
    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);
    // Components waiting for their Start.
    void QueueStart(Component* component) { _startQueue.push_back(component); }

private:
    void RunPosted();
    void RunStarts();
    template <class F>
    void ForEachActiveComponent(F&& f);
    void RunDestroys();

    Backends _backends;
    TypeRegistry _types;
    std::unique_ptr<Assets> _assets;
    Scheduler _scheduler;
    FrameTime _time;
    Vector2 _screenSize{1280, 720};
    PointerState _pointer;
    double _lastFrameStart = 0;
    bool _firstFrame = true;
    Scene _persistent{"DontDestroyOnLoad"};
    std::unique_ptr<Scene> _activeOwned;
    Scene* _active;
    std::vector<std::unique_ptr<Scene>> _unloading;
    std::vector<Component*> _startQueue;
    std::vector<GameObject*> _destroyObjects;
    std::vector<Component*> _destroyComponents;
    std::mutex _postMutex;
    std::vector<std::function<void()>> _posted;
    std::unordered_set<void*> _taskFrames;
    World* _previous;
};

}  // namespace Engine
