#pragma once
// Authored fields. A type lists its fields once, in declaration order:
//
//     void Fields(Engine::FieldVisitor& v) { Base::Fields(v); v("_store", _store); v("LogTags", LogTags); }
//
// and the same list loads it from JSON, clones it and dumps it. Supported fields: bool,
// 32/64-bit integers, float, double, string, named enumerations, loosely typed values,
// references to scene objects, components and assets, nested records (types with their own
// Fields) and vectors of any of these.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/enum_names.h"
#include "engine/value.h"

namespace Engine {

class GameObject;
class Component;
class Asset;
class FileAsset;
class Assets;
class FieldVisitor;

template <class T>
concept FieldList = requires(T& t, FieldVisitor& v) { t.Fields(v); };

// A record whose fields can be listed through a base reference.
class Record {
public:
    virtual ~Record() = default;
    virtual void Fields(FieldVisitor& v) = 0;
};

struct EnumSlot {
    void* field;
    std::int64_t (*get)(const void* field);
    void (*set)(void* field, std::int64_t value);
    std::string (*toName)(std::int64_t value);
    std::optional<std::int64_t> (*fromName)(std::string_view name);
};

struct ComponentSlot {
    void* field;
    const std::type_info& type;
    Component* (*get)(const void* field);
    bool (*set)(void* field, Component* value);  // false when the value is not of the field's type
    Component* (*find)(const GameObject& object);  // the object's first component of the field's type
};

struct AssetSlot {
    void* field;
    const std::type_info& type;
    Asset* (*get)(const void* field);
    bool (*set)(void* field, Asset* value);
    Asset* (*load)(Assets& assets, std::string_view name);  // none when absent
};

struct RecordSlot {
    void* record;
    void (*fields)(void* record, FieldVisitor& v);
};

struct ListSlot {
    void* list;
    std::size_t (*size)(const void* list);
    void (*resize)(void* list, std::size_t size);
    void (*element)(void* list, std::size_t index, FieldVisitor& v);  // visits the element under the name ""
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    template <class T>
    void operator()(std::string_view name, T& field);

    virtual void Visit(std::string_view name, bool& field) = 0;
    virtual void Visit(std::string_view name, std::int32_t& field) = 0;
    virtual void Visit(std::string_view name, std::int64_t& field) = 0;
    virtual void Visit(std::string_view name, std::uint64_t& field) = 0;
    virtual void Visit(std::string_view name, float& field) = 0;
    virtual void Visit(std::string_view name, double& field) = 0;
    virtual void Visit(std::string_view name, std::string& field) = 0;
    virtual void Visit(std::string_view name, Value& field) = 0;
    virtual void VisitEnum(std::string_view name, const EnumSlot& slot) = 0;
    virtual void VisitObject(std::string_view name, GameObject*& field) = 0;
    virtual void VisitComponent(std::string_view name, const ComponentSlot& slot) = 0;
    virtual void VisitAsset(std::string_view name, const AssetSlot& slot) = 0;
    virtual void VisitRecord(std::string_view name, const RecordSlot& slot) = 0;
    virtual void VisitList(std::string_view name, const ListSlot& slot) = 0;
};

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
constexpr bool IsLeaf = std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t> ||
                        std::is_same_v<T, std::uint64_t> || std::is_same_v<T, float> || std::is_same_v<T, double> ||
                        std::is_same_v<T, std::string> || std::is_same_v<T, Value>;

template <class P>
concept ComponentPointer = std::is_pointer_v<P> && std::is_base_of_v<Component, std::remove_pointer_t<P>>;
template <class P>
concept AssetPointer = std::is_pointer_v<P> && std::is_base_of_v<Asset, std::remove_pointer_t<P>>;

// The object's first component for which `matches` holds (scene.cpp).
Component* FindComponent(const GameObject& object, bool (*matches)(const Component*));
// The asset of that name, loaded as `type` (a type with a default instance made by `create`,
// or the type named in the file); none when absent (assets.cpp).
Asset* LoadAsset(Assets& assets, std::string_view name, const std::type_info& type, Asset* (*create)(),
                 bool (*matches)(const Asset*));

template <class T>
Component* FindComponentOf(const GameObject& object) {
    return FindComponent(object, [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
}

// A media file by its path with extension; none when absent (assets.cpp).
Asset* LoadFileAsset(Assets& assets, std::string_view path, const std::type_info& type, Asset* (*create)(),
                     bool (*matches)(const Asset*));

template <class T>
Asset* LoadAssetOf(Assets& assets, std::string_view name) {
    if constexpr (std::is_base_of_v<FileAsset, T>) {
        return LoadFileAsset(assets, name, typeid(T), [] { return static_cast<Asset*>(new T()); },
                             [](const Asset* a) { return dynamic_cast<const T*>(a) != nullptr; });
    }
    Asset* (*create)() = nullptr;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) create = [] { return static_cast<Asset*>(new T()); };
    return LoadAsset(assets, name, typeid(T), create, [](const Asset* a) { return dynamic_cast<const T*>(a) != nullptr; });
}

template <class E>
EnumSlot MakeEnumSlot(E& field) {
    return {&field, [](const void* f) { return static_cast<std::int64_t>(*static_cast<const E*>(f)); },
            [](void* f, std::int64_t v) { *static_cast<E*>(f) = static_cast<E>(v); },
            [](std::int64_t v) { return EnumToString(static_cast<E>(v)); },
            [](std::string_view n) -> std::optional<std::int64_t> {
                if (auto e = EnumFromName<E>(n)) return static_cast<std::int64_t>(*e);
                return std::nullopt;
            }};
}

template <class T>
ComponentSlot MakeComponentSlot(T*& field) {
    return {&field, typeid(T), [](const void* f) -> Component* { return *static_cast<T* const*>(f); },
            [](void* f, Component* c) {
                if (!c) {
                    *static_cast<T**>(f) = nullptr;
                    return true;
                }
                auto* typed = dynamic_cast<T*>(c);
                if (!typed) return false;
                *static_cast<T**>(f) = typed;
                return true;
            },
            &FindComponentOf<T>};
}

template <class T>
AssetSlot MakeAssetSlot(T*& field) {
    return {&field, typeid(T), [](const void* f) -> Asset* { return *static_cast<T* const*>(f); },
            [](void* f, Asset* a) {
                if (!a) {
                    *static_cast<T**>(f) = nullptr;
                    return true;
                }
                auto* typed = dynamic_cast<T*>(a);
                if (!typed) return false;
                *static_cast<T**>(f) = typed;
                return true;
            },
            &LoadAssetOf<T>};
}

}  // namespace detail

template <class T>
void FieldVisitor::operator()(std::string_view name, T& field) {
    if constexpr (detail::IsLeaf<T>) {
        Visit(name, field);
    } else if constexpr (NamedEnum<T>) {
        VisitEnum(name, detail::MakeEnumSlot(field));
    } else if constexpr (std::is_same_v<T, GameObject*>) {
        VisitObject(name, field);
    } else if constexpr (detail::ComponentPointer<T>) {
        VisitComponent(name, detail::MakeComponentSlot(field));
    } else if constexpr (detail::AssetPointer<T>) {
        VisitAsset(name, detail::MakeAssetSlot(field));
    } else if constexpr (detail::IsVector<T>::value) {
        using Element = typename T::value_type;
        static_assert(!std::is_same_v<Element, bool>, "use std::vector<int> or a record for lists of flags");
        VisitList(name, ListSlot{&field, [](const void* l) { return static_cast<const T*>(l)->size(); },
                                 [](void* l, std::size_t n) { static_cast<T*>(l)->resize(n); },
                                 [](void* l, std::size_t i, FieldVisitor& v) { v("", (*static_cast<T*>(l))[i]); }});
    } else if constexpr (FieldList<T>) {
        VisitRecord(name, RecordSlot{&field, [](void* r, FieldVisitor& v) { static_cast<T*>(r)->Fields(v); }});
    } else {
        static_assert(sizeof(T) == 0, "this type can't be an authored field");
    }
}

}  // namespace Engine
