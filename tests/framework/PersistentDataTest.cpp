/*
 * Checks which folder PersistentData picks for saved data, that it stays put, and what it reports
 * when the folder is unusable. The choice depends on environment variables and is remembered
 * between calls, so a test sets the variables first, then calls ResetForTests, then asks for the
 * folder. EnvironmentGuard puts the variables back, and TempFolder gives the tests a place of
 * their own on disk. All of this is state of the whole process, so a test that leaves any of it
 * behind would change the outcome of later ones.
 */
#include "framework/PersistentData.h"

#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

namespace kestal::fw {
namespace {

// Sets or clears environment variables for one test and puts them back.
class EnvironmentGuard {
public:
    // A null value removes the variable. The old value is saved at the first call for a name only;
    // saving again at a second call would record the test's own value as the one to restore. It is
    // copied into a string because setenv may invalidate the pointer that getenv returned.
    void Set(const char* name, const char* value) {
        if (!_saved.contains(name)) {
            const char* old = std::getenv(name);
            _saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // The reset comes after the variables are back, so the next lookup starts from the real
    // environment.
    ~EnvironmentGuard() {
        for (const auto& [name, value] : _saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        PersistentData::ResetForTests();
    }

private:
    std::map<std::string, std::optional<std::string>> _saved;
};

// In dataDir and xdg, null means the variable is not set, which differs from an empty string: that
// sets it to nothing. The name becomes part of the test's name, so it may hold only letters,
// digits and underscores.
struct FolderCase {
    const char* name;
    const char* dataDir;
    const char* xdg;
    const char* expectedBelowHome; // relative to the test's HOME/XDG base
};

class PersistentDataTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(PersistentDataTest, ResolvesTheFolder) {
    // Declared before the guard, so the guard restores the environment first and the folder goes
    // last.
    test::TempFolder home;
    EnvironmentGuard environment;
    auto base = home.Path().string();
    environment.Set("HOME", base.c_str());
    std::string dataDir = GetParam().dataDir ? base + "/" + GetParam().dataDir : "";
    environment.Set("KESTAL_DATA_DIR", GetParam().dataDir ? dataDir.c_str() : nullptr);
    std::string xdg = GetParam().xdg ? std::string(GetParam().xdg) : "";
    // An absolute value is moved below the test's own folder, so "/xdg" becomes base + "/xdg" and
    // nothing is made at the root of the disk. A relative value is passed on as it is, since the
    // case is about its being ignored.
    if (xdg.starts_with("/"))
        xdg = base + xdg;
    environment.Set("XDG_DATA_HOME", GetParam().xdg ? xdg.c_str() : nullptr);
    PersistentData::ResetForTests();

    auto folder = PersistentData::Folder();
    EXPECT_EQ(folder, home.Path() / GetParam().expectedBelowHome);
    // Asking for the folder must also create it, as nothing in the test does.
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

INSTANTIATE_TEST_SUITE_P(Cases, PersistentDataTest,
                         ::testing::ValuesIn(std::vector<FolderCase>{
                             {"ExplicitFolderWins", "explicit", "/xdg", "explicit"},
                             {"AbsoluteXdg", nullptr, "/xdg", "xdg/kestal"},
                             {"EmptyXdgIsUnset", nullptr, "", ".local/share/kestal"},
                             {"RelativeXdgIsUnset", nullptr, "relative/data", ".local/share/kestal"},
                             {"NothingSet", nullptr, nullptr, ".local/share/kestal"},
                         }),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(PersistentDataOverrideTest, SetFolderOverridesTheEnvironment) {
    test::TempFolder folder;
    PersistentData::SetFolder(folder.Path() / "data");
    EXPECT_EQ(PersistentData::Folder(), folder.Path() / "data");
    PersistentData::ResetForTests();
}

// The working folder may change after start-up; the data folder must not
// move with it.
TEST(PersistentDataOverrideTest, RelativeDataDirIsMadeAbsoluteOnce) {
    test::TempFolder work;
    test::TempFolder elsewhere;
    const std::filesystem::path before = std::filesystem::current_path();
    EnvironmentGuard environment;
    environment.Set("KESTAL_DATA_DIR", "relative/data");
    PersistentData::ResetForTests();
    // The working folder changes after the reset and before the first lookup, so the relative path
    // must resolve against work. The second lookup runs from elsewhere and has to return the
    // remembered path, not elsewhere / "relative/data".
    std::filesystem::current_path(work.Path());
    const std::filesystem::path folder = PersistentData::Folder();
    std::filesystem::current_path(elsewhere.Path());
    const std::filesystem::path later = PersistentData::Folder();
    // Put back before the checks and before the temporary folders go out of scope, since the
    // working folder is shared by the whole process.
    std::filesystem::current_path(before);

    EXPECT_TRUE(folder.is_absolute());
    EXPECT_EQ(folder, work.Path() / "relative/data");
    EXPECT_EQ(later, folder);
}

// Each way the folder can be unusable gives a message naming it and why;
// a usable folder gives none and keeps no trace of the check.
TEST(PersistentDataProblemTest, NamesTheFolderAndWhyItCannotBeUsed) {
    test::TempFolder temp;
    const std::filesystem::path file = temp.Path() / "a-file";
    std::ofstream(file) << "x";
    // The first folder does not exist yet and must be accepted. The second path is a plain file.
    // The third would lie inside that file, so making it fails with the system's own text for the
    // error.
    const std::vector<std::pair<std::filesystem::path, std::optional<std::string>>> cases = {
        {temp.Path() / "fresh", std::nullopt},
        {file, " is not a folder"},
        {file / "data", " cannot be made: Not a directory"},
    };
    for (const auto& [folder, reason] : cases) {
        PersistentData::SetFolder(folder);
        const std::optional<std::string> problem = PersistentData::Problem();
        // The streamed *problem is evaluated only when the comparison with nullopt has failed, and
        // then there is a value to read.
        if (reason)
            EXPECT_EQ(problem, "The data folder \"" + folder.string() + "\"" + *reason);
        else
            EXPECT_EQ(problem, std::nullopt) << *problem;
    }
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "fresh/.kestal-write-check"));
    PersistentData::ResetForTests();
}

// A folder the game may not write to (as a read-only mount would be). The
// superuser may write anywhere, so the check runs as an ordinary user then.
TEST(PersistentDataProblemTest, ReadOnlyFolderCannotBeWritten) {
    test::TempFolder temp;
    const std::filesystem::path folder = temp.Path() / "read-only";
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(
        folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                    std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                    std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    // In this style the child process runs the test again from its start instead of carrying on
    // from a fork. It sets up its own folder, so the pattern below leaves the beginning of the
    // path open.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child ends with 0 when a problem was found, 1 when there was none and 2 when it could
    // not give up its superuser rights. The group is changed before the user, because an ordinary
    // user may no longer change it.
    EXPECT_EXIT(
        {
            constexpr uid_t nobody = 65534;
            if (::geteuid() == 0 && (::setgid(nobody) != 0 || ::setuid(nobody) != 0))
                std::_Exit(2);
            PersistentData::SetFolder(folder);
            const std::optional<std::string> problem = PersistentData::Problem();
            std::fputs(problem.value_or("no problem").c_str(), stderr);
            std::_Exit(problem ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "The data folder \".*read-only\" cannot be written: Permission denied");
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    PersistentData::ResetForTests();
}

} // namespace
} // namespace kestal::fw
