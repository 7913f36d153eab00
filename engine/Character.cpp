/*
 * Holds the run's execution counts and two separate maps of legacy event records. The constructor
 * carries records forward from the previous character's future into the new past, while
 * MakeDefunctCharacter turns a character's past into the future that the next constructor will
 * read. During the run each setter writes one map only, so changing the future leaves the past as
 * it was.
 */
#include "engine/Character.h"

#include "content/compendium/ICompendium.h"
#include "content/model/AspectsDictionary.h"
#include "content/model/Recipe.h"
#include "content/services/Registry.h"
#include "engine/HistoryBuilder.h"

#include <stdexcept>

namespace kestal {
namespace {

// An empty optional means no record at all, which differs from a record holding an empty string.
std::optional<std::string> FindRecord(const IGameEntityStorage::LegacyEventRecords& records,
                                      LegacyEventRecordId id) {
    auto found = records.find(id);
    if (found == records.end())
        return std::nullopt;
    return found->second;
}

} // namespace

Character::Character(std::shared_ptr<Legacy> activeLegacy) : Character(std::move(activeLegacy), nullptr) {}

Character::Character(std::shared_ptr<Legacy> activeLegacy, const IGameEntityStorage* previousCharacter)
    : _activeLegacy(std::move(activeLegacy)) {
    _pastLegacyEventRecords = HistoryBuilder::FillInDefaultPast(
        previousCharacter ? previousCharacter->GetAllFutureLegacyEventRecords() : LegacyEventRecords{});
    // Copied after the defaults are in, so a record the run never writes is handed on as it was
    // received.
    _futureLegacyEventRecords = _pastLegacyEventRecords;
}

std::shared_ptr<Character> Character::MakeDefunctCharacter(const IGameEntityStorage& currentCharacter) {
    auto compendium = Registry().Retrieve<ICompendium>();
    const auto legacies = compendium->GetAllLegacies();
    if (legacies.empty())
        throw std::runtime_error("A defunct character needs a compendium with at least one legacy");

    auto defunct = std::make_shared<Character>(nullptr);
    defunct->State = CharacterState::Extinct;
    // Replaces the whole map the constructor had filled, so no default is left where the current
    // character's past lacks a record.
    defunct->_futureLegacyEventRecords = currentCharacter.GetAllPastLegacyEventRecords();
    defunct->_pastLegacyEventRecords = HistoryBuilder::FillInDefaultPast({});
    // The first legacy listed, whichever one the current character has.
    defunct->_activeLegacy = legacies.front();
    return defunct;
}

std::shared_ptr<IDeckInstance> Character::GetDeckInstanceById(std::string_view id) const {
    // Null entries are passed over, and the first deck wins if two share an id.
    for (const auto& deck : _deckInstances)
        if (deck && deck->Id() == id)
            return deck;
    return nullptr;
}

void Character::AddExecutionsToHistory(const std::string& forRecipeId, int executions) {
    int& count = _recipeExecutions[forRecipeId];
    // Saturating keeps a huge count at the limit; wrapped to a negative number, it would make an
    // exhausted recipe look unused.
    count = AspectsDictionary::SaturatingAdd(count, executions);
}

int Character::GetExecutionsCount(std::string_view forRecipeId) const {
    // Find adds no entry, so asking about a recipe that never ran does not put it into the saved
    // executions.
    const int* count = _recipeExecutions.Find(forRecipeId);
    return count ? *count : 0;
}

bool Character::HasExhaustedRecipe(const Recipe& forRecipe) const {
    // With a maximum of 3 a recipe is exhausted from its third execution on, not at the second.
    return !forRecipe.HasInfiniteExecutions() && GetExecutionsCount(forRecipe.Id) >= forRecipe.MaxExecutions;
}

// Accepts an empty value, unlike the setter for the past.
void Character::SetFutureLegacyEventRecord(LegacyEventRecordId id, std::string value) {
    _futureLegacyEventRecords[id] = std::move(value);
}

void Character::SetOrOverwritePastLegacyEventRecord(LegacyEventRecordId id, std::string value) {
    // Checked before the map is touched, so the old record survives the throw.
    if (value.empty())
        throw std::runtime_error("Error in LegacyEventRecord overwrite: shouldn't overwrite with an empty "
                                 "value, trying to erase the past for " +
                                 std::string(LegacyEventRecordIdName(id)));
    _pastLegacyEventRecords[id] = std::move(value);
}

std::optional<std::string> Character::GetFutureLegacyEventRecord(LegacyEventRecordId forId) const {
    return FindRecord(_futureLegacyEventRecords, forId);
}

std::optional<std::string> Character::GetPastLegacyEventRecord(LegacyEventRecordId forId) const {
    return FindRecord(_pastLegacyEventRecords, forId);
}

} // namespace kestal
