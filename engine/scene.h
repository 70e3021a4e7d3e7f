#pragma once
// The scene model: game objects in a hierarchy, each with components.
//
// Activation follows the usual engine rules. When an object becomes active in the hierarchy,
// each of its components is created (Awake, once) and, when enabled, enabled (OnEnable);
// Start runs once, in the start phase of the next frame, before the component's first Update.
// Deactivation disables the components and stops the routines they host. Destroy is deferred
// to the end of the frame; until then the object stays valid. Objects outside any scene (the
// templates held by the asset cache) get no hooks at all.

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/fields.h"
#include "engine/routine.h"

namespace Engine {

class GameObject;
class Scene;
class World;

class Component {
public:
    virtual ~Component();

    GameObject* gameObject() const { return _gameObject; }
    const std::string& name() const;
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // The registered dotted type name (for example "Vorn.Configurator").
    std::string_view TypeName() const;

    // The authored fields, in declaration order.
    virtual void Fields(FieldVisitor&) {}

    template <class T>
    T* GetComponent() const;

    RoutineHandle StartRoutine(Routine routine) { return Engine::StartRoutine(this, std::move(routine)); }
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationPause(bool) {}

private:
    friend class GameObject;
    friend class World;
    friend class HierarchyLoader;
    friend struct RoutineState;
    friend RoutineHandle StartRoutine(Component*, Routine);

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _onEnableCalled = false;
    bool _started = false;
    bool _destroyPending = false;
    std::vector<std::shared_ptr<RoutineState>> _routines;
};

class GameObject {
public:
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // A new active root object in the world's active scene, or under `parent`.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // A copy of `original` and its subtree, fields included; references that pointed inside the
    // original point to the copy's counterparts. Placed under `parent`, or beside the original.
    static GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // Moves the root of `object` into the scene that survives scene changes.
    static void DontDestroyOnLoad(GameObject* object);

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool destroyPending() const { return _destroyPending; }
    // True when this object or one above it is to be destroyed: it goes at the end of the frame.
    bool destroyPendingInHierarchy() const;

    GameObject* parent() const { return _parent; }
    Scene* scene() const { return _scene; }
    World& world() const { return *_world; }
    std::size_t childCount() const { return _children.size(); }
    GameObject* child(std::size_t index) const { return _children.at(index).get(); }
    // Moves this object under `parent` (none: a root of its scene), as the last child.
    void SetParent(GameObject* parent);
    // The child of that name, or a descendant by a path of names joined by "/".
    GameObject* Find(std::string_view path) const;
    // Names from the root down, joined by "/".
    std::string Path() const;
    bool IsDescendantOf(const GameObject& ancestor) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    std::size_t componentCount() const { return _components.size(); }
    Component* component(std::size_t index) const { return _components.at(index).get(); }

    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // Components of this object and its descendants in hierarchy order; inactive objects
    // are skipped unless asked for.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        Walk(includeInactive, [&](const GameObject& o) {
            for (auto& c : o._components)
                if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        });
        return found;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    // Visits this object and its descendants depth first, skipping inactive subtrees unless asked.
    template <class F>
    void Walk(bool includeInactive, F&& visit) const {
        if (!includeInactive && !_activeSelf) return;
        visit(*this);
        for (auto& c : _children) c->Walk(includeInactive, visit);
    }

private:
    friend class Scene;
    friend class World;
    friend class Assets;
    friend class HierarchyLoader;
    GameObject(World& world, std::string name);

    static std::unique_ptr<GameObject> CreateDetached(World& world, std::string name);
    void Attach(std::unique_ptr<GameObject> child);
    std::unique_ptr<GameObject> Detach();
    void SetScene(Scene* scene);
    void UpdateActiveInHierarchy();
    void Activate();
    // Awake once, then OnEnable when enabled, as the object is active.
    void Wake(Component& component);
    void Deactivate();
    void RunDestroy();

    World* _world;
    std::string _name;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyPending = false;
    GameObject* _parent = nullptr;
    Scene* _scene = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

class Scene {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    ~Scene();
    const std::string& name() const { return _name; }
    std::size_t rootCount() const { return _roots.size(); }
    GameObject* root(std::size_t index) const { return _roots.at(index).get(); }
    // A root, or a descendant by a path that starts with a root's name.
    GameObject* Find(std::string_view path) const;
    void AddRoot(std::unique_ptr<GameObject> object);

private:
    friend class World;
    friend class GameObject;
    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}

}  // namespace Engine
