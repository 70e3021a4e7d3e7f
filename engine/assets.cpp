/*
 * Turns JSON files under a root folder into cached assets and object trees, and registers media
 * files by path without reading them. A JSON asset is put in the cache first and filled in
 * afterwards from a queue, which the outermost load works through; loads made while fields are
 * being read only add to it. A hierarchy is built whole, then has its fields read, and is cached
 * only once that has succeeded. JSON errors leave the loading functions as AssetError, and a
 * missing file gives null. A video clip is probed when its info is first asked for.
 */
#include "engine/assets.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/json.h"
#include "engine/json_fields.h"
#include "engine/media_assets.h"
#include "engine/world.h"

namespace fs = std::filesystem;

namespace Engine {

// Builds a template tree from a hierarchy file: the objects and components first, then the
// fields, so that references may point anywhere in the tree.
class HierarchyLoader {
public:
    HierarchyLoader(World& world, Assets& assets, std::string source) : _world(world), _assets(assets), _source(std::move(source)) {}

    std::unique_ptr<GameObject> Load(const Json& json) {
        auto root = Build(json, "");
        // Set before any field is read, because Resolve looks up paths from it.
        _root = root.get();
        // Parents come before children here, since Build queues an object's own components before
        // it descends. If a reader throws, `root` takes the whole unfinished tree with it.
        for (auto& pending : _pending) {
            JsonFieldReader reader(*pending.fields, _source + ": " + pending.where, &_assets,
                                   [this](std::string_view path) { return Resolve(path); }, true);
            pending.component->Fields(reader);
            reader.Finish();
        }
        return root;
    }

private:
    // Holds bare pointers. The component is owned by its object through a unique_ptr and keeps its
    // address as lists grow; the fields lie inside the JSON given to Load, which must therefore
    // live until Load returns.
    struct Pending {
        Component* component;
        const Json* fields;
        std::string where;
    };

    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw AssetError(_source + ": " + (where.empty() ? "/" : where) + ": " + what);
    }

    // `where` grows with the recursion into a path such as "/children/0/components/1", which error
    // messages quote; the root's is empty and shown as "/". Unknown members are refused, so a
    // misspelt key is reported rather than ignored.
    std::unique_ptr<GameObject> Build(const Json& json, const std::string& where) {
        if (!json.is_object()) Fail(where, "expected an object");
        auto nameIt = json.find("name");
        if (nameIt == json.end() || !nameIt->is_string()) Fail(where, "every object needs a \"name\" string");
        for (auto& [key, value] : json.items())
            if (key != "name" && key != "active" && key != "components" && key != "children") Fail(where, "unknown member '" + key + "'");
        auto object = GameObject::CreateDetached(_world, nameIt->get<std::string>());
        if (auto it = json.find("active"); it != json.end()) {
            if (!it->is_boolean()) Fail(where + "/active", "expected true or false");
            object->_activeSelf = it->get<bool>();
        }
        if (auto it = json.find("components"); it != json.end()) {
            if (!it->is_array()) Fail(where + "/components", "expected a list");
            for (std::size_t i = 0; i < it->size(); ++i) AddComponent(*object, (*it)[i], where + "/components/" + std::to_string(i));
        }
        if (auto it = json.find("children"); it != json.end()) {
            if (!it->is_array()) Fail(where + "/children", "expected a list");
            for (std::size_t i = 0; i < it->size(); ++i) {
                auto child = Build((*it)[i], where + "/children/" + std::to_string(i));
                // The back pointer stays valid when `object` is returned, because only ownership
                // moves and not the object itself.
                child->_parent = object.get();
                object->_children.push_back(std::move(child));
            }
        }
        return object;
    }

    void AddComponent(GameObject& object, const Json& json, const std::string& where) {
        if (!json.is_object()) Fail(where, "expected an object");
        auto typeIt = json.find("type");
        if (typeIt == json.end() || !typeIt->is_string()) Fail(where, "every component needs a \"type\" string");
        for (auto& [key, value] : json.items())
            if (key != "type" && key != "enabled" && key != "fields") Fail(where, "unknown member '" + key + "'");
        auto type = typeIt->get<std::string>();
        auto component = _world.types().CreateComponent(type);
        if (!component) Fail(where, "unknown component type '" + type + "'");
        if (auto it = json.find("enabled"); it != json.end()) {
            if (!it->is_boolean()) Fail(where + "/enabled", "expected true or false");
            component->_enabled = it->get<bool>();
        }
        component->_gameObject = &object;
        // The pointer has to be taken before the next line moves the component into the object.
        // Fields wait in the list, since a reference may name an object that isn't built yet.
        if (auto it = json.find("fields"); it != json.end()) _pending.push_back({component.get(), &*it, where + " (" + type + ")"});
        object._components.push_back(std::move(component));
    }

    // Paths start at the tree's root, whichever object the referring component sits on.
    GameObject* Resolve(std::string_view path) const {
        if (path == ".") return _root;
        return _root->Find(path);
    }

    World& _world;
    Assets& _assets;
    std::string _source;
    GameObject* _root = nullptr;
    std::vector<Pending> _pending;
};

namespace {

// Binary mode keeps line endings as they are in the file. A file that can't be opened reads as
// empty text, so LoadText checks that it exists first.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Json Parse(std::string_view text, const std::string& file) {
    try {
        return ParseJsonText(text, file);
    } catch (const JsonError& e) {
        throw AssetError(e.what());
    }
}

}  // namespace

// The entry owns its JSON because a nested LoadTyped returns before its entry is read. The asset
// itself belongs to the cache.
struct Assets::Pending {
    struct Entry {
        Asset* asset;
        Json json;
        std::string file;
    };
    std::deque<Entry> queue;
    // What the load in progress cached: all of it goes when any of it fails, so that nothing
    // kept points at an asset that was never read.
    std::vector<std::string> cached;
    bool reading = false;
};

Assets::Assets(World& world, std::string root) : _world(world), _root(std::move(root)), _pending(std::make_unique<Pending>()) {}

// Defined here because Pending is incomplete in the header, where its unique_ptr couldn't be
// destroyed.
Assets::~Assets() = default;

std::string Assets::FullPath(std::string_view path) const { return (fs::path(_root) / fs::path(path)).string(); }

bool Assets::Exists(std::string_view path) const {
    // With an error code, a path that can't be examined counts as absent instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(FullPath(path), ec);
}

std::string Assets::JsonPath(std::string_view name) const { return std::string(name) + ".json"; }

std::vector<std::string> Assets::AssetNames(std::string_view folder) const {
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that can't be opened gives an empty list. "Lighthouse.json" in "Twists" becomes
    // "Twists/Lighthouse", with forward slashes on every platform, so the names match the cache's
    // keys.
    for (auto& entry : fs::directory_iterator(FullPath(folder), ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        names.push_back((fs::path(folder) / entry.path().stem()).generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> Assets::LoadText(std::string_view path) const {
    if (!Exists(path)) return std::nullopt;
    return ReadFile(FullPath(path));
}

// The type comes from "$type" if present, else from the folder, else from `create`; a null
// `create` means the file has to name it. A missing file isn't remembered, so a later call looks
// on disk again.
Asset* Assets::LoadTyped(std::string_view name, const std::type_info& type, Asset* (*create)(), bool (*matches)(const Asset*)) {
    // During a load this can return an asset whose fields are still unread. That is what lets two
    // assets refer to each other, so a Fields method may keep such a pointer but can't count on
    // its contents.
    if (auto it = _cache.find(name); it != _cache.end()) {
        if (!matches(it->second.get()))
            throw AssetError(JsonPath(name) + ": the asset is a " + std::string(_world.types().NameOf(typeid(*it->second))) +
                             ", not a " + std::string(_world.types().NameOf(type)));
        return it->second.get();
    }
    auto file = JsonPath(name);
    auto text = LoadText(file);
    if (!text) return nullptr;
    auto json = Parse(*text, file);
    if (!json.is_object()) throw AssetError(file + ": expected a JSON object");

    std::unique_ptr<Asset> asset;
    if (auto it = json.find("$type"); it != json.end()) {
        if (!it->is_string()) throw AssetError(file + ": \"$type\" must be a type name");
        asset = _world.types().CreateAsset(it->get<std::string>());
        if (!asset) throw AssetError(file + ": unknown asset type '" + it->get<std::string>() + "'");
        if (!matches(asset.get()))
            throw AssetError(file + ": the asset is a " + it->get<std::string>() + ", not a " + std::string(_world.types().NameOf(type)));
        // Taken out so that the reader is left with the asset's fields alone.
        json.erase("$type");
    } else if (auto folderType = _folderTypes.find(fs::path(name).parent_path().generic_string()); folderType != _folderTypes.end()) {
        // Only the direct parent folder is looked up: a type set for "Endings" covers
        // "Endings/Rain" but not "Endings/Old/Rain".
        asset = _world.types().CreateAsset(folderType->second);
        if (!asset || !matches(asset.get()))
            throw AssetError(file + ": the assets of its folder are " + folderType->second + ", not " +
                             std::string(_world.types().NameOf(type)));
    } else if (create) {
        asset.reset(create());
    } else {
        throw AssetError(file + ": \"$type\" must name the asset's type");
    }
    asset->_path = std::string(name);
    // The name has no extension to remove, and stem() would cut "Part 1.5" down to "Part 1".
    asset->_name = fs::path(name).filename().string();

    // Cached before its fields are read, so that assets may refer to each other.
    auto* raw = asset.get();
    _cache.emplace(std::string(name), std::move(asset));
    auto& pending = *_pending;
    pending.cached.emplace_back(name);
    pending.queue.push_back({raw, std::move(json), file});
    // An asset referred to while another is read waits its turn in the queue.
    if (pending.reading) return raw;
    pending.reading = true;
    try {
        // If A refers to B and C, reading A queues both and returns to A; B is read next, then C.
        // If B refers back to A, it finds A in the cache. The nesting stays one call deep however
        // long the chain is.
        while (!pending.queue.empty()) {
            // Moved out of the queue first, because the reader refers to this JSON while nested
            // loads append to the queue.
            auto entry = std::move(pending.queue.front());
            pending.queue.pop_front();
            JsonFieldReader reader(entry.json, entry.file, this, {}, true);
            entry.asset->Fields(reader);
            reader.Finish();
        }
    } catch (...) {
        // Erasing destroys the assets that entries still in the queue point at, so the queue is
        // emptied with them, and `reading` goes back to false so that the next load can start.
        // Assets from loads that had already finished aren't in this list and stay cached.
        for (auto& cached : pending.cached) _cache.erase(cached);
        pending = {};
        // Rethrows to sort by type: a JsonError becomes an AssetError, anything else passes
        // through unchanged.
        try {
            throw;
        } catch (const JsonError& e) {
            throw AssetError(e.what());
        }
    }
    // Forgotten on success, or a later failed load would throw these assets away too.
    pending.cached.clear();
    pending.reading = false;
    return raw;
}

// Shares the cache with JSON assets, but its keys keep the extension, so "Clips/Intro.mp4" and
// "Clips/Intro" are separate entries. Files loaded here aren't rolled back when a JSON load that
// refers to them fails.
Asset* Assets::LoadFile(std::string_view path, const std::type_info& type, Asset* (*create)(), bool (*matches)(const Asset*)) {
    if (auto it = _cache.find(path); it != _cache.end()) {
        if (!matches(it->second.get()))
            throw AssetError(std::string(path) + ": the file is already loaded as another kind of asset than " + type.name());
        return it->second.get();
    }
    if (!Exists(path)) return nullptr;
    std::unique_ptr<Asset> asset(create());
    asset->_path = std::string(path);
    asset->_name = fs::path(path).stem().string();
    // The cast is unchecked, so `create` must make a FileAsset.
    static_cast<FileAsset&>(*asset)._fullPath = FullPath(path);
    auto* raw = asset.get();
    _cache.emplace(std::string(path), std::move(asset));
    return raw;
}

GameObject* Assets::LoadHierarchy(std::string_view name) {
    if (auto it = _hierarchies.find(name); it != _hierarchies.end()) return it->second.get();
    auto file = JsonPath(name);
    auto text = LoadText(file);
    if (!text) return nullptr;
    // Has to outlive the call to Load, which keeps pointers into it between its two passes.
    auto json = Parse(*text, file);
    HierarchyLoader loader(_world, *this, file);
    std::unique_ptr<GameObject> root;
    try {
        root = loader.Load(json);
    } catch (const JsonError& e) {
        throw AssetError(e.what());
    }
    auto* raw = root.get();
    // Reached only with a complete tree. After a failure the next call reads the file again, while
    // assets that the tree's fields had loaded stay cached.
    _hierarchies.emplace(std::string(name), std::move(root));
    return raw;
}

Asset* detail::LoadFileAsset(Assets& assets, std::string_view path, const std::type_info& type, Asset* (*create)(),
                             bool (*matches)(const Asset*)) {
    return assets.LoadFile(path, type, create, matches);
}

Asset* detail::LoadAsset(Assets& assets, std::string_view name, const std::type_info& type, Asset* (*create)(),
                         bool (*matches)(const Asset*)) {
    return assets.LoadTyped(name, type, create, matches);
}

}  // namespace Engine

namespace Engine {

const std::optional<VideoInfo>& VideoClip::info() const {
    if (!_probed) {
        // Set before the probe, so a clip that fails is not probed again: later calls return the
        // same empty info, and the reason stays in `_infoError`. The first call needs a current
        // world.
        _probed = true;
        _info = World::Current().ProbeVideo(*this, _infoError);
    }
    return _info;
}

}  // namespace Engine
