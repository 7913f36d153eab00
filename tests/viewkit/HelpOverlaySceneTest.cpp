/*
 * Drives the help overlay through a simulated screen and checks its pages, zoom, table lock and
 * button sizes. The fixture points the assets at the resources folder, loads a culture, builds the
 * overlay on a scaled canvas and runs a frame; a test then opens it and sends taps or pinches
 * through the driver, or calls the overlay directly. Language table, registry, assets and zoom
 * lock are shared state, so they are reset around the tests. The overlay chooses its page set when
 * the guide is shown, so a change of culture or pages has to come before that.
 */
#include "content/compendium/Compendium.h"
#include "content/import/ContentImporter.h"
#include "content/language/LanguageTable.h"
#include "content/services/Registry.h"
#include "framework/Assets.h"
#include "framework/GameObject.h"
#include "framework/gfx/Sprite.h"
#include "framework/ui/Button.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/ScrollRect.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "tests/support/SceneDriver.h"
#include "viewkit/ResourcesManager.h"
#include "viewkit/TableZoomLock.h"
#include "viewkit/help/GuideZoomManager.h"
#include "viewkit/help/HelpOverlayTemplate.h"
#include "viewkit/help/HelpPages.h"
#include "viewkit/help/OverlayHelp.h"
#include "viewkit/scaling/CanvasScaleManager.h"
#include "viewkit/scaling/InterfaceSize.h"

#include <gtest/gtest.h>
#include <map>

namespace kestal {
namespace {

using Finger = test::SceneDriver::Pointer;

// The game's content in each culture, imported once for the pictures.
std::shared_ptr<ICompendium> ContentIn(const std::string& culture) {
    // The map outlives the single test, so tests in one run share a culture's compendium and must
    // not alter it. The slot is filled after the import has finished; an import that throws leaves
    // it null, and the next call tries again.
    static std::map<std::string, std::shared_ptr<ICompendium>> imported;
    auto& content = imported[culture];
    if (!content) {
        auto compendium = std::make_shared<Compendium>();
        ContentImporter(culture).PopulateCompendium(*compendium);
        content = compendium;
    }
    return content;
}

// A canvas scaled by the interface size, as the menu's and the table's are.
CanvasScaleManager& ScaledCanvas() {
    fw::GameObject* canvas = fw::GameObject::Create("Canvas");
    canvas->AddComponent<fw::UiRect>();
    canvas->AddComponent<fw::Canvas>();
    auto* scaler = canvas->AddComponent<CanvasScaleManager>();
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 1.0f;
    return *scaler;
}

// The help overlay as the menu and the table carry it: on a canvas scaled
// by the interface size, in a culture, with the culture's content loaded.
class HelpOverlaySceneTest : public ::testing::Test {
protected:
    // The screen is a parameter so that a derived fixture can choose its own shape. The resources
    // root is set before anything is loaded, and the culture before the overlay is built.
    explicit HelpOverlaySceneTest(test::SceneDriver::ScreenSize screen = test::SceneDriver::Wide16x9)
        : driver({.screen = screen}) {
        fw::Assets::SetRoot(std::filesystem::path(KESTAL_SOURCE_DIR) / "resources");
        TableZoomLock::ResetForTests();
        scaler = &ScaledCanvas();
        SetCulture("en");
        help = &HelpOverlayTemplate::Build(scaler->Owner());
        driver.Frame();
    }
    // The body runs before the members are destroyed, so the driver still stands during these
    // resets.
    ~HelpOverlaySceneTest() override {
        Registry::ResetForTests();
        LanguageTable::ResetForTests();
        ResourcesManager::ResetForTests();
        fw::Sprite::ResetForTests();
        fw::Assets::ResetForTests();
        TableZoomLock::ResetForTests();
    }

    // Loads the words and registers the content that goes with them, replacing the culture set
    // before. An open guide is not redrawn by this; the caller shows it again.
    void SetCulture(const std::string& culture) {
        LanguageTable::LoadCulture(culture);
        Registry().Register<ICompendium>(ContentIn(culture));
    }
    void SetInterfaceStep(int step) {
        scaler->SetTargetScaleFactor(InterfaceSize::ScaleFor(float(step)), false);
    }

    // This is the rect that zooming resizes. Its size runs from 1055 x 700 to 2500 x 1628, the two
    // ends the tests below compare with.
    fw::UiRect& Content() const { return *help->guideZoomManager->content; }
    fw::Vec2 PageSize() const { return Content().SizeDelta(); }
    // Looked up by path at every call, so it reads the page shown now. With no page in the guide
    // it gives an empty string.
    std::string PageTitle() const {
        const fw::GameObject* title = driver.Find("OverlayHelp/Window/Frame/Guide/Content/Page/Title");
        return title ? title->Get<fw::Text>()->GetText() : "";
    }
    // This toggles, so calling it on an overlay that is already open would close it.
    void Open() {
        help->ToggleVisibility();
        driver.Frame();
    }

    test::SceneDriver driver;
    CanvasScaleManager* scaler = nullptr;
    OverlayHelp* help = nullptr;
};

// Three sets told apart by their first titles; the cultures without a set
// of their own read the English one.
TEST_F(HelpOverlaySceneTest, EachCultureReadsItsPageSet) {
    help->guidePagesEN = {{HelpPage::Picture::Table, "UI_MENU_NEWGAME", "HELP_TABLE_TEXT"}};
    help->guidePagesZH = {{HelpPage::Picture::Card, "UI_MENU_CONTINUE", "HELP_CARDS_TEXT"},
                          {HelpPage::Picture::Verb, "UI_MENU_CONTINUE", "HELP_VERBS_TEXT"}};
    help->guidePagesRU = {{HelpPage::Picture::Time, "UI_MENU_SETTINGS", "HELP_TIME_TEXT"}};
    // The table holds pointers to the overlay's own lists, so the comparison is with what the
    // overlay was given and not with a copy.
    const std::pair<const char*, const std::vector<HelpPage>*> cases[] = {
        {"en", &help->guidePagesEN}, {"zh-hans", &help->guidePagesZH}, {"ru", &help->guidePagesRU},
        {"de", &help->guidePagesEN}, {"jp", &help->guidePagesEN},      {"es", &help->guidePagesEN},
        {"fr", &help->guidePagesEN},
    };
    for (const auto& [culture, expected] : cases) {
        LanguageTable::LoadCulture(culture);
        // The overlay is still closed here; showing the guide is enough to make it choose its set
        // from the loaded culture.
        help->ShowGuide();
        EXPECT_EQ(help->guidePagesUsed, *expected) << culture;
    }
}

TEST_F(HelpOverlaySceneTest, TheShippedGuideShowsOurGameInTheCulturesWords) {
    for (const auto* set : {&help->guidePagesEN, &help->guidePagesZH, &help->guidePagesRU}) {
        EXPECT_EQ(*set, HelpPages::Guide());
    }
    SetCulture("ru");
    Open();
    EXPECT_EQ(PageTitle(), *LanguageTable::Get("HELP_TABLE_TITLE"));
    // The literal pins the language: had both the title and the lookup fallen back to the same
    // wrong text, the line before would still pass.
    EXPECT_EQ(PageTitle(), "Стол");
    EXPECT_NE(driver.Find("OverlayHelp/Window/Frame/Guide/Content/Page/PictureFace/Picture/Verb_work"),
              nullptr);
    const fw::GameObject* card =
        driver.Find("OverlayHelp/Window/Frame/Guide/Content/Page/PictureFace/Picture/Card_health");
    ASSERT_NE(card, nullptr);
    // The label under the picture comes from the compendium, not from the string table, which is
    // why the fixture registers content for the culture.
    EXPECT_EQ(card->FindChild("Label")->Get<fw::Text>()->GetText(),
              ContentIn("ru")->GetElementById("health")->Label);
}

// Previous is off on the first page and next on the last; pressing them
// there changes nothing.
TEST_F(HelpOverlaySceneTest, ThePageButtonsStopAtTheEnds) {
    Open();
    ASSERT_EQ(help->guidePagesUsed.size(), 5u);
    EXPECT_FALSE(help->prevGuide->Interactable());
    EXPECT_TRUE(help->nextGuide->Interactable());
    // Four taps lead from index 0 to index 4, the last of five pages. At 60 frames a second the 20
    // frames between them are a third of a second, longer than the double tap's fifth.
    for (int page = 1; page < 5; ++page) {
        driver.Tap("OverlayHelp/Window/Frame/Next", Finger::Finger());
        driver.Frames(20);
        EXPECT_EQ(help->guideIndex, page);
    }
    EXPECT_FALSE(help->nextGuide->Interactable());
    EXPECT_TRUE(help->prevGuide->Interactable());
    EXPECT_EQ(help->pageCounter->GetText(), "5 / 5");
    // Called directly because the button is off by now: the method has to stop at the end by
    // itself, not rely on the button.
    help->NextPage();
    EXPECT_EQ(help->guideIndex, 4);
    EXPECT_EQ(PageTitle(), *LanguageTable::Get("HELP_TIME_TITLE"));

    // The index stands at 4 when the list shrinks to one page, so showing the guide must bring it
    // back into range.
    help->guidePagesEN.resize(1);
    help->ShowGuide();
    EXPECT_FALSE(help->prevGuide->Interactable());
    EXPECT_FALSE(help->nextGuide->Interactable());
    help->PrevPage();
    EXPECT_EQ(help->guideIndex, 0);

    // An empty set is allowed: both buttons are off and the guide has no child.
    help->guidePagesEN.clear();
    help->ShowGuide();
    driver.Frame();
    EXPECT_FALSE(help->prevGuide->Interactable());
    EXPECT_FALSE(help->nextGuide->Interactable());
    EXPECT_EQ(help->guide->ChildCount(), 0u) << "no page to show";
    // No expectation follows. Turning pages in an empty guide just has to return without reaching
    // for a page.
    help->NextPage();
    help->PrevPage();
}

// A double tap within a fifth of a second jumps between the smallest and
// the largest size; taps further apart, or on the page buttons, do not.
TEST_F(HelpOverlaySceneTest, ADoubleTapZoomsToTheLargestAndBackToTheSmallest) {
    Open();
    const fw::Vec2 page = *driver.ScreenPoint(*driver.Find("OverlayHelp/Window/Frame/Guide/Content"));
    driver.DoubleTap(page, Finger::Finger());
    EXPECT_EQ(PageSize(), (fw::Vec2{2500, 1628}));
    driver.SavePicture("help-zoomed-in");
    // Half a second passes, so that the next tap cannot pair with the last one.
    driver.Frames(30);
    driver.DoubleTap(page, Finger::Finger());
    EXPECT_EQ(PageSize(), (fw::Vec2{1055, 700}));

    driver.Frames(30);
    driver.Tap(page, Finger::Finger());
    // 18 frames at 60 a second are 0.3 s, beyond the limit of 0.2 s. The page is at its smallest,
    // so a pair wrongly taken for a double tap would show as a jump to the largest.
    driver.Frames(18);
    driver.Tap(page, Finger::Finger());
    EXPECT_EQ(PageSize(), (fw::Vec2{1055, 700})) << "0.3 s apart";

    driver.Frames(30);
    driver.DoubleTap("OverlayHelp/Window/Frame/Next", Finger::Finger());
    EXPECT_EQ(PageSize(), (fw::Vec2{1055, 700})) << "on a page button";
}

// Pinching changes width and height by the same amount, never past the
// limits, and the scroll view holds still while the fingers are down.
TEST_F(HelpOverlaySceneTest, APinchStaysWithinTheLimits) {
    Open();
    const fw::Vec2 page = *driver.ScreenPoint(*driver.Find("OverlayHelp/Window/Frame/Guide/Content"));
    driver.Pinch(page, 200, 240, 4);
    const fw::Vec2 grown = PageSize();
    EXPECT_GT(grown.x, 1055.0f);
    EXPECT_FLOAT_EQ(grown.x - 1055.0f, grown.y - 700.0f) << "both sides by the same amount";
    EXPECT_TRUE(help->guideZoomManager->scrollRect->Enabled()) << "on again once the fingers are up";

    // Equal steps cannot bring both sides to their limits together: the height is full after
    // growing by 928, when the width is at 1983 and has 517 to go. Reaching 2500 x 1628 therefore
    // needs each side to stop on its own.
    driver.Pinch(page, 100, 600, 10);
    EXPECT_EQ(PageSize(), (fw::Vec2{2500, 1628}));
    driver.Pinch(page, 600, 60, 10);
    EXPECT_EQ(PageSize(), (fw::Vec2{1055, 700}));
}

TEST_F(HelpOverlaySceneTest, TheScrollViewHoldsStillDuringAPinch) {
    Open();
    fw::ScrollRect* scroll = help->guideZoomManager->scrollRect.Get();
    const fw::Vec2 page = *driver.ScreenPoint(*driver.Find("OverlayHelp/Window/Frame/Guide/Content"));
    // The fingers are moved one by one because the driver's pinch has lifted them by the time it
    // returns, and the scroll view is off only while they are down. They go from 200 to 280 apart.
    driver.Press(page - fw::Vec2{100, 0}, Finger::Finger(0));
    driver.Press(page + fw::Vec2{100, 0}, Finger::Finger(1));
    driver.MoveTo(page - fw::Vec2{140, 0}, Finger::Finger(0));
    driver.MoveTo(page + fw::Vec2{140, 0}, Finger::Finger(1));
    EXPECT_FALSE(scroll->Enabled());
    driver.Release(Finger::Finger(0));
    driver.Release(Finger::Finger(1));
    EXPECT_TRUE(scroll->Enabled());
}

TEST_F(HelpOverlaySceneTest, ReopeningStartsAgainOnTheFirstPageAtTheSmallestSize) {
    Open();
    // Three things are disturbed before closing: the page index, now 2, the size and the scroll
    // offset. Reopening has to put back all three.
    help->NextPage();
    help->NextPage();
    driver.DoubleTap(*driver.ScreenPoint(*driver.Find("OverlayHelp/Window/Frame/Guide/Content")),
                     Finger::Finger());
    Content().SetAnchoredPosition({120, -80});
    help->ToggleVisibility();
    driver.Frame();
    EXPECT_FALSE(help->GetVisibility());
    Open();
    EXPECT_EQ(help->guideIndex, 0);
    EXPECT_EQ(PageSize(), (fw::Vec2{1055, 700}));
    EXPECT_EQ(Content().AnchoredPosition(), (fw::Vec2{0, 0}));
    EXPECT_EQ(PageTitle(), *LanguageTable::Get("HELP_TABLE_TITLE"));
}

// The table's zoom reads the lock: held from opening to closing, and let
// go when the overlay goes with its scene.
TEST_F(HelpOverlaySceneTest, TheTableCannotZoomWhileTheGuideIsOpen) {
    EXPECT_FALSE(TableZoomLock::IsHeld());
    Open();
    EXPECT_TRUE(TableZoomLock::IsHeld());
    driver.Tap("OverlayHelp/Window/Frame/Close", Finger::Finger());
    EXPECT_FALSE(help->GetVisibility());
    EXPECT_FALSE(TableZoomLock::IsHeld());
    Open();
    // The overlay is destroyed while open, without passing through its closing. The lock is static
    // and would stay held if the overlay did not release it on the way out. After this line the
    // help pointer must not be used.
    help->Owner().Destroy();
    driver.Frame();
    EXPECT_FALSE(TableZoomLock::IsHeld());
}

// On a dense phone screen at the smallest interface size the page buttons
// still take a thumb: 48 dp is 120 px at 400 dots per inch.
TEST(HelpOverlayTouchTest, ThePageButtonsStayAThumbsSizeAtTheSmallestInterface) {
    // Set up by hand, as the fixture takes a screen shape but no dots per inch. The resets at the
    // end stand in for the fixture's destructor.
    test::SceneDriver driver({.screen = test::SceneDriver::Phone20x9, .dpi = 400});
    fw::Assets::SetRoot(std::filesystem::path(KESTAL_SOURCE_DIR) / "resources");
    LanguageTable::LoadCulture("en");
    CanvasScaleManager& scaler = ScaledCanvas();
    scaler.SetTargetScaleFactor(InterfaceSize::ScaleFor(InterfaceSize::SliderMin), false);
    OverlayHelp& help = HelpOverlayTemplate::Build(scaler.Owner());
    driver.Frame();
    help.ToggleVisibility();
    driver.Frames(2);
    for (const char* button : {"Close", "Previous", "Next"}) {
        const auto onScreen =
            driver.ScreenRect(*driver.Find(std::string("OverlayHelp/Window/Frame/") + button));
        ASSERT_TRUE(onScreen.has_value());
        // A dp is 1/160 inch, so 48 * 400 / 160 = 120. The half pixel allows for rounding, here
        // and at the right edge of the 1600 px wide screen.
        EXPECT_GE(onScreen->height, 120.0f - 0.5f) << button;
        EXPECT_GE(onScreen->x, 0.0f) << button << " stays on screen";
        EXPECT_LE(onScreen->x + onScreen->width, 1600.0f + 0.5f) << button << " stays on screen";
    }
    driver.SavePicture("help-dense-phone-smallest");
    LanguageTable::ResetForTests();
    fw::Assets::ResetForTests();
}

// Pictures of the guide at three screen shapes, the smallest and largest
// interface sizes, in a Latin, a Cyrillic and a CJK culture.
struct Shot {
    // The shape's name goes into the picture files and the test names. GoogleTest takes only
    // letters, digits and underscores there, hence 16x9.
    test::SceneDriver::ScreenSize screen;
    const char* shape;
};

class HelpOverlayPicturesSceneTest : public HelpOverlaySceneTest, public ::testing::WithParamInterface<Shot> {
protected:
    // GetParam is static and its value is set before the fixture is constructed, so it can be read
    // here although the base that provides it is constructed second.
    HelpOverlayPicturesSceneTest() : HelpOverlaySceneTest(GetParam().screen) {}
};

TEST_P(HelpOverlayPicturesSceneTest, EveryPageReadsAtBothEndsOfTheInterfaceSizes) {
    const std::pair<int, const char*> sizes[] = {{static_cast<int>(InterfaceSize::SliderMin), "smallest"},
                                                 {static_cast<int>(InterfaceSize::SliderMax), "largest"}};
    for (const char* culture : {"en", "ru", "zh-hans"}) {
        SetCulture(culture);
        for (const auto& [step, size] : sizes) {
            SetInterfaceStep(step);
            // Opened once and then left open, since a second toggle would close it.
            if (!help->GetVisibility()) {
                Open();
            }
            // Starts again from the first page, which the page numbers in the file names count on,
            // and rereads the words after a change of culture.
            help->ShowGuide();
            for (std::size_t page = 0; page < help->guidePagesUsed.size(); ++page) {
                // Past the buttons' fades.
                driver.Frames(8);
                driver.SavePicture(std::string("help-") + GetParam().shape + "-" + culture + "-" + size +
                                   "-page" + std::to_string(page + 1));
                // On the last page this does nothing, and the loop ends there.
                help->NextPage();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, HelpOverlayPicturesSceneTest,
                         ::testing::Values(Shot{{1280, 720}, "16x9"}, Shot{{960, 720}, "4x3"},
                                           Shot{{1680, 720}, "21x9"}),
                         [](const auto& testInfo) { return std::string("shape") + testInfo.param.shape; });

} // namespace
} // namespace kestal
