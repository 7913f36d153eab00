#pragma once

#include "engine/SituationSaveData.h"
#include "saves/SaveTree.h"

#include <memory>
#include <optional>
#include <vector>

namespace kestal {

class Character;
class IDeckInstance;
class IElementStack;
class Legacy;
class MetaInfo;
class SituationController;

// Turns the live game into the maps of a save.
class IGameDataExporter {
public:
    virtual ~IGameDataExporter() = default;

    // The active save without its "timestamp", or nothing when the game
    // looks too broken to be worth saving over the last good save. A null
    // list stands for one that was not given at all.
    virtual std::optional<SaveTree>
    GetSaveHashTable(const MetaInfo& metaInfo, const Character* character,
                     const std::vector<std::shared_ptr<IElementStack>>* stacks,
                     const std::vector<std::shared_ptr<SituationController>>* situations,
                     const std::vector<std::shared_ptr<IDeckInstance>>* decks) = 0;
    // Save location -> stack object, for each stack that has a location.
    virtual SaveTree GetHashTableForStacks(const std::vector<std::shared_ptr<IElementStack>>& stacks) = 0;
    // "1".."n" -> note object, in the order given.
    virtual SaveTree GetHashTableForSituationNotes(const SituationNotes& notes) = 0;
    // The between-runs save without its "timestamp"; throws when there is
    // no legacy to offer.
    virtual SaveTree GetHashtableForExtragameState(std::shared_ptr<Legacy> withActiveLegacy) = 0;
};

} // namespace kestal
