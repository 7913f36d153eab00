#pragma once

#include "content/model/EndingFlavour.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kestal {

namespace fw {
class AudioClip;
class Sprite;
} // namespace fw

using SpriteRef = std::shared_ptr<const fw::Sprite>;
using AudioClipRef = std::shared_ptr<const fw::AudioClip>;

// Turns content ids into art and music by the folder of each kind, falling
// back to the folder's "_x" placeholder for the kinds that must always show
// something. Resource paths never leave the resource root: the platform
// layer refuses ids that try.
class ResourcesManager {
public:
    static constexpr const char* PLACEHOLDER_IMAGE_NAME = "_x";

    // folder + file; else folder + "_x" when withPlaceholder; else null.
    static SpriteRef GetSprite(std::string_view folder, std::string_view file, bool withPlaceholder);

    static SpriteRef GetSpriteForAspect(std::string_view imageName);
    static SpriteRef GetSpriteForAspectInStatusBar(std::string_view imageName);
    static SpriteRef GetSpriteForElement(std::string_view imageName);
    // One animation frame; no placeholder.
    static SpriteRef GetSpriteForElement(std::string_view imageName, int animFrame);
    static SpriteRef GetSpriteForVerbLarge(std::string_view verbId);
    static SpriteRef GetSpriteForCardBack(std::string_view backId);
    static SpriteRef GetSpriteForLegacy(std::string_view legacyImage);
    static SpriteRef GetSpriteForDlc(std::string_view dlcId, bool active = true);
    // The current culture's version first, then the common one.
    static SpriteRef GetSpriteForEnding(std::string_view endingImage);

    // Frames 0, 1, 2... up to the first missing one, probed once per name and
    // then served from the cache (possibly empty).
    static const std::vector<SpriteRef>& GetAnimFramesForElement(std::string_view imageName);
    static const std::vector<SpriteRef>& GetAnimFramesForVerb(std::string_view verbId);

    static std::vector<AudioClipRef> GetBackgroundMusic();
    static std::vector<AudioClipRef> GetImpendingDoomMusic();
    static std::vector<AudioClipRef> GetVoderuMusic();
    // Grand has its own; Melancholy, Pale and Vile share one; None has none.
    static std::vector<AudioClipRef> GetEndingMusic(EndingFlavour flavour);

    static void ResetForTests();
};

} // namespace kestal
