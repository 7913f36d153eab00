#pragma once

#include "framework/GameObject.h"
#include "framework/InputEvent.h"
#include "framework/input/PinchRecognizer.h"
#include "framework/ui/PointerEventData.h"
#include "framework/ui/UiRaycaster.h"

#include <vector>

namespace kestal::fw {

class Painter;

// Turns the frame's raw pointer events into enter, exit, down, up, click,
// drag and drop, and scroll events on the objects under the pointer. On a
// release the order is: up, click (only if no drag began), drop on what is
// under the pointer, end of drag on the dragged object. A touch enters at
// finger down and exits at finger up; mouse events that arrive while a
// finger is down are ignored, so a touch never arrives twice. A cancelled
// pointer, and every pointer when the app goes to the background, is let go
// with up and end of drag but no click and no drop.
class EventSystem {
public:
    // Plugs the toolkit into the frame: pointer dispatch, canvas rendering,
    // immediate labels and the end-of-frame audio step.
    static void Install();

    static void Dispatch(const std::vector<InputEvent>& events);
    static std::vector<UiHit> RaycastAll(Vec2 screen);

    // The object with the keyboard focus (a text field), if any.
    static GameObject* Selected();
    static void Select(GameObject* object);

    // Pixels a press must move before it becomes a drag; by default 8 at
    // 160 dots per inch, scaled to the screen's density, so a finger's jitter
    // stays a tap on any phone.
    static float DragThreshold();
    static void SetDragThreshold(float pixels);
    // Seconds within which a second click on the same object counts as a
    // double click.
    static constexpr double MultiClickTime = 0.3;

    static PinchRecognizer& Pinch();
    // Text runs rasterised so far by the painter of the frame's renderer.
    static std::size_t TextRasterisations();
    // That painter, for tools that look at what was drawn; null before the
    // first frame is drawn.
    static Painter* FramePainter();
    // The state of a pointer that is known (down, or the mouse after it
    // moved); null otherwise.
    static const PointerEventData* Pointer(int pointerId);

    // The nearest object from `start` up (itself included) with an enabled
    // component that handles H.
    template <typename H> static GameObject* HandlerObject(GameObject* start);
    // Gives the event to every enabled H on that object; returns it.
    template <typename H, typename Call>
    static GameObject* ExecuteHierarchy(GameObject* start, PointerEventData& data, Call&& call);
    template <typename H, typename Call>
    static bool Execute(GameObject* object, PointerEventData& data, Call&& call);

    static void ResetForTests();
};

template <typename H> GameObject* EventSystem::HandlerObject(GameObject* start) {
    for (GameObject* object = start; object; object = object->Parent()) {
        if (!object->IsActiveInHierarchy() || object->IsPendingDestroy()) {
            continue;
        }
        for (const auto& component : object->Components()) {
            if (component->IsActiveAndEnabled() && dynamic_cast<H*>(component.get())) {
                return object;
            }
        }
    }
    return nullptr;
}

template <typename H, typename Call>
bool EventSystem::Execute(GameObject* object, PointerEventData& data, Call&& call) {
    if (!object || !object->IsActiveInHierarchy()) {
        return false;
    }
    // Handlers may add components or destroy the object; hold the list.
    std::vector<std::shared_ptr<Component>> components = object->Components();
    bool handled = false;
    for (const auto& component : components) {
        if (!component->IsActiveAndEnabled()) {
            continue;
        }
        if (H* handler = dynamic_cast<H*>(component.get())) {
            call(*handler, data);
            handled = true;
        }
    }
    return handled;
}

template <typename H, typename Call>
GameObject* EventSystem::ExecuteHierarchy(GameObject* start, PointerEventData& data, Call&& call) {
    GameObject* target = HandlerObject<H>(start);
    if (target) {
        Execute<H>(target, data, call);
    }
    return target;
}

} // namespace kestal::fw
