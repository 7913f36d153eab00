/*
 * Assembles the playable scene from code and wires its parts together. RegisterScene hands the
 * scene system a callback that runs Build, which creates the manager's object, spawns the table,
 * and then lets the helpers add the table views, the menu canvas and the fade canvas. The helpers
 * share their results through the TabletopManager's fields: one stores what it made and a later
 * one reads it, so the order of calls matters. The additions run last, over the finished scene.
 */
#include "game/GameSceneTemplate.h"

#include "content/language/LanguageManager.h"
#include "content/language/LanguageTable.h"
#include "framework/Blueprints.h"
#include "framework/GameObject.h"
#include "framework/Scene.h"
#include "framework/SceneNumber.h"
#include "framework/Scenes.h"
#include "framework/anim/ClipPlayer.h"
#include "framework/gfx/Camera.h"
#include "framework/ui/Button.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "game/EndGameAnimController.h"
#include "game/HotkeyWatcher.h"
#include "game/SpeedController.h"
#include "situations/InterfacePieces.h"
#include "situations/SituationBuilder.h"
#include "situations/aspects/AspectsDisplayTemplate.h"
#include "situations/burner/TabletopImageBurner.h"
#include "situations/details/DetailsWindows.h"
#include "situations/details/DetailsWindowsTemplate.h"
#include "situations/notifier/Notifier.h"
#include "situations/notifier/NotifierTemplate.h"
#include "situations/slots/SlotsTemplate.h"
#include "situations/statusbar/ElementOverview.h"
#include "situations/statusbar/StatusBar.h"
#include "situations/statusbar/StatusBarTemplate.h"
#include "situations/token/SituationTokenTemplate.h"
#include "situations/widgets/CardHoverDetail.h"
#include "situations/widgets/NotificationLog.h"
#include "situations/widgets/TableWidgetsTemplate.h"
#include "situations/window/SituationWindowTemplate.h"
#include "tabletop/IntermittentAnimatableController.h"
#include "tabletop/PrefabFactory.h"
#include "tabletop/camera/CameraScrollRectTwo.h"
#include "tabletop/camera/CameraZoomTest.h"
#include "tabletop/camera/ScrollRectMouseMover.h"
#include "tabletop/camera/TableCamera.h"
#include "tabletop/cards/CardTemplate.h"
#include "tabletop/containers/Limbo.h"
#include "tabletop/containers/TabletopBackground.h"
#include "tabletop/containers/TabletopTemplate.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tabletop/effects/CardEffectTemplates.h"
#include "tabletop/effects/TokenEffectTemplates.h"
#include "tabletop/highlights/HighlightLocationsController.h"
#include "tabletop/highlights/HighlightLocationsTemplate.h"
#include "tabletop/map/MapAnimation.h"
#include "tabletop/map/MapController.h"
#include "tabletop/map/MapTemplate.h"
#include "tabletop/map/MapTokenContainer.h"
#include "viewkit/AutosaveWindow.h"
#include "viewkit/CanvasGroupFader.h"
#include "viewkit/PauseButton.h"
#include "viewkit/scaling/CanvasScaleManager.h"

namespace kestal {

namespace {

// An id without an entry in the language table is shown as it stands, so a missing text is visible
// on screen instead of blank.
std::string Label(const char* id) {
    return LanguageTable::Get(id).value_or(id);
}

// The plate carries the Button, while the sign on it is a child named "Glyph". BuildSpeedButtons
// looks that child up by name to recolour it, so the name must stay the same in both places.
fw::Button* RoundButton(const std::string& name, fw::GameObject& parent, const Placement& placement,
                        const std::string& glyph) {
    // The 96-unit button width gives 48 here. It comes from SpeedButtonSize and not from the
    // placement, so a button placed at another size would still get 48.
    fw::Image* plate = Picture(name, parent, placement, GameSceneTemplate::Plate,
                               static_cast<int>(GameSceneTemplate::SpeedButtonSize.x / 2), true);
    Caption("Glyph", plate->Owner(), Placement::Filling(),
            {.fontSize = GameSceneTemplate::ButtonFontSize,
             .colour = GameSceneTemplate::Ink,
             .horizontal = fw::HorizontalAlign::Center,
             .bold = true,
             .wrap = false});
    plate->Owner().FindChild("Glyph")->Get<fw::Text>()->SetText(glyph);
    return plate->Owner().AddComponent<fw::Button>();
}

} // namespace

// Build calls this before it spawns the table by its template name, which has to be registered by
// then. It runs again each time the scene is built.
void GameSceneTemplate::RegisterTemplates() {
    CardTemplate::Register();
    TabletopTemplate::Register();
    CardEffectTemplates::Register();
    TokenEffectTemplates::Register();
    NotifierTemplate::Register();
    SituationTokenTemplate::Register();
    SituationWindowTemplate::Register();
    SlotsTemplate::Register();
    AspectsDisplayTemplate::Register();
    DetailsWindowsTemplate::Register();
    TableWidgetsTemplate::Register();
}

// The maker and the additions are captured by value, so they outlive this call and serve every
// later load of the scene. The objects themselves are made when the callback runs.
void GameSceneTemplate::RegisterScene(TabletopManager::SituationFactoryMaker makeSituations,
                                      SceneAdditions additions) {
    fw::Scenes::Register(static_cast<int>(fw::SceneNumber::GameScene),
                         std::string(fw::SceneNameOf(fw::SceneNumber::GameScene)),
                         [makeSituations, additions](fw::Scene&) { Build(makeSituations, additions); });
}

// The seed is set after the manager has been created but before it starts, because Build only
// assembles the objects and the start phase follows.
GameSceneTemplate::SceneAddition GameSceneTemplate::WithRandomSeed(std::uint64_t seed) {
    return [seed](TabletopManager& manager, fw::GameObject&) { manager.randomSeed = seed; };
}

// Returns a maker and not a factory, because the table and the window level that a
// SituationBuilder needs do not exist yet when the scene is registered.
TabletopManager::SituationFactoryMaker GameSceneTemplate::SituationsFromTemplates() {
    return [](const TableServices& services, Heart& heart) -> std::shared_ptr<ISituationFactory> {
        // The maker runs inside the manager's start, when the scene is built.
        auto* manager = dynamic_cast<TabletopManager*>(services.tabletop);
        // The cast gives null both for an absent service and for a tabletop of another class. In
        // these cases, or when the table or the window level is not set, the maker yields a null
        // factory.
        if (!manager || !manager->tabletop || !manager->situationWindowLevel)
            return nullptr;
        return std::make_shared<SituationBuilder>(manager->tabletop->Owner(), *manager->situationWindowLevel,
                                                  heart, services);
    };
}

// Steps here depend on earlier ones. The templates come before the spawn, the speed and ending
// controllers before the helpers that write into them, and the table's background before the
// highlights and the picture burner that are built on it.
TabletopManager* GameSceneTemplate::Build(TabletopManager::SituationFactoryMaker makeSituations,
                                          const SceneAdditions& additions) {
    RegisterTemplates();
    // Entered straight from the command line, no earlier scene chose the
    // language.
    if (!LanguageManager::Instance()) {
        // Runs only when there is no language manager yet. The object is marked persistent so that
        // it survives the change to the next scene, and StartUp comes after the component has been
        // added.
        fw::GameObject* language = fw::GameObject::Create("LanguageManager");
        language->AddComponent<LanguageManager>();
        language->MarkPersistent();
        LanguageManager::StartUp();
    }
    fw::Camera::Main()->position = {0, 0, -TabletopTemplate::DefaultCameraDistance};

    fw::GameObject* controller = fw::GameObject::Create("TabletopManager");
    auto* manager = controller->AddComponent<TabletopManager>();
    // This moves only the call's own copy; the one held by the registered callback stays whole for
    // the next load.
    manager->makeSituationFactory = std::move(makeSituations);

    fw::GameObject* table = fw::Blueprints::Spawn(TabletopTemplate::TemplateName);
    // The group sits on the table's root and so covers both the level with its tokens and the drag
    // layer. The ending uses it to turn off pointer input for all of them at once.
    auto* tableGroup = table->AddComponent<fw::CanvasGroup>();
    // The table template must supply children named "TableLevel", "Background" and "DragLayer"
    // with the components fetched here, since the results are used directly. Renaming one in the
    // template means renaming it here.
    fw::GameObject* level = table->FindChild("TableLevel");
    manager->tabletop = level->Get<TabletopTokenContainer>();
    manager->tabletopBackground = level->FindChild("Background")->Get<TabletopBackground>();
    manager->draggableHolderRectTransform = table->FindChild("DragLayer")->Get<fw::UiRect>();
    fw::GameObject::Create("PrefabFactory")->AddComponent<PrefabFactory>()->tabletop = manager->tabletop;
    manager->limbo = fw::GameObject::Create("Limbo")->AddComponent<Limbo>();

    // Both this controller and the ending must be stored in the manager before the views and
    // canvases are built: BuildTableCamera gives them the camera parts, BuildSpeedButtons binds
    // the buttons, and BuildFadeCanvas sets the overlay.
    auto* speed = controller->AddComponent<SpeedController>();
    manager->speedController = speed;
    manager->hotkeyWatcher = controller->AddComponent<HotkeyWatcher>();
    auto* ending = controller->AddComponent<EndGameAnimController>();
    manager->endGameAnimController = ending;

    BuildTableViews(*table, *manager);
    fw::GameObject* menu = BuildMenuCanvas(*manager);
    BuildFadeCanvas(*manager);

    // Completes the ending's references; its zoom, pan and overlay were already filled in by the
    // helpers above.
    ending->tabletopManager = manager;
    ending->speedController = speed;
    ending->hotkeyWatcher = manager->hotkeyWatcher;
    ending->tabletop = manager->tabletop;
    ending->tableCanvas = tableGroup;
    ending->menuCanvas = menu->Get<fw::CanvasGroup>();
    ending->tableContent = table->Get<fw::UiRect>();
    // Additions run in list order, once the manager and the menu canvas are complete, so one may
    // rely on everything built above and on the additions before it.
    for (const SceneAddition& addition : additions)
        addition(*manager, *menu);
    return manager;
}

void GameSceneTemplate::BuildTableViews(fw::GameObject& table, TabletopManager& manager) {
    BuildTableCamera(table, manager);
    BuildHighlightLocations(manager);
    manager.intermittentAnimatableController =
        manager.Owner().AddComponent<IntermittentAnimatableController>();
    BuildMap(table, manager);
}

// The same camera parts go to several users: the manager gets all three, the speed controller the
// edge scroll, and the ending the zoom and the pan it stops. Replacing a part later means updating
// each holder.
void GameSceneTemplate::BuildTableCamera(fw::GameObject& table, TabletopManager& manager) {
    const TableCamera camera = TableCamera::Attach(table);
    manager.tableZoom = camera.zoom;
    manager.tablePan = camera.pan;
    manager.edgeScroll = camera.edgeScroll;
    manager.speedController->scrollRectMover = camera.edgeScroll;
    manager.endGameAnimController->cameraZoom = camera.zoom;
    manager.endGameAnimController->cameraPan = camera.pan;
}

void GameSceneTemplate::BuildHighlightLocations(TabletopManager& manager) {
    manager.highlightLocations = &HighlightLocationsTemplate::Build(manager.tabletopBackground->Owner());
}

// The map of doors, shut; the table fades under it through the fader of
// its container while a door is open.
void GameSceneTemplate::BuildMap(fw::GameObject& table, TabletopManager& manager) {
    const MapTemplate::Built map = MapTemplate::Construct(table);
    manager.mapController = map.controller;
    manager.mapTokenContainer = map.container;
    manager.mapBackground = map.ground;
    manager.mapAnimation = map.animation;
    // The fader goes on the container's own object and not on the table's root, whose group
    // belongs to the ending.
    auto* tableFader = manager.tabletop->Owner().AddComponent<CanvasGroupFader>();
    tableFader->keepActiveOnHide = true;
    tableFader->durationTurnOn = TableFadeSeconds;
    tableFader->durationTurnOff = TableFadeSeconds;
    manager.tabletop->canvasGroupFader = tableFader;
}

// Matching wholly by height makes the canvas 1080 units tall on any screen, while its width
// follows the screen's shape: at 2160 pixels of height one unit covers two pixels. The CanvasGroup
// is needed by both callers, for the menu's fade and for letting input through the fade canvas.
fw::GameObject* GameSceneTemplate::InterfaceCanvas(const char* name, int sortOrder) {
    fw::GameObject* canvas = fw::GameObject::Create(name);
    canvas->AddComponent<fw::UiRect>();
    canvas->AddComponent<fw::Canvas>()->sortOrder = sortOrder;
    auto* scaler = canvas->AddComponent<CanvasScaleManager>();
    scaler->referenceResolution = ReferenceSize;
    scaler->matchWidthOrHeight = 1.0f;
    canvas->AddComponent<fw::CanvasGroup>();
    return canvas;
}

// The window level goes first so that the later pieces lie over it. The notifier and the element
// overview must exist before BuildExplainingWidgets, which reads both from the manager.
fw::GameObject* GameSceneTemplate::BuildMenuCanvas(TabletopManager& manager) {
    fw::GameObject* canvas = InterfaceCanvas("MenuCanvas", MenuSortOrder);
    BuildWindowLevel(*canvas, manager);
    manager.notifier = NotifierTemplate::Build(*canvas);
    manager.elementOverview = StatusBarTemplate::BuildBar(*canvas);
    manager.statusBar = StatusBarTemplate::BuildPanel(*canvas);
    BuildExplainingWidgets(*canvas, manager);
    BuildSpeedButtons(*canvas, *manager.speedController);
    BuildAutosaveNotice(*canvas, manager);
    BuildProblemLine(*canvas, manager);
    return canvas;
}

// Under the toasts and the status bar, so a notice is never hidden by an
// open window.
void GameSceneTemplate::BuildWindowLevel(fw::GameObject& canvas, TabletopManager& manager) {
    manager.situationWindowLevel = Piece("WindowLevel", canvas, Placement::Filling());
}

// What the notifier hands the rules' explanations to: the details of a
// card, aspect or slot, the short log of events, the pictures burnt into
// the cloth; and the larger card that follows the pointer.
void GameSceneTemplate::BuildExplainingWidgets(fw::GameObject& canvas, TabletopManager& manager) {
    Notifier& notifier = *manager.notifier;
    notifier.detailsWindows = DetailsWindowsTemplate::Build(canvas);
    notifier.notificationLog = TableWidgetsTemplate::BuildMessageLog(canvas);
    if (manager.tabletopBackground)
        notifier.tabletopBurner = TableWidgetsTemplate::BuildImageBurner(manager.tabletopBackground->Owner());
    // The hover card is given the bar's rectangle, or null when there is no element overview.
    fw::UiRect* bar = manager.elementOverview ? manager.elementOverview->Owner().Get<fw::UiRect>() : nullptr;
    manager.cardHoverDetail = TableWidgetsTemplate::BuildHoverCard(canvas, bar);
}

void GameSceneTemplate::BuildSpeedButtons(fw::GameObject& canvas, SpeedController& speed) {
    // At the top, between the character panel and the toasts, where a
    // thumb reaches them with the phone held sideways.
    const fw::Vec2 top{0.5f, 1.0f};
    // The offsets are -(48 + 12) = -60 here and +60 for the other button, so the centres lie 120
    // units apart and the 96-unit plates leave one Margin of 24 between them.
    fw::Button* pause = RoundButton(
        "PauseButton", canvas,
        Placement::At(top, {-(SpeedButtonSize.x / 2 + Margin / 2), -Margin}, SpeedButtonSize), "II");
    fw::Button* fast =
        RoundButton("SpeedButton", canvas,
                    Placement::At(top, {SpeedButtonSize.x / 2 + Margin / 2, -Margin}, SpeedButtonSize), ">>");
    auto* pauseLook = pause->Owner().AddComponent<PauseButton>();
    // The glyphs take the speed colours; the plates stay dark under them.
    pauseLook->buttonImage = pause->Owner().FindChild("Glyph")->Get<fw::Text>();
    speed.pauseButton = pauseLook;
    speed.normalSpeedButton = fast->Owner().FindChild("Glyph")->Get<fw::Text>();
    speed.BindButtons(*pause, *fast);
}

void GameSceneTemplate::BuildAutosaveNotice(fw::GameObject& canvas, TabletopManager& manager) {
    const fw::Vec2 top{0.5f, 1.0f};
    // The offset is 2 * 24 + 96 = 144 units down, which is 120 more than that of the speed
    // buttons: their height and one Margin.
    fw::Image* plate =
        Picture("AutosaveNotice", canvas,
                Placement::At(top, {0, -(2 * Margin + SpeedButtonSize.y)}, NoticeSize), Plate, 14);
    fw::Text* caption = Caption("Text", plate->Owner(), Placement::Filling(Margin / 2, 0, Margin / 2, 0),
                                {.fontSize = NoticeFontSize,
                                 .colour = Ink,
                                 .horizontal = fw::HorizontalAlign::Center,
                                 .wrap = false,
                                 .minFontSize = NoticeFontSize / 2});
    caption->SetFont(CultureFont());
    caption->SetText(Label("UI_SETTINGS_AUTOSAVE"));
    auto* notice = plate->Owner().AddComponent<AutosaveWindow>();
    notice->anim = plate->Owner().AddComponent<fw::ClipPlayer>();
    plate->Owner().SetActive(false);
    manager.autosaveNotifier = notice;
}

// The plate takes the middle fifth of the canvas height, 216 of 1080 units, and four fifths of its
// width. The manager keeps the text and not the plate, so showing a message also means activating
// the plate that holds the text.
void GameSceneTemplate::BuildProblemLine(fw::GameObject& canvas, TabletopManager& manager) {
    fw::Image* plate =
        Picture("ProblemLine", canvas, Placement::Spanning({0.1f, 0.4f}, {0.9f, 0.6f}), Plate, 14);
    manager.problemLine = Caption("Text", plate->Owner(), Placement::Filling(Margin, Margin, Margin, Margin),
                                  {.fontSize = ProblemFontSize,
                                   .colour = Ink,
                                   .horizontal = fw::HorizontalAlign::Center,
                                   .minFontSize = ProblemFontSize / 2});
    manager.problemLine->SetFont(CultureFont());
    plate->Owner().SetActive(false);
}

// The overlay has its own canvas because the ending fades the menu canvas to nothing, which would
// take the overlay with it. The sort order of 10 puts it above the menu's 1, and blocksRaycasts is
// off so that this full-screen picture does not catch the pointer.
void GameSceneTemplate::BuildFadeCanvas(TabletopManager& manager) {
    fw::GameObject* canvas = InterfaceCanvas("FadeCanvas", FadeSortOrder);
    canvas->Get<fw::CanvasGroup>()->blocksRaycasts = false;
    fw::Image* overlay = Picture("FadeOverlay", *canvas, Placement::Filling(), fw::Colour{0, 0, 0, 0});
    manager.endGameAnimController->fadeOverlay = overlay;
}

} // namespace kestal
