/*
 * Moves the saved game between SocialManager and the games service through asynchronous answers.
 * Loading opens the snapshot, reads it, checks size and encoding, and hands the text to
 * SocialManager; saving opens it again and commits the new text. The metadata of the last opened
 * or written snapshot is shared by both paths, and no save is sent until a load has opened one.
 * Failures on the loading path still release the screens waiting for the first read, while
 * failures on the saving path are just logged.
 */
#include "platform/social/GoogleSocialManager.h"

#include "framework/GameLog.h"
#include "framework/GameObject.h"
#include "framework/LocalDateTime.h"
#include "framework/TextUtilities.h"
#include "platform/social/SocialManager.h"

namespace kestal {

namespace {

// Static rather than a member, so it outlasts any one manager. It stays empty until an open for
// reading succeeds.
std::optional<SnapshotMetadata>& LastGame() {
    static std::optional<SnapshotMetadata> game;
    return game;
}

// The screens waiting on the first read go on, whoever answers.
void EndFirstRead() {
    if (SocialManager* social = SocialManager::Instance())
        social->processSaves = true;
}

bool IsWellFormedUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        // Each step advances by the length of the decoded character, so a two-byte character moves
        // the position by 2. An empty text counts as well formed.
        const fw::Utf8Character character = fw::DecodeUtf8(text, at);
        if (!character.wellFormed)
            return false;
        at += character.length;
    }
    return true;
}

std::string Oversized(std::size_t bytes) {
    return "Cloud save of " + std::to_string(bytes) + " bytes is over the limit of " +
           std::to_string(GoogleSocialManager::MaxSnapshotBytes);
}

} // namespace

const std::optional<SnapshotMetadata>& GoogleSocialManager::Game() {
    return LastGame();
}

void GoogleSocialManager::OnCreate() {
    FirstOfItsKind::OnCreate();
    // The check follows the base's OnCreate, and a component that is not the instance leaves the
    // service alone.
    if (IsInstance())
        _service->Activate(true);
}

bool GoogleSocialManager::IsAuthenticated() const {
    return _service->IsSignedIn();
}

void GoogleSocialManager::OpenSavedGame() {
    fw::GameLog::Log("OpenSavedGame", fw::MessageLevel::Info);
    // With saved games turned off no answer will ever come, so the wait has to be ended here.
    if (enableSavedGames)
        OpenSavedGame(mSavedGameFilename);
    else
        EndFirstRead();
}

void GoogleSocialManager::OpenSavedGame(const std::string& filename) {
    _service->OpenSnapshot(filename, ConflictPolicy::LongestPlaytime,
                           [](GamesServiceStatus status, const SnapshotMetadata& game) {
                               // The instance is looked up when the answer arrives instead of
                               // capturing this, because the manager may be gone by then. The wait
                               // is ended in that case too.
                               if (GoogleSocialManager* manager = Instance())
                                   manager->OnSavedGameOpened(status, game);
                               else
                                   EndFirstRead();
                           });
}

void GoogleSocialManager::OnSavedGameOpened(GamesServiceStatus status, const SnapshotMetadata& game) {
    if (status != GamesServiceStatus::Success) {
        fw::GameLog::Log("Cloud failed : " + std::string(StatusName(status)), fw::MessageLevel::Error);
        EndFirstRead();
        return;
    }
    // Set before the read starts, so later saves may be written even if this read fails.
    LastGame() = game;
    _service->ReadSnapshot(game, [](GamesServiceStatus readStatus, const std::string& data) {
        if (GoogleSocialManager* manager = Instance())
            manager->OnSavedGameDataRead(readStatus, data);
        else
            EndFirstRead();
    });
}

// A read that fails, or brings more than a save could be, changes nothing
// but ends the wait; a text that is not UTF-8 reads as no save.
void GoogleSocialManager::OnSavedGameDataRead(GamesServiceStatus status, const std::string& data) {
    if (status != GamesServiceStatus::Success) {
        fw::GameLog::Log("Cloud save load read failed : " + std::string(StatusName(status)),
                         fw::MessageLevel::Error);
        EndFirstRead();
        return;
    }
    // A snapshot of exactly MaxSnapshotBytes is still accepted; one byte more is refused.
    if (data.size() > MaxSnapshotBytes) {
        fw::GameLog::Log(Oversized(data.size()) + "; it is not read", fw::MessageLevel::Error);
        EndFirstRead();
        return;
    }
    // Cleared first so that a badly encoded text leaves it empty, and SocialManager then receives
    // an empty save rather than the previous content.
    mSavedGameFileContent.clear();
    if (IsWellFormedUtf8(data))
        mSavedGameFileContent = data;
    else
        fw::GameLog::Log("Saved Game Write: convert exception", fw::MessageLevel::Error);
    if (SocialManager* social = SocialManager::Instance())
        social->SetSavedGame(mSavedGameFileContent);
}

void GoogleSocialManager::WriteCloudSave(std::string_view save) {
    PrepareSaveForCloud(mSavedGameFilename, std::string(save));
}

// Only a snapshot opened earlier in this run is written, so the first
// sign-in's pending text is dropped and the read that follows it wins; the
// local save file keeps the newer save and the next save writes the cloud.
void GoogleSocialManager::PrepareSaveForCloud(const std::string& filename, std::string save) {
    if (!LastGame())
        return;
    if (save.size() > MaxSnapshotBytes) {
        fw::GameLog::Log(Oversized(save.size()) + "; it is not written", fw::MessageLevel::Error);
        return;
    }
    // Each write opens the snapshot afresh, because a commit needs the metadata of a current open:
    // LocalSnapshots, for example, spends the handle on every commit. LastGame serves only as the
    // gate above. Here the latest save wins a conflict, whereas loading prefers the longest
    // playtime.
    _service->OpenSnapshot(filename, ConflictPolicy::MostRecentlySaved,
                           [save = std::move(save)](GamesServiceStatus status, const SnapshotMetadata& game) {
                               GoogleSocialManager* manager = Instance();
                               if (manager == nullptr)
                                   return;
                               if (status != GamesServiceStatus::Success) {
                                   fw::GameLog::Log("PrepareSaveForCloud could not open the file, aborting.",
                                                    fw::MessageLevel::Error);
                                   return;
                               }
                               LastGame() = game;
                               // The captured text is const inside this lambda, so it is copied
                               // into the parameter, which SaveGameOnCloud can then move on to the
                               // service.
                               manager->SaveGameOnCloud(game, save);
                           });
}

void GoogleSocialManager::SaveGameOnCloud(const SnapshotMetadata& game, std::string data) {
    const std::string description = "Saved game at " + fw::LocalDateTime::Now().Text();
    _service->CommitSnapshot(game, description, std::move(data),
                             [](GamesServiceStatus status, const SnapshotMetadata& written) {
                                 // No wait is ended here if the manager is gone, since the first
                                 // read does not depend on a write.
                                 if (GoogleSocialManager* manager = Instance())
                                     manager->OnSavedGameWritten(status, written);
                             });
}

void GoogleSocialManager::OnSavedGameWritten(GamesServiceStatus status, const SnapshotMetadata& game) {
    if (status != GamesServiceStatus::Success) {
        fw::GameLog::Log(" Cloud save write failed : " + std::string(StatusName(status)),
                         fw::MessageLevel::Error);
        return;
    }
    fw::GameLog::Log("Cloud save successfully written : " + game.description, fw::MessageLevel::Info);
    // After a failed commit, the metadata from the preceding open stays in place. Either way
    // LastGame is set, so the next save is still let through.
    LastGame() = game;
}

void GoogleSocialManager::ResetForTests() {
    // Destroying the manager does not clear the static, so without this the next test could write
    // before it had opened a snapshot.
    LastGame().reset();
}

} // namespace kestal
