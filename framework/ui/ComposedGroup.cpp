#include "framework/ui/ComposedGroup.h"

#include "framework/GameObject.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/CanvasRenderer.h"
#include "framework/ui/Graphic.h"
#include "framework/ui/UiRect.h"
#include "framework/ui/UiTraversal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace kestal::fw {

namespace {

// A picture is redone during a zoom once its scale is this far (in
// doublings) from the one it was composed at.
constexpr float RecomposeStep = 0.2f;
// Pixels kept clear around the content for antialiased edges.
constexpr float MarginPixels = 1.0f;
// Larger pictures are not worth their memory; such a group is drawn
// directly.
constexpr int LargestSide = 4096;

std::uint64_t NextId() {
    static std::uint64_t next = 0;
    return ++next;
}

bool SameScale(Vec2 scale, Vec2 reference) {
    return std::abs(scale.x - reference.x) <= 1e-3f * reference.x &&
           std::abs(scale.y - reference.y) <= 1e-3f * reference.y;
}

bool FarApart(Vec2 scale, Vec2 reference) {
    return std::abs(std::log2(scale.x / reference.x)) > RecomposeStep ||
           std::abs(std::log2(scale.y / reference.y)) > RecomposeStep;
}

// An unturned quad of exactly the picture's pixel size from its snapped
// lower-left corner, so that the picture is copied pixel for pixel.
Quad PixelExact(const Quad& quad, int width, int height) {
    const Quad snapped = Painter::SnapUpright(quad);
    const bool upright = std::abs(snapped[0].x - snapped[1].x) < 1e-3f &&
                         std::abs(snapped[0].y - snapped[3].y) < 1e-3f && snapped[3].x > snapped[0].x &&
                         snapped[1].y > snapped[0].y;
    if (!upright) {
        return quad;
    }
    const Vec2 low = snapped[0];
    const Vec2 high = low + Vec2{static_cast<float>(width), static_cast<float>(height)};
    return {low, Vec2{low.x, high.y}, high, Vec2{high.x, low.y}};
}

// The created groups by the object holding them. Every change of a card's
// look walks all the way up from the changed graphic; most objects on the
// way hold no group, and asking each of their components what it is (a
// card's token has a deep class tree) would cost more than the change.
// Building a card alone asks a few hundred times, so a count of holders by
// a few bits of their address answers most of the objects that hold none
// before the map is searched.
struct Holders {
    static constexpr std::size_t Slots = 4096;

    static std::size_t SlotOf(const GameObject* object) {
        const auto address = reinterpret_cast<std::uintptr_t>(object);
        return ((address >> 4) ^ (address >> 16)) % Slots;
    }
    bool MayHold(const GameObject* object) const { return holdersInSlot[SlotOf(object)] > 0; }

    std::unordered_map<const GameObject*, std::vector<ComposedGroup*>> groups;
    std::array<std::uint32_t, Slots> holdersInSlot{};
};

// Never freed: groups still alive as the program ends unlist themselves.
Holders& GroupsByHolder() {
    static auto* holders = new Holders();
    return *holders;
}

} // namespace

ComposedGroup::ComposedGroup() : _id(NextId()) {}

ComposedGroup::~ComposedGroup() {
    Unlist();
}

// A group not yet created is stale from its making, so it needs no mark
// before then.
void ComposedGroup::OnCreate() {
    _listedUnder = &Owner();
    Holders& holders = GroupsByHolder();
    std::vector<ComposedGroup*>& held = holders.groups[_listedUnder];
    if (held.empty()) {
        ++holders.holdersInSlot[Holders::SlotOf(_listedUnder)];
    }
    held.push_back(this);
}

void ComposedGroup::OnDestroy() {
    Unlist();
}

void ComposedGroup::Unlist() {
    if (_listedUnder == nullptr) {
        return;
    }
    Holders& holders = GroupsByHolder();
    if (auto held = holders.groups.find(_listedUnder); held != holders.groups.end()) {
        std::erase(held->second, this);
        if (held->second.empty()) {
            holders.groups.erase(held);
            --holders.holdersInSlot[Holders::SlotOf(_listedUnder)];
        }
    }
    _listedUnder = nullptr;
}

void ComposedGroup::InvalidateFrom(const GameObject* object) {
    for (; object; object = object->Parent()) {
        InvalidateHeldBy(*object);
    }
}

void ComposedGroup::InvalidateHeldBy(const GameObject& object) {
    const Holders& holders = GroupsByHolder();
    if (!holders.MayHold(&object)) {
        return;
    }
    if (auto held = holders.groups.find(&object); held != holders.groups.end()) {
        for (ComposedGroup* group : held->second) {
            group->_stale = true;
        }
    }
}

bool ComposedGroup::FlatScale(const DrawContext& context, const Rect& local, Vec2& scale) {
    if (local.width <= 0.0f || local.height <= 0.0f) {
        return false;
    }
    const Quad quad = context.ToScreen(local);
    const Vec2 across = quad[3] - quad[0];
    const Vec2 up = quad[1] - quad[0];
    // Flat on screen: the far corner is where the two edges lead.
    const Vec2 gap = quad[2] - (quad[0] + across + up);
    const float facing = across.x * up.y - across.y * up.x;
    if (facing <= 0.0f || std::abs(gap.x) > 0.05f || std::abs(gap.y) > 0.05f) {
        return false;
    }
    scale = {across.Magnitude() / local.width, up.Magnitude() / local.height};
    return true;
}

bool ComposedGroup::NeedsComposing(const DrawContext& context, Vec2 scale) const {
    if (_stale || !context.painter.HasLayer(_id, static_cast<std::uint64_t>(_compositions))) {
        return true;
    }
    if (SameScale(scale, _composedScale)) {
        return false;
    }
    // Settled at a new size, or far from the old one mid-zoom.
    return SameScale(scale, _lastScale) || FarApart(scale, _composedScale);
}

Rect ComposedGroup::ContentBounds() const {
    Vec2 min{1e30f, 1e30f};
    Vec2 max{-1e30f, -1e30f};
    UiTraversal::WalkSubtree(nullptr, Owner(), Mat4(), CanvasGroup::Effect{}, [&](const UiNode& node) {
        for (const auto& component : node.object.Components()) {
            auto* graphic = dynamic_cast<Graphic*>(component.get());
            if (!graphic || !graphic->Enabled() || !graphic->Rectangle()) {
                continue;
            }
            const Rect bounds = UiTraversal::ScreenBounds(nullptr, node.world, graphic->DrawnBounds());
            min = {std::min(min.x, bounds.x), std::min(min.y, bounds.y)};
            max = {std::max(max.x, bounds.Max().x), std::max(max.y, bounds.Max().y)};
        }
        return true;
    });
    return max.x > min.x && max.y > min.y ? Rect::MinMax(min, max) : Rect();
}

bool ComposedGroup::HoldsIndependentGroup() const {
    bool found = false;
    UiTraversal::WalkSubtree(nullptr, Owner(), Mat4(), CanvasGroup::Effect{}, [&](const UiNode& node) {
        const CanvasGroup* group = node.object.Get<CanvasGroup>();
        found = found || (&node.object != &Owner() && group && group->Enabled() && group->ignoreParentGroups);
        return !found;
    });
    return found;
}

ComposedGroup::Drawing ComposedGroup::Prepare(const DrawContext& context, const Rect& visibleArea,
                                              std::optional<Picture>& picture) {
    const UiRect* rect = Get<UiRect>();
    Vec2 scale;
    if (!rect || !FlatScale(context, rect->GetRect(), scale)) {
        return Drawing::Directly;
    }
    const bool compose = NeedsComposing(context, scale);
    // Checked only when the picture is to be redone: a group inside added,
    // removed or switched makes it stale.
    if (compose && HoldsIndependentGroup()) {
        return Drawing::Directly;
    }
    const Rect content = compose ? ContentBounds() : _bounds;
    const Rect onScreen = UiTraversal::ScreenBounds(context.canvas, context.world, content);
    if (content.width <= 0.0f || context.groupAlpha <= 0.0f || !visibleArea.Overlaps(onScreen)) {
        // A stale picture waits until it is seen.
        _lastScale = scale;
        return Drawing::Nothing;
    }
    if (compose && !Compose(context, scale, content)) {
        return Drawing::Directly;
    }
    _lastScale = scale;
    Quad quad = context.ToScreen(_bounds);
    if (SameScale(scale, _composedScale)) {
        quad = PixelExact(quad, _pixelWidth, _pixelHeight);
    }
    picture = Picture{_id, quad, context.groupAlpha};
    return Drawing::Picture;
}

bool ComposedGroup::Compose(const DrawContext& context, Vec2 scale, const Rect& content) {
    // Whole pixels counted from the object's origin, so the picture's
    // pixels fall on the screen's wherever the origin falls on one.
    const float left = std::floor(content.x * scale.x - MarginPixels);
    const float bottom = std::floor(content.y * scale.y - MarginPixels);
    const float right = std::ceil(content.Max().x * scale.x + MarginPixels);
    const float top = std::ceil(content.Max().y * scale.y + MarginPixels);
    const int width = static_cast<int>(right - left);
    const int height = static_cast<int>(top - bottom);
    Painter& painter = context.painter;
    if (width > LargestSide || height > LargestSide || !painter.BeginLayer(_id, width, height)) {
        return false;
    }
    const Mat4 toLayer = Mat4::Translation({-left, -bottom, 0.0f}) * Mat4::Scale({scale.x, scale.y, 1.0f});
    const bool animating = CanvasRenderer::DrawSubtree(painter, Owner(), toLayer);
    painter.EndLayer(static_cast<std::uint64_t>(++_compositions));
    _bounds = Rect(left / scale.x, bottom / scale.y, width / scale.x, height / scale.y);
    _composedScale = scale;
    _pixelWidth = width;
    _pixelHeight = height;
    _stale = animating;
    return true;
}

} // namespace kestal::fw
