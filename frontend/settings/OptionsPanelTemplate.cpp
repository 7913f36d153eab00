/*
 * Builds the options panel as a tree of game objects under a canvas and wires it to an
 * OptionsPanel component. Build lays out the backdrop and the sheet, then a local Builder adds
 * slider rows and labelled buttons, and the panel receives references to its controls, its label
 * ids and its button actions as they are made. Settings are placed downwards from the sheet's top
 * edge and the button rows upwards from its bottom edge, so the table's extra row lengthens the
 * sheet without changing the distance from its top to any setting.
 */
#include "frontend/settings/OptionsPanelTemplate.h"

#include "content/language/LanguageTable.h"
#include "framework/GameObject.h"
#include "framework/gfx/Sprite.h"
#include "framework/ui/Button.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/Image.h"
#include "framework/ui/Slider.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "frontend/settings/OptionsPanel.h"
#include "frontend/settings/RestartButton.h"
#include "viewkit/InterfaceBuilding.h"
#include "viewkit/scaling/OverlayHelpSizer.h"
#include "viewkit/widgets/ClickCatcher.h"
#include "viewkit/widgets/MinimumTouchSize.h"
#include "viewkit/widgets/ScaleToFitParent.h"

#include <functional>
#include <string>
#include <utility>

namespace kestal {

namespace {

constexpr fw::Colour Backdrop{0.02f, 0.03f, 0.05f, 0.82f};
constexpr fw::Colour SheetColour = fw::Colour::FromBytes(22, 25, 34);
constexpr fw::Colour TrackColour = fw::Colour::FromBytes(48, 54, 72);
constexpr fw::Colour FillColour = fw::Colour::FromBytes(148, 226, 239);
constexpr fw::Colour HandleColour = fw::Colour::FromBytes(240, 236, 226);
constexpr fw::Colour ButtonFace = fw::Colour::FromBytes(52, 58, 78);
constexpr fw::Colour TabFace = fw::Colour::FromBytes(36, 41, 56);
constexpr fw::Colour Ink = fw::Colour::FromBytes(240, 236, 226);
constexpr fw::Colour ValueInk = fw::Colour::FromBytes(255, 234, 119);

// Lengths are in the sheet's own units, before it is scaled. Columns 560 wide and centred 305
// either side of the middle reach from 25 to 585, which leaves 50 between them and 35 to the edge
// at 620. Five rows end 180 + 4 * 115 + 57.5 = 697.5 below the top, just inside the 720 kept for
// settings, so a sixth row or a larger step needs a larger SettingsHeight as well.
constexpr float SheetWidth = 1240.0f;
constexpr float SettingsHeight = 720.0f;
constexpr float ButtonRowHeight = 96.0f;
constexpr float ColumnX = 305.0f;
constexpr float RowWidth = 560.0f;
constexpr float RowStep = 115.0f;
constexpr float FirstRowY = 180.0f;
constexpr float SliderHeight = 64.0f;
constexpr float HandleSize = 56.0f;
constexpr fw::Vec2 ButtonSize{290.0f, 78.0f};
constexpr fw::Vec2 TabSize{190.0f, 64.0f};

// Text that shrinks to fit its box rather than overflow it.
fw::Text& Line(fw::GameObject& parent, const std::string& name, fw::Vec2 centre, fw::Vec2 size,
               float fontSize, fw::Colour colour, fw::HorizontalAlign align) {
    fw::Text* text = InterfaceBuilding::Caption(name, parent, centre, size, "",
                                                LanguageTable::TargetCulture(), fontSize, colour, align);
    // The requested size is the ceiling, so a short word in a large box does not grow past it: a
    // 30 point line may range from 14 to 30.
    text->EditSettings([fontSize](fw::TextSettings& settings) {
        settings.autoSize = true;
        settings.minSize = 14;
        settings.maxSize = fontSize;
    });
    return *text;
}

// Used only while Build runs. It holds the panel, to register labels and actions with, and the y
// of the sheet's top edge, half its height, because child positions are measured from the sheet's
// centre.
class Builder {
public:
    Builder(OptionsPanel& panel, float top) : _panel(panel), _top(top) {}

    // A titled slider in a column's row; its group is the game or system tab.
    OptionsPanel::Control Row(fw::GameObject& group, const std::string& name, int column, int row,
                              const std::string& titleId, float min, float max) {
        // Any column but 0 lands on the right. On the table's sheet, where top is 456, column 1,
        // row 2 is centred at x 305, y 456 - 180 - 230 = 46.
        const fw::Vec2 centre{column == 0 ? -ColumnX : ColumnX, _top - FirstRowY - RowStep * float(row)};
        fw::GameObject& holder = InterfaceBuilding::Box(name, group, centre, {RowWidth, RowStep})->Owner();
        Label(Line(holder, "Title", {-RowWidth / 4 + 10, 30}, {RowWidth / 2 + 20, 44}, 30, Ink,
                   fw::HorizontalAlign::Left),
              titleId);
        // The title's box runs from -280 to 20 and this one from 20 to 280, so they meet without
        // overlapping. The value has no string id and is not registered as a label; it goes back
        // to the caller beside its slider.
        fw::Text& value = Line(holder, "Value", {RowWidth / 4 + 10, 30}, {RowWidth / 2 - 20, 44}, 30,
                               ValueInk, fw::HorizontalAlign::Right);

        // One handle narrower than the row, 560 - 56 = 504, so a handle centred on either end,
        // reaching 28 beyond it, still stays inside the row.
        fw::UiRect* area =
            InterfaceBuilding::Box("Slider", holder, {0, -22}, {RowWidth - HandleSize, SliderHeight});
        // This invisible image gives touches the whole 504 by 64 area to land on. The track, fill
        // and handle below stop being raycast targets, so none of them gets in its way.
        area->Owner().AddComponent<fw::Image>()->SetColour(fw::Colour{0, 0, 0, 0});
        fw::Image* track = InterfaceBuilding::Panel("Track", area->Owner(), {}, {0, 14}, TrackColour, 7);
        // Anchored to both ends of the area at half its height, the track takes the area's width,
        // which is why its own width is given as 0 and only the 14 of thickness counts.
        track->Rectangle()->SetAnchors({0, 0.5f}, {1, 0.5f});
        track->raycastTarget = false;
        fw::Image* fill = InterfaceBuilding::Panel("Fill", track->Owner(), {}, {}, FillColour, 7);
        fill->raycastTarget = false;
        // The height is relative, 56 - 64 = -8: stretched over the slider's 64 it comes to 56,
        // which makes the handle as high as it is wide and the sprite a true circle.
        fw::Image* handle = InterfaceBuilding::Panel("Handle", area->Owner(), {},
                                                     {HandleSize, HandleSize - SliderHeight}, HandleColour);
        handle->SetSprite(fw::Sprite::Circle());
        handle->raycastTarget = false;

        auto* slider = area->Owner().AddComponent<fw::Slider>();
        slider->wholeNumbers = true;
        slider->SetRange(min, max);
        slider->fillRect = fw::Ref<fw::UiRect>(fill->Rectangle());
        slider->handleRect = fw::Ref<fw::UiRect>(handle->Rectangle());
        return {fw::Ref<fw::Slider>(slider), fw::Ref<fw::Text>(&value)};
    }

    // A button labelled with a string id, doing an action of the panel's.
    fw::Button& Button(fw::GameObject& parent, const std::string& name, fw::Vec2 centre, fw::Vec2 size,
                       const std::string& labelId, std::function<void()> action,
                       fw::Colour face = ButtonFace) {
        fw::Image* image = InterfaceBuilding::Panel(name, parent, centre, size, face, 18);
        fw::Text& label =
            Line(image->Owner(), "Label", {}, size - fw::Vec2{24, 12}, 28, Ink, fw::HorizontalAlign::Center);
        // An empty id keeps the text out of the panel's labels, for a button whose wording is set
        // by another component.
        if (!labelId.empty()) {
            Label(label, labelId);
        }
        // Build fetches this group back from the two tab buttons to hand to the panel, so it has
        // to be there on each button made here.
        image->Owner().AddComponent<fw::CanvasGroup>();
        image->Owner().AddComponent<MinimumTouchSize>();
        auto* button = image->Owner().AddComponent<fw::Button>();
        _panel.AddButtonAction(*button, std::move(action));
        return *button;
    }

    // Line creates its text empty; the entry added here is what ties it to a string id for the
    // panel.
    void Label(fw::Text& text, const std::string& id) {
        _panel.labels.push_back({fw::Ref<fw::Text>(&text), id});
    }

private:
    OptionsPanel& _panel;
    float _top;
};

} // namespace

OptionsPanel& OptionsPanelTemplate::Build(fw::GameObject& canvas, Place place) {
    const bool atTable = place == Place::Table;
    fw::GameObject& root = InterfaceBuilding::Fill("OptionsPanel", canvas)->Owner();
    // The component sits on the root and not on the window, so switching the window off leaves the
    // panel's own object active.
    auto& panel = *root.AddComponent<OptionsPanel>();

    fw::GameObject& window = InterfaceBuilding::Fill("Window", root)->Owner();
    window.AddComponent<fw::Image>()->SetColour(Backdrop);
    window.AddComponent<ClickCatcher>();
    panel.windowGO = fw::Ref<fw::GameObject>(&window);

    // 720 + 2 * 96 = 912 over the table, 720 + 96 = 816 in the menu.
    const float height = SettingsHeight + ButtonRowHeight * (atTable ? 2.0f : 1.0f);
    fw::GameObject& room = InterfaceBuilding::Fill("Room", window, 16)->Owner();
    // Held sideways, the sheet keeps clear of a cut-out as the help does.
    room.AddComponent<OverlayHelpSizer>();
    fw::GameObject& sheet =
        InterfaceBuilding::Panel("Sheet", room, {}, {SheetWidth, height}, SheetColour, 24)->Owner();
    // The sheet fills the screen at every interface size, so it never
    // shrinks away on a small setting nor moves under a finger dragging
    // the interface size.
    sheet.AddComponent<ScaleToFitParent>();
    const float top = height / 2;
    Builder build(panel, top);

    build.Label(
        Line(sheet, "Title", {-ColumnX, top - 60}, {RowWidth, 64}, 44, Ink, fw::HorizontalAlign::Left),
        "UI_SETTINGS_TITLE");
    // Two tabs of 190 with 20 between them make 400; their centres lie 105 either side of the
    // box's middle.
    fw::GameObject& tabs =
        InterfaceBuilding::Box("Tabs", sheet, {ColumnX + 60, top - 60}, {2 * TabSize.x + 20, TabSize.y})
            ->Owner();
    // The captured panel is itself a reference, so the action reaches the component and not a
    // local of Build. The component belongs to the root above these buttons.
    fw::Button& gameTab = build.Button(
        tabs, "GameTab", {-(TabSize.x + 20) / 2, 0}, TabSize, "UI_SETTINGS_GAMETAB",
        [&panel] { panel.SwitchSettingsDisplay(false); }, TabFace);
    fw::Button& systemTab = build.Button(
        tabs, "SystemTab", {(TabSize.x + 20) / 2, 0}, TabSize, "UI_SETTINGS_SYSTEMTAB",
        [&panel] { panel.SwitchSettingsDisplay(true); }, TabFace);
    panel.gameTab = fw::Ref<fw::CanvasGroup>(gameTab.Get<fw::CanvasGroup>());
    panel.systemTab = fw::Ref<fw::CanvasGroup>(systemTab.Get<fw::CanvasGroup>());
    panel.settingsTabs = fw::Ref<fw::GameObject>(&tabs);

    // Both groups share the sheet's centre and size, so Row's coordinates mean the same in either
    // and the two sets of rows occupy the same space. The panel gets each in its own list, to tell
    // them apart.
    fw::GameObject& gameSettings =
        InterfaceBuilding::Box("GameSettings", sheet, {}, {SheetWidth, height})->Owner();
    fw::GameObject& systemSettings =
        InterfaceBuilding::Box("SystemSettings", sheet, {}, {SheetWidth, height})->Owner();
    panel.GameSettingsControls.push_back(fw::Ref<fw::GameObject>(&gameSettings));
    panel.SystemSettingsControls.push_back(fw::Ref<fw::GameObject>(&systemSettings));
    // A control has the same index as its definition. Indexes 0 to 4 fill the left column and 5 to
    // 9 the right: index 7 gives column 1, row 2. Index 10 would give column 2, which Row places
    // over column 1.
    const auto& all = GameSettings::All();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const GameSettings::Definition& definition = all[i];
        const int row = static_cast<int>(i);
        panel.settingControls[i] = build.Row(gameSettings, std::string(definition.key), row / 5, row % 5,
                                             std::string(definition.titleId), definition.min, definition.max);
    }
    // With a range of 0 to 0 the slider has a single position until it is given a wider one.
    panel.resolutionControl = build.Row(systemSettings, "Resolution", 0, 0, "UI_SETTINGS_RESOLUTION", 0, 0);
    // Row returns the controls but not their holder, so the holder is found by the name passed
    // just above; the two strings must stay equal.
    panel.resolutionRow = fw::Ref<fw::GameObject>(systemSettings.FindChild("Resolution"));
    // A whole-number slider from 0 to 1 serves as an on and off switch.
    panel.windowedControl = build.Row(systemSettings, "Windowed", 0, 1, "UI_SETTINGS_WINDOWED", 0, 1);
    // Levels count from 0, so the last position is one less than their number.
    panel.graphicsLevelControl = build.Row(systemSettings, "GraphicsLevel", 0, 2, "UI_SETTINGS_GRAPHICS", 0,
                                           float(OptionsPanel::GraphicsLevels - 1));

    // The middle of the row: -456 + 144 = -312 over the table, where the lowest 96 belong to the
    // pause actions, and -408 + 48 = -360 in the menu.
    const float commonRowY = -top + ButtonRowHeight * (atTable ? 1.5f : 0.5f);
    // Over the table three wide buttons; in the menu a fourth, the
    // controls, in the columns of the pause menu's row.
    const auto commonButton = [atTable](int column) {
        return atTable ? std::pair{fw::Vec2{-410.0f + 410.0f * float(column), 0}, fw::Vec2{390, ButtonSize.y}}
                       : std::pair{fw::Vec2{-465.0f + 310.0f * float(column), 0}, ButtonSize};
    };
    // Only x and the size come from commonButton; the height on the sheet is shared by the whole
    // row.
    const auto common = [&](int column, const std::string& name, const std::string& labelId,
                            std::function<void()> action) -> fw::Button& {
        auto [centre, size] = commonButton(column);
        return build.Button(sheet, name, {centre.x, commonRowY}, size, labelId, std::move(action));
    };
    // Counting as buttons are added closes the gap when Controls is left out: Help and Close take
    // columns 1 and 2 over the table, 2 and 3 in the menu.
    int column = 0;
    common(column++, "BrowseSaves", "UI_SETTINGS_BROWSESAVES", [&panel] { panel.BrowseFiles(); });
    if (!atTable) {
        common(column++, "Controls", "UI_MENU_CONTROLS", [&panel] { panel.ShowControls(); });
    }
    fw::Button& help = common(column++, "Help", "UI_MENU_HELP", [&panel] { panel.ShowHelp(); });
    common(column, "Close", "UI_CLOSE", [&panel] { panel.ToggleVisibility(); });
    panel.HelpButton = fw::Ref<fw::GameObject>(&help.Owner());

    if (atTable) {
        fw::GameObject& actions =
            InterfaceBuilding::Box("PauseActions", sheet, {0, -top + ButtonRowHeight / 2},
                                   {SheetWidth, ButtonRowHeight})
                ->Owner();
        OptionsPanel* target = &panel;
        // Save and Leave hand their own button to the panel, and that button exists only once it
        // has been built, so their actions are added afterwards. The same holds for Leave below.
        fw::Button& save = build.Button(actions, "Save", {-465, 0}, ButtonSize, "UI_SETTINGS_SAVE", {});
        panel.AddButtonAction(
            save, [target, button = fw::Ref<fw::Button>(&save)] { target->SaveGame(button.Get()); });
        fw::Button& leave = build.Button(actions, "Leave", {-155, 0}, ButtonSize, "UI_SETTINGS_LEAVE", {});
        panel.AddButtonAction(
            leave, [target, button = fw::Ref<fw::Button>(&leave)] { target->LeaveGame(button.Get()); });
        // The restart button keeps its own label: the question after a first press.
        fw::Button& restart =
            build.Button(actions, "Restart", {155, 0}, ButtonSize, "", [target] { target->RestartGame(); });
        build.Button(actions, "Abandon", {465, 0}, ButtonSize, "UI_SETTINGS_ABANDON",
                     [target] { target->AbandonGame(); });
        auto* restarter = restart.Owner().AddComponent<RestartButton>();
        restarter->button = fw::Ref<fw::Button>(&restart);
        // The child's name must match the one Builder gives a button's text.
        restarter->ButtonText = fw::Ref<fw::Text>(restart.Owner().FindChild("Label")->Get<fw::Text>());
        panel.restartButton = fw::Ref<RestartButton>(restarter);
        panel.inGameControls.push_back(fw::Ref<fw::GameObject>(&actions));
    }
    // Switched off last, once everything under it is in place.
    window.SetActive(false);
    return panel;
}

} // namespace kestal
