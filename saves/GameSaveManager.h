#pragma once

#include "content/json/JsonValue.h"
#include "framework/Task.h"
#include "saves/ICloudSaveStore.h"
#include "saves/SaveCopy.h"
#include "saves/SaveTree.h"
#include "saves/SavedCrossSceneState.h"
#include "saves/SavedGame.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kestal {

class Character;
class IGameDataExporter;
class IGameDataImporter;
class IGameEntityStorage;
class ITokenContainer;
class Legacy;
class VersionNumber;

// Every read and write of a save goes through here: the save files of the
// slots (0 is the game's, the others are debug test slots), the cloud copy
// (slot 0 only), which of the two to load, and the two kinds of write. An
// active game is turned into text on the main thread and written by a
// worker thread while a lazy task, stepped once a frame, waits for it; the
// between-runs state is written at once. Every write replaces the file
// atomically, so an interrupted or failed write leaves the previous save as
// it was.
//
// The save state below is shared by every manager: managers are made on
// demand by several scenes, and a save started in one must still hold off
// a request made in another.
class GameSaveManager {
public:
    // Yields nothing once per frame while working, then true (saved) or
    // false (failed) once, and ends.
    using SaveTask = fw::Generator<std::optional<bool>>;
    // Builds the active save's maps, or nothing when the game refuses to be
    // saved; may throw.
    using ActiveSaveExport = std::function<std::optional<SaveTree>()>;

    // Without a cloud store there is never a cloud save.
    GameSaveManager(std::shared_ptr<IGameDataImporter> dataImporter,
                    std::shared_ptr<IGameDataExporter> dataExporter,
                    std::shared_ptr<ICloudSaveStore> cloud = nullptr);

    bool DoesGameSaveExist() const;
    bool DoesGameSaveExistCloud() const;
    // Throw when the file or cloud text is missing, unreadable or not JSON;
    // a text that fails to parse is also kept aside before anything may
    // replace it. Null for an empty or blank text.
    std::optional<JsonMap> RetrieveHashedSaveFromFile(int index);
    std::optional<JsonMap> RetrieveHashedSaveFromCloud();
    // False for a missing or unusable save, never a throw.
    bool IsSavedGameActive(int index);
    bool IsSavedGameActiveCloud();

    // The copy to load for a slot: of the usable copies (read, parsed and
    // holding a map; the cloud only for slot 0) the one with the newer
    // "timestamp", the local one on a tie. Nothing when there is none.
    std::optional<SaveCopy> ChooseSaveToLoad(int index = 0);
    // Reads the whole of a chosen copy as a load would, without touching the
    // game, so a load can refuse it before the table is cleared. A copy that
    // cannot be loaded throws, as a failed import does; what was read is
    // handed back for the import.
    SavedGame CheckSaveCanLoad(const SaveCopy& save);
    // Rebuilds the game from a chosen copy. A copy that fails to import is
    // kept aside before any later save may replace it, and active saves are
    // held back until a load succeeds or a new run begins; the error is
    // rethrown for the caller to report.
    void ImportHashedSaveToState(ITokenContainer& tabletop, IGameEntityStorage& storage,
                                 const SaveCopy& save);
    // The same for a copy CheckSaveCanLoad has read, without reading it again.
    void ImportHashedSaveToState(ITokenContainer& tabletop, IGameEntityStorage& storage, const SaveCopy& save,
                                 SavedGame checked);
    // The between-runs state of the copy ChooseSaveToLoad(0) picks; nothing
    // (logged, and the copy kept aside) when that copy cannot be read back.
    std::optional<SavedCrossSceneState> RetrieveSavedCrossSceneState();
    // True when the save names a version at all; the version itself is not
    // compared. Reads the cloud copy when mobile, else slot 0.
    bool SaveGameHasMatchingVersionNumber(const VersionNumber& currentVersionNumber, bool mobile);

    // Saves the game on this table: its stacks, the registered situations,
    // the character and its decks, with the registered MetaInfo. The table
    // must outlive the task.
    SaveTask SaveActiveGameAsync(ITokenContainer& tabletop, std::shared_ptr<Character> character, int index,
                                 bool saveConfig);
    // The same over any export (tests, tools).
    SaveTask SaveActiveGame(ActiveSaveExport exportSave, int index, bool saveConfig);
    SaveTask SaveInactiveGame(std::shared_ptr<Legacy> withActiveLegacy, bool saveConfig);
    void SaveMobileGame(std::string_view saveJson);
    void DeleteCurrentSave();

    // The file of a save slot: persistent-data folder + "/save" + ("_" + index
    // unless 0) + ".txt". Slot 0 is the game's; the others are test slots.
    static std::string GetGameSaveLocation(int index);

    // Failed saves since the last success.
    static int FailedSaveCount();
    // Set when the third failure in a row raised the save-error window; the
    // game scene reads and clears it after each save.
    static bool SaveErrorWarningTriggered();
    static void ClearSaveErrorWarning();
    static bool SavePending();
    // After a load failed, what is on the table is not the player's game:
    // saving it would bury the save that failed (and Continue would load
    // the emptied table). Active saves are refused until a load succeeds or
    // the player begins a new run, which allows them again.
    static bool ActiveSavesHeldBack();
    static void HoldBackActiveSaves();
    static void AllowActiveSaves();
    // The result of the last save; false before the first.
    static bool LastState();
    static void ResetForTests();

private:
    static SaveTask WriteActiveSave(ActiveSaveExport exportSave, int index, bool saveConfig,
                                    std::shared_ptr<ICloudSaveStore> cloud);
    static SaveTask WriteInactiveSave(std::shared_ptr<Legacy> withActiveLegacy, bool saveConfig,
                                      std::shared_ptr<IGameDataExporter> exporter,
                                      std::shared_ptr<ICloudSaveStore> cloud);
    std::optional<SaveCopy> ReadUsableCopy(SaveSource source, int index);
    // Runs an import of the copy; one that throws keeps the copy aside and
    // holds active saves back, one that succeeds allows them.
    template <typename Import> static void ImportGuarded(const SaveCopy& save, Import import);

    std::shared_ptr<IGameDataImporter> _dataImporter;
    std::shared_ptr<IGameDataExporter> _dataExporter;
    std::shared_ptr<ICloudSaveStore> _cloud;
};

} // namespace kestal
