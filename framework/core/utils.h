#pragma once
// Small stateless operations shared by the framework: tolerant conversions (utils_convert.h),
// lookups in loosely typed maps, list searches, scene-object shortcuts, platform tests and a
// file writer.

#include <algorithm>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene.h"
#include "engine/value.h"
#include "framework/core/app_info.h"
#include "framework/core/utils_convert.h"
#include "platform/app.h"

namespace Vorn::Utils {

inline constexpr std::string_view TagIndent50 = "<indent=50%>";
inline constexpr std::string_view TagIndent60 = "<indent=60%>";
extern const std::map<Platform, Engine::RuntimePlatform> PlatformToRPlatform;

// ---- loosely typed maps (a null map is allowed everywhere)

bool IsValue(const Engine::ValueMap* dict, std::string_view key);
// True with the text when the key holds a string; otherwise false and an empty value.
bool TryGetString(const Engine::ValueMap* dict, std::string_view key, std::string& value);
// True when the key holds a non-null value; `value` is the whole Value then.
bool TryGet(const Engine::ValueMap* dict, std::string_view key, Engine::Value& value);
// Key=value pairs in the map's order, joined by ", ".
std::string ToDebugString(const Engine::ValueMap* dict);

// ---- lists

template <class T>
int IndexOf(std::span<const T> array, const T& item) {
    auto it = std::find(array.begin(), array.end(), item);
    return it == array.end() ? -1 : static_cast<int>(it - array.begin());
}
template <class T>
int IndexOf(const std::vector<T>& array, const T& item) {
    return IndexOf(std::span<const T>(array), item);
}
template <class T>
bool Contains(const std::vector<T>& array, const T& item) {
    return IndexOf(array, item) != -1;
}

// The first match, or the default of T (also for a missing list).
template <class T, class Match>
T Find(const std::vector<T>* list, Match&& match) {
    if (!list) return T{};
    for (auto& item : *list)
        if (match(item)) return item;
    return T{};
}
template <class Container, class Match, class T>
bool TryFind(const Container& list, Match&& match, T& item) {
    for (auto& candidate : list)
        if (match(candidate)) {
            item = candidate;
            return true;
        }
    item = T{};
    return false;
}
// The last element; the list must not be empty.
template <class T>
const T& Last(const std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("Last of an empty list");
    return list[list.size() - 1];
}

// ---- scene objects

// A copy of the object carrying `templ`, under `parent` (or beside the template), with the
// template's name and the given active state; its component of the same kind.
template <class T>
T* Copy(const T* templ, Engine::GameObject* parent = nullptr, bool active = true) {
    auto* copy = Engine::GameObject::Instantiate(*templ->gameObject(), parent);
    copy->SetName(templ->gameObject()->name());
    copy->SetActive(active);
    return copy->template GetComponent<T>();
}

// Only when the object's own flag differs.
Engine::GameObject* Activate(Engine::GameObject* object);
Engine::GameObject* Deactivate(Engine::GameObject* object);
template <class T>
T* Activate(T* component) requires std::is_base_of_v<Engine::Component, T> {
    component->gameObject()->SetActive(true);
    return component;
}
template <class T>
T* Deactivate(T* component) requires std::is_base_of_v<Engine::Component, T> {
    component->gameObject()->SetActive(false);
    return component;
}
inline bool ActivateIf(Engine::Component* component, bool value) {
    component->gameObject()->SetActive(value);
    return value;
}

// ---- files

// Replaces the file (creating missing folders) with `text` in UTF-8; logs "Data saved to ".
// Throws std::runtime_error naming the path when it can't be written.
void SaveToFile(const std::string& path, const std::string& text, bool isLog = true);

// ---- platform

bool IsPlatform(Platform platform);
bool IsPlatform(std::initializer_list<Engine::RuntimePlatform> platforms);
bool IsPlatformMobile();
inline bool IsPlatformEditor() { return false; }
std::string ActiveSceneName();

}  // namespace Vorn::Utils
