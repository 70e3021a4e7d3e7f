#pragma once
// Authored content in the resources folder, loaded by name and cached: the same name always
// yields the same object. An asset's name is its path in the folder without extension
// ("Twists/Lighthouse"); its `name()` is the file name without extension ("Lighthouse").
//
// A JSON asset file holds the asset's fields by name; a "$type" member names a registered
// type when the file holds a subtype of the requested one. A hierarchy file is one tree of
// objects: { "name", "active", "components": [ { "type", "enabled", "fields" } ], "children" }.
// References to objects of the same tree are paths of names from the tree's root ("." is the
// root itself); references to assets are asset names.

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fields.h"

namespace Engine {

class GameObject;
class TypeRegistry;
class World;

class Asset {
public:
    virtual ~Asset() = default;
    const std::string& name() const { return _name; }
    // The path in the resources folder without extension.
    const std::string& assetPath() const { return _path; }
    virtual void Fields(FieldVisitor&) {}

private:
    friend class Assets;
    std::string _name;
    std::string _path;
};

// A malformed asset: names the file and, for JSON, the line and column or the member.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Assets {
public:
    Assets(World& world, std::string root);
    ~Assets();

    const std::string& root() const { return _root; }
    // Full path of a file given by its path in the resources folder.
    std::string FullPath(std::string_view path) const;
    bool Exists(std::string_view path) const;

    // None when there is no such asset; AssetError when it is malformed or of another type.
    template <class T>
    T* Load(std::string_view name) {
        return static_cast<T*>(detail::LoadAssetOf<T>(*this, name));
    }
    // Every asset of the folder (not its subfolders), in name order.
    template <class T>
    std::vector<T*> LoadAll(std::string_view folder) {
        std::vector<T*> all;
        for (auto& name : AssetNames(folder))
            if (auto* a = Load<T>(name)) all.push_back(a);
        return all;
    }
    // Names of the JSON assets of a folder, in name order.
    std::vector<std::string> AssetNames(std::string_view folder) const;
    // A text file by its path with extension; none when absent.
    std::optional<std::string> LoadText(std::string_view path) const;

    // The template object tree of a hierarchy file: outside every scene, never active, owned
    // by the cache. Copy it with GameObject::Instantiate. None when absent.
    GameObject* LoadHierarchy(std::string_view name);

    // Loads `name` as `type` (see detail::LoadAsset).
    Asset* LoadTyped(std::string_view name, const std::type_info& type, Asset* (*create)(), bool (*matches)(const Asset*));
    // Loads the media file at `path` (with extension) as `type`; none when absent.
    Asset* LoadFile(std::string_view path, const std::type_info& type, Asset* (*create)(), bool (*matches)(const Asset*));

    // Assets of `folder` without a "$type" member are of the registered type `typeName`
    // (for example every file of "Endings" is an ending).
    void SetFolderType(std::string folder, std::string typeName) { _folderTypes[std::move(folder)] = std::move(typeName); }

private:
    std::string JsonPath(std::string_view name) const;
    struct Pending;

    World& _world;
    std::string _root;
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> _cache;
    std::map<std::string, std::unique_ptr<GameObject>, std::less<>> _hierarchies;
    std::map<std::string, std::string, std::less<>> _folderTypes;
    // Assets referred to while another is read: cached at once, their fields read after it, one
    // at a time, so that a chain of references of any length needs no deeper stack.
    std::unique_ptr<Pending> _pending;
};

}  // namespace Engine
