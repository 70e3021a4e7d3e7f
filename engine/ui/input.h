#pragma once
// Pointer and key input for the UI. A pointer event goes to the topmost graphic under the
// point, on canvases whose hit-tester is on and inside every enclosing mask, and from there to
// the nearest object up the tree that handles it. The event system also keeps the selected
// object; typed text and editing keys go to it while it is editing.

#include <string>

#include "engine/event.h"
#include "engine/scene.h"
#include "engine/vector.h"

namespace Engine {

struct PointerEventData {
    Vector2 position;
    GameObject* pressed = nullptr;  // where the pointer went down
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit() = 0;
};
class ICancelHandler {
public:
    virtual ~ICancelHandler() = default;
    virtual void OnCancel() = 0;
};
// Told when the selection moves away from its object.
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
// The mouse wheel over the object; `delta` is in wheel steps, y up.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& data, Vector2 delta) = 0;
};
// A press that moves: begins on the press, follows each move while pressed, ends on release.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
    virtual void OnDrag(const PointerEventData& data) = 0;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

enum class Key { Escape, Back, Enter, Backspace, Delete, Left, Right, Home, End, Up, Down, Tab, Other };

// Takes typed text and editing keys while it is editing.
class ITextInputHandler {
public:
    virtual ~ITextInputHandler() = default;
    virtual bool IsEditing() const = 0;
    virtual void OnTextInput(const std::string& utf8) = 0;
    // True when the key was used.
    virtual bool OnEditKey(Key key) = 0;
};

// The pointer hit-tester of a canvas; switching it off lets the pointer through.
class GraphicRaycaster : public Component {};

class EventSystem {
public:
    // The topmost object hit at `point` (screen pixels, origin bottom left), or none.
    static GameObject* Raycast(Vector2 point);

    // What a mouse or a touch does.
    static void PointerMove(Vector2 point);
    static void PointerDown(Vector2 point);
    static void PointerUp(Vector2 point);
    // A whole tap at the centre of the object at `path` in the active scene (or a root of the
    // persistent one), as tests and the autoplay bot click. False when nothing there was hit.
    static bool Click(const std::string& path);
    static void ClickAt(Vector2 point);

    // The mouse wheel at `point`, in wheel steps (y up, x right).
    static void Scroll(Vector2 point, Vector2 delta);

    static void Submit();
    static void Cancel();
    // Text typed on the keyboard, for the selected object while it is editing.
    static void TextInput(const std::string& utf8);
    // A key press: the selected object takes it while editing, else it goes to onKey.
    static void KeyDown(Key key);
    // Keys the UI root answers (Escape, the back key, Enter).
    static Event<Key>& onKey();
    // Whether the selected object is taking text, so that the backend opens its text entry
    // (an input method, an on-screen keyboard) only then.
    static bool editing();

    static GameObject* selected();
    // Tells the previous selection when it changes.
    static void SetSelected(GameObject* object);
};

}  // namespace Engine
