/*
 * Imports the content under one root once per supported culture and collects every message in a
 * single report. Run points the shared asset root at the given path, stops early if the root
 * itself is unusable, and otherwise hands each culture to CheckCulture. That method fills a fresh
 * compendium and passes it to the configured checks when its import brought no problem. The same
 * threshold decides whether a culture goes on to those checks, whether the report passes and what
 * the summary counts.
 */
#include "content/check/ContentCheck.h"

#include "content/check/ContentReachability.h"
#include "content/compendium/Compendium.h"
#include "content/import/ContentImporter.h"
#include "content/language/LanguageManager.h"
#include "framework/Assets.h"

#include <algorithm>
#include <optional>
#include <ostream>

namespace kestal {

namespace {

// Stands where a culture's name would go when the problem lies in the root itself.
constexpr const char* EveryCulture = "all";

// Levels 0 and 1 are still printed, but they neither fail the report nor stop the later checks;
// level 2 does both.
bool IsProblem(const ContentImportMessage& message) {
    return message.MessageLevel > 1;
}

// Points the resources at a root for as long as it lives.
class ResourceRootScope {
public:
    // The old root is saved in the initialiser, before the body replaces it.
    explicit ResourceRootScope(const std::filesystem::path& root) : _previous(fw::Assets::Root()) {
        fw::Assets::SetRoot(root);
    }
    ~ResourceRootScope() { fw::Assets::SetRoot(_previous); }
    // A copy would put the old root back a second time, possibly over a root set since.
    ResourceRootScope(const ResourceRootScope&) = delete;
    ResourceRootScope& operator=(const ResourceRootScope&) = delete;

private:
    std::filesystem::path _previous;
};

} // namespace

ContentCheck::ContentCheck(std::vector<CompendiumCheck> compendiumChecks)
    : _compendiumChecks(std::move(compendiumChecks)) {}

std::vector<ContentCheck::CompendiumCheck> ContentCheck::ShippedContentChecks() {
    return {[](const ICompendium& compendium) { return ContentReachability(compendium).FindProblems(); }};
}

bool ContentCheck::Report::Passed() const {
    return std::none_of(Messages.begin(), Messages.end(),
                        [](const CultureMessage& entry) { return IsProblem(entry.Message); });
}

void ContentCheck::Report::Print(std::ostream& out) const {
    for (const auto& [culture, message] : Messages)
        out << '[' << culture << "] level " << message.MessageLevel << ": " << message.Description << '\n';
    const auto problems = std::count_if(Messages.begin(), Messages.end(),
                                        [](const CultureMessage& entry) { return IsProblem(entry.Message); });
    out << "content check: " << problems << (problems == 1 ? " problem" : " problems") << " in "
        << LanguageManager::SupportedCultures.size() << " cultures\n";
}

ContentCheck::Report ContentCheck::Run(const std::filesystem::path& root) const {
    Report report;
    // Must stand before the root is tested, because ResourceRootProblem takes no path. Both
    // returns below restore the old root.
    const ResourceRootScope scope(root);
    // Every culture's import would refuse such a root in the same words.
    if (const std::optional<std::string> problem = ContentImporter::ResourceRootProblem()) {
        report.Messages.push_back({EveryCulture, ContentImportMessage(*problem)});
        return report;
    }
    for (const std::string_view culture : LanguageManager::SupportedCultures)
        CheckCulture(std::string(culture), report);
    return report;
}

void ContentCheck::CheckCulture(const std::string& culture, Report& report) const {
    Compendium compendium;
    const std::vector<ContentImportMessage> imported =
        ContentImporter(culture).PopulateCompendium(compendium);
    for (const ContentImportMessage& message : imported)
        report.Messages.push_back({culture, message});
    // Content the import refused would only repeat its problems here.
    if (std::any_of(imported.begin(), imported.end(), IsProblem))
        return;
    for (const CompendiumCheck& check : _compendiumChecks)
        for (ContentImportMessage& message : check(compendium))
            report.Messages.push_back({culture, std::move(message)});
}

} // namespace kestal
