/*
 * Answers requests from local files and from the knobs in force when the call is made. A request
 * settles its outcome at once, writes to the records where needed, and gives Later a closure that
 * delivers the result some frames on. Sign-in differs: its flag changes inside the closure, so a
 * report made before the answer arrives still sees the old state.
 */
#include "platform/service/LocalGamesService.h"

#include "framework/Log.h"
#include "framework/NumberText.h"
#include "framework/PersistentData.h"
#include "platform/service/AchievementsScreen.h"
#include "platform/service/LocalServiceFiles.h"
#include "platform/service/RatingDialog.h"

#include <utility>

namespace kestal {

// The records take their paths from _folder, so it has to stay declared before them: members are
// initialised in declaration order.
LocalGamesService::LocalGamesService(const std::filesystem::path& dataFolder)
    : _folder(dataFolder / FolderName), _achievements(_folder), _rating(_folder),
      _snapshots(_folder / "snapshots") {}

LocalGamesService::LocalGamesService() : LocalGamesService(fw::PersistentData::Folder()) {}

// Returns the cached knobs while the file's time is unchanged. The reference is to the cache
// itself, so a later call can change the values behind it.
const LocalServiceControl& LocalGamesService::Control() const {
    const std::filesystem::path file = _folder / LocalServiceControl::FileName;
    std::error_code error;
    // The error_code form keeps a missing file from throwing. It becomes an empty time, which
    // equals an earlier empty time, so continued absence counts as unchanged.
    std::optional<std::filesystem::file_time_type> time = std::filesystem::last_write_time(file, error);
    if (error)
        time.reset();
    if (_controlRead && time == _controlTime)
        return _control;
    _controlRead = true;
    _controlTime = time;
    const std::optional<JsonMap> knobs = time ? LocalServiceFiles::ReadMap(file) : std::nullopt;
    // A file that has vanished or can't be read as a map puts every knob back to its default; the
    // last good values are not kept.
    _control = knobs ? LocalServiceControl::FromMap(*knobs) : LocalServiceControl{};
    return _control;
}

void LocalGamesService::Later(std::function<void()> answer) {
    _answers.Queue(Control().latencyFrames, std::move(answer));
}

void LocalGamesService::DebugLog(std::string_view line) const {
    if (_debugLogging)
        fw::Log(fw::MessageLevel::Info, "Games service: " + std::string(line));
}

void LocalGamesService::Activate(bool debugLogging) {
    _debugLogging = debugLogging;
    // The exchange gives the earlier value, so a repeated call can still switch debug logging but
    // doesn't count another app start.
    if (std::exchange(_activated, true))
        return;
    _rating.CountAppStart();
    DebugLog("activated in " + _folder.string());
}

bool LocalGamesService::IsNetworkReachable() const {
    return Control().network;
}

// Offline, a sign-in fails however the knob is set, unless it never answers.
void LocalGamesService::Authenticate(SuccessAnswer answer) {
    const LocalServiceControl& control = Control();
    if (control.signIn == LocalServiceControl::SignIn::Never) {
        DebugLog("sign-in requested; it will never be answered");
        return;
    }
    // Both results are worked out before Later, which calls Control again and may replace the
    // values that control refers to.
    const bool success = control.signIn == LocalServiceControl::SignIn::Succeed && control.network;
    const bool signedIn = success && control.signedInAfterSuccess;
    DebugLog(success ? "sign-in accepted" : "sign-in refused");
    Later([this, answer = std::move(answer), success, signedIn] {
        // Set before the answer runs, so a caller that asks IsSignedIn from inside its answer gets
        // the new state. A refused sign-in also ends an earlier one.
        _signedIn = signedIn;
        answer(success);
    });
}

void LocalGamesService::ReportProgress(std::string_view serviceId, double progress, SuccessAnswer answer) {
    const LocalServiceControl& control = Control();
    const bool accepted = _signedIn && control.network && control.reportSucceeds;
    // Refused reports are logged too, but only an accepted one changes the stored progress. Both
    // writes are made before the answer is queued.
    _achievements.LogReport(serviceId, progress, accepted);
    if (accepted)
        _achievements.Accept(serviceId, progress);
    DebugLog(std::string(accepted ? "accepted" : "refused") + " a report of " + fw::FormatDouble(progress) +
             "%");
    Later([answer = std::move(answer), accepted] { answer(accepted); });
}

void LocalGamesService::ShowAchievementsUI() {
    if (AchievementsScreen::Current() == nullptr)
        AchievementsScreen::Open(_achievements.Entries());
}

int LocalGamesService::RatingAppStarts() const {
    return _rating.AppStarts();
}

// The dialog's own rule: a player who rated or declined is not asked again;
// one who postponed is asked the next time the game offers it.
void LocalGamesService::ShowRatingDialog(const RatingTexts& texts) {
    const RatingAnswer earlier = _rating.Answer();
    // No answer and a postponed one pass the first two tests; the last keeps a second dialog from
    // opening over the first.
    if (earlier == RatingAnswer::Rate || earlier == RatingAnswer::Reject ||
        RatingDialog::Current() != nullptr)
        return;
    // The callback owns a copy of the record, which holds just a file path, so it writes to the
    // same file without needing this service.
    RatingDialog::Open(texts, [record = _rating](RatingAnswer answer) { record.SetAnswer(answer); });
}

void LocalGamesService::OpenSnapshot(std::string_view name, ConflictPolicy policy, SnapshotAnswer answer) {
    const GamesServiceStatus forced = Control().openStatus;
    LocalSnapshots::Result<SnapshotMetadata> result{forced, {}};
    // A forced failure replaces the real work: the snapshots are not touched and the answer
    // carries empty metadata.
    if (forced == GamesServiceStatus::Success)
        result = _snapshots.Open(name, policy);
    DebugLog("open " + std::string(name) + ": " + std::string(StatusName(result.first)));
    Later([answer = std::move(answer), result] { answer(result.first, result.second); });
}

void LocalGamesService::ReadSnapshot(const SnapshotMetadata& snapshot, DataAnswer answer) {
    const GamesServiceStatus forced = Control().readStatus;
    LocalSnapshots::Result<std::string> result{forced, {}};
    if (forced == GamesServiceStatus::Success)
        result = _snapshots.Read(snapshot);
    // The status is logged before the result, which may hold a large text, is moved into the
    // closure.
    DebugLog("read " + snapshot.name + ": " + std::string(StatusName(result.first)));
    Later([answer = std::move(answer), result = std::move(result)] { answer(result.first, result.second); });
}

void LocalGamesService::CommitSnapshot(const SnapshotMetadata& snapshot, std::string_view description,
                                       std::string bytes, SnapshotAnswer answer) {
    const GamesServiceStatus forced = Control().commitStatus;
    LocalSnapshots::Result<SnapshotMetadata> result{forced, {}};
    // With a forced failure nothing is committed, so the content stored earlier stays as it was.
    if (forced == GamesServiceStatus::Success)
        result = _snapshots.Commit(snapshot, description, bytes);
    DebugLog("commit " + snapshot.name + ": " + std::string(StatusName(result.first)));
    Later([answer = std::move(answer), result] { answer(result.first, result.second); });
}

} // namespace kestal
