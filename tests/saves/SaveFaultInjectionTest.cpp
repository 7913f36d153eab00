#include "content/json/SimpleJsonImporter.h"
#include "tests/saves/SaveTestFolder.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kestal::test {
namespace {

constexpr std::size_t StacksPerSave = 600;

// A save of generation n: big enough that writing it takes a while, so that
// kills land inside the write as well as before and after it.
SaveTree GenerationTree(int generation) {
    SaveTree stacks = SaveTree::object();
    const std::string journal(1000, 'j');
    for (std::size_t i = 0; i < StacksPerSave; ++i)
        stacks[std::to_string(i) + "_0_" + std::to_string(generation)] = {
            {"elementId", "fragment"}, {"quantity", generation}, {"illuminations", {{"journal", journal}}}};
    return SaveTree{{"metainfo", {{"VERSIONNUMBER", "2026.12.a.1"}}},
                    {"characterDetails", {{"name", std::to_string(generation)}}},
                    {"elementStacks", std::move(stacks)}};
}

class SaveFaultInjectionTest : public SaveTestFolder {
protected:
    // Runs one whole save of that generation in a child process and returns
    // the child's id; the child exits 0 once the save reported success.
    pid_t StartSaveInChild(int generation) {
        const pid_t child = ::fork();
        if (child == 0) {
            GameSaveManager manager(_importer, _exporter, nullptr);
            GameSaveManager::SaveTask task = manager.SaveActiveGame(
                [generation] { return std::optional<SaveTree>(GenerationTree(generation)); }, 0, false);
            std::optional<bool> result = RunToEnd(task);
            ::_exit(result == true ? 0 : 1);
        }
        return child;
    }

    // The generation of the save on disk; fails the test unless the save is
    // there and reads completely.
    int GenerationOnDisk() const {
        const std::optional<std::string> text = ReadSlot(0);
        if (!text) {
            ADD_FAILURE() << "no save file";
            return -1;
        }
        try {
            const std::optional<JsonMap> save = SimpleJsonImporter::Import(*text, false);
            const JsonValue* stacks = save ? save->Find("elementStacks") : nullptr;
            if (!stacks || !stacks->AsMap() || stacks->AsMap()->size() != StacksPerSave) {
                ADD_FAILURE() << "the save is incomplete";
                return -1;
            }
            return std::stoi(*save->Find("characterDetails")->AsMap()->Find("name")->AsString());
        } catch (const std::exception& error) {
            ADD_FAILURE() << "the save does not read: " << error.what();
            return -1;
        }
    }
};

TEST_F(SaveFaultInjectionTest, AKilledSaveLeavesThePreviousOrTheNewSave) {
    // Generation 1 saved in full, timing it to know where kills can land.
    const auto start = std::chrono::steady_clock::now();
    const pid_t first = StartSaveInChild(1);
    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const auto fullSave =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    ASSERT_EQ(GenerationOnDisk(), 1);

    std::mt19937 random(20261227);
    std::uniform_int_distribution<long long> when(0, fullSave.count() * 5 / 4);
    int onDisk = 1;
    int completed = 0;
    for (int attempt = 0; attempt < 200; ++attempt) {
        const int next = onDisk + 1;
        const pid_t child = StartSaveInChild(next);
        std::this_thread::sleep_for(std::chrono::microseconds(when(random)));
        ::kill(child, SIGKILL);
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        completed += WIFEXITED(status) ? 1 : 0;

        const int found = GenerationOnDisk();
        ASSERT_TRUE(found == onDisk || found == next)
            << "attempt " << attempt << " left generation " << found << " while " << onDisk << " or " << next
            << " was expected";
        onDisk = found;
    }
    // Kills that all landed before or after the write would prove nothing.
    EXPECT_GT(onDisk, 1) << "no killed save ever got its file in place";
    EXPECT_LT(completed, 200) << "no save was ever interrupted";
}

} // namespace
} // namespace kestal::test
