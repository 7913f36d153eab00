#pragma once

#include "content/model/Element.h"
#include "content/model/SlotSpecification.h"
#include "framework/Ref.h"
#include "framework/Signal.h"
#include "framework/Task.h"
#include "situations/details/BaseDetailsWindow.h"

#include <memory>
#include <optional>
#include <string>

namespace kestal {

namespace fw {
class GameObject;
class Image;
class Text;
class UiRect;
} // namespace fw

class AspectSetsDisplay;
class AspectsDisplay;
class BabelfishTemplate;
class ElementStackToken;
class IDeckSpec;

// The details of a card (its art, texts, aspects, whether it is unique or
// fades, and a timer that runs with the card's), of a slot (what it needs
// and will not take, whether it takes cards by itself or uses them up) or
// of a deck (its back, texts and the draws left). Each request replaces the
// whole content. The decay timer and the unique note are card notes: they
// show in the card notes' holder, which shows only for a unique or fading
// element.
class TokenDetailsWindow : public BaseDetailsWindow {
public:
    static constexpr float CardArtWidth = 100.0f;
    static constexpr float DeckArtWidth = 65.0f;
    // The texts' left margin beside a picture and without one.
    static constexpr float MarginBesidePicture = 150.0f;
    static constexpr float MarginWithoutPicture = 24.0f;
    static constexpr float TitleRightMargin = 50.0f;
    static constexpr float DescriptionRightMargin = 20.0f;
    // The slot icon's pulse: up to PulseScale and towards black, then back.
    static constexpr float PulseUpSeconds = 0.2f;
    static constexpr float PulseDownSeconds = 0.4f;
    static constexpr float PulseScale = 1.5f;

    fw::Ref<fw::GameObject> decayView;
    fw::Ref<fw::Text> decayCountText;
    fw::Ref<fw::GameObject> cardInfoHolder;
    fw::Ref<fw::GameObject> uniqueInfo;
    fw::Ref<fw::GameObject> slotInfoHolder;
    fw::Ref<fw::GameObject> greedyInfo;
    fw::Ref<fw::GameObject> consumesInfo;
    fw::Ref<fw::Image> greedyIcon;
    fw::Ref<fw::Image> consumesIcon;
    fw::Ref<fw::Text> greedyNote;
    fw::Ref<fw::Text> consumesNote;
    fw::Ref<BabelfishTemplate> deckInfos;
    fw::Ref<AspectSetsDisplay> aspectsDisplayRequiredAndForbidden;
    fw::Ref<AspectsDisplay> aspectsDisplayFlat;

    // The card may be none (an element opened from a row of aspects).
    void ShowElementDetails(const Element& element, ElementStackToken* token);
    void ShowSlotDetails(const SlotSpecification& slot);
    void ShowDeckDetails(const IDeckSpec& deck, int numCards);
    // Pulses the greedy icon, or else the consumes icon, or neither.
    void HighlightSlotIcon(bool isGreedy, bool consumes);

    // The panel's height, which places the aspect window hanging under it.
    float PanelHeight() const;
    bool IsPulsing() const { return !infoHighlight.Done(); }

protected:
    void UpdateContent() override;
    void ClearContent() override;

private:
    struct DeckShown {
        std::string id;
        std::string label;
        std::string description;
    };

    void ClearRequest();
    void ShowCard();
    void ShowSlot();
    void ShowDeck();
    void ShowPicture(std::shared_ptr<const fw::Sprite> picture, float width);
    void ShowDecayTimer(bool shown);
    void ShowNotes(bool card, bool slot, bool deck);
    void ListenToDecay();
    void ResetIcon(fw::Image& icon, fw::Text* note);
    fw::Task Pulse(fw::Ref<fw::Image> icon, fw::Ref<fw::Text> note);

    std::shared_ptr<const Element> _element;
    fw::Ref<ElementStackToken> _token;
    std::optional<SlotSpecification> slotSpec;
    std::optional<DeckShown> deckSpec;
    int deckQuantity = 0;
    fw::Connection _decay;
    fw::TaskHandle infoHighlight;
};

} // namespace kestal
