/*
 * Builds the end screen as one canvas and hands its parts to two components on it.
 * EndScreenController gets the picture, texts, buttons and cover, which it fills, answers and
 * fades. EndScreenLayout gets the picture's and the content's rectangles, which it moves and
 * sizes. The sizes given here are therefore starting values along the row, while the heights
 * inside the content column are final.
 */
#include "frontend/screens/EndScene.h"

#include "framework/GameObject.h"
#include "framework/Scene.h"
#include "framework/gfx/Camera.h"
#include "framework/ui/Button.h"
#include "framework/ui/CanvasScaler.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "frontend/ScreenFade.h"
#include "frontend/ScreenParts.h"
#include "frontend/screens/EndScreenController.h"
#include "frontend/screens/EndScreenLayout.h"
#include "frontend/startup/GlobalScenes.h"
#include "viewkit/InterfaceBuilding.h"

namespace kestal {

namespace {

constexpr fw::Vec2 PictureSize{560, 560};
constexpr fw::Vec2 ContentSize{1000, 600};
constexpr fw::Vec2 ChoiceSize{420, 76};

// Hung from the left edge of the row at its middle, where the layout
// moves it.
fw::UiRect* RowPart(const std::string& name, fw::GameObject& parent, fw::Vec2 size) {
    // Built at the origin, then pinned by anchor and pivot to the left edge, so that an x set
    // later is the distance from the canvas's left edge to the part's own left edge.
    // EndScreenLayout::Layout counts on this.
    fw::UiRect* rect = InterfaceBuilding::Box(name, parent, {0, 0}, size);
    rect->SetAnchors({0, 0.5f}, {0, 0.5f});
    rect->SetPivot({0, 0.5f});
    return rect;
}

// Across the whole width of its parent, from a height over its middle.
void Across(fw::UiRect& rect, float centreY, float height) {
    // The anchors span the parent from 0 to 1 and the size delta adds 0 to that, so the width
    // follows the content column whenever the layout narrows or widens it.
    rect.SetAnchors({0, 0.5f}, {1, 0.5f});
    rect.SetAnchoredPosition({0, centreY});
    rect.SetSizeDelta({0, height});
}

} // namespace

void EndScene::Build(fw::Scene& scene) {
    GlobalScenes::AddHooks(scene);
    fw::GameObject* canvas = ScreenParts::Canvas("EndScreen");
    ScreenParts::Cover("Background", *canvas, ScreenParts::Night);
    auto* end = canvas->AddComponent<EndScreenController>();

    fw::UiRect* picture = RowPart("Image", *canvas, PictureSize);
    fw::Image* art = picture->Owner().AddComponent<fw::Image>();
    art->SetPreserveAspect(true);
    // The picture only shows something, so it takes no pointer events.
    art->raycastTarget = false;
    end->image = art;

    fw::UiRect* content = RowPart("Content", *canvas, ContentSize);
    fw::Text* header = ScreenParts::Label("Header", content->Owner(), {0, 0}, {ContentSize.x, 90}, "", 56);
    header->SetColour(ScreenParts::Lamp);
    header->SetBold(true);
    // Replaces the position and size given to Label. In a column 600 high the header covers 185 to
    // 295 above the middle and the text below it covers -70 to 180, which leaves the lower part to
    // the buttons at -145 and -240.
    Across(*header->Rectangle(), 240, 110);
    end->header = header;
    fw::Text* flavor = ScreenParts::Label("Flavor", content->Owner(), {0, 0}, {ContentSize.x, 250}, "", 30);
    Across(*flavor->Rectangle(), 55, 250);
    end->flavor = flavor;

    fw::Button* newGame =
        ScreenParts::Button("NewGame", content->Owner(), {0, -145}, ChoiceSize, "UI_END_NEWRUN");
    end->newGameButton = newGame;
    fw::Button* menu =
        ScreenParts::Button("ReturnToMenu", content->Owner(), {0, -240}, ChoiceSize, "UI_END_MENU");
    // The handlers hold a bare pointer to the controller, and the bindings are its own member, so
    // both have the same lifetime.
    end->clicks.Bind(newGame, [end] { end->StartNewGame(); });
    end->clicks.Bind(menu, [end] { end->ReturnToMenu(); });

    auto* layout = canvas->AddComponent<EndScreenLayout>();
    // The layout sets the canvas scale only when it has both the scaler and the camera; without
    // either it still places the row, at the scale it finds.
    layout->canvasScaler = canvas->Get<fw::CanvasScaler>();
    layout->image = picture;
    layout->content = content;
    layout->camera = fw::Camera::Main();

    fw::Image* cover = ScreenParts::Cover("BlackOverlay", *canvas, fw::Colour::Black());
    end->blackOverlay = cover->Owner().AddComponent<ScreenFade>();
}

} // namespace kestal
