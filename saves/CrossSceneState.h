#pragma once

#include "saves/SaveTree.h"

#include <memory>
#include <string>
#include <vector>

namespace kestal {

class Character;
class Ending;
class Legacy;
class MetaInfo;

enum class GameState { Normal = 0, Restarting = 1 };

// What one scene hands to the next: the ending just reached, the legacies
// offered for the next run and the one chosen, the character of the run that
// ended (its future records become the next character's past), the game's
// meta information and whether the game scene is being restarted. It also
// builds the between-runs save, kept while no run is in progress.
//
// Static and main thread only; nothing creates it.
class CrossSceneState {
public:
    static void SetMetaInfo(std::shared_ptr<MetaInfo> metaInfo);
    static std::shared_ptr<MetaInfo> GetMetaInfo();

    static kestal::GameState GameState();
    static void RestartingGame();
    static void RestartedGame();

    // Throws ApplicationException for a null ending: ClearEnding says so.
    static void SetCurrentEnding(std::shared_ptr<Ending> ending);
    static std::shared_ptr<Ending> GetCurrentEnding();
    static void ClearEnding();

    static void SetChosenLegacy(std::shared_ptr<Legacy> chosen);
    static std::shared_ptr<Legacy> GetChosenLegacy();

    static void SetAvailableLegacies(std::vector<std::shared_ptr<Legacy>> legacies);
    static const std::vector<std::shared_ptr<Legacy>>& GetAvailableLegacies();
    static void ClearLegacies();

    static void SetDefunctCharacter(std::shared_ptr<Character> character);
    static std::shared_ptr<Character> GetDefunctCharacter();
    // "" when there is none.
    static std::string GetDefunctCharacterName();

    // The between-runs save without its "timestamp". Its legacies are only
    // activeLegacy when one is given, else every available one; with none at
    // all it throws ApplicationException rather than write a save no run can
    // start from. Needs the meta information to be set.
    static SaveTree GetSaveDataForCrossSceneState(const std::shared_ptr<Legacy>& activeLegacy);

    static void ResetForTests();
};

} // namespace kestal
