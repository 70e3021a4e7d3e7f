#pragma once
// Component and asset types by their dotted names, so that authored hierarchies and assets
// can name them and copies can be made of them.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

namespace Engine {

class Component;
class Asset;

class TypeRegistry {
public:
    template <class T>
    void RegisterComponent(std::string name) {
        Add(_components, typeid(T), std::move(name), [] { return std::unique_ptr<Component>(new T()); });
    }
    template <class T>
    void RegisterAsset(std::string name) {
        Add(_assets, typeid(T), std::move(name), [] { return std::unique_ptr<Asset>(new T()); });
    }

    // None when the name is not registered.
    std::unique_ptr<Component> CreateComponent(std::string_view name) const;
    std::unique_ptr<Asset> CreateAsset(std::string_view name) const;
    // The registered name of a type, or empty.
    std::string_view NameOf(const std::type_info& type) const;

private:
    template <class Base>
    struct Kind {
        std::unordered_map<std::string, std::function<std::unique_ptr<Base>()>> byName;
    };
    template <class Base>
    void Add(Kind<Base>& kind, const std::type_info& type, std::string name,
             std::type_identity_t<std::function<std::unique_ptr<Base>()>> make) {
        _names[std::type_index(type)] = name;
        kind.byName[std::move(name)] = std::move(make);
    }

    Kind<Component> _components;
    Kind<Asset> _assets;
    std::unordered_map<std::type_index, std::string> _names;
};

}  // namespace Engine
