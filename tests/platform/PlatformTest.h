#pragma once

#include "platform/service/LocalGamesService.h"
#include "tests/support/CapturedLog.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kestal {

class SocialManager;

inline void PrintTo(GamesServiceStatus status, std::ostream* out) {
    *out << StatusName(status);
}

} // namespace kestal

namespace kestal::test {

// A first launch for every test: a persistent-data folder of its own in the
// temp directory, the shipped resources (strings in "en", the achievement
// ids), the local games service over that folder, and every static back to
// its first state afterwards. Frames run the game's frame loop without
// drawing.
class PlatformTest : public ::testing::Test {
protected:
    PlatformTest();
    ~PlatformTest() override;

    // Writes the local service's knobs (control.json).
    void Control(const std::string& json) const;
    std::filesystem::path ServiceFolder() const { return service->Folder(); }
    void Frames(int count, double seconds = 1.0 / 60);

    // The mobile services object as the shared scene builds it: a
    // MobileManager and the SocialManager over the test's service.
    SocialManager* StartServices();
    // As a new process on the same data folder: every object gone, the
    // stored settings read back from disk, a new service.
    void Restart();

    // A saved game on the service as a device left it.
    void PlantSnapshot(const std::string& name, const std::string& bytes,
                       const std::string& modified = "2026/01/02 10:00:00", double playtime = 0) const;
    std::optional<std::string> SnapshotBytes(const std::string& name = "KestalSaves") const;

    struct Report {
        std::string id;
        double progress;
        bool accepted;
    };
    // What the game sent the service, in order (reports.jsonl).
    std::vector<Report> Reports() const;

    CapturedLog log;
    std::filesystem::path folder;
    std::shared_ptr<LocalGamesService> service;
};

} // namespace kestal::test
