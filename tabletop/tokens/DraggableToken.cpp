/*
 * Carries one token at a time from pick-up to its resting place. OnBeginDrag asks CanDrag and
 * hands over to StartDrag, which notes the starting place and lifts the token into the drag layer;
 * OnDrag then keeps it under the pointer. OnEndDrag only schedules DelayedEndDrag, which reads the
 * static return flag once the drop handlers have answered and then frees the shared
 * itemBeingDragged. A sticky drag takes the same path, driven from OnUpdate. The glow methods
 * remember the last colour and state asked for, so that a hover can be undone.
 */
#include "tabletop/tokens/DraggableToken.h"

#include "content/services/Registry.h"
#include "engine/Chronicler.h"
#include "engine/SoundEffects.h"
#include "framework/GameLog.h"
#include "framework/GameObject.h"
#include "framework/Guid.h"
#include "framework/Input.h"
#include "framework/TaskCoroutine.h"
#include "framework/Time.h"
#include "framework/anim/Noise.h"
#include "framework/gfx/Camera.h"
#include "framework/input/Touches.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/EventSystem.h"
#include "framework/ui/PointerEventData.h"
#include "framework/ui/UiRect.h"
#include "seams/INotifier.h"
#include "seams/ISituationAnchor.h"
#include "seams/ITabletopManager.h"
#include "seams/ITokenContainer.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tabletop/tokens/IDraggableHolder.h"
#include "tabletop/tokens/TablePositionText.h"
#include "viewkit/GraphicFader.h"
#include "viewkit/GridSnapping.h"
#include "viewkit/UIStyle.h"

namespace kestal {
namespace {

// A hand moving less than this (squared pixels per event) leaves the wobble alone.
constexpr float WobbleMovementThreshold = 10.0f;
constexpr float WobbleInputPerMovement = 0.001f;
constexpr float WobbleDegrees = 10.0f;
constexpr float PulseSeconds = 0.5f;
// The timer's name, shared by the scheduling and the cancelling of a drag's end.
constexpr const char* EndDragTimer = "DelayedEndDrag";

void RequestDragNonSaveable(bool forbidSaves) {
    if (auto tabletop = Registry().TryRetrieve<ITabletopManager>())
        tabletop->RequestNonSaveableState(NonSaveableType::Drag, forbidSaves);
}

} // namespace

// The signal is made on the first call, so connecting to it does not depend on the order in which
// static objects are set up.
fw::Signal<bool>& DraggableToken::onChangeDragState() {
    static fw::Signal<bool> signal;
    return signal;
}

// One flag serves whichever token is held: the last answer given before DelayedEndDrag reads it
// decides.
void DraggableToken::SetReturn(bool value, const std::string& reason) {
    resetToStartPos = value;
    resetToStartPosReason = reason;
    fw::GameLog::Log("DraggableToken::SetReturn( " + std::string(value ? "True" : "False") + ", " + reason +
                         " )",
                     fw::MessageLevel::Info, fw::VerbosityLevel::Trivia);
}

void DraggableToken::CancelDrag() {
    DraggableToken* dragged = itemBeingDragged.Get();
    if (dragged && dragged->Owner().IsActiveInHierarchy())
        dragged->DelayedEndDrag();
}

void DraggableToken::ResetForTests() {
    itemBeingDragged.Reset();
    dragCamera = nullptr;
    draggingEnabled = true;
    resetToStartPos = false;
    resetToStartPosReason.clear();
    stickyDragMode = false;
    onChangeDragState().DisconnectAll();
}

void DraggableToken::OnCreate() {
    _rectTransform = Get<fw::UiRect>();
    if (!_rectTransform)
        _rectTransform = Owner().AddComponent<fw::UiRect>();
    _canvasGroup = Get<fw::CanvasGroup>();
    if (!_canvasGroup)
        _canvasGroup = Owner().AddComponent<fw::CanvasGroup>();
    // Remembered so that the first hover, which recolours the glow, can put the starting colour
    // back.
    if (glowImage)
        _lastGlowColor = glowImage->currentColor;
    Registry registry;
    _notifier = registry.TryRetrieve<INotifier>();
    subscribedChronicler = registry.TryRetrieve<Chronicler>();
}

// Stricter than CanDrag about the container: a token in none cannot be interacted with here, while
// CanDrag lets it pass.
bool DraggableToken::AllowsInteraction() const {
    const ITokenContainer* container = TokenContainer();
    if (Defunct() || !container || IsBeingAnimated || !container->AllowDrag())
        return false;
    return AllowsDrag();
}

std::string DraggableToken::SaveLocationInfo() const {
    ITokenContainer* container = TokenContainer();
    // The container's query takes a token it may change, so the const of this method is cast away
    // for the call.
    auto& self = const_cast<DraggableToken&>(*this);
    return (container ? container->GetSaveLocationInfoForDraggable(self) : std::string()) + "_" +
           fw::NewGuid();
}

void DraggableToken::SetSaveLocationInfo(std::string location) {
    RectTransform().SetLocalPosition(fw::Vec3(ParseTablePosition(location), 0.0f));
}

void DraggableToken::SnapToGrid() {
    RectTransform().SetLocalPosition(GridSnapping::SnapToGrid(RectTransform().LocalPosition(), false));
}

void DraggableToken::SetTokenContainer(ITokenContainer* container, Context) {
    // Setting the same container twice makes the old one equal to the current one.
    _oldTokenContainer = _tokenContainer;
    _tokenContainer = container;
}

// --- Dragging ----------------------------------------------------------------

bool DraggableToken::CanDrag(const fw::PointerEventData* event) const {
    const ITokenContainer* container = TokenContainer();
    if ((container && !container->AllowDrag()) || !AllowsDrag())
        return false;
    // Two fingers on the table are a pinch, which never carries a card.
    if (fw::Touches::Count() >= 2)
        return false;
    // This also refuses the token already held, so a drag cannot begin twice.
    if (itemBeingDragged || !draggingEnabled) {
        const DraggableToken* dragged = itemBeingDragged.Get();
        fw::GameLog::Log("DraggableToken: Can not Drag.\nDragging Enabled: " +
                             std::string(draggingEnabled ? "True" : "False") +
                             ", Item Being Dragged: " + (dragged ? dragged->Owner().Name() : "NULL"),
                         fw::MessageLevel::Warning);
        return false;
    }
    return event == nullptr || event->IsLeftOrTouch();
}

void DraggableToken::OnBeginDrag(fw::PointerEventData& event) {
    // An earlier drag whose end is still due is finished first; otherwise CanDrag would find the
    // place taken and refuse the new one.
    if (DraggableToken* stillDragged = itemBeingDragged.Get())
        stillDragged->DelayedEndDrag();
    if (CanDrag(&event))
        StartDrag(event);
}

void DraggableToken::StartDrag(fw::PointerEventData& event) {
    itemBeingDragged = this;
    // Set before DragLayerPoint is called below, which looks through this camera.
    dragCamera = event.PressCamera();
    // Going back is the default: a token let go over nothing that answers returns to its start.
    SetReturn(true, "start drag");
    // The held token lets pointer hits through, so that what lies beneath it can receive the drop.
    _canvasGroup->blocksRaycasts = false;
    DisplayInAir();

    fw::UiRect& rect = RectTransform();
    // Place, parent and sibling index are read before the token moves to the drag layer;
    // afterwards they would describe the layer instead.
    _startPosition = rect.LocalPosition();
    _startParent = Owner().Parent();
    _startSiblingIndex = Owner().SiblingIndex();
    // An anchored position of exactly zero is not taken as a place on the table, and the earlier
    // one stands.
    if (rect.AnchoredPosition() != fw::Vec2{})
        lastTablePos = rect.AnchoredPosition();

    const fw::Vec3 worldBefore = rect.WorldPosition();
    auto holder = Registry().TryRetrieve<IDraggableHolder>();
    if (fw::UiRect* layer = holder ? holder->RectTransform() : nullptr)
        Owner().SetParent(&layer->Owner(), true);
    rect.SetLocalScale(RestingScale());
    Owner().SetLast();

    // The grip is measured from where the press began, not from where the pointer is now. A token
    // at x 100 pressed at x 90 gets an offset of 10, so a pointer at x 300 puts it at x 310. Depth
    // is cleared because dragHeight alone sets it.
    const std::optional<fw::Vec3> pressed = DragLayerPoint(event.pressPosition);
    _dragOffset = useDragOffset && pressed ? worldBefore - *pressed : fw::Vec3{};
    _dragOffset.z = 0.0f;

    SoundEffects::Play("CardPickup");
    RequestDragNonSaveable(true);
    onChangeDragState().Emit(true);
}

std::optional<fw::Vec3> DraggableToken::DragLayerPoint(fw::Vec2 screen) const {
    auto holder = Registry().TryRetrieve<IDraggableHolder>();
    // Without a registered layer the token's own parent serves as the plane; with neither there is
    // no point, and MoveUnder leaves the token where it is.
    const fw::UiRect* layer = holder ? holder->RectTransform() : nullptr;
    if (!layer)
        layer = RectTransform().ParentRect();
    if (!layer)
        return std::nullopt;
    if (dragCamera)
        return dragCamera->ScreenToWorldOnPlane(screen, layer->WorldPosition().z);
    return layer->ScreenToWorldOnPlane(screen);
}

void DraggableToken::OnDrag(fw::PointerEventData& event) {
    if (itemBeingDragged != this)
        return;
    // Dragging was switched off under way. The drag ends by the usual delayed path, so the token
    // goes back unless a receiver has already kept it.
    if (!draggingEnabled) {
        event.pointerDrag.Reset();
        OnEndDrag(event);
        return;
    }
    MoveUnder(event.position);
    if (rotateOnDrag)
        Wobble(event.delta);
}

void DraggableToken::MoveUnder(fw::Vec2 screen) {
    if (const std::optional<fw::Vec3> point = DragLayerPoint(screen)) {
        // With a layer at depth 0 and the default dragHeight the token floats at -8.
        const fw::Vec3 world{point->x + _dragOffset.x, point->y + _dragOffset.y, point->z + dragHeight};
        RectTransform().SetWorldPosition(world);
    }
}

void DraggableToken::StartStickyDrag(fw::PointerEventData& event) {
    OnBeginDrag(event);
    // CanDrag may have refused, so the token counts as held only if it really became the dragged
    // one.
    _stickyHeld = itemBeingDragged == this;
    _stickyFrame = fw::Time::FrameCount();
}

void DraggableToken::OnUpdate() {
    if (!_stickyHeld)
        return;
    const fw::PointerEventData* mouse = fw::EventSystem::Pointer(-1);
    // A drag can end elsewhere, as through CancelDrag, and the following of the mouse must stop
    // with it.
    if (itemBeingDragged != this || mouse == nullptr) {
        _stickyHeld = false;
        return;
    }
    MoveUnder(mouse->position);
    // The release of the click that picked it up is not the one that puts it down.
    if (fw::Time::FrameCount() == _stickyFrame)
        return;
    // The first release of the mouse puts the token down and the rest of the frame's events are
    // left alone; releases that come from a touch do not count.
    for (const fw::InputEvent& input : fw::Input::Events())
        if (input.type == fw::InputEventType::PointerUp && input.pointerId == -1 && !input.fromTouch) {
            PutDownSticky(mouse->position);
            return;
        }
}

void DraggableToken::PutDownSticky(fw::Vec2 screen) {
    // Cleared first, so the next update does not go on following the mouse while the end of the
    // drag is still due.
    _stickyHeld = false;
    // No button was held, so the drop is put together by hand. It names this object as the one
    // dragged, just as a drop handler would find it after an ordinary drag.
    fw::PointerEventData drop;
    drop.position = screen;
    drop.pointerDrag = &Owner();
    const std::vector<fw::UiHit> hits = fw::EventSystem::RaycastAll(screen);
    // Only the front hit, and its parents through the hierarchy call, are offered the drop. With
    // no hit nobody answers, and the token goes back by default.
    if (!hits.empty())
        fw::EventSystem::ExecuteHierarchy<fw::IDropHandler>(
            hits.front().object, drop,
            [](fw::IDropHandler& handler, fw::PointerEventData& event) { handler.OnDrop(event); });
    OnEndDrag(drop);
}

// The token tilts with the speed of the hand, from -10 to +10 degrees.
void DraggableToken::Wobble(fw::Vec2 movement) {
    const float movedSquared = movement.SqrMagnitude();
    if (movedSquared <= WobbleMovementThreshold)
        return;
    // A move of (6, 8) gives 100 and steps the noise on by 0.1; a move of (3, 1) gives 10, which
    // is not above the limit, and changes nothing.
    _perlinRotationPoint += movedSquared * WobbleInputPerMovement;
    // Noise from 0 to 1 is spread over twice the tilt and shifted down by it: 0.5 stands upright,
    // and 0.75 gives 0.75 * 20 - 10 = 5 degrees.
    RectTransform().SetRotation(fw::Noise::Perlin(_perlinRotationPoint, 0.0f) * WobbleDegrees * 2 -
                                WobbleDegrees);
}

void DraggableToken::OnEndDrag(fw::PointerEventData&) {
    if (itemBeingDragged != this)
        return;
    // After every drop handler of this release, in this frame's timer phase.
    Schedule(EndDragTimer, 0.0f, [this] { DelayedEndDrag(); });
}

void DraggableToken::DelayedEndDrag() {
    if (itemBeingDragged != this)
        return;
    // CancelDrag or a new drag may come here ahead of the timer, which, left due, could end a
    // later drag of this same token.
    Cancel(EndDragTimer);
    _canvasGroup->blocksRaycasts = true;
    // The token still counts as dragged while it goes back; only afterwards is it let go.
    if (resetToStartPos)
        ReturnToStartPosition();
    // Going back may have ended the drag already: a card merged into the
    // stack it came from is retired, which aborts its drag.
    if (itemBeingDragged == this) {
        // Listeners are told before the release, so itemBeingDragged still names this token while
        // they run.
        onChangeDragState().Emit(false);
        ReleaseDrag();
    }
    ShowGlow(false, false);
    RectTransform().SetRotation(0.0f);
}

// Raises no signal itself: both callers emit false just before.
void DraggableToken::ReleaseDrag() {
    if (itemBeingDragged == this)
        itemBeingDragged.Reset();
    dragCamera = nullptr;
    RequestDragNonSaveable(false);
}

void DraggableToken::ReturnToStartPosition() {
    fw::GameObject* startParent = _startParent.Get();
    if (startParent) {
        SoundEffects::Play("CardDragFail");
        const auto* table = startParent->Get<TabletopTokenContainer>();
        // A container that says it is not the tabletop, as the map's does, is treated like a slot:
        // the token goes back exactly where it lay. Only the real table, or a start parent that is
        // gone, leads to ReturnToTabletop.
        if (table == nullptr || !table->IsTabletop()) {
            fw::UiRect& rect = RectTransform();
            rect.SetRotation(0.0f);
            // The parent comes first, since the sibling index and the local position restored
            // below are counted within it.
            Owner().SetParent(startParent, false);
            rect.SetLocalScale({1, 1, 1});
            Owner().SetSiblingIndex(_startSiblingIndex);
            rect.SetLocalPosition(_startPosition);
            return;
        }
    }
    ReturnToTabletop(Context(Context::ActionSource::PlayerDrag));
}

// Leaves the token where it is. Saving is allowed again and the end of the
// drag that may be due is dropped: a retired card would otherwise keep the
// game from ever saving again.
void DraggableToken::AbortDrag() {
    if (itemBeingDragged != this)
        return;
    Cancel(EndDragTimer);
    onChangeDragState().Emit(false);
    ReleaseDrag();
}

bool DraggableToken::CanInteractWithTokenDroppedOn(DraggableToken& target) {
    // The pointer cast gives null for a token that is no card, which then goes on as a verb token,
    // or as null if it is neither.
    if (auto* stack = dynamic_cast<IElementStack*>(&target))
        return CanInteractWithTokenDroppedOn(*stack);
    return CanInteractWithTokenDroppedOn(dynamic_cast<ISituationAnchor*>(&target));
}

// --- Placement ---------------------------------------------------------------

fw::Vec3 DraggableToken::RestingScale() const {
    return scale > 0 ? fw::Vec3{scale, scale, 1} : fw::Vec3{1, 1, 1};
}

void DraggableToken::DisplayInAir() {
    IsInAir = true;
}

// Takes back what the drag did to the look: depth 0, no tilt and the resting scale. The place is
// noted before the chronicler hears of it.
void DraggableToken::DisplayAtTableLevel() {
    fw::UiRect& rect = RectTransform();
    const fw::Vec3 anchored = rect.AnchoredPosition3D();
    rect.SetAnchoredPosition3D({anchored.x, anchored.y, 0.0f});
    rect.SetRotation(0.0f);
    rect.SetLocalScale(RestingScale());
    lastTablePos = rect.AnchoredPosition();
    IsInAir = false;
    NotifyChroniclerPlacedOnTabletop();
}

bool DraggableToken::Retire() {
    Owner().Destroy();
    _defunct = true;
    return true;
}

// --- Hover and glow ----------------------------------------------------------

void DraggableToken::Select() {
    // The held token lights up only if it could do something with the one under the pointer.
    if (DraggableToken* dragged = itemBeingDragged.Get();
        dragged && dragged->CanInteractWithTokenDroppedOn(*this))
        dragged->ShowHoveringGlow(true);
    ShowHoverGlow(true, true);
}

void DraggableToken::OnPointerEnter(fw::PointerEventData&) {
    Select();
}

void DraggableToken::Deselect() {
    if (DraggableToken* dragged = itemBeingDragged.Get())
        dragged->ShowHoveringGlow(false);
    ShowHoverGlow(false, true);
}

void DraggableToken::OnPointerExit(fw::PointerEventData&) {
    Deselect();
}

void DraggableToken::SetGlowColor(TokenGlowColor kind) {
    SetGlowColor(UIStyle::GetGlowColor(kind));
}

void DraggableToken::SetGlowColor(GlowColour colour) {
    SetGlowColor(fw::Colour(colour.r, colour.g, colour.b, colour.a));
}

void DraggableToken::SetGlowColor(const fw::Colour& colour) {
    if (glowImage)
        glowImage->SetColor(colour);
    // Kept even when there is no glow image, as the state is in ShowGlow.
    _lastGlowColor = colour;
}

void DraggableToken::ShowGlow(bool glowState, bool instant) {
    _lastGlowState = glowState;
    if (!glowImage)
        return;
    if (glowState)
        glowImage->Show(instant);
    else
        glowImage->Hide(instant);
}

bool DraggableToken::IsGlowing() const {
    return glowImage && glowImage->Owner().IsActiveSelf();
}

void DraggableToken::HideNewStar(bool destroy, bool instant) {
    GraphicFader* star = newStar.Get();
    if (!star)
        return;
    // Under a parent that is switched off the star is hidden at once, whatever the caller asked
    // for.
    if (star->Owner().IsActiveSelf())
        star->Hide(instant || !star->Owner().IsActiveInHierarchy());
    if (destroy) {
        star->Owner().Destroy();
        newStar.Reset();
    }
}

void DraggableToken::ShowHoveringGlow(bool show) {
    ShowHoverGlow(show, false, UIStyle::brightPink);
}

void DraggableToken::ShowHoverGlow(bool show, bool playSFX, std::optional<fw::Colour> hoverColor) {
    // The held token may light up whenever asked. While another is held, a token lights up only if
    // it already glows, as a marked destination does; with none held, interaction being allowed is
    // enough.
    const bool highlighted =
        show && (itemBeingDragged == this || ((!itemBeingDragged || IsGlowing()) && AllowsInteraction()));
    GraphicFader* glow = glowImage.Get();
    if (highlighted) {
        if (playSFX)
            SoundEffects::Play("TokenHover");
        if (glow) {
            // Coloured directly, not through SetGlowColor, which would overwrite the remembered
            // colour that the end of the hover restores.
            glow->SetColor(hoverColor.value_or(UIStyle::GetGlowColor(TokenGlowColor::OnHover)));
            glow->Show(false);
        }
        return;
    }
    if (!glow)
        return;
    // The hover is over: the glow returns to the colour and state last asked for, so a token lit
    // by ShowGlow stays lit.
    glow->SetColor(_lastGlowColor);
    if (_lastGlowState)
        glow->Show(false);
    else
        glow->Hide(false);
}

fw::Task DraggableToken::PulseGlow() {
    ShowHoverGlow(true, false, fw::Colour::White());
    co_await fw::Seconds(PulseSeconds);
    // No sound comes of this despite the true, since the hover sound is played only on lighting
    // up.
    ShowHoverGlow(false, true);
}

} // namespace kestal
