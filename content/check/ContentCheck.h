#pragma once

#include "content/compendium/ContentImportMessage.h"

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace kestal {

class ICompendium;

// Imports the content under a resource root exactly as the game does, once
// in every culture the game can start in, and gathers what each import
// said. Content passes when no message is above level 1, which is the rule
// the game itself applies before it plays.
class ContentCheck {
public:
    // A check of a whole imported compendium; its messages count like the
    // importer's.
    using CompendiumCheck = std::function<std::vector<ContentImportMessage>(const ICompendium&)>;

    struct CultureMessage {
        std::string Culture;
        ContentImportMessage Message;
    };

    struct Report {
        std::vector<CultureMessage> Messages;

        bool Passed() const;
        // Every message as "[culture] level N: text", then a summary line.
        void Print(std::ostream& out) const;
    };

    // The compendium checks run after each culture's clean import.
    explicit ContentCheck(std::vector<CompendiumCheck> compendiumChecks = ShippedContentChecks());

    // The checks the shipped content must pass beyond the import itself: it
    // must play as a game (ContentReachability).
    static std::vector<CompendiumCheck> ShippedContentChecks();

    // Reads the resources under root; the resource root in use before is
    // restored afterwards.
    Report Run(const std::filesystem::path& root) const;

private:
    void CheckCulture(const std::string& culture, Report& report) const;

    std::vector<CompendiumCheck> _compendiumChecks;
};

} // namespace kestal
