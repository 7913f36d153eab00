/*
 * Moves saved games between disk, cloud and memory, and keeps a failed load or write from costing
 * the player a run. For loading, the newer usable copy of slot 0 and the cloud is chosen, checked,
 * and handed to the importer. For saving, coroutines yield nothing while they wait or write and
 * then one bool as the result, so the caller must keep resuming them until it comes. Both sides
 * meet in one process-wide state: the pending flag lets one save run at a time, a failed import
 * holds back active saves, and a copy that proved unusable is marked so that the next write moves
 * it aside.
 */
#include "saves/GameSaveManager.h"

#include "content/json/SimpleJsonImporter.h"
#include "content/model/MetaInfo.h"
#include "content/services/Config.h"
#include "content/services/Registry.h"
#include "content/services/SaveConstants.h"
#include "engine/Character.h"
#include "engine/ElementStacksManager.h"
#include "engine/SituationsCatalogue.h"
#include "framework/Files.h"
#include "framework/GameLog.h"
#include "framework/JsonWriter.h"
#include "framework/LocalDateTime.h"
#include "framework/PersistentData.h"
#include "saves/IGameDataExporter.h"
#include "saves/IGameDataImporter.h"
#include "saves/SavedGameReader.h"
#include "seams/INotifier.h"
#include "seams/ITokenContainer.h"

#include <chrono>
#include <filesystem>
#include <future>
#include <set>
#include <utility>

namespace kestal {

namespace {

// Counts failures in a row, since a successful save sets the count back to zero.
constexpr int FailuresBeforeWarning = 3;

// One instance serves all managers, because the save tasks are static and may outlive the manager
// that started them.
struct SaveState {
    int failedSaveCount = 0;
    // Set at the third failure and left standing by a later success; ClearSaveErrorWarning takes
    // it back.
    bool saveErrorWarningTriggered = false;
    bool savePending = false;
    // Result of the last save that finished. A request that had to wait for another save reports
    // this value as its own.
    bool lastState = false;
    // While set, active saves write nothing; between-runs saves still go through.
    bool activeSavesHeldBack = false;
    // Copies that could not be read or loaded. They may be a player's only
    // record of a run, so the next write that would replace one moves it
    // aside first instead.
    std::set<int> slotsToKeepAside;
    // The cloud holds a single copy, so a flag does what the set does for local slots.
    bool cloudToKeepAside = false;
};

// There is no lock, so callers must stay on one thread. The write worker keeps to this by touching
// just its path and text.
SaveState& Shared() {
    static SaveState state;
    return state;
}

// Marks a save as being written until it ends or is dropped, so the flag is
// cleared on every way out of a save task: its result, an exception, or the
// task being abandoned half-way.
class PendingSave {
public:
    // Create one just after seeing the flag clear, with no yield in between; otherwise its end
    // would clear the flag of another save.
    PendingSave() { Shared().savePending = true; }
    ~PendingSave() { End(); }
    PendingSave(const PendingSave&) = delete;
    PendingSave& operator=(const PendingSave&) = delete;

    // Called just before the result is yielded; a later save may then start
    // while this task still waits to be destroyed.
    void End() {
        // The exchange lets End act once. After an early End a new save may have set the flag
        // again, and the destructor of this finished task must not clear it.
        if (std::exchange(_active, false))
            Shared().savePending = false;
    }

private:
    bool _active = true;
};

// "save.txt.bad", or "save.txt.2.bad" and so on when earlier ones are kept.
std::filesystem::path FreeAsideName(const std::filesystem::path& path) {
    std::filesystem::path aside = path;
    aside += ".bad";
    for (int n = 2; fw::FileExists(aside); ++n) {
        // Starts again from the plain path on each turn, so suffixes do not pile up: the third
        // name is "save.txt.3.bad", not "save.txt.2.bad.3.bad".
        aside = path;
        aside += "." + std::to_string(n) + ".bad";
    }
    return aside;
}

std::string WriteText(const SaveTree& tree) {
    return fw::JsonWriter::Write(tree);
}

// Marking does not touch the copy itself, so it can still be read again until a write or delete
// replaces it. The index has no meaning for the cloud.
void KeepAside(SaveSource source, int index) {
    if (source == SaveSource::Local)
        Shared().slotsToKeepAside.insert(index);
    else
        Shared().cloudToKeepAside = true;
}

// Must run before the write or delete that replaces the copy. It does nothing unless KeepAside
// marked that copy earlier.
void PreserveBeforeReplacing(SaveSource source, int index, ICloudSaveStore* cloud) {
    SaveState& state = Shared();
    if (source == SaveSource::Local) {
        // Erase tests and clears the mark in one step: it returns 0 for an unmarked slot, and a
        // marked one is moved a single time.
        if (state.slotsToKeepAside.erase(index) == 0)
            return;
        const std::filesystem::path path = GameSaveManager::GetGameSaveLocation(index);
        const std::filesystem::path aside = FreeAsideName(path);
        std::error_code error;
        std::filesystem::rename(path, aside, error);
        if (error)
            fw::GameLog::Log("Could not keep the unusable save aside as " + aside.string(),
                             fw::MessageLevel::Error);
        else
            fw::GameLog::Log("Kept the unusable save aside as " + aside.string(), fw::MessageLevel::Warning);
        return;
    }
    if (!state.cloudToKeepAside || !cloud)
        return;
    state.cloudToKeepAside = false;
    // The cloud copy has no file to rename, so its text is fetched and written locally, first as
    // "cloud_save.txt.bad". This has to come before the new text overwrites it.
    const std::filesystem::path aside = FreeAsideName(fw::PersistentData::Folder() / "cloud_save.txt");
    if (fw::WriteFileAtomically(aside, cloud->ReadCloudSavedGame()))
        fw::GameLog::Log("Kept the unusable cloud save aside as " + aside.string(),
                         fw::MessageLevel::Warning);
    else
        fw::GameLog::Log("Could not keep the unusable cloud save aside as " + aside.string(),
                         fw::MessageLevel::Error);
}

// Does nothing without a cloud store. The outcome of a cloud write has no part in the result of a
// save.
void WriteCloud(std::string_view text, ICloudSaveStore* cloud) {
    if (!cloud)
        return;
    PreserveBeforeReplacing(SaveSource::Cloud, 0, cloud);
    cloud->WriteCloudSavedGame(text);
}

// The cloud copy mirrors slot 0 only: the other slots are debug test saves.
void WriteCloudForSlot(int index, std::string_view text, ICloudSaveStore* cloud) {
    if (index == 0)
        WriteCloud(text, cloud);
}

void HandleSaveError() {
    SaveState& state = Shared();
    ++state.failedSaveCount;
    // Compares for equality so the player is told once per run of failures: the third raises the
    // warning, the fourth and fifth do not.
    if (state.failedSaveCount != FailuresBeforeWarning)
        return;
    state.saveErrorWarningTriggered = true;
    // The notifier may be absent, for instance outside a game scene; the flag above is set either
    // way.
    if (std::shared_ptr<INotifier> notifier = Registry().TryRetrieve<INotifier>())
        notifier->ShowSaveError(true);
}

// Returns false so that a save task can log, count and yield its failure in one expression.
bool Fail(std::string_view message) {
    fw::GameLog::Log(message, fw::MessageLevel::Error);
    HandleSaveError();
    Shared().lastState = false;
    return false;
}

void RecordSuccess() {
    SaveState& state = Shared();
    fw::GameLog::Log("good", fw::MessageLevel::Info);
    // Logged before the reset below, as the message needs the old count.
    if (state.failedSaveCount > 0)
        fw::GameLog::Log("autosave_recovered failedSaveCount " + std::to_string(state.failedSaveCount),
                         fw::MessageLevel::Error);
    state.failedSaveCount = 0;
    state.lastState = true;
}

} // namespace

GameSaveManager::GameSaveManager(std::shared_ptr<IGameDataImporter> dataImporter,
                                 std::shared_ptr<IGameDataExporter> dataExporter,
                                 std::shared_ptr<ICloudSaveStore> cloud)
    : _dataImporter(std::move(dataImporter)), _dataExporter(std::move(dataExporter)),
      _cloud(std::move(cloud)) {}

bool GameSaveManager::DoesGameSaveExist() const {
    return fw::FileExists(GetGameSaveLocation(0));
}

bool GameSaveManager::DoesGameSaveExistCloud() const {
    // Empty text counts as no save, which is how DeleteCurrentSave removes the cloud copy.
    return _cloud && !_cloud->ReadCloudSavedGame().empty();
}

// Has three outcomes: a map, an empty optional for a blank save, or an exception. A file that
// exists but cannot be read or parsed is also marked for keeping aside; a missing one throws
// without a mark, since there is nothing to keep.
std::optional<JsonMap> GameSaveManager::RetrieveHashedSaveFromFile(int index) {
    const std::filesystem::path path = GetGameSaveLocation(index);
    if (!fw::FileExists(path))
        throw std::runtime_error("No save file at " + path.string());
    std::optional<std::string> text = fw::ReadAllText(path);
    if (!text) {
        KeepAside(SaveSource::Local, index);
        throw std::runtime_error("Could not read the save file " + path.string());
    }
    try {
        return SimpleJsonImporter::Import(*text, false);
    } catch (const SimpleJsonException&) {
        KeepAside(SaveSource::Local, index);
        // Rethrown after marking, so the caller still learns the cause and decides what to do.
        throw;
    }
}

std::optional<JsonMap> GameSaveManager::RetrieveHashedSaveFromCloud() {
    const std::string text = _cloud ? _cloud->ReadCloudSavedGame() : std::string();
    try {
        return SimpleJsonImporter::Import(text, false);
    } catch (const SimpleJsonException&) {
        KeepAside(SaveSource::Cloud, 0);
        throw;
    }
}

// False covers a missing, blank or unusable copy as well as an inactive one. Asking has a side
// effect: an unusable copy found here is marked for keeping aside.
bool GameSaveManager::IsSavedGameActive(int index) {
    const std::optional<SaveCopy> copy = ReadUsableCopy(SaveSource::Local, index);
    return copy && copy->IsActive();
}

bool GameSaveManager::IsSavedGameActiveCloud() {
    const std::optional<SaveCopy> copy = ReadUsableCopy(SaveSource::Cloud, 0);
    return copy && copy->IsActive();
}

// Turns the failures of both retrieve methods into an empty result with a log line, so one bad
// copy does not stop the other from being chosen.
std::optional<SaveCopy> GameSaveManager::ReadUsableCopy(SaveSource source, int index) {
    const bool local = source == SaveSource::Local;
    // Tested first so that a copy that does not exist, the normal case for a new player, causes no
    // warning.
    if (local ? !fw::FileExists(GetGameSaveLocation(index)) : !DoesGameSaveExistCloud())
        return std::nullopt;
    const std::string_view where = local ? "local save" : "cloud save";
    std::optional<JsonMap> save;
    try {
        save = local ? RetrieveHashedSaveFromFile(index) : RetrieveHashedSaveFromCloud();
    } catch (const std::exception& error) {
        fw::GameLog::Log(
            "The " + std::string(where) +
                " is unusable; it will be kept aside before anything replaces it: " + error.what(),
            fw::MessageLevel::Warning);
        return std::nullopt;
    }
    if (!save) {
        fw::GameLog::Log("The " + std::string(where) + " is blank", fw::MessageLevel::Warning);
        return std::nullopt;
    }
    // Starts with the present time, which stays in place when the save has no stamp or an
    // unreadable one. Such a copy therefore beats one with an older stamp.
    SaveCopy copy{source, index, std::move(*save), fw::LocalDateTime::Now().Text()};
    if (const JsonValue* stamp = copy.Save.Find(SaveConstants::SAVE_TIMESTAMP)) {
        const std::string* text = stamp->AsString();
        // Parsing the stamp and writing it out again brings both copies to one form, which
        // ChooseSaveToLoad relies on when it compares them.
        if (std::optional<fw::LocalDateTime> parsed = fw::LocalDateTime::Parse(text ? *text : std::string()))
            copy.Timestamp = parsed->Text();
        else
            fw::GameLog::Log("The " + std::string(where) +
                                 " has an unreadable timestamp; it counts as made now",
                             fw::MessageLevel::Warning);
    }
    return copy;
}

std::optional<SaveCopy> GameSaveManager::ChooseSaveToLoad(int index) {
    // The cloud copy is read first so that, when neither has a stamp, the
    // local one's "now" is the later and it wins.
    std::optional<SaveCopy> cloud = index == 0 ? ReadUsableCopy(SaveSource::Cloud, 0) : std::nullopt;
    std::optional<SaveCopy> local = ReadUsableCopy(SaveSource::Local, index);
    // Equal stamps go to the local copy. That is the usual case after a save, as both copies are
    // then written from the same text.
    if (local && cloud)
        return local->Timestamp >= cloud->Timestamp ? local : cloud;
    return local ? local : cloud;
}

// Lets the caller find out that a save is broken before it builds a scene for it. The result can
// go to the importing overload that takes a checked game, which spares a second read.
SavedGame GameSaveManager::CheckSaveCanLoad(const SaveCopy& save) {
    try {
        return SavedGameReader::Read(save.Save);
    } catch (...) {
        KeepAside(save.Source, save.Slot);
        // Without this, an autosave of the game now on screen could replace the save that failed
        // to load.
        HoldBackActiveSaves();
        throw;
    }
}

// Wraps both ways of importing. An import can fail with the table half filled, and saving that
// would overwrite the real run, so active saves stay held back until a later import succeeds or
// they are allowed again.
template <typename Import> void GameSaveManager::ImportGuarded(const SaveCopy& save, Import import) {
    try {
        import();
    } catch (...) {
        KeepAside(save.Source, save.Slot);
        HoldBackActiveSaves();
        throw;
    }
    AllowActiveSaves();
}

void GameSaveManager::ImportHashedSaveToState(ITokenContainer& tabletop, IGameEntityStorage& storage,
                                              const SaveCopy& save) {
    ImportGuarded(save, [&] { _dataImporter->ImportSavedGameToState(tabletop, storage, save.Save); });
}

void GameSaveManager::ImportHashedSaveToState(ITokenContainer& tabletop, IGameEntityStorage& storage,
                                              const SaveCopy& save, SavedGame checked) {
    ImportGuarded(save, [&] {
        // Moving is fine here because ImportGuarded calls the lambda once and before this method
        // returns, which also keeps the captured references valid.
        _dataImporter->ImportCheckedGameToState(tabletop, storage, save.Save, std::move(checked));
    });
}

std::optional<SavedCrossSceneState> GameSaveManager::RetrieveSavedCrossSceneState() {
    std::optional<SaveCopy> chosen = ChooseSaveToLoad(0);
    if (!chosen)
        return std::nullopt;
    try {
        return _dataImporter->ImportCrossSceneState(chosen->Save);
    } catch (const std::exception& error) {
        fw::GameLog::Log(std::string("Failed to load game (see exception for details): ") + error.what(),
                         fw::MessageLevel::Error);
        // Marks the copy but does not hold back active saves, since no running game was being
        // filled from it.
        KeepAside(chosen->Source, chosen->Slot);
        return std::nullopt;
    }
}

bool GameSaveManager::SaveGameHasMatchingVersionNumber(const VersionNumber&, bool mobile) {
    std::optional<JsonMap> save;
    try {
        // Bypasses ReadUsableCopy, so a missing local file also arrives in the catch below and
        // gives false.
        save = mobile ? RetrieveHashedSaveFromCloud() : RetrieveHashedSaveFromFile(0);
    } catch (const std::exception& error) {
        fw::GameLog::Log(std::string("Failed to load game (see exception for details): ") + error.what(),
                         fw::MessageLevel::Error);
        return false;
    }
    if (!save)
        return false;
    const JsonValue* metaInfo = save->Find(SaveConstants::SAVE_METAINFO);
    return metaInfo && metaInfo->AsMap() && metaInfo->AsMap()->Contains(SaveConstants::SAVE_VERSIONNUMBER);
}

GameSaveManager::SaveTask GameSaveManager::SaveActiveGame(ActiveSaveExport exportSave, int index,
                                                          bool saveConfig) {
    return WriteActiveSave(std::move(exportSave), index, saveConfig, _cloud);
}

GameSaveManager::SaveTask GameSaveManager::SaveActiveGameAsync(ITokenContainer& tabletop,
                                                               std::shared_ptr<Character> character,
                                                               int index, bool saveConfig) {
    // The task shares ownership of the exporter and character but holds the table by reference, so
    // the table must live until the export has run. Stacks and situations are gathered inside, so
    // they are those of the moment of export, not of the request.
    auto exportSave = [exporter = _dataExporter, &tabletop, character]() -> std::optional<SaveTree> {
        const Registry registry;
        const std::shared_ptr<MetaInfo> metaInfo = registry.Retrieve<MetaInfo>();
        const ElementStackList stacks = tabletop.GetElementStacksManager().GetStacks();
        const std::vector<std::shared_ptr<SituationController>> situations =
            registry.Retrieve<SituationsCatalogue>()->GetRegisteredSituations();
        // Without a character the exporter gets null for both the character and the decks.
        return exporter->GetSaveHashTable(*metaInfo, character.get(), &stacks, &situations,
                                          character ? &character->DeckInstances() : nullptr);
    };
    return WriteActiveSave(std::move(exportSave), index, saveConfig, _cloud);
}

// The save tasks are static and hold their own share of what they use, so
// a task outlives the manager that started it without harm.
GameSaveManager::SaveTask GameSaveManager::WriteActiveSave(ActiveSaveExport exportSave, int index,
                                                           bool saveConfig,
                                                           std::shared_ptr<ICloudSaveStore> cloud) {
    bool waited = false;
    // Each resume tests the flag once and gives control back, so the game keeps running while
    // another save finishes.
    while (Shared().savePending) {
        waited = true;
        co_yield std::nullopt;
    }
    if (waited) {
        // The save that was in progress when this request came covers it.
        fw::GameLog::Log("waitSave", fw::MessageLevel::Info);
        // Nothing is exported or written on this path. If three requests wait for the same save,
        // all three can report its result.
        co_yield Shared().lastState;
        co_return;
    }

    if (Shared().activeSavesHeldBack) {
        // Not a failure of saving: nothing is written, and nothing counts
        // towards the save-error warning.
        fw::GameLog::Log("An active save is held back: the saved game failed to load and stays as it was",
                         fw::MessageLevel::Warning);
        co_yield false;
        co_return;
    }

    // No yield lies between the test of the flag and this line, so no other task can slip in.
    // Being declared before the future also matters: if the task is dropped, the future is
    // destroyed first and waits for its worker, and the flag is cleared after that.
    PendingSave pending;
    std::optional<std::string> text;
    // A coroutine may not yield inside a catch handler, so the error is kept here and reported
    // once the handler has been left.
    std::string exportError;
    try {
        // An empty tree is a refusal, not an exception. Both leave the text unset, so one test
        // below handles them.
        if (std::optional<SaveTree> tree = exportSave()) {
            (*tree)[SaveConstants::SAVE_TIMESTAMP] = fw::LocalDateTime::Now().Text();
            text = WriteText(*tree);
        } else {
            exportError = "the game refused to be saved";
        }
    } catch (const std::exception& error) {
        exportError = error.what();
    }
    if (!text) {
        // Ended before the yield, because the task stays suspended there and would otherwise block
        // later saves until it is destroyed.
        pending.End();
        co_yield Fail("Failed to build the save: " + exportError);
        co_return;
    }

    // Has to precede the worker, or the rename could carry off the new file instead of the old
    // one.
    PreserveBeforeReplacing(SaveSource::Local, index, cloud.get());
    // The worker gets its own copy of the text and nothing else: the game
    // goes on changing while it writes.
    std::future<bool> write =
        std::async(std::launch::async, [path = GetGameSaveLocation(index), copy = *text] {
            return fw::WriteFileAtomically(path, copy);
        });
    // Yields at least once, even if the write is already done. The wait of zero seconds just
    // polls, so the game does not stall on the disk.
    do {
        co_yield std::nullopt;
    } while (write.wait_for(std::chrono::seconds(0)) != std::future_status::ready);

    bool written = false;
    try {
        // An exception thrown in the worker comes out of get, and counts as a failed write.
        written = write.get();
    } catch (const std::exception&) {
        written = false;
    }
    // The cloud copy is written even when the local write failed: it is then
    // the only place the new save lives.
    WriteCloudForSlot(index, *text, cloud.get());
    if (saveConfig)
        Config::Instance().Write();
    // The flag falls before the result is recorded, but with no yield in between, so a waiting
    // request cannot pick up an outdated result.
    pending.End();
    if (!written) {
        co_yield Fail("Failed to save game to temporary save file (see exception for details)");
        co_return;
    }
    RecordSuccess();
    co_yield true;
}

GameSaveManager::SaveTask GameSaveManager::SaveInactiveGame(std::shared_ptr<Legacy> withActiveLegacy,
                                                            bool saveConfig) {
    return WriteInactiveSave(std::move(withActiveLegacy), saveConfig, _dataExporter, _cloud);
}

GameSaveManager::SaveTask GameSaveManager::WriteInactiveSave(std::shared_ptr<Legacy> withActiveLegacy,
                                                             bool saveConfig,
                                                             std::shared_ptr<IGameDataExporter> exporter,
                                                             std::shared_ptr<ICloudSaveStore> cloud) {
    // Unlike an active save, this one still writes after waiting: the save it waited for holds
    // different content. It also ignores the hold-back, as it ends the run instead of continuing
    // it.
    while (Shared().savePending)
        co_yield std::nullopt;

    PendingSave pending;
    std::string text;
    // Kept for after the handler for the same reason as in WriteActiveSave.
    std::string buildError;
    try {
        SaveTree tree = exporter->GetHashtableForExtragameState(std::move(withActiveLegacy));
        tree[SaveConstants::SAVE_TIMESTAMP] = fw::LocalDateTime::Now().Text();
        text = WriteText(tree);
    } catch (const std::exception& error) {
        buildError = error.what();
    }
    if (!buildError.empty()) {
        pending.End();
        co_yield Fail("Failed to build the between-runs save: " + buildError);
        co_return;
    }
    PreserveBeforeReplacing(SaveSource::Local, 0, cloud.get());
    // Written directly, without a worker, so once the waiting is over the task reaches its result
    // in a single resume.
    const bool written = fw::WriteFileAtomically(GetGameSaveLocation(0), text);
    // Does not depend on the local result, so the cloud can still receive the new state when the
    // disk write fails.
    WriteCloudForSlot(0, text, cloud.get());
    if (saveConfig)
        Config::Instance().Write();
    pending.End();
    if (!written) {
        co_yield Fail("Failed to write the between-runs save");
        co_return;
    }
    RecordSuccess();
    co_yield true;
}

// Sends the text to the cloud alone: no local file, failure count or pending flag is involved. An
// unusable cloud copy is still kept aside first.
void GameSaveManager::SaveMobileGame(std::string_view saveJson) {
    WriteCloud(saveJson, _cloud.get());
}

std::string GameSaveManager::GetGameSaveLocation(int index) {
    // Index 0 gives "/save.txt" and index 2 gives "/save_2.txt", both below the persistent data
    // folder.
    std::string name = "/save";
    if (index != 0)
        name += "_" + std::to_string(index);
    return fw::PersistentData::Folder().string() + name + ".txt";
}

void GameSaveManager::DeleteCurrentSave() {
    // A marked save is renamed first, so the delete that follows does not destroy it.
    PreserveBeforeReplacing(SaveSource::Local, 0, _cloud.get());
    fw::DeleteFile(GetGameSaveLocation(0));
    // There is no delete call for the cloud here; empty text takes its place and reads as no save
    // afterwards.
    WriteCloud("", _cloud.get());
}

int GameSaveManager::FailedSaveCount() {
    return Shared().failedSaveCount;
}
bool GameSaveManager::SaveErrorWarningTriggered() {
    return Shared().saveErrorWarningTriggered;
}
// The failure count stays as it is. After three failures and this call, the warning returns only
// after a success and three new failures.
void GameSaveManager::ClearSaveErrorWarning() {
    Shared().saveErrorWarningTriggered = false;
}
bool GameSaveManager::SavePending() {
    return Shared().savePending;
}
bool GameSaveManager::ActiveSavesHeldBack() {
    return Shared().activeSavesHeldBack;
}
// Stays in force until an import succeeds or AllowActiveSaves is called; finished saves do not
// lift it.
void GameSaveManager::HoldBackActiveSaves() {
    Shared().activeSavesHeldBack = true;
}
void GameSaveManager::AllowActiveSaves() {
    Shared().activeSavesHeldBack = false;
}
// False until a first save has succeeded, so it cannot tell "none yet" from "failed".
bool GameSaveManager::LastState() {
    return Shared().lastState;
}
// Replaces the whole state, including the marks for copies to keep aside, so call it between saves
// and not while a task is under way.
void GameSaveManager::ResetForTests() {
    Shared() = SaveState{};
}

} // namespace kestal
