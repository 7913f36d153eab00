#pragma once

#include "content/model/PortalEffect.h"
#include "framework/Ref.h"
#include "framework/Signal.h"
#include "framework/gfx/Colour.h"
#include "framework/ui/PointerHandlers.h"
#include "seams/TokenGlowColor.h"
#include "tabletop/containers/AbstractTokenContainer.h"

#include <array>
#include <string>

namespace kestal {

class GraphicFader;
class IElementStack;
namespace fw {
class Image;
class UiRect;
} // namespace fw

// One door of the map. The open door glows in its own colour, lights up
// while a card is carried and takes the card dropped on it, which ends the
// visit; anything else dropped on it goes back to the table. It deals its
// three cards at its three card places. Its cards are never saved: the
// game refuses to save while the map is open.
class DoorSlot : public AbstractTokenContainer,
                 public fw::IDropHandler,
                 public fw::IPointerEnterHandler,
                 public fw::IPointerExitHandler {
public:
    static constexpr float GlowDefaultFactor = 0.65f;
    static constexpr float ShutDoorAlpha = 0.35f;

    fw::Signal<IElementStack&> onCardDropped;
    PortalEffect portalType = PortalEffect::Grove;
    std::array<fw::Ref<fw::UiRect>, 3> cardPositions;
    fw::Ref<fw::Image> activeGlow;
    fw::Ref<GraphicFader> slotGlow;
    fw::Colour defaultBackgroundColor = fw::Colour::White();
    fw::Ref<fw::Image> doorColor;

    bool AllowDrag() const override { return false; }
    bool AllowStackMerge() const override { return false; }
    void Initialise() override;
    // "voderu_grove" for the Grove door's first deck, then "voderu_grove1"...
    std::string GetDeckName(int cardPosition) const;
    bool IsActive() const { return _isActive; }
    bool LastGlowState() const { return _lastGlowState; }
    void SetAsActive(bool active);
    void SetGlowColor(TokenGlowColor kind);
    void SetGlowColor(const fw::Colour& colour);
    void ShowGlow(bool glowState, bool instant);
    void ShowHoverGlow(bool show);

    void OnDrop(fw::PointerEventData& event) override;
    void OnPointerEnter(fw::PointerEventData& event) override;
    void OnPointerExit(fw::PointerEventData& event) override;
    void AcceptStack(std::shared_ptr<IElementStack> stack, Context context);
    std::string GetSaveLocationInfoForDraggable(DraggableToken& token) override;

private:
    bool _isActive = false;
    bool _lastGlowState = false;
};

} // namespace kestal
