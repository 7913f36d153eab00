/*
 * Builds the game scene around imported content and a chosen legacy, runs it frame by frame, and
 * reads the board back as text and numbers. The constructor registers scenes and services but
 * loads nothing; Start loads the scene, and whatever goes through Manager() needs that first. Game
 * time is the distance from a start mark on the frame clock, which is set again for a new run and
 * after a reload. SaveAndReload reads the board on both sides of a save with the same functions,
 * and Steady tells beforehand whether the two readings can be expected to agree.
 */
#include "tests/support/bot/BotGame.h"

#include "content/compendium/Compendium.h"
#include "content/import/ContentImporter.h"
#include "content/model/Legacy.h"
#include "content/services/Registry.h"
#include "engine/Character.h"
#include "engine/ElementStacksManager.h"
#include "engine/Heart.h"
#include "engine/ISituationClock.h"
#include "engine/SituationController.h"
#include "engine/SituationState.h"
#include "engine/SituationsCatalogue.h"
#include "engine/StackManagersCatalogue.h"
#include "framework/GameObject.h"
#include "framework/SceneNumber.h"
#include "framework/Scenes.h"
#include "framework/Time.h"
#include "frontend/FrontEndScenes.h"
#include "frontend/SoundManager.h"
#include "frontend/startup/CanvasAnimation.h"
#include "frontend/startup/LoadingAnimation.h"
#include "game/GameSceneTemplate.h"
#include "game/TabletopManager.h"
#include "platform/social/SocialManager.h"
#include "saves/CrossSceneState.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tests/support/GameSceneSetUp.h"
#include "tests/support/RecordingSfxPlayer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>

namespace kestal::test {

namespace {

// Each stack is written as its id, an x and its quantity, and the list is sorted, so the order of
// the stacks does not show. Stacks are not merged: two single ash cards read "ashx1 ashx1 ", one
// stack of two reads "ashx2 ".
std::string Stacks(const ElementStacks& stacks) {
    std::vector<std::string> cards;
    for (const auto& stack : stacks)
        cards.push_back(stack->EntityId() + "x" + std::to_string(stack->Quantity()));
    std::sort(cards.begin(), cards.end());
    std::string text;
    for (const std::string& card : cards)
        text += card + " ";
    return text;
}

} // namespace

void BotGame::FrontEndReset::ResetAll() {
    SoundManager::ResetForTests();
    SocialManager::ResetForTests();
    LoadingAnimation::ResetForTests();
    CanvasAnimation::ResetForTests();
}

// Throws when the content does not import or the legacy is unknown. The members are built by then,
// so their destructors still run and the static services are reset again.
BotGame::BotGame(const std::string& legacyId, SceneDriver::ScreenSize screen, std::uint64_t seed, bool drawn)
    : _driver({.drawing = drawn ? SceneDriver::Options::Drawing::LastFrameOfEachRun
                                : SceneDriver::Options::Drawing::OnlyForPictures}) {
    _driver.Resize(screen);
    GameSceneSetUp::Prepare(_folder.Path(), std::make_shared<RecordingSfxPlayer>());
    // The end screen and the legacy choice lead from an ending to the next
    // run.
    FrontEndScenes::Register(false);
    GameSceneTemplate::RegisterScene(GameSceneTemplate::SituationsFromTemplates(),
                                     {GameSceneTemplate::WithRandomSeed(seed)});

    _compendium = std::make_shared<Compendium>();
    // Messages up to level 1 are let pass; the first one above it stops the construction.
    for (const ContentImportMessage& message : ContentImporter("en").PopulateCompendium(*_compendium))
        if (message.MessageLevel > 1)
            throw std::runtime_error("our content does not import: " + message.Description);
    Registry().Register<ICompendium>(_compendium);
    std::shared_ptr<Legacy> legacy = _compendium->GetLegacyById(legacyId);
    if (!legacy)
        throw std::runtime_error("no legacy " + legacyId);
    CrossSceneState::SetChosenLegacy(legacy);
}

// Members go in reverse order of declaration, so the driver is gone before the log capture and
// both resets end.
BotGame::~BotGame() = default;

TabletopManager& BotGame::Start() {
    fw::Scenes::Load(static_cast<int>(fw::SceneNumber::GameScene));
    _driver.Frames(2);
    // The mark is taken after the two frames, so loading does not count as game time.
    _startedAt = fw::Time::Now();
    return Manager();
}

bool BotGame::AtTable() const {
    fw::GameObject* object = _driver.Find("TabletopManager");
    return fw::Scenes::ActiveNumber() == static_cast<int>(fw::SceneNumber::GameScene) && object &&
           object->Get<TabletopManager>();
}

void BotGame::RunBegan() {
    _startedAt = fw::Time::Now();
}

TabletopManager& BotGame::Manager() const {
    return GameSceneSetUp::Manager(_driver);
}

void BotGame::Wait(double seconds) {
    _driver.Frames(std::max(1, static_cast<int>(std::lround(seconds / Heart::DEFAULT_INTERVAL))),
                   Heart::DEFAULT_INTERVAL);
}

double BotGame::GameSeconds() const {
    return fw::Time::Now() - _startedAt;
}

std::shared_ptr<Ending> BotGame::ReachedEnding() const {
    return CrossSceneState::GetCurrentEnding();
}

// Times are left out, so boards with equal text can still differ in their clocks; Clocks() gives
// those in the order of these lines.
std::string BotGame::Board() const {
    std::string board = "table: " + Stacks(Manager().tabletop->GetElementStacksManager().GetStacks()) + "\n";
    for (const auto& [line, clock] : SituationLines())
        board += line + "\n";
    return board;
}

std::vector<float> BotGame::Clocks() const {
    std::vector<float> clocks;
    for (const auto& [line, clock] : SituationLines())
        clocks.push_back(clock);
    return clocks;
}

std::vector<std::pair<std::string, float>> BotGame::SituationLines() const {
    std::vector<std::pair<std::string, float>> lines;
    for (const auto& situation : Manager().Services().situations->GetRegisteredSituations()) {
        if (situation->IsRetired())
            continue;
        const ISituationClock& clock = situation->SituationClock();
        // A complete situation keeps its results and its title, not its
        // recipe.
        const std::string recipe =
            clock.State() == SituationState::Complete ? "-" : clock.RecipeId().value_or("-");
        // Between the bars stand the starting, ongoing, stored and output stacks, so a card that
        // moves from one group to another changes the line even if the situation holds the same
        // cards.
        lines.emplace_back(situation->GetTokenId() + " " + std::string(SituationStateName(clock.State())) +
                               " " + recipe + " | " + Stacks(situation->GetStartingStacks()) + "| " +
                               Stacks(situation->GetOngoingStacks()) + "| " +
                               Stacks(situation->GetStoredStacks()) + "| " +
                               Stacks(situation->GetOutputStacks()),
                           clock.TimeRemaining());
    }
    // Lines with equal text are ordered by their time left, so two like situations with 5 and 12
    // to go come out in that order before and after a reload.
    std::sort(lines.begin(), lines.end());
    return lines;
}

BotGame::Reloaded BotGame::SaveAndReload() {
    // An autosave of the game's own still being written would be the one
    // loaded, from a moment before this board.
    GameSceneSetUp::FinishSaves(_driver);
    Reloaded boards{.before = Board(), .after = {}, .clocksBefore = Clocks(), .clocksAfter = {}};
    Manager().ForceAutosave();
    // The new save has to be finished before the scene loads, or the loaded board could be an
    // older one.
    GameSceneSetUp::FinishSaves(_driver);
    const double gameSeconds = GameSeconds();
    fw::Scenes::Load(static_cast<int>(fw::SceneNumber::GameScene));
    // The scene gets its two frames to start up, but only 0.0002 seconds pass, so the clocks read
    // afterwards stay close to those read before.
    _driver.Frames(2, 1e-4);
    // The mark is set back by the time already played: with 90 seconds played and the clock at
    // 200, it becomes 110 and GameSeconds() gives 90 again.
    _startedAt = fw::Time::Now() - gameSeconds;
    boards.after = Board();
    boards.clocksAfter = Clocks();
    return boards;
}

bool BotGame::Steady() const {
    // A greedy card in flight or a door open holds the save back, and the
    // scene would load the one before.
    if (!Manager().IsSafeToAutosave())
        return false;
    const auto situations = Manager().Services().situations->GetRegisteredSituations();
    // A running recipe with two beats or less to go makes the board unsteady, one with 2.5 beats
    // does not. Retired, complete and unstarted situations are passed over whatever their clocks
    // read.
    return std::none_of(situations.begin(), situations.end(), [](const auto& situation) {
        const ISituationClock& clock = situation->SituationClock();
        return !situation->IsRetired() && clock.State() != SituationState::Complete &&
               clock.State() != SituationState::Unstarted &&
               clock.TimeRemaining() <= 2 * Heart::DEFAULT_INTERVAL;
    });
}

std::vector<std::string> BotGame::UnlikeNewRunOf(const std::string& legacyId) const {
    std::vector<std::string> unlike;
    const std::shared_ptr<Legacy> legacy = _compendium->GetLegacyById(legacyId);
    if (!legacy)
        return {"no legacy " + legacyId};
    const std::shared_ptr<Legacy> active = Manager().TheCharacter()->ActiveLegacy();
    if (!active || active->Id != legacyId)
        unlike.push_back("the character's legacy is " + (active ? active->Id : std::string("none")));
    // Stacks of one id are added up, so piles of 2 and 1 meet a starting quantity of 3. A card
    // that is not there at all counts as 0 and is reported as x0.
    std::map<std::string, int> table;
    for (const auto& stack : Manager().tabletop->GetElementStacksManager().GetStacks())
        table[stack->EntityId()] += stack->Quantity();
    for (const auto& [elementId, quantity] : legacy->Effects)
        if (table[elementId] != quantity)
            unlike.push_back(elementId + " x" + std::to_string(table[elementId]) + " on the table, not x" +
                             std::to_string(quantity));
    std::vector<std::string> verbs;
    for (const auto& situation : Manager().Services().situations->GetRegisteredSituations())
        if (!situation->IsRetired())
            verbs.push_back(situation->GetTokenId() + (situation->IsUnstarted() ? "" : " (running)"));
    // The list has to be exactly the one starting verb. The suffix on a running verb makes it
    // unequal, so a started situation is reported just as an extra or a wrong verb is.
    if (verbs != std::vector<std::string>{legacy->StartingVerbId}) {
        std::string listed;
        for (const std::string& verb : verbs)
            listed += " " + verb;
        unlike.push_back("verbs:" + listed + ", not " + legacy->StartingVerbId);
    }
    return unlike;
}

std::vector<std::string> BotGame::LostCards() const {
    // Cards are matched by address and not by id, so a lost card is found even when another of its
    // kind lies on the table.
    std::set<const IElementStack*> held;
    for (const IElementStacksManager* stacks :
         Manager().Services().stackManagers->GetRegisteredStackManagers())
        for (const auto& stack : stacks->GetStacks())
            held.insert(stack.get());
    std::vector<std::string> lost;
    // Defunct cards and those waiting to be destroyed may still be found in the scene, but they
    // are on their way out and not lost.
    for (ElementStackToken* card : fw::GameObject::FindComponents<ElementStackToken>())
        if (!card->Defunct() && !card->Owner().IsPendingDestroy() && !held.contains(card))
            lost.push_back(card->EntityId());
    return lost;
}

std::vector<std::string> BotGame::TakeErrors() {
    std::vector<std::string> errors;
    for (const fw::LogLine& line : _log.Lines())
        if (line.level == fw::MessageLevel::Error)
            errors.push_back(line.text);
    // Clearing drops the lines of the other levels too, so a later call sees only what was logged
    // after this one.
    _log.Clear();
    return errors;
}

} // namespace kestal::test
