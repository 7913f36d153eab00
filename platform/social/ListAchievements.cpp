/*
 * Turns the achievement cache into JSON text and back, and looks entries up by key with a linear
 * search. Parse sends each element of the stored list through EntryOf, which yields a usable entry
 * or nothing, and ListHasKey then keeps the keys unique. ToJson does not check for duplicates, so
 * code that appends to the public vector has to look for the key first.
 */
#include "platform/social/ListAchievements.h"

#include "content/json/SimpleJsonImporter.h"
#include "framework/JsonWriter.h"
#include "framework/NumberText.h"

#include <algorithm>
#include <cmath>

namespace kestal {

namespace {

std::optional<Achievement> EntryOf(const JsonValue& value) {
    const JsonMap* fields = value.AsMap();
    if (fields == nullptr)
        return std::nullopt;
    const JsonValue* key = fields->Find("key");
    const JsonValue* progress = fields->Find("progress");
    const JsonValue* reported = fields->Find("reported");
    if (!key || !key->AsString() || key->AsString()->empty() || !progress || !progress->AsString())
        return std::nullopt;
    // Progress and the reported flag are written as a JSON number and boolean but read here as
    // text, so reading back what ToJson wrote relies on the importer handing scalars over as
    // strings.
    const std::optional<double> number = fw::ParseDouble(*progress->AsString());
    // Clamping would let NaN through and turn infinity into 100, so both are refused first; a
    // finite 140 becomes 100 and -5 becomes 0.
    if (!number || !std::isfinite(*number))
        return std::nullopt;
    Achievement entry(*key->AsString(), std::clamp(*number, 0.0, 100.0));
    entry.reported = reported && reported->AsString() && *reported->AsString() == "true";
    return entry;
}

} // namespace

bool ListAchievements::ListHasKey(std::string_view key) const {
    return std::any_of(achievements.begin(), achievements.end(),
                       [key](const Achievement& entry) { return entry.key == key; });
}

Achievement* ListAchievements::Find(std::string_view key) {
    auto found = std::find_if(achievements.begin(), achievements.end(),
                              [key](const Achievement& entry) { return entry.key == key; });
    return found == achievements.end() ? nullptr : &*found;
}

void ListAchievements::SetReported(std::string_view key, bool reported) {
    for (Achievement& entry : achievements)
        if (entry.key == key)
            entry.reported = reported;
}

std::optional<ListAchievements> ListAchievements::Parse(std::string_view json) {
    std::optional<JsonMap> root;
    try {
        root = SimpleJsonImporter::Import(json, false);
    } catch (const SimpleJsonException&) {
        return std::nullopt;
    }
    const JsonValue* entries = root ? root->Find("achievements") : nullptr;
    if (entries == nullptr || entries->AsList() == nullptr)
        return std::nullopt;
    ListAchievements list;
    for (const JsonValue& value : *entries->AsList()) {
        std::optional<Achievement> entry = EntryOf(value);
        // The first usable entry of a key wins: A at 10 followed by A at 50 keeps 10.
        if (entry && !list.ListHasKey(entry->key))
            list.achievements.push_back(std::move(*entry));
    }
    return list;
}

std::string ListAchievements::ToJson() const {
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const Achievement& entry : achievements)
        entries.push_back({{"key", entry.key}, {"progress", entry.progress}, {"reported", entry.reported}});
    return fw::JsonWriter::Write({{"achievements", std::move(entries)}});
}

} // namespace kestal
