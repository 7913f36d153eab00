#pragma once

#include "engine/ElementStack.h"
#include "framework/Ref.h"
#include "framework/Signal.h"
#include "framework/Task.h"
#include "framework/gfx/Colour.h"
#include "seams/IAnimatable.h"
#include "seams/ISituationDetails.h"
#include "seams/TokenAndSlot.h"
#include "tabletop/tokens/DraggableToken.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kestal {

namespace fw {
class Image;
class Sprite;
class Text;
} // namespace fw

class ElementStackBadge;

// The card on the table: one element with a quantity, shown as one card
// with a count badge. It is the rules' IElementStack (aspects, mutations,
// quantity and decay come from ElementStack) and a draggable token: picking
// it up takes one card off the stack, or the whole stack from the badge or
// with Shift; dropping it merges it into a like card or lays it down; it
// decays with a timer, turns face up and down, animates its art and retires
// with an effect.
//
// On a phone a finger drags it like the mouse, and a tap shows its details:
// only the mouse picks a card up by clicking, in sticky-drag mode.
class ElementStackToken : public DraggableToken, public ElementStack, public IAnimatable {
public:
    static constexpr const char* TemplateName = "ElementStackToken";
    // The element of the drop zone, drawn as a card but only a place.
    static constexpr const char* DropZoneId = "dropzone";
    // The flight of a card sent into a slot by a double click.
    static constexpr float SEND_STACK_TO_SLOT_DURATION = 0.2f;
    // Two clicks closer than this are a double click.
    static constexpr float DoubleClickInterval = 0.4f;
    // A full turn of 180 degrees takes 0.2 s.
    static constexpr float TurnDegreesPerSecond = 900.0f;
    static constexpr float ArtAnimationSeconds = 0.2f;
    static constexpr float HideFadeSeconds = 0.5f;
    // The grey the art's tint never goes below while it decays.
    static constexpr float DimmestArt = 0.3f;

    // How the label's background looks for one kind of card.
    struct TextBackgroundLook {
        std::shared_ptr<const fw::Sprite> sprite;
        fw::Colour colour;
    };

    // The view, wired by the card template.
    fw::Ref<ElementStackBadge> stackBadge;
    fw::Ref<fw::Text> stackCountText;
    fw::Ref<fw::Text> text;
    fw::Ref<fw::Image> artwork;
    fw::Ref<fw::Image> backArtwork;
    fw::Ref<fw::Image> textBackground;
    fw::Ref<fw::GameObject> decayView;
    fw::Ref<fw::Text> decayCountText;
    fw::Ref<fw::Image> decayBackgroundImage;
    fw::Ref<fw::GameObject> shadow;
    // The part that turns over: face and back.
    fw::Ref<fw::UiRect> cardFace;
    TextBackgroundLook spriteDefaultTextBG;
    TextBackgroundLook spriteDecaysTextBG;
    TextBackgroundLook spriteUniqueTextBG;
    CardVFX defaultRetireFX = CardVFX::CardBurn;

    // The player turned a face-down card up.
    fw::Signal<ElementStackToken&> onTurnFaceUp;
    // After every decay step, with the lifetime left.
    fw::Signal<float> onDecay;

    // The stack as the rules hold it.
    std::shared_ptr<ElementStackToken> SharedStack();

    // --- Identity ------------------------------------------------------------
    std::string EntityId() const override { return ElementStack::EntityId(); }
    bool Defunct() const override { return DraggableToken::Defunct() || IsGone(); }
    std::string SaveLocationInfo() const override { return DraggableToken::SaveLocationInfo(); }
    void SetSaveLocationInfo(std::string location) override {
        DraggableToken::SetSaveLocationInfo(std::move(location));
    }
    std::optional<TablePosition2> LastTablePos() const override;
    void SetLastTablePos(std::optional<TablePosition2> position) override;
    bool IsOnTabletop() const;
    bool IsInRecipeSlot() const;

    // --- Creation ------------------------------------------------------------
    // Logs and throws std::runtime_error to the caller for an element the
    // content lacks. A failure while the card is set up for its element is
    // logged and retires the card at once.
    void Populate(const std::string& elementId, int quantity, std::shared_ptr<Source> source) override;
    void SetBackface(const std::string& backId);

    // --- Merging and splitting -----------------------------------------------
    bool AllowsIncomingMerge() const override;
    bool AllowsOutgoingMerge() const override;
    bool CanMergeWith(const IElementStack& other) const;
    void MergeIntoStack(ElementStackToken& merge);
    // These cards all join this stack: its count is shown and told once,
    // however many join ("stack cards" gathers dozens into one stack).
    void MergeIntoStack(std::span<ElementStackToken* const> merges);
    bool CanMergeWithAndMerge(IElementStack& other);
    // This stack keeps that many cards; the rest become a new stack beside
    // it, which is returned (none when it keeps its whole quantity or more).
    std::shared_ptr<IElementStack> SplitAllButNCardsToNewStack(int cardsToKeep, Context context) override;
    fw::Ref<ElementStackToken> originStack;

    // --- Dragging and dropping -----------------------------------------------
    bool AllowsDrag() const override;
    bool AllowsInteraction() const override;
    void SnapToGrid() override;
    void SetTokenContainer(ITokenContainer* container, Context context) override;
    void StartDrag(fw::PointerEventData& event) override;
    void OnDrop(fw::PointerEventData& event) override;
    bool CanInteractWithTokenDroppedOn(IElementStack& stack) override;
    bool CanInteractWithTokenDroppedOn(ISituationAnchor* verbToken) override;
    void InteractWithTokenDroppedOn(IElementStack& stack) override;
    void InteractWithTokenDroppedOn(ISituationAnchor& verbToken) override;
    // Back into the stack it was taken from, or any like stack, or the
    // nearest free place to where it last lay (right of the drop zone for a
    // card that never lay on the table).
    void ReturnToTabletop(Context context) override;

    // --- Clicks and hover ----------------------------------------------------
    void OnPointerClick(fw::PointerEventData& event) override;
    void ShowDetails();
    // A double click sends one card of the stack flying into the nearest
    // empty slot that takes it: an open window's, else the one whose verb
    // token is nearest. Only from the table, and never during the map visit.
    virtual void SendStackToNearestValidSlot();
    // The empty, not greedy slots among these that would take this card,
    // paired with the situation's token.
    virtual std::vector<TokenAndSlot> FindValidSlot(const RecipeSlots& slots,
                                                    SituationController& situation) const;
    void Select() override;
    void Deselect() override;

    // --- Decay -----------------------------------------------------------------
    std::string GetCardDecayTime() const;
    void ShowCardDecayTimer(bool show);
    void SetCardDecay(float percentage);
    bool ChangeThisCardOnDesktopTo(const std::string& elementId);

    // --- Turning and art -----------------------------------------------------
    void Flip(bool state, bool instant) override;
    void FlipToFaceUp(bool instant) override;
    void FlipToFaceDown(bool instant) override { Flip(false, instant); }
    bool CanAnimate() const override;
    void StartArtAnimation() override;
    fw::Task DoAnim(float duration, int frameCount, int frameIndex) override;

    // --- Glow and retirement -------------------------------------------------
    void ShowGlow(bool glowState, bool instant) override { DraggableToken::ShowGlow(glowState, instant); }
    void HideNewStar(bool destroy, bool instant) override { DraggableToken::HideNewStar(destroy, instant); }
    void ShowCardShadow(bool show);
    void NotifyChroniclerPlacedOnTabletop() override;
    bool Retire() override { return Retire(defaultRetireFX); }
    bool Retire(CardVFX vfx) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void DisplayQuantity() override { DisplayInfo(); }
    void Expire() override;
    void ChangeInto(const std::string& elementId) override { ChangeThisCardOnDesktopTo(elementId); }
    void DecayStepDone(float interval) override;
    // The drop zone's own look instead of a card's.
    void CustomizeDropZone();
    // Limbo's stacks model for a card that has none yet.
    void InitialiseIfStackIsNew();

    bool singleClickPending = false;

private:
    // Puts out the glow of the place this card belongs to.
    void DarkenPlace() const;
    void SetUpView(const std::string& elementId);
    void Relabel();
    void RereadLabel();
    void DisplayInfo();
    void DisplayIcon();
    void DisplayTextBackground();
    void RefreshFont();
    void UpdateDecayVisuals(float interval);
    void ShowNoMergeMessage(const IElementStack& target) const;
    fw::Vec2 GetDropZoneSpawnPos();
    ElementStackToken* CreateDropZone();
    // A new card of this template beside this one, with this card's mutations.
    ElementStackToken* CreateSibling(const std::string& elementId, int quantity);
    IElementStacksManager* ContainerStacksManager() const;
    // The side the card shows: the face up to a quarter turn, the back after.
    void ApplyTurn(float degrees);
    fw::Task DoTurn();
    fw::Task FadeCard(float duration);

    double lastTouch = -DoubleClickInterval;
    float _turnDegrees = 0.0f;
    fw::TaskHandle turnCoroutine;
    fw::TaskHandle animCoroutine;
    std::vector<std::shared_ptr<const fw::Sprite>> frames;
    bool decayVisible = false;
    float decayAlpha = 0.0f;
    fw::Colour cachedDecayBackgroundColor;
    // The label shown: the element's, or the current culture's after a
    // change of language.
    std::string _label;
    fw::Connection _languageChanged;
};

} // namespace kestal
