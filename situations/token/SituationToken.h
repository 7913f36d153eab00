#pragma once

#include "framework/Ref.h"
#include "framework/Signal.h"
#include "framework/Task.h"
#include "framework/gfx/Colour.h"
#include "seams/IAnimatable.h"
#include "seams/ISituationAnchor.h"
#include "tabletop/tokens/DraggableToken.h"

#include <memory>
#include <string>
#include <vector>

namespace kestal {

namespace fw {
class Image;
class Particles;
class Sprite;
class Text;
} // namespace fw

class SituationTokenDumpButton;

// A situation on the table: the round verb token with the verb's art. While a
// recipe runs it shows a countdown ring with the time left, and a small circle
// with the card in the recipe's ongoing slot; once the situation is complete,
// a badge with the number of results and, for a transient verb, a button that
// collects them. A tap opens or closes the situation's window. It shows what
// its controller tells it and decides nothing about the rules.
class SituationToken : public DraggableToken, public ISituationAnchor, public IAnimatable {
public:
    static constexpr const char* TemplateName = "SituationToken";
    static constexpr const char* VanishEffect = "FX/SituationToken/SituationTokenVanish";
    static constexpr float ArtAnimationSeconds = 0.8f;
    // The ring never looks empty: a sliver shows at the start, and a full
    // ring leaves the same gap at the top.
    static constexpr float RingSliver = 0.055f;
    static constexpr float RingSpan = 0.89f;

    // How the token's body looks for one kind of verb.
    struct BodyLook {
        std::shared_ptr<const fw::Sprite> sprite;
        fw::Colour colour;
    };

    // The view, wired by the token's template.
    fw::Ref<fw::Image> artwork;
    fw::Ref<GraphicFader> SwitchSelectedGlow;
    fw::Ref<fw::Image> tokenBody;
    // The body of a transient verb, lighter than a lasting verb's.
    BodyLook lightweightSprite;
    fw::Ref<fw::GameObject> countdownCanvas;
    fw::Ref<fw::Image> countdownBar;
    fw::Ref<fw::Image> countdownBadge;
    fw::Ref<fw::Text> countdownText;
    // The first runs while the countdown shows.
    std::vector<fw::Ref<fw::Particles>> particles;
    fw::Ref<fw::Image> ongoingSlotImage;
    fw::Ref<fw::Image> ongoingSlotArtImage;
    fw::Ref<fw::GameObject> ongoingSlotGreedyIcon;
    fw::Ref<fw::Particles> ongoingSlotAppearFX;
    fw::Ref<fw::Image> completionBadge;
    fw::Ref<fw::Text> completionText;
    fw::Ref<SituationTokenDumpButton> dumpButton;
    // The verb's animation frames (often none).
    std::vector<std::shared_ptr<const fw::Sprite>> frames;
    // Read by the verb bar to choose the token's tab.
    bool IsMain = false;

    std::shared_ptr<SituationToken> Shared();

    // --- The situation's anchor ------------------------------------------------
    std::string EntityId() const override;
    kestal::SituationController* SituationController() const override;
    std::string SaveLocationInfo() const override { return DraggableToken::SaveLocationInfo(); }
    void SetSaveLocationInfo(std::string location) override {
        DraggableToken::SetSaveLocationInfo(std::move(location));
    }
    bool IsTransient() const override;
    // The developer tools' situation editor is not part of the game yet.
    bool EditorIsActive() const override { return false; }
    void SetEditorActive(bool) override {}
    void DisplayAsOpen() override;
    void DisplayAsClosed() override;
    void Initialise(std::shared_ptr<IVerb> verb, kestal::SituationController& controller,
                    Heart& heart) override;
    void DisplayMiniSlot(const std::vector<std::shared_ptr<SlotSpecification>>& ongoingSlots) override;
    // The ring and the time, in the colour of the ending the recipe leads
    // to; no time left hides them.
    void DisplayTimeRemaining(float duration, float timeRemaining,
                              EndingFlavour signalEndingFlavour) override;
    void DisplayStackInMiniSlot(const std::vector<std::shared_ptr<IElementStack>>& stacks) override;
    void DisplayComplete() override;
    // The badge shows from 0 results, its number from 1; -1 hides it.
    void SetCompletionCount(int newCount) override;
    using DraggableToken::SetGlowColor;
    void SetGlowColor(TokenGlowColor kind) override { DraggableToken::SetGlowColor(kind); }
    void ShowGlow(bool glowState, bool instant) override { DraggableToken::ShowGlow(glowState, instant); }
    std::shared_ptr<SlotSpecification> GetPrimarySlotSpecificationForVerb() const override;
    void DisplayBaseIcon(const IVerb& verb) override;
    void DisplayOverrideIcon(const std::string& icon) override;
    // Leaves a puff where it was, then goes; false when already gone.
    bool Retire() override;
    DraggableToken* AsDraggableToken() override { return this; }
    fw::GameObject* SceneObject() override { return &Owner(); }

    // --- The table and the verb bar --------------------------------------------
    void OpenSituation();
    void CloseSituation();
    // The verb bar chose this token: its window opens when closed.
    void ActiveSituationToken();
    void ShowSwitchSelectedGlow(bool glowState, bool instant);
    // Where a card flying into the ongoing slot lands, in the table's space.
    fw::Vec3 GetOngoingSlotPosition() const;
    TablePosition3 OngoingSlotPosition() const override;
    // Particles born before the token moves stay where they were born.
    void SetParticleSimulationSpace(fw::GameObject& space);
    // Ordered by object name, as the verb bar sorts its tokens.
    int CompareTo(const SituationToken& other) const;

    // --- Pointer and drops -----------------------------------------------------
    // Collects the results when the tap is on the dump button; otherwise
    // opens or closes the window, by the controller's own open flag (a
    // second tap while the window still fades out opens it again).
    void OnPointerClick(fw::PointerEventData& event) override;
    // A dragged card or verb token decides what a drop on this one does.
    void OnDrop(fw::PointerEventData& event) override;
    bool CanInteractWithTokenDroppedOn(IElementStack&) override { return false; }
    bool CanInteractWithTokenDroppedOn(ISituationAnchor*) override { return false; }
    // Dropped on a card or another verb token: the one below moves aside, or
    // this one goes back where it was picked up.
    void InteractWithTokenDroppedOn(IElementStack& stack) override;
    void InteractWithTokenDroppedOn(ISituationAnchor& verbToken) override;
    void ReturnToTabletop(Context context) override;
    void NotifyChroniclerPlacedOnTabletop() override {}

    // --- Art animation -----------------------------------------------------------
    void StartArtAnimation() override;
    fw::Task DoAnim(float duration, int frameCount, int frameIndex) override;
    bool CanAnimate() const override;

protected:
    void OnCreate() override;
    // Its texts follow the culture's script.
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshFont();
    void DisplayIcon(const std::string& icon);
    void SetTimerVisibility(bool show);
    void ShowMiniSlot(bool show);
    void MoveAsideFor(DraggableToken& incumbent);

    std::shared_ptr<IVerb> _verb;
    std::weak_ptr<kestal::SituationController> _controller;
    BodyLook _defaultBody;
    fw::TaskHandle _animCoroutine;
    fw::Connection _languageChanged;
    bool _isNew = true;
};

} // namespace kestal
