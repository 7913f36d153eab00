/*
 * Reads the JSON files of one content type and joins their entries into a single list. Each core
 * file is parsed, its list is moved out, laid over with the culture's translation where there is
 * one, and appended; the "more" files follow untranslated. The version spread over frames takes
 * the same steps, but it logs a ContentError and leaves an empty list where the direct version
 * lets the exception reach its caller. Broken files are reported to the shared ImportContext.
 */
#include "content/import/ContentFiles.h"

#include "content/import/ContentError.h"
#include "content/import/ImportContext.h"
#include "content/import/ImportPacer.h"
#include "content/import/LocalisationOverlay.h"
#include "content/json/SimpleJsonImporter.h"
#include "framework/Assets.h"

#include <iterator>

namespace kestal {

namespace {

std::string CorePath(std::string_view type, std::string_view name) {
    return std::string(ContentFiles::CORE_CONTENT_DIR) + std::string(type) + "/" + std::string(name);
}

std::string MorePath(std::string_view type, std::string_view name) {
    return std::string(ContentFiles::MORE_CONTENT_DIR) + std::string(type) + "/" + std::string(name);
}

void Append(JsonList& result, JsonList entries) {
    result.insert(result.end(), std::make_move_iterator(entries.begin()),
                  std::make_move_iterator(entries.end()));
}

} // namespace

std::string ContentFiles::OverlayPath(std::string_view type, std::string_view name) const {
    // For culture "de", type "decks" and name "encore" this gives
    // "jsonFiles/content/core_de/decks/encore".
    return "jsonFiles/content/core_" + _culture + "/" + std::string(type) + "/" + std::string(name);
}

std::optional<JsonMap> ContentFiles::ParseOrReport(const std::string& name, const std::string& text,
                                                   bool lowerKeys) {
    // Both ways to fail, an empty result and a SimpleJsonException, end in the same report; other
    // exceptions pass through to the caller.
    std::string error;
    try {
        if (auto root = SimpleJsonImporter::Import(text, lowerKeys))
            return root;
        error = "the file holds no content";
    } catch (const SimpleJsonException& e) {
        error = e.what();
    }
    _context.LogProblem("This file broke: " + name + " with error " + error);
    return std::nullopt;
}

JsonList ContentFiles::TakeList(JsonMap& root, const std::string& type, const std::string& name) {
    JsonValue* list = root.Find(type);
    if (!list || !list->IsList())
        throw ContentError("The content file " + name + " holds no list of " + type);
    _filesMemory.push_back(list->AsList()->get_allocator());
    // Moves the list out of the caller's root, which must not be read for this type afterwards.
    return std::move(*list->AsList());
}

std::optional<std::string> ContentFiles::OverlayText(const std::string& type, const std::string& name) const {
    auto text = fw::Assets::Text(OverlayPath(type, name));
    // An empty overlay counts as no translation: the core entries stay as they are and no parse is
    // tried.
    if (text && text->empty())
        return std::nullopt;
    return text;
}

void ContentFiles::Translate(JsonList& entries, JsonMap& overlayRoot, const std::string& type,
                             const std::string& name) {
    // Unlike in TakeList, a missing list is not refused here; CopyFields is handed a null list
    // instead.
    JsonValue* translated = overlayRoot.Find(type);
    LocalisationOverlay::CopyFields(&entries, translated ? translated->AsList() : nullptr,
                                    LocalisationOverlay::TranslatedFields, false);
    fw::Assets::Release(OverlayPath(type, name));
}

// Stops at the first broken file, and the entries gathered so far are dropped with it.
std::optional<JsonList> ContentFiles::GetContentItems(const std::string& type) {
    JsonList result;
    for (const fw::TextAsset& file : fw::Assets::ListTexts(CORE_CONTENT_DIR + type)) {
        auto root = ParseOrReport(file.name, file.text, false);
        if (!root)
            return std::nullopt;
        JsonList entries = TakeList(*root, type, file.name);
        if (const auto overlayText = OverlayText(type, file.name)) {
            auto overlayRoot = ParseOrReport(file.name, *overlayText, true);
            if (!overlayRoot)
                return std::nullopt;
            Translate(entries, *overlayRoot, type, file.name);
        }
        Append(result, std::move(entries));
        fw::Assets::Release(CorePath(type, file.name));
    }
    if (!AppendMoreFiles(type, result))
        return std::nullopt;
    return result;
}

// On false, result may already hold entries of earlier files, so the caller has to discard it.
bool ContentFiles::AppendMoreFiles(const std::string& type, JsonList& result) {
    for (const fw::TextAsset& file : fw::Assets::ListTexts(MORE_CONTENT_DIR + type)) {
        auto root = ParseOrReport(file.name, file.text, false);
        if (!root)
            return false;
        Append(result, TakeList(*root, type, file.name));
        fw::Assets::Release(MorePath(type, file.name));
    }
    return true;
}

// The type is taken by value because the coroutine goes on after the call that started it, when a
// temporary string would be gone. The pacer and result are references and must outlive the task.
fw::Task ContentFiles::GetContentItemsAsync(std::string type, ImportPacer& pacer,
                                            std::optional<JsonList>& result) {
    co_await fw::NextFrame();
    JsonList items;
    bool failed = false;
    try {
        for (const fw::TextAsset& file : fw::Assets::ListTexts(CORE_CONTENT_DIR + type)) {
            auto root = ParseOrReport(file.name, file.text, false);
            if (!root) {
                failed = true;
                break;
            }
            // The pause falls between parsing and the further work on the entries, so one large
            // file does not put both into the same frame once the pacer is due.
            if (pacer.Due()) {
                co_await fw::NextFrame();
                pacer.Resumed();
            }
            JsonList entries = TakeList(*root, type, file.name);
            if (const auto overlayText = OverlayText(type, file.name)) {
                auto overlayRoot = ParseOrReport(file.name, *overlayText, true);
                if (!overlayRoot) {
                    failed = true;
                    break;
                }
                if (pacer.Due()) {
                    co_await fw::NextFrame();
                    pacer.Resumed();
                }
                Translate(entries, *overlayRoot, type, file.name);
            }
            Append(items, std::move(entries));
            fw::Assets::Release(CorePath(type, file.name));
        }
        // After a failure in the core files, || stops early and the more files are not read.
        failed = failed || !AppendMoreFiles(type, items);
    } catch (const ContentError& e) {
        _context.LogProblem(e.what());
        failed = true;
    }
    // PopulateCompendiumAsync polls until this holds a value, so a failure must leave an empty
    // list and not nullopt, or the wait would never end. The logged problem is what tells a
    // failure from a type without entries.
    result = failed ? JsonList{} : std::move(items);
}

} // namespace kestal
