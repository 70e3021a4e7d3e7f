// Copies of object trees: the structure first, then every component's authored fields, with
// references into the original tree remapped to the copy.

#include <stdexcept>
#include <unordered_map>
#include <variant>

#include "engine/assets.h"
#include "engine/world.h"

namespace Engine {
namespace {

// The length of a list, as a type of its own, so that std::get in Restore can't mistake a count
// for an integer field's value.
struct ListSize {
    std::size_t count;
};
using Leaf = std::variant<bool, std::int32_t, std::int64_t, std::uint64_t, float, double, std::string, Value, GameObject*,
                          Component*, Asset*, ListSize>;

// Records the visited fields' values in visiting order.
class Capture : public FieldVisitor {
public:
    // Flat and without field names: a value is identified only by its position, so the copy must
    // visit its fields in exactly the same order.
    std::vector<Leaf> leaves;

    void Visit(std::string_view, bool& f) override { leaves.emplace_back(f); }
    void Visit(std::string_view, std::int32_t& f) override { leaves.emplace_back(f); }
    void Visit(std::string_view, std::int64_t& f) override { leaves.emplace_back(f); }
    void Visit(std::string_view, std::uint64_t& f) override { leaves.emplace_back(f); }
    void Visit(std::string_view, float& f) override { leaves.emplace_back(f); }
    void Visit(std::string_view, double& f) override { leaves.emplace_back(f); }
    void Visit(std::string_view, std::string& f) override { leaves.emplace_back(f); }
    void Visit(std::string_view, Value& f) override { leaves.emplace_back(f); }
    // An enum is stored as the std::int64_t that Restore asks for; another alternative would make
    // its std::get throw.
    void VisitEnum(std::string_view, const EnumSlot& s) override { leaves.emplace_back(s.get(s.field)); }
    void VisitObject(std::string_view, GameObject*& f) override { leaves.emplace_back(f); }
    void VisitComponent(std::string_view, const ComponentSlot& s) override { leaves.emplace_back(s.get(s.field)); }
    void VisitAsset(std::string_view, const AssetSlot& s) override { leaves.emplace_back(s.get(s.field)); }
    // A record adds no leaf of its own: its fields go straight into the same flat sequence.
    void VisitRecord(std::string_view, const RecordSlot& s) override { s.fields(s.record, *this); }
    // The count goes before the elements, because Restore has to resize its list before it can
    // visit them. A list of two ints 7 and 9 becomes the leaves ListSize{2}, 7, 9.
    void VisitList(std::string_view, const ListSlot& s) override {
        auto n = s.size(s.list);
        leaves.emplace_back(ListSize{n});
        for (std::size_t i = 0; i < n; ++i) s.element(s.list, i, *this);
    }
};

// Writes recorded values into an object of the same type, remapping references.
class Restore : public FieldVisitor {
public:
    // Keeps references only, so the leaves and both maps must outlive this visitor.
    Restore(const std::vector<Leaf>& leaves, const std::unordered_map<const GameObject*, GameObject*>& objects,
            const std::unordered_map<const Component*, Component*>& components)
        : _leaves(leaves), _objects(objects), _components(components) {}

    void Visit(std::string_view, bool& f) override { f = Next<bool>(); }
    void Visit(std::string_view, std::int32_t& f) override { f = Next<std::int32_t>(); }
    void Visit(std::string_view, std::int64_t& f) override { f = Next<std::int64_t>(); }
    void Visit(std::string_view, std::uint64_t& f) override { f = Next<std::uint64_t>(); }
    void Visit(std::string_view, float& f) override { f = Next<float>(); }
    void Visit(std::string_view, double& f) override { f = Next<double>(); }
    void Visit(std::string_view, std::string& f) override { f = Next<std::string>(); }
    void Visit(std::string_view, Value& f) override { f = Next<Value>(); }
    void VisitEnum(std::string_view, const EnumSlot& s) override { s.set(s.field, Next<std::int64_t>()); }
    // A reference into the copied tree turns into its counterpart there. A pointer that the map
    // doesn't hold, null or an object outside the tree, is kept as it is.
    void VisitObject(std::string_view, GameObject*& f) override {
        auto* o = Next<GameObject*>();
        auto it = _objects.find(o);
        f = it == _objects.end() ? o : it->second;
    }
    // The same rule for components: one from the copied tree is replaced, another one or null
    // stays.
    void VisitComponent(std::string_view, const ComponentSlot& s) override {
        auto* c = Next<Component*>();
        auto it = _components.find(c);
        s.set(s.field, it == _components.end() ? c : it->second);
    }
    // Assets aren't remapped, so the copy shares them with the original.
    void VisitAsset(std::string_view, const AssetSlot& s) override { s.set(s.field, Next<Asset*>()); }
    void VisitRecord(std::string_view, const RecordSlot& s) override { s.fields(s.record, *this); }
    // Resizing comes first so that element i exists when it is visited; it also drops surplus
    // elements that the new component's list may hold by default.
    void VisitList(std::string_view, const ListSlot& s) override {
        auto n = Next<ListSize>().count;
        s.resize(s.list, n);
        for (std::size_t i = 0; i < n; ++i) s.element(s.list, i, *this);
    }

private:
    // Takes the next leaf and moves on. Running out of leaves throws std::logic_error, and a leaf
    // of another type makes std::get throw std::bad_variant_access, so a mismatched visit stops
    // instead of putting values into wrong fields.
    template <class T>
    T Next() {
        if (_at >= _leaves.size()) throw std::logic_error("Copy: field lists of the original and the copy differ");
        return std::get<T>(_leaves[_at++]);
    }
    const std::vector<Leaf>& _leaves;
    std::size_t _at = 0;
    const std::unordered_map<const GameObject*, GameObject*>& _objects;
    const std::unordered_map<const Component*, Component*>& _components;
};

}  // namespace

// Works in two passes: copyTree builds all objects and components and fills the maps, then Capture
// and Restore carry over the fields. Returns a plain pointer; the tree that the copy is attached
// to owns it.
GameObject* GameObject::Instantiate(const GameObject& original, GameObject* parent) {
    auto& world = original.world();
    std::unordered_map<const GameObject*, GameObject*> objects;
    std::unordered_map<const Component*, Component*> components;
    // Each original component with its copy, in creation order, for the second pass.
    std::vector<std::pair<Component*, Component*>> pairs;

    // The lambda gets itself as a parameter because a lambda can't name itself to recurse. It
    // copies an object's components, then its children, keeping the order of both.
    auto copyTree = [&](auto& self, const GameObject& from) -> std::unique_ptr<GameObject> {
        auto to = CreateDetached(world, from._name);
        to->_activeSelf = from._activeSelf;
        objects[&from] = to.get();
        for (auto& c : from._components) {
            auto typeName = c->TypeName();
            // The new component is made from its registered type name, so a type that the world's
            // registry can't create ends the whole copy with an exception.
            auto copy = world.types().CreateComponent(typeName);
            if (!copy) throw std::logic_error("Can't copy '" + from.Path() + "': its component type " + typeid(*c).name() + " is not registered");
            copy->_gameObject = to.get();
            copy->_enabled = c->_enabled;
            components[c.get()] = copy.get();
            pairs.emplace_back(c.get(), copy.get());
            to->_components.push_back(std::move(copy));
        }
        // The parent link is set here by hand, since the children are put directly into the vector
        // and not through Attach.
        for (auto& child : from._children) {
            auto childCopy = self(self, *child);
            childCopy->_parent = to.get();
            to->_children.push_back(std::move(childCopy));
        }
        return to;
    };
    auto copy = copyTree(copyTree, original);

    // This waits until the whole tree exists, because a field may point to an object or component
    // that is copied later, such as a parent's reference to its last child. Restoring during
    // copyTree would miss it in the maps and leave the copy pointing into the original.
    for (auto& [from, to] : pairs) {
        Capture capture;
        from->Fields(capture);
        Restore restore(capture.leaves, objects, components);
        to->Fields(restore);
    }

    // Taken before the moves below empty the unique_ptr.
    auto* raw = copy.get();
    // An explicit parent wins. Otherwise the copy becomes a sibling of an original that is in a
    // scene, or another root of its scene, and a copy of an object outside any scene goes to the
    // active scene. Attaching comes last, so an exception in the passes above destroys the copy
    // instead of leaving it half filled in a tree.
    if (parent) parent->Attach(std::move(copy));
    else if (original._parent && original._scene) original._parent->Attach(std::move(copy));
    else if (original._scene) original._scene->AddRoot(std::move(copy));
    else world.activeScene().AddRoot(std::move(copy));
    return raw;
}

}  // namespace Engine
