#include "content/import/LocalisationOverlay.h"

#include "content/json/JsonText.h"
#include "framework/GameLog.h"
#include "framework/Log.h"

#include <algorithm>

namespace kestal {

namespace {

bool IsField(std::span<const std::string_view> fields, std::string_view key) {
    return std::find(fields.begin(), fields.end(), key) != fields.end();
}

// Overlay keys are lower-cased when read. Inside a translated map (a deck's
// draw messages by card id) a core key finds its translation whatever its
// case, so one capital letter in a card id never loses its text; every other
// key of an entry is matched exactly.
const JsonValue* TranslatedMapValue(const JsonMap& src, const std::string& key) {
    if (const JsonValue* exact = src.Find(key))
        return exact;
    // Most keys are lower case already, and for those the exact lookup was
    // the only one to make.
    if (std::none_of(key.begin(), key.end(), [](char letter) { return letter >= 'A' && letter <= 'Z'; }))
        return nullptr;
    std::string lower = key;
    JsonText::LowerAscii(lower);
    return src.Find(lower);
}

void WarnMissing(std::string_view field, std::string_view setId) {
    fw::Log(fw::MessageLevel::Warning,
            "Missing loc field [" + std::string(field) + "] in set [" + std::string(setId) + "]");
}

} // namespace

void LocalisationOverlay::CopyFields(JsonList* dest, const JsonList* src,
                                     std::span<const std::string_view> fieldsToTranslate,
                                     bool forceTranslate) {
    CopyFields(dest, src, fieldsToTranslate, forceTranslate, "");
}

void LocalisationOverlay::CopyFields(JsonMap* dest, const JsonMap* src,
                                     std::span<const std::string_view> fieldsToTranslate,
                                     bool forceTranslate) {
    CopyFields(dest, src, fieldsToTranslate, forceTranslate, "");
}

void LocalisationOverlay::CopyFields(JsonList* dest, const JsonList* src,
                                     std::span<const std::string_view> fields, bool force,
                                     const std::string& setId) {
    if (!dest || !src)
        return;
    if (dest->size() != src->size())
        fw::GameLog::Log("Native entries=" + std::to_string(dest->size()) +
                             " but loc entries=" + std::to_string(src->size()),
                         fw::MessageLevel::Warning);
    const std::size_t paired = std::min(dest->size(), src->size());
    for (std::size_t i = 0; i < paired; ++i) {
        JsonValue& item = (*dest)[i];
        const JsonValue& translation = (*src)[i];
        const bool forceItem = force || (item.IsString() && IsField(fields, *item.AsString()));
        if (item.IsList())
            CopyFields(item.AsList(), translation.AsList(), fields, forceItem, setId);
        else if (item.IsMap())
            CopyFields(item.AsMap(), translation.AsMap(), fields, forceItem, setId);
    }
}

void LocalisationOverlay::CopyFields(JsonMap* dest, const JsonMap* src,
                                     std::span<const std::string_view> fields, bool force,
                                     const std::string& outerSetId) {
    if (!dest || !src)
        return;
    const JsonValue* destId = dest->Find("id");
    const JsonValue* srcId = src->Find("id");
    if (destId && srcId && destId->IsString() && srcId->IsString() &&
        *destId->AsString() != *srcId->AsString()) {
        fw::GameLog::Log("ERROR: Localisation expected [" + *destId->AsString() + "] but found [" +
                             *srcId->AsString() + "]",
                         fw::MessageLevel::Error);
        return;
    }
    const std::string setId = destId && destId->IsString() ? *destId->AsString() : outerSetId;

    // Step one may add translated fields at the end; the walk below visits
    // only the entries the core had.
    const std::size_t coreEntries = dest->size();

    std::vector<std::string_view> copiedMapWise;
    if (!force)
        for (const std::string_view field : fields) {
            JsonValue* value = dest->Find(field);
            if (const JsonValue* translation = src->Find(field)) {
                if (translation->IsMap()) {
                    CopyFields(value ? value->AsMap() : nullptr, translation->AsMap(), {}, true, setId);
                    copiedMapWise.push_back(field);
                } else if (translation->IsString()) {
                    (*dest)[field] = *translation;
                }
            } else if (value && value->IsString() && !value->AsString()->empty()) {
                WarnMissing(field, setId);
            }
        }

    for (std::size_t i = 0; i < coreEntries; ++i) {
        auto& [key, value] = *(dest->begin() + static_cast<std::ptrdiff_t>(i));
        if (std::find(copiedMapWise.begin(), copiedMapWise.end(), key) != copiedMapWise.end())
            continue;
        const bool forceKey = force || IsField(fields, key);
        if (value.IsList()) {
            const JsonValue* translation = src->Find(key);
            CopyFields(value.AsList(), translation ? translation->AsList() : nullptr, fields, forceKey,
                       setId);
        } else if (value.IsMap()) {
            const JsonValue* translation = src->Find(key);
            CopyFields(value.AsMap(), translation ? translation->AsMap() : nullptr, fields, forceKey, setId);
        } else if (force && key != "id") {
            // A translated map that misses a key keeps the core text, so
            // one missing translation never refuses a whole culture.
            const JsonValue* translation = TranslatedMapValue(*src, key);
            if (translation && translation->IsString())
                value = *translation;
            else
                WarnMissing(key, setId);
        }
    }
}

} // namespace kestal
