#pragma once

#include "content/json/JsonValue.h"
#include "saves/SavedCrossSceneState.h"
#include "saves/SavedGame.h"

namespace kestal {

class IGameEntityStorage;
class ITokenContainer;

// Rebuilds a game from the parsed maps of a save.
class IGameDataImporter {
public:
    virtual ~IGameDataImporter() = default;

    virtual void ImportSavedGameToState(ITokenContainer& tabletop, IGameEntityStorage& storage,
                                        const JsonMap& htSave) = 0;
    // The same for a save already read and checked through (SavedGameReader
    // over htSave), so a load that checks before it clears the table reads
    // the save once. An importer that does not read saves that way imports
    // htSave as it always does.
    virtual void ImportCheckedGameToState(ITokenContainer& tabletop, IGameEntityStorage& storage,
                                          const JsonMap& htSave, SavedGame) {
        ImportSavedGameToState(tabletop, storage, htSave);
    }
    virtual SavedCrossSceneState ImportCrossSceneState(const JsonMap& htSave) = 0;
};

} // namespace kestal
