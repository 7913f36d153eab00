#include "devtools/ContentWatcher.h"

#include "content/compendium/Compendium.h"
#include "content/import/ContentFiles.h"
#include "content/import/ContentImporter.h"
#include "devtools/EditingMode.h"
#include "framework/Assets.h"
#include "framework/GameLog.h"
#include "framework/ui/Text.h"

#include <algorithm>

namespace kestal {

namespace {

constexpr int Information = ContentImportMessage::Information;

} // namespace

ContentWatcher::ContentWatcher(fw::Ref<fw::Text> statusMessages, fw::Ref<fw::Text> validationMessages,
                               Clock clock)
    : StatusMessages(std::move(statusMessages)), ValidationMessages(std::move(validationMessages)),
      _clock(std::move(clock)) {}

void ContentWatcher::OnUpdate() {
    if (!EditingMode::IsOn()) {
        Owner().SetActive(false);
        return;
    }
    if (!_initialised)
        Initialise();
    if (_watcher && _watcher->Queue().NeedsRevalidation() && !_validationInProgress)
        Run(Revalidate());
}

// A validation cut short by the object going off would leave the importer's
// loaders running after the importer has gone.
void ContentWatcher::OnDisable() {
    _importHost.StopAll();
    _validationInProgress = false;
}

void ContentWatcher::Initialise() {
    SetStatus("Content Watcher ready at " + ShortTime());
    SetValidationMessages("");
    _validationInProgress = false;
    const std::filesystem::path folder = fw::Assets::Root() / ContentFiles::CORE_CONTENT_DIR;
    _watcher = fw::FileWatcher::Start(folder);
    _initialised = true;
    if (!_watcher) {
        const std::string problem = "Cannot watch " + folder.string() + ": it is missing or not a folder";
        fw::GameLog::Log(problem, fw::MessageLevel::Error);
        SetStatus(problem);
        return;
    }
    // Headless, the log is all a developer sees of it.
    const std::string watching = "Watching " + _watcher->Folder().string();
    fw::GameLog::Log(watching, fw::MessageLevel::Info);
    SetStatus(watching);
}

// The worker only raised the flag; what it saw is logged here.
fw::Task ContentWatcher::Revalidate() {
    fw::GameLog::Log(" - filechange at " + _clock().Text() + "... " + _watcher->Queue().LastFileChange(),
                     fw::MessageLevel::Info);
    fw::GameLog::Log("Validating at " + LongTime(), fw::MessageLevel::Info);
    ValidationBeginning();
    std::optional<AsyncContentImportResult> result;
    co_await Validate(result);
    std::string shown;
    for (const ContentImportMessage& message : result->ContentImportMessages)
        shown += message.Description + "\n";
    SetValidationMessages(std::move(shown));
    ValidationComplete();
}

void ContentWatcher::ValidationBeginning() {
    SetStatus("Began validation at " + LongTime());
    SetValidationMessages("");
    _validationInProgress = true;
}

// The flag is lowered before the files are read, so a change made while
// they are being read raises it again and is validated next.
fw::Task ContentWatcher::Validate(std::optional<AsyncContentImportResult>& result) {
    _watcher->Queue().Reset();
    Compendium compendium;
    ContentImporter importer;
    co_await importer.PopulateCompendiumAsync(compendium, _importHost);
    std::vector<ContentImportMessage> problems;
    std::copy_if(compendium.ImportMessages().begin(), compendium.ImportMessages().end(),
                 std::back_inserter(problems),
                 [](const ContentImportMessage& message) { return message.MessageLevel > Information; });
    if (problems.empty())
        result.emplace(ContentImportMessage("All content good at " + LongTime(), Information));
    else
        result.emplace(std::move(problems));
}

void ContentWatcher::ValidationComplete() {
    _validationInProgress = false;
    if (StatusMessages)
        SetStatus(StatusMessages->GetText() + "\n\nCompleted validation at " + LongTime());
}

void ContentWatcher::SetStatus(std::string text) {
    if (StatusMessages)
        StatusMessages->SetText(std::move(text));
}

void ContentWatcher::SetValidationMessages(std::string text) {
    if (ValidationMessages)
        ValidationMessages->SetText(std::move(text));
}

// The text form is "yyyy/MM/dd HH:mm:ss"; the long time is its last part,
// the short one without the seconds.
std::string ContentWatcher::LongTime() const {
    return _clock().Text().substr(11);
}

std::string ContentWatcher::ShortTime() const {
    return _clock().Text().substr(11, 5);
}

} // namespace kestal
