#pragma once

#include "content/json/JsonValue.h"
#include "saves/SavedCrossSceneState.h"

namespace kestal {

class IGameEntityStorage;
class ITokenContainer;

// Rebuilds a game from the parsed maps of a save.
class IGameDataImporter {
public:
    virtual ~IGameDataImporter() = default;

    virtual void ImportSavedGameToState(ITokenContainer& tabletop, IGameEntityStorage& storage,
                                        const JsonMap& htSave) = 0;
    virtual SavedCrossSceneState ImportCrossSceneState(const JsonMap& htSave) = 0;
};

} // namespace kestal
