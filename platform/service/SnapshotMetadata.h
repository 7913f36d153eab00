#pragma once

#include <cstdint>
#include <string>

namespace kestal {

// What the service says about its one saved-game snapshot.
struct SnapshotMetadata {
    std::string name;
    // Set by the game on every commit ("Saved game at ...").
    std::string description;
    // Counts the commits the snapshot has had.
    std::int64_t version = 0;
    // When it was last committed, in the local date and time text form.
    std::string modified;
    double playtimeSeconds = 0;
    // The open this metadata came from, for the service that opened it; 0
    // when it does not stand for an open snapshot.
    std::uint64_t openHandle = 0;
};

} // namespace kestal
