/*
 * Exercises the manager at three levels. The choice of a start culture is tested as a pure
 * function. SetLanguage and StartUp are followed through the settings and the string table to the
 * subscribers, and the component is tested both on its own, for fonts, and on scene objects, for
 * its lifetime. The settings, the configuration, the loaded table and the change signal are
 * reached through static calls, so a test prepares them before the call that reads them.
 * Subscribers are connected before the language changes, because what they hear, and in which
 * order, is part of what is checked.
 */
#include "content/language/LanguageManager.h"

#include "framework/GameObject.h"
#include "framework/Log.h"
#include "framework/StoredSettings.h"
#include "framework/World.h"
#include "tests/content/ServiceTestEnvironment.h"

#include <gtest/gtest.h>

namespace kestal {
namespace {

using testing::ServiceTest;

// An empty optional stands for a source that names no culture, which differs from one that names
// an unsupported culture. The last field is the expected result.
struct StartCultureCase {
    const char* name;
    const char* systemLanguage;
    const char* isoCode;
    std::optional<std::string> stored;
    std::optional<std::string> config;
    const char* culture;
};

class StartCultureTest : public ::testing::TestWithParam<StartCultureCase> {};

TEST_P(StartCultureTest, ChoosesInOrder) {
    EXPECT_EQ(LanguageManager::ChooseStartCulture(GetParam().systemLanguage, GetParam().isoCode,
                                                  GetParam().stored, GetParam().config),
              GetParam().culture);
}

// The rows give the precedence: config beats stored, and stored beats the system language. With a
// German system, stored "fr" and config "ru", the answer is "ru"; without the config it is "fr".
// An unsupported stored value does not fall through to the system language: "../x" on a German
// system gives "en", not "de". The system's "ja" becomes the game's own code "jp".
INSTANTIATE_TEST_SUITE_P(
    Cases, StartCultureTest,
    ::testing::ValuesIn(std::vector<StartCultureCase>{
        {"JapaneseSystem", "Japanese", "ja", std::nullopt, std::nullopt, "jp"},
        {"UnnamedSystemJapaneseInterface", "Unknown", "ja", std::nullopt, std::nullopt, "jp"},
        {"TraditionalChinese", "ChineseTraditional", "zh", std::nullopt, std::nullopt, "zh-hans"},
        {"PortugueseFallsBackToEnglish", "Portuguese", "pt", std::nullopt, std::nullopt, "en"},
        {"StoredOverridesSystem", "German", "de", "fr", std::nullopt, "fr"},
        {"ConfigOverridesStored", "German", "de", "fr", "ru", "ru"},
        {"UnsupportedStoredGivesEnglish", "German", "de", "../x", std::nullopt, "en"},
    }),
    [](const auto& testInfo) { return testInfo.param.name; });

class LanguageManagerTest : public ServiceTest {
protected:
    LanguageManagerTest() { UseFixtureStringTable(); }
};

TEST_F(LanguageManagerTest, SetLanguageStoresLoadsAndNotifiesEachSubscriberOnceInOrder) {
    std::vector<std::string> heard;
    // This subscriber reads the table inside the callback, so "first:de" proves that the new
    // culture is loaded before anyone is told. Notifying first would let listeners redraw with the
    // old texts.
    auto first = LanguageManager::LanguageChanged().Connect(
        [&] { heard.push_back("first:" + LanguageTable::TargetCulture()); });
    auto second = LanguageManager::LanguageChanged().Connect([&] { heard.push_back("second"); });
    LanguageManager::SetLanguage("de");
    EXPECT_EQ(heard, (std::vector<std::string>{"first:de", "second"}));
    EXPECT_EQ(fw::StoredSettings::GetString(LanguageManager::CULTURE), "de");
    EXPECT_EQ(LanguageTable::Get("UI_OR"), " oder ");
}

// The bad name is replaced by English for the loaded table, but neither it nor the replacement is
// written to the settings, so the next start chooses as if no language had been set.
TEST_F(LanguageManagerTest, AnUnsupportedCultureLoadsEnglishAndIsNotStored) {
    LanguageManager::SetLanguage("../../etc");
    EXPECT_EQ(LanguageTable::TargetCulture(), "en");
    EXPECT_FALSE(fw::StoredSettings::Has(LanguageManager::CULTURE));
    EXPECT_EQ(LanguageTable::Get("UI_OR"), " or ");
}

TEST_F(LanguageManagerTest, StartUpTakesTheStoredCultureUnlessConfigNamesOne) {
    fw::StoredSettings::SetString(LanguageManager::CULTURE, "fr");
    int announcements = 0;
    // Start-up announces its culture exactly once, just as a change made by the player does.
    // Listeners may therefore rely on the signal alone for their first text.
    auto counter = LanguageManager::LanguageChanged().Connect([&] { ++announcements; });
    LanguageManager::StartUp();
    EXPECT_EQ(LanguageTable::TargetCulture(), "fr");
    EXPECT_EQ(announcements, 1);

    // The second start must see the new file, so the configuration is reset between the two. The
    // stored "fr" stays in place, which makes "ru" proof that config wins.
    Config::ResetForTests();
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before StartUp runs.
    std::ofstream(folder / "config.ini") << "lang=ru";
    LanguageManager::StartUp();
    EXPECT_EQ(LanguageTable::TargetCulture(), "ru");
}

// Four distinct faces, so a test can tell which slot answered.
std::vector<LanguageManager::FontStyle> NamedFontStyles() {
    // The name is the only part of the asset that the tests compare; the other parts stay empty.
    auto face = [](const char* name) {
        return std::make_shared<const fw::FontAsset>(fw::FontAsset{name, {}, {}});
    };
    std::vector<LanguageManager::FontStyle> styles;
    // All four entries carry the label Numbers on purpose. A lookup that went by label rather than
    // by position would then fail in the font tests, and the renumbering test needs wrong labels
    // to put right.
    for (int style = 0; style < 4; ++style)
        styles.push_back(
            {LanguageManager::eFontStyle::Numbers, face("cjk"), face("jp"), face("ru"), face("en")});
    return styles;
}

// Pairs a culture code with the name of the face from NamedFontStyles that must answer for it.
struct FontCase {
    const char* culture;
    const char* face;
};

class LanguageManagerFontTest : public ::testing::TestWithParam<FontCase> {};

// The manager is built directly, without a scene object, since GetFont needs nothing but the style
// list. Heading is position 1 in that list.
TEST_P(LanguageManagerFontTest, EachCultureTakesItsScriptsSlot) {
    LanguageManager manager;
    manager.fontStyles = NamedFontStyles();
    const auto font = manager.GetFont(LanguageManager::eFontStyle::Heading, GetParam().culture);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->name, GetParam().face);
}

// Chinese, Korean and the bare code "cjk" share one slot, while Japanese and Russian have their
// own. Codes without a slot take the English face, and so does "ja", because the code for Japanese
// here is "jp".
INSTANTIATE_TEST_SUITE_P(Cultures, LanguageManagerFontTest,
                         ::testing::ValuesIn(std::vector<FontCase>{{"zh-hans", "cjk"},
                                                                   {"zh", "cjk"},
                                                                   {"ko", "cjk"},
                                                                   {"cjk", "cjk"},
                                                                   {"jp", "jp"},
                                                                   {"ru", "ru"},
                                                                   {"en", "en"},
                                                                   {"fr", "en"},
                                                                   {"ja", "en"}}));

TEST(LanguageManagerFontsTest, TheShippedFacesCoverEveryScriptAndEmptySlotsGiveNothing) {
    LanguageManager manager;
    using Style = LanguageManager::eFontStyle;
    // Nothing has been assigned yet, so these are the faces a new manager starts with.
    EXPECT_EQ(manager.GetFont(Style::BodyText, "ru")->name, "DejaVu Sans");
    EXPECT_EQ(manager.GetFont(Style::Button, "zh-hans")->name, "Noto Sans CJK SC");
    EXPECT_EQ(manager.GetFont(Style::Numbers, "jp")->name, "Noto Sans CJK JP");

    manager.fontStyles = NamedFontStyles();
    // Position 1 is Heading. A slot left null gives null back, not the English face of the same
    // style, so callers must be ready for no font.
    manager.fontStyles[1].fontJP = nullptr;
    // Two entries remain, and Numbers is position 3, beyond the end. The result is null even
    // though both remaining entries are labelled Numbers, which again shows that position decides.
    manager.fontStyles.resize(2);
    EXPECT_EQ(manager.GetFont(Style::Heading, "jp"), nullptr);
    EXPECT_EQ(manager.GetFont(Style::Numbers, "en"), nullptr);
}

// The manager on an object of a scene, as the shared scene holds it.
class LanguageManagerSceneTest : public ServiceTest {
protected:
    // The table, the stored culture and the subscription must all be ready before Spawn, because
    // adding the component starts the culture at once and a later subscriber would miss it.
    LanguageManagerSceneTest() {
        UseFixtureStringTable();
        fw::StoredSettings::SetString(LanguageManager::CULTURE, "de");
        connection = LanguageManager::LanguageChanged().Connect(
            [this] { heard.push_back(LanguageTable::TargetCulture()); });
    }
    // The world is emptied in the destructor body, which runs while the subscription, the list it
    // writes to and the base fixture still exist.
    ~LanguageManagerSceneTest() override { fw::World::ResetForTests(); }

    static LanguageManager* Spawn(const char* name) {
        return fw::GameObject::Create(name)->AddComponent<LanguageManager>();
    }

    std::vector<std::string> heard;
    // Declared after the list, so it is destroyed first and its callback does not outlive the
    // vector it fills.
    fw::Connection connection;
};

TEST_F(LanguageManagerSceneTest, TheFirstManagerServesOutlivesSceneLoadsAndStartsTheCulture) {
    EXPECT_EQ(LanguageManager::Instance(), nullptr);
    LanguageManager* manager = Spawn("LanguageManager");
    EXPECT_EQ(LanguageManager::Instance(), manager);
    EXPECT_TRUE(manager->Owner().IsPersistent());
    EXPECT_EQ(heard, std::vector<std::string>{"de"});
    EXPECT_EQ(LanguageTable::Get("UI_OR"), " oder ");
    EXPECT_EQ(fw::GameObject::Find("LanguageManager"), &manager->Owner());

    // Destroying takes effect in the destroy pass; after it the static instance is empty again
    // instead of pointing at a dead manager.
    manager->Owner().Destroy();
    fw::World::RunDestroyPass();
    EXPECT_EQ(LanguageManager::Instance(), nullptr);
}

TEST_F(LanguageManagerSceneTest, ADuplicateDestroysItsObjectYetStillLoadsAndAnnounces) {
    LanguageManager* first = Spawn("LanguageManager");
    // The stored culture changes between the two spawns, so the second announcement, "fr", can
    // come only from the duplicate.
    fw::StoredSettings::SetString(LanguageManager::CULTURE, "fr");
    fw::ScopedLogCapture log;
    // Held as a Ref, because a raw pointer could not be tested once the destroy pass has removed
    // the object.
    fw::Ref<LanguageManager> duplicate = Spawn("LanguageManager (copy)");

    EXPECT_TRUE(log.Contains(fw::MessageLevel::Error, "More than one instance of LanguageManager created!"));
    EXPECT_EQ(heard, (std::vector<std::string>{"de", "fr"}));
    EXPECT_EQ(LanguageTable::Get("UI_OR"), " ou ");
    // The duplicate is marked for destruction but is still readable until the pass runs. It is not
    // made persistent, and the first manager stays the instance throughout.
    EXPECT_TRUE(duplicate->Owner().IsPendingDestroy());
    EXPECT_FALSE(duplicate->Owner().IsPersistent());

    fw::World::RunDestroyPass();
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(LanguageManager::Instance(), first);
}

TEST_F(LanguageManagerSceneTest, StylesTheSceneMisnumberedAreRenumberedBeforeTheAnnouncement) {
    std::vector<LanguageManager::eFontStyle> seen;
    LanguageManager* manager = nullptr;
    // The callback reads the manager through a captured variable that is still null here. That
    // works because the announcement waits until the build scope closes, after the assignment.
    auto check = LanguageManager::LanguageChanged().Connect([&] {
        for (const auto& style : manager->fontStyles)
            seen.push_back(style.fontStyle);
    });
    {
        // While this scope is open the component's start is held back, leaving time to fill its
        // styles as a loaded scene would. Without it the announcement would come inside
        // AddComponent, before the pointer is set.
        fw::BuildScope scope;
        manager = fw::GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();
        manager->fontStyles = NamedFontStyles();
        manager->fontStyles.push_back({LanguageManager::eFontStyle::Heading, {}, {}, {}, {}});
    }
    using Style = LanguageManager::eFontStyle;
    // The first four entries were all labelled Numbers and now carry the style of their position.
    // The fifth lies past them and keeps the Heading it was given.
    EXPECT_EQ(seen, (std::vector<Style>{Style::BodyText, Style::Heading, Style::Button, Style::Numbers,
                                        Style::Heading}));
}

} // namespace
} // namespace kestal
