/*
 * Presents one situation on the table as a draggable token: its verb's icon, countdown ring,
 * ongoing slot and result count. Initialise binds it to a verb and a controller and resets the
 * display; after that the Display methods and SetCompletionCount change what is shown. Clicks go
 * the other way, to the controller, which is held weakly and looked up anew each time. Drops are
 * settled between the two tokens, with the one being dragged asking the other's container to make
 * room. The flag _isNew is shared between Initialise, DisplayMiniSlot and DisplayComplete and
 * decides whether a slot appears with effects.
 */
#include "situations/token/SituationToken.h"

#include "content/language/TimeStrings.h"
#include "content/services/Registry.h"
#include "engine/SituationController.h"
#include "engine/SoundEffects.h"
#include "framework/Blueprints.h"
#include "framework/GameLog.h"
#include "framework/GameObject.h"
#include "framework/anim/Particles.h"
#include "framework/gfx/Sprite.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "seams/IDebugInput.h"
#include "seams/ITokenContainer.h"
#include "situations/InterfacePieces.h"
#include "situations/token/SituationTokenDumpButton.h"
#include "tabletop/Choreographer.h"
#include "viewkit/ArtFrameAnimation.h"
#include "viewkit/GraphicFader.h"
#include "viewkit/ResourcesManager.h"
#include "viewkit/UIStyle.h"

#include <algorithm>
#include <string>

namespace kestal {

std::shared_ptr<SituationToken> SituationToken::Shared() {
    // The token has to be owned by a shared_ptr already, or shared_from_this throws.
    return std::static_pointer_cast<SituationToken>(shared_from_this());
}

void SituationToken::OnCreate() {
    DraggableToken::OnCreate();
    // Remembers the body's look before Initialise can replace it with the lightweight one, so that
    // a verb which is not transient can be given it back.
    if (tokenBody)
        _defaultBody = {tokenBody->GetSprite(), tokenBody->GetColour()};
}

void SituationToken::OnEnable() {
    // Refreshing before subscribing picks up a language change made while the token was disabled.
    RefreshFont();
    _languageChanged = LanguageManager::LanguageChanged().Connect([this] { RefreshFont(); });
}

void SituationToken::OnDisable() {
    _languageChanged.Disconnect();
    // An override sprite covers the ordinary one. Clearing it brings back the verb's own picture
    // if the token is disabled with an override showing.
    if (artwork)
        artwork->SetOverrideSprite(nullptr);
}

void SituationToken::RefreshFont() {
    const auto font = CultureFont(LanguageManager::eFontStyle::Numbers);
    for (fw::Text* label : {countdownText.Get(), completionText.Get()})
        if (label)
            label->SetFont(font);
}

// --- The situation's anchor ----------------------------------------------------

std::string SituationToken::EntityId() const {
    return _verb ? _verb->Id() : std::string();
}

kestal::SituationController* SituationToken::SituationController() const {
    // The temporary shared_ptr ends with this statement, so the raw pointer does not keep the
    // controller alive. It is null once the controller is gone; callers test it and should not
    // store it.
    return _controller.lock().get();
}

bool SituationToken::IsTransient() const {
    return _verb && _verb->Transient();
}

// The verb must not be null, as it is dereferenced at once. The controller must already be owned
// by a shared_ptr: otherwise the weak reference stays empty and clicks do nothing.
void SituationToken::Initialise(std::shared_ptr<IVerb> verb, kestal::SituationController& controller,
                                Heart&) {
    _verb = std::move(verb);
    _controller = controller.weak_from_this();
    Owner().SetName("Verb_" + _verb->Id());
    // Keeps the ongoing slot from appearing with particles and sound until DisplayComplete has run
    // once.
    _isNew = true;

    DisplayBaseIcon(*_verb);
    if (tokenBody) {
        // Both looks are applied explicitly, so initialising again with another kind of verb does
        // not leave the previous body behind.
        const BodyLook& body = IsTransient() ? lightweightSprite : _defaultBody;
        tokenBody->SetSprite(body.sprite);
        tokenBody->SetColour(body.colour);
    }
    SetTimerVisibility(false);
    // -1 means no results to report and hides the badge, whereas 0 would show it without a number.
    SetCompletionCount(-1);
    ShowGlow(false, true);
    ShowMiniSlot(false);
    DisplayStackInMiniSlot({});
}

void SituationToken::DisplayAsOpen() {
    ShowGlow(false, false);
}

void SituationToken::DisplayAsClosed() {
    ShowGlow(false, false);
}

std::shared_ptr<SlotSpecification> SituationToken::GetPrimarySlotSpecificationForVerb() const {
    return _verb ? _verb->PrimarySlotSpecification() : nullptr;
}

void SituationToken::DisplayBaseIcon(const IVerb& verb) {
    DisplayIcon(verb.Id());
}

void SituationToken::DisplayOverrideIcon(const std::string& icon) {
    DisplayIcon(icon);
}

void SituationToken::DisplayIcon(const std::string& icon) {
    // Frames and still picture are loaded under the same name, so an override icon changes both
    // and the animation keeps matching the artwork.
    frames = ResourcesManager::GetAnimFramesForVerb(icon);
    if (artwork)
        artwork->SetSprite(ResourcesManager::GetSpriteForVerbLarge(icon));
}

// --- Countdown -------------------------------------------------------------------

void SituationToken::DisplayTimeRemaining(float duration, float timeRemaining,
                                          EndingFlavour signalEndingFlavour) {
    if (timeRemaining <= 0.0f) {
        SetTimerVisibility(false);
        return;
    }
    SetTimerVisibility(true);
    const fw::Colour colour = UIStyle::GetColorForCountdownBar(signalEndingFlavour, timeRemaining);
    // A recipe with no warmup has nothing to count down from: its ring is
    // full rather than a division by zero.
    const float elapsed = duration > 0.0f ? std::clamp(1.0f - timeRemaining / duration, 0.0f, 1.0f) : 1.0f;
    if (fw::Image* bar = countdownBar.Get()) {
        bar->SetColour(colour);
        // With a duration of 60 and 15 remaining, elapsed is 0.75 and the ring shows the sliver
        // plus three quarters of the span. More time remaining than the duration clamps to 0 and
        // leaves just the sliver.
        bar->SetFillAmount(RingSliver + RingSpan * elapsed);
    }
    if (fw::Text* text = countdownText.Get()) {
        text->SetColour(colour);
        text->SetText(TimeStrings::MakeTimeString(timeRemaining));
    }
}

// The countdown's particles start as it comes into view and stop as it
// leaves, and are left alone while it stays as it is.
void SituationToken::SetTimerVisibility(bool show) {
    fw::GameObject* countdown = countdownCanvas.Get();
    // Read before SetActive below changes it, since the particles depend on the transition. A
    // missing countdown counts as hidden.
    const bool shown = countdown && countdown->IsActiveSelf();
    if (fw::Particles* first = particles.empty() ? nullptr : particles.front().Get()) {
        if (show && !shown)
            first->Play();
        else if (!show && shown)
            first->Stop();
    }
    if (countdown)
        countdown->SetActive(show);
}

// --- The ongoing slot ------------------------------------------------------------

// The window shows a recipe's first ongoing slot; so does the token, and a
// recipe that names more goes on running rather than breaking its situation.
void SituationToken::DisplayMiniSlot(const std::vector<std::shared_ptr<SlotSpecification>>& ongoingSlots) {
    // Runs for an empty list as well, which is what hides the slot left by an earlier recipe.
    ShowMiniSlot(!ongoingSlots.empty());
    if (ongoingSlots.empty())
        return;
    if (ongoingSlots.size() > 1)
        fw::GameLog::Log(
            "More than one ongoing slot specified for this recipe, and we don't currently know how "
            "to deal with that; showing the first of " +
                std::to_string(ongoingSlots.size()) + " on " + EntityId(),
            fw::MessageLevel::Warning);
    const SlotSpecification& slot = *ongoingSlots.front();
    // A slot marked NoAnim, or one on a token that is still new, appears silently. The greedy icon
    // below is updated either way.
    if (!slot.NoAnim && !_isNew) {
        if (fw::Particles* appear = ongoingSlotAppearFX.Get())
            appear->Play();
        SoundEffects::Play("SituationTokenShowOngoingSlot");
    }
    if (fw::GameObject* greedy = ongoingSlotGreedyIcon.Get())
        greedy->SetActive(slot.Greedy);
}

void SituationToken::ShowMiniSlot(bool show) {
    if (fw::Image* slot = ongoingSlotImage.Get())
        slot->Owner().SetActive(show);
}

// An empty slot shows as a dark hole.
void SituationToken::DisplayStackInMiniSlot(const std::vector<std::shared_ptr<IElementStack>>& stacks) {
    fw::Image* art = ongoingSlotArtImage.Get();
    if (art == nullptr)
        return;
    // Just the first stack is drawn; any others in the list are ignored.
    const std::shared_ptr<IElementStack> stack = stacks.empty() ? nullptr : stacks.front();
    if (stack) {
        art->SetSprite(ResourcesManager::GetSpriteForElement(stack->Icon()));
        art->SetColour(fw::Colour::White());
    } else {
        art->SetSprite(fw::Sprite::Circle());
        art->SetColour(fw::Colour::Black());
    }
}

void SituationToken::DisplayComplete() {
    SetTimerVisibility(false);
    ShowMiniSlot(false);
    // From now on a new ongoing slot on this token is announced with its effects.
    _isNew = false;
}

// --- Results -----------------------------------------------------------------------

void SituationToken::SetCompletionCount(int newCount) {
    // A count of 3 shows the badge with "3", 0 shows the badge alone, and -1 shows neither.
    if (fw::Image* badge = completionBadge.Get())
        badge->Owner().SetActive(newCount >= 0);
    if (fw::Text* text = completionText.Get()) {
        text->Owner().SetActive(newCount > 0);
        text->SetText(std::to_string(newCount));
    }
    // Results can be dumped from the token itself only when its verb is transient, and then even
    // at a count of 0.
    if (SituationTokenDumpButton* button = dumpButton.Get())
        button->Show(newCount >= 0 && IsTransient());
}

// --- Retiring ------------------------------------------------------------------------

bool SituationToken::Retire() {
    // A second call stops here, so the vanishing effect is spawned only once.
    if (Defunct())
        return false;
    if (fw::GameObject* parent = Owner().Parent()) {
        // The effect is placed under the token's parent and not under the token, so that it does
        // not depend on the token that is going away.
        if (fw::GameObject* vanish = fw::Blueprints::Spawn(VanishEffect, parent)) {
            auto* rect = vanish->Get<fw::UiRect>();
            if (rect) {
                // The world position is copied because the two rectangles may have different
                // anchors. The effect is activated only after it has been placed.
                rect->SetWorldPosition(RectTransform().WorldPosition());
                rect->SetLocalScale({1, 1, 1});
            }
            vanish->SetActive(true);
        }
    }
    return DraggableToken::Retire();
}

// --- The table and the verb bar ---------------------------------------------------------

void SituationToken::OpenSituation() {
    if (kestal::SituationController* controller = SituationController())
        controller->OpenWindow();
}

void SituationToken::CloseSituation() {
    if (kestal::SituationController* controller = SituationController())
        controller->CloseWindow(false);
}

void SituationToken::ActiveSituationToken() {
    const kestal::SituationController* controller = SituationController();
    // Opens the window if it is closed but never closes it, unlike a click, which toggles.
    if (controller && !controller->IsOpen)
        OpenSituation();
}

void SituationToken::ShowSwitchSelectedGlow(bool glowState, bool instant) {
    GraphicFader* glow = SwitchSelectedGlow.Get();
    if (glow == nullptr)
        return;
    if (glowState)
        glow->Show(instant);
    else
        glow->Hide(instant);
}

fw::Vec3 SituationToken::GetOngoingSlotPosition() const {
    // Adds the slot's offset within the token to the token's own position. Without a slot image
    // the token's position is the answer.
    fw::Vec3 position = RectTransform().AnchoredPosition3D();
    if (const fw::Image* slot = ongoingSlotImage.Get())
        if (const fw::UiRect* rect = slot->Rectangle())
            position = position + rect->AnchoredPosition3D();
    return position;
}

TablePosition3 SituationToken::OngoingSlotPosition() const {
    const fw::Vec3 position = GetOngoingSlotPosition();
    return {position.x, position.y, position.z};
}

void SituationToken::SetParticleSimulationSpace(fw::GameObject&) {
    for (const fw::Ref<fw::Particles>& effect : particles)
        if (effect)
            effect->simulationSpace = fw::Particles::Space::World;
    if (ongoingSlotAppearFX)
        ongoingSlotAppearFX->simulationSpace = fw::Particles::Space::World;
}

int SituationToken::CompareTo(const SituationToken& other) const {
    // Names are "Verb_" plus the verb's id once initialised, so tokens sort by id, in plain
    // character order. Two tokens of the same verb compare as equal.
    return Owner().Name().compare(other.Owner().Name());
}

// --- Pointer and drops -------------------------------------------------------------------

void SituationToken::OnPointerClick(fw::PointerEventData&) {
    kestal::SituationController* controller = SituationController();
    if (controller == nullptr)
        return;
    const SituationTokenDumpButton* button = dumpButton.Get();
    // With the pointer over the dump button the click belongs to it, and returning here keeps the
    // window from opening or closing as well.
    if (button && button->isHovering) {
        controller->DumpAllResults();
        return;
    }
    if (auto console = Registry().TryRetrieve<IDebugInput>())
        console->SetInput(controller->SituationClock().RecipeId());
    if (controller->IsOpen)
        CloseSituation();
    else
        OpenSituation();
}

void SituationToken::OnDrop(fw::PointerEventData&) {
    if (DraggableToken* dragged = itemBeingDragged.Get())
        dragged->InteractWithTokenDroppedOn(static_cast<ISituationAnchor&>(*this));
}

void SituationToken::InteractWithTokenDroppedOn(IElementStack& stack) {
    // A stack that is not a draggable token is ignored, and the return state of this token stays
    // as it was.
    if (auto* card = dynamic_cast<DraggableToken*>(&stack))
        MoveAsideFor(*card);
}

void SituationToken::InteractWithTokenDroppedOn(ISituationAnchor& verbToken) {
    if (DraggableToken* token = verbToken.AsDraggableToken())
        MoveAsideFor(*token);
}

void SituationToken::MoveAsideFor(DraggableToken& incumbent) {
    // Stays false when the incumbent has no container, so that case ends like a refusal: the
    // dragged token is set to return. If room was made, it stays where it was dropped.
    bool moved = false;
    if (ITokenContainer* container = incumbent.TokenContainer())
        container->TryMoveAsideFor(*this, incumbent, moved);
    if (moved)
        SetReturn(false, "was moved aside for");
    else
        SetReturn(true);
}

void SituationToken::ReturnToTabletop(Context context) {
    // Passed as an anchor to select the arrangement for situations. Without a registered
    // Choreographer the token is not rearranged.
    if (auto choreographer = Registry().TryRetrieve<Choreographer>())
        choreographer->ArrangeTokenOnTable(static_cast<ISituationAnchor&>(*this), context);
}

// --- Art animation -------------------------------------------------------------------------

bool SituationToken::CanAnimate() const {
    // Icons without animation frames are ruled out here, so DoAnim gets at least one frame from
    // StartArtAnimation.
    return !Defunct() && Owner().IsActiveInHierarchy() && _verb && !frames.empty();
}

void SituationToken::StartArtAnimation() {
    if (!CanAnimate())
        return;
    // A run still in progress is stopped first, so that two of them do not change the artwork at
    // the same time.
    _animCoroutine.Stop();
    _animCoroutine = Run(DoAnim(ArtAnimationSeconds, static_cast<int>(frames.size()), 0));
}

fw::Task SituationToken::DoAnim(float duration, int frameCount, int) {
    return ArtFrameAnimation::Play(artwork, frames, duration, frameCount);
}

} // namespace kestal
