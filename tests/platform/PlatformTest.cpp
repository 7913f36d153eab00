/*
 * Gives each test a fresh data folder, reset statics, the English strings and a local games
 * service, and clears them away again at the end. The helpers talk to the service through files in
 * its folder: control settings and planted snapshots go in, reports and snapshot bytes are read
 * back. Restart resets only the objects and settings in memory, so a second session in the same
 * test finds what the first one wrote.
 */
#include "tests/platform/PlatformTest.h"

#include "content/language/LanguageManager.h"
#include "content/language/LanguageTable.h"
#include "content/services/Config.h"
#include "content/services/KestalUtility.h"
#include "content/services/Registry.h"
#include "framework/App.h"
#include "framework/Assets.h"
#include "framework/Files.h"
#include "framework/GameLog.h"
#include "framework/GameObject.h"
#include "framework/PersistentData.h"
#include "framework/StoredSettings.h"
#include "framework/World.h"
#include "platform/editions/MobileManager.h"
#include "platform/social/SocialManager.h"

#include <atomic>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

namespace kestal::test {

namespace {

void ResetStatics() {
    fw::App::ResetForTests();
    SocialManager::ResetForTests();
    Config::ResetForTests();
    KestalUtility::ResetForTests();
    fw::GameLog::ResetForTests();
    LanguageTable::ResetForTests();
    LanguageManager::ResetForTests();
    Registry::ResetForTests();
    fw::StoredSettings::ResetForTests();
    fw::Assets::ResetForTests();
}

} // namespace

PlatformTest::PlatformTest() {
    // Process id and counter together keep the folders apart, both between tests of one run and
    // between test processes running side by side.
    static std::atomic<int> counter{0};
    folder = std::filesystem::temp_directory_path() /
             ("kestal-platform-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids are reused, so a folder of the same name may be left from an earlier run.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ResetStatics();
    fw::PersistentData::SetFolder(folder);
    // This has to follow ResetStatics, which resets the assets too, and come before LoadCulture,
    // which reads the strings from here.
    fw::Assets::SetRoot(std::filesystem::path(KESTAL_SOURCE_DIR) / "resources");
    LanguageTable::LoadCulture("en");
    service = std::make_shared<LocalGamesService>(folder);
}

PlatformTest::~PlatformTest() {
    ResetStatics();
    fw::PersistentData::ResetForTests();
    // With an error code remove_all reports failure instead of throwing, which matters in a
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void PlatformTest::Control(const std::string& json) const {
    std::filesystem::create_directories(ServiceFolder());
    // A failed assertion here leaves only this helper; the test that called it runs on, marked as
    // failed.
    ASSERT_TRUE(fw::WriteFileAtomically(ServiceFolder() / "control.json", json));
}

void PlatformTest::Frames(int count, double seconds) {
    for (int frame = 0; frame < count; ++frame)
        fw::App::RunFrame(seconds);
}

SocialManager* PlatformTest::StartServices() {
    fw::BuildScope scope;
    fw::GameObject* object = fw::GameObject::Create("MobileManager");
    object->AddComponent<MobileManager>();
    return object->AddComponent<SocialManager>(service);
}

void PlatformTest::Restart() {
    // Pointers to the earlier manager are dead after this, so callers fetch a new one from
    // StartServices. The language and the assets root stay as they were.
    fw::App::ResetForTests();
    SocialManager::ResetForTests();
    fw::StoredSettings::ResetForTests();
    service = std::make_shared<LocalGamesService>(folder);
}

void PlatformTest::PlantSnapshot(const std::string& name, const std::string& bytes,
                                 const std::string& modified, double playtime) const {
    const std::filesystem::path snapshots = ServiceFolder() / "snapshots";
    std::filesystem::create_directories(snapshots);
    const nlohmann::json meta = {
        {"description", name}, {"version", 4}, {"modified", modified}, {"playtime", playtime}};
    ASSERT_TRUE(fw::WriteFileAtomically(snapshots / (name + ".data"), bytes));
    ASSERT_TRUE(fw::WriteFileAtomically(snapshots / (name + ".meta.json"), meta.dump()));
}

std::optional<std::string> PlatformTest::SnapshotBytes(const std::string& name) const {
    return fw::ReadAllText(ServiceFolder() / "snapshots" / (name + ".data"));
}

std::vector<PlatformTest::Report> PlatformTest::Reports() const {
    std::vector<Report> reports;
    // With no report file yet the text is empty and so is the list.
    std::istringstream lines(fw::ReadAllText(ServiceFolder() / "reports.jsonl").value_or(""));
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json report = nlohmann::json::parse(line);
        reports.push_back({report["id"], report["progress"], report["accepted"]});
    }
    return reports;
}

} // namespace kestal::test
