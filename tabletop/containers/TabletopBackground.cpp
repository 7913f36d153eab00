/*
 * Passes drops and taps on the table's surface on as signals, and changes the cloth's picture for
 * one legacy.
 */
#include "tabletop/containers/TabletopBackground.h"

#include "content/model/Legacy.h"
#include "framework/ui/Image.h"
#include "tabletop/tokens/DraggableToken.h"
#include "viewkit/ResourcesManager.h"

#include <algorithm>
#include <cctype>

namespace kestal {

void TabletopBackground::OnDrop(fw::PointerEventData&) {
    if (DraggableToken::itemBeingDragged)
        onDropped.Emit();
}

void TabletopBackground::OnPointerClick(fw::PointerEventData&) {
    onClicked.Emit();
}

void TabletopBackground::ShowTabletopFor(const Legacy& legacy) {
    // Lowered in a copy because the search below is case-sensitive; an id that merely contains
    // LeatherLegacy matches too.
    std::string id = legacy.Id;
    std::transform(id.begin(), id.end(), id.begin(),
                   [](unsigned char letter) { return std::tolower(letter); });
    fw::Image* cover = Cover.Get();
    if (cover == nullptr || id.find(LeatherLegacy) == std::string::npos)
        return;
    // When the picture is not found, the cloth keeps the one it has.
    if (auto leather = ResourcesManager::GetSprite("ui/", LeatherCover, false))
        cover->SetSprite(std::move(leather));
}

} // namespace kestal
