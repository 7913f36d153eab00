/*
 * Fills one window with the details of a card, a slot or a deck. Each public Show method drops the
 * former request, stores its own and calls Show, so at most one of the three is held;
 * UpdateContent then draws whichever that is. The three drawing methods share the same parts, so
 * each also switches off or clears what the other kinds may have left showing. While a card's
 * details are up, its decay signal keeps the timer text current. The slot icon's pulse runs apart
 * from this, as a task that HighlightSlotIcon stops and starts.
 */
#include "situations/details/TokenDetailsWindow.h"

#include "content/language/LanguageTable.h"
#include "content/services/Registry.h"
#include "framework/GameObject.h"
#include "framework/Time.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "seams/ITabletopManager.h"
#include "situations/aspects/AspectSetsDisplay.h"
#include "situations/aspects/AspectsDisplay.h"
#include "tabletop/cards/ElementStackToken.h"
#include "viewkit/ResourcesManager.h"
#include "viewkit/UIStyle.h"
#include "viewkit/localised/BabelfishTemplate.h"

#include <algorithm>

namespace kestal {

namespace {

constexpr const char* SlotHeader = "UI_SLOT";
constexpr const char* AspectHeader = "UI_ASPECT";
constexpr const char* EmptySlotText = "UI_EMPTYSPACE";
constexpr const char* UpcomingDrawsTemplate = "{UI_UPCOMINGDRAWS}";
constexpr int RequiredSet = 0;
constexpr int ForbiddenSet = 1;

// A part that is not set is skipped, so callers need no check of their own.
void SetShown(const fw::Ref<fw::GameObject>& part, bool shown) {
    if (fw::GameObject* object = part.Get()) {
        object->SetActive(shown);
    }
}

} // namespace

void TokenDetailsWindow::ShowElementDetails(const Element& element, ElementStackToken* token) {
    ClearRequest();
    // The window keeps its own copy of the element, so it does not depend on how long the caller's
    // lives.
    _element = std::make_shared<const Element>(element);
    _token = token;
    Show();
}

void TokenDetailsWindow::ShowSlotDetails(const SlotSpecification& slot) {
    ClearRequest();
    slotSpec = slot;
    Show();
}

void TokenDetailsWindow::ShowDeckDetails(const IDeckSpec& deck, int numCards) {
    ClearRequest();
    // Only the three strings are copied; the deck itself is not kept.
    deckSpec = DeckShown{deck.Id(), deck.Label(), deck.Description()};
    deckQuantity = numCards;
    Show();
}

float TokenDetailsWindow::PanelHeight() const {
    return Owner().Get<fw::UiRect>()->Size().y;
}

void TokenDetailsWindow::UpdateContent() {
    // The order of these tests does not matter while every request starts with ClearRequest. With
    // no request held, the parts stay as they are.
    if (_element) {
        ShowCard();
        // Runs after ShowCard, which has written the first time; the signal only renews it.
        ListenToDecay();
    } else if (slotSpec) {
        ShowSlot();
        // A greedy slot takes its card by itself; the player has nothing to
        // look for.
        if (auto tabletop = Registry().TryRetrieve<ITabletopManager>(); tabletop && !slotSpec->Greedy) {
            tabletop->HighlightAllStacksForSlotSpecificationOnTabletop(*slotSpec);
        }
    } else if (deckSpec) {
        ShowDeck();
    }
}

void TokenDetailsWindow::ClearContent() {
    ClearRequest();
}

void TokenDetailsWindow::ClearRequest() {
    // Cut before the token is dropped, so a tick of the former card cannot write into the next
    // request's content.
    _decay.Disconnect();
    _element.reset();
    _token = nullptr;
    slotSpec.reset();
    deckSpec.reset();
    deckQuantity = 0;
}

void TokenDetailsWindow::ShowCard() {
    const Element& element = *_element;
    ShowPicture(element.IsAspect ? ResourcesManager::GetSpriteForAspect(element.Icon())
                                 : ResourcesManager::GetSpriteForElement(element.Icon()),
                CardArtWidth);
    ShowText(element.Label, element.Description);
    ElementStackToken* token = _token.Get();
    // Decay is asked of the card, not the element, so an element shown without a card has no timer
    // whatever its Lifetime.
    const bool decays = token != nullptr && token->Decays();
    ShowDecayTimer(decays);
    if (decays && decayCountText) {
        decayCountText->SetText(token->GetCardDecayTime());
    }
    ShowNotes(element.Unique || element.Lifetime > 0, false, false);
    SetShown(uniqueInfo, element.Unique);
    // An element opened from a row of aspects has no card: it lists what
    // the element itself carries.
    const AspectsDictionary aspects = token != nullptr ? token->GetAspects(false) : element.Aspects;
    if (aspectsDisplayFlat) {
        aspectsDisplayFlat->DisplayAspects(&aspects);
    }
    if (aspectsDisplayRequiredAndForbidden) {
        aspectsDisplayRequiredAndForbidden->Clear();
    }
}

void TokenDetailsWindow::ShowSlot() {
    const SlotSpecification& slot = *slotSpec;
    ShowPicture(nullptr, 0);
    ShowDecayTimer(false);
    // A slot without a label borrows the aspect heading; the slot heading is put straight in front
    // of either, with no separator added here.
    const std::string label = slot.Label.empty() ? LanguageTable::GetOrEmpty(AspectHeader) : slot.Label;
    const bool described = slot.Description && !slot.Description->empty();
    ShowText(LanguageTable::GetOrEmpty(SlotHeader) + label,
             described ? *slot.Description : LanguageTable::GetOrEmpty(EmptySlotText));
    // The holder opens if either note applies, and the two lines below choose the notes inside it.
    ShowNotes(false, slot.Greedy || slot.Consumes, false);
    SetShown(greedyInfo, slot.Greedy);
    SetShown(consumesInfo, slot.Consumes);
    if (aspectsDisplayFlat) {
        aspectsDisplayFlat->DisplayAspects(nullptr);
    }
    if (AspectSetsDisplay* sets = aspectsDisplayRequiredAndForbidden.Get()) {
        sets->Clear();
        sets->AddAspectSet(RequiredSet, slot.Required);
        sets->AddAspectSet(ForbiddenSet, slot.Forbidden);
    }
}

void TokenDetailsWindow::ShowDeck() {
    const DeckShown& deck = *deckSpec;
    ShowPicture(ResourcesManager::GetSpriteForCardBack(deck.id), DeckArtWidth);
    ShowDecayTimer(false);
    ShowText(deck.label, deck.description);
    ShowNotes(false, false, deckQuantity > 0);
    if (deckInfos && deckQuantity > 0) {
        // The count follows the placeholder: 3 draws give "{UI_UPCOMINGDRAWS}3". With 0 the note
        // is hidden and its old text left alone.
        deckInfos->SetTemplate(UpcomingDrawsTemplate + std::to_string(deckQuantity));
    }
    if (aspectsDisplayFlat) {
        aspectsDisplayFlat->DisplayAspects(nullptr);
    }
    if (aspectsDisplayRequiredAndForbidden) {
        aspectsDisplayRequiredAndForbidden->Clear();
    }
}

void TokenDetailsWindow::ShowPicture(std::shared_ptr<const fw::Sprite> picture, float width) {
    const bool shown = picture != nullptr;
    if (shown && artwork) {
        // The picture keeps its proportions at the width it is given.
        const fw::Vec2 size = picture->Size();
        // A 200 by 300 picture at width 100 becomes 100 by 150. The lower bound of 1 keeps a
        // picture of no width from dividing by zero.
        artwork->Owner().Get<fw::UiRect>()->SetSizeDelta({width, width * size.y / std::max(size.x, 1.0f)});
    }
    // The picture is moved away here, so its size and whether there is one must be read before.
    ShowImage(std::move(picture));
    const float left = shown ? MarginBesidePicture : MarginWithoutPicture;
    if (title) {
        title->SetMargins({left, 0, TitleRightMargin, 0});
    }
    if (description) {
        description->SetMargins({left, 0, DescriptionRightMargin, 0});
    }
}

void TokenDetailsWindow::ShowDecayTimer(bool shown) {
    SetShown(decayView, shown);
}

void TokenDetailsWindow::ShowNotes(bool card, bool slot, bool deck) {
    SetShown(cardInfoHolder, card);
    SetShown(slotInfoHolder, slot);
    if (deckInfos) {
        deckInfos->Owner().SetActive(deck);
    }
}

void TokenDetailsWindow::ListenToDecay() {
    ElementStackToken* token = _token.Get();
    if (token == nullptr || !token->Decays()) {
        return;
    }
    // The signal goes with the card, and the timer stops with it.
    _decay = token->onDecay.Connect([this](float) {
        // The card is looked up again at each tick and may be gone by then. The signal's own value
        // is unused: the text comes from the same call as in ShowCard.
        if (ElementStackToken* card = _token.Get(); card != nullptr && decayCountText) {
            decayCountText->SetText(card->GetCardDecayTime());
        }
    });
}

void TokenDetailsWindow::HighlightSlotIcon(bool isGreedy, bool consumes) {
    // Stopped before the reset below, or the old pulse could go on to overwrite it.
    infoHighlight.Stop();
    // A pulse stopped half-way would leave its icon swollen.
    for (auto [icon, note] : {std::pair{greedyIcon, greedyNote}, std::pair{consumesIcon, consumesNote}}) {
        if (icon) {
            ResetIcon(*icon, note.Get());
        }
    }
    // Comes after the reset, so the icons return to rest even when the window is not active and no
    // new pulse starts.
    if (!Owner().IsActiveInHierarchy()) {
        return;
    }
    // Greedy wins when both are true; only one icon pulses at a time.
    if (isGreedy) {
        infoHighlight = Run(Pulse(greedyIcon, greedyNote));
    } else if (consumes) {
        infoHighlight = Run(Pulse(consumesIcon, consumesNote));
    }
}

void TokenDetailsWindow::ResetIcon(fw::Image& icon, fw::Text* note) {
    icon.Owner().Get<fw::UiRect>()->SetLocalScale({1, 1, 1});
    icon.SetColour(UIStyle::slotDefault);
    if (note != nullptr) {
        note->SetColour(UIStyle::textColorLight);
    }
}

// The references are taken by value because the task goes on after its caller returns; they are
// looked up anew each frame, as either part may go meanwhile.
fw::Task TokenDetailsWindow::Pulse(fw::Ref<fw::Image> icon, fw::Ref<fw::Text> note) {
    // The pulse is for the player to see: it waits for the panel to be in.
    while (IsBusy()) {
        co_await fw::NextFrame();
    }
    struct Phase {
        float seconds;
        float from;
        float to;
    };
    // From and to are shares of the full pulse. In the rise, 0.1 of 0.2 seconds gives 0.5 and a
    // scale of 1.25; in the fall, 0.1 of 0.4 seconds gives 0.75 and 1.375.
    for (const Phase phase : {Phase{PulseUpSeconds, 0, 1}, Phase{PulseDownSeconds, 1, 0}}) {
        // Elapsed stays below the phase's length, so the rise stops just short of 1; the fall
        // starts at exactly 1 and shows the peak.
        for (float elapsed = 0; elapsed < phase.seconds; elapsed += fw::Time::Delta()) {
            const float towardsBlack = phase.from + (phase.to - phase.from) * (elapsed / phase.seconds);
            if (fw::Image* shown = icon.Get()) {
                const float scale = 1 + (PulseScale - 1) * towardsBlack;
                shown->Owner().Get<fw::UiRect>()->SetLocalScale({scale, scale, 1});
                shown->SetColour(fw::Colour::Lerp(UIStyle::slotDefault, fw::Colour::Black(), towardsBlack));
            }
            if (fw::Text* text = note.Get()) {
                text->SetColour(fw::Colour::Lerp(UIStyle::textColorLight, fw::Colour::Black(), towardsBlack));
            }
            co_await fw::NextFrame();
        }
    }
    // The fall also ends short of 0, so the resting scale and colours are set outright.
    if (icon) {
        ResetIcon(*icon, note.Get());
    }
}

} // namespace kestal
