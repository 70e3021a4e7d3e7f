#pragma once
// The engine: the scenes, the frame loop, time, the routine scheduler and the backends.
// Creating a world makes it the current one; code that the engine calls (components, assets,
// the static services) reaches it through World::Current().
//
// One frame (Step), in this fixed order: platform events posted from any thread -> Start of
// new components -> Update in hierarchy order -> routines and task continuations due ->
// tweens -> LateUpdate -> deferred destruction -> render.

#include <functional>
#include <optional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/assets.h"
#include "engine/event.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "engine/time.h"
#include "engine/type_registry.h"
#include "engine/vector.h"

namespace Engine {

class AdsSdk;
class AnalyticsBackend;
class App;
class AudioBackend;
class Clock;
class DisplayBackend;
class Prefs;
class TextMetrics;
class VideoBackend;
class VideoClip;
struct Backends;
struct VideoInfo;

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
    Prefs& prefs();
    AudioBackend& audio();
    DisplayBackend& display();
    std::unique_ptr<VideoBackend> MakeVideoBackend();
    std::optional<VideoInfo> ProbeVideo(const VideoClip& clip, std::string& error);
    TextMetrics& textMetrics();
    // Throws std::logic_error when the world has no ads SDK.
    AdsSdk& adsSdk();
    // Throws std::logic_error when the world has no analytics backend.
    AnalyticsBackend& analytics();
    App& app();
    Clock& clock();
    const std::string& dataFolder() const;
    const FrameTime& time() const { return _time; }
    // The drawing surface's size in pixels; the window backend keeps it current.
    Vector2 screenSize() const { return _screenSize; }
    void SetScreenSize(Vector2 size) { _screenSize = size; }
    void SetTimeScale(double scale) { _time.timeScale = scale; }
    double realtimeSinceStartup() const;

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

    std::unique_ptr<Backends> _backends;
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
