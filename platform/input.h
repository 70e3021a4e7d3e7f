#pragma once
// Pointer and key input for the UI. A pointer event goes to the topmost graphic under the
// point, on canvases whose hit-tester is on, and from there to the nearest object up the tree
// that handles it. The event system also keeps the selected object.

#include <string>

#include "platform/event.h"
#include "platform/scene.h"
#include "platform/vector.h"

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

// The pointer hit-tester of a canvas; switching it off lets the pointer through.
class GraphicRaycaster : public Component {};

enum class Key { Escape, Back, Enter, Other };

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

    static void Submit();
    static void Cancel();
    // Keys the UI root answers (Escape, the back key, Enter).
    static Event<Key>& onKey();

    static GameObject* selected();
    static void SetSelected(GameObject* object);
};

}  // namespace Engine
