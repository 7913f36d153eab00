#pragma once

#include "content/json/JsonValue.h"
#include "framework/Task.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestal {

class ImportContext;
class ImportPacer;

// Finds the content files of one type, reads them in a fixed order (core
// files by name, then the added "more" files) and lays the culture's
// translations over the core files.
class ContentFiles {
public:
    static constexpr const char* CORE_CONTENT_DIR = "jsonFiles/content/core/";
    static constexpr const char* MORE_CONTENT_DIR = "jsonFiles/content/more/";

    ContentFiles(ImportContext& context, std::string culture)
        : _context(context), _culture(std::move(culture)) {}

    // The entries of every file of the type, or nullopt when a file is
    // broken (reported). A file without a list of the type throws ContentError.
    std::optional<JsonList> GetContentItems(const std::string& type);
    // The same across frames: gives control back first, then after a parse
    // whenever the pacer says so. Leaves an empty list on any failure.
    fw::Task GetContentItemsAsync(std::string type, ImportPacer& pacer, std::optional<JsonList>& result);

    // Only the folder segment changes: a file called "encore" stays "encore".
    std::string OverlayPath(std::string_view type, std::string_view name) const;

private:
    std::optional<JsonMap> ParseOrReport(const std::string& name, const std::string& text, bool lowerKeys);
    // More files are read without giving control back.
    bool AppendMoreFiles(const std::string& type, JsonList& result);
    JsonList TakeList(JsonMap& root, const std::string& type, const std::string& name);
    std::optional<std::string> OverlayText(const std::string& type, const std::string& name) const;
    void Translate(JsonList& entries, JsonMap& overlayRoot, const std::string& type, const std::string& name);

    ImportContext& _context;
    std::string _culture;
    // A use of the memory of each file read, held until the import is done:
    // the importers free each entry once it is read, and memory handed back
    // to the system in the middle of an import would only be taken again,
    // page by page, for the next file.
    std::vector<JsonAllocator<JsonValue>> _filesMemory;
};

} // namespace kestal
