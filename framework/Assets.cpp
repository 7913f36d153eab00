/*
 * Finds text resources and other files under one resource root, with the root and a cache of texts
 * kept in a single shared state. A caller's path is checked by Accept before a lookup takes the
 * lock and asks ResourceFiles for the disk work. Text remembers what it read until Release or a
 * new root drops it, while the other lookups ask ResourceFiles on each call.
 */
#include "framework/Assets.h"

#include "framework/Log.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>

namespace kestal::fw {

namespace {

// The order is the priority: with both a.json and a.csv present, "a" reads the .json. Matching is
// case-sensitive, so ListTexts leaves out A.JSON.
constexpr std::array<std::string_view, 3> textExtensions{".json", ".csv", ".txt"};

struct AssetState {
    std::mutex mutex;
    std::filesystem::path root;
    // Keys are paths as the caller wrote them, without extension. std::less<> lets find take a
    // string_view without building a string.
    std::map<std::string, std::string, std::less<>> textCache;
};

AssetState& State() {
    static AssetState state;
    return state;
}

bool HasDotDotSegment(std::string_view path) {
    size_t start = 0;
    // The <= lets the last segment, even an empty one, be checked; start may equal the size, which
    // substr allows. "a/.." gives "a", then ".." and is caught, while "a..b" is one whole segment
    // and passes.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        if (path.substr(start, end - start) == "..")
            return true;
        start = end + 1;
    }
    return false;
}

// Checks the path, logging a refusal so a bad content reference is visible.
bool Accept(std::string_view path) {
    if (Assets::IsSafePath(path))
        return true;
    std::string printable(path);
    // A NUL could cut the message short wherever it is handled as a C string.
    std::replace(printable.begin(), printable.end(), '\0', '?');
    Log(MessageLevel::Warning, "Refused resource path outside the resource root: \"" + printable + "\"");
    return false;
}

std::string WithoutTrailingSlash(std::string_view folder) {
    while (!folder.empty() && folder.back() == '/')
        folder.remove_suffix(1);
    return std::string(folder);
}

bool IsTextFile(const std::string& fileName) {
    // A name that is only a leading dot and a word, such as ".json", has no extension by the path
    // rules, so it does not count as text.
    const std::string extension = std::filesystem::path(fileName).extension().string();
    return std::find(textExtensions.begin(), textExtensions.end(), extension) != textExtensions.end();
}

std::optional<std::string> ReadText(const std::filesystem::path& root, std::string_view path) {
    for (auto extension : textExtensions) {
        if (auto text = ResourceFiles::Read(root, std::string(path) + std::string(extension)))
            return text;
    }
    return std::nullopt;
}

} // namespace

bool Assets::IsSafePath(std::string_view path) {
    // The segment check splits at '/' alone, so "..\x" would pass it as one harmless-looking name.
    // A NUL would end the path early once it becomes a C string.
    if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos)
        return false;
    // Joining an absolute path to the root with the / operator would discard the root.
    if (!path.empty() && path.front() == '/')
        return false;
    return !HasDotDotSegment(path);
}

void Assets::SetRoot(std::filesystem::path root) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.root = std::move(root);
    // Cache keys do not include the root, so texts from the old one would answer for the new one.
    state.textCache.clear();
}

const std::filesystem::path& Assets::Root() {
    return State().root;
}

ResourceRootState Assets::DescribeRoot() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return ResourceFiles::DescribeRoot(state.root);
}

std::optional<std::string> Assets::Text(std::string_view path) {
    // Accept lets an empty path through, and adding an extension to it would look for a file
    // called just ".json".
    if (path.empty() || !Accept(path))
        return std::nullopt;
    auto& state = State();
    // Held across the read too, so two threads asking for the same text read it once.
    std::lock_guard lock(state.mutex);
    if (auto cached = state.textCache.find(path); cached != state.textCache.end())
        return cached->second;
    auto text = ReadText(state.root, path);
    // Only successful reads are remembered, so a file that appears later is still found.
    if (text)
        state.textCache.emplace(std::string(path), *text);
    return text;
}

bool Assets::Exists(std::string_view path) {
    if (path.empty() || !Accept(path))
        return false;
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return std::any_of(textExtensions.begin(), textExtensions.end(), [&](std::string_view extension) {
        return ResourceFiles::Exists(state.root, std::string(path) + std::string(extension));
    });
}

std::vector<TextAsset> Assets::ListTexts(std::string_view folder) {
    std::vector<TextAsset> texts;
    if (!Accept(folder))
        return texts;
    auto& state = State();
    std::lock_guard lock(state.mutex);
    std::string base = WithoutTrailingSlash(folder);
    for (const auto& fileName : ResourceFiles::ListFiles(state.root, base)) {
        if (!IsTextFile(fileName))
            continue;
        std::filesystem::path file(fileName);
        // With an empty base the separator must go, or "x.json" would become the absolute
        // "/x.json". Folder "a/b/" and file "c.json" give "a/b/c.json", listed as "c".
        auto relative = base.empty() ? fileName : base + "/" + fileName;
        // A file that cannot be read is left out. x.csv and x.json both stay in the list as "x",
        // and these texts do not enter the cache.
        if (auto text = ResourceFiles::Read(state.root, relative))
            texts.push_back({file.stem().string(), std::move(*text)});
    }
    // std::string compares bytes, which is the ordinal order we promise.
    std::stable_sort(texts.begin(), texts.end(),
                     [](const TextAsset& left, const TextAsset& right) { return left.name < right.name; });
    return texts;
}

bool Assets::HasTexts(std::string_view folder) {
    if (!Accept(folder))
        return false;
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Goes by names alone, so it can be true where ListTexts returns nothing because the reads
    // failed.
    const std::vector<std::string> names = ResourceFiles::ListFiles(state.root, WithoutTrailingSlash(folder));
    return std::any_of(names.begin(), names.end(), IsTextFile);
}

void Assets::Release(std::string_view path) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (auto cached = state.textCache.find(path); cached != state.textCache.end())
        state.textCache.erase(cached);
}

std::optional<std::filesystem::path> Assets::FindFile(std::string_view path,
                                                      std::initializer_list<std::string_view> extensions) {
    if (path.empty() || !Accept(path))
        return std::nullopt;
    auto& state = State();
    std::lock_guard lock(state.mutex);
    for (auto extension : extensions) {
        // The extension is appended as it is, so callers include the dot: "a/b" with ".png" gives
        // "a/b.png".
        auto relative = std::string(path) + std::string(extension);
        if (ResourceFiles::Exists(state.root, relative))
            return state.root / relative;
    }
    return std::nullopt;
}

void Assets::ResetForTests() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.root.clear();
    state.textCache.clear();
}

} // namespace kestal::fw
