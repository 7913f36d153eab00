/*
 * Runs the legacy choice from set-up to departure. Init makes sure content is registered, settles
 * the legacies on offer, fills the slots and only then accepts input. A click on a slot reaches
 * SelectLegacy through its toggle, the arrows through SelectFromToggles, and both end in
 * DoShowLegacy, which swaps the panel's contents between two fades. selectedLegacy, -1 while there
 * is none, indexes _legacies and the slot lists alike. canInteract is false before set-up is done
 * and after leaving has begun, which keeps choices from overlapping.
 */
#include "frontend/screens/NewGameScreenController.h"

#include "content/compendium/ICompendium.h"
#include "content/language/LanguageTable.h"
#include "content/model/Ending.h"
#include "content/model/Legacy.h"
#include "engine/LegacySelector.h"
#include "framework/Blueprints.h"
#include "framework/GameLog.h"
#include "framework/GameObject.h"
#include "framework/Input.h"
#include "framework/SceneNumber.h"
#include "framework/Scenes.h"
#include "framework/TextUtilities.h"
#include "framework/ui/Button.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "framework/ui/Toggle.h"
#include "frontend/ScreenContent.h"
#include "frontend/ScreenFade.h"
#include "frontend/SoundManager.h"
#include "frontend/screens/SaveAndLoad.h"
#include "frontend/startup/LoadingAnimation.h"
#include "platform/social/SocialManager.h"
#include "saves/CrossSceneState.h"
#include "tabletop/cards/ElementStackSimple.h"
#include "viewkit/CanvasGroupFader.h"
#include "viewkit/ResourcesManager.h"

#include <string>

namespace kestal {

namespace {

void SetInteractable(const fw::Ref<fw::Button>& button, bool interactable) {
    if (fw::Button* shown = button.Get())
        shown->SetInteractable(interactable);
}

// Gives null for an index out of range, so callers may pass a selectedLegacy of -1 unchecked.
template <typename T> T* At(const std::vector<fw::Ref<T>>& refs, int index) {
    return index >= 0 && index < static_cast<int>(refs.size()) ? refs[static_cast<std::size_t>(index)].Get()
                                                               : nullptr;
}

} // namespace

void NewGameScreenController::OnStart() {
    // Init is not awaited: it may still be importing content when the loading animation is told to
    // finish.
    Run(Init());
    LoadingAnimation::FinishIfAny();
}

void NewGameScreenController::OnUpdate() {
    if (fw::Input::KeyPressed("Escape"))
        ReturnToMenu();
}

// ---- Set-up

fw::Task NewGameScreenController::Init() {
    // Opaque from the start, so that the unfilled slots stay hidden however long the import takes.
    if (ScreenFade* fade = fadeOverlay.Get())
        fade->SetAlpha(1);
    // Has to finish before ChooseLegacies, which may need the compendium to choose anew.
    co_await EnsureCompendium();
    ChooseLegacies();
    ShowSlots();
    SetInteractable(startGameButton, false);
    if (CanvasGroupFader* panel = canvasFader.Get())
        panel->SetAlpha(0);
    if (ScreenFade* fade = fadeOverlay.Get())
        fade->Fade(1, 0, fadeDuration);
    // Set after the last wait in Init. SelectLegacy stops all tasks, but it does so only once this
    // is true, so it cannot cut the set-up short. Input counts from here on, even while the cover
    // is still fading.
    canInteract = true;
    if (SocialManager* social = SocialManager::Instance())
        social->ShowRatingPrompt("NewGame");
}

// The content the menu or the table registered, or the current culture's
// when the app came here without either.
fw::Task NewGameScreenController::EnsureCompendium() {
    _compendium = ScreenContent::Registered();
    if (_compendium)
        co_return;
    std::vector<std::string> problems;
    co_await ScreenContent::ImportAndRegister(ScreenContent::Culture(), _importHost, problems);
    // May still be null. The screen then shows only the legacies the shared state had, perhaps
    // none; StartGame refuses without a selection, but the way back to the menu works.
    _compendium = ScreenContent::Registered();
}

void NewGameScreenController::ChooseLegacies() {
    _legacies = CrossSceneState::GetAvailableLegacies();
    if (!_legacies.empty() || !_compendium)
        return;
    std::shared_ptr<Ending> ending = CrossSceneState::GetCurrentEnding();
    if (!ending)
        ending = Ending::DefaultEnding();
    fw::GameLog::Log("No legacy was on offer after the ending " + ending->Id + "; they are chosen anew",
                     fw::MessageLevel::Warning);
    _legacies = LegacySelector(*_compendium).DetermineLegacies(*ending);
    // Stored again so that the shared state agrees with what this screen offers.
    CrossSceneState::SetAvailableLegacies(_legacies);
}

void NewGameScreenController::ShowSlots() {
    // A slot needs both a toggle and a picture, so the shorter list sets the count.
    const std::size_t slots = std::min(legacyButtons.size(), legacyArtwork.size());
    if (_legacies.size() > slots) {
        fw::GameLog::Log("The legacy choice has " + std::to_string(slots) + " slots for " +
                             std::to_string(_legacies.size()) + " legacies; the rest are not offered",
                         fw::MessageLevel::Warning);
        // Five legacies in three slots leave the first three. From here on every index into
        // _legacies is also a valid slot index. The list in the shared state is not cut.
        _legacies.resize(slots);
    }
    _toggleHandlers.clear();
    for (std::size_t i = 0; i < slots; ++i) {
        fw::Toggle* toggle = legacyButtons[i].Get();
        const bool offered = i < _legacies.size();
        if (toggle != nullptr) {
            toggle->Owner().SetActive(offered);
            // Done without notice, so that clearing a slot does not count as a choice.
            toggle->SetIsOnWithoutNotify(false);
            const int index = static_cast<int>(i);
            // Changing slots turns one toggle off and another on; only the one turned on selects.
            // The index is copied because the loop variable is gone when the handler runs.
            _toggleHandlers.push_back(toggle->onValueChanged.Connect([this, index](bool on) {
                if (on)
                    SelectLegacy(index);
            }));
        }
        if (fw::Image* artwork = legacyArtwork[i].Get(); artwork != nullptr && offered) {
            artwork->SetSprite(ResourcesManager::GetSpriteForLegacy(_legacies[i]->Image));
            artwork->SetColour(fw::Colour::White());
        }
    }
}

// ---- Selecting

void NewGameScreenController::SelectLegacy(int index) {
    // Choosing the legacy already shown is ignored, so its panel does not fade out and in again.
    if (index < 0 || index >= static_cast<int>(_legacies.size()) || !canInteract || index == selectedLegacy)
        return;
    // The toggle has to be on before this is called. A click has done that already;
    // SelectFromToggles does it itself.
    const fw::Toggle* toggle = At(legacyButtons, index);
    if (toggle == nullptr || !toggle->IsOn())
        return;
    // Ends a change still under way, so that two of them never fill the same panel in turns.
    StopAllTasks();
    Run(DoShowLegacy(index));
}

fw::Task NewGameScreenController::DoShowLegacy(int index) {
    CanvasGroupFader* panel = canvasFader.Get();
    // The first choice has nothing to hide and goes straight to filling the panel.
    if (selectedLegacy >= 0 && panel != nullptr) {
        panel->Hide();
        co_await fw::Seconds(panel->durationTurnOff);
    }
    // Changed only after the old panel has faded, so until then selectedLegacy still names the
    // legacy whose texts are on screen.
    selectedLegacy = index;
    UpdateSelectedLegacyInfo();
    if (panel != nullptr) {
        panel->Show();
        co_await fw::Seconds(panel->durationTurnOn);
    }
}

void NewGameScreenController::UpdateSelectedLegacyInfo() {
    // Needs a valid selectedLegacy; DoShowLegacy sets it from an index SelectLegacy has checked.
    const Legacy& legacy = *_legacies[static_cast<std::size_t>(selectedLegacy)];
    if (fw::Text* text = title.Get())
        text->SetText(legacy.Label);
    if (fw::Text* text = description.Get())
        text->SetText(legacy.Description);
    if (fw::Text* text = availableBecause.Get()) {
        const std::shared_ptr<Ending> ending = CrossSceneState::GetCurrentEnding();
        // Any other legacy gets an empty line, which also removes the one left by the legacy shown
        // before.
        text->SetText(ending && legacy.FromEnding == ending->Id
                          ? LanguageTable::GetOrEmpty("LEGACY_BECAUSE_PREFIX") +
                                fw::ToUpperCase(ending->Title) +
                                LanguageTable::GetOrEmpty("LEGACY_BECAUSE_POSTFIX")
                          : "");
    }
    ShowStartingCards(legacy);
    SetInteractable(startGameButton, true);
}

// The cards go at once: the new legacy's are made in the same frame.
void NewGameScreenController::ShowStartingCards(const Legacy& legacy) {
    fw::GameObject* holder = elementsHolder.Get();
    if (holder == nullptr)
        return;
    // The loop ends only because DestroyNow takes the child off the holder at once; a deferred
    // destroy would leave the count unchanged.
    while (holder->ChildCount() > 0)
        holder->Child(holder->ChildCount() - 1)->DestroyNow();
    // One card per entry, not per unit: an element with quantity 3 gives one stack of 3.
    for (const auto& [elementId, quantity] : legacy.Effects) {
        fw::GameObject* card = fw::Blueprints::Spawn(ElementStackSimple::TemplateName, holder);
        if (card == nullptr)
            continue;
        card->SetName("Card_" + elementId);
        if (auto* simple = card->Get<ElementStackSimple>())
            simple->Populate(elementId, quantity);
    }
}

void NewGameScreenController::SelectFromToggles(int index) {
    // Both toggles change without notice, so their handlers do not select a second time. Off comes
    // before on because the two can be the same: with a single legacy, the other order would leave
    // its slot unlit.
    if (fw::Toggle* current = At(legacyButtons, selectedLegacy))
        current->SetIsOnWithoutNotify(false);
    if (fw::Toggle* next = At(legacyButtons, index))
        next->SetIsOnWithoutNotify(true);
    SelectLegacy(index);
}

void NewGameScreenController::NextLegacy() {
    const int count = static_cast<int>(_legacies.size());
    if (count == 0)
        return;
    // With nothing selected, -1 + 1 = 0 picks the first legacy. With three, going on from the last
    // gives 3, which wraps to 0.
    const int next = selectedLegacy + 1;
    SelectFromToggles(next >= count ? 0 : next);
}

void NewGameScreenController::PrevLegacy() {
    const int count = static_cast<int>(_legacies.size());
    if (count == 0)
        return;
    // With nothing selected this gives -2, and from the first legacy -1; both wrap to the last
    // one.
    const int previous = selectedLegacy - 1;
    SelectFromToggles(previous < 0 ? count - 1 : previous);
}

void NewGameScreenController::HideLegacyInfo() {
    if (CanvasGroupFader* panel = canvasFader.Get())
        panel->Hide();
    // As before the first choice: the next selection skips the hiding, and the run cannot begin
    // until it is made.
    selectedLegacy = -1;
    SetInteractable(startGameButton, false);
}

// ---- Leaving

void NewGameScreenController::FadeOut() {
    // Cleared before the wait begins, so a second click or the back key cannot schedule another
    // departure.
    canInteract = false;
    if (ScreenFade* fade = fadeOverlay.Get())
        fade->Fade(0, 1, fadeDuration);
}

// Only a legacy actually shown can begin, whatever state the start button
// is in.
void NewGameScreenController::StartGame() {
    if (!canInteract || selectedLegacy < 0 || selectedLegacy >= static_cast<int>(_legacies.size()))
        return;
    FadeOut();
    SoundManager::PlaySfx("UIStartgame");
    // The legacy is captured now, so a panel change that ends during the fade does not alter what
    // begins. The ending is cleared only here, when a run really starts; going back to the menu
    // leaves it in place.
    Schedule("StartGame", fadeDuration, [chosen = _legacies[static_cast<std::size_t>(selectedLegacy)]] {
        CrossSceneState::SetChosenLegacy(chosen);
        CrossSceneState::ClearEnding();
        fw::Scenes::Load(static_cast<int>(fw::SceneNumber::GameScene));
    });
}

void NewGameScreenController::ReturnToMenu() {
    // This also makes the back key wait until set-up is done.
    if (!canInteract)
        return;
    FadeOut();
    Schedule("ReturnToMenu", fadeDuration, [] { SaveAndLoad::Start(); });
}

} // namespace kestal
