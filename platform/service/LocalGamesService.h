#pragma once

#include "platform/service/IGamesService.h"
#include "platform/service/LocalAchievementRecord.h"
#include "platform/service/LocalRatingRecord.h"
#include "platform/service/LocalServiceControl.h"
#include "platform/service/LocalSnapshots.h"
#include "platform/service/ServiceAnswerQueue.h"

#include <filesystem>
#include <optional>

namespace kestal {

// A games service that lives in the "games-service" folder of the
// persistent-data folder and behaves like a phone's: sign-in can fail or
// never answer, the network can be gone, reports can be refused, saved-game
// requests can fail with a status, and another device's copy of the saved
// game can conflict with this one's. The knobs are in "control.json" (see
// LocalServiceControl), read again whenever the file changes. Its state is
// in files beside it:
//
//   achievements.json, reports.jsonl   what it accepted, what it was sent
//   snapshots/                         the saved games (LocalSnapshots)
//   rating.json                        the rating dialog's memory
//
// Signing in lasts for the process, as on a phone where the app signs in
// again at each start.
class LocalGamesService : public IGamesService {
public:
    static constexpr const char* FolderName = "games-service";

    // The service kept in that persistent-data folder.
    explicit LocalGamesService(const std::filesystem::path& dataFolder);
    // The service of the game's persistent-data folder.
    LocalGamesService();

    void Activate(bool debugLogging) override;
    void Authenticate(SuccessAnswer answer) override;
    bool IsSignedIn() const override { return _signedIn; }
    bool IsNetworkReachable() const override;
    void ReportProgress(std::string_view serviceId, double progress, SuccessAnswer answer) override;
    void ShowAchievementsUI() override;
    int RatingAppStarts() const override;
    void ShowRatingDialog(const RatingTexts& texts) override;
    void OpenSnapshot(std::string_view name, ConflictPolicy policy, SnapshotAnswer answer) override;
    void ReadSnapshot(const SnapshotMetadata& snapshot, DataAnswer answer) override;
    void CommitSnapshot(const SnapshotMetadata& snapshot, std::string_view description, std::string bytes,
                        SnapshotAnswer answer) override;

    const std::filesystem::path& Folder() const { return _folder; }
    // Answers queued and not yet delivered.
    std::size_t PendingAnswers() const { return _answers.Pending(); }

private:
    const LocalServiceControl& Control() const;
    void Later(std::function<void()> answer);
    void DebugLog(std::string_view line) const;

    std::filesystem::path _folder;
    LocalAchievementRecord _achievements;
    LocalRatingRecord _rating;
    LocalSnapshots _snapshots;
    ServiceAnswerQueue _answers;
    bool _activated = false;
    bool _debugLogging = false;
    bool _signedIn = false;

    // The knobs as last read, and the file's time then (nothing when absent).
    mutable LocalServiceControl _control;
    mutable std::optional<std::filesystem::file_time_type> _controlTime;
    mutable bool _controlRead = false;
};

} // namespace kestal
