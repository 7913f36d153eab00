/*
 * Checks two notes that move or fade by clips: one that slides out and in again, and the autosave
 * notice that shows itself for a while. Sounds and callbacks are written into one journal, so a
 * test can compare not just what happened but in which order. Each test starts an animation, moves
 * game time on in small steps and looks at position, alpha, the busy state and the journal along
 * the way. The steps are chosen to fall inside or after a certain clip, so changing a clip's
 * length can break them.
 */
#include "engine/SoundEffects.h"
#include "framework/GameObject.h"
#include "framework/anim/ClipPlayer.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/UiRect.h"
#include "tests/support/SceneBuilding.h"
#include "tests/support/SceneDriver.h"
#include "viewkit/AnimatedNoteBase.h"
#include "viewkit/AutosaveWindow.h"
#include "viewkit/InterfaceClips.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

namespace kestal {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Adds nothing: the base class is tested through it as it is.
class SlidingNote : public AnimatedNoteBase {};

// Writes the sounds asked for into the journal the callbacks write to, so
// the order of both can be compared.
class JournalSfx : public ISfxPlayer {
public:
    // Keeps a reference, so the journal must live for as long as this player may be asked for a
    // sound.
    explicit JournalSfx(std::vector<std::string>& journal) : _journal(journal) {}
    void Play(std::string_view name) override { _journal.push_back("sound " + std::string(name)); }

private:
    std::vector<std::string>& _journal;
};

class AnimatedNoteSceneTest : public ::testing::Test {
protected:
    // Frames of a hundredth of a second let the tests stop close to the moment they mean, as some
    // steps are only 0.05 long.
    AnimatedNoteSceneTest() : driver({.frameSeconds = 0.01}) {
        SoundEffects::SetPlayer(std::make_shared<JournalSfx>(journal));
        canvas = test::OverlayCanvas("Canvas");
    }
    // The player is shared beyond this fixture and writes to its journal. Taking it out here,
    // before the members are destroyed, keeps a later sound from reaching a journal that is gone.
    ~AnimatedNoteSceneTest() override { SoundEffects::ResetForTests(); }

    // A panel that slides or fades by the interface clips.
    fw::GameObject* Animated(const std::string& name, fw::Vec2 position) {
        fw::GameObject* object =
            test::Panel(name, canvas, position, {360, 160}, fw::Colour::FromBytes(70, 80, 100), 12);
        object->AddComponent<fw::CanvasGroup>();
        object->AddComponent<fw::ClipPlayer>();
        return object;
    }
    std::function<void()> Note(std::string what) {
        // The text is copied into the callback, since it is called long after this method has
        // returned; the journal is reached through the fixture.
        return [this, what] { journal.push_back(what); };
    }

    test::SceneDriver driver;
    fw::GameObject* canvas = nullptr;
    std::vector<std::string> journal;
};

class AnimatedNoteTest : public AnimatedNoteSceneTest {
protected:
    // The clip player is already on the panel when the note is given it. The two sounds are set
    // here and can be told apart by name in the journal.
    AnimatedNoteTest() {
        noteObject = Animated("Note", {0, 0});
        note = noteObject->AddComponent<SlidingNote>();
        note->anim = noteObject->Get<fw::ClipPlayer>();
        note->soundOut = "NoteOut";
        note->soundIn = "NoteIn";
        driver.Frame();
    }
    float X() const { return noteObject->Get<fw::UiRect>()->AnchoredPosition().x; }
    float Alpha() const { return noteObject->Get<fw::CanvasGroup>()->Alpha(); }

    fw::GameObject* noteObject = nullptr;
    SlidingNote* note = nullptr;
};

TEST_F(AnimatedNoteTest, SlidesOutThenInWithTheirSoundsAndBusyUntilTheEnd) {
    // The first kind is for the way out and the second for the way in. Moving right on the way in
    // means coming from the right edge, so x is first below and later above 0.
    note->TriggerAnim(AnimatedNoteBase::AnimType::MoveLeft, AnimatedNoteBase::AnimType::MoveRight,
                      Note("out done"), Note("in done"));
    EXPECT_TRUE(note->IsBusy());
    EXPECT_TRUE(note->anim->IsPlaying(InterfaceClips::NoteMoveOutLeft));
    driver.AdvanceGameTime(0.1);
    EXPECT_LT(X(), 0.0f);
    EXPECT_THAT(journal, ElementsAre("sound NoteOut"));
    // At 0.22 seconds the way out is over. Its callback comes before the sound of the way in, so a
    // caller can change the note's content while it is out of sight.
    driver.AdvanceGameTime(0.12);
    // Gone to the left, and the next one comes in from the right.
    EXPECT_THAT(journal, ElementsAre("sound NoteOut", "out done", "sound NoteIn"));
    EXPECT_TRUE(note->anim->IsPlaying(InterfaceClips::NoteMoveInRight));
    EXPECT_GT(X(), 0.0f);
    EXPECT_TRUE(note->IsBusy());
    driver.AdvanceGameTime(0.3);
    EXPECT_THAT(journal, ElementsAre("sound NoteOut", "out done", "sound NoteIn", "in done"));
    EXPECT_FALSE(note->IsBusy());
    // The note must end exactly at rest and fully visible, or small remains would add up over many
    // slides.
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

TEST_F(AnimatedNoteTest, HalvesWithoutAClipCallBackAtOnceWithoutSound) {
    // No time passes before the checks, so both callbacks come within this call, out before in,
    // and the note is not left busy.
    note->TriggerAnim(AnimatedNoteBase::AnimType::None, AnimatedNoteBase::AnimType::None, Note("out done"),
                      Note("in done"));
    EXPECT_THAT(journal, ElementsAre("out done", "in done"));
    EXPECT_FALSE(note->IsBusy());
}

TEST_F(AnimatedNoteTest, ANewSlideReplacesTheRunningOne) {
    note->TriggerAnim(AnimatedNoteBase::AnimType::MoveLeft, AnimatedNoteBase::AnimType::MoveRight,
                      Note("first out"), Note("first in"));
    driver.AdvanceGameTime(0.1);
    // The first slide is still on its way out. Its two callbacks are dropped for good, so a caller
    // cannot count on them once another slide is started; only its sound is left in the journal.
    note->TriggerAnim(AnimatedNoteBase::AnimType::MoveRight, AnimatedNoteBase::AnimType::MoveLeft,
                      Note("second out"), Note("second in"));
    driver.AdvanceGameTime(1.0);
    EXPECT_THAT(journal,
                ElementsAre("sound NoteOut", "sound NoteOut", "second out", "sound NoteIn", "second in"));
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_FALSE(note->IsBusy());
}

TEST_F(AnimatedNoteTest, SwitchedOffMidSlideIsNoLongerBusy) {
    // The callbacks may be left out.
    note->TriggerAnim(AnimatedNoteBase::AnimType::MoveLeft, AnimatedNoteBase::AnimType::MoveRight);
    driver.AdvanceGameTime(0.05);
    // The clip cannot run to its end on an inactive object, so the busy state has to be cleared by
    // switching off, or the note would seem busy for ever.
    noteObject->SetActive(false);
    EXPECT_FALSE(note->IsBusy());
}

class AutosaveWindowTest : public AnimatedNoteSceneTest {
protected:
    AutosaveWindowTest() {
        noticeObject = Animated("AutosaveNotice", {440, 280});
        notice = noticeObject->AddComponent<AutosaveWindow>();
        notice->anim = noticeObject->Get<fw::ClipPlayer>();
        // The notice starts switched off, as showing it is also what switches it on.
        noticeObject->SetActive(false);
        driver.Frame();
    }
    float Alpha() const { return noticeObject->Get<fw::CanvasGroup>()->Alpha(); }

    fw::GameObject* noticeObject = nullptr;
    AutosaveWindow* notice = nullptr;
};

// The duration of 3 runs from the call to show, with the fade-in inside it. The checks are at 0.5,
// 2.99, 3.29 and 3.69 seconds: shown, still fully shown, fading, and off.
TEST_F(AutosaveWindowTest, ShowsForItsDurationThenFadesOutAndSwitchesOffSilently) {
    notice->SetDuration(3);
    notice->Show();
    EXPECT_TRUE(noticeObject->IsActiveSelf());
    EXPECT_TRUE(notice->IsBusy());
    driver.AdvanceGameTime(0.5);
    // Busy means that a clip is running. While the notice just stands there it is not busy,
    // although it is visible.
    EXPECT_FALSE(notice->IsBusy());
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    driver.AdvanceGameTime(2.49);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    driver.AdvanceGameTime(0.3);
    EXPECT_TRUE(notice->IsBusy());
    EXPECT_LT(Alpha(), 1.0f);
    driver.AdvanceGameTime(0.4);
    EXPECT_FALSE(noticeObject->IsActiveSelf());
    EXPECT_FALSE(notice->IsBusy());
    // Unlike the sliding note, this one was given no sounds, and none may be asked for.
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(AutosaveWindowTest, HideIsIgnoredWhileFadingInAndWhileOff) {
    // Hiding a notice that is off must do nothing, least of all switch it on to play the fade-out.
    notice->Hide();
    EXPECT_FALSE(noticeObject->IsActiveSelf());
    notice->Show();
    driver.AdvanceGameTime(0.1);
    // This comes during the fade-in and is dropped, not kept for later: two seconds on, the notice
    // is still there at full alpha.
    notice->Hide();
    driver.AdvanceGameTime(2.0);
    EXPECT_TRUE(noticeObject->IsActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

} // namespace
} // namespace kestal
