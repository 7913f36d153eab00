/*
 * Parses a CSV resource into the texts of one culture and answers lookups by id. LoadCulture
 * splits the text into lines and the lines into cells, finds the culture's column in the header
 * and keeps only that column's text for each row. All of it lives in one static state that each
 * load replaces, so results depend on the last culture loaded. Entries stay in file order in a
 * vector, while a map from id to vector index serves the lookups. Irregular cells are logged and
 * reading goes on.
 */
#include "content/language/LanguageTable.h"

#include "framework/Assets.h"
#include "framework/GameLog.h"

#include <algorithm>
#include <unordered_map>

namespace kestal {

namespace {

// Together with std::equal_to<> this lets firstById be searched with a string_view, without
// building a std::string for each lookup.
struct TransparentHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

struct TableState {
    std::string targetCulture = "en";
    // Absent until the first load.
    std::optional<std::vector<LocTriplet>> locTriplets;
    // One entry per culture column of the header: id holds the code, such as "de", and data holds
    // "CULTURE_de", the id of the row that carries the culture's display name.
    std::vector<LocTriplet> cultures;
    // The first entry of each id: lookups find it without scanning.
    std::unordered_map<std::string, std::size_t, TransparentHash, std::equal_to<>> firstById;
};

TableState& State() {
    static TableState state;
    return state;
}

// 32-bit FNV-1a; the unsigned multiplication wraps by design. The cast to unsigned char keeps
// bytes above 127 from being sign-extended, so the result is the same whether char is signed or
// not.
std::uint32_t HashOf(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// An empty text counts as blank. The range from tab to carriage return covers the lone '\r' that
// an empty line leaves in a file with CRLF endings.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char character) {
        return character == ' ' || (character >= '\t' && character <= '\r');
    });
}

// The two characters backslash and n stand for a line break in the table.
std::string WithLineBreaks(std::string text) {
    for (auto at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

// The result always has at least one element, even for an empty text, which is why LoadCulture may
// take lines.front() unchecked. A final newline adds an empty last line, which is skipped there as
// blank. The views point into the caller's text and must not outlive it.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (auto end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

// Where a quoted cell starting at `open` ends: the last quote up to which the
// text is plain characters and doubled quotes. npos when there is none.
std::size_t QuotedCellEnd(std::string_view line, std::size_t open) {
    std::size_t closing = std::string_view::npos;
    std::size_t at = open + 1;
    while (at < line.size()) {
        if (line[at] != '"') {
            ++at;
            continue;
        }
        // Remembered even when the quote turns out to be half of a pair. In "a""b",c the quote at
        // 2 is followed by another, so the scan jumps to 4; the quote at 5 is followed by a comma
        // and ends the cell. Had the line stopped after b, the answer would be 2.
        closing = at;
        if (at + 1 < line.size() && line[at + 1] == '"')
            at += 2;
        else
            break;
    }
    return closing;
}

// Split hands over a quoted cell only up to its closing quote, so the carriage return of a CRLF
// line reaches this function only in a cell read as plain text.
std::string TrimCell(std::string_view cell) {
    while (!cell.empty() && cell.front() == '"')
        cell.remove_prefix(1);
    while (!cell.empty() && cell.back() == '"')
        cell.remove_suffix(1);
    while (!cell.empty() && cell.back() == '\r')
        cell.remove_suffix(1);
    return std::string(cell);
}

struct SplitLine {
    std::vector<std::string> cells;
    // A cell opened a quote that nothing closes: it was read as plain text,
    // so its commas split it and every later cell of the line moved.
    bool unclosedQuote = false;
};

// There is always at least one cell, since an empty line gives one empty cell; callers rely on
// that when they use cells[0]. A line ending in a comma gets an empty last cell: for "a," the
// position steps to 2, the line's length, and the next pass adds "".
SplitLine Split(std::string_view line) {
    SplitLine split;
    std::vector<std::string>& cells = split.cells;
    std::size_t at = 0;
    while (true) {
        const bool quoted = at < line.size() && line[at] == '"';
        const std::size_t closing = quoted ? QuotedCellEnd(line, at) : std::string_view::npos;
        split.unclosedQuote = split.unclosedQuote || (quoted && closing == std::string_view::npos);
        if (closing != std::string_view::npos) {
            cells.push_back(TrimCell(line.substr(at, closing + 1 - at)));
            // Whatever follows the closing quote up to the next comma belongs to no cell.
            at = line.find(',', closing + 1);
        } else {
            const std::size_t comma = line.find(',', at);
            cells.push_back(
                TrimCell(line.substr(at, comma == std::string_view::npos ? line.npos : comma - at)));
            at = comma;
        }
        if (at == std::string_view::npos)
            return split;
        ++at;
    }
}

// Warned about like a blank cell, since the table reads on regardless.
void WarnAboutShape(const SplitLine& split, std::size_t lineIndex) {
    if (split.unclosedQuote)
        fw::GameLog::Log("Unclosed quote in a cell of '" + split.cells[0] + "' on line " +
                             std::to_string(lineIndex + 1),
                         fw::MessageLevel::Warning);
}

} // namespace

std::vector<std::string> LanguageTable::SplitCSVLine(std::string_view line) {
    return Split(line).cells;
}

// The old entries are dropped before anything can fail. After a load with no resource or no
// matching column, Get therefore finds nothing instead of returning "ERROR" or a text of the
// previous culture.
void LanguageTable::LoadCulture(std::string_view newTargetCulture) {
    TableState& state = State();
    state.targetCulture = std::string(newTargetCulture);
    const std::optional<std::string> text = fw::Assets::Text(csvFile);
    // The text was received as a string of its own, so it and the line views taken from it outlast
    // the release.
    fw::Assets::Release(csvFile);
    state.locTriplets.emplace();
    state.cultures.clear();
    state.firstById.clear();
    if (!text)
        return;

    const std::vector<std::string_view> lines = Lines(*text);
    const SplitLine headerLine = Split(lines.front());
    WarnAboutShape(headerLine, 0);
    const std::vector<std::string>& header = headerLine.cells;
    std::optional<std::size_t> column;
    // Column 0 holds the ids, so the search starts at 1. Every culture is recorded, whether or not
    // the target is among them; if the target's code appears twice, the later column is used.
    for (std::size_t i = 1; i < header.size(); ++i) {
        state.cultures.push_back({HashOf(header[i]), header[i], "CULTURE_" + header[i]});
        if (header[i] == state.targetCulture)
            column = i;
    }
    if (!column)
        return;

    for (std::size_t lineIndex = 1; lineIndex < lines.size(); ++lineIndex) {
        if (IsBlank(lines[lineIndex]))
            continue;
        SplitLine split = Split(lines[lineIndex]);
        WarnAboutShape(split, lineIndex);
        std::vector<std::string>& cells = split.cells;
        // A row too short to reach the column is left out without a warning, and its id is then
        // not found. A blank cell is reported but still stored, so its id is found with a blank
        // text.
        if (cells.size() <= *column)
            continue;
        // Moving this cell out leaves cells[0] intact for the steps below, because the column is
        // at least 1.
        std::string data = WithLineBreaks(std::move(cells[*column]));
        if (IsBlank(data))
            fw::GameLog::Log("Missing '" + state.targetCulture + "' localisation for '" + cells[0] +
                                 "' on line " + std::to_string(lineIndex + 1),
                             fw::MessageLevel::Warning);
        // Must run before the push_back: the current size is the index the new entry is about to
        // get, and cells[0] is moved from on the next line. A repeated id keeps its first index,
        // though its later entry is still stored.
        state.firstById.try_emplace(cells[0], state.locTriplets->size());
        // Braced initialisers are evaluated left to right, so the hash is taken before the id is
        // moved away.
        state.locTriplets->push_back({HashOf(cells[0]), std::move(cells[0]), std::move(data)});
    }
}

const std::string& LanguageTable::TargetCulture() {
    return State().targetCulture;
}

std::optional<std::string> LanguageTable::Get(std::string_view id) {
    const TableState& state = State();
    if (!state.locTriplets) {
        fw::GameLog::Log("locTriplets is null!? Is something holding strings.csv open?",
                         fw::MessageLevel::Warning);
        return "ERROR";
    }
    const auto found = state.firstById.find(id);
    if (found == state.firstById.end())
        return std::nullopt;
    return (*state.locTriplets)[found->second].data;
}

std::string LanguageTable::GetOrEmpty(std::string_view id) {
    return Get(id).value_or("");
}

int LanguageTable::GetSupportedCultures() {
    return static_cast<int>(State().cultures.size());
}

std::string LanguageTable::GetCultureCode(int cultureIndex) {
    const auto& cultures = State().cultures;
    return cultureIndex >= 0 && static_cast<std::size_t>(cultureIndex) < cultures.size()
               ? cultures[static_cast<std::size_t>(cultureIndex)].id
               : "";
}

// The name is itself a table text, so it comes in the loaded culture's language, and "" results
// when the "CULTURE_" row is missing. Before any load the culture list is empty, so the range test
// returns "" and Get's "ERROR" is not reached.
std::string LanguageTable::GetCultureName(int cultureIndex) {
    const auto& cultures = State().cultures;
    if (cultureIndex < 0 || static_cast<std::size_t>(cultureIndex) >= cultures.size())
        return "";
    return GetOrEmpty(cultures[static_cast<std::size_t>(cultureIndex)].data);
}

bool LanguageTable::IsCultureInHeader(std::string_view culture) {
    const auto& cultures = State().cultures;
    return std::any_of(cultures.begin(), cultures.end(),
                       [&](const LocTriplet& entry) { return entry.id == culture; });
}

// A fresh state has no entry list at all, so Get answers "ERROR" again until the next load.
void LanguageTable::ResetForTests() {
    State() = TableState();
}

} // namespace kestal
