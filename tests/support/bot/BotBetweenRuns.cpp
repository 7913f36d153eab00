/*
 * Makes at most one move per call on whichever of two front-end scenes is active, and tells what
 * it did in a short line of text, or returns nothing when no move was possible. The move on the
 * end screen clears the remembered slot and the begun legacy, so that the next choice starts
 * afresh. The legacy choice then takes one call to show the wanted slot and another to begin it.
 * Both screens tap through the same helper, which acts only on an object that can be reached.
 */
#include "tests/support/bot/BotBetweenRuns.h"

#include "content/model/Ending.h"
#include "content/model/Legacy.h"
#include "framework/GameObject.h"
#include "framework/SceneNumber.h"
#include "framework/Scenes.h"
#include "framework/ui/Button.h"
#include "frontend/screens/EndScreenController.h"
#include "frontend/screens/NewGameScreenController.h"
#include "saves/CrossSceneState.h"
#include "tests/support/SceneDriver.h"
#include "tests/support/bot/TableSight.h"

#include <algorithm>

namespace kestal::test {

namespace {

using Pointer = SceneDriver::Pointer;

constexpr const char* NewGameButton = "NewGame";
constexpr const char* BeginButton = "StartGame";
// Frames after a tap for a fade or a panel to turn.
constexpr int SettleFrames = 20;

bool Active(fw::SceneNumber scene) {
    return fw::Scenes::ActiveNumber() == static_cast<int>(scene);
}

// The slot's toggle takes a tap anywhere on it (its art lies under the lit
// frame and the well).
std::string SlotOf(int slot) {
    return "Legacy_" + std::to_string(slot);
}

} // namespace

BotBetweenRuns::BotBetweenRuns(SceneDriver& driver, std::vector<std::string> preferred, std::mt19937_64& dice)
    : _driver(driver), _preferred(std::move(preferred)), _dice(dice) {}

bool BotBetweenRuns::Showing() {
    return Active(fw::SceneNumber::EndScene) || Active(fw::SceneNumber::NewGameScene);
}

std::optional<std::string> BotBetweenRuns::Play() {
    if (Active(fw::SceneNumber::EndScene))
        return PlayEndScreen();
    if (!Active(fw::SceneNumber::NewGameScene))
        return std::nullopt;
    const auto* choice = fw::GameObject::FindComponent<NewGameScreenController>();
    // No frames are run on this path, so the caller has to let time pass before asking again.
    if (!choice || !choice->canInteract)
        return std::nullopt;
    return PlayLegacyChoice(*choice);
}

std::optional<std::string> BotBetweenRuns::PlayEndScreen() {
    const auto* screen = fw::GameObject::FindComponent<EndScreenController>();
    if (!screen || screen->hasSelected || !screen->ShownEnding())
        return std::nullopt;
    // Cleared before the tap is tried, so Begun() is empty from here until the next legacy is
    // begun, even if the button is still covered.
    _wanted.reset();
    _begun.clear();
    if (!TapWhenReachable(NewGameButton))
        return std::nullopt;
    return "new game after " + screen->ShownEnding()->Id;
}

std::optional<std::string> BotBetweenRuns::PlayLegacyChoice(const NewGameScreenController& choice) {
    const int wanted = Wanted(choice);
    if (wanted < 0)
        return std::nullopt;
    const std::string legacy = choice.ShownLegacies()[static_cast<std::size_t>(wanted)]->Id;
    // With slot 2 wanted and slot 0 selected, this call taps Legacy_2 and stops; a later call
    // finds 2 selected and goes on to the begin button.
    if (choice.selectedLegacy != wanted) {
        if (!TapWhenReachable(SlotOf(wanted)))
            return std::nullopt;
        return "show " + legacy;
    }
    fw::GameObject* begin = _driver.Find(BeginButton);
    const auto* button = begin ? begin->Get<fw::Button>() : nullptr;
    if (!button || !button->IsInteractable() || !TapWhenReachable(BeginButton))
        return std::nullopt;
    // Set only once the tap has gone through, so a button that is missing, disabled or covered
    // leaves it as it was.
    _begun = legacy;
    return "begin " + legacy;
}

// Asked again on every move of the choice, so the first answer is kept: a new throw could change
// the slot between showing and beginning. An empty offer gives -1 and is not remembered.
int BotBetweenRuns::Wanted(const NewGameScreenController& choice) {
    if (_wanted)
        return *_wanted;
    const auto& offered = choice.ShownLegacies();
    if (offered.empty())
        return -1;
    const auto slotOf = [&offered](const auto& matches) {
        const auto found = std::find_if(offered.begin(), offered.end(), matches);
        return found == offered.end() ? -1 : static_cast<int>(found - offered.begin());
    };
    // The order of preference beats the order on the screen: with b before a preferred, and a, b
    // on offer, slot 1 is taken.
    for (const std::string& id : _preferred)
        if (const int slot = slotOf([&id](const auto& legacy) { return legacy->Id == id; }); slot >= 0)
            return *(_wanted = slot);
    if (const std::shared_ptr<Ending> ending = CrossSceneState::GetCurrentEnding())
        if (const int slot =
                slotOf([&ending](const auto& legacy) { return legacy->FromEnding == ending->Id; });
            slot >= 0)
            return *(_wanted = slot);
    // The bounds are inclusive, hence the minus one; the offer is known not to be empty here, so
    // it cannot wrap below zero.
    _wanted = static_cast<int>(std::uniform_int_distribution<std::size_t>(0, offered.size() - 1)(_dice));
    return *_wanted;
}

bool BotBetweenRuns::TapWhenReachable(const std::string& path) {
    fw::GameObject* object = _driver.Find(path);
    if (!object || !TableSight::Reachable(_driver, *object))
        return false;
    _driver.Tap(SceneDriver::Spot(object), Pointer::Finger());
    _driver.Frames(SettleFrames);
    return true;
}

} // namespace kestal::test
