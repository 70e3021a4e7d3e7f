#pragma once
// Temporary lists for frequent paths: one pool of lists per element type, shared by every
// user on the main thread and created on first use. A released list is emptied and keeps its
// capacity, so borrowing it again doesn't allocate.

#include <vector>

#include "framework/collections/object_pool.h"

namespace Vorn::UI {

template <class T>
class ListPool {
public:
    // An empty list, to be given back with Release.
    static std::vector<T>* Get() { return Pool().Get(); }

    static void Release(std::vector<T>* list) { Pool().Release(list); }

private:
    static ObjectPool<std::vector<T>>& Pool() {
        static ObjectPool<std::vector<T>> pool(nullptr, [](std::vector<T>& list) { list.clear(); });
        return pool;
    }
};

}  // namespace Vorn::UI
