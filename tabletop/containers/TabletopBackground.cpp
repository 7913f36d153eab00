#include "tabletop/containers/TabletopBackground.h"

#include "tabletop/tokens/DraggableToken.h"

namespace kestal {

void TabletopBackground::OnDrop(fw::PointerEventData&) {
    if (DraggableToken::itemBeingDragged)
        onDropped.Emit();
}

void TabletopBackground::OnPointerClick(fw::PointerEventData&) {
    onClicked.Emit();
}

} // namespace kestal
