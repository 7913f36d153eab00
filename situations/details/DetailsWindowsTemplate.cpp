/*
 * Builds the two details windows in code and hands their pieces to the fields the window classes
 * work with. Small helpers make the bands, captions and pinned pictures that both windows use.
 * Build creates the token window first, because the aspect window keeps a reference to it, and
 * ends with both switched off. Register separately makes the background line available, by the
 * name the aspect window's adjuster is given.
 */
#include "situations/details/DetailsWindowsTemplate.h"

#include "framework/Blueprints.h"
#include "framework/GameObject.h"
#include "framework/anim/ClipPlayer.h"
#include "framework/gfx/Sprite.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/Image.h"
#include "framework/ui/LayoutElement.h"
#include "framework/ui/LinearLayoutGroup.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "situations/InterfacePieces.h"
#include "situations/aspects/AspectSetsDisplay.h"
#include "situations/aspects/AspectsDisplay.h"
#include "situations/aspects/AspectsDisplayTemplate.h"
#include "situations/details/AspectDetailsWindow.h"
#include "situations/details/DetailsWindows.h"
#include "situations/details/TokenDetailsWindow.h"
#include "situations/widgets/BackgroundAdjusterForText.h"
#include "viewkit/UIStyle.h"
#include "viewkit/localised/Babelfish.h"
#include "viewkit/localised/BabelfishTemplate.h"
#include "viewkit/markers/NotifierWindowHolder.h"

namespace kestal {

namespace {

using Style = LanguageManager::eFontStyle;
using T = DetailsWindowsTemplate;

// Both windows are anchored here, so a position further down the canvas has a more negative y.
constexpr fw::Vec2 TopLeft{0, 1};
constexpr float AspectRowHeight = AspectsDisplayTemplate::FrameHeight;
// From the panel's bottom: the aspect rows, then the notes above them.
constexpr float RowsBottom = 20.0f;
// 20 + 64 + 12 = 96 units up from the panel's bottom, which leaves a gap of 12 above the aspect
// rows.
constexpr float NotesBottom = RowsBottom + AspectRowHeight + 12.0f;
// Room for two lines, as both the card notes and the slot notes can need a pair.
constexpr float NotesHeight = 2 * T::NoteHeight;
constexpr float DescriptionTop = 76.0f;
// Keeps the description 8 above the notes. If NoteHeight were 30, this would be 96 + 60 + 8 = 164.
constexpr float DescriptionBottom = NotesBottom + NotesHeight + 8.0f;

// Across the panel's top, its top edge that far down.
Placement TopBand(float fromTop, float widthDelta, float height) {
    // The anchors span the parent's width, so widthDelta is added to that width: 0 fills it, and
    // -40 leaves 20 free on each side.
    return {.anchorMin = {0, 1},
            .anchorMax = {1, 1},
            .pivot = {0.5f, 1},
            .position = {0, -fromTop},
            .size = {widthDelta, height}};
}

// A line of text from a left inset to the panel's right margin.
Placement TopLine(float left, float fromTop, float height) {
    // The width has to give up the left inset as well as the margin. With a left of 100 and a
    // margin of 20 the line is 120 narrower than the panel and ends 20 before its right edge.
    return {.anchorMin = {0, 1},
            .anchorMax = {1, 1},
            .pivot = {0, 1},
            .position = {left, -fromTop},
            .size = {-left - DetailsWindowsTemplate::Margin, height}};
}

// The part of a panel that slides, under a root that takes the taps.
fw::GameObject& SlidingPanel(BaseDetailsWindow& window, fw::GameObject& root) {
    // The invisible image gives the root an area to tap. It sits on the root and not on the slide,
    // so the animation moves the content while the root keeps the position its window gives it.
    auto* hit = root.AddComponent<fw::Image>();
    hit->SetColour(fw::Colour::Clear());
    fw::GameObject* slide = Piece("Slide", root, Placement::Filling());
    slide->AddComponent<fw::CanvasGroup>();
    window.anim = slide->AddComponent<fw::ClipPlayer>();
    return *slide;
}

// A text whose face follows the culture; its words too when it names an id.
fw::Text* LocalisedCaption(const std::string& name, fw::GameObject& parent, const Placement& placement,
                           const CaptionStyle& style, const std::string& id = {},
                           Style fontStyle = Style::BodyText) {
    // Captions made without an id, such as the titles and descriptions, get their words later from
    // the window, through ShowText for instance.
    fw::Text* text = Caption(name, parent, placement, style);
    Babelfish::AddTo(*text, id, fontStyle);
    return text;
}

// A picture pinned at its top edge; the pin turns with it.
fw::Image* PinnedPicture(BaseDetailsWindow& window, fw::GameObject& parent, const Placement& placement) {
    // Both pictures are stored in the window because ShowImage switches them on and off together
    // and turns only the artwork. The pin follows as its child.
    fw::Image* art = Picture("Artwork", parent, placement, fw::Colour::White());
    window.artwork = art;
    fw::Image* pin = Picture("Pin", art->Owner(), Placement::At({0.5f, 1}, {0, 6}, {T::PinSize, T::PinSize}),
                             T::PinColour);
    pin->SetSprite(fw::Sprite::Circle());
    window.artworkPin = pin;
    return art;
}

// Wrapping is off, so a long name shrinks towards the minimum size and stays on one line.
fw::Text* TitleCaption(fw::GameObject& parent, const Placement& placement) {
    return LocalisedCaption("Title", parent, placement,
                            {.fontSize = T::TitleFontSize,
                             .colour = T::TitleColour,
                             .bold = true,
                             .wrap = false,
                             .minFontSize = T::TitleMinFontSize},
                            {}, Style::Heading);
}

// A slot note: its icon and its words, one row of the notes.
void SlotNote(TokenDetailsWindow& window, fw::GameObject& holder, const char* name, const char* id,
              bool greedy) {
    fw::GameObject* row = Piece(name, holder, Placement::Filling());
    // The holder's vertical layout takes the row's height from here.
    row->AddComponent<fw::LayoutElement>()->preferredHeight = T::NoteHeight;
    // The icon starts from the row's left edge and the words begin SlotIconSize + 16 in, so an
    // icon of 32 puts them at 48. The greedy flag then decides which three fields of the window
    // receive the row, the icon and the note; a second call with the same flag would replace them.
    fw::Image* icon =
        Picture("Icon", *row, Placement::At({0, 0.5f}, {4, 0}, {T::SlotIconSize, T::SlotIconSize}),
                UIStyle::slotDefault);
    icon->SetSprite(fw::Sprite::Circle());
    // A light ring keeps the dark icon visible on the dark panel.
    fw::Image* ring = Picture("Ring", icon->Owner(), Placement::Filling(-3, -3, -3, -3), UIStyle::lightBlue);
    ring->SetSprite(fw::Sprite::Ring(0.12f));
    // A long note takes a second line before it shrinks.
    fw::Text* note = LocalisedCaption("Note", *row, Placement::Filling(T::SlotIconSize + 16, 0, 0, 0),
                                      {.fontSize = T::NoteFontSize,
                                       .colour = UIStyle::textColorLight,
                                       .minFontSize = T::SlotNoteMinFontSize},
                                      id);
    (greedy ? window.greedyInfo : window.consumesInfo) = row;
    (greedy ? window.greedyIcon : window.consumesIcon) = icon;
    (greedy ? window.greedyNote : window.consumesNote) = note;
}

// The card, slot and deck notes all use the same area above the aspect rows and would overlap if
// shown together. Each therefore has its own object that the window can reach.
void BuildNotes(TokenDetailsWindow& window, fw::GameObject& slide) {
    // Anchored along the panel's bottom edge; the negative width leaves one margin free on either
    // side.
    const Placement area{.anchorMin = {0, 0},
                         .anchorMax = {1, 0},
                         .pivot = {0.5f, 0},
                         .position = {0, NotesBottom},
                         .size = {-2 * T::Margin, NotesHeight}};
    const CaptionStyle noteStyle{.fontSize = T::NoteFontSize,
                                 .colour = UIStyle::warmWhite,
                                 .vertical = fw::VerticalAlign::Bottom,
                                 .wrap = false,
                                 .minFontSize = T::NoteMinFontSize};

    fw::GameObject* card = Piece("CardInfo", slide, area);
    window.cardInfoHolder = card;
    // Leaves NoteHeight free at the bottom, so this note takes the upper line and the decay row
    // below takes the lower one. The field holds the caption's object, not its text, because the
    // words are fixed.
    window.uniqueInfo = &LocalisedCaption("Unique", *card, Placement::Filling(0, 0, 0, T::NoteHeight),
                                          noteStyle, "UI_CARD_UNIQUE")
                             ->Owner();
    fw::GameObject* decay = Piece("Decay", *card, Placement::Filling(0, T::NoteHeight, 0, 0));
    // Sets the label and the countdown side by side in the order they are added, so the number
    // follows the words.
    auto* decayRow = decay->AddComponent<fw::HorizontalLayoutGroup>();
    decayRow->childForceExpandHeight = true;
    const CaptionStyle decayStyle{.fontSize = T::NoteFontSize, .colour = UIStyle::brightPink, .wrap = false};
    LocalisedCaption("FadesIn", *decay, Placement::Filling(), decayStyle, "UI_CARD_FADES");
    // Has no id, as its text is a changing number, and uses the face for numbers.
    window.decayCountText =
        LocalisedCaption("Countdown", *decay, Placement::Filling(), decayStyle, {}, Style::Numbers);
    window.decayView = decay;

    fw::GameObject* slot = Piece("SlotInfo", slide, area);
    // Stacks the two slot notes, Greedy above Consumes, and stretches them to the full width.
    slot->AddComponent<fw::VerticalLayoutGroup>()->childForceExpandWidth = true;
    SlotNote(window, *slot, "Greedy", "UI_SLOT_GREEDY", true);
    SlotNote(window, *slot, "Consumes", "UI_SLOT_CONSUMES", false);
    window.slotInfoHolder = slot;

    // A plain caption, because the BabelfishTemplate added to it next takes the place of the usual
    // Babelfish.
    fw::Text* deck = Caption("DeckInfo", slide, area, noteStyle);
    window.deckInfos = deck->Owner().AddComponent<BabelfishTemplate>();
}

void BuildAspectRows(TokenDetailsWindow& window, fw::GameObject& slide) {
    // The flat row and the row of sets get the same placement and so lie over each other. Their
    // width is the panel's less a margin at both sides: 600 with a margin of 20 would give 560.
    const Placement rows = Placement::At({0, 0}, {T::Margin, RowsBottom},
                                         {T::TokenPanelSize.x - 2 * T::Margin, AspectRowHeight});
    AspectsDisplay* flat = AspectsDisplayTemplate::BuildRow(slide, rows);
    // Passed on here so that a tap on one of these aspects can count as coming from the details
    // window, which makes its details hang below instead of replacing this panel.
    flat->isWithinDetailsWindow = true;
    window.aspectsDisplayFlat = flat;
    AspectSetsDisplay* sets = AspectsDisplayTemplate::BuildSetsRow(slide, rows);
    sets->isWithinDetailsWindow = true;
    // The order matters: the mark for required aspects comes first, the one for forbidden aspects
    // second.
    sets->setPrefixes = {AspectsDisplayTemplate::RequiredPrefix, AspectsDisplayTemplate::ForbiddenPrefix};
    window.aspectsDisplayRequiredAndForbidden = sets;
}

TokenDetailsWindow* BuildTokenWindow(fw::GameObject& parent) {
    fw::GameObject* root =
        Piece("TokenDetailsWindow", parent, Placement::At(TopLeft, T::Corner, T::TokenPanelSize));
    auto* window = root->AddComponent<TokenDetailsWindow>();
    // Everything visible is added to the slide from here on, since a piece put on the root would
    // stay put while the rest moves.
    fw::GameObject& slide = SlidingPanel(*window, *root);
    // Added first, so that the pieces after it are drawn over it.
    Picture("Background", slide, Placement::Filling(), T::Background, T::CornerRadius);
    // The art hangs from its centre, which it turns about.
    PinnedPicture(*window, slide,
                  {.anchorMin = {0, 1},
                   .anchorMax = {0, 1},
                   .position = {T::Margin + TokenDetailsWindow::CardArtWidth / 2, -100},
                   .size = {TokenDetailsWindow::CardArtWidth, 150}});
    // Takes the band from 20 to 68 below the top, which leaves 8 before the description starts at
    // 76.
    window->title = TitleCaption(
        slide,
        {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0, 1}, .position = {0, -20}, .size = {0, 48}});
    // Fitted between the title and the notes. The height is fixed, so a long text shrinks towards
    // its minimum size.
    window->description =
        LocalisedCaption("Description", slide, Placement::Filling(0, DescriptionTop, 0, DescriptionBottom),
                         {.fontSize = T::DescriptionFontSize,
                          .colour = T::DescriptionColour,
                          .vertical = fw::VerticalAlign::Top,
                          .minFontSize = T::DescriptionMinFontSize});
    BuildNotes(*window, slide);
    BuildAspectRows(*window, slide);
    return window;
}

AspectDetailsWindow* BuildAspectWindow(fw::GameObject& parent, TokenDetailsWindow& token) {
    fw::GameObject* root =
        Piece("AspectDetailsWindow", parent,
              Placement::At(TopLeft, T::Corner, {T::AspectPanelWidth, T::AspectHeadHeight}));
    auto* window = root->AddComponent<AspectDetailsWindow>();
    // Place reads this panel's position and height whenever the aspect hangs under it.
    window->tokenDetailsHeight = &token;
    // The same corner as the token window's, so an aspect shown alone takes that window's spot.
    window->posNoTokenDetails = T::Corner;
    // Must match the height of the head drawn below, because Place adds the grown background to
    // it.
    window->headHeight = T::AspectHeadHeight;
    fw::GameObject& slide = SlidingPanel(*window, *root);
    Picture("Head", slide, TopBand(0, 0, T::AspectHeadHeight), T::Background);
    // Starts with no height directly under the head; the background lines stack downwards in it.
    fw::GameObject* lines = Piece("Background", slide, TopBand(T::AspectHeadHeight, 0, 0));
    lines->AddComponent<fw::VerticalLayoutGroup>()->childForceExpandWidth = true;
    PinnedPicture(*window, slide,
                  Placement::At({0, 1}, {T::Margin, -20}, {T::AspectIconSize, T::AspectIconSize}));
    // With a margin of 20 and an icon of 80, the text would start at 120, which is 20 after the
    // icon.
    const float textLeft = T::Margin + T::AspectIconSize + 20;
    LocalisedCaption("Kicker", slide, TopLine(textLeft, 14, 28),
                     {.fontSize = T::KickerFontSize, .colour = UIStyle::lightBlue, .wrap = false},
                     "UI_ASPECT");
    // Begins at 42, just where the line above it ends (14 + 28).
    window->title = TitleCaption(slide, TopLine(textLeft, 42, 44));
    // As tall as it needs: the background grows to what it renders.
    window->description =
        LocalisedCaption("Description", slide, TopBand(T::AspectHeadHeight, -2 * T::Margin, 600),
                         {.fontSize = T::DescriptionFontSize,
                          .colour = T::DescriptionColour,
                          .vertical = fw::VerticalAlign::Top});
    // Comes after the description because it needs that text to measure. MinimumLines keeps some
    // background even under a very short one.
    auto* adjuster = root->AddComponent<BackgroundAdjusterForText>();
    adjuster->backgroundMidContainer = lines->Get<fw::UiRect>();
    adjuster->backgroundMidLine = T::BackgroundLine;
    adjuster->text = window->description;
    adjuster->minimumLines = T::MinimumLines;
    window->adjuster = adjuster;
    return window;
}

} // namespace

void DetailsWindowsTemplate::Register() {
    // Only stores the builder under its name; a line is made when something spawns that template.
    fw::Blueprints::Register(BackgroundLine, BuildLine);
}

void DetailsWindowsTemplate::BuildLine(fw::GameObject& root) {
    Place(root, Placement::Centred({}, {AspectPanelWidth, LineHeight}));
    auto* image = root.AddComponent<fw::Image>();
    image->SetColour(Background);
    // Lets the pointer through to the clear image on the window's root, which takes the taps.
    image->raycastTarget = false;
    // The vertical layout that stacks the lines reads its height here, so it has to equal the
    // height placed above.
    root.AddComponent<fw::LayoutElement>()->preferredHeight = LineHeight;
}

DetailsWindows* DetailsWindowsTemplate::Build(fw::GameObject& canvas) {
    fw::BuildScope scope;
    fw::GameObject* root = Piece("DetailsWindows", canvas, Placement::Filling());
    auto* windows = root->AddComponent<DetailsWindows>();
    // The interface scaler sizes the descriptions of what it holds.
    root->AddComponent<NotifierWindowHolder>();
    TokenDetailsWindow* token = BuildTokenWindow(*root);
    windows->tokenDetails = token;
    windows->aspectDetails = BuildAspectWindow(*root, *token);
    // Comes last, since it works through the two references just set. Left on, the windows would
    // stand there empty, and their first Show would refresh them instead of sliding them in.
    windows->SwitchOff();
    return windows;
}

} // namespace kestal
