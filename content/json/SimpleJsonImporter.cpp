#include "content/json/SimpleJsonImporter.h"

#include "content/json/FastJsonReader.h"
#include "content/json/JsonText.h"
#include "content/json/LenientJsonReader.h"

namespace kestal {

std::optional<JsonMap> SimpleJsonImporter::Import(std::string_view json, bool caseInsensitive) {
    // A byte order mark is how some editors label UTF-8, not part of the text.
    if (json.starts_with("\xEF\xBB\xBF"))
        json.remove_prefix(3);
    if (json.size() > JsonText::MaxTextBytes)
        throw SimpleJsonException({"Text too large: " + std::to_string(json.size()) +
                                   " bytes, the limit is " + std::to_string(JsonText::MaxTextBytes)});

    FastJsonReader::Result fast = FastJsonReader::Read(json, caseInsensitive);
    if (fast.read)
        return std::move(fast.root);

    // Nearly every text the fast reader gives up on has a warning, and one
    // warning refuses the whole text, so its tree is built only once the
    // text is known to have none. The check carries on where the fast
    // reader stopped.
    JsonWarnings warnings;
    LenientJsonReader::Effort effort;
    LenientJsonReader::Check(json, caseInsensitive, warnings, effort, fast.handover);
    if (!warnings.Empty())
        throw SimpleJsonException(warnings.Format(json));
    return LenientJsonReader::Read(json, caseInsensitive, warnings);
}

} // namespace kestal
