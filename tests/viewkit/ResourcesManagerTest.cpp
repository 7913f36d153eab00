/*
 * Builds a small resource folder on disk for each test, points the asset root at it and checks
 * what ResourcesManager returns for an id. A test writes its files first, then looks ids up,
 * because a lookup may remember its result. Sprites are compared by pointer with what
 * fw::Sprite::Load gives for the expected path, so both sides have to come from the same load.
 */
#include "viewkit/ResourcesManager.h"

#include "content/language/LanguageTable.h"
#include "framework/Log.h"
#include "framework/audio/Audio.h"
#include "framework/audio/AudioClip.h"
#include "framework/gfx/Sprite.h"
#include "tests/content/ServiceTestEnvironment.h"

#include <fstream>
#include <gtest/gtest.h>

namespace kestal {
namespace {

// A valid 1 x 1 PNG.
constexpr unsigned char OnePixelPng[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
    0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
    0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x44, 0x41, 0x54, 0x78,
    0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0, 0x1F, 0x00, 0x05, 0x00, 0x01, 0xFF, 0x89, 0x99,
    0x3D, 0x1D, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

class ResourcesManagerTest : public testing::ServiceTest {
protected:
    // The resets come before the test as well as after it, so lists or sprites remembered by an
    // earlier test cannot answer for this folder.
    ResourcesManagerTest() : root(folder / "resources") {
        fw::Assets::SetRoot(root);
        ResourcesManager::ResetForTests();
        fw::Sprite::ResetForTests();
    }
    ~ResourcesManagerTest() override {
        ResourcesManager::ResetForTests();
        fw::Sprite::ResetForTests();
    }

    // Takes the path without its extension. The string is built from a pointer range, so the zero
    // bytes inside the PNG do not cut it short.
    void AddImage(const std::string& path) {
        AddFile(path + ".png", {OnePixelPng, OnePixelPng + sizeof OnePixelPng});
    }
    // Parent folders are made first because an ofstream creates only the file itself.
    void AddFile(const std::string& path, const std::string& bytes = "clip") {
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / path, std::ios::binary) << bytes;
    }

    std::filesystem::path root;
};

TEST_F(ResourcesManagerTest, MissingCardArtFallsBackToThePlaceholderButLegacyArtDoesNot) {
    AddImage("elementArt/_x");
    AddImage("elementArt/lantern");
    AddImage("icons100/legacies/_x");
    // Guards the comparisons below: if nothing loaded, null would equal null and they would pass.
    ASSERT_NE(fw::Sprite::Load("elementArt/_x"), nullptr);
    EXPECT_EQ(ResourcesManager::GetSpriteForElement("lantern"), fw::Sprite::Load("elementArt/lantern"));
    EXPECT_EQ(ResourcesManager::GetSpriteForElement("ghost"), fw::Sprite::Load("elementArt/_x"));
    // The legacies folder does hold an _x image, so null here means that it is not used as a
    // fallback.
    EXPECT_EQ(ResourcesManager::GetSpriteForLegacy("ghost"), nullptr);
    EXPECT_EQ(ResourcesManager::GetSpriteForAspect("ghost"), nullptr); // no placeholder in that folder
}

TEST_F(ResourcesManagerTest, EndingArtPrefersTheCulturesFolder) {
    AddImage("endingArt/ru/dawn");
    AddImage("endingArt/dawn");
    AddImage("endingArt/dusk");
    UseStringTable("id,en,ru\n");
    LanguageTable::LoadCulture("ru");
    // The two images have the same bytes, so this makes sure that their sprites can be told apart.
    ASSERT_NE(fw::Sprite::Load("endingArt/ru/dawn"), fw::Sprite::Load("endingArt/dawn"));
    EXPECT_EQ(ResourcesManager::GetSpriteForEnding("dawn"), fw::Sprite::Load("endingArt/ru/dawn"));
    EXPECT_EQ(ResourcesManager::GetSpriteForEnding("dusk"), fw::Sprite::Load("endingArt/dusk"));
    EXPECT_EQ(ResourcesManager::GetSpriteForEnding("night"), nullptr);
}

TEST_F(ResourcesManagerTest, FrameListsStopAtAGapAndAreProbedOnce) {
    AddImage("elementArt/anim/flame_0");
    AddImage("elementArt/anim/flame_1");
    AddImage("elementArt/anim/flame_3");
    // flame_2 is missing, so counting ends after 0 and 1 and flame_3 is left out.
    EXPECT_EQ(ResourcesManager::GetAnimFramesForElement("flame").size(), 2u);

    const auto& none = ResourcesManager::GetAnimFramesForVerb("work");
    EXPECT_TRUE(none.empty());
    // This frame would be found if the folder were probed again; the same address and the empty
    // list show that even an empty result is kept.
    AddImage("icons100/verbs/anim/work_0");
    const auto& again = ResourcesManager::GetAnimFramesForVerb("work");
    EXPECT_EQ(&again, &none);
    EXPECT_TRUE(again.empty());
}

TEST_F(ResourcesManagerTest, ExpansionIconsUseTheLowerCaseId) {
    AddImage("icons100/dlc/dlc_sorren");
    ASSERT_NE(fw::Sprite::Load("icons100/dlc/dlc_sorren"), nullptr);
    EXPECT_EQ(ResourcesManager::GetSpriteForDlc("SORREN"), fw::Sprite::Load("icons100/dlc/dlc_sorren"));
}

TEST_F(ResourcesManagerTest, EndingMusicFollowsTheFlavour) {
    AddFile("music/endings/grand/fanfare.ogg");
    AddFile("music/endings/melancholy/lament.ogg");
    auto names = [](const std::vector<AudioClipRef>& clips) {
        std::vector<std::string> result;
        for (const auto& clip : clips)
            result.push_back(clip->Name());
        return result;
    };
    EXPECT_EQ(names(ResourcesManager::GetEndingMusic(EndingFlavour::Grand)),
              std::vector<std::string>{"music/endings/grand/fanfare"});
    // Pale has no folder here and gets the melancholy clip.
    EXPECT_EQ(names(ResourcesManager::GetEndingMusic(EndingFlavour::Pale)),
              std::vector<std::string>{"music/endings/melancholy/lament"});
    EXPECT_TRUE(ResourcesManager::GetEndingMusic(EndingFlavour::None).empty());
}

TEST_F(ResourcesManagerTest, IdsThatTryToLeaveTheRootFindNothing) {
    AddImage("elementArt/_x");
    ASSERT_NE(fw::Sprite::Load("elementArt/_x"), nullptr);
    fw::ScopedLogCapture refusals;
    // From icons100/legacies, two steps up lead to elementArt/_x, which loads under its own path.
    EXPECT_EQ(ResourcesManager::GetSpriteForLegacy("../../elementArt/_x"), nullptr);
    EXPECT_EQ(ResourcesManager::GetSpriteForElement("../secret"), fw::Sprite::Load("elementArt/_x"));
}

} // namespace
} // namespace kestal
