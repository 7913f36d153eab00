#pragma once

#include "platform/service/ConflictPolicy.h"
#include "platform/service/GamesServiceStatus.h"
#include "platform/service/SnapshotMetadata.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kestal {

// The local service's saved games: "<name>.data" holds the bytes and
// "<name>.meta.json" the metadata, in one folder. A test stands in for a
// second device by planting "<name>.conflict.data" and
// "<name>.conflict.meta.json"; the next open keeps the copy the policy
// prefers and discards the other.
class LocalSnapshots {
public:
    template <typename T> using Result = std::pair<GamesServiceStatus, T>;

    explicit LocalSnapshots(std::filesystem::path folder) : _folder(std::move(folder)) {}

    // A snapshot that does not exist yet is created empty. Names are
    // letters, digits, '-' and '_' only, so a name can never reach outside
    // the folder.
    Result<SnapshotMetadata> Open(std::string_view name, ConflictPolicy policy);
    // Reading and committing need a handle from an open of this process and
    // act on the snapshot it was opened for; a commit uses the handle up.
    Result<std::string> Read(const SnapshotMetadata& snapshot) const;
    Result<SnapshotMetadata> Commit(const SnapshotMetadata& snapshot, std::string_view description,
                                    std::string_view bytes);

    static bool IsValidName(std::string_view name);

private:
    std::filesystem::path DataFile(std::string_view name) const;
    std::filesystem::path MetaFile(std::string_view name) const;
    std::optional<SnapshotMetadata> ReadMeta(std::string_view name) const;
    bool WriteMeta(const SnapshotMetadata& snapshot) const;
    bool Create(std::string_view name) const;
    // Settles a planted copy from another device; false when the kept copy
    // could not be put in place.
    bool ResolveConflict(std::string_view name, ConflictPolicy policy) const;

    std::filesystem::path _folder;
    // Open handles and the snapshot each stands for.
    std::map<std::uint64_t, std::string> _open;
};

} // namespace kestal
