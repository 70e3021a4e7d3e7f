/*
 * Owns a world's scenes, backends and queues, and carries each frame through its phases. Other
 * threads hand in work through Post, whose locked queue is emptied early in the next frame.
 * Destruction is queued too, so component pointers collected during a phase stay usable until the
 * destroy phase frees them. Worlds can nest: each remembers the one that was current before it and
 * restores it when it ends.
 */
#include "engine/world.h"

#include <algorithm>
#include <stdexcept>

#include "engine/backends.h"
#include "engine/registration.h"
#include "engine/ui/fixed_text_metrics.h"

namespace Engine {
namespace {
// Constructors and destructors treat this as a stack, so nested worlds must end in the reverse
// order of their creation.
World* g_current = nullptr;
// Longest game step of one frame, so that a stall doesn't leap time forward.
constexpr double kMaximumDeltaTime = 1.0 / 3.0;
}  // namespace

World::World(Backends backends, std::string sceneName)
    : _backends(std::make_unique<Backends>(std::move(backends))), _activeOwned(std::make_unique<Scene>(std::move(sceneName))), _active(_activeOwned.get()),
      _previous(g_current) {
    if (!_backends->clock || !_backends->prefs || !_backends->app || !_backends->audio || !_backends->makeVideo || !_backends->probeVideo)
        throw std::invalid_argument("World needs a clock, a preferences store, app services, audio and video");
    if (!_backends->textMetrics) _backends->textMetrics = std::make_shared<FixedTextMetrics>();
    // Set after the checks, so that a rejected set of backends leaves the previous world current.
    g_current = this;
    _assets = std::make_unique<Assets>(*this, _backends->resourcesFolder);
    RegisterEngineTypes(_types);
}

World::~World() {
    // Objects first, so that their OnDestroy hooks still see a working world.
    for (auto* scene : {_active, &_persistent})
        for (auto& root : scene->_roots) root->RunDestroy();
    for (auto& scene : _unloading)
        for (auto& root : scene->_roots) root->RunDestroy();
    _scheduler.Clear();
    _unloading.clear();
    _activeOwned.reset();
    _persistent._roots.clear();
    // Each frame leaves the set before it is destroyed, and the loop starts again from begin():
    // destroying a frame runs the destructors of its locals, which may change the set.
    while (!_taskFrames.empty()) {
        auto frame = *_taskFrames.begin();
        _taskFrames.erase(_taskFrames.begin());
        std::coroutine_handle<>::from_address(frame).destroy();
    }
    _assets.reset();
    // This world is still current while the handlers run; the previous one comes back only
    // afterwards.
    onShutdown().Raise();
    g_current = _previous;
}

Prefs& World::prefs() { return *_backends->prefs; }
AudioBackend& World::audio() { return *_backends->audio; }
DisplayBackend& World::display() { return *_backends->display; }
std::unique_ptr<VideoBackend> World::MakeVideoBackend() { return _backends->makeVideo(); }
std::optional<VideoInfo> World::ProbeVideo(const VideoClip& clip, std::string& error) { return _backends->probeVideo(clip, error); }
TextMetrics& World::textMetrics() { return *_backends->textMetrics; }
App& World::app() { return *_backends->app; }
Clock& World::clock() { return *_backends->clock; }
const std::string& World::dataFolder() const { return _backends->dataFolder; }
double World::realtimeSinceStartup() const { return _backends->clock->Now(); }

AdsSdk& World::adsSdk() {
    if (!_backends->adsSdk) throw std::logic_error("No ads SDK");
    return *_backends->adsSdk;
}

AnalyticsBackend& World::analytics() {
    if (!_backends->analytics) throw std::logic_error("No analytics backend");
    return *_backends->analytics;
}

World& World::Current() {
    if (!g_current) throw std::logic_error("No world is running");
    return *g_current;
}

World* World::TryCurrent() { return g_current; }

// One event shared by all worlds, made on first use, so it can be subscribed to before a world
// exists.
Event<>& World::onShutdown() {
    static Event<> event;
    return event;
}

void World::Post(std::function<void()> action) {
    std::lock_guard lock(_postMutex);
    _posted.push_back(std::move(action));
}

// The queue is swapped out under the lock and run without it, so an action may call Post without
// deadlocking. What it posts waits for the next frame.
void World::RunPosted() {
    std::vector<std::function<void()>> posted;
    {
        std::lock_guard lock(_postMutex);
        posted.swap(_posted);
    }
    for (auto& action : posted) action();
}

// Works on the queue as it stood on entry. A component queued by a Start call waits for the next
// frame and gets no Update before then.
void World::RunStarts() {
    auto queue = std::move(_startQueue);
    _startQueue.clear();
    for (auto* c : queue) {
        if (c->_started || c->_destroyPending || !c->isActiveAndEnabled()) continue;
        c->_started = true;
        c->Start();
    }
}

template <class F>
void World::ForEachActiveComponent(F&& f) {
    // A snapshot, so that hooks may change the hierarchy while it is walked.
    std::vector<Component*> components;
    for (auto* scene : {_active, &_persistent})
        for (auto& root : scene->_roots)
            root->Walk(false, [&](const GameObject& o) {
                for (auto& c : o._components)
                    if (c->_enabled && c->_started) components.push_back(c.get());
            });
    // Checked again, because an earlier hook in this pass may have disabled the component or
    // marked it for destruction.
    for (auto* c : components)
        if (c->_started && !c->_destroyPending && c->isActiveAndEnabled()) f(*c);
}

void World::QueueDestroy(GameObject* object) { _destroyObjects.push_back(object); }

void World::QueueDestroy(Component* component) { _destroyComponents.push_back(component); }

// Goes in rounds until both queues are empty, since the hooks called here may queue more. In a
// round, components doomed on their own go first, then the topmost doomed objects run their hooks,
// and last those objects are detached.
void World::RunDestroys() {
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        auto objects = std::move(_destroyObjects);
        _destroyObjects.clear();
        auto components = std::move(_destroyComponents);
        _destroyComponents.clear();

        // Objects under another doomed object go with it.
        auto doomedAbove = [&](const GameObject* o) {
            // With a parent and its child both queued, only the parent becomes a root; the child
            // is handled within it.
            for (auto* p = o->parent(); p; p = p->parent())
                if (std::find(objects.begin(), objects.end(), p) != objects.end()) return true;
            return false;
        };
        std::vector<GameObject*> roots;
        for (auto* o : objects)
            if (!doomedAbove(o)) roots.push_back(o);

        for (auto* c : components) {
            auto* owner = c->gameObject();
            bool withObject = false;
            // Starts at the owner itself, so a component is skipped when its own object or one
            // further up is doomed.
            for (auto* p = owner; p && !withObject; p = p->parent())
                withObject = std::find(objects.begin(), objects.end(), p) != objects.end();
            if (withObject) continue;
            // OnDisable is called only to match an earlier OnEnable.
            if (c->_onEnableCalled) {
                c->_onEnableCalled = false;
                c->OnDisable();
            }
            c->StopAllRoutines();
            if (c->_awoken) c->OnDestroy();
            // The start queue holds plain pointers, so the entry must go before the next line
            // frees the component.
            std::erase(_startQueue, c);
            std::erase_if(owner->_components, [c](auto& p) { return p.get() == c; });
        }
        for (auto* o : roots) o->RunDestroy();
        for (auto* o : roots) {
            // Clears the start queue and pointer state of everything in the subtree before it is
            // detached, as both hold plain pointers.
            o->Walk(true, [&](const GameObject& d) {
                for (auto& c : d._components) std::erase(_startQueue, c.get());
                for (auto** held : {&_pointer.hovered, &_pointer.pressed, &_pointer.selected})
                    if (*held == &d) *held = nullptr;
            });
            o->Detach();
        }
    }
}

// The layout is loaded first, so a missing scene throws with the current one untouched. The old
// scene moves to the unloading list, which keeps its objects alive until the destroy phase. The
// new scene is made active before its hierarchy is instantiated.
void World::LoadScene(const std::string& name) {
    auto* layout = _assets->LoadHierarchy("Scenes/" + name);
    if (!layout) throw AssetError("Scenes/" + name + ".json: no such scene in " + _assets->root());
    for (auto& root : _active->_roots) GameObject::Destroy(root.get());
    _unloading.push_back(std::move(_activeOwned));
    _activeOwned = std::make_unique<Scene>(name);
    _active = _activeOwned.get();
    GameObject::Instantiate(*layout);
}

void World::Step() {
    double now = _backends->clock->BeginFrame();
    // The first frame has no earlier one to measure from, so it takes 0. A stall of 2 seconds
    // counts as 1/3, and a clock that steps back counts as 0. At a time scale of 0.5, that 1/3
    // moves game time by 1/6.
    double delta = _firstFrame ? 0 : std::clamp(now - _lastFrameStart, 0.0, kMaximumDeltaTime);
    _firstFrame = false;
    _lastFrameStart = now;
    _time.unscaledDeltaTime = delta;
    _time.unscaledTime += delta;
    _time.deltaTime = delta * _time.timeScale;
    _time.time += _time.deltaTime;
    ++_time.frameCount;

    RunPosted();
    onMediaAdvance.Raise(_time.unscaledDeltaTime);
    RunStarts();
    ForEachActiveComponent([](Component& c) { c.Update(); });
    _scheduler.RunDue(_time.time, _backends->clock->Now());
    onTweens.Raise();
    ForEachActiveComponent([](Component& c) { c.LateUpdate(); });
    RunDestroys();
    // Must follow RunDestroys, which still works on the objects of these scenes.
    _unloading.clear();
    onRender.Raise();
}

// Both conditions are tested before each frame, so it may run none at all. An empty `stop` leaves
// only the app's quit request to end the loop.
void World::Run(const std::function<bool()>& stop) {
    while (!_backends->app->quitRequested() && !(stop && stop())) Step();
}

// Reaches only components that are active and have started.
void World::SetApplicationFocus(bool focus) {
    ForEachActiveComponent([focus](Component& c) { c.OnApplicationFocus(focus); });
}

void World::SetApplicationPause(bool pause) {
    ForEachActiveComponent([pause](Component& c) { c.OnApplicationPause(pause); });
}

// ---- the current world's time

namespace Time {
// Like the other functions here, throws std::logic_error when no world is running.
double time() { return World::Current().time().time; }
double deltaTime() { return World::Current().time().deltaTime; }
double unscaledTime() { return World::Current().time().unscaledTime; }
double unscaledDeltaTime() { return World::Current().time().unscaledDeltaTime; }
double realtimeSinceStartup() { return World::Current().realtimeSinceStartup(); }
double timeScale() { return World::Current().time().timeScale; }
void SetTimeScale(double scale) { World::Current().SetTimeScale(scale); }
std::int64_t frameCount() { return World::Current().time().frameCount; }
}  // namespace Time

}  // namespace Engine
