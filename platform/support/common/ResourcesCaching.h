#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kestal::fw {
class AudioClip;
class Sprite;
struct TextAsset;
} // namespace kestal::fw

namespace kestal {

// How a kind of resource is loaded by path: texts, pictures and sounds,
// through the framework's own loaders. Pictures cannot be listed by folder.
template <typename T> struct ResourceLoader;

template <> struct ResourceLoader<fw::TextAsset> {
    static std::shared_ptr<const fw::TextAsset> Load(std::string_view path);
    static std::vector<std::shared_ptr<const fw::TextAsset>> LoadAll(std::string_view folder);
};
template <> struct ResourceLoader<fw::AudioClip> {
    static std::shared_ptr<const fw::AudioClip> Load(std::string_view path);
    static std::vector<std::shared_ptr<const fw::AudioClip>> LoadAll(std::string_view folder);
};
template <> struct ResourceLoader<fw::Sprite> {
    static std::shared_ptr<const fw::Sprite> Load(std::string_view path);
};

// Resources by path, loaded once: a path that found nothing is remembered
// too, so a missing file is looked for only once. Asking for a path as
// another kind than it was first loaded as throws std::bad_any_cast.
class ResourcesCaching {
public:
    template <typename T> static std::shared_ptr<const T> Load(std::string_view path) {
        return std::any_cast<std::shared_ptr<const T>>(
            Cached(Single(), path, [path] { return std::any(ResourceLoader<T>::Load(path)); }));
    }
    template <typename T> static std::vector<std::shared_ptr<const T>> LoadAll(std::string_view folder) {
        return std::any_cast<std::vector<std::shared_ptr<const T>>>(
            Cached(All(), folder, [folder] { return std::any(ResourceLoader<T>::LoadAll(folder)); }));
    }
    static void Clear();

private:
    using Cache = std::map<std::string, std::any, std::less<>>;
    static Cache& Single();
    static Cache& All();
    static const std::any& Cached(Cache& cache, std::string_view path, const std::function<std::any()>& load);
};

} // namespace kestal
