#pragma once

#include "content/model/Context.h"
#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/Signal.h"
#include "framework/Task.h"
#include "framework/gfx/Colour.h"
#include "framework/gfx/Vec2.h"
#include "framework/gfx/Vec3.h"
#include "framework/ui/PointerHandlers.h"
#include "seams/IGlowableView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace kestal {

namespace fw {
class Camera;
class CanvasGroup;
class GameObject;
class UiRect;
} // namespace fw

class Chronicler;
class GraphicFader;
class IElementStack;
class INotifier;
class ISituationAnchor;
class ITokenContainer;

// A token that lies on the table and can be picked up: a card or a verb
// token. It turns the toolkit's pointer events into the game's drag and
// drop: one token at a time floats in the drag layer above the table, and
// when it is let go it is either kept by what it was dropped on or goes back
// where it came from. Every receiver of a drop says which with SetReturn;
// the end of the drag waits a zero-length delay, so every drop handler of
// the release has spoken first.
//
// A finger drags as the left mouse button does; other mouse buttons never
// drag. A drag that loses its pointer (a cancelled touch, the app sent to the
// background) ends with no drop, so the token goes back and nothing stays
// held.
class DraggableToken : public fw::Component,
                       public IGlowableView,
                       public fw::IBeginDragHandler,
                       public fw::IDragHandler,
                       public fw::IEndDragHandler,
                       public fw::IDropHandler,
                       public fw::IPointerClickHandler,
                       public fw::IPointerEnterHandler,
                       public fw::IPointerExitHandler {
public:
    // The one token being dragged; empty once it is gone.
    static inline fw::Ref<DraggableToken> itemBeingDragged;
    // The camera of the press that started the drag.
    static inline const fw::Camera* dragCamera = nullptr;
    // Off: no drag starts, and one in progress ends at its next move.
    static inline bool draggingEnabled = true;
    static inline bool resetToStartPos = false;
    static inline std::string resetToStartPosReason;
    // The display setting of sticky dragging: a mouse click picks a card up,
    // it follows the mouse with no button held, and the next click puts it
    // down on what lies under the pointer. A finger never picks up by tapping.
    static inline bool stickyDragMode = false;
    // Raised with true when a drag starts, with false when it ends or is aborted.
    static fw::Signal<bool>& onChangeDragState();

    // A drop receiver's answer: false when it kept the token, true when the
    // token must go back. The reason is only logged.
    static void SetReturn(bool value, const std::string& reason = "");
    // Ends the drag in progress at once (with its return, if still due).
    static void CancelDrag();
    static void ResetForTests();

    // Set by the verb bar's tabs for the tokens they hide.
    bool disableByTabs = false;
    bool useDragOffset = true;
    bool rotateOnDrag = true;
    // How far in front of the drag layer a dragged token floats.
    float dragHeight = -8.0f;
    fw::Ref<GraphicFader> glowImage;
    fw::Ref<GraphicFader> newStar;
    // The anchored place the token last had on the table.
    std::optional<fw::Vec2> lastTablePos;
    // The token's own display scale when above 0 (the drop zone's).
    float scale = 0.0f;
    bool IsBeingAnimated = false;
    bool IsInAir = false;
    // Never pushed aside and never pushing others.
    bool NoPush = false;

    virtual std::string EntityId() const = 0;
    virtual bool Defunct() const { return _defunct; }
    virtual bool AllowsDrag() const { return !IsBeingAnimated; }
    virtual bool AllowsInteraction() const;
    // The container's part, "_", and a new unique id on every read.
    virtual std::string SaveLocationInfo() const;
    // Places the token where the location's first two numbers say.
    virtual void SetSaveLocationInfo(std::string location);
    virtual void SnapToGrid();
    virtual void SetTokenContainer(ITokenContainer* container, Context context);
    bool IsInContainer(const ITokenContainer* container) const { return container == TokenContainer(); }
    ITokenContainer* TokenContainer() const { return _tokenContainer.Get(); }
    ITokenContainer* OldTokenContainer() const { return _oldTokenContainer.Get(); }

    void OnBeginDrag(fw::PointerEventData& event) override;
    void OnDrag(fw::PointerEventData& event) override;
    void OnEndDrag(fw::PointerEventData& event) override;
    virtual void StartDrag(fw::PointerEventData& event);
    // Ends this token's drag now: it is let go, and goes back when no
    // receiver kept it. Nothing for a token that is not being dragged.
    virtual void DelayedEndDrag();
    // Only for the dragged token: the drag is over, and the token stays
    // where it is (a card retired while held).
    virtual void AbortDrag();
    // Back to where the drag began: exactly into the slot or window it came
    // from, or onto the table again.
    void ReturnToStartPosition();

    // Whether the token dragged onto another (a card or a verb token) would
    // do something with it, and what it does.
    bool CanInteractWithTokenDroppedOn(DraggableToken& target);
    virtual bool CanInteractWithTokenDroppedOn(IElementStack& stack) = 0;
    // The verb token, or none for any other kind of token.
    virtual bool CanInteractWithTokenDroppedOn(ISituationAnchor* verbToken) = 0;
    virtual void InteractWithTokenDroppedOn(IElementStack& stack) = 0;
    virtual void InteractWithTokenDroppedOn(ISituationAnchor& verbToken) = 0;
    virtual void ReturnToTabletop(Context context) = 0;

    virtual void DisplayInAir();
    virtual void DisplayAtTableLevel();
    virtual void NotifyChroniclerPlacedOnTabletop() = 0;
    // Destroys the token; true.
    virtual bool Retire();

    virtual void Select();
    virtual void Deselect();
    void OnPointerEnter(fw::PointerEventData& event) override;
    void OnPointerExit(fw::PointerEventData& event) override;
    // A sticky drag begun by a click of the mouse.
    void StartStickyDrag(fw::PointerEventData& event);

    void SetGlowColor(TokenGlowColor kind) override;
    void SetGlowColor(GlowColour colour) override;
    void SetGlowColor(const fw::Colour& colour);
    void ShowGlow(bool glowState, bool instant) override;
    bool IsGlowing() const;
    void HideNewStar(bool destroy, bool instant);
    void ShowHoveringGlow(bool show);
    void ShowHoverGlow(bool show, bool playSFX = true, std::optional<fw::Colour> hoverColor = std::nullopt);
    // The hover glow flashes white for half a second.
    fw::Task PulseGlow();

    void SubscribeNotifier(std::shared_ptr<INotifier> notifier) { _notifier = std::move(notifier); }
    void SubscribeChronicler(std::shared_ptr<Chronicler> chronicler) {
        subscribedChronicler = std::move(chronicler);
    }

    fw::UiRect& RectTransform() const { return *_rectTransform; }
    // The scale a token shows at rest: its own, or unit scale.
    fw::Vec3 RestingScale() const;

protected:
    void OnCreate() override;
    // A sticky drag follows the mouse and ends at the next click.
    void OnUpdate() override;

    INotifier* Notifier() const { return _notifier.get(); }
    fw::CanvasGroup* TokenCanvasGroup() const { return _canvasGroup.Get(); }
    void MarkDefunct() { _defunct = true; }

    std::shared_ptr<Chronicler> subscribedChronicler;

private:
    bool CanDrag(const fw::PointerEventData* event) const;
    // The pointer's point in the drag layer's plane, seen through the drag's camera.
    std::optional<fw::Vec3> DragLayerPoint(fw::Vec2 screen) const;
    void Wobble(fw::Vec2 movement);
    void MoveUnder(fw::Vec2 screen);
    // The click that puts a sticky drag down drops the token there.
    void PutDownSticky(fw::Vec2 screen);
    // The drag is over for the scene: no longer held, saving allowed again.
    void ReleaseDrag();

    fw::Ref<fw::UiRect> _rectTransform;
    fw::Ref<fw::CanvasGroup> _canvasGroup;
    fw::Ref<ITokenContainer> _tokenContainer;
    fw::Ref<ITokenContainer> _oldTokenContainer;
    std::shared_ptr<INotifier> _notifier;
    fw::Ref<fw::GameObject> _startParent;
    fw::Vec3 _startPosition;
    int _startSiblingIndex = 0;
    fw::Vec3 _dragOffset;
    float _perlinRotationPoint = 0.0f;
    bool _lastGlowState = false;
    fw::Colour _lastGlowColor = fw::Colour::White();
    bool _defunct = false;
    bool _stickyHeld = false;
    std::uint64_t _stickyFrame = 0;
};

} // namespace kestal
