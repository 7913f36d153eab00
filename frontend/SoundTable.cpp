/*
 * Turns a CSV text resource into the entries that a SoundManager maps by name. Load passes over
 * the header and blank lines and hands each other line to ReadRow, which gives back an entry or
 * rejects the row. A missing resource yields an empty table and a warning, so the caller needs no
 * error path.
 */
#include "frontend/SoundTable.h"

#include "content/language/LanguageTable.h"
#include "framework/Assets.h"
#include "framework/GameLog.h"
#include "framework/NumberText.h"
#include "framework/audio/Audio.h"

#include <sstream>

namespace kestal {

namespace {

// The values are cell indices, so their order must match the table's columns. ColumnCount comes
// last and so equals 5, the fewest cells a row may have.
enum Column { Name, Clips, Volume, Loop, PitchVariation, ColumnCount };

std::optional<SoundManager::SoundCombo> ReadRow(const std::vector<std::string>& cells) {
    if (cells.size() < ColumnCount || cells[Name].empty())
        return std::nullopt;
    const std::optional<float> volume = fw::ParseFloat(cells[Volume]);
    const std::optional<float> pitchVariation = fw::ParseFloat(cells[PitchVariation]);
    if (!volume || !pitchVariation || (cells[Loop] != "true" && cells[Loop] != "false"))
        return std::nullopt;
    SoundManager::SoundCombo combo;
    combo.name = cells[Name];
    combo.volume = *volume;
    combo.loop = cells[Loop] == "true";
    combo.pitchVariation = *pitchVariation;
    std::istringstream paths(cells[Clips]);
    // A row whose clips are all missing still becomes an entry; PlaySound then draws no clip and
    // returns -1.
    for (std::string path; paths >> path;) {
        if (auto clip = fw::Audio::Clip(path))
            combo.randomizedClips.push_back(std::move(clip));
        else
            fw::GameLog::Log("The sound " + combo.name + " names the missing clip " + path,
                             fw::MessageLevel::Warning);
    }
    return combo;
}

} // namespace

std::vector<SoundManager::SoundCombo> SoundTable::Load(std::string_view resource) {
    std::vector<SoundManager::SoundCombo> sounds;
    const std::optional<std::string> text = fw::Assets::Text(resource);
    if (!text) {
        fw::GameLog::Log("There is no sound table " + std::string(resource) + "; the game plays no sounds",
                         fw::MessageLevel::Warning);
        return sounds;
    }
    std::istringstream lines(*text);
    std::string line;
    std::getline(lines, line); // the header
    // Counting starts at 2 because the header is row 1, and blank lines count too, so a warning
    // gives the line's place in the text.
    for (int row = 2; std::getline(lines, line); ++row) {
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        if (auto combo = ReadRow(LanguageTable::SplitCSVLine(line)))
            sounds.push_back(std::move(*combo));
        else
            fw::GameLog::Log("Row " + std::to_string(row) + " of the sound table cannot be read: " + line,
                             fw::MessageLevel::Warning);
    }
    fw::Assets::Release(resource);
    return sounds;
}

} // namespace kestal
