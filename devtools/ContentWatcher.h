#pragma once

#include "devtools/AsyncContentImportResult.h"
#include "framework/Component.h"
#include "framework/LocalDateTime.h"
#include "framework/Ref.h"
#include "framework/TaskHost.h"
#include "framework/watch/FileWatcher.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kestal::fw {
class Text;
}

namespace kestal {

// An authoring aid: while the game is edited rather than played, it watches
// the core content folder for JSON files changing and validates all the
// content again after each change, showing what it found in two fields. The
// validation imports into a fresh compendium of its own, never registered,
// so the content a game uses is never touched. In a played game it switches
// its object off on its first frame and never starts watching.
//
// The file watcher's worker only raises a flag; every frame the watcher
// looks at it here, on the main thread, and logs and validates from here.
// Any number of changes between two frames lead to one validation, and a
// change made while a validation runs leads to one more once it ends.
class ContentWatcher : public fw::Component {
public:
    using Clock = std::function<fw::LocalDateTime()>;

    ContentWatcher(fw::Ref<fw::Text> statusMessages, fw::Ref<fw::Text> validationMessages,
                   Clock clock = fw::LocalDateTime::Now);

    fw::Ref<fw::Text> StatusMessages;
    fw::Ref<fw::Text> ValidationMessages;

    bool Initialised() const { return _initialised; }
    bool ValidationInProgress() const { return _validationInProgress; }
    // What watches the folder; nothing before the first frame, in a played
    // game, or when the folder cannot be watched.
    const fw::FileWatcher* Watcher() const { return _watcher.get(); }

    void OnUpdate() override;
    void OnDisable() override;

private:
    void Initialise();
    fw::Task Revalidate();
    void ValidationBeginning();
    fw::Task Validate(std::optional<AsyncContentImportResult>& result);
    void ValidationComplete();

    void SetStatus(std::string text);
    void SetValidationMessages(std::string text);
    std::string LongTime() const;
    std::string ShortTime() const;

    Clock _clock;
    bool _initialised = false;
    bool _validationInProgress = false;
    std::unique_ptr<fw::FileWatcher> _watcher;
    // The importer's loaders run here, so that they stop with the validation.
    fw::TaskHost _importHost;
};

} // namespace kestal
