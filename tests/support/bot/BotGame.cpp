#include "tests/support/bot/BotGame.h"

#include "content/compendium/Compendium.h"
#include "content/import/ContentImporter.h"
#include "content/language/LanguageManager.h"
#include "content/services/Registry.h"
#include "engine/ElementStacksManager.h"
#include "engine/Heart.h"
#include "engine/ISituationClock.h"
#include "engine/SituationController.h"
#include "engine/SituationState.h"
#include "engine/SituationsCatalogue.h"
#include "engine/SoundEffects.h"
#include "engine/StackManagersCatalogue.h"
#include "framework/Assets.h"
#include "framework/GameObject.h"
#include "framework/PersistentData.h"
#include "framework/SceneNumber.h"
#include "framework/Scenes.h"
#include "framework/Time.h"
#include "game/GameSceneTemplate.h"
#include "game/SaveBlockers.h"
#include "game/TabletopManager.h"
#include "saves/CrossSceneState.h"
#include "saves/GameSaveManager.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tabletop/tokens/DraggableToken.h"
#include "tests/support/RecordingSfxPlayer.h"
#include "tests/support/StaticServices.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <thread>

namespace kestal::test {

namespace {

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

BotGame::StaticServicesReset::StaticServicesReset() {
    ResetStaticServices();
    SaveBlockers::ResetForTests();
    DraggableToken::ResetForTests();
}

BotGame::StaticServicesReset::~StaticServicesReset() {
    ResetStaticServices();
    SaveBlockers::ResetForTests();
    DraggableToken::ResetForTests();
}

BotGame::BotGame(const std::string& legacyId, SceneDriver::ScreenSize screen) {
    _driver.Resize(screen);
    fw::PersistentData::SetFolder(_folder.Path());
    fw::Assets::SetRoot(std::filesystem::path(KESTAL_SOURCE_DIR) / "resources");
    fw::GameObject::Create("LanguageManager")->AddComponent<LanguageManager>()->Owner().MarkPersistent();
    LanguageManager::SetLanguage("en");
    SoundEffects::SetPlayer(std::make_shared<RecordingSfxPlayer>());
    GameSceneTemplate::RegisterScene(GameSceneTemplate::SituationsFromTemplates());

    _compendium = std::make_shared<Compendium>();
    for (const ContentImportMessage& message : ContentImporter("en").PopulateCompendium(*_compendium))
        if (message.MessageLevel > 1)
            throw std::runtime_error("our content does not import: " + message.Description);
    Registry().Register<ICompendium>(_compendium);
    std::shared_ptr<Legacy> legacy = _compendium->GetLegacyById(legacyId);
    if (!legacy)
        throw std::runtime_error("no legacy " + legacyId);
    CrossSceneState::SetChosenLegacy(legacy);
}

BotGame::~BotGame() = default;

TabletopManager& BotGame::Start() {
    fw::Scenes::Load(static_cast<int>(fw::SceneNumber::GameScene));
    _driver.Frames(2);
    _startedAt = fw::Time::Now();
    return Manager();
}

TabletopManager& BotGame::Manager() const {
    fw::GameObject* object = _driver.Find("TabletopManager");
    if (!object || !object->Get<TabletopManager>())
        throw std::runtime_error("the game scene is not loaded");
    return *object->Get<TabletopManager>();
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
        lines.emplace_back(situation->GetTokenId() + " " + std::string(SituationStateName(clock.State())) +
                               " " + recipe + " | " + Stacks(situation->GetStartingStacks()) + "| " +
                               Stacks(situation->GetOngoingStacks()) + "| " +
                               Stacks(situation->GetStoredStacks()) + "| " +
                               Stacks(situation->GetOutputStacks()),
                           clock.TimeRemaining());
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

BotGame::Reloaded BotGame::SaveAndReload() {
    Reloaded boards{.before = Board(), .after = {}, .clocksBefore = Clocks(), .clocksAfter = {}};
    Manager().ForceAutosave();
    FinishSaves();
    const double gameSeconds = GameSeconds();
    fw::Scenes::Load(static_cast<int>(fw::SceneNumber::GameScene));
    _driver.Frames(2, 1e-4);
    _startedAt = fw::Time::Now() - gameSeconds;
    boards.after = Board();
    boards.clocksAfter = Clocks();
    return boards;
}

bool BotGame::Steady() const {
    const auto situations = Manager().Services().situations->GetRegisteredSituations();
    return std::none_of(situations.begin(), situations.end(), [](const auto& situation) {
        const ISituationClock& clock = situation->SituationClock();
        return !situation->IsRetired() && clock.State() != SituationState::Complete &&
               clock.State() != SituationState::Unstarted &&
               clock.TimeRemaining() <= 2 * Heart::DEFAULT_INTERVAL;
    });
}

void BotGame::FinishSaves() {
    constexpr double blink = 1e-4;
    _driver.Frames(2, blink);
    for (int frame = 0; frame < 5000 && GameSaveManager::SavePending(); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        _driver.Frames(1, blink);
    }
    _driver.Frames(2, blink);
}

std::vector<std::string> BotGame::LostCards() const {
    std::set<const IElementStack*> held;
    for (const IElementStacksManager* stacks :
         Manager().Services().stackManagers->GetRegisteredStackManagers())
        for (const auto& stack : stacks->GetStacks())
            held.insert(stack.get());
    std::vector<std::string> lost;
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
    _log.Clear();
    return errors;
}

} // namespace kestal::test
