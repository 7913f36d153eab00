/*
 * Builds the legacy choice as one canvas and fills the references of the NewGameScreenController
 * on it. The controller is added first, because each builder stores its parts in it or binds
 * buttons to its methods. Nothing is chosen or shown here: the controller later fills the slots,
 * the info panel and the card row. The black cover is made last, over everything the controller
 * has to prepare.
 */
#include "frontend/screens/NewGameScene.h"

#include "framework/GameObject.h"
#include "framework/Scene.h"
#include "framework/ui/Button.h"
#include "framework/ui/Image.h"
#include "framework/ui/LinearLayoutGroup.h"
#include "framework/ui/Text.h"
#include "framework/ui/Toggle.h"
#include "framework/ui/ToggleGroup.h"
#include "framework/ui/UiRect.h"
#include "frontend/ScreenFade.h"
#include "frontend/ScreenParts.h"
#include "frontend/screens/NewGameScreenController.h"
#include "frontend/startup/GlobalScenes.h"
#include "viewkit/CanvasGroupFader.h"
#include "viewkit/InterfaceBuilding.h"

#include <string>

namespace kestal {

namespace {

// With its frame a slot is 166 wide, so three of them and two gaps of 24 take 546 of the row's
// 560. Check this sum when changing a size or the number of slots.
constexpr fw::Vec2 SlotSize{150, 150};
constexpr float SlotSpacing = 24;
constexpr fw::Vec2 ArrowSize{64, 150};
constexpr fw::Vec2 FootButton{280, 68};
// The starting cards are shown smaller than on the table.
constexpr float CardScale = 0.75f;
// The size the card row has on screen, after scaling.
constexpr fw::Vec2 CardRow{660, 170};
constexpr fw::Colour SlotColour = fw::Colour::FromBytes(28, 36, 50);

using Handler = void (NewGameScreenController::*)();

// The closure copies the controller's pointer and the member function, because it runs on a click,
// long after these parameters are gone.
void Bind(NewGameScreenController& screen, fw::Button* button, Handler handler) {
    NewGameScreenController* controller = &screen;
    screen.clicks.Bind(button, [controller, handler] { (controller->*handler)(); });
}

// A slot is a toggle whose lit frame shows round the legacy's art while it
// is on.
void BuildSlot(fw::GameObject& row, fw::ToggleGroup& group, int index, NewGameScreenController& screen) {
    // Eight units more than the slot on each side; that rim is what remains visible of the lit
    // frame behind the well.
    constexpr fw::Vec2 Frame = SlotSize + fw::Vec2{16, 16};
    fw::GameObject& slot =
        InterfaceBuilding::Box("Legacy_" + std::to_string(index), row, {0, 0}, Frame)->Owner();
    fw::Image* lit = InterfaceBuilding::Panel("Selected", slot, {0, 0}, Frame, ScreenParts::Lamp, 14);
    // Neither the frame nor the art takes the pointer, so that clicks reach the well, the toggle's
    // target graphic.
    lit->raycastTarget = false;
    fw::Image* well = InterfaceBuilding::Panel("Well", slot, {0, 0}, SlotSize, SlotColour, 10);
    fw::Image* art =
        InterfaceBuilding::Picture("Artwork", slot, {0, 0}, SlotSize - fw::Vec2{12, 12}, nullptr);
    art->raycastTarget = false;
    auto* toggle = slot.AddComponent<fw::Toggle>();
    toggle->targetGraphic = well;
    toggle->checkmark = lit;
    toggle->SetGroup(&group);
    // Both lists grow together, so one index means the same slot in each. The controller uses that
    // index for its legacies too.
    screen.legacyButtons.emplace_back(toggle);
    screen.legacyArtwork.emplace_back(art);
}

// The slots of the legacies on offer stay centred between the arrows.
void BuildSlots(fw::GameObject& canvas, NewGameScreenController& screen) {
    fw::GameObject& row = InterfaceBuilding::Box("Legacies", canvas, {0, 200}, {560, 170})->Owner();
    auto* layout = row.AddComponent<fw::HorizontalLayoutGroup>();
    layout->spacing = SlotSpacing;
    // The slots keep their own size; the group only spaces and centres them. With two on offer
    // they take 166 + 24 + 166 = 356 units, leaving 102 free on each side.
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    layout->childAlignH = fw::HorizontalAlign::Center;
    layout->childAlignV = fw::VerticalAlign::Middle;
    auto* group = row.AddComponent<fw::ToggleGroup>();
    // No slot is on when the screen opens, and the controller turns them all off during set-up, so
    // the group has to allow that.
    group->allowSwitchOff = true;
    for (int i = 0; i < NewGameScene::LegacySlots; ++i)
        BuildSlot(row, *group, i, screen);
    // The arrows stand just outside the row: its half width is 280, and an arrow 64 wide at 318
    // begins at 286.
    fw::Button* prev = ScreenParts::Button("PrevLegacy", canvas, {-318, 200}, ArrowSize, "");
    ScreenParts::ButtonLabel(*prev)->SetText("‹");
    Bind(screen, prev, &NewGameScreenController::PrevLegacy);
    fw::Button* next = ScreenParts::Button("NextLegacy", canvas, {318, 200}, ArrowSize, "");
    ScreenParts::ButtonLabel(*next)->SetText("›");
    Bind(screen, next, &NewGameScreenController::NextLegacy);
}

void BuildInfo(fw::GameObject& canvas, NewGameScreenController& screen) {
    fw::GameObject& info = InterfaceBuilding::Box("LegacyInfo", canvas, {0, -45}, {700, 330})->Owner();
    auto* fader = info.AddComponent<CanvasGroupFader>();
    // The panel is hidden and shown again at each change of legacy, and its object stays active in
    // between.
    fader->keepActiveOnHide = true;
    // The controller also waits for these times: 0.15 seconds to hide the old legacy before its
    // texts are replaced, then 0.25 to show the new one.
    fader->durationTurnOn = 0.25f;
    fader->durationTurnOff = 0.15f;
    screen.canvasFader = fader;

    fw::Text* title = ScreenParts::Label("Title", info, {0, 140}, {660, 44}, "", 30);
    title->SetColour(ScreenParts::Lamp);
    screen.title = title;
    screen.description = ScreenParts::Label("Description", info, {0, 82}, {660, 76}, "", 21);
    fw::Text* because = ScreenParts::Label("AvailableBecause", info, {0, 23}, {660, 42}, "", 18);
    because->SetColour(ScreenParts::QuietInk);
    because->SetItalic(true);
    screen.availableBecause = because;
    ScreenParts::Label("StartingCards", info, {0, -14}, {660, 26}, "UI_NEWGAME_STARTINGCARDS", 18)
        ->SetColour(ScreenParts::QuietInk);

    // Divided by the scale so that the row comes out at its intended size: 660 / 0.75 = 880 units,
    // shown at 0.75, are 660 again. The spacing of 10 shrinks likewise, to 7.5.
    fw::UiRect* cards = InterfaceBuilding::Box("Elements", info, {0, -100}, CardRow / CardScale);
    cards->SetLocalScale({CardScale, CardScale, 1});
    auto* layout = cards->Owner().AddComponent<fw::HorizontalLayoutGroup>();
    layout->spacing = 10;
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    layout->childAlignH = fw::HorizontalAlign::Center;
    layout->childAlignV = fw::VerticalAlign::Middle;
    // The controller destroys every child of this object before it shows another legacy, so put
    // nothing but cards under it.
    screen.elementsHolder = &cards->Owner();
}

void BuildFoot(fw::GameObject& canvas, NewGameScreenController& screen) {
    fw::Button* menu = ScreenParts::Button("ReturnToMenu", canvas, {-160, -310}, FootButton, "UI_END_MENU");
    Bind(screen, menu, &NewGameScreenController::ReturnToMenu);
    fw::Button* start = ScreenParts::Button("StartGame", canvas, {160, -310}, FootButton, "UI_NEWGAME_START");
    Bind(screen, start, &NewGameScreenController::StartGame);
    // Kept because the controller switches it on and off with the selection. The menu button needs
    // no such reference.
    screen.startGameButton = start;
}

} // namespace

void NewGameScene::Build(fw::Scene& scene) {
    GlobalScenes::AddHooks(scene);
    fw::GameObject* canvas = ScreenParts::Canvas("NewGame");
    ScreenParts::Cover("Background", *canvas, ScreenParts::Night);
    auto* screen = canvas->AddComponent<NewGameScreenController>();
    ScreenParts::Label("Heading", *canvas, {0, 318}, {660, 52}, "UI_NEWGAME_TITLE", 36)
        ->SetColour(ScreenParts::Lamp);
    BuildSlots(*canvas, *screen);
    BuildInfo(*canvas, *screen);
    BuildFoot(*canvas, *screen);
    // The controller sets this cover opaque at once and fades it out when the slots are ready.
    fw::Image* cover = ScreenParts::Cover("Fade", *canvas, fw::Colour::Black());
    screen->fadeOverlay = cover->Owner().AddComponent<ScreenFade>();
}

} // namespace kestal
