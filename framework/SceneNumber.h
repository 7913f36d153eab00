/*
 * Fixes the number of each scene and maps it to the scene's name at compile time or run time.
 */
#pragma once

#include <string_view>

namespace kestal::fw {

// The game's scenes in start-up order; the app registers a builder for each.
enum class SceneNumber {
    CheckOBBScene = 0,
    LogoScene = 1,
    QuoteScene = 2,
    MenuScene = 3,
    GameScene = 4,
    EndScene = 5,
    NewGameScene = 6,
};

// Must match the enumerators above: numbers 0 to 6 make 7.
constexpr int SceneCount = 7;

constexpr std::string_view SceneNameOf(SceneNumber number) {
    // A value outside the enumerators, such as a cast 7, matches no case and gets the empty name
    // below.
    switch (number) {
    case SceneNumber::CheckOBBScene:
        return "CheckOBBScene";
    case SceneNumber::LogoScene:
        return "LogoScene";
    case SceneNumber::QuoteScene:
        return "QuoteScene";
    case SceneNumber::MenuScene:
        return "MenuScene";
    case SceneNumber::GameScene:
        return "GameScene";
    case SceneNumber::EndScene:
        return "EndScene";
    case SceneNumber::NewGameScene:
        return "NewGameScene";
    }
    return "";
}

} // namespace kestal::fw
