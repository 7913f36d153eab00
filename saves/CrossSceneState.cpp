/*
 * Holds one process-wide state that scenes write before they end and read after the next begins,
 * and turns part of it into a save. The setters and getters all go through Shared, so they work on
 * the same object. GetSaveDataForCrossSceneState needs the meta information set first, and either
 * an active legacy or at least one available one. It writes the ending, the legacies and the
 * defunct character, but neither the chosen legacy nor the restart state.
 */
#include "saves/CrossSceneState.h"

#include "content/model/Ending.h"
#include "content/model/Legacy.h"
#include "content/model/MetaInfo.h"
#include "content/services/SaveConstants.h"
#include "engine/Character.h"
#include "saves/ApplicationException.h"

namespace kestal {

namespace {

// A null pointer means that nothing has been set.
struct State {
    std::shared_ptr<Ending> currentEnding;
    std::vector<std::shared_ptr<Legacy>> availableLegacies;
    std::shared_ptr<Legacy> chosenLegacy;
    std::shared_ptr<Character> defunctCharacter;
    std::shared_ptr<MetaInfo> metaInfo;
    kestal::GameState gameState = GameState::Normal;
};

// The state is built on first use, so it doesn't depend on the initialisation order of other
// static objects.
State& Shared() {
    static State state;
    return state;
}

// Each legacy is stored with its id as both key and value, so a repeated id takes one entry. An
// active legacy ends the method early, even if no others are available. Null entries are skipped,
// so a list holding only nulls throws just as an empty one does.
SaveTree LegaciesToSave(const std::shared_ptr<Legacy>& activeLegacy) {
    SaveTree legacies = SaveTree::object();
    if (activeLegacy) {
        legacies[activeLegacy->Id] = activeLegacy->Id;
        return legacies;
    }
    for (const std::shared_ptr<Legacy>& legacy : Shared().availableLegacies)
        if (legacy)
            legacies[legacy->Id] = legacy->Id;
    if (legacies.empty())
        throw ApplicationException(
            "Tried to save game with no available legacies. This should never happen, and if it does, it'll "
            "corrupt your save. Please tell us what happened just before this, through the game's support "
            "page.");
    return legacies;
}

// Only the name and the future records are kept. Record ids are written as names rather than
// numbers.
SaveTree DefunctCharacterToSave(const Character& character) {
    SaveTree futureLevers = SaveTree::object();
    for (const auto& [id, value] : character.GetAllFutureLegacyEventRecords())
        futureLevers[std::string(LegacyEventRecordIdName(id))] = value;
    return SaveTree{{SaveConstants::SAVE_NAME, character.Name()},
                    {SaveConstants::SAVE_FUTURE_LEVERS, std::move(futureLevers)}};
}

} // namespace

void CrossSceneState::SetMetaInfo(std::shared_ptr<MetaInfo> metaInfo) {
    Shared().metaInfo = std::move(metaInfo);
}
std::shared_ptr<MetaInfo> CrossSceneState::GetMetaInfo() {
    return Shared().metaInfo;
}

GameState CrossSceneState::GameState() {
    return Shared().gameState;
}
void CrossSceneState::RestartingGame() {
    // Before "::" only types and namespaces are looked up, so this is the enum, although the class
    // has a method of the same name.
    Shared().gameState = GameState::Restarting;
}
void CrossSceneState::RestartedGame() {
    Shared().gameState = GameState::Normal;
}

void CrossSceneState::SetCurrentEnding(std::shared_ptr<Ending> ending) {
    if (!ending)
        throw ApplicationException("Guard clause: use ClearEndingAndLegacies to set ending to null");
    Shared().currentEnding = std::move(ending);
}
std::shared_ptr<Ending> CrossSceneState::GetCurrentEnding() {
    return Shared().currentEnding;
}
void CrossSceneState::ClearEnding() {
    Shared().currentEnding = nullptr;
}

void CrossSceneState::SetChosenLegacy(std::shared_ptr<Legacy> chosen) {
    Shared().chosenLegacy = std::move(chosen);
}
std::shared_ptr<Legacy> CrossSceneState::GetChosenLegacy() {
    return Shared().chosenLegacy;
}

void CrossSceneState::SetAvailableLegacies(std::vector<std::shared_ptr<Legacy>> legacies) {
    Shared().availableLegacies = std::move(legacies);
}
// The reference is to the shared list itself: a later SetAvailableLegacies or ClearLegacies
// changes what its holder sees. Copy it to keep the old contents.
const std::vector<std::shared_ptr<Legacy>>& CrossSceneState::GetAvailableLegacies() {
    return Shared().availableLegacies;
}
// The chosen legacy is kept separately and survives this.
void CrossSceneState::ClearLegacies() {
    Shared().availableLegacies.clear();
}

void CrossSceneState::SetDefunctCharacter(std::shared_ptr<Character> character) {
    Shared().defunctCharacter = std::move(character);
}
std::shared_ptr<Character> CrossSceneState::GetDefunctCharacter() {
    return Shared().defunctCharacter;
}
std::string CrossSceneState::GetDefunctCharacterName() {
    return Shared().defunctCharacter ? Shared().defunctCharacter->Name() : std::string();
}

SaveTree CrossSceneState::GetSaveDataForCrossSceneState(const std::shared_ptr<Legacy>& activeLegacy) {
    const State& state = Shared();
    if (!state.metaInfo)
        throw ApplicationException(
            "Tried to save the between-runs state before the game's meta information was set");
    SaveTree save{{SaveConstants::SAVE_METAINFO,
                   {{SaveConstants::SAVE_VERSIONNUMBER, state.metaInfo->VersionNumber().ToString()}}}};
    // Without an ending the key is left out rather than written as null; the same goes for the
    // defunct character below.
    if (state.currentEnding)
        save[SaveConstants::SAVE_CURRENTENDING] = state.currentEnding->Id;
    save[SaveConstants::SAVE_AVAILABLELEGACIES] = LegaciesToSave(activeLegacy);
    if (state.defunctCharacter)
        save[SaveConstants::SAVE_DEFUNCT_CHARACTER_DETAILS] = DefunctCharacterToSave(*state.defunctCharacter);
    return save;
}

void CrossSceneState::ResetForTests() {
    Shared() = State{};
}

} // namespace kestal
