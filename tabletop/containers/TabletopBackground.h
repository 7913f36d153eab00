#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/Signal.h"
#include "framework/ui/PointerHandlers.h"

namespace kestal {

namespace fw {
class Image;
} // namespace fw

class Legacy;

// The surface behind the table's tokens: the table cloth, which takes what
// is dropped on the bare table and the taps on it.
class TabletopBackground : public fw::Component, public fw::IDropHandler, public fw::IPointerClickHandler {
public:
    // Raised only while something is being dragged.
    fw::Signal<> onDropped;
    fw::Signal<> onClicked;
    fw::Ref<fw::Image> Cover;
    static constexpr const char* LeatherLegacy = "orlund";
    static constexpr const char* LeatherCover = "table_leather_orlund";

    // One legacy plays on a leather cloth; every other keeps the scene's.
    void ShowTabletopFor(const Legacy& legacy);

    void OnDrop(fw::PointerEventData& event) override;
    void OnPointerClick(fw::PointerEventData& event) override;
};

} // namespace kestal
