#pragma once

#include "content/json/JsonValue.h"

#include <span>
#include <string>
#include <string_view>

namespace kestal {

// Lays a culture's translation file over a core content file. Entries pair
// by position, at every depth; only the translated fields are replaced, and
// inside a translated map (a deck's draw messages) every value is.
class LocalisationOverlay {
public:
    static constexpr std::string_view TranslatedFields[] = {"label", "description", "startdescription",
                                                            "drawmessages"};

    static void CopyFields(JsonList* dest, const JsonList* src,
                           std::span<const std::string_view> fieldsToTranslate, bool forceTranslate);
    static void CopyFields(JsonMap* dest, const JsonMap* src,
                           std::span<const std::string_view> fieldsToTranslate, bool forceTranslate);

private:
    static void CopyFields(JsonList* dest, const JsonList* src, std::span<const std::string_view> fields,
                           bool force, const std::string& setId);
    static void CopyFields(JsonMap* dest, const JsonMap* src, std::span<const std::string_view> fields,
                           bool force, const std::string& setId);
};

} // namespace kestal
