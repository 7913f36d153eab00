/*
 * Fits a window onto the screen and lets the pointer drag it. Positions are turned into screen
 * pixels, compared there with the safe area, and turned back into world points on the parent
 * rectangle's plane. Both placing calls and the release of a drag lead to one fitting step, which
 * scales first, moves second and then records the screen shape it fitted. The late update fits
 * again when the present shape differs from that record. The drag is held in one static reference
 * shared by the windows, so it has to be released however the drag ends.
 */
#include "situations/window/SituationWindowPositioner.h"

#include "framework/Display.h"
#include "framework/GameObject.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/PointerEventData.h"
#include "framework/ui/UiRect.h"
#include "tabletop/tokens/DraggableToken.h"

#include <algorithm>
#include <cmath>

namespace kestal {

namespace {

constexpr const char* EndDragTimer = "EndWindowDrag";
// The room left between a verb token and its window, as a share of the
// token's width.
constexpr float GapBesideToken = 0.15f;

// The room kept between a window and the safe area's edges, as a share of
// the area's shorter side, when the window has room for it.
constexpr float EdgeMargin = 0.015f;

// How far a span must move to lie inside another, a margin in from its ends
// when there is room for that; a span longer than the other keeps its
// start (the window's left or top edge) inside.
float ShiftInto(float start, float end, float areaStart, float areaEnd, bool keepEnd, float margin) {
    if (end - start > areaEnd - areaStart) {
        return keepEnd ? areaEnd - end : areaStart - start;
    }
    // The margin counts only when the span fits with it on both sides. In an area of 0 to 1000
    // with a margin of 15, a span from -40 to 360 moves by 55, while one 980 long may touch the
    // edges.
    if (end - start <= areaEnd - areaStart - 2 * margin) {
        areaStart += margin;
        areaEnd -= margin;
    }
    if (start < areaStart) {
        return areaStart - start;
    }
    if (end > areaEnd) {
        return areaEnd - end;
    }
    return 0;
}

// A rectangle's bounds on the screen, in pixels (y up).
fw::Rect ScreenFrameOf(const fw::UiRect& rect) {
    // Starts inside out, so that the first corner replaces both bounds; taking the extremes of the
    // corners also covers a turned rectangle.
    fw::Vec2 low{1e9f, 1e9f};
    fw::Vec2 high{-1e9f, -1e9f};
    for (const fw::Vec3& corner : rect.WorldCorners()) {
        const fw::Vec2 screen = rect.WorldToScreen(corner);
        low = {std::min(low.x, screen.x), std::min(low.y, screen.y)};
        high = {std::max(high.x, screen.x), std::max(high.y, screen.y)};
    }
    return fw::Rect::MinMax(low, high);
}

} // namespace

void SituationWindowPositioner::OnCreate() {
    rectTrans = Get<fw::UiRect>();
    canvasGroup = Get<fw::CanvasGroup>();
}

void SituationWindowPositioner::Initialise(fw::UiRect& windowLevel) {
    token = &windowLevel;
}

void SituationWindowPositioner::OnBeginDrag(fw::PointerEventData& event) {
    if (!canDrag || !event.IsLeftOrTouch() || DraggableToken::itemBeingDragged || windowBeingDragged) {
        return;
    }
    // The grip is the press point, not the pointer's present place, so the part first touched
    // stays under the pointer.
    const std::optional<fw::Vec3> grip = WorldPointUnder(event.pressPosition);
    if (!grip || !rectTrans) {
        return;
    }
    windowBeingDragged = this;
    if (fw::CanvasGroup* group = canvasGroup.Get()) {
        // With its raycasts off, the window does not cover what lies under the pointer at the
        // drop.
        group->blocksRaycasts = false;
    }
    dragOffset = rectTrans->WorldPosition() - *grip;
}

void SituationWindowPositioner::OnDrag(fw::PointerEventData& event) {
    if (!IsDragged()) {
        return;
    }
    if (!canDrag) {
        EndDrag();
        return;
    }
    if (const std::optional<fw::Vec3> point = WorldPointUnder(event.position)) {
        const fw::Vec3 current = rectTrans->WorldPosition();
        rectTrans->SetWorldPosition({point->x + dragOffset.x, point->y + dragOffset.y, current.z});
    }
}

void SituationWindowPositioner::OnEndDrag(fw::PointerEventData&) {
    if (!IsDragged()) {
        return;
    }
    KeepInsideSafeArea();
    // After every drop handler of this release has run.
    Schedule(EndDragTimer, 0, [this] { EndDrag(); });
}

void SituationWindowPositioner::OnDisable() {
    // While it still named this window, the shared reference would make OnBeginDrag refuse the
    // others.
    if (IsDragged()) {
        EndDrag();
    }
}

void SituationWindowPositioner::OnLateUpdate() {
    if (!rectTrans || IsDragged()) {
        return;
    }
    // The record is empty until the first fit, so a window not yet placed is fitted here too.
    if (!_fittedTo || !_fittedTo->SameAs(CurrentShape())) {
        KeepInsideSafeArea();
    }
}

SituationWindowPositioner::ScreenShape SituationWindowPositioner::CurrentShape() const {
    return {fw::Display::ScreenWidth(), fw::Display::ScreenHeight(), fw::Display::Safe(), PixelsPerUnit()};
}

bool SituationWindowPositioner::ScreenShape::SameAs(const ScreenShape& other) const {
    // The unit's size is measured through the window's own frame, so it
    // may differ in its last bits once the window has shrunk.
    constexpr float Tolerance = 1e-4f;
    // The allowance grows with the unit: at 2 pixels a unit, a difference of up to 0.0002 counts
    // as the same. Without it, rounding could bring a new fit every frame.
    return width == other.width && height == other.height && safe == other.safe &&
           std::abs(pixelsPerUnit - other.pixelsPerUnit) <= Tolerance * std::max(pixelsPerUnit, 1.0f);
}

void SituationWindowPositioner::EndDrag() {
    // Cancelled first, because OnDisable may end the drag while the timer set by OnEndDrag is
    // still waiting.
    Cancel(EndDragTimer);
    if (IsDragged()) {
        windowBeingDragged.Reset();
    }
    // An invisible window goes on letting the pointer through.
    if (fw::CanvasGroup* group = canvasGroup.Get()) {
        group->blocksRaycasts = group->Alpha() > 0;
    }
}

void SituationWindowPositioner::PlaceBeside(const fw::UiRect& anchor) {
    if (!rectTrans) {
        return;
    }
    const fw::SafeArea safe = fw::Display::Safe();
    const fw::Rect besideOf = ScreenFrameOf(anchor);
    const fw::Rect frame = ScreenFrame();
    const float gap = besideOf.width * GapBesideToken;
    const float roomRight = static_cast<float>(safe.x + safe.width) - (besideOf.x + besideOf.width);
    const float roomLeft = besideOf.x - static_cast<float>(safe.x);
    // The right side wins if the window fits there or if it has at least as much room as the left.
    // With a safe area of 0 to 1000, a token 100 wide at x 700 and a window 400 wide, the right
    // has 200 of the 415 needed and the left has 700, so the window starts at 700 - 15 - 400 =
    // 285.
    const bool right = roomRight >= frame.width + gap || roomRight >= roomLeft;
    const float left = right ? besideOf.x + besideOf.width + gap : besideOf.x - gap - frame.width;
    const float bottom = besideOf.y + (besideOf.height - frame.height) / 2;
    MoveOnScreenBy({left - frame.x, bottom - frame.y});
    KeepInsideSafeArea();
}

void SituationWindowPositioner::PlaceAt(fw::Vec3 world) {
    if (!rectTrans) {
        return;
    }
    rectTrans->SetWorldPosition({world.x, world.y, rectTrans->WorldPosition().z});
    KeepInsideSafeArea();
}

void SituationWindowPositioner::KeepInsideSafeArea() {
    if (!rectTrans) {
        return;
    }
    const fw::SafeArea safe = fw::Display::Safe();
    const float margin = EdgeMargin * static_cast<float>(std::min(safe.width, safe.height));
    const fw::Rect band = FreeBand();
    FitScaleTo(band.height - 2 * margin);
    const fw::Rect frame = ScreenFrame();
    // On the screen y grows upwards, so the window's top is the end of its vertical span, and that
    // is the end kept when the span is too long.
    MoveOnScreenBy({ShiftInto(frame.x, frame.x + frame.width, band.x, band.x + band.width, false, margin),
                    ShiftInto(frame.y, frame.y + frame.height, band.y, band.y + band.height, true, margin)});
    _fittedTo = CurrentShape();
}

fw::Rect SituationWindowPositioner::FreeBand() const {
    const fw::SafeArea safe = fw::Display::Safe();
    const float perUnit = PixelsPerUnit();
    const float bottom = static_cast<float>(safe.y) + reservedBottom * perUnit;
    const float top = static_cast<float>(safe.y + safe.height) - reservedTop * perUnit;
    return {static_cast<float>(safe.x), bottom, static_cast<float>(safe.width), std::max(top - bottom, 0.0f)};
}

float SituationWindowPositioner::PixelsPerUnit() const {
    // The local scale is divided out, so a shrunk window gives the same answer: 800 units at scale
    // 0.75 covering 900 pixels make 900 / 600 = 1.5.
    const float height = rectTrans->Size().y * rectTrans->LocalScale().y;
    return height > 0 ? ScreenFrame().height / height : 1.0f;
}

void SituationWindowPositioner::FitScaleTo(float bandHeight) {
    const float unscaled = rectTrans->Size().y * PixelsPerUnit();
    if (unscaled <= 0) {
        return;
    }
    // A window 800 units high at 1.5 pixels a unit needs 1200 pixels: a band of 900 gives 0.75,
    // and one of 600 would give 0.5 but stops at MinimumScale. The cap of 1 lets a shrunk window
    // grow back to its built size, not beyond.
    const float scale = std::clamp(bandHeight / unscaled, MinimumScale, 1.0f);
    if (rectTrans->LocalScale().y != scale) {
        rectTrans->SetLocalScale({scale, scale, 1.0f});
    }
}

void SituationWindowPositioner::MoveOnScreenBy(fw::Vec2 shift) {
    if (shift == fw::Vec2{}) {
        return;
    }
    const fw::Vec3 world = rectTrans->WorldPosition();
    // The position is shifted on the screen and mapped back; when no world point answers, the
    // window stays where it is.
    if (const std::optional<fw::Vec3> moved = WorldPointUnder(rectTrans->WorldToScreen(world) + shift)) {
        rectTrans->SetWorldPosition({moved->x, moved->y, world.z});
    }
}

std::optional<fw::Vec3> SituationWindowPositioner::WorldPointUnder(fw::Vec2 screen) const {
    if (!rectTrans) {
        return std::nullopt;
    }
    const fw::UiRect* parent = rectTrans->ParentRect();
    return (parent ? parent : rectTrans.Get())->ScreenToWorldOnPlane(screen);
}

fw::Rect SituationWindowPositioner::ScreenFrame() const {
    return ScreenFrameOf(*rectTrans);
}

} // namespace kestal
