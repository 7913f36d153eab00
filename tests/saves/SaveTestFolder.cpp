/*
 * Gives each test a manager over its own folder, with fakes for the cloud, notifier, importer and
 * exporter. Slot helpers go through the manager's own path rule, and save tasks are stepped as a
 * frame loop would step them.
 */
#include "tests/saves/SaveTestFolder.h"

#include "content/services/Registry.h"
#include "framework/Files.h"
#include "framework/PersistentData.h"

#include <chrono>
#include <thread>

namespace kestal::test {

void SaveTestFolder::SetUp() {
    // The folder is set first, so that the manager and the slot paths resolve inside the temporary
    // folder.
    fw::PersistentData::SetFolder(_folder);
    _cloud = std::make_shared<FakeCloudSaveStore>();
    _notifier = std::make_shared<FakeNotifier>();
    Registry().Register<INotifier>(_notifier);
    _importer = std::make_shared<RecordingImporter>();
    _exporter = std::make_shared<ScriptedExporter>();
    _manager = std::make_unique<GameSaveManager>(_importer, _exporter, _cloud);
}

void SaveTestFolder::TearDown() {
    _manager.reset();
}

std::filesystem::path SaveTestFolder::SlotPath(int index) const {
    return GameSaveManager::GetGameSaveLocation(index);
}

void SaveTestFolder::WriteSlot(int index, const std::string& text) const {
    ASSERT_TRUE(fw::WriteFileAtomically(SlotPath(index), text));
}

std::optional<std::string> SaveTestFolder::ReadSlot(int index) const {
    return fw::ReadAllText(SlotPath(index));
}

// The kind shows in one key: elementStacks for an active game, availablelegacies for the state
// between runs.
std::string SaveTestFolder::SaveText(bool active, const std::string& timestamp) {
    std::string text = "{\"metainfo\": {\"VERSIONNUMBER\": \"2026.12.a.1\"},";
    text += active ? "\"elementStacks\": {}," : "\"availablelegacies\": {\"L1\": \"L1\"},";
    if (!timestamp.empty())
        text += "\"timestamp\": \"" + timestamp + "\"";
    return text + "}";
}

void SaveTestFolder::RunFramesUntil(const std::function<bool()>& frame) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The frame runs before the deadline is looked at, so it is called at least once.
    while (!frame()) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "the save task never finished";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::optional<bool> SaveTestFolder::RunToEnd(GameSaveManager::SaveTask& task, int* frames) {
    std::optional<bool> result;
    int steps = 0;
    RunFramesUntil([&] {
        // A task that ends without yielding a value stops the loop too, and the result stays
        // empty.
        if (!task.Next())
            return true;
        ++steps;
        result = task.Value();
        return result.has_value();
    });
    // The count includes the frame that gave the result, and is left untouched when there was
    // none.
    if (frames && result)
        *frames = steps;
    return result;
}

} // namespace kestal::test
