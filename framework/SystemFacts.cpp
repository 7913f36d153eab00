/*
 * Gathers facts from Application, SDL and the current renderer and turns them into text. Facts it
 * does not set keep their Unknown default.
 */
#include "framework/SystemFacts.h"

#include "framework/App.h"
#include "framework/Application.h"

#include <SDL.h>
#include <algorithm>

namespace kestal::fw {

namespace {

std::string Positive(int value) {
    // 8 becomes "8", while 0 or a negative count becomes "n/a".
    return value > 0 ? std::to_string(value) : SystemFacts::Unknown;
}

} // namespace

SystemFacts SystemFacts::Read() {
    SystemFacts facts;
    facts.appVersion = Application::Version();
    facts.operatingSystem = Application::Platform();
    facts.processorCount = Positive(SDL_GetCPUCount());
    facts.systemMemorySize = Positive(SDL_GetSystemRAM());
    SDL_RendererInfo info{};
    // Without a renderer, or when the query fails, the graphics facts stay "n/a".
    if (SDL_Renderer* renderer = App::Renderer();
        renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0) {
        // A std::string must not be assigned a null pointer.
        if (info.name != nullptr)
            facts.graphicsDeviceName = info.name;
        // The software renderer names no limit and reads 0.
        facts.maxTextureSize = Positive(std::max(info.max_texture_width, info.max_texture_height));
    }
    return facts;
}

} // namespace kestal::fw
