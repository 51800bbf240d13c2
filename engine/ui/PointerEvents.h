#pragma once
// Pointer input for the UI and the handler interfaces components implement to receive it.
#include "engine/core/EnumNames.h"
#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;
class Graphic;

enum class PointerPhase {
    Began,    // finger down / mouse button pressed
    Moved,    // moved while down
    Ended,    // lifted
    Canceled, // taken away by the system: no click, no drop
    Hover,    // mouse moved with no button down (enter/exit, wheel)
};

// One pointer event from the platform, in screen pixels (y up, origin lower-left).
// Touches use their finger ids (0 and up); the mouse is kMouseId. A touch pointer is
// forgotten once it ends; the mouse keeps hovering.
struct PointerSample {
    static constexpr int kMouseId = -1;
    int id = kMouseId;
    Vector2 screenPos;
    PointerPhase phase = PointerPhase::Hover;
    Vector2 scroll{}; // wheel movement in this sample; y > 0 scrolls up
};

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    Vector2 screenPosition;
    bool isValid() const { return gameObject != nullptr; }
};

// What a handler receives. The object pointers are current for the call (never dangling).
struct PointerEventData {
    int pointerId = PointerSample::kMouseId;
    Vector2 position;      // now
    Vector2 delta;         // since the previous sample of this pointer
    Vector2 pressPosition; // where the press began
    Vector2 scrollDelta;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    GameObject* pointerEnter = nullptr; // the object under the pointer
    GameObject* pointerPress = nullptr; // the object that took the press
    GameObject* pointerDrag = nullptr;  // the object receiving the drag
    bool dragging = false;
    bool eligibleForClick = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};
// Sent to the drag receiver at the press, before any drag: lets a scroll view stop its
// inertia when touched.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(const PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(const PointerEventData& eventData) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& eventData) = 0;
};

} // namespace engine::ui

ENGINE_ENUM_NAMES(engine::ui::PointerPhase, {Began, "Began"}, {Moved, "Moved"}, {Ended, "Ended"},
                  {Canceled, "Canceled"}, {Hover, "Hover"})
