/*
 * Loads real pictures and sounds from the source tree's resources folder and checks that the
 * lookups return them instead of a placeholder or null. The fixture points the asset root at that
 * folder and resets the static state of the resource, sprite and audio classes around each test,
 * so that no result is left over from an earlier one. Two tests stop at the lookups; the last one
 * also hands the clips it finds to a mixer device.
 */
#include "framework/Assets.h"
#include "framework/audio/Audio.h"
#include "framework/audio/AudioClip.h"
#include "framework/audio/MixerAudioDevice.h"
#include "framework/gfx/Sprite.h"
#include "viewkit/ResourcesManager.h"

#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>

namespace kestal {
namespace {

// The committed pictures and sounds, found through the same lookups the
// views use. scripts/check-assets checks every id; this checks that the
// files the scripts make are the ones the lookups and decoders take.
class ShippedResourcesTest : public ::testing::Test {
protected:
    ShippedResourcesTest() {
        fw::Assets::SetRoot(std::filesystem::path(KESTAL_SOURCE_DIR) / "resources");
        ResourcesManager::ResetForTests();
        fw::Sprite::ResetForTests();
        fw::Audio::ResetForTests();
    }
    // The asset root is reset only here, since a reset in the constructor after SetRoot would undo
    // it. Left as it is, the root would stay set for whichever tests run next in the same process.
    ~ShippedResourcesTest() override {
        ResourcesManager::ResetForTests();
        fw::Sprite::ResetForTests();
        fw::Audio::ResetForTests();
        fw::Assets::ResetForTests();
    }
};

TEST_F(ShippedResourcesTest, ArtIsFoundByIdAndIsNotThePlaceholder) {
    const SpriteRef placeholder = fw::Sprite::Load("elementArt/_x");
    // The checks below compare pointers. With a null placeholder, any picture at all would count
    // as different from it.
    ASSERT_NE(placeholder, nullptr);
    const SpriteRef card = ResourcesManager::GetSpriteForElement("rose_a");
    ASSERT_NE(card, nullptr);
    EXPECT_NE(card, placeholder);
    EXPECT_EQ(card->Width(), 256);
    // An unknown id must give the very same object as the direct load. This also shows that
    // pointers can be compared across lookups: if each load made a new sprite, the EXPECT_NE
    // checks would pass even for the placeholder.
    EXPECT_EQ(ResourcesManager::GetSpriteForElement("no_such_element"), placeholder);

    // Each kind of picture is compared with the _x picture of its own folder. If both lookups gave
    // null the pointers would be equal, and the check would fail as well.
    EXPECT_NE(ResourcesManager::GetSpriteForAspect("onyx"), fw::Sprite::Load("icons40/aspects/_x"));
    EXPECT_NE(ResourcesManager::GetSpriteForAspectInStatusBar("health"),
              fw::Sprite::Load("statusbaricons/_x"));
    EXPECT_NE(ResourcesManager::GetSpriteForVerbLarge("work"), fw::Sprite::Load("icons100/verbs/_x"));
    EXPECT_NE(ResourcesManager::GetSpriteForCardBack("tidings"), fw::Sprite::Load("cardBacks/_x"));
    EXPECT_NE(ResourcesManager::GetSpriteForLegacy("nightclerk"), nullptr);
    EXPECT_NE(ResourcesManager::GetSpriteForDlc("SORREN"), nullptr);
    EXPECT_NE(ResourcesManager::GetSpriteForEnding("embercrown"), nullptr);
    EXPECT_NE(ResourcesManager::GetSprite("ui/", "table_leather_orlund", false), nullptr);
    EXPECT_NE(ResourcesManager::GetSprite("burnImages/", "lampburn", false), nullptr);
    EXPECT_EQ(ResourcesManager::GetAnimFramesForElement("summon_embermoth").size(), 4u);
}

TEST_F(ShippedResourcesTest, EveryMusicFolderHasItsTracks) {
    // A lower bound, so that adding a track does not break the test.
    EXPECT_GE(ResourcesManager::GetBackgroundMusic().size(), 2u);
    EXPECT_FALSE(ResourcesManager::GetImpendingDoomMusic().empty());
    EXPECT_FALSE(ResourcesManager::GetVoderuMusic().empty());
    EXPECT_FALSE(ResourcesManager::GetEndingMusic(EndingFlavour::Grand).empty());
    EXPECT_FALSE(ResourcesManager::GetEndingMusic(EndingFlavour::Vile).empty());
}

// SDL's dummy output runs the real mixer without a sound card, so the
// clips are decoded by the same library that plays them on a device.
TEST_F(ShippedResourcesTest, TheMixerDecodesAnEffectAndATrack) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The driver variable must be set by now: SDL reads it when its audio starts, and a later
    // change would not reach this device.
    auto device = fw::MixerAudioDevice::Open();
    ASSERT_NE(device, nullptr) << SDL_GetError();
    const auto effect = fw::Audio::Clip("sfx/CardDrop");
    ASSERT_NE(effect, nullptr);
    EXPECT_NE(device->PlayVoice(*effect, 1.0f, 1.05f, false), fw::NoVoice);
    const auto tracks = ResourcesManager::GetBackgroundMusic();
    // Asserted rather than expected, because front() on an empty vector is undefined.
    ASSERT_FALSE(tracks.empty());
    EXPECT_TRUE(device->PlayMusic(*tracks.front(), false));
    EXPECT_TRUE(device->IsMusicPlaying());
    device->StopMusic();
}

} // namespace
} // namespace kestal
