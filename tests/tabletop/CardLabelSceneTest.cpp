#include "content/compendium/Compendium.h"
#include "content/language/LanguageManager.h"
#include "content/services/Registry.h"
#include "framework/Blueprints.h"
#include "framework/GameObject.h"
#include "framework/gfx/FontAsset.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "tabletop/cards/CardTemplate.h"
#include "tabletop/cards/ElementStackSimple.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tests/support/CardTable.h"
#include "tests/support/PhoneLooks.h"
#include "tests/support/SceneDriver.h"

#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <vector>

namespace kestal {
namespace {

// Every culture of our content.
const std::vector<std::string> cultures{"en", "de", "es", "fr", "jp", "ru", "zh-hans"};

// Sets every card label of the content on a card's label in turn and leaves
// the one that fits at the smallest size (the most lines, then the most
// characters, among equals); returns its element's id.
std::string SetHardestLabel(fw::Text& label, const Compendium& compendium) {
    std::string hardest;
    std::string hardestLabel;
    float smallest = 1e9f;
    int mostLines = 0;
    for (const auto& [id, element] : compendium.GetAllElementsAsDictionary()) {
        if (element->IsAspect)
            continue;
        label.SetText(element->Label);
        const fw::TextLayoutResult& layout = label.Layout();
        const bool harder = layout.fontSize < smallest ||
                            (layout.fontSize == smallest &&
                             (layout.lineCount > mostLines || (layout.lineCount == mostLines &&
                                                               element->Label.size() > hardestLabel.size())));
        if (harder) {
            hardest = id;
            hardestLabel = element->Label;
            smallest = layout.fontSize;
            mostLines = layout.lineCount;
        }
    }
    label.SetText(hardestLabel);
    return hardest;
}

// The label's text inside its box across, at a readable size, and down no
// further than the label's background around it.
void ExpectFitsTheCard(fw::Text& label) {
    SCOPED_TRACE(label.GetText());
    const fw::TextLayoutResult& layout = label.Layout();
    const fw::Vec2 box = label.Rectangle()->Size();
    EXPECT_GE(layout.fontSize, CardTemplate::LabelMinFontSize);
    EXPECT_LE(layout.size.x, box.x + 0.01f);
    EXPECT_LE(layout.size.y, box.y + 0.01f);
    ASSERT_FALSE(layout.runs.empty());
    for (const fw::TextRun& run : layout.runs) {
        EXPECT_GE(run.x, -0.01f) << run.text;
        EXPECT_LE(run.x + run.width, box.x + 0.01f) << run.text;
        EXPECT_GE(run.y, -CardTemplate::LabelMargin) << run.text;
        EXPECT_LE(run.y + run.height, box.y + CardTemplate::LabelMargin) << run.text;
    }
}

class CardLabelSceneTest : public ::testing::TestWithParam<std::string> {
protected:
    CardLabelSceneTest() : table(test::ShippedContentIn(GetParam()), GetParam()) {}

    test::SceneDriver driver;
    test::CardTable table;
};

// The culture's longest label on a table card and on a display-only card,
// each in the font of the culture's script.
TEST_P(CardLabelSceneTest, TheLongestLabelFitsInsideTheCardReadably) {
    ElementStackToken& scratch = table.Place("health", 1, {-300, 0});
    const std::string hardest = SetHardestLabel(*scratch.text, *table.compendium);
    std::cout << GetParam() << ": " << hardest << " \"" << scratch.text->GetText() << "\" at "
              << scratch.text->Layout().fontSize << "\n";

    ElementStackToken& card = table.Place(hardest, 1, {0, 0});
    fw::GameObject* shown = fw::Blueprints::Spawn(ElementStackSimple::TemplateName, &table.Table().Owner());
    shown->Get<fw::UiRect>()->SetAnchoredPosition({300, 0});
    shown->Get<ElementStackSimple>()->Populate(hardest, 1);
    driver.Frame();
    const std::string font = fw::FontAsset::ForCulture(GetParam())->name;
    for (fw::Text* label : {card.text.Get(), shown->Get<ElementStackSimple>()->text.Get()}) {
        EXPECT_EQ(label->GetText(), table.compendium->GetElementById(hardest)->Label);
        EXPECT_EQ(label->Settings().font->name, font);
        ExpectFitsTheCard(*label);
    }
}

INSTANTIATE_TEST_SUITE_P(Cultures, CardLabelSceneTest, ::testing::ValuesIn(cultures),
                         [](const auto& testInfo) {
                             std::string name = testInfo.param;
                             std::erase(name, '-');
                             return name;
                         });

// Cards made in English take the words and the face of the culture the
// player changes to: the label (from the content registered for the new
// culture) and the badge's count, on a card on the table and on one put
// away during the change, which catches up as it comes back.
class CardRelabelSceneTest : public ::testing::TestWithParam<std::string> {
protected:
    test::SceneDriver driver;
    test::CardTable table{test::ShippedContentIn("en")};
};

TEST_P(CardRelabelSceneTest, CardsMadeInEnglishTakeTheNewCulturesLabelAndFont) {
    const std::string culture = GetParam();
    ElementStackToken& shown = table.Place("health", 2, {0, 0});
    ElementStackToken& putAway = table.Place("passion", 1, {200, 0});
    driver.Frame();
    ASSERT_EQ(shown.text->GetText(), "Vigour");
    putAway.Owner().SetActive(false);

    const auto content = test::ShippedContentIn(culture);
    Registry().Register<ICompendium>(content);
    LanguageManager::SetLanguage(culture);
    putAway.Owner().SetActive(true);
    driver.Frame();

    const std::string font = fw::FontAsset::ForCulture(culture)->name;
    for (ElementStackToken* card : {&shown, &putAway}) {
        SCOPED_TRACE(card->EntityId());
        EXPECT_EQ(card->text->GetText(), content->GetElementById(card->EntityId())->Label);
        EXPECT_NE(card->text->GetText(), table.compendium->GetElementById(card->EntityId())->Label);
        EXPECT_EQ(card->text->Settings().font->name, font);
    }
    EXPECT_EQ(shown.stackCountText->Settings().font->name, font);
    EXPECT_EQ(shown.stackCountText->GetText(), "2");
    // A later change of quantity keeps the new words.
    shown.SetQuantity(3, Context(Context::ActionSource::Unknown));
    EXPECT_EQ(shown.text->GetText(), content->GetElementById("health")->Label);
}

INSTANTIATE_TEST_SUITE_P(Cultures, CardRelabelSceneTest, ::testing::Values("ru", "zh-hans"),
                         [](const auto& testInfo) {
                             std::string name = testInfo.param;
                             std::erase(name, '-');
                             return name;
                         });

// A row of cards, each with the longest label of a culture in its font, and
// a hyphenated Russian one, on a phone held sideways.
class CardLabelPicturesSceneTest : public ::testing::TestWithParam<test::SceneDriver::ScreenSize> {
protected:
    test::SceneDriver driver{{.screen = GetParam()}};
    test::CardTable table{test::ShippedContentIn("en")};
};

TEST_P(CardLabelPicturesSceneTest, TheLongestLabelsOfFourScripts) {
    const char* const shown[] = {"en", "ru", "de", "zh-hans", "jp"};
    float x = -375;
    for (const char* culture : shown) {
        ElementStackToken& card = table.Place("health", 1, {x, 60});
        card.text->SetFont(fw::FontAsset::ForCulture(culture));
        SetHardestLabel(*card.text, *test::ShippedContentIn(culture));
        x += 150;
    }
    // The Russian label that once ran off its card.
    ElementStackToken& porter = table.Place("health", 1, {x, 60});
    porter.text->SetText(test::ShippedContentIn("ru")->GetElementById("hireling_porter")->Label);
    driver.Frame();
    std::cout << "picture: " << driver.SavePicture("card-labels-longest") << "\n";
}

INSTANTIATE_TEST_SUITE_P(Phones, CardLabelPicturesSceneTest,
                         ::testing::ValuesIn(test::SceneDriver::PhoneScreens()), [](const auto& testInfo) {
                             return std::to_string(testInfo.param.width) + "x" +
                                    std::to_string(testInfo.param.height);
                         });

} // namespace
} // namespace kestal
