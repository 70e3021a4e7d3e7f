/*
 * Keeps the object tree and decides when component hooks run. An object in the tree is owned by
 * its parent's child list or its scene's root list, and moves by Detach followed by Attach or
 * AddRoot. Those set the scene first and then call UpdateActiveInHierarchy, which compares the
 * wanted state with the current one and goes down the subtree through Activate or Deactivate.
 * Destroy only marks and queues; RunDestroy runs the final hooks.
 */
#include "engine/scene.h"

#include <algorithm>
#include <stdexcept>

#include "engine/world.h"

namespace Engine {

// ---- Component

Component::~Component() = default;

const std::string& Component::name() const { return _gameObject->name(); }

bool Component::isActiveAndEnabled() const { return _enabled && _gameObject && _gameObject->activeInHierarchy(); }

std::string_view Component::TypeName() const { return _gameObject->world().types().NameOf(typeid(*this)); }

// On an inactive object only the flag changes, and Wake reads it on activation. `_onEnableCalled`
// pairs the hooks: OnDisable runs only after an OnEnable.
void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!_gameObject || !_gameObject->activeInHierarchy() || _destroyPending) return;
    if (enabled && !_onEnableCalled) {
        _onEnableCalled = true;
        OnEnable();
        if (!_started) _gameObject->world().QueueStart(this);
    } else if (!enabled && _onEnableCalled) {
        _onEnableCalled = false;
        OnDisable();
    }
}

void Component::StopAllRoutines() {
    // Stop erases from `_routines`, so the loop needs a copy, which also keeps each state alive
    // during its Stop.
    auto routines = _routines;
    for (auto& r : routines) r->Stop();
}

Component* detail::FindComponent(const GameObject& object, bool (*matches)(const Component*)) {
    for (std::size_t i = 0; i < object.componentCount(); ++i)
        if (matches(object.component(i))) return object.component(i);
    return nullptr;
}

// ---- GameObject

GameObject::GameObject(World& world, std::string name) : _world(&world), _name(std::move(name)) {}

GameObject::~GameObject() = default;

std::unique_ptr<GameObject> GameObject::CreateDetached(World& world, std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(world, std::move(name)));
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    auto& world = parent ? parent->world() : World::Current();
    auto object = CreateDetached(world, std::move(name));
    auto* raw = object.get();
    if (parent) parent->Attach(std::move(object));
    else world.activeScene().AddRoot(std::move(object));
    return raw;
}

bool GameObject::destroyPendingInHierarchy() const {
    for (auto* object = this; object; object = object->_parent)
        if (object->_destroyPending) return true;
    return false;
}

// What is already going, by itself or with an object above it, is not queued again: that entry
// could only point at freed memory once the doomed ancestor is gone.
void GameObject::Destroy(GameObject* object) {
    if (!object || object->destroyPendingInHierarchy()) return;
    object->_destroyPending = true;
    object->world().QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (!component || component->_destroyPending || component->gameObject()->destroyPendingInHierarchy()) return;
    // From here on Activate skips the component and SetEnabled runs no hooks on it.
    component->_destroyPending = true;
    component->gameObject()->world().QueueDestroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    auto* root = object;
    while (root->_parent) root = root->_parent;
    auto& persistent = root->world().persistentScene();
    if (root->_scene == &persistent) return;
    persistent.AddRoot(root->Detach());
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    UpdateActiveInHierarchy();
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == _parent) return;
    // Checked before Detach, while the old list still owns the object. With A above B above C,
    // moving A under C would cut the three off in a ring.
    if (parent && (parent == this || parent->IsDescendantOf(*this)))
        throw std::invalid_argument("Can't move '" + _name + "' under its own descendant");
    auto* scene = _scene;
    auto self = Detach();
    if (parent) parent->Attach(std::move(self));
    else if (scene) scene->AddRoot(std::move(self));
    else throw std::logic_error("'" + _name + "' has no scene to become a root of");
}

// Takes one name per round: "Panel/Title" is cut at 5 into "Panel" and the rest "Title". The first
// child wins among equal names, a missing name gives null, and an empty path gives this object.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        auto cut = path.find('/');
        auto part = path.substr(0, cut);
        path = cut == std::string_view::npos ? std::string_view() : path.substr(cut + 1);
        const GameObject* next = nullptr;
        for (auto& c : at->_children)
            if (c->_name == part) {
                next = c.get();
                break;
            }
        at = next;
    }
    return const_cast<GameObject*>(at);
}

std::string GameObject::Path() const { return _parent ? _parent->Path() + "/" + _name : _name; }

// An object is not its own descendant, so SetParent tests that case separately.
bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
    for (auto* p = _parent; p; p = p->_parent)
        if (p == &ancestor) return true;
    return false;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    auto* raw = component.get();
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    // The component is already linked and stored, so its hooks can reach the object and find it
    // there. On an inactive object it waits for Activate.
    if (_activeInHierarchy) Wake(*raw);
    return raw;
}

void GameObject::Attach(std::unique_ptr<GameObject> child) {
    auto* raw = child.get();
    raw->_parent = this;
    _children.push_back(std::move(child));
    raw->SetScene(_scene);
    raw->UpdateActiveInHierarchy();
}

// Hands ownership to the caller, or returns null when neither list holds the object. `_scene` and
// `_activeInHierarchy` stay as they were, so moving between two active places runs no hooks.
std::unique_ptr<GameObject> GameObject::Detach() {
    std::unique_ptr<GameObject> self;
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
        if (it == list.end()) return;
        self = std::move(*it);
        list.erase(it);
    };
    if (_parent) take(_parent->_children);
    else if (_scene) take(_scene->_roots);
    _parent = nullptr;
    return self;
}

void GameObject::SetScene(Scene* scene) {
    _scene = scene;
    for (auto& c : _children) c->SetScene(scene);
}

void GameObject::UpdateActiveInHierarchy() {
    // An object without a scene or marked for destruction counts as inactive, as does one whose
    // own flag is set but whose parent is inactive.
    bool should = _activeSelf && _scene && !_destroyPending && (!_parent || _parent->_activeInHierarchy);
    if (should && !_activeInHierarchy) Activate();
    else if (!should && _activeInHierarchy) Deactivate();
}

// Components wake before children. A hook may deactivate this object again, so both loops recheck
// the flag and leave the rest asleep.
void GameObject::Activate() {
    _activeInHierarchy = true;
    // Hooks may add components or children, so both lists are walked by index.
    for (std::size_t i = 0; i < _components.size() && _activeInHierarchy; ++i)
        if (!_components[i]->_destroyPending) Wake(*_components[i]);
    for (std::size_t i = 0; i < _children.size() && _activeInHierarchy; ++i) _children[i]->UpdateActiveInHierarchy();
}

void GameObject::Wake(Component& c) {
    if (!c._awoken) {
        c._awoken = true;
        c.Awake();
    }
    // Tested after Awake, which may have disabled the component or deactivated the object. On a
    // later activation Awake is skipped and OnEnable runs again, but Start is queued only if it
    // hasn't run.
    if (_activeInHierarchy && c._enabled && !c._onEnableCalled) {
        c._onEnableCalled = true;
        c.OnEnable();
        if (!c._started) _world->QueueStart(&c);
    }
}

void GameObject::Deactivate() {
    _activeInHierarchy = false;
    for (std::size_t i = 0; i < _components.size(); ++i) {
        auto* c = _components[i].get();
        if (c->_onEnableCalled) {
            c->_onEnableCalled = false;
            c->OnDisable();
        }
        // Outside the test above, because a disabled component can still host routines.
        c->StopAllRoutines();
    }
    for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->UpdateActiveInHierarchy();
}

// Deactivating first gives the whole subtree its OnDisable before the first OnDestroy; then
// parents go before children. Components that never woke get no OnDestroy, and clearing `_awoken`
// prevents a second one. Nothing is freed here.
void GameObject::RunDestroy() {
    _destroyPending = true;
    if (_activeInHierarchy) Deactivate();
    for (auto& c : _components) {
        c->StopAllRoutines();
        if (c->_awoken) {
            c->_awoken = false;
            c->OnDestroy();
        }
    }
    for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->RunDestroy();
}

// ---- Scene

Scene::~Scene() = default;

GameObject* Scene::Find(std::string_view path) const {
    auto cut = path.find('/');
    auto rootName = path.substr(0, cut);
    for (auto& r : _roots)
        if (r->name() == rootName) return cut == std::string_view::npos ? r.get() : r->Find(path.substr(cut + 1));
    return nullptr;
}

void Scene::AddRoot(std::unique_ptr<GameObject> object) {
    auto* raw = object.get();
    raw->_parent = nullptr;
    _roots.push_back(std::move(object));
    raw->SetScene(this);
    // Last, since activation needs the scene and its hooks may look the object up among the roots.
    raw->UpdateActiveInHierarchy();
}

}  // namespace Engine
