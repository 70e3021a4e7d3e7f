/*
 * Lets several independent owners hang callbacks on one event and withdraw them again. The event
 * keeps its subscribers in a shared state block, and a handle holds a weak reference to that block
 * plus an id, so either may go away first. Withdrawal empties a slot at once, but the slot is
 * erased only when no raise is running, because the raise loop walks the list by index.
 */
#pragma once
// Multicast events, raised synchronously in subscription order. A subscription is a handle
// that unsubscribes when it goes away, unless it is detached. A throwing subscriber
// propagates to the raiser. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

namespace detail {
struct EventStateBase {
    virtual ~EventStateBase() = default;
    virtual void Remove(std::uint64_t id) = 0;
};
}  // namespace detail

class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventStateBase> state, std::uint64_t id) : _state(std::move(state)), _id(id) {}
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            // Ends the subscription held so far; overwriting the fields alone would leave its
            // handler with no handle to remove it.
            Unsubscribe();
            _state = std::move(other._state);
            _id = std::exchange(other._id, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Unsubscribe(); }

    void Unsubscribe() {
        // A failed lock means the event is gone, so there is nothing to remove.
        if (auto state = _state.lock(); state && _id) state->Remove(_id);
        _state.reset();
        _id = 0;
    }
    // Keeps the subscriber for the event's lifetime.
    void Detach() {
        _state.reset();
        _id = 0;
    }
    bool Active() const { return _id != 0 && !_state.expired(); }

private:
    std::weak_ptr<detail::EventStateBase> _state;
    std::uint64_t _id = 0;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        auto id = _state->nextId++;
        _state->slots.push_back({id, std::move(handler)});
        return Subscription(_state, id);
    }
    // A subscriber that stays for the event's lifetime.
    void operator+=(Handler handler) { Subscribe(std::move(handler)).Detach(); }

    // Subscribers added while raising are called from the next raise on.
    void Raise(Args... args) const {
        // This copy keeps the state alive if a handler destroys the event; the guard, declared
        // later, runs before the copy is released.
        auto state = _state;
        auto count = state->slots.size();
        ++state->raising;
        struct Guard {
            State& s;
            // Runs on a throw as well; with nested raises only the outermost one brings the count
            // to 0 and compacts.
            ~Guard() {
                if (--s.raising == 0) s.Compact();
            }
        } guard{*state};
        for (std::size_t i = 0; i < count; ++i)
            if (state->slots[i].handler) state->slots[i].handler(args...);
    }
    void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

    bool HasSubscribers() const {
        // Emptied slots can linger during a raise, so a non-empty list alone proves nothing.
        for (auto& slot : _state->slots)
            if (slot.handler) return true;
        return false;
    }
    void Clear() {
        for (auto& slot : _state->slots) slot.handler = nullptr;
        if (_state->raising == 0) _state->Compact();
    }

private:
    struct Slot {
        std::uint64_t id;
        Handler handler;
    };
    struct State : detail::EventStateBase {
        std::vector<Slot> slots;
        // Ids start at 1 because 0 marks a handle without a subscription.
        std::uint64_t nextId = 1;
        int raising = 0;
        void Remove(std::uint64_t id) override {
            for (auto& slot : slots)
                if (slot.id == id) slot.handler = nullptr;
            if (raising == 0) Compact();
        }
        void Compact() { std::erase_if(slots, [](const Slot& s) { return !s.handler; }); }
    };
    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace Engine
