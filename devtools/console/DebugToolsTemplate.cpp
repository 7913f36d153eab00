/*
 * Lays out the developer console in code and fills the DebugTools fields with the widgets it
 * makes. Build creates the canvas and the panel, adds the console component, and passes both to
 * one helper for each part of the panel. The helpers share a single grid through Cell, so the row
 * constants, the length of the command table and the roll queue's cells must agree. The suggestion
 * rows are not made here: BuildSuggestionBox leaves the console a callback that makes one row at a
 * time.
 */
#include "devtools/console/DebugToolsTemplate.h"

#include "devtools/console/DebugTools.h"
#include "devtools/console/SituationEditor.h"
#include "framework/GameObject.h"
#include "framework/World.h"
#include "framework/ui/Button.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/CanvasScaler.h"
#include "framework/ui/Image.h"
#include "framework/ui/InputField.h"
#include "framework/ui/RectMask.h"
#include "framework/ui/ScrollRect.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "game/GameSceneTemplate.h"
#include "situations/InterfacePieces.h"
#include "viewkit/UIStyle.h"

#include <algorithm>
#include <string>

namespace kestal {

namespace {

using Self = DebugToolsTemplate;

// Sizes here are in units of a screen 720 high, while the table's buttons are measured in a
// reference of their own. TopClearance converts between the two by height: were the table's
// reference 1080 high, 90 units there would be 60 here.
constexpr fw::Vec2 ReferenceScreen{1280, 720};
constexpr float Margin = 12;
constexpr float Radius = 10;
constexpr float FontSize = 22;
constexpr float MinFontSize = 14;
constexpr int CommandRows = 3;
constexpr int SlotRows = 2;
// The field, the commands with the roll queue and the slots; the editor
// hangs below on a plate of its own, so the panel is no taller than it
// needs while no window is open.
constexpr int Rows = 1 + CommandRows + SlotRows;
// Row 0 holds the field and rows 1 to 3 the commands, so the slots begin at row 4.
constexpr int FirstSlotRow = 1 + CommandRows;

constexpr fw::Colour PanelColour = fw::Colour::FromBytes(14, 20, 28, 250);
constexpr fw::Colour ButtonColour = UIStyle::slotDefault;
constexpr fw::Colour FieldColour = fw::Colour::FromBytes(232, 228, 216);
constexpr fw::Colour FieldInk = fw::Colour::FromBytes(20, 24, 30);
constexpr fw::Colour Ink = fw::Colour::FromBytes(236, 232, 220);
constexpr fw::Colour SuggestionColour = fw::Colour::FromBytes(36, 48, 62);
constexpr fw::Colour BoxColour = fw::Colour::FromBytes(14, 20, 28);

// Six cells of 120, five gaps of 6 and two margins of 12 make 774.
constexpr float PanelWidth = 2 * Margin + Self::Columns * Self::CellWidth + (Self::Columns - 1) * Self::Gap;
// Six rows of 76, five gaps of 6 and two margins of 12 make 510. The situation editor is hung from
// this height too.
constexpr float PanelHeight = 2 * Margin + Rows * Self::ButtonHeight + (Rows - 1) * Self::Gap;
// The panel hangs below the table's pause and speed buttons, which stay in
// reach while it is open, and clear of the notices at the top right.
constexpr float TopClearance = (GameSceneTemplate::Margin + GameSceneTemplate::SpeedButtonSize.y) *
                                   ReferenceScreen.y / GameSceneTemplate::ReferenceSize.y +
                               Margin / 2;

// A place in the panel's grid, counted from its top left.
Placement Cell(int row, int column, int span = 1) {
    // A span takes in the gaps between its cells: six columns are 6 * 120 + 5 * 6 = 750 wide.
    // Steps from cell to cell are 126 across and 82 down, so row 3, column 4 lies at x 516, y
    // -258; y is negative because it counts down from the top.
    const float width = span * Self::CellWidth + (span - 1) * Self::Gap;
    return Placement::At(
        {0, 1},
        {Margin + column * (Self::CellWidth + Self::Gap), -(Margin + row * (Self::ButtonHeight + Self::Gap))},
        {width, Self::ButtonHeight});
}

// The smaller minimum size gives a long label such as "Unlock achievement" room to shrink from 22
// towards 14 in a cell 120 wide.
CaptionStyle LabelStyle(fw::Colour colour, fw::HorizontalAlign align = fw::HorizontalAlign::Center) {
    return {.fontSize = FontSize, .colour = colour, .horizontal = align, .minFontSize = MinFontSize};
}

// The plate carries both the picture and the button. The caption's object must keep the name
// "Text", since the suggestion rows look it up by that name to move it aside for an icon.
fw::Button* MakeButton(const std::string& name, fw::GameObject& parent, const Placement& placement,
                       const std::string& label, fw::Colour colour = ButtonColour) {
    fw::Image* plate = Picture(name, parent, placement, colour, static_cast<int>(Radius), true);
    auto* button = plate->Owner().AddComponent<fw::Button>();
    button->targetGraphic = plate;
    Caption("Text", plate->Owner(), Placement::Filling(6, 4, 6, 4), LabelStyle(Ink))->SetText(label);
    return button;
}

// The field and its plate share one object; the caption inside is what the field writes its text
// to, so it starts without any.
fw::InputField* MakeField(const std::string& name, fw::GameObject& parent, const Placement& placement) {
    fw::Image* plate = Picture(name, parent, placement, FieldColour, static_cast<int>(Radius / 2), true);
    fw::Text* text = Caption("Text", plate->Owner(), Placement::Filling(14, 0, 14, 0),
                             LabelStyle(FieldInk, fw::HorizontalAlign::Left));
    auto* field = plate->Owner().AddComponent<fw::InputField>();
    field->textComponent = text;
    field->targetGraphic = plate;
    return field;
}

} // namespace

DebugTools* DebugToolsTemplate::Build() {
    // SituationEditor connects its buttons in OnCreate, yet the component is added before those
    // buttons are made. They must therefore be assigned while this scope lasts.
    fw::BuildScope scope;
    fw::GameObject* root = fw::GameObject::Create(ObjectName);
    root->AddComponent<fw::UiRect>();
    root->AddComponent<fw::Canvas>()->sortOrder = SortOrder;
    auto* scaler = root->AddComponent<fw::CanvasScaler>();
    scaler->referenceResolution = ReferenceScreen;
    // Scaled by height alone, so a wider screen gives more room to the left of the panel and does
    // not enlarge it. TopClearance relies on this too.
    scaler->matchWidthOrHeight = 1.0f;
    // Kept to the right, clear of a cut-out held on the left.
    fw::Image* panel =
        Picture("Panel", *root, Placement::At({1, 1}, {-Margin, -TopClearance}, {PanelWidth, PanelHeight}),
                PanelColour, static_cast<int>(Radius), true);
    auto* console = root->AddComponent<DebugTools>();
    BuildField(panel->Owner(), *console);
    BuildCommands(panel->Owner(), *console);
    BuildRollQueue(panel->Owner(), *console);
    BuildSaveSlots(panel->Owner(), *console);
    BuildSituationEditor(panel->Owner(), *console);
    // Last, so it lies over the buttons it drops down across.
    BuildSuggestionBox(panel->Owner(), *console);
    // Switched off only once the whole panel stands, so the parts are built under an active root.
    root->SetActive(false);
    return console;
}

void DebugToolsTemplate::BuildField(fw::GameObject& panel, DebugTools& console) {
    console.input = MakeField("Input", panel, Cell(0, 0, Columns));
}

// The order of the table is the order on screen, filled row by row from row 1. Its fifteen entries
// leave three cells of row 3 to the roll queue; a sixteenth would fall on the rollToQueue field
// unless CommandRows grew and the queue moved with it.
void DebugToolsTemplate::BuildCommands(fw::GameObject& panel, DebugTools& console) {
    struct Command {
        // Points at the console's own field, so the loop below can store each new button where
        // DebugTools looks for it.
        fw::Ref<fw::Button>* button;
        const char* name;
        const char* label;
    };
    const Command commands[] = {
        {&console.btnPlusOne, "btnPlusOne", "+1 card"},
        {&console.btnMinusOne, "btnMinusOne", "\u22121 / retire"},
        {&console.btnBeginSituation, "btnBeginSituation", "Begin recipe"},
        {&console.btnHaltVerb, "btnHaltVerb", "Halt verb"},
        {&console.btnDeleteVerb, "btnDeleteVerb", "Delete verb"},
        {&console.btnPurgeElement, "btnPurgeElement", "Purge"},
        {&console.btnFastForward, "btnFastForward", "+30 s"},
        {&console.btnEndGame, "btnEndGame", "End game"},
        {&console.btnUpdateContent, "btnUpdateContent", "Reload content"},
        {&console.btnResetDecks, "btnResetDecks", "Reset decks"},
        {&console.btnSaveGame, "btnSaveGame", "Save"},
        {&console.btnLoadGame, "btnLoadGame", "Load"},
        {&console.btnNextTrack, "btnNextTrack", "Next track"},
        // Shown only with "cobalt=1" in config.ini: it reports to the live services.
        {&console.btnResetAchivement, "btnResetAchivement", "Reset achievement"},
        {&console.btnTriggerAchievement, "btnTriggerAchievement", "Unlock achievement"},
    };
    int at = 0;
    // The last entry has at = 14, which gives row 1 + 14 / 6 = 3 and column 14 % 6 = 2.
    for (const Command& command : commands) {
        *command.button =
            MakeButton(command.name, panel, Cell(1 + at / Columns, at % Columns), command.label);
        ++at;
    }
}

// The last three cells of the command grid.
void DebugToolsTemplate::BuildRollQueue(fw::GameObject& panel, DebugTools& console) {
    constexpr int row = CommandRows;
    // Columns 3, 4 and 5 of row 3, just after the last command.
    console.rollToQueue = MakeField("rollToQueue", panel, Cell(row, Columns - 3));
    console.btnQueueRoll = MakeButton("btnQueueRoll", panel, Cell(row, Columns - 2), "Queue roll");
    console.rollsQueued = Caption("rollsQueued", panel, Cell(row, Columns - 1), LabelStyle(Ink));
}

void DebugToolsTemplate::BuildSaveSlots(fw::GameObject& panel, DebugTools& console) {
    constexpr int firstRow = FirstSlotRow;
    // A slot takes three cells (save, load, delete), so two slots fit in a row of six.
    constexpr int perRow = Columns / 3;
    for (int index = 0; index < DebugTools::DebugSaveSlotCount; ++index) {
        const std::string slot = std::to_string(index + 1);
        // Index 3, labelled 4, comes to row 4 + 3 / 2 = 5 and column 3 * (3 % 2) = 3. The two slot
        // rows hold four slots; more would run past the panel's lower edge unless SlotRows grew.
        const int row = firstRow + index / perRow;
        const int column = 3 * (index % perRow);
        // The three lists grow together, so the same index in each belongs to the same slot.
        console.saveButtons.emplace_back(
            MakeButton("saveButton" + slot, panel, Cell(row, column), "Save " + slot));
        console.loadButtons.emplace_back(
            MakeButton("loadButton" + slot, panel, Cell(row, column + 1), "Load " + slot));
        console.delButtons.emplace_back(
            MakeButton("delButton" + slot, panel, Cell(row, column + 2), "Delete " + slot));
    }
}

void DebugToolsTemplate::BuildSituationEditor(fw::GameObject& panel, DebugTools& console) {
    // Stretched between the panel's left and right edges by its anchors, hence the width of 0. Its
    // top lies at -(510 + 6) = -516, one gap below the panel, and its height is 76 + 12 = 88.
    fw::Image* plate = Picture("SituationEditor", panel,
                               {.anchorMin = {0, 1},
                                .anchorMax = {1, 1},
                                .pivot = {0.5f, 1},
                                .position = {0, -(PanelHeight + Gap)},
                                .size = {0, ButtonHeight + Margin}},
                               PanelColour, static_cast<int>(Radius), true);
    fw::GameObject* row = &plate->Owner();
    // Takes the panel's column positions, which fit because the plate is as wide as the panel.
    // Only y changes: half a margin, 6, above the buttons leaves 88 - 6 - 76 = 6 below them.
    auto at = [](int column) {
        Placement cell = Cell(0, column);
        cell.position.y = -Margin / 2;
        return cell;
    };
    auto* editor = row->AddComponent<SituationEditor>();
    editor->input = MakeField("Input", *row, at(0));
    editor->btnPlusOne = MakeButton("btnPlusOne", *row, at(1), "+1 stored");
    editor->btnMinusOne = MakeButton("btnMinusOne", *row, at(2), "\u22121 stored");
    editor->btnChangeRecipe = MakeButton("btnChangeRecipe", *row, at(3), "Change recipe");
    editor->btnForwardTen = MakeButton("btnForwardTen", *row, at(4), "+10 s");
    editor->btnBackTen = MakeButton("btnBackTen", *row, at(5), "\u221210 s");
    // The editor has its own switch besides the root's, so opening the console does not by itself
    // bring it up.
    row->SetActive(false);
    console.situationEditor = editor;
}

void DebugToolsTemplate::BuildSuggestionBox(fw::GameObject& panel, DebugTools& console) {
    // Five rows of 60 make 300, the most the box ever shows at once; the row callback sets the
    // height anew from the rows it has made.
    const float height = VisibleSuggestions * SuggestionHeight;
    Placement under = Cell(1, 0, Columns);
    under.size.y = height;
    // Opaque: the buttons under it would read through as noise.
    fw::Image* box = Picture("autoCompletionBox", panel, under, BoxColour, static_cast<int>(Radius), true);
    box->Owner().AddComponent<fw::RectMask>();
    // Hangs from the top edge of the box at its full width and starts with no height, since it has
    // no rows yet.
    fw::GameObject* list = Piece(
        "autoCompletionSuggestions", box->Owner(),
        {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .position = {0, 0}, .size = {0, 0}});
    auto* scroll = box->Owner().AddComponent<fw::ScrollRect>();
    // The mask on the box cuts off what the list holds beyond it, and the scroll moves the list up
    // and down only.
    scroll->content = list->Get<fw::UiRect>();
    scroll->horizontal = false;
    console.autoCompletionBox = &box->Owner();
    console.autoCompletionSuggestions = list;
    // The callback is kept by the console, so it holds the box by a reference that can be tested
    // and not by a plain pointer.
    fw::Ref<fw::UiRect> boxRect(box->Owner().Get<fw::UiRect>());
    // Both heights follow from the index alone, so rows must be made in rising order from 0. With
    // index 6 the list is 7 * 60 = 420 high while the box stops at 300; a new list starting at
    // index 0 brings both back to 60.
    console.makeSuggestionRow = [boxRect](fw::GameObject& rows, int index, const std::string& suggestedId,
                                          std::shared_ptr<const fw::Sprite> icon) {
        // The list grows with its rows, so that it scrolls past the box;
        // the box grows up to its most rows, so it hides no button it need
        // not.
        rows.Get<fw::UiRect>()->SetSizeDelta({0, static_cast<float>(index + 1) * SuggestionHeight});
        const int shown = std::min(index + 1, VisibleSuggestions);
        if (fw::UiRect* grown = boxRect.Get())
            grown->SetSizeDelta({grown->SizeDelta().x, static_cast<float>(shown) * SuggestionHeight});
        // Index 2 lies at y -120. A row is 58 high in its step of 60, which leaves a gap of 2
        // before the next.
        const Placement place = {.anchorMin = {0, 1},
                                 .anchorMax = {1, 1},
                                 .pivot = {0.5f, 1},
                                 .position = {0, -static_cast<float>(index) * SuggestionHeight},
                                 .size = {0, SuggestionHeight - 2}};
        fw::Button* row = MakeButton("Suggestion " + suggestedId, rows, place, suggestedId, SuggestionColour);
        constexpr float iconSize = SuggestionHeight - 12;
        // The id starts at 68: 10 before the icon, 48 for it and 10 after. The inset applies
        // without an icon too, so that the ids line up.
        if (fw::GameObject* text = row->Owner().FindChild("Text")) {
            text->Get<fw::Text>()->SetAlignment(fw::HorizontalAlign::Left, fw::VerticalAlign::Middle);
            Place(*text, Placement::Filling(iconSize + 20, 4, 6, 4));
        }
        // An id without an icon keeps the empty space.
        if (icon) {
            fw::Image* picture =
                Picture("Icon", row->Owner(), Placement::At({0, 0.5f}, {10, 0}, {iconSize, iconSize}),
                        fw::Colour::White());
            picture->SetSprite(std::move(icon));
            picture->SetPreserveAspect(true);
        }
        return row;
    };
}

} // namespace kestal
