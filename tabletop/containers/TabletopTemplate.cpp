/*
 * Builds the table's object tree in code and registers the builder under the template's name.
 * Build makes the canvas, then the level with its container, background, cloth and edge, and last
 * the drag layer. The background component is tied to both the cloth's image and the container,
 * which gets its drops and taps from it.
 */
#include "tabletop/containers/TabletopTemplate.h"

#include "framework/Blueprints.h"
#include "framework/GameObject.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/Image.h"
#include "framework/ui/UiRect.h"
#include "tabletop/containers/TabletopBackground.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "viewkit/ResourcesManager.h"

namespace kestal {
namespace {

// Anchors at the parent's opposite corners make the size follow the parent, and the size delta is
// added to that. An inset of 14 gives a delta of -28 each way, so in a 3000 by 1800 parent the
// object is 2972 by 1772.
fw::UiRect* Stretched(fw::GameObject& object, float inset = 0.0f) {
    auto* rect = object.AddComponent<fw::UiRect>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({-2 * inset, -2 * inset});
    return rect;
}

// The table's edge as four bands around the cloth: the screen is covered by
// the cloth, and only the edge's own width is drawn again around it.
void BuildEdge(fw::GameObject& background) {
    fw::GameObject* edge = fw::GameObject::Create("Edge", &background);
    Stretched(*edge);
    // Each band's pivot lies on the same side as its anchors, so its thickness grows inwards. The
    // first is anchored along y 0 with pivot y 0 and covers y 0 to 14, just the gap the cloth's
    // inset leaves there.
    const struct {
        fw::Vec2 anchorMin, anchorMax, pivot;
    } bands[] = {{{0, 0}, {1, 0}, {0.5f, 0}},
                 {{0, 1}, {1, 1}, {0.5f, 1}},
                 {{0, 0}, {0, 1}, {0, 0.5f}},
                 {{1, 0}, {1, 1}, {1, 0.5f}}};
    for (const auto& band : bands) {
        fw::GameObject* side = fw::GameObject::Create("Band", edge);
        auto* rect = side->AddComponent<fw::UiRect>();
        rect->SetAnchors(band.anchorMin, band.anchorMax);
        rect->SetPivot(band.pivot);
        // Equal anchor y values mean the band runs along x: a delta of 0 keeps the parent's full
        // width and EdgeWidth is its height. The last two bands, with y from 0 to 1, get the
        // reverse.
        const bool horizontal = band.anchorMin.y == band.anchorMax.y;
        rect->SetSizeDelta(horizontal ? fw::Vec2{0, TabletopTemplate::EdgeWidth}
                                      : fw::Vec2{TabletopTemplate::EdgeWidth, 0});
        auto* image = side->AddComponent<fw::Image>();
        image->SetColour(TabletopTemplate::Edge);
    }
}

} // namespace

void TabletopTemplate::Register() {
    fw::Blueprints::Register(TemplateName, Build);
}

void TabletopTemplate::Build(fw::GameObject& table) {
    auto* rect = table.AddComponent<fw::UiRect>();
    rect->SetSizeDelta(TableSize);
    table.AddComponent<fw::Canvas>()->renderMode = fw::Canvas::RenderMode::Camera;

    fw::GameObject* level = fw::GameObject::Create("TableLevel", &table);
    Stretched(*level);
    auto* container = level->AddComponent<TabletopTokenContainer>();

    fw::GameObject* background = fw::GameObject::Create("Background", level);
    Stretched(*background);
    fw::GameObject* cloth = fw::GameObject::Create("Cover", background);
    Stretched(*cloth, EdgeWidth);
    auto* cover = cloth->AddComponent<fw::Image>();
    // The cloth's own picture when the art has it, else a plain dark cloth.
    if (auto picture = ResourcesManager::GetSprite("ui/", "table_cover", false))
        cover->SetSprite(std::move(picture));
    else
        cover->SetColour(Cloth);
    BuildEdge(*background);
    auto* surface = background->AddComponent<TabletopBackground>();
    surface->Cover = cover;
    // Set here because the container's Initialise connects to the surface's signals only if it
    // finds one.
    container->_background = surface;

    // Made after TableLevel, as the later sibling, so that a dragged token lies above the table.
    fw::GameObject* dragLayer = fw::GameObject::Create("DragLayer", &table);
    Stretched(*dragLayer);
}

} // namespace kestal
