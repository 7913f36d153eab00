#pragma once

#include "content/compendium/IGameEntityStorage.h"
#include "content/services/ServiceName.h"
#include "content/util/OrderedMap.h"
#include "engine/IDeckInstance.h"

#include <string>

namespace kestal {

enum class CharacterState { Viable = 0, Extinct = 1 };

// The run's state off the table: who is playing, with which legacy, what has
// run how often, the decks in play, and the facts handed down (past) and to
// hand down (future).
class Character : public IGameEntityStorage {
public:
    static constexpr const char* UNNAMED = "[unnamed]";

    explicit Character(std::shared_ptr<Legacy> activeLegacy);
    // Past = the previous character's future, completed with the defaults;
    // future starts as a copy of that past.
    Character(std::shared_ptr<Legacy> activeLegacy, const IGameEntityStorage* previousCharacter);

    // What an ended or loaded run leaves for the next: its past becomes the new
    // character's future. Needs a registered compendium with a legacy.
    static std::shared_ptr<Character> MakeDefunctCharacter(const IGameEntityStorage& currentCharacter);

    std::vector<std::shared_ptr<IDeckInstance>>& DeckInstances() override { return _deckInstances; }
    void SetDeckInstances(std::vector<std::shared_ptr<IDeckInstance>> decks) override {
        _deckInstances = std::move(decks);
    }
    std::shared_ptr<IDeckInstance> GetDeckInstanceById(std::string_view id) const override;
    const std::string& Name() const override { return _name; }
    void SetName(std::string name) override { _name = std::move(name); }
    const std::string& Profession() const override { return _profession; }
    void SetProfession(std::string profession) override { _profession = std::move(profession); }
    void ClearExecutions() override { _recipeExecutions.Clear(); }
    void AddExecutionsToHistory(const std::string& forRecipeId, int executions) override;
    int GetExecutionsCount(std::string_view forRecipeId) const override;
    bool HasExhaustedRecipe(const Recipe& forRecipe) const override;
    void SetFutureLegacyEventRecord(LegacyEventRecordId id, std::string value) override;
    void SetOrOverwritePastLegacyEventRecord(LegacyEventRecordId id, std::string value) override;
    std::optional<std::string> GetFutureLegacyEventRecord(LegacyEventRecordId forId) const override;
    std::optional<std::string> GetPastLegacyEventRecord(LegacyEventRecordId forId) const override;
    LegacyEventRecords GetAllFutureLegacyEventRecords() const override { return _futureLegacyEventRecords; }
    LegacyEventRecords GetAllPastLegacyEventRecords() const override { return _pastLegacyEventRecords; }
    std::shared_ptr<Legacy> ActiveLegacy() const override { return _activeLegacy; }
    void SetActiveLegacy(std::shared_ptr<Legacy> legacy) override { _activeLegacy = std::move(legacy); }

    CharacterState State = CharacterState::Viable;

    // Recipe id -> executions, for saving.
    OrderedMap<int> GetAllExecutions() const { return _recipeExecutions; }

private:
    std::string _name = UNNAMED;
    std::string _profession;
    std::vector<std::shared_ptr<IDeckInstance>> _deckInstances;
    LegacyEventRecords _futureLegacyEventRecords;
    LegacyEventRecords _pastLegacyEventRecords;
    std::shared_ptr<Legacy> _activeLegacy;
    OrderedMap<int> _recipeExecutions; // in order of first execution
};

KESTAL_SERVICE_NAME(Character)

} // namespace kestal
