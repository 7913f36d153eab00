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

fw::UiRect* Stretched(fw::GameObject& object, float inset = 0.0f) {
    auto* rect = object.AddComponent<fw::UiRect>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({-2 * inset, -2 * inset});
    return rect;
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
    auto* edge = background->AddComponent<fw::Image>();
    edge->SetColour(Edge);
    edge->SetRoundedRect(EdgeRadius);
    fw::GameObject* cloth = fw::GameObject::Create("Cover", background);
    Stretched(*cloth, EdgeWidth);
    auto* cover = cloth->AddComponent<fw::Image>();
    cover->raycastTarget = false;
    // The cloth's own picture when the art has it, else a plain dark cloth.
    if (auto picture = ResourcesManager::GetSprite("ui/", "table_cover", false)) {
        cover->SetSprite(std::move(picture));
    } else {
        cover->SetColour(Cloth);
        cover->SetRoundedRect(EdgeRadius - static_cast<int>(EdgeWidth));
    }
    auto* surface = background->AddComponent<TabletopBackground>();
    surface->Cover = cover;
    container->_background = surface;

    fw::GameObject* dragLayer = fw::GameObject::Create("DragLayer", &table);
    Stretched(*dragLayer);
}

} // namespace kestal
