/*
 * Puts a Text with three links, two of them sharing an id, on a canvas and checks hit testing and
 * link colours. The tests find a word's run in the finished layout, then either turn its centre
 * into a screen point for LinkAt or ask for the run's colour. Links are addressed by their index
 * in LinkIds.
 */
#include "framework/GameObject.h"
#include "framework/gfx/FontAsset.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "tests/framework/UiSceneFixture.h"

#include <gtest/gtest.h>

namespace kestal::fw {
namespace {

// The same colour as the #FF0000 in the markup below.
const Colour Red{1, 0, 0, 1};
const Colour Blue{0, 0, 1, 1};

class TextLinksSceneTest : public UiSceneFixture {
protected:
    void SetUp() override {
        // The base fixture comes first, since the text object is created under its canvas.
        UiSceneFixture::SetUp();
        GameObject* object = GameObject::Create("Text", _canvas);
        auto* rect = object->AddComponent<UiRect>();
        rect->SetSizeDelta({600, 60});
        text = object->AddComponent<Text>();
        text->SetFontSize(30);
        text->SetText(
            "<link=a><color=#FF0000>Alpha</color></link> and <link=b>Beta</link> and <link=a>again</link>");
        Frames(1);
    }

    // The centre of the first run of that word on screen.
    Vec2 ScreenPointOf(std::string_view word) {
        const UiRect* rect = text->Rectangle();
        const Rect local = rect->GetRect();
        for (const TextRun& run : text->Layout().runs) {
            if (run.text.find(word) != std::string::npos) {
                // Run positions count down from the top of the box while the rectangle's y axis
                // points up, hence the subtraction. With the top at 30, a run at y 10 with height
                // 36 has its centre at 30 - 10 - 18 = 2.
                const Vec2 centre{local.x + run.x + run.width / 2, local.Max().y - run.y - run.height / 2};
                return rect->WorldToScreen(rect->LocalToWorld().TransformPoint(Vec3(centre)));
            }
        }
        // Marks the test as failed but lets it go on, so a point must still be returned.
        ADD_FAILURE() << "no run holds " << word;
        return {};
    }

    // Empty when the word's run has no colour of its own, and also when no run holds the word.
    std::optional<Colour> ColourOf(std::string_view word) {
        for (const TextRun& run : text->Layout().runs) {
            if (run.text.find(word) != std::string::npos) {
                return text->RunColour(run);
            }
        }
        return std::nullopt;
    }

    Text* text = nullptr;
};

TEST_F(TextLinksSceneTest, LinksAreKnownByIdInTheOrderTheyFirstAppear) {
    EXPECT_EQ(text->LinkIds(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(text->LinkAt(ScreenPointOf("Alpha")), 0);
    EXPECT_EQ(text->LinkAt(ScreenPointOf("Beta")), 1);
    EXPECT_EQ(text->LinkAt(ScreenPointOf("again")), 0) << "the same id is the same link";
    EXPECT_EQ(text->LinkAt(ScreenPointOf("and")), -1);
    EXPECT_EQ(text->LinkAt({1, 1}), -1) << "off the text";
}

TEST_F(TextLinksSceneTest, ALinksColourReplacesItsMarkupsUntilTakenAway) {
    EXPECT_EQ(ColourOf("Alpha"), Red);
    EXPECT_EQ(ColourOf("Beta"), std::nullopt);
    // The colour belongs to the link and not to one run, so "again", which shares the id, changes
    // as well.
    text->SetLinkColour(0, Blue);
    EXPECT_EQ(ColourOf("Alpha"), Blue);
    EXPECT_EQ(ColourOf("again"), Blue);
    EXPECT_EQ(ColourOf("and"), std::nullopt);
    EXPECT_EQ(text->LinkColour(0), Blue);
    text->SetLinkColour(0, std::nullopt);
    EXPECT_EQ(ColourOf("Alpha"), Red);
    // An index past the last link is ignored and nothing is stored for it.
    text->SetLinkColour(5, Blue);
    EXPECT_EQ(text->LinkColour(5), std::nullopt) << "no such link";
    text->SetLinkColour(1, Blue);
    // The id b was blue in the old text and is now link 0, so this shows that a colour is not
    // carried over by id.
    text->SetText("<link=b>Beta</link>");
    EXPECT_EQ(text->LinkColour(0), std::nullopt) << "a new text starts with its own colours";
}

} // namespace
} // namespace kestal::fw
