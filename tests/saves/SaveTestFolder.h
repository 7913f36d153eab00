#pragma once

#include "saves/GameSaveManager.h"
#include "saves/IGameDataExporter.h"
#include "saves/IGameDataImporter.h"
#include "tests/saves/FakeCloudSaveStore.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/FakeNotifier.h"
#include "tests/support/RulesTest.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace kestal::test {

// An exporter whose between-runs map is whatever the test says (or a throw).
class ScriptedExporter : public IGameDataExporter {
public:
    std::optional<SaveTree> GetSaveHashTable(const MetaInfo&, const Character*,
                                             const std::vector<std::shared_ptr<IElementStack>>*,
                                             const std::vector<std::shared_ptr<SituationController>>*,
                                             const std::vector<std::shared_ptr<IDeckInstance>>*) override {
        return std::nullopt;
    }
    SaveTree GetHashTableForStacks(const std::vector<std::shared_ptr<IElementStack>>&) override { return {}; }
    SaveTree GetHashTableForSituationNotes(const SituationNotes&) override { return {}; }
    SaveTree GetHashtableForExtragameState(std::shared_ptr<Legacy>) override { return BetweenRuns(); }

    std::function<SaveTree()> BetweenRuns = [] { return SaveTree{{"availablelegacies", {{"L1", "L1"}}}}; };
};

// An importer that remembers what it was given and can be told to throw.
class RecordingImporter : public IGameDataImporter {
public:
    void ImportSavedGameToState(ITokenContainer&, IGameEntityStorage&, const JsonMap& htSave) override {
        Imported = htSave;
        if (Throw)
            throw std::runtime_error("the save names a record that does not exist");
    }
    SavedCrossSceneState ImportCrossSceneState(const JsonMap& htSave) override {
        Imported = htSave;
        if (Throw)
            throw std::runtime_error("the save names a record that does not exist");
        return {};
    }

    std::optional<JsonMap> Imported;
    bool Throw = false;
};

// A fresh persistent-data folder, save state, registry and cloud per test,
// with a save manager over them.
class SaveTestFolder : public RulesTest {
public:
    // A small save text of the given kind with the given stamp (none when "").
    static std::string SaveText(bool active, const std::string& timestamp);

protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path SlotPath(int index) const;
    void WriteSlot(int index, const std::string& text) const;
    std::optional<std::string> ReadSlot(int index) const;
    // Calls frame() like a frame loop does, a millisecond apart so the
    // writer thread gets time, until it returns true; a failure when ten
    // seconds pass first. Bounded by time, not by a count of frames, which an
    // optimised build runs through before a file is synced.
    static void RunFramesUntil(const std::function<bool()>& frame);
    // Steps a save task once a frame until it yields its result.
    static std::optional<bool> RunToEnd(GameSaveManager::SaveTask& task, int* frames = nullptr);

    CapturedLog _log;
    TempFolder _temporary{"saves"};
    const std::filesystem::path _folder = _temporary.Path();
    std::shared_ptr<FakeCloudSaveStore> _cloud;
    std::shared_ptr<FakeNotifier> _notifier;
    std::shared_ptr<RecordingImporter> _importer;
    std::shared_ptr<ScriptedExporter> _exporter;
    std::unique_ptr<GameSaveManager> _manager;
};

} // namespace kestal::test
