/*
 * Keeps a log of reports and a map of accepted progress, each in its own file that is rewritten
 * whole on a change. LogReport adds a line whatever the outcome, while Accept merges into what
 * Entries reads back. Nothing is cached between calls.
 */
#include "platform/service/LocalAchievementRecord.h"

#include "framework/Files.h"
#include "framework/JsonWriter.h"
#include "framework/LocalDateTime.h"
#include "platform/service/LocalServiceFiles.h"
#include "saves/SaveValues.h"

#include <algorithm>

namespace kestal {

namespace {

constexpr double Unlocked = 100;

} // namespace

void LocalAchievementRecord::LogReport(std::string_view id, double progress, bool accepted) const {
    // A log that can't be read counts as empty, so the first report starts it.
    std::string lines = fw::ReadAllText(ReportsFile()).value_or("");
    lines += fw::JsonWriter::Write({{"id", id}, {"progress", progress}, {"accepted", accepted}});
    lines += '\n';
    LocalServiceFiles::Write(ReportsFile(), lines);
}

void LocalAchievementRecord::Accept(std::string_view id, double progress) const {
    std::vector<Entry> entries = Entries();
    auto found =
        std::find_if(entries.begin(), entries.end(), [id](const Entry& entry) { return entry.id == id; });
    if (found == entries.end())
        found = entries.insert(entries.end(), Entry{std::string(id), 0, ""});
    // Progress never goes down: a report of 40 after 75 keeps 75.
    found->progress = std::max(found->progress, progress);
    // The empty test keeps the first unlock time when 100 is reported again.
    if (found->progress >= Unlocked && found->unlocked.empty())
        found->unlocked = fw::LocalDateTime::Now().Text();

    // The ordered type writes entries in the order they were added; a plain JSON object would sort
    // them by id.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const Entry& entry : entries)
        json[entry.id] = {{"progress", entry.progress}, {"unlocked", entry.unlocked}};
    LocalServiceFiles::WriteJson(AchievementsFile(), json);
}

std::vector<LocalAchievementRecord::Entry> LocalAchievementRecord::Entries() const {
    std::vector<Entry> entries;
    const std::optional<JsonMap> map = LocalServiceFiles::ReadMap(AchievementsFile());
    if (!map)
        return entries;
    for (const auto& [id, value] : *map) {
        // An entry that isn't a map is skipped, so the next Accept writes the file without it.
        const JsonMap* fields = value.AsMap();
        if (fields == nullptr)
            continue;
        entries.push_back({id, SaveValues::FloatOf(*fields, "progress").value_or(0.0f),
                           SaveValues::StringOf(*fields, "unlocked").value_or("")});
    }
    return entries;
}

} // namespace kestal
