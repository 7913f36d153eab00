#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kestal {

// What the local service knows of achievements: "achievements.json" keeps
// each one's highest progress and when it was unlocked (progress 100), as a
// real service never takes an unlock back; "reports.jsonl" has one line per
// report the game made, accepted or not, for tests and for a person to read.
class LocalAchievementRecord {
public:
    struct Entry {
        std::string id;
        double progress = 0;
        // The local date and time it reached 100, or "".
        std::string unlocked;
    };

    explicit LocalAchievementRecord(std::filesystem::path folder) : _folder(std::move(folder)) {}

    void LogReport(std::string_view id, double progress, bool accepted) const;
    void Accept(std::string_view id, double progress) const;
    // In the order they were first accepted.
    std::vector<Entry> Entries() const;

private:
    std::filesystem::path AchievementsFile() const { return _folder / "achievements.json"; }
    std::filesystem::path ReportsFile() const { return _folder / "reports.jsonl"; }

    std::filesystem::path _folder;
};

} // namespace kestal
