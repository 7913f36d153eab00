// Entry point of the game: reads the options, picks the backend and starts
// scene 0 of the chain, or a developer scene, or checks the content and leaves.
#include "app/LayoutProbe.h"
#include "app/PlaceholderScreen.h"
#include "content/check/ContentCheck.h"
#include "content/import/ContentImporter.h"
#include "devtools/ContentWatcherScene.h"
#include "devtools/console/DebugToolsHost.h"
#include "devtools/views/CardEffectsScene.h"
#include "framework/App.h"
#include "framework/Application.h"
#include "framework/Assets.h"
#include "framework/Log.h"
#include "framework/NumberText.h"
#include "framework/PersistentData.h"
#include "framework/SceneNumber.h"
#include "framework/Scenes.h"
#include "framework/StoredSettings.h"
#include "framework/audio/Audio.h"
#include "framework/backend/HeadlessBackend.h"
#include "framework/backend/SdlBackend.h"
#include "framework/ui/EventSystem.h"
#include "frontend/FrontEndScenes.h"
#include "frontend/GameSceneAdditions.h"
#include "frontend/startup/GlobalScenes.h"
#include "game/GameSceneTemplate.h"

#include <SDL.h>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#ifndef KESTAL_RESOURCE_DIR
#define KESTAL_RESOURCE_DIR "resources"
#endif

namespace {

using namespace kestal;

constexpr int headlessDefaultFrames = 180;
// Phones run the game sideways; a desktop window opens the same way, 16:9.
constexpr int ScreenWidth = 1280;
constexpr int ScreenHeight = 720;

struct Options {
    bool headless = false;
    bool checkContent = false;
    bool contentWatcher = false;
    bool cardEffects = false;
    std::optional<int> frames;
    std::optional<std::string> dataDir;
    std::string resources = KESTAL_RESOURCE_DIR;
    std::string screenshot;
    // Where scripts playing the game from outside read what is on screen.
    std::string layoutProbe;
    // The scene to start in instead of the first, by name or number.
    std::optional<std::string> scene;
};

constexpr const char* usage = "usage: kestal [--headless] [--frames N] [--data-dir DIR] [--resources DIR]\n"
                              "              [--screenshot FILE.png] [--content-watcher | --card-effects]\n"
                              "              [--scene NAME|NUMBER] [--layout-probe FILE]\n"
                              "       kestal --check-content [--resources DIR]\n";

// Nothing but a usage message for anything unexpected.
std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--check-content") {
            options.checkContent = true;
        } else if (arg == "--content-watcher") {
            options.contentWatcher = true;
        } else if (arg == "--card-effects") {
            options.cardEffects = true;
        } else if (arg == "--frames" && hasValue) {
            options.frames = fw::ParseInt(argv[++i]);
            if (!options.frames || *options.frames < 0)
                return std::nullopt;
        } else if (arg == "--data-dir" && hasValue) {
            options.dataDir = argv[++i];
        } else if (arg == "--resources" && hasValue) {
            options.resources = argv[++i];
        } else if (arg == "--screenshot" && hasValue) {
            options.screenshot = argv[++i];
        } else if (arg == "--layout-probe" && hasValue) {
            options.layoutProbe = argv[++i];
        } else if (arg == "--scene" && hasValue) {
            options.scene = argv[++i];
        } else {
            return std::nullopt;
        }
    }
    // A check opens nothing, so the options of a run make no sense with it.
    const bool runOptions = options.headless || options.frames || options.dataDir ||
                            !options.screenshot.empty() || options.contentWatcher || options.cardEffects ||
                            options.scene || !options.layoutProbe.empty();
    if (options.checkContent && runOptions)
        return std::nullopt;
    return options;
}

// The number of a registered scene named by its name or its number.
std::optional<int> FirstScene(const Options& options) {
    if (!options.scene)
        return 0;
    if (std::optional<int> number = fw::ParseInt(*options.scene))
        return fw::Scenes::IsRegistered(*number) ? number : std::nullopt;
    return fw::Scenes::NumberOf(*options.scene);
}

// Every culture's import messages go to standard output; any problem fails.
int CheckContent(const Options& options) {
    const ContentCheck::Report report = ContentCheck().Run(options.resources);
    report.Print(std::cout);
    return report.Passed() ? 0 : 1;
}

// Once the backend (and with it the renderer and the mixer) is there: the
// developer scene asked for, else the service scenes, which must exist
// before the logo scene starts signing in, and then the first scene (scene 0
// unless --scene names another).
void StartFirstScene(const Options& options, int firstScene) {
    if (options.contentWatcher && ContentWatcherScene::Open())
        return;
    if (options.cardEffects && CardEffectsScene::Open())
        return;
    GlobalScenes::LoadBeforeStart();
    fw::Scenes::Load(firstScene);
}

bool RunHeadless(const Options& options, int firstScene) {
    fw::HeadlessBackend backend(ScreenWidth, ScreenHeight);
    if (!backend.Ok())
        return false;
    StartFirstScene(options, firstScene);
    int count = options.frames.value_or(headlessDefaultFrames);
    for (int frame = 0; frame < count && !fw::Application::QuitRequested(); ++frame)
        backend.Step(1.0 / 60);
    return options.screenshot.empty() || backend.SavePng(options.screenshot);
}

bool RunWindow(const Options& options, int firstScene) {
    fw::SdlBackend backend;
    if (!backend.Open({.width = ScreenWidth, .height = ScreenHeight}))
        return false;
    fw::Audio::UseMixerOrNull();
    StartFirstScene(options, firstScene);
    backend.Run(options.frames, options.screenshot);
    return true;
}

// Problems that would otherwise surface only later, one failed save or an
// empty game at a time. The game runs on regardless: it can still be played,
// and the player has been told why nothing will be kept.
void ReportStartupProblems(bool logFileOpen) {
    if (const auto problem = fw::PersistentData::Problem())
        fw::Log(fw::MessageLevel::Error, *problem + "; saves, settings and the log cannot be kept this run");
    else if (!logFileOpen)
        fw::Log(fw::MessageLevel::Error,
                "The log file cannot be opened in \"" + fw::PersistentData::Folder().string() + "\"");
    if (const auto problem = ContentImporter::ResourceRootProblem())
        fw::Log(fw::MessageLevel::Error, *problem + "; the game's content cannot be read");
}

} // namespace

int main(int argc, char** argv) {
    auto options = ParseOptions(argc, argv);
    if (!options) {
        std::fputs(usage, stderr);
        return 2;
    }
    if (options->checkContent)
        return CheckContent(*options);
    FrontEndScenes::Register();
    // The front end's additions to the table, then the developer console's where it is built.
    GameSceneTemplate::SceneAdditions additions = GameSceneAdditions::All();
    for (GameSceneTemplate::SceneAddition& addition : DebugToolsHost::SceneAdditions())
        additions.push_back(std::move(addition));
    GameSceneTemplate::RegisterScene(GameSceneTemplate::SituationsFromTemplates(), std::move(additions));
    RegisterPlaceholderScenes();
    const std::optional<int> firstScene = FirstScene(*options);
    if (!firstScene) {
        std::fputs(("kestal: no scene " + *options->scene + "\n").c_str(), stderr);
        std::fputs(usage, stderr);
        return 2;
    }
    if (options->dataDir)
        fw::PersistentData::SetFolder(*options->dataDir);
    const bool logFileOpen = fw::OpenLogFile(fw::PersistentData::Folder());
    fw::Assets::SetRoot(options->resources);
    fw::Log(fw::MessageLevel::Info, "Kestal " + fw::Application::Version() + " on " +
                                        fw::Application::Platform() + ", data in " +
                                        fw::PersistentData::Folder().string());
    ReportStartupProblems(logFileOpen);

    // Pointer dispatch, canvas drawing, immediate labels and the audio's end
    // of frame all hang off the frame's hooks.
    fw::EventSystem::Install();
    std::optional<LayoutProbe> probe;
    if (!options->layoutProbe.empty())
        probe.emplace(options->layoutProbe);
    bool ok = options->headless ? RunHeadless(*options, *firstScene) : RunWindow(*options, *firstScene);

    fw::App::Shutdown();
    fw::StoredSettings::Save();
    fw::Log(fw::MessageLevel::Info, "Kestal closed");
    fw::CloseLogFile();
    SDL_Quit();
    return ok ? 0 : 1;
}
