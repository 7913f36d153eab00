/*
 * Checks wildcard matching of file names and the behaviour of file streams on disk. The matcher is
 * driven by a table of name and pattern pairs. The stream tests share a fixture that gives each
 * test its own temporary folder; they check what each open mode does with an existing or absent
 * file, and how the register behind FileStream::IsWriting fills and empties. That register is
 * static, so a writer left open by one test would upset later tests in the same process.
 */
#include "framework/Files.h"
#include "platform/support/io/FileStream.h"
#include "platform/support/io/Utils.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace kestal::io {
namespace {

// The name also becomes the suffix of the generated test name, so it must be unique and hold only
// letters, digits and underscores.
struct MatchCase {
    const char* name;
    std::string file;
    std::string pattern;
    bool matches;
};

class MatchIOTest : public ::testing::TestWithParam<MatchCase> {};

// Text after a marker is taken at its first occurrence, with no second try further on. For
// "a.txt.txt" against "*.txt" the star stops at index 1, the trailing ".txt" is left over, and the
// match fails.
TEST_P(MatchIOTest, MatchesForwardOnly) {
    EXPECT_EQ(Utils::MatchIO(GetParam().file, GetParam().pattern), GetParam().matches);
}

// The two cases with an embedded NUL pass an explicit length, because a string built from a plain
// literal would end at the NUL. The pattern would then shrink to "*", which matches "save.txt",
// and the case would test nothing about NULs.
INSTANTIATE_TEST_SUITE_P(Patterns, MatchIOTest,
                         ::testing::ValuesIn(std::vector<MatchCase>{
                             {"StarExtension", "save.txt", "*.txt", true},
                             {"OtherExtension", "save.txt", "*.json", false},
                             {"FirstOccurrenceOnly", "a.txt.txt", "*.txt", false},
                             {"QuestionMayMatchNothing", "ab", "a?b", true},
                             {"QuestionMatchesAtMostOne", "abcb", "a?b", false},
                             {"QuestionMatchesOne", "acb", "a?b", true},
                             {"Exact", "config.ini", "config.ini", true},
                             {"LoneStar", "anything", "*", true},
                             {"LoneQuestionOneCharacter", "a", "?", true},
                             {"LoneQuestionTwoCharacters", "ab", "?", false},
                             {"TrailingMarkersMatchTheEnd", "save", "save*?", true},
                             {"NameLongerThanPattern", "save.txt", "save", false},
                             {"PatternEndingInDots", "save..", "save..", false},
                             {"PatternClimbingOut", "x", "../*", false},
                             {"PatternClimbingOutBackwards", "x", "..\\*", false},
                             {"NameWithNul", std::string("save\0.txt", 9), "*.txt", false},
                             {"PatternWithNul", "save.txt", std::string("*\0.txt", 6), false},
                             {"Empty", "", "", true},
                         }),
                         [](const auto& testInfo) { return testInfo.param.name; });

TEST(UtilsTest, NextMarkerIndexFindsTheFirstOfAnyMarker) {
    // The lowest index over all markers counts, whichever marker it is: the question mark at 2
    // comes before the star at 4.
    EXPECT_EQ(Utils::NextMarkerIndex("ab?c*d", Utils::searchPatternMarkers), 2);
    EXPECT_EQ(Utils::NextMarkerIndex("*", Utils::searchPatternMarkers), 0);
    EXPECT_EQ(Utils::NextMarkerIndex("plain", Utils::searchPatternMarkers), -1);
}

class FileStreamTest : public ::testing::Test {
protected:
    // The process id keeps parallel test processes apart, and the counter keeps apart the fixtures
    // made within one process.
    FileStreamTest() {
        static std::atomic<int> counter{0};
        folder = std::filesystem::temp_directory_path() /
                 ("kestal-io-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(folder);
    }
    // Runs after the test body has ended, so streams local to the body are already closed when the
    // folder goes.
    ~FileStreamTest() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

TEST_F(FileStreamTest, AStreamOpenForWritingIsInTheRegisterUntilClosed) {
    EXPECT_FALSE(FileStream::IsWriting());
    {
        // A failed open does not throw; it leaves an object whose IsOpen is false.
        FileStream reader(folder / "missing", FileMode::Open, FileAccess::Read);
        EXPECT_FALSE(reader.IsOpen());
        FileStream writer(folder / "a.txt", FileMode::Create, FileAccess::Write);
        ASSERT_TRUE(writer.IsOpen());
        EXPECT_TRUE(FileStream::IsWriting());
        // Stays open past the writer's Close, so the following check proves that readers do not
        // count as writing.
        FileStream readBack(folder / "a.txt", FileMode::Open, FileAccess::Read);
        writer.Close();
        EXPECT_FALSE(FileStream::IsWriting()) << "a stream open for reading is not a write";
        writer.Close();
        EXPECT_FALSE(FileStream::IsWriting());
        // Deliberately not closed by hand: the check after the block then depends on the
        // destructor alone.
        FileStream forgotten(folder / "b.txt", FileMode::Create, FileAccess::Write);
        EXPECT_TRUE(FileStream::IsWriting());
    }
    EXPECT_FALSE(FileStream::IsWriting()) << "a stream that goes out of scope leaves the register";
}

TEST_F(FileStreamTest, StreamsOfManyThreadsKeepTheRegisterRight) {
    std::vector<std::thread> threads;
    // Each thread reuses a file of its own, so the threads share only the register. It takes 1600
    // opens and closes in all; one lost removal would leave IsWriting true after the joins.
    for (int thread = 0; thread < 8; ++thread)
        threads.emplace_back([this, thread] {
            for (int i = 0; i < 200; ++i) {
                FileStream stream(folder / ("t" + std::to_string(thread)), FileMode::Create,
                                  FileAccess::Write);
                stream.Write("x");
            }
        });
    for (std::thread& worker : threads)
        worker.join();
    EXPECT_FALSE(FileStream::IsWriting());
}

// A null text after the run means that the file's content is not checked.
struct ModeCase {
    const char* name;
    FileMode mode;
    FileAccess access;
    bool fileExists;
    bool opens;
    // The file after writing "new" (when it opens for writing).
    const char* after;
};

class FileModeTest : public FileStreamTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(FileModeTest, OpensAsTheModeSays) {
    const ModeCase& mode = GetParam();
    const std::filesystem::path file = folder / "f.txt";
    if (mode.fileExists) {
        ASSERT_TRUE(fw::WriteFileAtomically(file, "old text"));
    }
    {
        // The inner block ends the stream's life before the file is read back, so the comparison
        // sees what a closed stream left on disk.
        FileStream stream(file, mode.mode, mode.access);
        EXPECT_EQ(stream.IsOpen(), mode.opens);
        // Streams that were refused skip the write, and the old text must then still be there.
        if (stream.CanWrite()) {
            EXPECT_TRUE(stream.Write("new"));
        }
    }
    if (mode.after) {
        EXPECT_EQ(fw::ReadAllText(file), mode.after);
    }
}

// With "old text" on disk, Open overwrites three characters and keeps the rest ("new text"),
// Append gives "old textnew", and Create and Truncate leave just "new". Append is refused when
// reading is asked for as well.
INSTANTIATE_TEST_SUITE_P(
    Modes, FileModeTest,
    ::testing::ValuesIn(std::vector<ModeCase>{
        {"CreateNewRefusesAnExistingFile", FileMode::CreateNew, FileAccess::Write, true, false, "old text"},
        {"CreateNewMakesOne", FileMode::CreateNew, FileAccess::Write, false, true, "new"},
        {"CreateReplaces", FileMode::Create, FileAccess::Write, true, true, "new"},
        {"OpenNeedsTheFile", FileMode::Open, FileAccess::Read, false, false, nullptr},
        {"OpenWritesOverTheStart", FileMode::Open, FileAccess::Write, true, true, "new text"},
        {"OpenOrCreateMakesOne", FileMode::OpenOrCreate, FileAccess::ReadWrite, false, true, "new"},
        {"TruncateEmpties", FileMode::Truncate, FileAccess::Write, true, true, "new"},
        {"AppendAddsAtTheEnd", FileMode::Append, FileAccess::Write, true, true, "old textnew"},
        {"AppendOnlyWrites", FileMode::Append, FileAccess::ReadWrite, true, false, "old text"},
    }),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST_F(FileStreamTest, ReadsWhatWasWritten) {
    ASSERT_TRUE(fw::WriteFileAtomically(folder / "r.txt", "abcdef"));
    FileStream stream(folder / "r.txt", FileMode::Open, FileAccess::Read);
    EXPECT_FALSE(stream.CanWrite());
    // A write on a reading stream reports false and does not move the position: the next read
    // still starts at "a".
    EXPECT_FALSE(stream.Write("x"));
    EXPECT_EQ(stream.Read(4), "abcd");
    // Only two of the six characters remain, so a read may return less than was asked for; an
    // empty string marks the end.
    EXPECT_EQ(stream.Read(4), "ef");
    EXPECT_EQ(stream.Read(4), "");
}

} // namespace
} // namespace kestal::io
