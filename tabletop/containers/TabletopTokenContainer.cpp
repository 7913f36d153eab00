/*
 * Runs the open table: it places tokens, makes room for them, and answers drops, taps and drags.
 * Initialise makes the stacks model and connects the signals that lead to the three Handle
 * methods. Cards enter through the stacks model, while verb tokens are displayed directly, and the
 * Choreographer then moves whatever they overlap. The token in play is read from the shared
 * DraggableToken::itemBeingDragged, so the drop and drag handlers do their work only while that is
 * set.
 */
#include "tabletop/containers/TabletopTokenContainer.h"

#include "content/services/Registry.h"
#include "engine/SituationController.h"
#include "engine/SituationsCatalogue.h"
#include "engine/SoundEffects.h"
#include "framework/GameObject.h"
#include "framework/ui/UiRect.h"
#include "seams/ISituationAnchor.h"
#include "seams/ITabletopManager.h"
#include "tabletop/Choreographer.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/containers/TabletopBackground.h"
#include "tabletop/tokens/TablePositionText.h"
#include "viewkit/CanvasGroupFader.h"

#include <stdexcept>

namespace kestal {

void TabletopTokenContainer::Initialise() {
    // The model has to exist before the next line sets its flag and before a signal can reach a
    // handler that uses it.
    CreateStacksManager(ElementStacksManager::TABLETOP);
    _elementStacksManager->EnforceUniqueStacksInThisStackManager = true;
    if (TabletopBackground* background = _background.Get()) {
        _dropped = background->onDropped.Connect([this] { HandleOnTableDropped(); });
        _clicked = background->onClicked.Connect([this] { HandleOnTableClicked(); });
    }
    // Connected even when there is no background, since drag changes come from the tokens
    // themselves.
    _dragState = DraggableToken::onChangeDragState().Connect(
        [this](bool dragging) { HandleDragStateChanged(dragging); });
}

// Unlike the base class, this sets no origin or scale: on the table a token's position matters, so
// it is only turned straight and snapped to the grid.
void TabletopTokenContainer::DisplayHere(DraggableToken& token, Context context, bool) {
    token.Owner().SetParent(&Owner(), true);
    token.RectTransform().SetRotation(0.0f);
    token.SnapToGrid();
    token.SetTokenContainer(this, context);
    token.DisplayAtTableLevel();
}

void TabletopTokenContainer::DisplaySituationTokenOnTable(DraggableToken& token, Context context) {
    DisplayHere(token, context, true);
    // Here the Choreographer may be missing and the token is still displayed; the drop handler and
    // the card overload of TryMoveAsideFor retrieve it as required.
    if (auto choreographer = Registry().TryRetrieve<Choreographer>())
        choreographer->MoveAllTokensOverlappingWith(token);
    token.DisplayAtTableLevel();
}

void TabletopTokenContainer::TryMoveAsideFor(ElementStackToken& potentialUsurper, DraggableToken&,
                                             bool& incumbentMoved) {
    // The arriving card is accepted by the table first, and then the tokens it overlaps are moved,
    // so it is the card already lying there that gives way.
    incumbentMoved = true;
    GetElementStacksManager().AcceptStack(potentialUsurper.SharedStack(),
                                          Context(Context::ActionSource::PlayerDrag));
    Registry().Retrieve<Choreographer>()->MoveAllTokensOverlappingWith(potentialUsurper);
}

// A verb token lands on another token only by being dropped there, so the
// usurper is the token being dragged (this layer sees verb tokens only as
// draggable tokens).
void TabletopTokenContainer::TryMoveAsideFor(SituationToken&, DraggableToken&, bool& incumbentMoved) {
    DraggableToken* usurper = DraggableToken::itemBeingDragged.Get();
    // With nothing being dragged there is no token to make room for, so the caller is told that
    // nothing moved.
    incumbentMoved = usurper != nullptr;
    if (usurper)
        DisplaySituationTokenOnTable(*usurper, Context(Context::ActionSource::PlayerDrag));
}

std::string TabletopTokenContainer::GetSaveLocationInfoForDraggable(DraggableToken& token) {
    return TablePositionText(token.RectTransform().LocalPosition().XY());
}

std::vector<DraggableToken*> TabletopTokenContainer::GetTokens() const {
    std::vector<DraggableToken*> tokens;
    // A child waiting to be destroyed is still among the children, so it is left out here.
    for (const auto& child : Owner().Children())
        if (auto* token = child->IsPendingDestroy() ? nullptr : child->Get<DraggableToken>())
            tokens.push_back(token);
    return tokens;
}

fw::Rect TabletopTokenContainer::GetRect() const {
    return Get<fw::UiRect>()->GetRect();
}

void TabletopTokenContainer::Show(bool show) {
    CanvasGroupFader* fader = canvasGroupFader.Get();
    if (fader == nullptr)
        return;
    if (show)
        fader->Show();
    else
        fader->Hide();
}

void TabletopTokenContainer::HandleOnTableDropped() {
    DraggableToken* dragged = DraggableToken::itemBeingDragged.Get();
    if (dragged == nullptr)
        return;
    // Cleared before the token is placed, so that the end of the drag does not send it back where
    // it came from.
    DraggableToken::SetReturn(false, "dropped on the background");
    const Context byPlayer(Context::ActionSource::PlayerDrag);
    // A card has a stack for the model to accept; a verb token has none, so it is only displayed.
    // Any other kind of token throws.
    if (auto* card = dynamic_cast<ElementStackToken*>(dragged))
        GetElementStacksManager().AcceptStack(card->SharedStack(), byPlayer);
    else if (dynamic_cast<ISituationAnchor*>(dragged))
        DisplayHere(*dragged, byPlayer, true);
    else
        throw std::logic_error("Tried to put something weird on the table");
    Registry().Retrieve<Choreographer>()->MoveAllTokensOverlappingWith(*dragged);
    SoundEffects::Play("CardDrop");
}

void TabletopTokenContainer::HandleOnTableClicked() {
    if (DraggableToken::itemBeingDragged)
        return;
    auto tabletop = Registry().TryRetrieve<ITabletopManager>();
    if (!tabletop)
        return;
    // One tap closes one kind of window: with a situation window open, the details windows are
    // left for a later tap. The null argument means no situation window is spared.
    if (tabletop->IsSituationWindowOpen())
        tabletop->CloseAllSituationWindowsExcept(nullptr, false);
    else
        tabletop->CloseAllDetailsWindows();
}

void TabletopTokenContainer::HandleDragStateChanged(bool isDragging) {
    // This runs at both ends of a drag. The glows are put out at the end only if itemBeingDragged
    // still holds the card when the signal comes.
    if (auto* card = dynamic_cast<ElementStackToken*>(DraggableToken::itemBeingDragged.Get()))
        ShowDestinationsForStack(*card, isDragging);
}

void TabletopTokenContainer::ShowDestinationsForStack(ElementStackToken& dragged, bool show) {
    for (const auto& stack : GetElementStacksManager().GetStacks()) {
        auto* twin = dynamic_cast<ElementStackToken*>(stack.get());
        // Whether a twin allows merging is asked only when lighting up, so a twin that has stopped
        // allowing it in the meantime is not skipped here when the glows go out.
        if (twin == nullptr || twin->EntityId() != dragged.EntityId() || twin->Defunct() ||
            (show && !twin->AllowsIncomingMerge()))
            continue;
        if (dragged.CanMergeWith(*twin)) {
            twin->SetGlowColor(TokenGlowColor::Default);
            twin->ShowGlow(show, false);
        }
    }
    auto situations = Registry().TryRetrieve<SituationsCatalogue>();
    if (!situations)
        return;
    // Only open situations show their destinations for the card, but each registered one, open or
    // not, is asked for its visual effect.
    for (const auto& situation : situations->GetRegisteredSituations()) {
        if (situation->IsOpen)
            situation->ShowDestinationsForStack(dragged, show);
        situation->ShowVisualEffectIfCanTakeDroppedToken(dragged, show);
    }
}

} // namespace kestal
