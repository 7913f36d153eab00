/*
 * Builds the notes pager as a small tree of interface objects and hands back the PaginatedText
 * that drives it. The tap zones and the page all stop above a bottom row as high as an arrow, so
 * the arrows have that row to themselves. The PaginatedText is given its text, clip player, zones
 * and arrows before the build scope closes, because it binds them when it is switched on.
 */
#include "situations/notes/PaginatedTextTemplate.h"

#include "framework/GameObject.h"
#include "framework/World.h"
#include "framework/anim/ClipPlayer.h"
#include "framework/ui/Button.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "situations/InterfacePieces.h"
#include "situations/notes/PaginatedText.h"
#include "viewkit/widgets/MinimumTouchSize.h"

namespace kestal {

namespace {

// The corner is a fraction of the pager, {0, 0} for bottom left and {1, 0} for bottom right, with
// no offset from it.
fw::Button* Arrow(const char* name, const char* glyph, fw::GameObject& pager, fw::Vec2 corner) {
    fw::Button* button =
        GlyphButton(name, glyph, pager, Placement::At(corner, {}, PaginatedTextTemplate::ArrowSize),
                    PaginatedTextTemplate::ArrowFontSize, PaginatedTextTemplate::ArrowColour);
    button->Owner().AddComponent<MinimumTouchSize>();
    return button;
}

} // namespace

PaginatedText* PaginatedTextTemplate::Build(fw::GameObject& parent, const Placement& placement) {
    // The pager binds its controls as it is switched on, once they are all
    // there.
    fw::BuildScope scope;
    fw::GameObject* pager = Piece("Notes", parent, placement);
    const float arrowRow = ArrowSize.y;
    const Placement pageArea = Placement::Filling(0, 0, 0, arrowRow);
    // Size is relative to the anchors here: a height of -56 makes the zone one arrow row shorter
    // than the pager, and the shift up by 28 leaves that gap wholly at the bottom.
    fw::Button* previousZone = TapZone(
        "PreviousZone", *pager,
        {.anchorMin = {0, 0}, .anchorMax = {0.5f, 1}, .position = {0, arrowRow / 2}, .size = {0, -arrowRow}});
    fw::Button* nextZone = TapZone(
        "NextZone", *pager,
        {.anchorMin = {0.5f, 0}, .anchorMax = {1, 1}, .position = {0, arrowRow / 2}, .size = {0, -arrowRow}});
    fw::GameObject* page = Piece("Page", *pager, pageArea);
    page->AddComponent<fw::CanvasGroup>();
    auto* player = page->AddComponent<fw::ClipPlayer>();
    fw::Text* text = Caption("Text", *page, Placement::Filling(),
                             {.fontSize = FontSize,
                              .colour = Ink,
                              .vertical = fw::VerticalAlign::Top,
                              .minFontSize = MinFontSize});
    text->SetFont(CultureFont());

    auto* notes = pager->AddComponent<PaginatedText>();
    notes->anim = player;
    notes->text = text;
    notes->prevPageZone = previousZone;
    notes->nextPageZone = nextZone;
    notes->prevPage = Arrow("PreviousPage", "\u25C0", *pager, {0, 0});
    notes->nextPage = Arrow("NextPage", "\u25B6", *pager, {1, 0});
    return notes;
}

} // namespace kestal
