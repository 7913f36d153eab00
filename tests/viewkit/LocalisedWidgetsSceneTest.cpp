/*
 * Checks that localised texts, templates, pictures and branches follow the language, and that high
 * contrast comes and goes without harming a text's own look. The fixture creates a language
 * manager and starts in English; a test adds a widget, then changes the language or the contrast
 * and reads the result straight away, since the widgets respond to the change itself without
 * waiting for a frame. Language, contrast and assets are static state, so the fixture resets them
 * before and after a test.
 */
#include "content/language/LanguageManager.h"
#include "content/language/LanguageTable.h"
#include "framework/Assets.h"
#include "framework/GameObject.h"
#include "framework/gfx/Sprite.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "tests/support/SceneBuilding.h"
#include "tests/support/SceneDriver.h"
#include "viewkit/localised/Babelfish.h"
#include "viewkit/localised/BabelfishFilter.h"
#include "viewkit/localised/BabelfishImage.h"
#include "viewkit/localised/BabelfishTemplate.h"
#include "viewkit/localised/HighContrastMode.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace kestal {
namespace {

using Style = LanguageManager::eFontStyle;

// Texts and pictures on a canvas, with the shipped string table and a
// language manager, in English to begin with.
class LocalisedWidgetsSceneTest : public ::testing::Test {
protected:
    LocalisedWidgetsSceneTest() {
        // Clears whatever an earlier test in the same program may have left. The assets root comes
        // next, and the manager has to exist before a language is set or Languages is called.
        Reset();
        fw::Assets::SetRoot(std::filesystem::path(KESTAL_SOURCE_DIR) / "resources");
        fw::GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();
        LanguageManager::SetLanguage("en");
        canvas = test::OverlayCanvas("Canvas");
    }
    ~LocalisedWidgetsSceneTest() override { Reset(); }

    static void Reset() {
        LanguageTable::ResetForTests();
        LanguageManager::ResetForTests();
        HighContrastMode::ResetForTests();
        fw::Assets::ResetForTests();
    }

    // Colour and weight are set before a widget is added, because they are the own look that the
    // widget has to give back after high contrast.
    fw::Text* MakeText(const std::string& name, fw::Colour colour = fw::Colour::White(), bool bold = false) {
        fw::Text* text = test::Label(name, canvas, {0, 0}, {600, 60}, "", "en", 30);
        text->SetColour(colour);
        text->SetBold(bold);
        return text;
    }
    static const LanguageManager& Languages() { return *LanguageManager::Instance(); }

    test::SceneDriver driver;
    fw::GameObject* canvas = nullptr;
};

TEST_F(LocalisedWidgetsSceneTest, ALabelFollowsTheCultureInWordsAndTypeface) {
    fw::Text* text = MakeText("Heading");
    Babelfish::AddTo(*text, "UI_ASPECT", Style::Heading);
    EXPECT_EQ(text->GetText(), "Aspect");
    EXPECT_EQ(text->Settings().font, Languages().GetFont(Style::Heading, "en"));

    LanguageManager::SetLanguage("ru");
    EXPECT_EQ(text->GetText(), LanguageTable::GetOrEmpty("UI_ASPECT"));
    // Rules out a fallback to English, which the comparison with the table alone would not notice.
    EXPECT_NE(text->GetText(), "Aspect");
    EXPECT_EQ(text->Settings().font, Languages().GetFont(Style::Heading, "ru"));

    LanguageManager::SetLanguage("zh-hans");
    EXPECT_EQ(text->Settings().font, Languages().GetFont(Style::Heading, "zh-hans"));
    // If the two cultures shared a typeface, the checks above would pass without any change of
    // font.
    EXPECT_NE(Languages().GetFont(Style::Heading, "zh-hans"), Languages().GetFont(Style::Heading, "en"));
}

TEST_F(LocalisedWidgetsSceneTest, AnEmptyLabelKeepsTheWordsAnotherWroteAndAForcedCultureKeepsItsFace) {
    fw::Text* text = MakeText("Name");
    text->SetText("Ada Vell");
    // With an empty label the widget looks after the typeface and leaves the words alone. The
    // forced language is set after the widget was added and shows at the next change of language.
    Babelfish* widget = Babelfish::AddTo(*text, "");
    widget->forceFontLanguage = "jp";
    LanguageManager::SetLanguage("ru");
    EXPECT_EQ(text->GetText(), "Ada Vell");
    EXPECT_EQ(text->Settings().font, Languages().GetFont(Style::BodyText, "jp"));

    // The settings notes are worded for a phone.
    widget->SetLocLabel("UI_OPTIONSNOTES");
    LanguageManager::SetLanguage("en");
    // The widget was given the plain id and read the entry whose id ends in _MOBILE.
    EXPECT_EQ(text->GetText(), LanguageTable::GetOrEmpty("UI_OPTIONSNOTES_MOBILE"));
}

TEST_F(LocalisedWidgetsSceneTest, HighContrastRecoloursAndEmboldensThenGivesTheOwnLookBack) {
    // One colour near white and one near black, since contrast pushes a text to the nearer end:
    // 0.8 becomes white, 0.2 and 0.1 become black.
    const fw::Colour grey{0.8f, 0.8f, 0.8f, 0.6f};
    const fw::Colour ink{0.2f, 0.1f, 0.1f, 0.9f};
    fw::Text* light = MakeText("Light", grey);
    fw::Text* dark = MakeText("Dark", ink);
    Babelfish::AddTo(*light, "UI_ASPECT");
    Babelfish::AddTo(*dark, "UI_ASPECT")->highContrastBold = false;

    HighContrastMode::Set(true);
    EXPECT_EQ(light->GetColour(), fw::Colour::White());
    EXPECT_TRUE(light->Settings().bold);
    EXPECT_EQ(dark->GetColour(), fw::Colour::Black());
    EXPECT_FALSE(dark->Settings().bold);

    HighContrastMode::Set(false);
    EXPECT_EQ(light->GetColour(), grey);
    // MakeText left the text unbold, so the weight that contrast added has to go as well.
    EXPECT_FALSE(light->Settings().bold);
    EXPECT_EQ(dark->GetColour(), ink);
}

TEST_F(LocalisedWidgetsSceneTest, ChineseAndJapaneseDropBoldUnlessTheTextForcesIt) {
    fw::Text* forced = MakeText("Forced");
    Babelfish::AddTo(*forced, "UI_ASPECT", Style::Heading)->forceBold = true;
    fw::Text* contrast = MakeText("Contrast");
    Babelfish::AddTo(*contrast, "UI_ASPECT", Style::Heading);
    HighContrastMode::Set(true);
    // Contrast must have made this text bold in English first; otherwise finding it unbold below
    // would prove nothing.
    ASSERT_TRUE(contrast->Settings().bold);

    for (const char* culture : {"zh-hans", "jp"}) {
        LanguageManager::SetLanguage(culture);
        EXPECT_TRUE(forced->Settings().bold) << culture;
        EXPECT_FALSE(contrast->Settings().bold) << culture;
    }
}

TEST_F(LocalisedWidgetsSceneTest, ATemplateFillsKnownIdsLeavesUnknownOnesBlankAndKeepsTheRest) {
    fw::Text* text = MakeText("Header");
    auto* widget = text->Owner().AddComponent<BabelfishTemplate>();
    // Three cases in one string: a known id becomes its text, an unknown id becomes nothing, and
    // an opening brace without a closing one is copied as it stands.
    widget->SetTemplate("[{UI_ASPECT}|{UI_NO_SUCH_TEXT}] {UI_SLOT");
    EXPECT_EQ(text->GetText(), "[Aspect|] {UI_SLOT");
    // The widget keeps the template, not the filled text, so it can fill it again in the new
    // language.
    LanguageManager::SetLanguage("ru");
    EXPECT_EQ(text->GetText(), "[" + LanguageTable::GetOrEmpty("UI_ASPECT") + "|] {UI_SLOT");
}

TEST_F(LocalisedWidgetsSceneTest, AFilterShowsItsBranchOnlyInItsLanguageAndShowsItWholeAgain) {
    fw::GameObject* branch = test::Panel("ChineseOnly", canvas, {0, 0}, {100, 100}, fw::Colour::White());
    fw::GameObject* child = test::Panel("Note", branch, {0, 0}, {50, 50}, fw::Colour::White());
    fw::GameObject* grandchild = test::Panel("Mark", child, {0, 0}, {20, 20}, fw::Colour::White());
    branch->AddComponent<BabelfishFilter>()->language = LanguageManager::eLanguage::zh;
    LanguageManager::SetLanguage("zh-hans");
    EXPECT_TRUE(child->IsActiveSelf());
    // Switched off by hand, to see what the filter does with it when the language returns.
    grandchild->SetActive(false);

    LanguageManager::SetLanguage("en");
    EXPECT_FALSE(child->IsActiveSelf());
    EXPECT_FALSE(grandchild->IsActiveSelf());
    // The filter sits on the branch itself, so it switches off what lies below and stays on to
    // hear the next change.
    EXPECT_TRUE(branch->IsActiveSelf());

    LanguageManager::SetLanguage("zh-hans");
    EXPECT_TRUE(child->IsActiveSelf());
    // Coming back switches on the whole branch; the part that was off by hand does not stay off.
    EXPECT_TRUE(grandchild->IsActiveSelf());
}

TEST_F(LocalisedWidgetsSceneTest, APictureIsSwappedForTheCulturesLanguageOnlyWhileSwitchedOn) {
    fw::GameObject* object = test::Panel("Banner", canvas, {0, 0}, {100, 100}, fw::Colour::White());
    auto* image = object->Get<fw::Image>();
    const auto own = image->GetSprite();
    // Switched off before the widget is added, so that it does not start while its list of
    // pictures is still empty.
    object->SetActive(false);
    auto* widget = object->AddComponent<BabelfishImage>();
    std::array<std::shared_ptr<const fw::Sprite>, BabelfishImage::LanguageCount> pictures;
    for (std::size_t entry = 0; entry < pictures.size(); ++entry) {
        // A different number for each entry gives sprites that can be told apart by pointer.
        pictures[entry] = fw::Sprite::RoundedRect(static_cast<int>(entry) + 1);
        widget->sprites[entry].sprite = pictures[entry];
    }
    LanguageManager::SetLanguage("fr");
    // Switched off, it neither refreshes nor hears the change.
    EXPECT_EQ(image->GetSprite(), own);
    object->SetActive(true);
    // Switching on catches up with the language set in the meantime. The list is indexed by
    // language, with French at 6 and Chinese at 2.
    EXPECT_EQ(image->GetSprite(), pictures[6]);

    widget->usesOverride = true;
    LanguageManager::SetLanguage("zh-hans");
    EXPECT_EQ(image->OverrideSprite(), pictures[2]);
    // With the override in use the image's own sprite is left alone, so it still holds the French
    // picture.
    EXPECT_EQ(image->GetSprite(), pictures[6]);
}

} // namespace
} // namespace kestal
