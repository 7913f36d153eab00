#include "framework/PersistentData.h"

#include "tests/framework/TempFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

namespace kestal::fw {
namespace {

// Sets or clears environment variables for one test and puts them back.
class EnvironmentGuard {
public:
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

struct FolderCase {
    const char* name;
    const char* dataDir;
    const char* xdg;
    const char* expectedBelowHome; // relative to the test's HOME/XDG base
};

class PersistentDataTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(PersistentDataTest, ResolvesTheFolder) {
    testing::TempFolder home;
    EnvironmentGuard environment;
    auto base = home.Path().string();
    environment.Set("HOME", base.c_str());
    std::string dataDir = GetParam().dataDir ? base + "/" + GetParam().dataDir : "";
    environment.Set("KESTAL_DATA_DIR", GetParam().dataDir ? dataDir.c_str() : nullptr);
    std::string xdg = GetParam().xdg ? std::string(GetParam().xdg) : "";
    if (xdg.starts_with("/"))
        xdg = base + xdg;
    environment.Set("XDG_DATA_HOME", GetParam().xdg ? xdg.c_str() : nullptr);
    PersistentData::ResetForTests();

    auto folder = PersistentData::Folder();
    EXPECT_EQ(folder, home.Path() / GetParam().expectedBelowHome);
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
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PersistentDataOverrideTest, SetFolderOverridesTheEnvironment) {
    testing::TempFolder folder;
    PersistentData::SetFolder(folder.Path() / "data");
    EXPECT_EQ(PersistentData::Folder(), folder.Path() / "data");
    PersistentData::ResetForTests();
}

} // namespace
} // namespace kestal::fw
