/*
 * Keeps the state of a run in plain memory behind IGameEntityStorage. Execution counts decide
 * whether a recipe is exhausted, and past and future records live in two separate maps read
 * through one shared lookup. The data members are public, so a test can set up a situation
 * directly without going through the setters.
 */
#pragma once

#include "content/compendium/IGameEntityStorage.h"
#include "content/model/Recipe.h"

#include <unordered_map>

namespace kestal::testing {

// Execution counts and past records, which is all the compendium asks of a run.
class FakeGameEntityStorage : public IGameEntityStorage {
public:
    // Hands out the live vector: changes made through the reference change the storage.
    std::vector<std::shared_ptr<IDeckInstance>>& DeckInstances() override { return decks; }
    void SetDeckInstances(std::vector<std::shared_ptr<IDeckInstance>> newDecks) override {
        decks = std::move(newDecks);
    }
    // Gives null for every id, even when decks have been set.
    std::shared_ptr<IDeckInstance> GetDeckInstanceById(std::string_view) const override { return nullptr; }
    const std::string& Name() const override { return name; }
    void SetName(std::string newName) override { name = std::move(newName); }
    const std::string& Profession() const override { return profession; }
    void SetProfession(std::string newProfession) override { profession = std::move(newProfession); }
    void ClearExecutions() override { executions.clear(); }
    void AddExecutionsToHistory(const std::string& forRecipeId, int count) override {
        // The subscript creates a missing entry at 0, so counts add up: two calls with 1 give 2.
        executions[forRecipeId] += count;
    }
    int GetExecutionsCount(std::string_view forRecipeId) const override {
        // Uses find because a subscript would insert an entry and is not available in a const
        // method. The map's keys are std::string, so the view is copied for the search.
        const auto found = executions.find(std::string(forRecipeId));
        return found == executions.end() ? 0 : found->second;
    }
    bool HasExhaustedRecipe(const Recipe& forRecipe) const override {
        // A limit of 0 means unlimited. With a limit of 2, counts of 0 and 1 still allow the
        // recipe and 2 exhausts it.
        return forRecipe.MaxExecutions != 0 && GetExecutionsCount(forRecipe.Id) >= forRecipe.MaxExecutions;
    }
    void SetFutureLegacyEventRecord(LegacyEventRecordId id, std::string value) override {
        future[id] = std::move(value);
    }
    void SetOrOverwritePastLegacyEventRecord(LegacyEventRecordId id, std::string value) override {
        past[id] = std::move(value);
    }
    std::optional<std::string> GetFutureLegacyEventRecord(LegacyEventRecordId forId) const override {
        return Lookup(future, forId);
    }
    std::optional<std::string> GetPastLegacyEventRecord(LegacyEventRecordId forId) const override {
        return Lookup(past, forId);
    }
    // Returns a copy, so editing the result does not alter the stored records.
    LegacyEventRecords GetAllFutureLegacyEventRecords() const override { return future; }
    LegacyEventRecords GetAllPastLegacyEventRecords() const override { return past; }
    std::shared_ptr<Legacy> ActiveLegacy() const override { return legacy; }
    void SetActiveLegacy(std::shared_ptr<Legacy> newLegacy) override { legacy = std::move(newLegacy); }

    std::vector<std::shared_ptr<IDeckInstance>> decks;
    std::string name;
    std::string profession;
    std::unordered_map<std::string, int> executions;
    LegacyEventRecords past;
    LegacyEventRecords future;
    std::shared_ptr<Legacy> legacy;

private:
    static std::optional<std::string> Lookup(const LegacyEventRecords& records, LegacyEventRecordId id) {
        const auto found = records.find(id);
        // The explicit optional gives both branches a common type; std::nullopt and a plain string
        // have none.
        return found == records.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
};

} // namespace kestal::testing
