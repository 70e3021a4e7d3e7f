#pragma once
// Tweens: a value moves from where it is to an end value over a duration, through getter and
// setter functions, so any float or vector property can be driven. Each tween belongs to a
// target identity (usually the component that owns the property) for killing them together.
//
// Tweens advance once per frame in the world's tween phase, by game time (scaled) unless set
// to real time. They hold no object, so they keep running while their target's object is
// inactive; an owner that goes away kills its tweens first (Tween::Kill(this) in OnDestroy).
// Main thread only. Tweens started or killed from a setter or completion callback are safe;
// a tween started there first moves on the next frame.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/ui/ease.h"
#include "engine/vector.h"

namespace Engine {

namespace detail {
struct TweenCore;
}

// A handle to one tween. Cheap to copy; every call is a no-op once the tween has ended.
class Tweener {
public:
    Tweener() = default;
    explicit Tweener(std::weak_ptr<detail::TweenCore> core) : _core(std::move(core)) {}

    // OutQuad unless set (shakes are Linear).
    Tweener& SetEase(Ease ease);
    // Seconds before the tween starts and reads its start value; only before it has started.
    Tweener& SetDelay(float seconds);
    // Real (unscaled) time instead of game time.
    Tweener& SetUpdate(bool realTime);
    // Callbacks add up: all of them run once, in the order given, when the tween completes.
    Tweener& OnComplete(std::function<void()> callback);
    // Ends the tween at once; with `complete`, it first jumps to its end and calls back.
    void Kill(bool complete = false);

    // Not yet completed or killed (a delayed tween is active).
    bool IsActive() const;
    // Active and past its delay: it is moving its value.
    bool IsPlaying() const;

private:
    std::weak_ptr<detail::TweenCore> _core;
};

namespace Tween {

// The start value is read when the tween starts, after its delay. A duration of 0 or less
// ends on the first frame.
Tweener To(const void* target, std::function<float()> get, std::function<void(float)> set, float end, float duration);
Tweener To(const void* target, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration);
Tweener To(const void* target, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration);

// Shakes a position around its start value and ends exactly back on it. The path visits
// max(1, vibrato × duration) random offsets at even intervals, then the start value. Each
// offset's direction is the opposite of the previous one turned by up to `randomness`
// degrees; per axis it reaches at most `strength`, and with `fadeOut` the offsets shrink
// linearly to nothing. Axes of zero strength stay still. `snapping` rounds every position
// set on the way to whole units.
Tweener Shake(const void* target, std::function<Vector3()> get, std::function<void(Vector3)> set, float duration,
              Vector3 strength, int vibrato = 10, float randomness = 90, bool snapping = false, bool fadeOut = true);

// Kills every tween of `target`; with `complete`, each jumps to its end and calls back.
void Kill(const void* target, bool complete = false);
void KillAll();
int ActiveCount();

// Reseeds the random source of shakes. It starts from a fixed seed, again with each new
// world, so that runs repeat.
void SetSeed(std::uint32_t seed);

}  // namespace Tween

}  // namespace Engine
