#pragma once

#include "content/model/LegacyEventRecordId.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestal {

class IDeckInstance; // a deck's live state in a run; defined by the engine
class Legacy;
class Recipe;

// The run's state that is not on the table, as the rules see it: name,
// profession, legacy, recipe execution counts, decks in play and the legacy
// event records handed down from the last run (past) and to the next (future).
class IGameEntityStorage {
public:
    using LegacyEventRecords = std::map<LegacyEventRecordId, std::string>;

    virtual ~IGameEntityStorage() = default;

    virtual std::vector<std::shared_ptr<IDeckInstance>>& DeckInstances() = 0;
    virtual void SetDeckInstances(std::vector<std::shared_ptr<IDeckInstance>> decks) = 0;
    virtual std::shared_ptr<IDeckInstance> GetDeckInstanceById(std::string_view id) const = 0;
    virtual const std::string& Name() const = 0;
    virtual void SetName(std::string name) = 0;
    virtual const std::string& Profession() const = 0;
    virtual void SetProfession(std::string profession) = 0;
    virtual void ClearExecutions() = 0;
    virtual void AddExecutionsToHistory(const std::string& forRecipeId, int executions) = 0;
    virtual int GetExecutionsCount(std::string_view forRecipeId) const = 0;
    // MaxExecutions is not 0 and the recipe id has run at least that often.
    virtual bool HasExhaustedRecipe(const Recipe& forRecipe) const = 0;
    virtual void SetFutureLegacyEventRecord(LegacyEventRecordId id, std::string value) = 0;
    virtual void SetOrOverwritePastLegacyEventRecord(LegacyEventRecordId id, std::string value) = 0;
    virtual std::optional<std::string> GetFutureLegacyEventRecord(LegacyEventRecordId forId) const = 0;
    virtual std::optional<std::string> GetPastLegacyEventRecord(LegacyEventRecordId forId) const = 0;
    virtual LegacyEventRecords GetAllFutureLegacyEventRecords() const = 0;
    virtual LegacyEventRecords GetAllPastLegacyEventRecords() const = 0;
    virtual std::shared_ptr<Legacy> ActiveLegacy() const = 0;
    virtual void SetActiveLegacy(std::shared_ptr<Legacy> legacy) = 0;
};

} // namespace kestal
