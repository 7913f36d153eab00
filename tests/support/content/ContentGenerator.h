#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace kestal {

// Writes a deterministic, full-size content set in the shipped format, so
// benchmarks can measure the reader and the importer on realistic text:
// every reference resolves, so the set imports without a problem. The
// overlay of one culture lies beside it with the same files, entries and
// nesting, carrying only ids and translated texts.
class ContentGenerator {
public:
    struct Counts {
        int verbs = 30;
        int elements = 2000;
        int decks = 150;
        int recipes = 4000;
        int legacies = 20;
        int endings = 80;
        int entriesPerFile = 250;
    };

    struct File {
        std::string path; // resource path without extension, e.g. "jsonFiles/content/core/recipes/recipes_03"
        std::string text;
    };

    static std::vector<File> Generate(const Counts& counts, const std::string& overlayCulture);
    static std::vector<File> Generate() { return Generate(Counts{}, "ru"); }

    // Writes each file as <root>/<path>.json.
    static void WriteTo(const std::vector<File>& files, const std::filesystem::path& root);

    static std::size_t TotalBytes(const std::vector<File>& files, const std::string& pathPrefix);
};

} // namespace kestal
