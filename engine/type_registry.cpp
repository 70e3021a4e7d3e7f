/*
 * Looks up factories and names in hash maps filled at registration; an unregistered name gives
 * null and an unregistered type an empty view.
 */
#include "engine/type_registry.h"

#include "engine/assets.h"
#include "engine/scene.h"

namespace Engine {

std::unique_ptr<Component> TypeRegistry::CreateComponent(std::string_view name) const {
    auto it = _components.byName.find(std::string(name));
    return it == _components.byName.end() ? nullptr : it->second();
}

std::unique_ptr<Asset> TypeRegistry::CreateAsset(std::string_view name) const {
    auto it = _assets.byName.find(std::string(name));
    return it == _assets.byName.end() ? nullptr : it->second();
}

// The view points into the string held in _names, so it must not outlive the registry or a new
// registration of the type.
std::string_view TypeRegistry::NameOf(const std::type_info& type) const {
    auto it = _names.find(std::type_index(type));
    return it == _names.end() ? std::string_view() : std::string_view(it->second);
}

}  // namespace Engine
