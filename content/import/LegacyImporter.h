#pragma once

#include "content/json/JsonValue.h"

namespace kestal {

class ImportContext;

// Legacies and endings of their files. A faulty entry is reported and left
// out; the others still import.
class LegacyImporter {
public:
    explicit LegacyImporter(ImportContext& context) : _context(context) {}

    void ImportLegacies(const JsonList& legacies);
    void ImportEndings(const JsonList& endings);

private:
    void ImportLegacy(const JsonMap& entry);
    void ImportEnding(const JsonMap& entry);
    template <typename Import> void EachEntry(const JsonList& entries, Import import);

    ImportContext& _context;
};

} // namespace kestal
