/*
 * Animates values over time through getter and setter callbacks, driven by the current world's
 * tween event. Start and Shake pack their work into a core with begin, apply and finish steps, and
 * Add puts it in the shared runner, attaching that to the world on first use. Each tick advances
 * the active cores through delay, start, eased updates and completion, then drops the inactive
 * ones. The runner owns the cores while handles only look them up, so a handle to a finished tween
 * does nothing.
 */
#include "engine/ui/tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <stdexcept>
#include <vector>

#include "engine/world.h"

namespace Engine {

namespace detail {
struct TweenCore {
    const void* target = nullptr;
    double duration = 0;
    double delay = 0;
    // Seconds into the delay until started, then into the tween.
    double elapsed = 0;
    Ease ease = Ease::OutQuad;
    bool realTime = false;
    bool started = false;
    bool active = true;
    std::function<void()> begin;       // reads the start value
    std::function<void(float)> apply;  // sets the value at an eased progress
    std::function<void()> finish;      // sets the exact end value
    std::vector<std::function<void()>> onComplete;
};
}  // namespace detail

namespace {
using detail::TweenCore;

constexpr std::uint32_t kDefaultSeed = 5489u;
// Frame deltas are sums of binary fractions; a tween this close to its end has reached it.
constexpr double kEndTolerance = 1e-6;

// The tweens of the current world and the ticker that drives them.
struct Runner {
    World* world = nullptr;
    Subscription ticker;
    std::vector<std::shared_ptr<TweenCore>> tweens;
    std::mt19937 random{kDefaultSeed};
};

// One runner serves the whole process; Attached and the shutdown hook tie it to one world at a
// time.
Runner& State() {
    static Runner runner;
    return runner;
}

// Hooks the shutdown event once per process. The hook ignores the end of a world other than the
// one attached, and otherwise restores the seed too, so the next world draws the same random
// sequence.
void ForgetsOnShutdown() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    World::onShutdown() += [] {
        auto& r = State();
        if (r.world && r.world != World::TryCurrent()) return;
        r.ticker.Unsubscribe();
        r.tweens.clear();
        r.world = nullptr;
        r.random.seed(kDefaultSeed);
    };
}

// The start value is read when the delay has passed, not when the tween is created, so changes
// made in the meantime are respected.
void Begin(TweenCore& t) {
    t.started = true;
    t.elapsed = 0;
    t.begin();
}

void Complete(TweenCore& t) {
    // Inactive first, so that a setter or callback that kills this tween again is a no-op.
    t.active = false;
    // A tween completed during its delay must still read its start value, because the finish step
    // of a shake writes that value back.
    if (!t.started) Begin(t);
    t.finish();
    // Moved out before the calls, so the list being walked cannot change under a callback.
    auto callbacks = std::move(t.onComplete);
    for (auto& callback : callbacks) callback();
}

void Advance(TweenCore& t, double delta) {
    if (!t.started) {
        t.elapsed += delta;
        if (t.elapsed < t.delay - kEndTolerance) return;
        // Time beyond the delay counts towards the tween: with a delay of 0.5 and 0.4 elapsed, a
        // delta of 0.2 starts it 0.1 in.
        delta = std::max(0.0, t.elapsed - t.delay);
        Begin(t);
    }
    t.elapsed += delta;
    // Tested before the division below, so a duration of zero completes at once and never divides
    // by zero.
    if (t.elapsed >= t.duration - kEndTolerance) {
        Complete(t);
        return;
    }
    t.apply(Evaluate(t.ease, static_cast<float>(t.elapsed / t.duration)));
}

void Tick() {
    auto& r = State();
    const auto& time = r.world->time();
    // A snapshot, so that callbacks may start and kill tweens.
    auto snapshot = r.tweens;
    // The snapshot shares ownership, so a core killed by an earlier callback still exists and is
    // skipped by its flag. A tween started by a callback first advances on the next tick.
    for (auto& core : snapshot)
        if (core->active) Advance(*core, core->realTime ? time.unscaledDeltaTime : time.deltaTime);
    std::erase_if(r.tweens, [](const auto& core) { return !core->active; });
}

// Moves the runner to the current world when that has changed, dropping the tweens left from the
// former one. The generator is not reseeded here, so a seed set before the first tween holds.
Runner& Attached() {
    auto& r = State();
    auto& world = World::Current();
    if (r.world == &world) return r;
    ForgetsOnShutdown();
    r.tweens.clear();
    r.world = &world;
    r.ticker = world.onTweens.Subscribe(Tick);
    return r;
}

Tweener Add(std::shared_ptr<TweenCore> core) {
    Tweener handle(core);
    Attached().tweens.push_back(std::move(core));
    return handle;
}

// The caller must hold a shared pointer to the core, since the erase may release the runner's own.
// Without completion neither the end value nor the callbacks are applied.
void KillCore(TweenCore& core, bool complete) {
    if (!core.active) return;
    if (complete)
        Complete(core);
    else
        core.active = false;
    std::erase_if(State().tweens, [&core](const auto& c) { return c.get() == &core; });
}

template <class T>
Tweener Start(const void* target, std::function<T()> get, std::function<void(T)> set, T end, float duration) {
    if (!get || !set) throw std::invalid_argument("Tween::To needs a getter and a setter");
    auto core = std::make_shared<TweenCore>();
    core->target = target;
    core->duration = std::max(0.0f, duration);
    // Shared by the begin and apply steps: the first fills it, the second reads it on each update.
    auto start = std::make_shared<T>();
    core->begin = [get = std::move(get), start] { *start = get(); };
    // The setter is copied here and moved only into finish below, so the order matters. From 2 to
    // 10, an eased 0.25 sets 4; finish passes the end itself, free of rounding.
    core->apply = [set, start, end](float eased) { set(*start + (end - *start) * eased); };
    core->finish = [set = std::move(set), end] { set(end); };
    return Add(std::move(core));
}

// ---- shake path

float Length(Vector3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

Vector3 Cross(Vector3 a, Vector3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// A random unit direction along the axes that have strength; none when no axis has.
Vector3 RandomDirection(std::mt19937& random, Vector3 strength) {
    std::uniform_real_distribution<float> component(-1, 1);
    // Draws points in a cube and keeps those inside the unit sphere, which favours no diagonal.
    // Points too near the centre are redrawn because scaling them to unit length would be
    // unstable. With one axis the result is 1 or -1.
    for (int attempt = 0; attempt < 32; ++attempt) {
        Vector3 v{strength.x != 0 ? component(random) : 0, strength.y != 0 ? component(random) : 0,
                  strength.z != 0 ? component(random) : 0};
        float length = Length(v);
        if (length > 1e-3f && length <= 1) return v * (1 / length);
    }
    return {};
}

// `back` turned about a random axis by up to `degrees`; turns stay within the axes that have
// strength, so with a single axis the direction just flips.
Vector3 Turned(std::mt19937& random, Vector3 back, float degrees, Vector3 strength) {
    Vector3 axis = Cross(back, RandomDirection(random, strength));
    float length = Length(axis);
    // Parallel vectors have no cross product to turn about, which is the case whenever only one
    // axis has strength.
    if (length < 1e-4f) return back;
    axis = axis * (1 / length);
    float angle = std::uniform_real_distribution<float>(-degrees, degrees)(random) * std::numbers::pi_v<float> / 180;
    // The axis is a unit vector at right angles to `back`, so these two terms make the full
    // rotation and the length is kept.
    return back * std::cos(angle) + Cross(axis, back) * std::sin(angle);
}

// The offsets a shake passes through, from the start (0) back to it (0).
std::vector<Vector3> ShakeOffsets(std::mt19937& random, int count, Vector3 strength, float randomness, bool fadeOut) {
    // Each swing heads roughly opposite to the previous one. With strength 10 on x alone, a count
    // of 4 and fading, the offsets have sizes 10, 7.5, 5 and 2.5 with alternating signs, between a
    // zero at either end.
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    Vector3 reach{std::abs(strength.x), std::abs(strength.y), std::abs(strength.z)};
    std::vector<Vector3> offsets{{}};
    Vector3 direction = RandomDirection(random, reach);
    for (int i = 0; i < count; ++i) {
        if (i > 0) direction = Turned(random, direction * -1, randomness, reach);
        float fade = fadeOut ? static_cast<float>(count - i) / static_cast<float>(count) : 1;
        auto axis = [fade](float d, float s) { return std::clamp(d, -1.0f, 1.0f) * s * fade; };
        offsets.push_back({axis(direction.x, reach.x), axis(direction.y, reach.y), axis(direction.z, reach.z)});
    }
    offsets.push_back({});
    return offsets;
}

Vector3 Snapped(Vector3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }

}  // namespace

// ---- Tweener

Tweener& Tweener::SetEase(Ease ease) {
    if (auto core = _core.lock()) core->ease = ease;
    return *this;
}

Tweener& Tweener::SetDelay(float seconds) {
    // Once the tween has started its delay is over, so a later change is ignored.
    if (auto core = _core.lock(); core && !core->started) core->delay = std::max(0.0f, seconds);
    return *this;
}

Tweener& Tweener::SetUpdate(bool realTime) {
    if (auto core = _core.lock()) core->realTime = realTime;
    return *this;
}

Tweener& Tweener::OnComplete(std::function<void()> callback) {
    // Completion has already taken the list of an inactive tween, so a callback added then would
    // never run.
    if (auto core = _core.lock(); core && core->active && callback) core->onComplete.push_back(std::move(callback));
    return *this;
}

void Tweener::Kill(bool complete) {
    if (auto core = _core.lock()) KillCore(*core, complete);
}

bool Tweener::IsActive() const {
    auto core = _core.lock();
    return core && core->active;
}

bool Tweener::IsPlaying() const {
    auto core = _core.lock();
    return core && core->active && core->started;
}

// ---- Tween

namespace Tween {

Tweener To(const void* target, std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return Start<float>(target, std::move(get), std::move(set), end, duration);
}

Tweener To(const void* target, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration) {
    return Start<Vector2>(target, std::move(get), std::move(set), end, duration);
}

Tweener To(const void* target, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration) {
    return Start<Vector3>(target, std::move(get), std::move(set), end, duration);
}

Tweener Shake(const void* target, std::function<Vector3()> get, std::function<void(Vector3)> set, float duration,
              Vector3 strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
    if (!get || !set) throw std::invalid_argument("Tween::Shake needs a getter and a setter");
    duration = std::max(0.0f, duration);
    // A vibrato of 10 over 0.5 seconds gives 5 swings; even a zero duration gets one, so the path
    // has at least two segments.
    int count = std::max(1, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
    // The path is drawn at creation, so random numbers are used up in the order shakes are made,
    // whatever their delays.
    auto offsets = ShakeOffsets(Attached().random, count, strength, randomness, fadeOut);
    auto core = std::make_shared<TweenCore>();
    core->target = target;
    core->duration = duration;
    core->ease = Ease::Linear;
    auto start = std::make_shared<Vector3>();
    core->begin = [get = std::move(get), start] { *start = get(); };
    core->apply = [set, start, offsets = std::move(offsets), snapping](float eased) {
        auto segments = static_cast<float>(offsets.size() - 1);
        float along = std::clamp(eased, 0.0f, 1.0f) * segments;
        // At progress 1 `along` equals the number of segments; capping k keeps k + 1 in range and
        // lands exactly on the last offset.
        auto k = std::min(static_cast<std::size_t>(along), offsets.size() - 2);
        float within = along - static_cast<float>(k);
        Vector3 position = *start + offsets[k] + (offsets[k + 1] - offsets[k]) * within;
        set(snapping ? Snapped(position) : position);
    };
    // Puts back the value read at the start, unrounded even when snapping.
    core->finish = [set = std::move(set), start] { set(*start); };
    return Add(std::move(core));
}

void Kill(const void* target, bool complete) {
    // Collected first because KillCore erases from the runner's list and completion callbacks may
    // add to it. The copies also keep each core alive while it is killed.
    std::vector<std::shared_ptr<TweenCore>> doomed;
    for (auto& core : State().tweens)
        if (core->target == target && core->active) doomed.push_back(core);
    for (auto& core : doomed) KillCore(*core, complete);
}

void KillAll() {
    auto& r = State();
    // The flags are cleared as well as the list, since a tick in progress still walks its own
    // snapshot. No end values are set and no callbacks run.
    for (auto& core : r.tweens) core->active = false;
    r.tweens.clear();
}

int ActiveCount() {
    auto& tweens = State().tweens;
    // Counts flags because tweens finished during a tick stay listed until it ends.
    return static_cast<int>(std::count_if(tweens.begin(), tweens.end(), [](const auto& core) { return core->active; }));
}

void SetSeed(std::uint32_t seed) {
    // Hooked here too, so the seed is reset at shutdown even if no tween was ever started.
    ForgetsOnShutdown();
    State().random.seed(seed);
}

}  // namespace Tween

}  // namespace Engine
