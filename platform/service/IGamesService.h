#pragma once

#include "platform/service/ConflictPolicy.h"
#include "platform/service/GamesServiceStatus.h"
#include "platform/service/RatingTexts.h"
#include "platform/service/SnapshotMetadata.h"

#include <functional>
#include <string>
#include <string_view>

namespace kestal {

// The mobile games service of the platform: sign-in, achievements, the
// rating dialog, network reachability and the one saved-game snapshot. Only
// this seam changes between the local service and a phone's real one.
//
// Every answer arrives on the main thread in a later frame than its request,
// never inside the call, so a request is always "under way" for at least a
// frame. An answer may also never come (sign-in on a bad network): callers
// bound their own waits.
class IGamesService {
public:
    using SuccessAnswer = std::function<void(bool success)>;
    using SnapshotAnswer = std::function<void(GamesServiceStatus status, const SnapshotMetadata& snapshot)>;
    using DataAnswer = std::function<void(GamesServiceStatus status, const std::string& bytes)>;

    virtual ~IGamesService() = default;

    // Makes this the platform's games service for the run; with debug
    // logging it logs what it does. The rating dialog counts an app start.
    virtual void Activate(bool debugLogging) = 0;

    virtual void Authenticate(SuccessAnswer answer) = 0;
    virtual bool IsSignedIn() const = 0;
    virtual bool IsNetworkReachable() const = 0;

    // Progress 0..100 of one achievement, by the service's own id.
    virtual void ReportProgress(std::string_view serviceId, double progress, SuccessAnswer answer) = 0;
    virtual void ShowAchievementsUI() = 0;

    // The rating dialog keeps its own count of app starts and its own record
    // of the player's answer, and decides itself whether to ask again.
    virtual int RatingAppStarts() const = 0;
    virtual void ShowRatingDialog(const RatingTexts& texts) = 0;

    // Opens the snapshot of that name, creating an empty one when there is
    // none, and settles a conflict between devices by the policy.
    virtual void OpenSnapshot(std::string_view name, ConflictPolicy policy, SnapshotAnswer answer) = 0;
    virtual void ReadSnapshot(const SnapshotMetadata& snapshot, DataAnswer answer) = 0;
    // Replaces the content of a snapshot opened earlier; the answer carries
    // its new metadata.
    virtual void CommitSnapshot(const SnapshotMetadata& snapshot, std::string_view description,
                                std::string bytes, SnapshotAnswer answer) = 0;
};

} // namespace kestal
