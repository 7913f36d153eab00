/*
 * Builds the three scenes that lead up to the menu and registers each builder under its scene
 * number. The components placed here drive the sequence: StorageTest loads the logo scene,
 * SplashAnimation loads the quote scene, and SplashScreen loads the scene named in
 * targetSceneName. Register must therefore run before the first of them is loaded.
 */
#include "frontend/startup/StartupScenes.h"

#include "framework/GameObject.h"
#include "framework/Scene.h"
#include "framework/SceneNumber.h"
#include "framework/Scenes.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "frontend/FrontEndScenes.h"
#include "frontend/ScreenParts.h"
#include "frontend/startup/GlobalScenes.h"
#include "frontend/startup/SplashAnimation.h"
#include "frontend/startup/SplashScreen.h"
#include "frontend/startup/StorageTest.h"
#include "viewkit/CanvasGroupFader.h"

#include <string>

namespace kestal {

namespace {

using fw::SceneNumber;

// A black screen in every scene, so nothing of the last one shows while the
// next builds.
fw::GameObject* BlackScreen(const std::string& name) {
    fw::GameObject* canvas = ScreenParts::Canvas(name);
    ScreenParts::Cover("Background", *canvas, ScreenParts::Night);
    return canvas;
}

void BuildStorageCheck(fw::Scene& scene) {
    GlobalScenes::AddHooks(scene);
    BlackScreen("StorageCheck")->AddComponent<StorageTest>();
}

void BuildLogo(fw::Scene& scene) {
    GlobalScenes::AddHooks(scene);
    fw::GameObject* canvas = BlackScreen("Logo");
    fw::Text* title = ScreenParts::Label("Title", *canvas, {0, 0}, {640, 140}, "", 96);
    title->SetText("KESTAL");
    title->SetColour(ScreenParts::Lamp);
    canvas->AddComponent<SplashAnimation>();
}

void BuildQuote(fw::Scene& scene) {
    GlobalScenes::AddHooks(scene);
    fw::GameObject* canvas = ScreenParts::Canvas("Quote");
    // The quote's whole screen takes the tap that moves on.
    fw::Image* background = ScreenParts::Cover("Background", *canvas, ScreenParts::Night);
    // The component sits on the background's own object, not on the canvas, because that is the
    // object that receives the tap.
    auto* splash = background->Owner().AddComponent<SplashScreen>();
    // Replaces the component's default target, and has to be set before its start phase begins the
    // load.
    splash->targetSceneName = std::string(fw::SceneNameOf(SceneNumber::MenuScene));

    fw::Text* quote = ScreenParts::Label("Quote", *canvas, {0, 40}, {640, 300}, "UI_SPLASH_QUOTE", 36);
    quote->SetItalic(true);
    fw::Text* source =
        ScreenParts::Label("Source", *canvas, {0, -160}, {640, 60}, "UI_SPLASH_QUOTE_SOURCE", 26);
    source->SetColour(ScreenParts::QuietInk);

    fw::Image* cover = ScreenParts::Cover("Fader", *canvas, fw::Colour::Black());
    // The cover spans the same screen as the background, so it must let taps through to
    // SplashScreen.
    cover->raycastTarget = false;
    auto* fader = cover->Owner().AddComponent<CanvasGroupFader>();
    // Turning off uncovers the quote, here in 0.5 seconds; turning on covers it again in 0.3,
    // which SplashScreen waits out before letting the menu take over.
    fader->durationTurnOff = StartupScenes::QuoteFadeOutSeconds;
    fader->durationTurnOn = StartupScenes::QuoteFadeInSeconds;
    // Without this link SplashScreen skips its fades and goes straight from one scene to the next.
    splash->fader = fader;
}

} // namespace

void StartupScenes::Register() {
    FrontEndScenes::RegisterScene(SceneNumber::CheckOBBScene, BuildStorageCheck);
    FrontEndScenes::RegisterScene(SceneNumber::LogoScene, BuildLogo);
    FrontEndScenes::RegisterScene(SceneNumber::QuoteScene, BuildQuote);
}

} // namespace kestal
