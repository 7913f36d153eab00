#pragma once

#include "saves/IGameDataExporter.h"

namespace kestal {

class JsonValue;

// Builds the save's maps from the live game. It keeps no state: every
// call reads what it is given and nothing else.
class GameDataExporter : public IGameDataExporter {
public:
    std::optional<SaveTree>
    GetSaveHashTable(const MetaInfo& metaInfo, const Character* character,
                     const std::vector<std::shared_ptr<IElementStack>>* stacks,
                     const std::vector<std::shared_ptr<SituationController>>* situations,
                     const std::vector<std::shared_ptr<IDeckInstance>>* decks) override;
    SaveTree GetHashTableForStacks(const std::vector<std::shared_ptr<IElementStack>>& stacks) override;
    SaveTree GetHashTableForSituationNotes(const SituationNotes& notes) override;
    SaveTree GetHashtableForExtragameState(std::shared_ptr<Legacy> withActiveLegacy) override;

    // A map read from a save (or built in its form) as a tree to write.
    static SaveTree ToSaveTree(const JsonValue& value);

private:
    SaveTree GetSituationSaveData(const SituationController& situation);
};

} // namespace kestal
