/*
 * Assembles the main menu in code, from the background to the fade cover. Build creates the canvas
 * and the controller first, then passes a Builder that refers to both through a series of
 * functions; these add objects to the canvas and store pointers to them in the controller's
 * fields. Clicks reach controller methods through the controller's own click bindings. The order
 * of the calls matters: objects go onto the canvas from back to front, and BuildHelp reads the
 * options panel that BuildSettings has stored.
 */
#include "frontend/menu/MenuScene.h"

#include "content/language/LanguageManager.h"
#include "content/language/LanguageTable.h"
#include "framework/Assets.h"
#include "framework/GameObject.h"
#include "framework/Scene.h"
#include "framework/anim/ClipPlayer.h"
#include "framework/gfx/FontAsset.h"
#include "framework/gfx/Sprite.h"
#include "framework/ui/Button.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/Image.h"
#include "framework/ui/LinearLayoutGroup.h"
#include "framework/ui/RectMask.h"
#include "framework/ui/ScrollRect.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "frontend/ClickBindings.h"
#include "frontend/MenuScreenBackgroundMusic.h"
#include "frontend/ScreenFade.h"
#include "frontend/ScreenParts.h"
#include "frontend/menu/MenuScreenController.h"
#include "frontend/menu/MenuSubtitle.h"
#include "frontend/menu/StartDLCLegacyConfirm.h"
#include "frontend/menu/VersionNews.h"
#include "frontend/settings/OptionsPanel.h"
#include "frontend/settings/OptionsPanelTemplate.h"
#include "frontend/startup/GlobalScenes.h"
#include "platform/social/GoogleBtnManager.h"
#include "platform/social/MenuBtnManager.h"
#include "platform/ui/DialogParts.h"
#include "viewkit/CanvasGroupFader.h"
#include "viewkit/InterfaceBuilding.h"
#include "viewkit/help/HelpOverlayTemplate.h"
#include "viewkit/help/OverlayHelp.h"
#include "viewkit/widgets/ClickCatcher.h"

#include <string>

namespace kestal {

namespace {

constexpr fw::Vec2 ColumnButton{440, 68};
constexpr float ColumnSpacing = 14;
constexpr fw::Vec2 RowButton{150, 60};
constexpr float RowSpacing = 12;
constexpr fw::Vec2 PanelButton{240, DialogParts::ButtonHeight};
constexpr fw::Colour Warning = fw::Colour::FromBytes(240, 150, 130);
constexpr fw::Colour Dimming{0, 0, 0, 0.65f};

using Handler = void (MenuScreenController::*)();

// Holds references and lives on the stack of MenuScene::Build, so it serves during construction
// alone. A callback that runs later must copy the pointers it needs and must not capture the
// builder.
struct Builder {
    fw::GameObject& canvas;
    MenuScreenController& menu;
    ClickBindings& clicks;

    void Bind(fw::Button* button, Handler handler) {
        // The pointer is copied out of the builder because a lambda capturing this would refer to
        // a destroyed object by the time of the first click.
        MenuScreenController* controller = &menu;
        clicks.Bind(button, [controller, handler] { (controller->*handler)(); });
    }

    // A column or row that lays its shown children out in order.
    fw::GameObject& Line(const std::string& name, fw::Vec2 centre, fw::Vec2 size, bool horizontal,
                         float spacing) {
        fw::GameObject* line = fw::GameObject::Create(name, &canvas);
        auto* rect = line->AddComponent<fw::UiRect>();
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetAnchoredPosition(centre);
        rect->SetSizeDelta(size);
        fw::LinearLayoutGroup* group =
            horizontal ? static_cast<fw::LinearLayoutGroup*>(line->AddComponent<fw::HorizontalLayoutGroup>())
                       : line->AddComponent<fw::VerticalLayoutGroup>();
        group->spacing = spacing;
        // The group places its children but leaves their sizes alone, so a button keeps the size
        // it was made with.
        group->childControlWidth = false;
        group->childControlHeight = false;
        group->childAlignH = fw::HorizontalAlign::Center;
        group->childAlignV = fw::VerticalAlign::Middle;
        return *line;
    }

    fw::Button* Button(fw::GameObject& parent, const std::string& name, fw::Vec2 size,
                       const std::string& label, Handler handler) {
        // The position is zero because the parent's layout group places the button; the parent
        // should therefore come from Line.
        fw::Button* button = ScreenParts::Button(name, parent, {0, 0}, size, label);
        Bind(button, handler);
        return button;
    }

    // An overlay over the whole canvas, switched off, with its panel; the
    // overlay's group fades it in and out.
    struct Overlay {
        CanvasGroupFader* fader;
        fw::GameObject* panel;
    };
    // Gives back the fader for the controller to keep and the panel for the caller to fill.
    Overlay MakeOverlay(const std::string& name, fw::Vec2 size, const std::string& titleId) {
        fw::GameObject& root = InterfaceBuilding::Fill(name, canvas)->Owner();
        auto* fader = root.AddComponent<CanvasGroupFader>();
        fader->durationTurnOn = 0.2f;
        fader->durationTurnOff = 0.15f;
        fw::GameObject* panel = DialogParts::Panel("Panel", &root, {0, 0}, size);
        panel->AddComponent<ClickCatcher>();
        // An empty id leaves the title out, as BuildQuestion asks. Otherwise the title is centred
        // 50 below the panel's top edge: a height of 460 puts it at 230 - 50 = 180.
        if (!titleId.empty())
            ScreenParts::Label("Title", *panel, {0, size.y / 2 - 50}, {size.x - 60, 60}, titleId, 34)
                ->SetColour(ScreenParts::Lamp);
        // The menu opens with no overlay showing. Callers go on adding contents to the panel after
        // this.
        root.SetActive(false);
        return {fader, panel};
    }

    // The close button at the foot of a panel.
    void CloseButton(fw::GameObject& panel, float panelHeight) {
        // The centre lies 56 above the panel's bottom edge: a height of 520 puts it at -260 + 56 =
        // -204.
        fw::Button* close =
            ScreenParts::Button("Close", panel, {0, -panelHeight / 2 + 56}, PanelButton, "UI_CLOSE");
        Bind(close, &MenuScreenController::CloseCurrentOverlay);
    }

    // A text resource in a panel that scrolls when it is long.
    void ScrolledText(fw::GameObject& panel, fw::Vec2 centre, fw::Vec2 size, fw::Text& text) {
        fw::GameObject* view = fw::GameObject::Create("View", &panel);
        auto* viewRect = view->AddComponent<fw::UiRect>();
        viewRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        viewRect->SetAnchoredPosition(centre);
        viewRect->SetSizeDelta(size);
        view->AddComponent<fw::Image>()->SetColour(fw::Colour{0, 0, 0, 0.25f});
        view->AddComponent<fw::RectMask>();
        auto* content = fw::GameObject::Create("Content", view)->AddComponent<fw::UiRect>();
        // Anchors and pivot sit at the top centre of the view, so added height extends downwards
        // and the first line starts at the top.
        content->SetAnchors({0.5f, 1}, {0.5f, 1});
        content->SetPivot({0.5f, 1});
        // The text moves under the content before its anchors are set, since those are relative to
        // the parent. It then stretches over the whole content and follows its size.
        text.Owner().SetParent(&content->Owner(), false);
        fw::UiRect* textRect = text.Rectangle();
        textRect->SetAnchors({0, 0}, {1, 1});
        textRect->SetAnchoredPosition({0, 0});
        textRect->SetSizeDelta({0, 0});
        // The content is never shorter than the view, so short text has nothing to scroll. In a
        // view 400 high, text that prefers 300 gives 400, and text that prefers 900 gives 924. The
        // width leaves 12 free on either side.
        content->SetSizeDelta({size.x - 24, std::max(size.y, text.PreferredHeight() + 24)});
        auto* scroll = view->AddComponent<fw::ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
    }
};

void BuildTitle(Builder& build) {
    fw::GameObject& canvas = build.canvas;
    // The value is 1 in the middle and falls with the squared distance to 0 at the edge: u = 0.75,
    // v = 0.5 gives 1 - 4 * 0.0625 = 0.75. In a corner the formula reaches -1, hence the clamp at
    // zero.
    auto glow = fw::Sprite::Painted("menu-lamp-glow", 128, [](float u, float v) {
        const float x = u - 0.5f, y = v - 0.5f;
        return std::max(0.0f, 1.0f - 4.0f * (x * x + y * y));
    });
    fw::Image* light =
        InterfaceBuilding::Box("Glow", canvas, {0, 230}, {900, 520})->Owner().AddComponent<fw::Image>();
    light->SetSprite(glow);
    light->SetColour(ScreenParts::Lamp.WithAlpha(0.14f));
    // The glow reaches from y = 490 down to -30 and so overlaps the top of the button column,
    // which starts at 107. As plain decoration it stays out of pointer hits.
    light->raycastTarget = false;

    fw::Text* title = ScreenParts::Label("Title", canvas, {0, 272}, {640, 110}, "", 88);
    title->SetText("KESTAL");
    title->SetBold(true);
    title->SetColour(ScreenParts::Lamp);

    auto* subtitle = InterfaceBuilding::Fill("Subtitle", canvas)->Owner().AddComponent<MenuSubtitle>();
    // The shadow is made before the line, so that it lies behind, and is shifted 2 right and 2
    // down. Both texts go to MenuSubtitle and need the same wording to read as one.
    fw::Text* shadow =
        ScreenParts::Label("SubtitleTextShadow", subtitle->Owner(), {2, 205 - 2}, {640, 50}, "", 30);
    shadow->SetColour(fw::Colour{0, 0, 0, 0.7f});
    shadow->SetItalic(true);
    fw::Text* line = ScreenParts::Label("SubtitleText", subtitle->Owner(), {0, 205}, {640, 50}, "", 30);
    line->SetItalic(true);
    subtitle->SubtitleText = line;
    subtitle->SubtitleTextShadow = shadow;
    build.menu.Subtitle = subtitle;
}

void BuildMainButtons(Builder& build) {
    MenuScreenController& menu = build.menu;
    // This message and the content problems below share the centre {0, 147}, so showing one calls
    // for hiding the other.
    fw::Text* purgeMessage = ScreenParts::Label("PurgeSaveMessage", build.canvas, {0, 147}, {660, 58},
                                                "UI_MENU_PURGE_MESSAGE", 22);
    purgeMessage->SetColour(ScreenParts::QuietInk);
    menu.purgeSaveMessage = &purgeMessage->Owner();
    fw::Text* problems = ScreenParts::Label("ContentProblems", build.canvas, {0, 147}, {680, 70}, "", 20);
    problems->SetColour(Warning);
    menu.contentProblems = problems;

    // The height has room for four buttons and three gaps, 4 * 68 + 3 * 14 = 314, while five
    // buttons are added below. All five would need 396, so the column fits as long as at least one
    // of them is hidden.
    const float height = 4 * ColumnButton.y + 3 * ColumnSpacing;
    fw::GameObject& column = build.Line("Buttons", {0, -50}, {ColumnButton.x, height}, false, ColumnSpacing);
    // Line centres its children. Aligning them to the top keeps the first shown button in one
    // place however many are shown.
    column.Get<fw::LinearLayoutGroup>()->childAlignV = fw::VerticalAlign::Top;
    menu.newGameButton =
        build.Button(column, "NewGame", ColumnButton, "UI_MENU_NEWGAME", &MenuScreenController::StartGame);
    menu.continueGameButton = build.Button(column, "Continue", ColumnButton, "UI_MENU_CONTINUE",
                                           &MenuScreenController::ContinueGame);
    menu.purgeButton =
        build.Button(column, "Purge", ColumnButton, "UI_MENU_PURGE", &MenuScreenController::TryPurgeSave);
    build.Button(column, "Expansions", ColumnButton, "UI_MENU_EXPANSIONS",
                 &MenuScreenController::ShowModsPanel);
    build.Button(column, "Settings", ColumnButton, "UI_MENU_SETTINGS", &MenuScreenController::ShowSettings);

    // Four buttons and three gaps come to 4 * 150 + 3 * 12 = 636; a fifth link needs a wider row.
    const float width = 4 * RowButton.x + 3 * RowSpacing;
    fw::GameObject& row = build.Line("Links", {0, -300}, {width, RowButton.y}, true, RowSpacing);
    build.Button(row, "Language", RowButton, "UI_MENU_LANGUAGE", &MenuScreenController::ShowLanguage);
    build.Button(row, "Credits", RowButton, "UI_MENU_CREDITS", &MenuScreenController::ShowCredits);
    build.Button(row, "VersionHints", RowButton, "UI_MENU_VERSIONHINTS",
                 &MenuScreenController::ShowVersionHints);
    build.Button(row, "Exit", RowButton, "UI_MENU_EXIT", &MenuScreenController::Exit);
}

// Held to a screen corner, whatever the screen's shape.
fw::UiRect* AtCorner(fw::GameObject& object, fw::Vec2 corner, fw::Vec2 size, float margin) {
    // The object must already have a UiRect, as the result is used unchecked.
    fw::UiRect* rect = object.Get<fw::UiRect>();
    rect->SetAnchors(corner, corner);
    // With the pivot on the same corner as the anchors, the position is the distance between the
    // object's corner and the screen's.
    rect->SetPivot(corner);
    // The margin points inwards from either side: with a margin of 16, corner {1, 0} gives {-16,
    // 16} and corner {0, 1} gives {16, -16}.
    rect->SetAnchoredPosition({corner.x > 0.5f ? -margin : margin, corner.y > 0.5f ? -margin : margin});
    rect->SetSizeDelta(size);
    return rect;
}

void BuildCorners(Builder& build) {
    MenuScreenController& menu = build.menu;
    fw::Button* version = ScreenParts::Button("Version", build.canvas, {0, 0}, {220, 48}, "");
    AtCorner(version->Owner(), {1, 0}, {220, 48}, 16);
    // An alpha of 0 hides the button's face and leaves just the label to be seen.
    version->Owner().Get<fw::Image>()->SetColour(fw::Colour{0, 0, 0, 0});
    fw::Text* versionText = ScreenParts::ButtonLabel(*version);
    versionText->SetColour(ScreenParts::QuietInk);
    menu.VersionNumber = versionText;
    build.Bind(version, &MenuScreenController::ShowVersionHints);
    auto* attention = version->Owner().AddComponent<fw::ClipPlayer>();
    attention->useRealTime = true;
    fw::AnimationClip clip;
    clip.name = MenuScreenController::VersionAttentionClip;
    clip.length = 1.6f;
    clip.loop = true;
    // The scale peaks at 1.12 halfway and is back at 1 by 1.6, the clip's length, so the loop
    // joins without a jump. Both axes share the curve, which keeps the text's proportions. A
    // change of length must move these keys as well.
    const fw::Curve pulse{{0, 1}, {0.8f, 1.12f}, {1.6f, 1}};
    clip.Animate("", fw::AnimatedProperty::ScaleX, pulse).Animate("", fw::AnimatedProperty::ScaleY, pulse);
    // The clip is added but not played here; whoever starts it finds it by the controller's clip
    // name.
    attention->AddClip(std::move(clip));
    menu.versionAnim = attention;

    fw::GameObject* services = &InterfaceBuilding::Box("Services", build.canvas, {0, 0}, {260, 136})->Owner();
    AtCorner(*services, {0, 1}, {260, 136}, 16);
    build.menu.serviceButtons = services;
    // Two buttons 60 high, centred at 34 and -34, leave 8 between them and 4 at either end of the
    // 136.
    fw::Button* signIn = ScreenParts::Button("SignIn", *services, {0, 34}, {260, 60}, "");
    build.Bind(signIn, &MenuScreenController::ConnectMobileGamesService);
    fw::Image* dot = InterfaceBuilding::Box("Artwork", signIn->Owner(), {0, 0}, {18, 18})
                         ->Owner()
                         .AddComponent<fw::Image>();
    dot->SetColour(ScreenParts::Lamp);
    dot->raycastTarget = false;
    // The dot is tied to the middle of the button's left edge, so it stays 24 in from there
    // whatever the button's width. The label moves 14 to the right to make room for it.
    dot->Rectangle()->SetAnchors({0, 0.5f}, {0, 0.5f});
    dot->Rectangle()->SetAnchoredPosition({24, 0});
    ScreenParts::ButtonLabel(*signIn)->Rectangle()->SetAnchoredPosition({14, 0});
    auto* look = signIn->Owner().AddComponent<GoogleBtnManager>();
    look->GPOn = fw::Sprite::Circle();
    look->GPOff = fw::Sprite::Ring(0.35f);
    look->artwork = dot;
    look->textMesh = ScreenParts::ButtonLabel(*signIn);
    fw::Button* achievements =
        ScreenParts::Button("Achievements", *services, {0, -34}, {260, 60}, "UI_MENU_ACHIEVEMENTS");
    build.Bind(achievements, &MenuScreenController::ShowAchievements);
    auto* buttons = services->AddComponent<MenuBtnManager>();
    buttons->googleBtn = &signIn->Owner();
    buttons->achievementsBtn = &achievements->Owner();
}

void BuildModal(Builder& build) {
    // This must be made after the menu's buttons and before the overlays, so that the dimming lies
    // between them.
    fw::Image* dimming = ScreenParts::Cover("Modal", build.canvas, Dimming);
    dimming->Owner().AddComponent<ClickCatcher>();
    auto* fader = dimming->Owner().AddComponent<CanvasGroupFader>();
    // These are the times MakeOverlay uses, so the dimming and an overlay can fade in step; change
    // both places together.
    fader->durationTurnOn = 0.2f;
    fader->durationTurnOff = 0.15f;
    dimming->Owner().SetActive(false);
    build.menu.modal = fader;
}

// A question with a confirm and a cancel button.
Builder::Overlay BuildQuestion(Builder& build, const std::string& name, const std::string& questionId,
                               Handler confirm) {
    constexpr fw::Vec2 size{640, 340};
    // No title is asked for, because the question itself fills the upper part of the panel.
    Builder::Overlay overlay = build.MakeOverlay(name, size, "");
    ScreenParts::Label("Question", *overlay.panel, {0, 50}, {560, 170}, questionId, 30);
    // Buttons 240 wide, centred at -135 and 135, leave 30 between them.
    fw::Button* yes = ScreenParts::Button("Confirm", *overlay.panel, {-135, -105}, PanelButton, "UI_CONFIRM");
    // The button runs the given handler and nothing else, so closing the question is up to that
    // handler.
    build.Bind(yes, confirm);
    fw::Button* no = ScreenParts::Button("Cancel", *overlay.panel, {135, -105}, PanelButton, "UI_CANCEL");
    build.Bind(no, &MenuScreenController::CloseCurrentOverlay);
    return overlay;
}

// The settings panel over the menu, with no game: the help and controls
// open over it.
void BuildSettings(Builder& build, BackgroundMusic& music) {
    OptionsPanel& options = OptionsPanelTemplate::Build(build.canvas, OptionsPanelTemplate::Place::Menu);
    options.backgroundMusic = &music;
    MenuScreenController* menu = &build.menu;
    // The controls overlay does not exist yet. The callback asks the controller at the time of the
    // click, so BuildTexts may create it later.
    options.showControls = [menu] { menu->ShowControls(); };
    // BuildHelp reads this field back, so the settings have to be built before the help.
    build.menu.optionsPanel = &options;
}

// Each culture's button is written in its own script, the same in every
// culture, so its font is its culture's rather than the current one.
void BuildLanguage(Builder& build) {
    constexpr fw::Vec2 size{640, 520};
    constexpr fw::Vec2 button{270, 62};
    Builder::Overlay overlay = build.MakeOverlay("Language", size, "UI_MENU_LANGUAGE");
    MenuScreenController* menu = &build.menu;
    const auto& cultures = LanguageManager::SupportedCultures;
    for (std::size_t i = 0; i < cultures.size(); ++i) {
        const std::string code(cultures[i]);
        // Two columns, filled row by row from the top, with rows 74 apart. The integer division
        // gives both buttons of a pair the same row: i = 2 and i = 3 both get y = 140 - 74 = 66,
        // at x = -145 and 145.
        const float x = i % 2 == 0 ? -145.0f : 145.0f;
        const float y = 140.0f - static_cast<float>(i / 2) * 74.0f;
        // The last culture is centred, which needs an odd number of cultures so that it has a row
        // to itself. In a shared row, a button 270 wide at 0 would overlap its neighbour at -145.
        fw::Button* choice = DialogParts::Button("Language_" + code, overlay.panel,
                                                 {i + 1 == cultures.size() ? 0 : x, y}, button);
        fw::Text* label = ScreenParts::ButtonLabel(*choice);
        label->SetFont(fw::FontAsset::ForCulture(code));
        label->SetText(LanguageTable::GetOrEmpty("CULTURE_" + code));
        // The code is captured by value because the loop's string ends with each pass.
        build.clicks.Bind(choice, [menu, code] { menu->SetLanguage(code); });
    }
    build.CloseButton(*overlay.panel, size.y);
    build.menu.language = overlay.fader;
}

void BuildExpansions(Builder& build) {
    constexpr fw::Vec2 size{700, 460};
    Builder::Overlay overlay = build.MakeOverlay("Expansions", size, "UI_MENU_EXPANSIONS");
    // The row is sized for MenuDlcEntry's 150 by 230: four entries and three gaps of 14 take 642
    // of the 660. It starts out empty.
    fw::GameObject& row = build.Line("Entries", {0, 20}, {660, 230}, true, 14);
    // Line creates its object under the canvas, so the row is moved into the panel and placed
    // again there. The centre given above is replaced by this one.
    row.SetParent(overlay.panel, false);
    row.Get<fw::UiRect>()->SetAnchoredPosition({0, 15});
    build.menu.dlcEntries = &row;
    build.CloseButton(*overlay.panel, size.y);
    build.menu.modsPanel = overlay.fader;

    // BuildQuestion accepts just controller methods as handlers, while this question is answered
    // by a component on its own panel. Closing stands in as the handler until the second Bind
    // below.
    Builder::Overlay confirm = BuildQuestion(build, "StartDLCLegacyConfirm", "UI_MENU_DLC_CONFIRM",
                                             &MenuScreenController::CloseCurrentOverlay);
    auto* start = confirm.panel->AddComponent<StartDLCLegacyConfirm>();
    // The confirm button begins the legacy instead of closing.
    fw::Button* yes = confirm.panel->FindChild("Confirm")->Get<fw::Button>();
    // The button was looked up by its child name, so BuildQuestion must go on calling it Confirm.
    build.clicks.Bind(yes, [start] { start->BeginGameWithRelevantLegacy(); });
    build.menu.startDLCLegacyConfirmPanel = confirm.fader;
}

void BuildTexts(Builder& build) {
    constexpr fw::Vec2 size{660, 600};
    Builder::Overlay credits = build.MakeOverlay("Credits", size, "UI_MENU_CREDITS");
    fw::Text* creditsText = ScreenParts::Label("Text", *credits.panel, {0, 0}, {600, 100}, "", 18);
    // Without automatic sizing, long credits keep their font size and scroll instead of shrinking
    // to fit.
    creditsText->EditSettings([](fw::TextSettings& settings) { settings.autoSize = false; });
    creditsText->SetAlignment(fw::HorizontalAlign::Left, fw::VerticalAlign::Top);
    // The text is set before ScrolledText measures it to size the content. A missing resource
    // leaves the panel blank.
    creditsText->SetText(fw::Assets::Text("credits").value_or(""));
    build.ScrolledText(*credits.panel, {0, 15}, {600, 400}, *creditsText);
    build.CloseButton(*credits.panel, size.y);
    build.menu.credits = credits.fader;

    Builder::Overlay news = build.MakeOverlay("VersionHints", size, "UI_MENU_VERSIONHINTS");
    fw::Text* newsText = ScreenParts::Label("Text", *news.panel, {0, 15}, {580, 400}, "", 22);
    // The ScreenLabel that came with the text goes first, so that VersionNews alone drives what is
    // shown.
    newsText->Owner().RemoveComponent(*newsText->Get<ScreenLabel>());
    newsText->SetAlignment(fw::HorizontalAlign::Left, fw::VerticalAlign::Top);
    newsText->Owner().AddComponent<VersionNews>()->SetLocLabel("UI_VERSION_NEWS");
    build.CloseButton(*news.panel, size.y);
    build.menu.versionHints = news.fader;

    Builder::Overlay controls = build.MakeOverlay("Controls", size, "UI_MENU_CONTROLS");
    ScreenParts::Label("Text", *controls.panel, {0, 15}, {580, 400}, "UI_CONTROLS_TEXT", 24)
        ->SetAlignment(fw::HorizontalAlign::Left, fw::VerticalAlign::Middle);
    build.CloseButton(*controls.panel, size.y);
    build.menu.controls = controls.fader;
}

// The guide opens from the settings and closes back to them.
void BuildHelp(Builder& build) {
    // One guide serves both the controller and the settings panel. The panel is read back from the
    // controller, so without one the guide is linked to the menu alone.
    OverlayHelp& guide = HelpOverlayTemplate::Build(build.canvas);
    build.menu.HelpGuide = &guide;
    if (OptionsPanel* options = build.menu.optionsPanel.Get())
        options->HelpGuide = &guide;
}

} // namespace

void MenuScene::Build(fw::Scene& scene) {
    GlobalScenes::AddHooks(scene);
    // The music is made ahead of the menu because BuildSettings hands it to the options panel.
    auto* music = scene.CreateObject("Music")->AddComponent<MenuScreenBackgroundMusic>();
    fw::GameObject* canvas = ScreenParts::Canvas("Menu");
    ScreenParts::Cover("Background", *canvas, ScreenParts::Night);
    auto* menu = canvas->AddComponent<MenuScreenController>();
    // The clicks belong to the controller, so the bindings last beyond this function although the
    // builder does not.
    Builder build{*canvas, *menu, menu->clicks};
    BuildTitle(build);
    BuildMainButtons(build);
    BuildCorners(build);
    BuildModal(build);
    Builder::Overlay purge =
        BuildQuestion(build, "PurgeConfirm", "UI_MENU_PURGE_CONFIRM", &MenuScreenController::PurgeSave);
    menu->purgeConfirm = purge.fader;
    BuildSettings(build, *music);
    BuildLanguage(build);
    BuildExpansions(build);
    BuildTexts(build);
    BuildHelp(build);

    // The cover is made last so that it lies over the whole menu, overlays included; anything new
    // it has to hide belongs above this line.
    fw::Image* cover = ScreenParts::Cover("Fade", *canvas, fw::Colour::Black());
    menu->fadeOverlay = cover->Owner().AddComponent<ScreenFade>();
}

} // namespace kestal
