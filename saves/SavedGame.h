#pragma once

#include "content/model/LegacyEventRecordId.h"
#include "engine/ElementStackSpecification.h"
#include "engine/SituationState.h"
#include "seams/Vector.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kestal {

// An active save read into plain values and checked through, before any of
// it touches the game: a save that cannot be loaded is refused while the
// table is still as it was.

struct SavedCharacter {
    std::optional<std::string> Name;
    std::optional<std::string> Profession;
    std::string ActiveLegacyId; // "" for the compendium's first legacy
    std::vector<std::pair<std::string, int>> Executions;
    std::map<LegacyEventRecordId, std::string> PastLevers; // empty values left out
    std::map<LegacyEventRecordId, std::string> FutureLevers;
};

struct SavedSituation {
    std::string Location;
    std::string VerbId;
    std::optional<std::string> RecipeId;
    SituationState State = SituationState::Unstarted;
    std::optional<float> TimeRemaining;
    std::optional<std::string> Title;
    int CompletionCount = 0;
    // Whether its window was open, and where; an open window opens again there.
    bool WindowOpen = false;
    TablePosition3 WindowPosition;
    std::vector<std::string> Notes; // in their saved order
    // Slot cards sorted parents first (by depth, saved order kept otherwise).
    std::vector<ElementStackSpecification> StartingSlotStacks;
    std::vector<ElementStackSpecification> OngoingSlotStacks;
    std::vector<ElementStackSpecification> StoredStacks;
    std::vector<ElementStackSpecification> OutputStacks;
    // The locations of the results not yet turned over.
    std::set<std::string> FaceDownOutputs;
    bool HasStoredStacks = false;
};

struct SavedDeck {
    std::string Id;
    std::vector<std::string> CardsBottomToTop;
    std::vector<std::string> EliminatedCards;
};

struct SavedGame {
    SavedCharacter Character;
    std::vector<ElementStackSpecification> TableStacks;
    std::vector<SavedSituation> Situations;
    std::vector<SavedDeck> Decks;
};

} // namespace kestal
