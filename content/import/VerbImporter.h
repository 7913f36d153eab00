#pragma once

#include "content/json/JsonValue.h"

namespace kestal {

class ImportContext;

// Verbs of the verb files. Any fault ends the verb import: a verb table with
// holes would leave situations without their verb.
class VerbImporter {
public:
    explicit VerbImporter(ImportContext& context) : _context(context) {}

    void ImportVerbs(const JsonList& verbs);

private:
    ImportContext& _context;
};

} // namespace kestal
