/*
 * Builds resource paths by joining a fixed folder to an id and hands them to the framework's
 * sprite and audio loaders. Single sprites go through GetSprite, which decides between the
 * placeholder and null, and are asked for again on each call. Animation frame lists are the
 * exception: FramesFor probes for them once and keeps them in static caches until ResetForTests.
 */
#include "viewkit/ResourcesManager.h"

#include "content/language/LanguageTable.h"
#include "framework/TextUtilities.h"
#include "framework/audio/Audio.h"
#include "framework/gfx/Sprite.h"

#include <algorithm>
#include <unordered_map>

namespace kestal {

namespace {

using FrameCache = std::unordered_map<std::string, std::vector<SpriteRef>>;

// Verbs and elements are cached apart because the key is the bare name, without its folder: a verb
// and an element of the same name must not share frames.
struct Caches {
    FrameCache verbFrames;
    FrameCache elementFrames;
};

Caches& State() {
    static Caches caches;
    return caches;
}

std::string Joined(std::string_view folder, std::string_view file) {
    std::string path(folder);
    path += file;
    return path;
}

// Callers get a reference into the map. It stays valid while other names are added, since an
// unordered_map does not move its elements when it rehashes, but not past ResetForTests.
const std::vector<SpriteRef>& FramesFor(FrameCache& cache, std::string_view name,
                                        std::string_view framePrefix) {
    const std::string key(name);
    if (const auto cached = cache.find(key); cached != cache.end())
        return cached->second;
    std::vector<SpriteRef> frames;
    const std::string prefix = Joined(framePrefix, name) + "_";
    // The list's size is the number of the next frame to try. For an element "fire" it asks for
    // elementArt/anim/fire_0, then fire_1, and so on; if fire_2 is missing the list ends with two
    // frames, even if a fire_3 exists.
    while (SpriteRef frame = fw::Sprite::Load(prefix + std::to_string(frames.size())))
        frames.push_back(std::move(frame));
    // An empty list is stored too, so a name without frames is not probed again.
    return cache.emplace(key, std::move(frames)).first->second;
}

} // namespace

SpriteRef ResourcesManager::GetSprite(std::string_view folder, std::string_view file, bool withPlaceholder) {
    if (SpriteRef sprite = fw::Sprite::Load(Joined(folder, file)))
        return sprite;
    // The placeholder is looked up in the same folder, so each kind can have its own; if that load
    // gives null, so does this.
    return withPlaceholder ? fw::Sprite::Load(Joined(folder, PLACEHOLDER_IMAGE_NAME)) : nullptr;
}

SpriteRef ResourcesManager::GetSpriteForAspect(std::string_view imageName) {
    return GetSprite("icons40/aspects/", imageName, true);
}

SpriteRef ResourcesManager::GetSpriteForAspectInStatusBar(std::string_view imageName) {
    return GetSprite("statusbaricons/", imageName, true);
}

SpriteRef ResourcesManager::GetSpriteForElement(std::string_view imageName) {
    return GetSprite("elementArt/", imageName, true);
}

SpriteRef ResourcesManager::GetSpriteForElement(std::string_view imageName, int animFrame) {
    // Uses the same file names as FramesFor, so frame 2 of "fire" is fire_2, but does not touch
    // the cache.
    return GetSprite("elementArt/anim/", Joined(imageName, "_" + std::to_string(animFrame)), false);
}

SpriteRef ResourcesManager::GetSpriteForVerbLarge(std::string_view verbId) {
    return GetSprite("icons100/verbs/", verbId, true);
}

SpriteRef ResourcesManager::GetSpriteForCardBack(std::string_view backId) {
    return GetSprite("cardBacks/", backId, true);
}

SpriteRef ResourcesManager::GetSpriteForLegacy(std::string_view legacyImage) {
    return GetSprite("icons100/legacies/", legacyImage, false);
}

SpriteRef ResourcesManager::GetSpriteForDlc(std::string_view dlcId, bool) {
    // The id is lowercased before the prefix is added, so "ABC" loads icons100/dlc/dlc_abc. The
    // flag has no effect on the picture.
    return GetSprite("icons100/dlc/", "dlc_" + fw::ToLowerAscii(dlcId), false);
}

SpriteRef ResourcesManager::GetSpriteForEnding(std::string_view endingImage) {
    // No placeholder here, or a missing localised picture would hide the common one.
    if (SpriteRef localised =
            GetSprite("endingArt/" + LanguageTable::TargetCulture() + "/", endingImage, false))
        return localised;
    return GetSprite("endingArt/", endingImage, false);
}

const std::vector<SpriteRef>& ResourcesManager::GetAnimFramesForElement(std::string_view imageName) {
    return FramesFor(State().elementFrames, imageName, "elementArt/anim/");
}

const std::vector<SpriteRef>& ResourcesManager::GetAnimFramesForVerb(std::string_view verbId) {
    return FramesFor(State().verbFrames, verbId, "icons100/verbs/anim/");
}

std::vector<AudioClipRef> ResourcesManager::GetBackgroundMusic() {
    return fw::Audio::Clips("music/background");
}
std::vector<AudioClipRef> ResourcesManager::GetImpendingDoomMusic() {
    return fw::Audio::Clips("music/impendingdoom");
}
std::vector<AudioClipRef> ResourcesManager::GetVoderuMusic() {
    return fw::Audio::Clips("music/voderu");
}

std::vector<AudioClipRef> ResourcesManager::GetEndingMusic(EndingFlavour flavour) {
    switch (flavour) {
    case EndingFlavour::Grand:
        return fw::Audio::Clips("music/endings/grand");
    case EndingFlavour::Melancholy:
    case EndingFlavour::Pale:
    case EndingFlavour::Vile:
        return fw::Audio::Clips("music/endings/melancholy");
    default:
        return {};
    }
}

void ResourcesManager::ResetForTests() {
    State() = Caches();
}

} // namespace kestal
