#pragma once
// Recycles objects so that frequent paths don't allocate. The pool owns every object it
// creates for its whole lifetime and hands out pointers to them; a released object goes on a
// last-in first-out stack of free objects.

#include <algorithm>
#include <concepts>
#include <functional>
#include <memory>
#include <vector>

#include "engine/errors.h"
#include "engine/log.h"

namespace Vorn::UI {

template <std::default_initializable T>
class ObjectPool {
public:
    using Action = std::function<void(T&)>;

    // Either action may be empty.
    explicit ObjectPool(Action actionOnGet = nullptr, Action actionOnRelease = nullptr)
        : _actionOnGet(std::move(actionOnGet)), _actionOnRelease(std::move(actionOnRelease)) {}
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // The most recently released free object, or a new one when none is free.
    T* Get() {
        T* element;
        if (_free.empty()) {
            _all.push_back(std::make_unique<T>());
            element = _all.back().get();
        } else {
            element = _free.back();
            _free.pop_back();
        }
        if (_actionOnGet) _actionOnGet(*element);
        return element;
    }

    // `element` must come from this pool's Get. Releasing an object that is already free is
    // reported and otherwise ignored: pushing it again would hand it out twice. The whole
    // free stack is searched, not only its top, so that no repeated release slips through.
    void Release(T* element) {
        if (element == nullptr) throw Engine::ArgumentNullError("element");
        if (std::find(_free.rbegin(), _free.rend(), element) != _free.rend()) {
            Engine::PlatformLog::Error("Internal error. Trying to destroy object that is already released to pool.");
            return;
        }
        if (_actionOnRelease) _actionOnRelease(*element);
        _free.push_back(element);
    }

    // The number of objects the pool has created.
    int countAll() const { return static_cast<int>(_all.size()); }

private:
    std::vector<std::unique_ptr<T>> _all;
    std::vector<T*> _free;
    Action _actionOnGet;
    Action _actionOnRelease;
};

}  // namespace Vorn::UI
