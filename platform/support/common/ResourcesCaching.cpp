/*
 * Loads resources through the framework and remembers the results in two maps, one for single
 * paths and one for folder lists. The header's templates wrap the typed loader in a std::any, hand
 * it to Cached and cast the stored value back. The key is the path alone, without the kind.
 */
#include "platform/support/common/ResourcesCaching.h"

#include "framework/Assets.h"
#include "framework/audio/Audio.h"
#include "framework/gfx/Sprite.h"

namespace kestal {

std::shared_ptr<const fw::TextAsset> ResourceLoader<fw::TextAsset>::Load(std::string_view path) {
    std::optional<std::string> text = fw::Assets::Text(path);
    if (!text)
        return nullptr;
    // The name is what follows the last slash: "ui/texts/intro" gives "intro", and a path without
    // a slash is used whole.
    const std::size_t slash = path.rfind('/');
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    return std::make_shared<const fw::TextAsset>(fw::TextAsset{std::move(name), std::move(*text)});
}

std::vector<std::shared_ptr<const fw::TextAsset>>
ResourceLoader<fw::TextAsset>::LoadAll(std::string_view folder) {
    std::vector<std::shared_ptr<const fw::TextAsset>> texts;
    for (fw::TextAsset& text : fw::Assets::ListTexts(folder))
        texts.push_back(std::make_shared<const fw::TextAsset>(std::move(text)));
    return texts;
}

std::shared_ptr<const fw::AudioClip> ResourceLoader<fw::AudioClip>::Load(std::string_view path) {
    return fw::Audio::Clip(path);
}

std::vector<std::shared_ptr<const fw::AudioClip>>
ResourceLoader<fw::AudioClip>::LoadAll(std::string_view folder) {
    return fw::Audio::Clips(folder);
}

std::shared_ptr<const fw::Sprite> ResourceLoader<fw::Sprite>::Load(std::string_view path) {
    return fw::Sprite::Load(path);
}

ResourcesCaching::Cache& ResourcesCaching::Single() {
    static Cache cache;
    return cache;
}

ResourcesCaching::Cache& ResourcesCaching::All() {
    static Cache cache;
    return cache;
}

// The loader runs before anything is stored, so if it throws, the next request tries again. The
// reference stays good while other entries are added, until Clear.
const std::any& ResourcesCaching::Cached(Cache& cache, std::string_view path,
                                         const std::function<std::any()>& load) {
    auto found = cache.find(path);
    if (found == cache.end())
        found = cache.emplace(std::string(path), load()).first;
    return found->second;
}

// Resources still held through a shared_ptr outlive this; the next request loads anew.
void ResourcesCaching::Clear() {
    Single().clear();
    All().clear();
}

} // namespace kestal
