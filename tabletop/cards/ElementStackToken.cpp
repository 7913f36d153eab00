/*
 * Runs one card stack on the table from creation to removal. Populate gives the stack its element,
 * quantity and look; after that, pointer events lead to drags, merges, splits, flips or a flight
 * into a situation's slot. Decay steps redraw the timer and art, and may end in a change into
 * another element. Splitting and changing both go through CreateSibling, and merged or replaced
 * cards leave through Retire, which detaches the card from its manager and container before
 * marking it defunct. The drag code shares itemBeingDragged, originStack and lastTablePos, which
 * between them decide where a dropped card ends up.
 */
#include "tabletop/cards/ElementStackToken.h"

#include "content/language/LanguageManager.h"
#include "content/language/LanguageTable.h"
#include "content/language/TimeStrings.h"
#include "content/services/Registry.h"
#include "content/util/DictionaryExtensions.h"
#include "engine/Character.h"
#include "engine/Chronicler.h"
#include "engine/SituationController.h"
#include "engine/SituationsCatalogue.h"
#include "engine/SoundEffects.h"
#include "framework/Blueprints.h"
#include "framework/GameLog.h"
#include "framework/GameObject.h"
#include "framework/Input.h"
#include "framework/TaskCoroutine.h"
#include "framework/Time.h"
#include "framework/gfx/FontAsset.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/Image.h"
#include "framework/ui/LayoutElement.h"
#include "framework/ui/PointerEventData.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "seams/IDebugInput.h"
#include "seams/INotifier.h"
#include "seams/ISituationAnchor.h"
#include "seams/ITabletopManager.h"
#include "tabletop/Choreographer.h"
#include "tabletop/PrefabFactory.h"
#include "tabletop/cards/CardTemplate.h"
#include "tabletop/cards/ElementStackBadge.h"
#include "tabletop/containers/Limbo.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tabletop/effects/CardEffect.h"
#include "tabletop/effects/CardEffectTemplates.h"
#include "tabletop/highlights/HighlightLocationsController.h"
#include "viewkit/ArtFrameAnimation.h"
#include "viewkit/GraphicFader.h"
#include "viewkit/GridSnapping.h"
#include "viewkit/ResourcesManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

namespace kestal {
namespace {

bool ShiftHeld() {
    return fw::Input::KeyHeld("Left Shift") || fw::Input::KeyHeld("Right Shift");
}

// The result may be empty. Select, Deselect and SendStackToNearestValidSlot each test it and skip
// the table's part when there is no manager.
std::shared_ptr<ITabletopManager> Tabletop() {
    return Registry().TryRetrieve<ITabletopManager>();
}

} // namespace

// The returned pointer shares ownership with the pointers that already hold the card, so it must
// not be asked for before such an owner exists. The unchecked cast is enough because the object is
// this very class.
std::shared_ptr<ElementStackToken> ElementStackToken::SharedStack() {
    return std::static_pointer_cast<ElementStackToken>(shared_from_this());
}

void ElementStackToken::OnCreate() {
    DraggableToken::OnCreate();
    // The background's own colour is kept because UpdateDecayVisuals scales its alpha on each
    // decay step. Scaling the image's current colour instead would compound the fade.
    if (decayBackgroundImage)
        cachedDecayBackgroundColor = decayBackgroundImage->GetColour();
}

// A card follows the culture: its label takes the culture's face, and the
// words of the content registered when the language changes (a card put
// away meanwhile catches up as it comes back).
void ElementStackToken::OnEnable() {
    Relabel();
    // The callback holds a bare this, so the connection must not outlive the card's enabled time;
    // OnDisable cuts it.
    _languageChanged = LanguageManager::LanguageChanged().Connect([this] { Relabel(); });
}

// The font is refreshed even for a card without an element, since enabling can come before
// Populate. The label needs the element, so it waits for one.
void ElementStackToken::Relabel() {
    RefreshFont();
    if (!GetElement())
        return;
    RereadLabel();
    DisplayInfo();
}

void ElementStackToken::OnDisable() {
    _languageChanged.Disconnect();
    if (artwork)
        artwork->SetOverrideSprite(nullptr);
    // A turn stopped halfway would leave the card narrowed, perhaps with the wrong side up.
    // Applying the end angle of the side IsFront reports finishes the turn at once.
    turnCoroutine.Stop();
    ApplyTurn(IsFront() ? 0.0f : 180.0f);
    Deselect();
}

// A missing position stays missing in both directions of this conversion. ReturnToTabletop relies
// on that to tell a card that has lain on the table from one that needs a place by the drop zone.
std::optional<TablePosition2> ElementStackToken::LastTablePos() const {
    if (!lastTablePos)
        return std::nullopt;
    return TablePosition2{lastTablePos->x, lastTablePos->y};
}

void ElementStackToken::SetLastTablePos(std::optional<TablePosition2> position) {
    lastTablePos = position ? std::optional<fw::Vec2>(fw::Vec2{position->x, position->y}) : std::nullopt;
}

// Looks at the direct parent alone: a card nested deeper below the table's container does not
// count as on the tabletop.
bool ElementStackToken::IsOnTabletop() const {
    const fw::GameObject* parent = Owner().Parent();
    return parent && parent->Get<TabletopTokenContainer>();
}

bool ElementStackToken::IsInRecipeSlot() const {
    return CurrentStacksManager() && CurrentStacksManager()->Name() == ElementStacksManager::SLOT;
}

// --- Creation ------------------------------------------------------------------

void ElementStackToken::Populate(const std::string& elementId, int quantity, std::shared_ptr<Source> source) {
    // The lookup stands outside the try, before the card is changed, so an unknown element id
    // reaches the caller as an exception. A failure in the quantity or view steps below is caught,
    // logged and ends in Retire.
    std::shared_ptr<Element> element = FindElement(*Registry().Retrieve<ICompendium>(), elementId);
    InitialiseIfStackIsNew();
    SetUpElement(std::move(element), std::move(source), Registry().TryRetrieve<Character>().get());
    try {
        SetQuantity(quantity, Context(Context::ActionSource::Unknown));
        SetUpView(elementId);
    } catch (const std::exception& error) {
        fw::GameLog::Log("Couldn't create element with ID " + elementId + " - " + error.what() +
                             "(This might be an element that no longer exists being referenced in a save "
                             "file?)",
                         fw::MessageLevel::Info);
        Retire(CardVFX::None);
    }
}

// Called before the element and quantity are set, so a new card has a manager by then if Limbo is
// registered. A card that already has a manager keeps it; without Limbo the card goes on with
// none.
void ElementStackToken::InitialiseIfStackIsNew() {
    if (CurrentStacksManager())
        return;
    if (auto limbo = Registry().TryRetrieve<Limbo>())
        SetStackManager(&limbo->GetElementStacksManager());
}

// Runs after SetQuantity in Populate, so DisplayInfo shows the real count. The label is stored
// before DisplayInfo reads it, and the drop zone's changes come last because they hide parts of
// the ordinary card and replace its glow and shadow references.
void ElementStackToken::SetUpView(const std::string& elementId) {
    _label = Label();
    DisplayTextBackground();
    Owner().SetName("Card_" + elementId);
    DisplayInfo();
    DisplayIcon();
    frames = ResourcesManager::GetAnimFramesForElement(elementId);
    ShowGlow(false, false);
    ShowCardDecayTimer(false);
    SetCardDecay(0.0f);
    decayAlpha = 0.0f;
    if (decayBackgroundImage)
        cachedDecayBackgroundColor = decayBackgroundImage->GetColour();
    if (elementId == DropZoneId)
        CustomizeDropZone();
}

// The element the card was made with keeps the words of its culture; the
// content registered now has the words of the current one. A card with
// words of its own (the drop zone has none) keeps them.
void ElementStackToken::RereadLabel() {
    if (Label() != GetElement()->Label)
        return;
    const auto compendium = Registry().TryRetrieve<ICompendium>();
    // If the content registered now has no element with this id, the card keeps the words it
    // already shows.
    if (const auto current = compendium ? compendium->GetElementById(EntityId()) : nullptr)
        _label = current->Label;
}

// Each merge into a stack comes through here, so every part is looked up
// once.
void ElementStackToken::DisplayInfo() {
    if (fw::Text* label = text.Get())
        label->SetText(_label);
    const int quantity = Quantity();
    // The badge appears from two cards up: going from 2 to 1 hides it, though the count text below
    // is still set to 1.
    if (ElementStackBadge* badge = stackBadge.Get())
        badge->Owner().SetActive(quantity > 1);
    if (fw::Text* count = stackCountText.Get())
        count->SetText(std::to_string(quantity));
}

void ElementStackToken::DisplayIcon() {
    if (!artwork)
        return;
    artwork->SetSprite(ResourcesManager::GetSpriteForElement(Icon()));
    // With no sprite found the art area is made transparent; white leaves a found sprite in its
    // own colours.
    artwork->SetColour(artwork->GetSprite() ? fw::Colour::White() : fw::Colour::Clear());
}

void ElementStackToken::DisplayTextBackground() {
    if (!textBackground)
        return;
    // Unique is tested first, so a card that is both unique and decaying gets the unique look. A
    // look without a sprite changes the colour and leaves the present sprite in place.
    const TextBackgroundLook& look = Unique()   ? spriteUniqueTextBG
                                     : Decays() ? spriteDecaysTextBG
                                                : spriteDefaultTextBG;
    if (look.sprite)
        textBackground->SetSprite(look.sprite);
    textBackground->SetColour(look.colour);
}

// The language manager's body font is preferred. Without a manager, or when it has no font for the
// culture, the framework's font for that culture is used, and the name, count and timer texts get
// the same face.
void ElementStackToken::RefreshFont() {
    const std::string& culture = LanguageTable::TargetCulture();
    std::shared_ptr<const fw::FontAsset> font;
    if (const LanguageManager* languages = LanguageManager::Instance())
        font = languages->GetFont(LanguageManager::eFontStyle::BodyText, culture);
    if (!font)
        font = fw::FontAsset::ForCulture(culture);
    for (fw::Text* label : {text.Get(), stackCountText.Get(), decayCountText.Get()})
        if (label)
            label->SetFont(font);
}

void ElementStackToken::SetBackface(const std::string& backId) {
    if (!backArtwork)
        return;
    // The sprite is looked up before anything is touched, so an unknown back id leaves the plain
    // back with its tint and emblem.
    auto back = ResourcesManager::GetSpriteForCardBack(backId);
    if (!back)
        return;
    // A deck's own back is drawn as painted, without the plain back's tint
    // and emblem.
    backArtwork->SetSprite(std::move(back));
    backArtwork->SetColour(fw::Colour::White());
    if (fw::GameObject* emblem = backArtwork->Owner().FindChild("Emblem"))
        emblem->SetActive(false);
}

// The drop zone marks where homeless cards gather: its own faint outline
// instead of a card, never pushed and never pushing.
void ElementStackToken::CustomizeDropZone() {
    for (const char* part : {"Card", "Glow", "Shadow"})
        if (fw::GameObject* child = Owner().FindChild(part))
            child->SetActive(false);
    if (fw::GameObject* zone = fw::Blueprints::Spawn(CardTemplate::DropZoneTemplate, &Owner())) {
        // The glow and shadow references move to the spawned outline's parts, so a later
        // ShowCardShadow acts on the outline and not on the card parts hidden above. If the
        // template cannot be spawned, the old references stay.
        if (fw::GameObject* glow = zone->FindChild("Glow")) {
            glowImage = glow->Get<GraphicFader>();
            glow->SetActive(false);
        }
        shadow = zone->FindChild("Shadow");
    }
    useDragOffset = true;
    // A preferred size of zero keeps the marker from asking a layout for a card's worth of room.
    if (auto* layout = Get<fw::LayoutElement>()) {
        layout->preferredWidth = 0;
        layout->preferredHeight = 0;
    }
    NoPush = true;
}

// --- Merging and splitting -----------------------------------------------------

bool ElementStackToken::AllowsIncomingMerge() const {
    // Receiving is stricter than giving: a stack in the air or in a recipe slot cannot take cards
    // in, and the container it lies in must permit merging. A stack with no container refuses.
    if (Decays() || Unique() || IsBeingAnimated || IsInAir || IsInRecipeSlot())
        return false;
    const ITokenContainer* container = TokenContainer();
    return container && container->AllowStackMerge();
}

// Being in the air or in a slot is no obstacle here, because a dragged card must be able to join
// the stack it is dropped on.
bool ElementStackToken::AllowsOutgoingMerge() const {
    return !Decays() && !Unique() && !IsBeingAnimated;
}

// Asks whether this stack may go into the other one. Both sides are compared as IElementStack
// because a class with several bases can have a different address for each. Another ElementStack
// is compared through SameElementAndMutationsAs, any other implementation by id and current
// mutations; after that the receiver must accept and this stack must be free to leave.
bool ElementStackToken::CanMergeWith(const IElementStack& other) const {
    if (&other == static_cast<const IElementStack*>(this))
        return false;
    const auto* card = dynamic_cast<const ElementStack*>(&other);
    const bool alike = card ? SameElementAndMutationsAs(*card)
                            : other.EntityId() == EntityId() &&
                                  IsEquivalentTo(other.GetCurrentMutations(), GetCurrentMutations());
    return alike && other.AllowsIncomingMerge() && AllowsOutgoingMerge();
}

void ElementStackToken::MergeIntoStack(ElementStackToken& merge) {
    ElementStackToken* const merges[] = {&merge};
    MergeIntoStack(merges);
}

// The quantities are read before any card leaves: a retired card counts 0.
void ElementStackToken::MergeIntoStack(std::span<ElementStackToken* const> merges) {
    int quantity = Quantity();
    for (const ElementStackToken* merge : merges)
        quantity += merge->Quantity();
    // The total is set once: a stack of 3 taking stacks of 2 and 4 goes straight to 9. The merged
    // stacks must be distinct and must not include this one, since a stack listed twice would be
    // counted twice and this one would be retired along with the rest.
    SetQuantity(quantity, Context(Context::ActionSource::Merge));
    for (ElementStackToken* merge : merges)
        merge->Retire(CardVFX::None);
}

bool ElementStackToken::CanMergeWithAndMerge(IElementStack& other) {
    auto* token = dynamic_cast<ElementStackToken*>(&other);
    if (token == nullptr || !CanMergeWith(other))
        return false;
    MergeIntoStack(*token);
    return true;
}

// The new token is made under this card's parent, so a card without a parent gets null, as does a
// failed creation. Callers test for that before changing their own quantity or retiring.
ElementStackToken* ElementStackToken::CreateSibling(const std::string& elementId, int quantity) {
    fw::GameObject* parent = Owner().Parent();
    ElementStackToken* sibling = parent ? PrefabFactory::CreateToken<ElementStackToken>(*parent) : nullptr;
    if (sibling == nullptr)
        return nullptr;
    sibling->Populate(elementId, quantity, Source::Existing());
    // Mutations are added after Populate because they belong to the element stack that Populate
    // sets up.
    for (const auto& [aspectId, level] : GetCurrentMutations())
        sibling->SetMutation(aspectId, level, false);
    return sibling;
}

// The manager of the container the card lies in comes first; a card without a container falls back
// to the manager it is registered with, which may be null.
IElementStacksManager* ElementStackToken::ContainerStacksManager() const {
    ITokenContainer* container = TokenContainer();
    return container ? &container->GetElementStacksManager() : CurrentStacksManager();
}

std::shared_ptr<IElementStack> ElementStackToken::SplitAllButNCardsToNewStack(int cardsToKeep,
                                                                              Context context) {
    // Keeping as many cards as there are, or more, is no split. With 5 cards and 1 to keep, the
    // sibling gets 4 and this stack drops to 1.
    if (cardsToKeep >= Quantity())
        return nullptr;
    ElementStackToken* split = CreateSibling(EntityId(), Quantity() - cardsToKeep);
    if (split == nullptr)
        return nullptr;
    // This object is the part that moves on, and the new sibling is the part left lying.
    // Remembering the sibling as origin lets ReturnToTabletop put the card back on the stack it
    // came from.
    originStack = split;
    SetQuantity(cardsToKeep, context);
    const fw::Vec3 here = RectTransform().WorldPosition();
    split->RectTransform().SetWorldPosition(here);
    if (IElementStacksManager* manager = ContainerStacksManager())
        manager->AcceptStack(split->SharedStack(), context);
    // The position is set again so the sibling ends up exactly here, whatever accepting it into
    // the manager did to its transform.
    split->RectTransform().SetWorldPosition(here);
    return split->SharedStack();
}

// --- Dragging and dropping -----------------------------------------------------

bool ElementStackToken::AllowsDrag() const {
    // The card must be face up with its turn finished, so a drag cannot begin while DoTurn is
    // still scaling it.
    return IsFront() && turnCoroutine.Done() && DraggableToken::AllowsDrag();
}

// A face-down card still answers hovers and taps, so it can be turned up.
bool ElementStackToken::AllowsInteraction() const {
    return !IsFront() || DraggableToken::AllowsInteraction();
}

void ElementStackToken::SnapToGrid() {
    RectTransform().SetLocalPosition(GridSnapping::SnapToGrid(RectTransform().LocalPosition(), true));
}

void ElementStackToken::SetTokenContainer(ITokenContainer* container, Context context) {
    ITokenContainer* current = TokenContainer();
    // The old container is told before the change and the new one after it. Setting the same
    // container again signals an addition without a removal, and a null container, as Retire
    // passes, signals the removal alone.
    if (current && current != container)
        current->SignalStackRemoved(*this, context);
    DraggableToken::SetTokenContainer(container, context);
    if (container)
        container->SignalStackAdded(*this, context);
}

void ElementStackToken::StartDrag(fw::PointerEventData& event) {
    itemBeingDragged = this;
    IsInAir = true;
    ShowCardShadow(true);
    // The badge or Shift takes the whole stack. Otherwise a stack of 5 splits before the base
    // class starts the drag: this card goes with the pointer as a single and 4 stay behind. For a
    // stack of 1 the split does nothing.
    const bool wholeStack = (stackBadge && stackBadge->isHovering) || ShiftHeld();
    if (!wholeStack)
        SplitAllButNCardsToNewStack(1, Context(Context::ActionSource::PlayerDrag));
    DraggableToken::StartDrag(event);
}

void ElementStackToken::OnDrop(fw::PointerEventData&) {
    // The drop arrives at the card underneath, but the dragged card decides what happens. The cast
    // picks the overload for stacks over the one for situation anchors.
    if (DraggableToken* dragged = itemBeingDragged.Get())
        dragged->InteractWithTokenDroppedOn(static_cast<IElementStack&>(*this));
}

bool ElementStackToken::CanInteractWithTokenDroppedOn(IElementStack& stack) {
    return CanMergeWith(stack);
}

bool ElementStackToken::CanInteractWithTokenDroppedOn(ISituationAnchor* verbToken) {
    const SituationController* situation = verbToken ? verbToken->SituationController() : nullptr;
    return situation && situation->CanAcceptStackWhenClosed(*this);
}

void ElementStackToken::InteractWithTokenDroppedOn(IElementStack& stack) {
    if (CanInteractWithTokenDroppedOn(stack)) {
        // This stack's quantity is added to the target before Retire, because a retired stack
        // counts 0. The return is switched off as well, since there is no card left to send back.
        stack.SetQuantity(stack.Quantity() + Quantity(), Context(Context::ActionSource::Unknown));
        SetReturn(false, "was merged");
        SoundEffects::Play("CardPutOnStack");
        stack.ShowGlow(false, true);
        Retire(CardVFX::None);
        return;
    }
    ShowNoMergeMessage(stack);
    auto* incumbent = dynamic_cast<DraggableToken*>(&stack);
    ITokenContainer* container = incumbent ? incumbent->TokenContainer() : nullptr;
    bool moved = false;
    // When the stacks cannot merge, the target's container is asked to make room for the dropped
    // card. It reports through moved; if nothing moved, the return flag stays as it was.
    if (container)
        container->TryMoveAsideFor(*this, *incumbent, moved);
    if (moved)
        SetReturn(false, "was moved aside for");
}

void ElementStackToken::ShowNoMergeMessage(const IElementStack& target) const {
    // The message is for a player who expected two like cards to stack: it needs the same element
    // on both sides and a decaying target. Other failed merges pass silently.
    if (target.EntityId() != EntityId() || !target.Decays() || !Notifier())
        return;
    Notifier()->ShowNotificationWindow(LanguageTable::GetOrEmpty("UI_CANTMERGE"),
                                       LanguageTable::GetOrEmpty("UI_DECAYS"), false);
}

// A card the situation took is in its slot: it is kept, not sent back to
// where the drag began.
void ElementStackToken::InteractWithTokenDroppedOn(ISituationAnchor& verbToken) {
    if (CanInteractWithTokenDroppedOn(&verbToken)) {
        SituationController& situation = *verbToken.SituationController();
        if (situation.PushDraggedStackIntoToken(SharedStack()))
            SetReturn(false, "has gone in slot");
        // The window is shown whether or not the push succeeded: one already open is displayed as
        // open, a closed one is opened. Only the return flag depends on the push.
        if (situation.IsOpen)
            verbToken.DisplayAsOpen();
        else
            situation.OpenWindow();
        return;
    }
    // The ordinary return is switched off because ReturnToTabletop places the card itself.
    SetReturn(false, "Tried to drop on non-compatible token, return to tabletop");
    ReturnToTabletop(Context(Context::ActionSource::PlayerDrag));
}

void ElementStackToken::ReturnToTabletop(Context context) {
    // The stack the card was split from is tried first, provided it still lies on the table and
    // can take the card, so a cancelled move restores the original stack even when another like
    // stack exists.
    ElementStackToken* origin = originStack.Get();
    if (origin && origin->IsOnTabletop() && CanMergeWith(*origin)) {
        origin->MergeIntoStack(*this);
        return;
    }
    Choreographer& choreographer = *Registry().Retrieve<Choreographer>();
    // A unique card fails AllowsOutgoingMerge, so searching the table for a twin would be wasted
    // work.
    if (!Unique()) {
        for (const auto& stack : choreographer.Tabletop().GetElementStacksManager().GetStacks()) {
            auto* twin = dynamic_cast<ElementStackToken*>(stack.get());
            if (twin && CanMergeWith(*twin)) {
                twin->MergeIntoStack(*this);
                return;
            }
        }
    }
    // Whether the card had a place is read before the drop zone position fills the gap; afterwards
    // the two cases would look the same to ArrangeTokenOnTable.
    const bool hadTablePosition = lastTablePos.has_value();
    if (!hadTablePosition)
        lastTablePos = GetDropZoneSpawnPos();
    choreographer.ArrangeTokenOnTable(*this, context, lastTablePos, false, hadTablePosition);
}

// Uses the drop zone already on the table, or makes one on first need. If none can be made, the
// position is the default Vec2, so the caller still gets a place to arrange around.
fw::Vec2 ElementStackToken::GetDropZoneSpawnPos() {
    Choreographer& choreographer = *Registry().Retrieve<Choreographer>();
    ElementStackToken* zone = nullptr;
    for (const auto& stack : choreographer.Tabletop().GetElementStacksManager().GetStacks())
        if (stack->EntityId() == DropZoneId && (zone = dynamic_cast<ElementStackToken*>(stack.get())))
            break;
    if (zone == nullptr)
        zone = CreateDropZone();
    return zone ? choreographer.GetTablePosForWorldPos(zone->RectTransform().WorldPosition()) : fw::Vec2{};
}

ElementStackToken* ElementStackToken::CreateDropZone() {
    fw::GameObject* parent = Owner().Parent();
    ElementStackToken* zone = parent ? PrefabFactory::CreateToken<ElementStackToken>(*parent) : nullptr;
    if (zone == nullptr)
        return nullptr;
    // Populate throws when the content has no drop zone element. The half-made token is then
    // destroyed, and null tells the caller to do without a zone.
    try {
        zone->Populate(DropZoneId, 1, Source::Fresh());
    } catch (const std::exception&) {
        zone->Owner().Destroy();
        return nullptr;
    }
    zone->RectTransform().SetWorldPosition({});
    Registry().Retrieve<Choreographer>()->Tabletop().GetElementStacksManager().AcceptStack(
        zone->SharedStack(), Context(Context::ActionSource::Loading));
    zone->scale = CardTemplate::DropZoneScale;
    zone->RectTransform().SetLocalScale(zone->RestingScale());
    return zone;
}

// --- Clicks and hover ----------------------------------------------------------

// Clicks are timed on real time, so a paused game does not turn every
// click into a double click.
void ElementStackToken::OnPointerClick(fw::PointerEventData& event) {
    const double now = fw::Time::RealSinceStart();
    // The time is stored for a first click and not for the second one. Clicks at 10.0, 10.3 and
    // 10.5 seconds give a single, a double and a new single, because the third is measured from
    // 10.0. lastTouch starts one interval below zero, so the very first click counts as single.
    const bool afterInterval = now >= lastTouch + DoubleClickInterval;
    if (afterInterval)
        lastTouch = now;
    // The event's own click count also makes a double click, even when the interval here has
    // passed. The details opened by the first click are hidden before the card is sent off.
    if (!afterInterval || event.clickCount >= 2) {
        singleClickPending = false;
        if (Notifier())
            Notifier()->HideDetails();
        SendStackToNearestValidSlot();
        return;
    }
    singleClickPending = true;
    if (auto console = Registry().TryRetrieve<IDebugInput>())
        console->SetInput(EntityId());
    if (IsFront()) {
        if (Notifier() && GetElement())
            Notifier()->ShowCardElementDetails(*GetElement(), *this);
        // In sticky mode one click picks the card up and the next ends the drag. Touch is left
        // out, so a tap shows details without lifting the card.
        if (stickyDragMode && !event.fromTouch) {
            if (itemBeingDragged)
                OnEndDrag(event);
            else
                StartStickyDrag(event);
        }
    } else {
        // A click on a face-down card just turns it up and tells the listeners; its details wait
        // for another click. ShowDetails, in contrast, turns the card and shows them in one call.
        FlipToFaceUp(false);
        onTurnFaceUp.Emit(*this);
    }
    if (!IsInRecipeSlot())
        Owner().SetLast();
}

void ElementStackToken::ShowDetails() {
    if (!IsFront()) {
        FlipToFaceUp(false);
        onTurnFaceUp.Emit(*this);
    }
    if (Notifier() && GetElement())
        Notifier()->ShowCardElementDetails(*GetElement(), *this);
}

std::vector<TokenAndSlot> ElementStackToken::FindValidSlot(const RecipeSlots& slots,
                                                           SituationController& situation) const {
    // The situation's token is cast across to its anchor interface with shared ownership, so each
    // returned pair keeps its token alive. If the token is missing or is no anchor, the list comes
    // back empty.
    std::vector<TokenAndSlot> found;
    DraggableToken* token = situation.SituationToken().AsDraggableToken();
    auto verbToken = token ? std::dynamic_pointer_cast<ISituationAnchor>(token->shared_from_this()) : nullptr;
    if (verbToken == nullptr)
        return found;
    for (const auto& slot : slots) {
        const auto specification = slot ? slot->GoverningSlotSpecification() : nullptr;
        // A slot without a specification counts as not greedy. The slot must also be empty and
        // accept this card's aspects.
        if (slot && !(specification && specification->Greedy) && slot->GetTokenInSlot() == nullptr &&
            slot->GetSlotMatchForStack(*this).MatchType == SlotMatchForAspectsType::Okay)
            found.push_back({verbToken, slot});
    }
    return found;
}

// The open window wins over any nearer token, and the first of equally near
// candidates wins.
void ElementStackToken::SendStackToNearestValidSlot() {
    if (auto tabletop = Tabletop(); tabletop && tabletop->IsMapVisitOpen())
        return;
    if (CurrentStacksManager() == nullptr || CurrentStacksManager()->Name() != ElementStacksManager::TABLETOP)
        return;
    auto situations = Registry().TryRetrieve<SituationsCatalogue>();
    if (!situations)
        return;
    const fw::Vec3 here = RectTransform().WorldPosition();
    std::optional<TokenAndSlot> nearest;
    float nearestDistance = 0.0f;
    for (const auto& situation : situations->GetRegisteredSituations()) {
        if (situation->IsRetired() || situation->SituationClock().State() == SituationState::Complete)
            continue;
        std::vector<TokenAndSlot> candidates;
        // A running situation offers its ongoing slots. One that has not started offers its
        // starting slots, unless its token is transient; retired and complete situations were
        // passed over above.
        if (situation->IsOngoing())
            candidates = FindValidSlot(situation->GetOngoingSlots(), *situation);
        else if (!situation->SituationToken().IsTransient() &&
                 situation->SituationClock().State() == SituationState::Unstarted)
            candidates = FindValidSlot(situation->SituationWindow().GetStartingSlots(), *situation);
        for (const TokenAndSlot& candidate : candidates) {
            // Squared distances rank the same as real ones: tokens 3 and 4 units away compare as 9
            // and 16. An open situation counts as 0, and since a later candidate must be strictly
            // nearer, nothing displaces the first open one.
            const float distance =
                situation->IsOpen
                    ? 0.0f
                    : (candidate.Token->AsDraggableToken()->RectTransform().WorldPosition() - here)
                          .SqrMagnitude();
            if (!nearest || distance < nearestDistance) {
                nearest = candidate;
                nearestDistance = distance;
            }
        }
    }
    // If a card is already flying into the chosen slot, nothing is sent; the next nearest slot is
    // not tried.
    if (!nearest || nearest->RecipeSlot == nullptr || nearest->RecipeSlot->IsBeingAnimatedInto())
        return;
    // Splitting waits until a slot is chosen, so a double click with nowhere to go leaves the
    // stack whole. This object becomes the single card that flies, and the rest stay on the table.
    SplitAllButNCardsToNewStack(1, Context(Context::ActionSource::DoubleClickSend));
    Choreographer& choreographer = *Registry().Retrieve<Choreographer>();
    choreographer.PrepareElementForSendAnim(*this, *nearest->Token);
    // The arrival callback captures nothing: the card and slot come in as arguments, and the
    // Choreographer is looked up again on landing, so one that is gone by then is simply not
    // called.
    choreographer.MoveElementToSituationSlot(
        *this, *nearest,
        [](ElementStackToken& card, const TokenAndSlot& pair) {
            if (auto arrival = Registry().TryRetrieve<Choreographer>())
                arrival->ElementSendAnimDone(card, pair);
        },
        SEND_STACK_TO_SLOT_DURATION);
}

// A face-down card lights no place: that would tell what it is.
void ElementStackToken::Select() {
    DraggableToken::Select();
    // A face-down card passes an empty id and a quantity of 1, so neither its element nor its
    // count leaks out. Deselect sends the same pair to clear the highlight.
    if (auto tabletop = Tabletop())
        tabletop->SetHighlightedElement(IsFront() ? EntityId() : std::string(), IsFront() ? Quantity() : 1);
    if (auto places = Registry().TryRetrieve<HighlightLocationsController>(); places && IsFront())
        places->ActivateOnlyMatchingHighlightLocation(EntityId());
}

void ElementStackToken::Deselect() {
    DraggableToken::Deselect();
    if (auto tabletop = Tabletop())
        tabletop->SetHighlightedElement(std::string(), 1);
    DarkenPlace();
}

void ElementStackToken::DarkenPlace() const {
    if (auto places = Registry().TryRetrieve<HighlightLocationsController>())
        places->DeactivateMatchingHighlightLocation(EntityId());
}

// --- Decay -------------------------------------------------------------------------

std::string ElementStackToken::GetCardDecayTime() const {
    return TimeStrings::MakeTimeString(LifetimeRemaining());
}

// A card that runs out while held is let go first, where it was held.
void ElementStackToken::Expire() {
    if (itemBeingDragged == this) {
        // The position is taken before CancelDrag so it is the spot where the player held the
        // card. ChangeThisCardOnDesktopTo hands it on to a card that replaces this one.
        lastTablePos =
            Registry().Retrieve<Choreographer>()->GetTablePosForWorldPos(RectTransform().WorldPosition());
        CancelDrag();
    }
    ElementStack::Expire();
}

// A hidden timer's text is left alone, so a card whose timer does not show
// is not drawn again each beat; it is set as the timer appears.
void ElementStackToken::DecayStepDone(float interval) {
    // The visuals come first because they decide whether the timer is showing, which the text
    // update below checks.
    UpdateDecayVisuals(interval);
    if (decayCountText && decayView && decayView->IsActiveSelf())
        decayCountText->SetText(GetCardDecayTime());
    SetCardDecay(DecayFraction());
    onDecay.Emit(LifetimeRemaining());
}

void ElementStackToken::UpdateDecayVisuals(float interval) {
    const float lifetime = GetElement() ? GetElement()->Lifetime : 0.0f;
    // With a lifetime of 60 the timer shows once less than 30 is left. Before that, glowing or
    // being dragged brings it up.
    const bool wanted = LifetimeRemaining() < lifetime / 2 || IsGlowing() || itemBeingDragged == this;
    ShowCardDecayTimer(wanted);
    const float step = 2 * std::max(fw::Time::Delta(), interval);
    // The fade moves by twice the longer of the frame and the decay interval: an interval of 0.1
    // gives steps of 0.2, so five steps from hidden to full. A remainder no larger than a step
    // snaps to the target, so alpha cannot overshoot.
    const float target = wanted && decayVisible ? 1.0f : 0.0f;
    decayAlpha =
        std::abs(target - decayAlpha) <= step ? target : decayAlpha + (target > decayAlpha ? step : -step);
    if (LifetimeRemaining() <= 0)
        decayAlpha = 0.0f;
    // This overrides the visibility ShowCardDecayTimer just set: a timer that is no longer wanted
    // stays active until its fade reaches 0.
    if (decayView)
        decayView->SetActive(decayAlpha > 0);
    if (decayCountText)
        decayCountText->SetTint(fw::Colour::White().WithAlpha(decayAlpha));
    if (decayBackgroundImage)
        decayBackgroundImage->SetColour(
            cachedDecayBackgroundColor.WithAlpha(cachedDecayBackgroundColor.a * decayAlpha));
}

void ElementStackToken::ShowCardDecayTimer(bool show) {
    // For a card that does not decay the flag stays false, so UpdateDecayVisuals keeps fading
    // towards 0 even while the card glows or is held.
    if (Decays())
        decayVisible = show;
    if (decayView)
        decayView->SetActive(show);
}

// The art darkens as the card runs out, or gains its light as it recovers
// (resaturate); it never goes wholly dark, so the picture stays readable.
void ElementStackToken::SetCardDecay(float percentage) {
    percentage = std::clamp(percentage, 0.0f, 1.0f);
    const bool resaturate = GetElement() && GetElement()->Resaturate;
    const float level = resaturate ? percentage : 1.0f - percentage;
    // In whole steps of a colour byte: a finer change shows nothing and
    // would only draw the card again.
    const float grey = std::round((DimmestArt + (1.0f - DimmestArt) * level) * 255.0f) / 255.0f;
    if (artwork)
        artwork->SetTint(fw::Colour(grey, grey, grey, 1.0f));
}

// The replacement is made and placed before this card retires, because its parent, position and
// place among its siblings are read from this one. If no sibling can be made, this card stays as
// it is and the result is false.
bool ElementStackToken::ChangeThisCardOnDesktopTo(const std::string& elementId) {
    ElementStackToken* changed = CreateSibling(elementId, Quantity());
    if (changed == nullptr)
        return false;
    changed->lastTablePos = lastTablePos;
    changed->originStack.Reset();
    const fw::Vec3 here = RectTransform().WorldPosition();
    changed->RectTransform().SetWorldPosition(here);
    if (IElementStacksManager* manager = ContainerStacksManager())
        manager->AcceptStack(changed->SharedStack(), Context(Context::ActionSource::ChangeTo));
    changed->RectTransform().SetWorldPosition(here);
    // The index means something only under the same parent, and accepting the card into the
    // manager may have given it another.
    if (changed->Owner().Parent() == Owner().Parent())
        changed->Owner().SetSiblingIndex(Owner().SiblingIndex());
    Retire(CardVFX::CardTransformWhite);
    return true;
}

// --- Turning and art -----------------------------------------------------------

void ElementStackToken::FlipToFaceUp(bool instant) {
    if (!instant)
        SoundEffects::Play("CardTurnOver");
    Flip(true, instant);
}

void ElementStackToken::Flip(bool state, bool instant) {
    // An instant flip to the side already showing still goes through, which forces the angle to
    // match the face, for example in the middle of a turn.
    if (state == IsFront() && !instant)
        return;
    ShowGlow(!state, instant);
    // The face is set before the turn starts because DoTurn reads its target from IsFront. Game
    // logic therefore sees the new side at once, while the picture catches up.
    SetFace(state);
    turnCoroutine.Stop();
    if (instant || !Owner().IsActiveInHierarchy())
        ApplyTurn(state ? 0.0f : 180.0f);
    else
        turnCoroutine = Run(DoTurn());
}

fw::Task ElementStackToken::DoTurn() {
    const float target = IsFront() ? 0.0f : 180.0f;
    // The turn starts from the angle last drawn, so a flip reversed midway does not jump: from 45
    // degrees back to 0 takes 45 / 900 = 0.05 seconds. If the card is already at its target, the
    // loop is skipped and so is the division by a zero duration.
    const float start = _turnDegrees;
    const float duration = std::abs(target - start) / TurnDegreesPerSecond;
    for (float elapsed = 0.0f; elapsed < duration;) {
        co_await fw::NextFrame();
        elapsed += fw::Time::Delta();
        ApplyTurn(start + (target - start) * std::clamp(elapsed / duration, 0.0f, 1.0f));
    }
    ApplyTurn(target);
}

// The turn about the vertical axis is drawn as the card's width shrinking
// to nothing and growing back, showing its back beyond a quarter turn; the
// texts are hidden with the face.
void ElementStackToken::ApplyTurn(float degrees) {
    _turnDegrees = degrees;
    // At 60 degrees the card is half as wide and shows its face; at 90 it has no width and the
    // back takes over; at 120 it is half as wide again, showing the back. Swapping sides at zero
    // width hides the change.
    const float width = std::abs(std::cos(degrees * std::numbers::pi_v<float> / 180.0f));
    const fw::Vec3 resting = RestingScale();
    RectTransform().SetLocalScale({resting.x * width, resting.y, resting.z});
    const bool faceShown = degrees < 90.0f;
    if (backArtwork)
        backArtwork->Owner().SetActive(!faceShown);
    for (fw::Text* label : {text.Get(), stackCountText.Get(), decayCountText.Get()})
        if (label)
            label->SetEnabled(faceShown);
}

// A retired or inactive card is refused, as is one without an element or with no animation frames
// loaded by SetUpView.
bool ElementStackToken::CanAnimate() const {
    return !IsGone() && Owner().IsActiveInHierarchy() && GetElement() && !frames.empty();
}

void ElementStackToken::StartArtAnimation() {
    if (!CanAnimate())
        return;
    // A running animation is stopped first, so two of them do not drive the same art at once.
    animCoroutine.Stop();
    animCoroutine = Run(DoAnim(ArtAnimationSeconds, static_cast<int>(frames.size()), 0));
}

// Not a coroutine itself, since its body awaits nothing: the sprite lookups run during the call,
// and the task returned is the one from ArtFrameAnimation::Play.
fw::Task ElementStackToken::DoAnim(float duration, int frameCount, int frameIndex) {
    for (int i = 0; i < frameCount; ++i)
        ResourcesManager::GetSpriteForElement(Icon(), frameIndex + i);
    return ArtFrameAnimation::Play(artwork, frames, duration, frameCount);
}

// --- Glow and retirement -------------------------------------------------------

void ElementStackToken::ShowCardShadow(bool show) {
    if (fw::GameObject* cardShadow = shadow.Get())
        cardShadow->SetActive(show);
}

void ElementStackToken::NotifyChroniclerPlacedOnTabletop() {
    // The chronicler this card is subscribed to comes before the registered one; with neither, the
    // placement goes untold.
    std::shared_ptr<Chronicler> chronicler = subscribedChronicler;
    if (!chronicler)
        chronicler = Registry().TryRetrieve<Chronicler>();
    if (chronicler)
        chronicler->TokenPlacedOnTabletop(*this, PlacementAlreadyChronicled);
}

bool ElementStackToken::Retire(CardVFX vfx) {
    // A second call returns false and changes nothing, so callers need not check whether the card
    // has already gone.
    if (Defunct())
        return false;
    // The highlight, manager and container are dealt with before MarkDefunct, so the container
    // hears of the removal while the card is not yet marked defunct. The drag is aborted after the
    // marking.
    DarkenPlace();
    SetStackManager(nullptr);
    SetTokenContainer(nullptr, Context(Context::ActionSource::Retire));
    MarkDefunct();
    AbortDrag();
    // A card on its way out is no longer something to drop onto or tap.
    if (fw::CanvasGroup* group = TokenCanvasGroup())
        group->blocksRaycasts = false;

    // Fades and effects are played only on an active card; an inactive one goes straight to
    // Destroy at the end.
    const bool active = Owner().IsActiveInHierarchy();
    if (vfx == CardVFX::CardHide && active) {
        Run(FadeCard(HideFadeSeconds));
        return true;
    }
    if (vfx != CardVFX::None && vfx != CardVFX::CardHide && active) {
        fw::GameObject* made = fw::Blueprints::Spawn(CardEffectTemplates::RemoveCardPath(vfx), &Owner());
        // Once an effect has started, the method returns without destroying the card, so the
        // effect has something to play on. A spawned object with no CardEffect is removed, and the
        // card is then destroyed plainly.
        if (auto* effect = made ? made->Get<CardEffect>() : nullptr) {
            effect->StartAnim(RectTransform());
            return true;
        }
        if (made)
            made->Destroy();
    }
    Owner().Destroy();
    return true;
}

fw::Task ElementStackToken::FadeCard(float duration) {
    fw::CanvasGroup* group = TokenCanvasGroup();
    // Alpha falls in a straight line: with the 0.5 second fade it is 0.5 after a quarter of a
    // second. The object is destroyed after the loop, so the card exists for the whole fade
    // although it is already defunct.
    for (float elapsed = 0.0f; elapsed < duration; elapsed += fw::Time::Delta()) {
        group->SetAlpha(1.0f - elapsed / duration);
        co_await fw::NextFrame();
    }
    Owner().Destroy();
}

} // namespace kestal
