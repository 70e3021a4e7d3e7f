/*
 * Turns pointer, scroll and key input into calls on handler components, using the hovered, pressed
 * and selected objects kept in the current world's pointer state. Raycast finds the topmost
 * graphic under a point, and the event then climbs from that object to the nearest ancestor with
 * an active handler of the right kind. PointerDown and PointerUp both go through PointerMove
 * first, so the hovered object is up to date before they act on it. Text and editing keys go to
 * the selected object instead, whatever the pointer is over.
 */
#include "engine/ui/input.h"

#include <algorithm>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/world.h"

namespace Engine {
namespace {

// One CanvasGroup with blocksRaycasts off, on the object or any ancestor, is enough to let the
// pointer through; a group further down cannot turn it back on.
bool BlocksRaycasts(const GameObject& object) {
    for (auto* o = &object; o; o = o->parent())
        for (std::size_t i = 0; i < o->componentCount(); ++i)
            if (auto* g = dynamic_cast<const CanvasGroup*>(o->component(i)); g && !g->blocksRaycasts) return false;
    return true;
}

// The nearest object from `object` up that has a handler of kind H.
template <class H>
H* HandlerOf(GameObject* object, GameObject** owner = nullptr) {
    // Disabled or inactive handlers are passed over and the climb goes on, so a parent's handler
    // can take the event.
    for (auto* o = object; o; o = o->parent())
        for (std::size_t i = 0; i < o->componentCount(); ++i)
            if (auto* h = dynamic_cast<H*>(o->component(i)); h && o->component(i)->isActiveAndEnabled()) {
                if (owner) *owner = o;
                return h;
            }
    return nullptr;
}

// Returns the object whose handler was called, which may be an ancestor of `target`, or null when
// none was found.
template <class H, class F>
GameObject* Send(GameObject* target, F&& call) {
    GameObject* owner = nullptr;
    if (auto* h = HandlerOf<H>(target, &owner)) call(*h);
    return owner;
}

std::vector<Canvas*> RootCanvases(World& world) {
    std::vector<Canvas*> canvases;
    for (auto* scene : {&world.activeScene(), &world.persistentScene()})
        for (std::size_t i = 0; i < scene->rootCount(); ++i)
            for (auto* c : scene->root(i)->GetComponentsInChildren<Canvas>()) {
                auto* rect = c->GetComponent<RectTransform>();
                // A nested canvas is listed only when it overrides sorting; otherwise its graphics
                // are left to the canvas that draws them.
                if (rect && (!rect->parentRect() || c->overrideSorting)) canvases.push_back(c);
            }
    // The canvas drawn last is on top and is hit first: the highest order, and among equal
    // orders the one later in the scene, as the renderer draws them.
    std::reverse(canvases.begin(), canvases.end());
    // Stability keeps the reversed order among equals: A, B, C with orders 0, 5, 0 are reversed to
    // C, B, A and sorted to B, C, A.
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    return canvases;
}

// The selection moves to `next`; a selection that wants to know is told it lost it.
void Select(GameObject* next) {
    auto& state = World::Current().pointer();
    // The new selection is stored before the handler runs, so OnDeselect already sees it through
    // selected().
    auto* previous = std::exchange(state.selected, next);
    if (previous && previous != next) Send<IDeselectHandler>(previous, [](auto& h) { h.OnDeselect(); });
}

// The selected object's text handler while it is editing.
ITextInputHandler* Editing() {
    auto* selected = World::Current().pointer().selected;
    auto* handler = selected ? HandlerOf<ITextInputHandler>(selected) : nullptr;
    return handler && handler->IsEditing() ? handler : nullptr;
}

}  // namespace

GameObject* EventSystem::Raycast(Vector2 point) {
    for (auto* canvas : RootCanvases(World::Current())) {
        auto* raycaster = canvas->GetComponent<GraphicRaycaster>();
        if (!raycaster || !raycaster->enabled()) continue;
        GameObject* hit = nullptr;
        // Later objects in the hierarchy draw over earlier ones.
        canvas->gameObject()->Walk(false, [&](const GameObject& o) {
            // An overriding canvas inside this one is hit in its own turn.
            if (Canvas::DrawingCanvasOf(o) != canvas) return;
            // Each match overwrites the last, so the hit left after the walk is the one drawn on
            // top.
            auto* graphic = o.GetComponent<Graphic>();
            auto* rect = o.GetComponent<RectTransform>();
            if (graphic && graphic->isActiveAndEnabled() && graphic->raycastTarget && rect && rect->ContainsScreenPoint(point) &&
                BlocksRaycasts(o) && RectMask2D::Admits(o, point))
                hit = const_cast<GameObject*>(&o);
        });
        if (hit) return hit;
    }
    return nullptr;
}

void EventSystem::PointerMove(Vector2 point) {
    auto& state = World::Current().pointer();
    // The drag goes to the pressed object even when the pointer has left it, and before the early
    // return for an unchanged hover.
    if (state.pressed) Send<IDragHandler>(state.pressed, [&](auto& h) { h.OnDrag({point, state.pressed}); });
    auto* hit = Raycast(point);
    if (hit == state.hovered) return;
    PointerEventData data{point, state.pressed};
    if (state.hovered) Send<IPointerExitHandler>(state.hovered, [&](auto& h) { h.OnPointerExit(data); });
    // Updated between the two calls, so an enter handler already finds the new object as hovered.
    state.hovered = hit;
    if (hit) Send<IPointerEnterHandler>(hit, [&](auto& h) { h.OnPointerEnter(data); });
}

void EventSystem::PointerDown(Vector2 point) {
    PointerMove(point);
    auto& state = World::Current().pointer();
    state.pressed = nullptr;
    // A press outside the selection ends what a deselect handler was doing there.
    if (auto* selected = state.selected; selected && HandlerOf<IDeselectHandler>(selected) &&
                                         !(state.hovered && (state.hovered == selected || state.hovered->IsDescendantOf(*selected))))
        Select(nullptr);
    if (!state.hovered) return;
    PointerEventData data{point, nullptr};
    auto* downOwner = Send<IPointerDownHandler>(state.hovered, [&](auto& h) { h.OnPointerDown(data); });
    // A press remembers what a release over the same object would click.
    GameObject* clickOwner = nullptr;
    HandlerOf<IPointerClickHandler>(state.hovered, &clickOwner);
    // The click owner comes first: pressing a label that takes presses, inside a button that takes
    // clicks, records the button. PointerUp compares against this object.
    state.pressed = clickOwner ? clickOwner : downOwner;
    if (!state.pressed) return;
    Select(state.pressed);
    Send<IDragHandler>(state.pressed, [&](auto& h) { h.OnBeginDrag({point, state.pressed}); });
}

void EventSystem::PointerUp(Vector2 point) {
    auto& state = World::Current().pointer();
    // Runs while `pressed` is still set, so the drag gets a last OnDrag at the release point
    // before OnEndDrag.
    PointerMove(point);
    auto* pressed = std::exchange(state.pressed, nullptr);
    if (!pressed) return;
    PointerEventData data{point, pressed};
    Send<IDragHandler>(pressed, [&](auto& h) { h.OnEndDrag(data); });
    Send<IPointerUpHandler>(pressed, [&](auto& h) { h.OnPointerUp(data); });
    GameObject* clickOwner = nullptr;
    if (state.hovered) HandlerOf<IPointerClickHandler>(state.hovered, &clickOwner);
    // The release must lead to the same click owner as the press. Sliding from one child of a
    // button to another still clicks; letting go over a different button does not.
    if (clickOwner == pressed) Send<IPointerClickHandler>(pressed, [&](auto& h) { h.OnPointerClick(data); });
}

void EventSystem::ClickAt(Vector2 point) {
    PointerDown(point);
    PointerUp(point);
}

// Clicks the object at `path` as a pointer would, trying the active scene before the persistent
// one. True means the click was sent, not that a handler took it.
bool EventSystem::Click(const std::string& path) {
    auto& world = World::Current();
    auto* object = world.activeScene().Find(path);
    if (!object) object = world.persistentScene().Find(path);
    auto* rect = object ? object->GetComponent<RectTransform>() : nullptr;
    if (!rect || !object->activeInHierarchy()) return false;
    auto c = rect->WorldCorners();
    // The midpoint of two corners: (0, 0) and (100, 40) give (50, 20).
    Vector2 centre{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    auto* hit = Raycast(centre);
    // The hit may be the object, something inside it or one of its ancestors. Anything else is
    // covering the centre, and no click is sent.
    if (!hit || (hit != object && !hit->IsDescendantOf(*object) && !object->IsDescendantOf(*hit))) return false;
    ClickAt(centre);
    return true;
}

void EventSystem::Scroll(Vector2 point, Vector2 delta) {
    if (auto* hit = Raycast(point)) Send<IScrollHandler>(hit, [&](auto& h) { h.OnScroll({point, nullptr}, delta); });
}

void EventSystem::Submit() {
    if (auto* selected = World::Current().pointer().selected) Send<ISubmitHandler>(selected, [](auto& h) { h.OnSubmit(); });
}

void EventSystem::Cancel() {
    if (auto* selected = World::Current().pointer().selected) Send<ICancelHandler>(selected, [](auto& h) { h.OnCancel(); });
}

void EventSystem::TextInput(const std::string& utf8) {
    if (auto* handler = Editing()) handler->OnTextInput(utf8);
}

void EventSystem::KeyDown(Key key) {
    // A key that the editing handler accepts stops here; one it declines, or one pressed while
    // nothing is edited, goes to the onKey listeners.
    if (auto* handler = Editing(); handler && handler->OnEditKey(key)) return;
    onKey().Raise(key);
}

bool EventSystem::editing() { return Editing() != nullptr; }

Event<Key>& EventSystem::onKey() {
    // Created on first use and shared by the whole process, unlike the pointer state, which
    // belongs to a world. Listeners therefore stay subscribed when the current world changes.
    static Event<Key> event;
    return event;
}

GameObject* EventSystem::selected() { return World::Current().pointer().selected; }

void EventSystem::SetSelected(GameObject* object) { Select(object); }

}  // namespace Engine
