/*
 * Builds the objects that show aspects: the frame for one aspect, the marks before required and
 * forbidden sets, and the rows and paged strip that hold them. Register ties the frame and the
 * marks to template names, so that copies can be spawned by name later, while the strip and row
 * builders make their objects at once under a parent. The builders hand the parts they make to the
 * fields of ElementFrame and AspectsDisplay, which work with them from then on.
 */
#include "situations/aspects/AspectsDisplayTemplate.h"

#include "content/language/LanguageTable.h"
#include "framework/Blueprints.h"
#include "framework/GameObject.h"
#include "framework/World.h"
#include "framework/ui/Button.h"
#include "framework/ui/Image.h"
#include "framework/ui/LayoutElement.h"
#include "framework/ui/LinearLayoutGroup.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "situations/InterfacePieces.h"
#include "situations/aspects/AspectPages.h"
#include "situations/aspects/AspectSetsDisplay.h"
#include "situations/aspects/AspectsDisplay.h"
#include "situations/aspects/ElementFrame.h"

namespace kestal {

namespace {

constexpr fw::Vec2 MiddleLeft{0, 0.5f};
constexpr fw::Vec2 MiddleRight{1, 0.5f};

// The side serves as anchor and pivot, so each arrow lies against its own end of the strip, on the
// inside.
fw::Button* Arrow(const char* name, const char* glyph, fw::GameObject& strip, fw::Vec2 side) {
    return GlyphButton(name, glyph, strip, Placement::At(side, {}, AspectsDisplayTemplate::ArrowSize),
                       AspectsDisplayTemplate::ArrowFontSize, AspectsDisplayTemplate::ArrowColour);
}

} // namespace

// This has to run before a frame or mark is spawned, since templates are found by name.
void AspectsDisplayTemplate::Register() {
    fw::Blueprints::Register(ElementFrame::TemplateName, BuildFrame);
    fw::Blueprints::Register(RequiredPrefix,
                             [](fw::GameObject& root) { BuildPrefix(root, "UI_ASPECTSREQUIRED"); });
    fw::Blueprints::Register(ForbiddenPrefix,
                             [](fw::GameObject& root) { BuildPrefix(root, "UI_ASPECTSFORBIDDEN"); });
}

void AspectsDisplayTemplate::BuildPrefix(fw::GameObject& root, const char* textId) {
    // The row sizes the mark to its text; prefixes are made as each set is
    // shown, so they always speak the current culture.
    Place(root, Placement::Centred({}, {0, FrameHeight}));
    auto* text = root.AddComponent<fw::Text>();
    text->raycastTarget = false;
    text->SetColour(BrightNumber);
    text->SetFont(CultureFont());
    text->EditSettings([](fw::TextSettings& settings) {
        settings.fontSize = PrefixFontSize;
        settings.wrap = false;
        settings.vertical = fw::VerticalAlign::Middle;
    });
    text->SetText(LanguageTable::GetOrEmpty(textId));
    // Apart from the frames of the set before.
    text->SetMargins({.left = PrefixGap});
}

void AspectsDisplayTemplate::BuildFrame(fw::GameObject& root) {
    auto* frame = root.AddComponent<ElementFrame>();
    Place(root, Placement::Centred({}, {frame->width0Digits, FrameHeight}));
    // The icon and the number let the pointer through, which leaves this clear image over the
    // whole frame to take it.
    auto* hit = root.AddComponent<fw::Image>();
    hit->SetColour(fw::Colour::Clear());
    auto* layout = root.AddComponent<fw::LayoutElement>();
    // Minimum and preferred width are equal, so a crowded row has no room to squeeze the frame.
    layout->minWidth = layout->preferredWidth = frame->width0Digits;
    layout->preferredHeight = FrameHeight;
    // In a frame 50 wide an icon of 40 would get 5 on each side. The icon hangs from the left
    // edge, so the inset stays the same when the frame is widened.
    const float iconInset = (frame->width0Digits - IconSize) / 2;
    fw::Image* icon = Picture("Icon", root, Placement::At(MiddleLeft, {iconInset, 0}, {IconSize, IconSize}),
                              fw::Colour::White());
    icon->SetPreserveAspect(true);
    // The number stretches with the frame, fixed at the right edge and stopping short of the icon
    // on the left. With an inset of 5 and an icon of 40 it loses 45, so widening the frame from 50
    // to 70 gives it 25 instead of 5.
    fw::Text* number = Caption("Quantity", root,
                               {.anchorMin = {0, 0},
                                .anchorMax = {1, 1},
                                .pivot = {1, 0.5f},
                                .position = {0, 0},
                                .size = {-(iconInset + IconSize), 0}},
                               {.fontSize = NumberFontSize,
                                .colour = BrightNumber,
                                .horizontal = fw::HorizontalAlign::Center,
                                .bold = true,
                                .wrap = false,
                                .minFontSize = NumberMinFontSize});
    number->Owner().SetActive(false);
    frame->layoutElement = layout;
    frame->aspectImage = icon;
    frame->quantityText = number;
    frame->brightQuantityColor = BrightNumber;
    frame->darkQuantityColor = DarkNumber;
}

fw::GameObject& AspectsDisplayTemplate::FrameRow(fw::GameObject& parent, const char* name, float left) {
    fw::GameObject* row = Piece(name, parent, Placement::Filling(left, 0, 0, 0));
    auto* layout = row->AddComponent<fw::HorizontalLayoutGroup>();
    layout->spacing = FrameGap;
    layout->childAlignV = fw::VerticalAlign::Middle;
    // Frames keep the height they were built with and are centred in the row.
    layout->childControlHeight = false;
    return *row;
}

AspectsDisplay* AspectsDisplayTemplate::BuildStrip(fw::GameObject& parent, const Placement& placement) {
    // The display binds its page controls as it is switched on, once they
    // are all there.
    fw::BuildScope scope;
    fw::GameObject* strip = Piece("AspectsDisplay", parent, placement);
    auto* display = strip->AddComponent<AspectsDisplay>();
    display->prevAspectsZone = TapZone("PreviousZone", *strip, Placement::Spanning({0, 0}, {0.5f, 1}));
    display->nextAspectsZone = TapZone("NextZone", *strip, Placement::Spanning({0.5f, 0}, {1, 1}));
    // The frames start where a page's first aspect does: after the room
    // the page counts for the arrows.
    const float firstFrame = AspectPages::PageStartWidth - FrameGap;
    display->row = &FrameRow(*strip, "Row", firstFrame);
    display->prevAspects = Arrow("PreviousAspects", "\u25C0", *strip, MiddleLeft);
    display->nextAspects = Arrow("NextAspects", "\u25B6", *strip, MiddleRight);
    return display;
}

AspectsDisplay* AspectsDisplayTemplate::BuildRow(fw::GameObject& parent, const Placement& placement) {
    fw::GameObject& row = FrameRow(parent, "AspectsDisplay", 0);
    // FrameRow made the row fill its parent; this replaces that placement entirely.
    Place(row, placement);
    auto* display = row.AddComponent<AspectsDisplay>();
    // The display's row reference stays unset, so the frames go straight into this object, which
    // carries the layout. The page controls stay unset too, and the display skips those.
    display->verbWindow = false;
    return display;
}

AspectSetsDisplay* AspectsDisplayTemplate::BuildSetsRow(fw::GameObject& parent, const Placement& placement) {
    fw::GameObject& row = FrameRow(parent, "AspectSetsDisplay", 0);
    Place(row, placement);
    return row.AddComponent<AspectSetsDisplay>();
}

} // namespace kestal
