#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestal {

// One entry of the string table.
struct LocTriplet {
    std::uint32_t hash;
    std::string id;
    std::string data;
};

// The interface texts of the current culture, from one CSV resource with an id
// column and one column per culture.
class LanguageTable {
public:
    static constexpr const char* csvFile = "jsonFiles/content/strings";

    // Loads the culture's column. A culture without a column leaves the table empty.
    static void LoadCulture(std::string_view newTargetCulture);
    // The culture of the last load; "en" before any.
    static const std::string& TargetCulture();

    // The text of the first entry with this id, or nothing. Before any load:
    // "ERROR", with a warning.
    static std::optional<std::string> Get(std::string_view id);
    // Get, with a missing entry as "".
    static std::string GetOrEmpty(std::string_view id);

    // The cells of one CSV line: quoted cells may hold commas; every leading and
    // trailing double quote and trailing carriage return is trimmed.
    static std::vector<std::string> SplitCSVLine(std::string_view line);

    // The culture columns of the last loaded header.
    static int GetSupportedCultures();
    static std::string GetCultureCode(int cultureIndex);
    static std::string GetCultureName(int cultureIndex);
    static bool IsCultureInHeader(std::string_view culture);

    static void ResetForTests();
};

} // namespace kestal
