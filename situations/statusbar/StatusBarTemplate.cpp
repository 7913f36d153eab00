/*
 * Builds the status bar and the character panel as trees of interface objects and hands back the
 * component that runs each. BuildBar adds the row layout and the ElementOverview first, then
 * passes both down so that the fold control, the entries and the animator can attach themselves to
 * the bar and store their references in the overview. BuildPanel does the same for the StatusBar
 * component with its name field and profession text. Sizes come from the template's constants, so
 * the spacing sums below depend on one another.
 */
#include "situations/statusbar/StatusBarTemplate.h"

#include "framework/GameObject.h"
#include "framework/World.h"
#include "framework/anim/Animator.h"
#include "framework/anim/ClipPlayer.h"
#include "framework/ui/Button.h"
#include "framework/ui/Image.h"
#include "framework/ui/InputField.h"
#include "framework/ui/LayoutElement.h"
#include "framework/ui/LinearLayoutGroup.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "situations/InterfacePieces.h"
#include "situations/statusbar/ElementOverview.h"
#include "situations/statusbar/StatusBar.h"
#include "situations/statusbar/StatusBarElementCount.h"
#include "situations/statusbar/StatusBarPlacement.h"
#include "viewkit/UIStyle.h"

#include <string>

namespace kestal {

namespace {

constexpr fw::Vec2 MiddleLeft{0, 0.5f};
// The path from the bar down to the glyph, by object name. It has to match the names given in
// BuildFoldControl, or the turning clips find nothing to rotate.
constexpr const char* FoldGlyphPath = "FoldControl/Glyph";

// Turns the fold control's chevron to point the way the bar will move.
fw::AnimationClip TurnGlyph(const char* state, float from, float to) {
    fw::AnimationClip clip;
    clip.name = state;
    // Two keys: the starting angle at time 0 and the final one after FoldSeconds.
    clip.Animate(FoldGlyphPath, fw::AnimatedProperty::Rotation,
                 fw::Curve{{0, from}, {StatusBarTemplate::FoldSeconds, to}});
    return clip;
}

} // namespace

ElementOverview* StatusBarTemplate::BuildBar(fw::GameObject& canvas) {
    fw::BuildScope scope;
    // The anchors span the canvas's lower edge, so the width is relative to the canvas: -32 with a
    // left offset of 16 leaves a margin of 16 at both ends. The height is a plain 96, as both
    // anchors have the same y.
    fw::GameObject* bar = Piece("ElementOverview", canvas,
                                {.anchorMin = {0, 0},
                                 .anchorMax = {1, 0},
                                 .pivot = {0, 0},
                                 .position = {BarMargin, BarMargin},
                                 .size = {-2 * BarMargin, BarHeight}});
    auto* row = bar->AddComponent<fw::HorizontalLayoutGroup>();
    row->spacing = EntrySpacing;
    row->childControlHeight = true;
    row->childForceExpandHeight = true;
    auto* overview = bar->AddComponent<ElementOverview>();
    // The row lays its children out in the order they are added, so the fold control has to come
    // before the entries to stand at the left end.
    BuildFoldControl(*bar, *overview);
    for (int i = 0; i < ElementOverview::MAX_ELEMENTS; ++i) {
        BuildEntry(*bar, i, *overview);
    }
    BuildAnimator(*bar, *overview);
    return overview;
}

void StatusBarTemplate::BuildFoldControl(fw::GameObject& bar, ElementOverview& overview) {
    fw::Image* plate = Picture("FoldControl", bar, Placement::Centred({}, {BarHeight, BarHeight}), Plate,
                               CornerRadius, true);
    auto* size = plate->Owner().AddComponent<fw::LayoutElement>();
    // Minimum and preferred width both equal the bar's height, which keeps the control a square of
    // 96 while the entries take up the spare width.
    size->minWidth = size->preferredWidth = BarHeight;
    auto* button = plate->Owner().AddComponent<fw::Button>();
    button->targetGraphic = plate;
    fw::Text* glyph = Caption("Glyph", plate->Owner(), Placement::Filling(),
                              {.fontSize = FoldGlyphSize,
                               .colour = UIStyle::lightBlue,
                               .horizontal = fw::HorizontalAlign::Center,
                               .bold = true,
                               .wrap = false});
    // A triangle pointing left, which is how it looks at rotation 0, in the unfolded state. The
    // folded clip turns it by 180 degrees to point right.
    glyph->SetText("\u25C0");
    overview.foldControl = button;
}

// Makes one entry, switched off and without content, and stores it in the overview under its
// index. BuildBar passes 0 up to MAX_ELEMENTS - 1, and the index also goes into the object's name
// to tell the entries apart.
void StatusBarTemplate::BuildEntry(fw::GameObject& bar, int index, ElementOverview& overview) {
    fw::Image* plate = Picture("StatusBarElementCount " + std::to_string(index), bar,
                               Placement::Centred({}, {BarHeight, BarHeight}), Plate, CornerRadius, true);
    fw::GameObject& entry = plate->Owner();
    auto* size = entry.AddComponent<fw::LayoutElement>();
    // At least 72 + 2 * 8 = 88 wide. The equal flexible width of 1 makes the entries share what is
    // left of the bar evenly.
    size->minWidth = IconSize + 2 * EntrySpacing;
    size->flexibleWidth = 1;
    fw::Image* icon =
        Picture("Icon", entry, Placement::At(MiddleLeft, {EntrySpacing * 1.5f, 0}, {IconSize, IconSize}),
                fw::Colour::White());
    icon->SetPreserveAspect(true);
    // The label lies on exactly the icon's square, since PopulateWithElement shows one or the
    // other. Its font may shrink from 28 to 12 to fit a long label into 72 units.
    fw::Text* label =
        Caption("Label", entry, Placement::At(MiddleLeft, {EntrySpacing * 1.5f, 0}, {IconSize, IconSize}),
                {.fontSize = ExhaustedFontSize,
                 .colour = QuietInk,
                 .horizontal = fw::HorizontalAlign::Center,
                 .minFontSize = LabelMinFontSize});
    label->Owner().SetActive(false);
    // The count, and its exhausted form in brackets just after it.
    const float textLeft = EntrySpacing * 3 + IconSize;
    // The numbers start at 3 * 8 + 72 = 96. The icon runs from 12 to 84, so a gap of 12 remains,
    // the same as on the icon's left.
    fw::GameObject* numbers = Piece("Numbers", entry, Placement::Filling(textLeft, 0, EntrySpacing, 0));
    // The row places the bracketed count after the plain one, so it shifts along as the first
    // number gets wider. That is why both captions are given no size or position of their own.
    auto* flow = numbers->AddComponent<fw::HorizontalLayoutGroup>();
    flow->spacing = EntrySpacing;
    flow->childAlignV = fw::VerticalAlign::Middle;
    flow->childControlHeight = true;
    flow->childForceExpandHeight = true;
    fw::Text* count = Caption("Count", *numbers, Placement::Centred({}, {}),
                              {.fontSize = CountFontSize, .colour = Ink, .bold = true, .wrap = false});
    fw::Text* exhausted = Caption("Exhausted", *numbers, Placement::Centred({}, {}),
                                  {.fontSize = ExhaustedFontSize, .colour = QuietInk, .wrap = false});
    auto* element = entry.AddComponent<StatusBarElementCount>();
    element->ElementImage = icon;
    element->ElementLabel = label;
    element->ElementCount = count;
    element->FatiguedElementCount = exhausted;
    // The pivot sits at the middle of the left edge, so any scaling of the entry spreads from
    // there and not from its centre.
    entry.Get<fw::UiRect>()->SetPivot(MiddleLeft);
    // It stays hidden until PopulateWithElement switches it on.
    entry.SetActive(false);
    overview.elementCounts[static_cast<std::size_t>(index)] = element;
}

// Gives the bar two states, unfolded and folded, and a clip for each. The clips bear the states'
// names, which ties the two together.
void StatusBarTemplate::BuildAnimator(fw::GameObject& bar, ElementOverview& overview) {
    auto* clips = bar.AddComponent<fw::ClipPlayer>();
    clips->AddClip(TurnGlyph(ElementOverview::UnfoldedState, 180, 0));
    clips->AddClip(TurnGlyph(ElementOverview::FoldedState, 0, 180));
    auto* machine = bar.AddComponent<fw::Animator>();
    machine->SetDefaultState(ElementOverview::UnfoldedState);
    for (const char* trigger : StatusBarPlacement::AllTriggers()) {
        // Each trigger leads both ways, so firing the same one again undoes the fold. The shape
        // and scale in its name do not alter the glyph's turn, which is the same for all of them.
        machine->AddTransition(ElementOverview::UnfoldedState, trigger, ElementOverview::FoldedState);
        machine->AddTransition(ElementOverview::FoldedState, trigger, ElementOverview::UnfoldedState);
    }
    overview.animator = machine;
}

StatusBar* StatusBarTemplate::BuildPanel(fw::GameObject& canvas) {
    fw::BuildScope scope;
    // Anchored to the canvas's top left corner; y grows upwards, so the negative margin moves the
    // panel down into view.
    fw::Image* plate = Picture("StatusBar", canvas, Placement::At({0, 1}, {BarMargin, -BarMargin}, PanelSize),
                               Plate, CornerRadius, true);
    fw::GameObject& panel = plate->Owner();
    const float inset = EntrySpacing * 1.5f;
    // The field is as wide as the panel less an inset of 12 on both sides, 480 - 24 = 456, and
    // hangs 12 below the panel's top.
    fw::Image* field = Picture("CharacterName", panel,
                               {.anchorMin = {0, 1},
                                .anchorMax = {1, 1},
                                .pivot = {0.5f, 1},
                                .position = {0, -inset},
                                .size = {-2 * inset, NameHeight}},
                               FieldColour, CornerRadius / 2, true);
    // The right inset of 12 + 34 = 46 covers the pen's width and its own inset, so a long name
    // shrinks towards the minimum font size instead of running under the pen.
    fw::Text* name = Caption("Text", field->Owner(), Placement::Filling(inset, 0, inset + NameFontSize, 0),
                             {.fontSize = NameFontSize,
                              .colour = Ink,
                              .bold = true,
                              .wrap = false,
                              .minFontSize = NameMinFontSize});
    // A pen at the end of the field says it can be written in.
    fw::Text* pen =
        Caption("Pen", field->Owner(), Placement::At({1, 0.5f}, {-inset, 0}, {NameFontSize, NameHeight}),
                {.fontSize = NameFontSize * 0.8f,
                 .colour = QuietInk,
                 .horizontal = fw::HorizontalAlign::Right,
                 .wrap = false});
    pen->SetText("\u270E");
    auto* input = field->Owner().AddComponent<fw::InputField>();
    // StatusBar also reaches the name's text through this reference when it sets the culture's
    // font.
    input->textComponent = name;
    input->targetGraphic = field;
    // The height is what the name leaves over: 122 - 64 - 24 = 34. Raised by 6 it ends at 40, and
    // the name field begins at 46, so changing NameHeight or PanelSize moves this line as well.
    fw::Text* profession = Caption("CharacterProfession", panel,
                                   {.anchorMin = {0, 0},
                                    .anchorMax = {1, 0},
                                    .pivot = {0.5f, 0},
                                    .position = {0, inset / 2},
                                    .size = {-2 * inset - 2 * inset, PanelSize.y - NameHeight - 2 * inset}},
                                   {.fontSize = ProfessionFontSize,
                                    .colour = QuietInk,
                                    .wrap = false,
                                    .minFontSize = ProfessionFontSize * 0.6f});
    auto* bar = panel.AddComponent<StatusBar>();
    // StatusBar's OnEnable subscribes to this field's end of editing, so the reference has to be
    // in place before OnEnable runs.
    bar->CharacterName = input;
    bar->CharacterProfession = profession;
    return bar;
}

} // namespace kestal
