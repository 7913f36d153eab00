/*
 * Builds the situation window's object tree and wires its parts together. The root gets the panel,
 * the fader and the positioner first; then the pieces are laid out from the top down, and those
 * the window works with are handed to its SituationWindow component. The starting slots, the
 * ongoing slots and the results begin at the same depth, so they lie over one another. The notes,
 * the aspects strip and the slot areas come from their own templates, and this one only gives them
 * their places.
 */
#include "situations/window/SituationWindowTemplate.h"

#include "framework/Blueprints.h"
#include "framework/GameObject.h"
#include "framework/World.h"
#include "framework/ui/Button.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "situations/InterfacePieces.h"
#include "situations/aspects/AspectsDisplay.h"
#include "situations/aspects/AspectsDisplayTemplate.h"
#include "situations/notes/PaginatedText.h"
#include "situations/notes/PaginatedTextTemplate.h"
#include "situations/notifier/NotifierTemplate.h"
#include "situations/results/SituationResults.h"
#include "situations/results/SituationResultsPositioning.h"
#include "situations/results/SituationStorage.h"
#include "situations/slots/OngoingSlotManager.h"
#include "situations/slots/SlotsTemplate.h"
#include "situations/slots/StartingSlotsManager.h"
#include "situations/statusbar/StatusBarTemplate.h"
#include "situations/window/SituationWindow.h"
#include "situations/window/SituationWindowPositioner.h"
#include "viewkit/CanvasGroupFader.h"
#include "viewkit/widgets/MinimumTouchSize.h"

namespace kestal {

namespace {

// Anchors are shares of the parent's size, with y growing upwards, so 1 is its top edge.
constexpr fw::Vec2 TopLeft{0, 1};
constexpr fw::Vec2 TopRight{1, 1};
constexpr fw::Vec2 TopMiddle{0.5f, 1};
constexpr fw::Vec2 BottomMiddle{0.5f, 0};

using T = SituationWindowTemplate;

// A band across the window at a depth from its top.
Placement Band(float top, float height, float inset = T::Margin) {
    // The anchors span the parent's width, so the size's x is what is added to it: an inset of 20
    // gives -40, which makes a band 600 wide in the 640 wide window.
    return {.anchorMin = {0, 1},
            .anchorMax = {1, 1},
            .pivot = {0.5f, 1},
            .position = {0, -top},
            .size = {-2 * inset, height}};
}

// Places the button from its parent's bottom edge, so the start and collect buttons share one
// placement under different parents.
fw::Button* ActionButton(const char* name, fw::GameObject& parent) {
    fw::Button* button =
        LabelledButton(name, parent, Placement::At(BottomMiddle, {0, T::Margin}, T::ActionSize),
                       T::ActionColour, T::CornerRadius,
                       {.fontSize = T::ActionFontSize,
                        .colour = T::ActionInk,
                        .horizontal = fw::HorizontalAlign::Center,
                        .bold = true,
                        .minFontSize = T::ActionMinFontSize});
    button->Owner().AddComponent<MinimumTouchSize>();
    return button;
}

} // namespace

void SituationWindowTemplate::Register() {
    fw::Blueprints::Register(SituationWindow::TemplateName, Build);
}

void SituationWindowTemplate::Build(fw::GameObject& root) {
    Place(root, Placement::Centred({}, {Width, SituationWindow::NarrowHeight}));
    // The whole panel is the drag handle, and it keeps taps off the table
    // below it.
    auto* panel = root.AddComponent<fw::Image>();
    panel->SetColour(Background);
    panel->SetRoundedRect(CornerRadius);
    // The positioner looks for the canvas group on its own object when it is created, so the group
    // goes on before it.
    root.AddComponent<fw::CanvasGroup>();
    auto* fader = root.AddComponent<CanvasGroupFader>();
    auto* positioner = root.AddComponent<SituationWindowPositioner>();
    // Clear of the toasts' strip under the top buttons and of the status bar.
    positioner->reservedTop = NotifierTemplate::StripHeight;
    positioner->reservedBottom = StatusBarTemplate::BarMargin + StatusBarTemplate::BarHeight;
    auto* window = root.AddComponent<SituationWindow>();
    window->canvasGroupFader = fader;
    window->positioner = positioner;

    window->artwork =
        Picture("Artwork", root, Placement::At(TopLeft, {Margin, -Margin}, ArtSize), fw::Colour::White());
    window->artwork->SetPreserveAspect(true);
    // The title starts at 20 + 104 + 20 = 144 and leaves 20 + 64 + 10 = 94 on the right for the
    // close control, which makes it 640 - 144 - 94 = 402 wide.
    const float titleLeft = Margin + ArtSize.x + Margin;
    const float titleRight = Margin + CloseSize.x + Margin / 2;
    window->title = Caption(
        "Title", root,
        {.anchorMin = {0, 1},
         .anchorMax = {1, 1},
         .pivot = {0, 1},
         .position = {titleLeft, -Margin},
         .size = {-titleLeft - titleRight, ArtSize.y}},
        {.fontSize = TitleFontSize, .colour = TitleColour, .bold = true, .minFontSize = TitleMinFontSize});
    window->title->SetFont(CultureFont(LanguageManager::eFontStyle::Heading));
    window->closeButton =
        GlyphButton("Close", "\u00D7", root, Placement::At(TopRight, {-Margin / 2, -Margin / 2}, CloseSize),
                    TitleFontSize * 1.4f, CloseInk);
    window->closeButton->Owner().AddComponent<MinimumTouchSize>();

    // The notes end at 132 + 190 = 322, which leaves 6 units above the strip at 328.
    window->PaginatedNotes = PaginatedTextTemplate::Build(root, Band(NotesTop, NotesHeight));
    window->aspectsDisplay = AspectsDisplayTemplate::BuildStrip(
        root, Placement::At(TopMiddle, {0, -StripTop},
                            {AspectsDisplayTemplate::StripWidth, AspectsDisplayTemplate::FrameHeight}));
    // No cards, no strip: its arrows alone would only look broken.
    window->aspectsDisplay->hideIfEmpty = true;

    // The slot grid keeps its own margins, so it takes the window's width.
    window->startingSlots = SlotsTemplate::BuildStartingSlots(root, Band(BodiesTop, BodiesHeight, 0));
    window->ongoing = SlotsTemplate::BuildOngoingSlots(root, Band(BodiesTop, BodiesHeight));
    // The row and the collect button are made as its children, so they are shown and hidden with
    // this body.
    fw::GameObject* output = Piece("Results", root, Placement::Filling(0, BodiesTop, 0, 0));
    window->resultsBody = output;
    // Scaled about its middle, so that its cards keep clear of the button.
    fw::GameObject* row = Piece("Row", *output,
                                {.anchorMin = TopMiddle,
                                 .anchorMax = TopMiddle,
                                 .pivot = {0.5f, 0.5f},
                                 .position = {0, -BodiesHeight / 2},
                                 .size = {ResultsRowWidth, BodiesHeight}});
    // The row reaches from 0 to 244 below the body's top with its pivot at 122, so scaling it
    // draws in the upper and lower edges alike.
    auto* positioning = row->AddComponent<SituationResultsPositioning>();
    positioning->rect = row->Get<fw::UiRect>();
    positioning->cardScale = SlotsTemplate::CardScale;
    auto* results = row->AddComponent<SituationResults>();
    results->cardPos = positioning;
    window->results = results;
    window->dumpResultsButton = ActionButton("CollectButton", *output);
    window->dumpResultsButtonText = ButtonLabel(*window->dumpResultsButton);
    // The results get the same label as the window, so a text set through either reference shows
    // on the one button.
    results->dumpResultsButtonText = window->dumpResultsButtonText;

    // Kept switched on, for the cards made in it, but never seen or touched.
    fw::GameObject* held = Piece("Storage", root, Placement::Centred({}, {0, 0}));
    // The group acts on whatever is put under this piece, so the stored cards need no settings of
    // their own.
    auto* unseen = held->AddComponent<fw::CanvasGroup>();
    unseen->SetAlpha(0);
    unseen->blocksRaycasts = false;
    unseen->interactable = false;
    window->storage = held->AddComponent<SituationStorage>();

    // A child of the root and not of the results, so it does not depend on that body being shown.
    window->startButton = ActionButton("StartButton", root);
    window->startButtonText = ButtonLabel(*window->startButton);
}

} // namespace kestal
