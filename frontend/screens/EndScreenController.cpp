/*
 * Shows how a run ended and leads on from it. OnStart settles which ending is shown before the
 * music and the texts read it. Both ways out go through TakeChoice, which lets one pass and starts
 * the fade; the next step is then scheduled for the moment the fade ends.
 */
#include "frontend/screens/EndScreenController.h"

#include "content/model/Ending.h"
#include "framework/Input.h"
#include "framework/SceneNumber.h"
#include "framework/Scenes.h"
#include "framework/audio/Audio.h"
#include "framework/audio/MusicPlayer.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "frontend/ScreenFade.h"
#include "frontend/screens/SaveAndLoad.h"
#include "saves/CrossSceneState.h"
#include "viewkit/ResourcesManager.h"

namespace kestal {

void EndScreenController::OnStart() {
    if (ScreenFade* fade = blackOverlay.Get()) {
        fade->useRealTime = false;
        fade->Fade(1, 0, durationFadeIn);
    }
    // PlayMusic and ShowEnding read _ending without a null check, so the default has to be in
    // place before either is called.
    _ending = CrossSceneState::GetCurrentEnding();
    if (!_ending)
        _ending = Ending::DefaultEnding();
    PlayMusic();
    ShowEnding();
}

void EndScreenController::PlayMusic() {
    const std::vector<std::shared_ptr<const fw::AudioClip>> clips =
        ResourcesManager::GetEndingMusic(_ending->EndingFlavour);
    // Only the first clip is used. With none, the earlier music is still stopped and the screen
    // stays silent.
    endingMusic = clips.empty() ? nullptr : clips.front();
    fw::MusicPlayer& music = fw::Audio::Music();
    music.Stop();
    music.SetClip(endingMusic);
    if (endingMusic)
        music.Play(false);
}

void EndScreenController::ShowEnding() {
    if (fw::Text* title = header.Get())
        title->SetText(_ending->Title);
    if (fw::Text* text = flavor.Get())
        text->SetText(_ending->Description);
    if (fw::Image* picture = image.Get())
        picture->SetSprite(ResourcesManager::GetSpriteForEnding(_ending->ImageId));
}

void EndScreenController::OnUpdate() {
    // Pressing it again during the fade does nothing, since TakeChoice has already been used up.
    if (fw::Input::KeyPressed("Escape"))
        ReturnToMenu();
}

// The first choice fades the screen out; every later one is ignored.
bool EndScreenController::TakeChoice() {
    if (hasSelected)
        return false;
    hasSelected = true;
    if (ScreenFade* fade = blackOverlay.Get())
        fade->Fade(0, 1, durationFadeOut);
    return true;
}

void EndScreenController::StartNewGame() {
    // The wait equals the fade's length, 2 seconds, so change them together. The ending is not
    // cleared here because the legacy choice still reads it.
    if (TakeChoice())
        Schedule("StartNewGame", durationFadeOut,
                 [] { fw::Scenes::Load(static_cast<int>(fw::SceneNumber::NewGameScene)); });
}

void EndScreenController::ReturnToMenu() {
    if (TakeChoice())
        Schedule("ReturnToMenu", durationFadeOut, [] { SaveAndLoad::Start(); });
}

} // namespace kestal
