#pragma once

#include "platform/FirstOfItsKind.h"
#include "platform/service/IGamesService.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kestal {

// The game's saved game on the games service: one snapshot holding the
// whole save text. Read once after each sign-in (the copy played longest
// wins a conflict), written after each save (the copy saved last wins). It
// hands what it reads to the SocialManager, which keeps the cloud text and
// the flags the start-up screens wait on.
//
// Every answer is handled on the live manager of the moment, found when the
// answer arrives, so an answer that outlives the manager that asked is
// harmless; the first read still ends its wait.
class GoogleSocialManager : public FirstOfItsKind<GoogleSocialManager> {
public:
    // A snapshot larger than this is not read (nor written): its text is
    // outside input, and a save is a small fraction of it.
    static constexpr std::size_t MaxSnapshotBytes = 8u * 1024u * 1024u;

    explicit GoogleSocialManager(std::shared_ptr<IGamesService> service) : _service(std::move(service)) {}

    bool enableSavedGames = true;
    std::string mSavedGameFilename = "KestalSaves";
    // The text of the last read.
    std::string mSavedGameFileContent;
    // The snapshot as last opened or committed in this run; writes need it.
    static const std::optional<SnapshotMetadata>& Game();

    bool IsAuthenticated() const;

    // The read, once per successful sign-in.
    void OpenSavedGame();
    void OpenSavedGame(const std::string& filename);
    void OnSavedGameOpened(GamesServiceStatus status, const SnapshotMetadata& game);
    void OnSavedGameDataRead(GamesServiceStatus status, const std::string& data);

    // The write, after each save.
    void WriteCloudSave(std::string_view save);
    void PrepareSaveForCloud(const std::string& filename, std::string save);
    void SaveGameOnCloud(const SnapshotMetadata& game, std::string data);
    void OnSavedGameWritten(GamesServiceStatus status, const SnapshotMetadata& game);

    // The first manager becomes the instance, switches the service on with
    // its debug logging and outlives scene loads; a later one destroys its
    // object.
    void OnCreate() override;

    static void ResetForTests();

private:
    std::shared_ptr<IGamesService> _service;
};

} // namespace kestal
