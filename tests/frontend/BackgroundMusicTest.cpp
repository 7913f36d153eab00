/*
 * Checks which tracks the music components choose by reading the list of paths that the null audio
 * device was asked to play. The tracks are tiny files in a temporary resource root, added before
 * the component that looks for them is spawned. A track ends when a test says so, and the
 * following frame lets the component start the next one.
 */
#include "frontend/BackgroundMusic.h"

#include "framework/GameLog.h"
#include "framework/Log.h"
#include "frontend/MenuScreenBackgroundMusic.h"
#include "tests/frontend/AudioScene.h"

#include <gtest/gtest.h>

namespace kestal {
namespace {

class BackgroundMusicSceneTest : public testing::AudioScene {
protected:
    void AddTracks() {
        for (const char* track : {"background/intro", "background/second", "background/third",
                                  "impendingdoom/doom", "voderu/crossing"})
            AddSoundFile(std::string("music/") + track);
    }

    template <typename Music> Music* SpawnMusic() {
        return fw::GameObject::Create("Music")->AddComponent<Music>();
    }

    // Lets the current track run out, then lets a frame pass.
    void TrackEnds() {
        // The device only marks the sound as over; the component notices in the next frame, so one
        // call leads to one new track.
        device->FinishAll();
        Frame();
    }

    // Paths under the resource root without their extension, oldest first.
    const std::vector<std::string>& Played() const { return device->MusicPlayed(); }
};

TEST_F(BackgroundMusicSceneTest, TheTablesMusicGoesOnFromTrackToTrackWithoutTheFirstTrack) {
    AddTracks();
    SpawnMusic<BackgroundMusic>();
    Frame();
    for (int track = 0; track < 30; ++track)
        TrackEnds();
    // One track from the start and one after each of the 30 endings make 31.
    ASSERT_EQ(Played().size(), 31u);
    std::set<std::string> heard(Played().begin(), Played().end());
    EXPECT_EQ(heard, (std::set<std::string>{"music/background/second", "music/background/third"}));
}

TEST_F(BackgroundMusicSceneTest, DoomPlaysOnceUntilItIsOverAndTheVoderuHasItsOwnTrack) {
    AddTracks();
    auto* music = SpawnMusic<BackgroundMusic>();
    Frame();
    // With no doom playing this must not restart the music, so the count stays at 1.
    music->NoMoreImpendingDoom();
    EXPECT_EQ(Played().size(), 1u);

    music->PlayImpendingDoom();
    // The repeated call finds doom already playing and adds nothing: 1 + 1 = 2.
    music->PlayImpendingDoom();
    EXPECT_EQ(Played().size(), 2u);
    EXPECT_EQ(Played().back(), "music/impendingdoom/doom");

    // Ordinary music takes over at once, without a frame in between.
    music->NoMoreImpendingDoom();
    EXPECT_EQ(Played().size(), 3u);
    EXPECT_NE(Played().back(), "music/impendingdoom/doom");

    music->PlayVoderuClip();
    EXPECT_EQ(Played().back(), "music/voderu/crossing");
    for (int leaving = 0; leaving < 20; ++leaving)
        music->PlayRandomClip();
    // The last 20 entries are the picks made by the loop above. Unlike in the run from track to
    // track, the intro may be among them.
    std::set<std::string> afterVoderu(Played().end() - 20, Played().end());
    EXPECT_TRUE(afterVoderu.contains("music/background/intro"));
}

TEST_F(BackgroundMusicSceneTest, TheMenuRepeatsItsTrack) {
    AddTracks();
    auto* music = SpawnMusic<MenuScreenBackgroundMusic>();
    Frame();
    TrackEnds();
    TrackEnds();
    EXPECT_EQ(Played(), std::vector<std::string>(3, "music/background/intro"));
    EXPECT_TRUE(fw::Audio::Music().IsPlaying());

    music->SetMute(true);
    EXPECT_TRUE(music->GetMute());
    // The device gain follows at once; no frame is needed for mute or volume.
    EXPECT_EQ(device->MusicGain(), 0.0f);
    music->SetMute(false);
    music->SetVolume(0.25f);
    EXPECT_EQ(music->GetVolume(), 0.25f);
    EXPECT_EQ(device->MusicGain(), 0.25f);
}

TEST_F(BackgroundMusicSceneTest, EachTrackIsLoggedAsTrivia) {
    AddTracks();
    // Raised before the component starts, so the message about its first track gets through.
    fw::GameLog::SetCurrentVerbosity(10);
    fw::ScopedLogCapture log;
    SpawnMusic<MenuScreenBackgroundMusic>();
    Frame();
    EXPECT_TRUE(log.Contains(fw::MessageLevel::Info, ">>>>>>>>>> Playingintro"));
}

TEST_F(BackgroundMusicSceneTest, MissingMusicIsReportedOnceAndASingleTrackRepeats) {
    fw::ScopedLogCapture log;
    auto* silent = SpawnMusic<BackgroundMusic>();
    for (int frame = 0; frame < 5; ++frame)
        Frame();
    silent->PlayImpendingDoom();
    silent->PlayVoderuClip();
    EXPECT_TRUE(Played().empty());
    // Five frames and two requests give three lines: one each for the missing background, doom and
    // voderu music, not one for each frame.
    EXPECT_EQ(log.Lines().size(), 3u);
    // Removed at once, so that the component spawned below is the one choosing music.
    silent->Owner().DestroyNow();

    AddSoundFile("music/background/only");
    SpawnMusic<BackgroundMusic>();
    Frame();
    TrackEnds();
    // With a single track there is no other to move on to, so the first one plays again.
    EXPECT_EQ(Played(), std::vector<std::string>(2, "music/background/only"));
}

} // namespace
} // namespace kestal
