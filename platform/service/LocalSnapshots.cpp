/*
 * Keeps named snapshots as a pair of files and guards access to them with handles. Open checks the
 * name, settles a waiting conflict copy, creates the snapshot if its metadata cannot be read, and
 * records a fresh handle in _open. Read and Commit find the snapshot through that handle, so they
 * must follow an Open on the same object, and a Commit ends the handle's life. The metadata file
 * decides whether a snapshot exists, which is why the data file is written before it.
 */
#include "platform/service/LocalSnapshots.h"

#include "framework/Files.h"
#include "framework/LocalDateTime.h"
#include "framework/Log.h"
#include "platform/service/LocalServiceFiles.h"
#include "saves/SaveValues.h"

#include <algorithm>

namespace kestal {

namespace {

constexpr std::size_t MaxNameLength = 100;
// IsValidName refuses '.', so a conflict copy can never share its name with a snapshot that Open
// accepts.
constexpr std::string_view ConflictSuffix = ".conflict";

// Handles are never given twice in a process, not even by another service,
// so a handle kept from an earlier service opens nothing.
std::uint64_t NewHandle() {
    static std::uint64_t last = 0;
    // The first handle is 1, so 0, the default openHandle, never matches an entry in _open.
    return ++last;
}

std::optional<fw::LocalDateTime> ModifiedTime(const SnapshotMetadata& snapshot) {
    return fw::LocalDateTime::Parse(snapshot.modified);
}

// Whether the policy keeps the other device's copy over this one's. Equal
// playtimes (the game records none) fall back to the later save; an
// unreadable time counts as the oldest.
bool PrefersOther(const SnapshotMetadata& other, const SnapshotMetadata& own, ConflictPolicy policy) {
    // With 120 seconds on the other device and 90 here, the other copy wins whatever the save
    // times are; with 90 on both, the times decide.
    if (policy == ConflictPolicy::LongestPlaytime && other.playtimeSeconds != own.playtimeSeconds)
        return other.playtimeSeconds > own.playtimeSeconds;
    // An empty optional compares less than one with a value and equal to another empty one, so a
    // tie, or two unreadable times, keeps this device's copy.
    return ModifiedTime(other) > ModifiedTime(own);
}

} // namespace

bool LocalSnapshots::IsValidName(std::string_view name) {
    const auto allowed = [](char character) {
        return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
               (character >= '0' && character <= '9') || character == '-' || character == '_';
    };
    // A name of 100 characters passes and one of 101 fails. The empty check is needed because
    // all_of is true for an empty range.
    return !name.empty() && name.size() <= MaxNameLength && std::all_of(name.begin(), name.end(), allowed);
}

std::filesystem::path LocalSnapshots::DataFile(std::string_view name) const {
    return _folder / (std::string(name) + ".data");
}

std::filesystem::path LocalSnapshots::MetaFile(std::string_view name) const {
    return _folder / (std::string(name) + ".meta.json");
}

std::optional<SnapshotMetadata> LocalSnapshots::ReadMeta(std::string_view name) const {
    const std::optional<JsonMap> map = LocalServiceFiles::ReadMap(MetaFile(name));
    if (!map)
        return std::nullopt;
    SnapshotMetadata snapshot;
    // The name comes from the argument because WriteMeta does not store it in the file.
    snapshot.name = std::string(name);
    snapshot.description = SaveValues::StringOf(*map, "description").value_or("");
    snapshot.version = SaveValues::IntOf(*map, "version");
    snapshot.modified = SaveValues::StringOf(*map, "modified").value_or("");
    snapshot.playtimeSeconds = SaveValues::FloatOf(*map, "playtime").value_or(0.0f);
    return snapshot;
}

bool LocalSnapshots::WriteMeta(const SnapshotMetadata& snapshot) const {
    return LocalServiceFiles::WriteJson(MetaFile(snapshot.name), {{"description", snapshot.description},
                                                                  {"version", snapshot.version},
                                                                  {"modified", snapshot.modified},
                                                                  {"playtime", snapshot.playtimeSeconds}});
}

bool LocalSnapshots::Create(std::string_view name) const {
    SnapshotMetadata snapshot;
    snapshot.name = std::string(name);
    snapshot.modified = fw::LocalDateTime::Now().Text();
    // The metadata is written only once the data file is in place, so a failed first write does
    // not leave a snapshot that ReadMeta would report as existing.
    return LocalServiceFiles::Write(DataFile(name), "") && WriteMeta(snapshot);
}

bool LocalSnapshots::ResolveConflict(std::string_view name, ConflictPolicy policy) const {
    const std::string otherName = std::string(name) + std::string(ConflictSuffix);
    const std::optional<SnapshotMetadata> other = ReadMeta(otherName);
    if (!other)
        return true;
    const std::optional<SnapshotMetadata> own = ReadMeta(name);
    // Without readable metadata of its own, this device has nothing to compare, so the other copy
    // wins under either policy.
    const bool keepOther = !own || PrefersOther(*other, *own, policy);
    bool placed = true;
    if (keepOther) {
        SnapshotMetadata kept = *other;
        // WriteMeta picks its file from the name, so without this change the metadata would go
        // back to the conflict file.
        kept.name = std::string(name);
        placed =
            LocalServiceFiles::Write(DataFile(name), fw::ReadAllText(DataFile(otherName)).value_or("")) &&
            WriteMeta(kept);
    }
    fw::DeleteFile(DataFile(otherName));
    fw::DeleteFile(MetaFile(otherName));
    fw::Log(fw::MessageLevel::Info, "Games service: the saved game " + std::string(name) +
                                        " had a conflict; " + std::string(PolicyName(policy)) + " kept the " +
                                        (keepOther ? "other device's copy" : "copy of this device"));
    return placed;
}

LocalSnapshots::Result<SnapshotMetadata> LocalSnapshots::Open(std::string_view name, ConflictPolicy policy) {
    if (!IsValidName(name))
        return {GamesServiceStatus::BadInputError, {}};
    // Conflicts are settled before the metadata is read, so the handle stands for the copy that
    // was kept.
    if (!ResolveConflict(name, policy))
        return {GamesServiceStatus::InternalError, {}};
    std::optional<SnapshotMetadata> snapshot = ReadMeta(name);
    if (!snapshot) {
        if (!Create(name))
            return {GamesServiceStatus::InternalError, {}};
        // Reading the new snapshot back gives the caller what the disk holds, and a file that
        // cannot be read back fails the open.
        snapshot = ReadMeta(name);
        if (!snapshot)
            return {GamesServiceStatus::InternalError, {}};
    }
    snapshot->openHandle = NewHandle();
    _open.emplace(snapshot->openHandle, snapshot->name);
    return {GamesServiceStatus::Success, *snapshot};
}

LocalSnapshots::Result<std::string> LocalSnapshots::Read(const SnapshotMetadata& snapshot) const {
    // The handle alone selects the file; the name inside the passed metadata is not consulted.
    const auto open = _open.find(snapshot.openHandle);
    if (open == _open.end())
        return {GamesServiceStatus::BadInputError, {}};
    return {GamesServiceStatus::Success, fw::ReadAllText(DataFile(open->second)).value_or("")};
}

LocalSnapshots::Result<SnapshotMetadata> LocalSnapshots::Commit(const SnapshotMetadata& snapshot,
                                                                std::string_view description,
                                                                std::string_view bytes) {
    const auto open = _open.find(snapshot.openHandle);
    if (open == _open.end())
        return {GamesServiceStatus::BadInputError, {}};
    // Copied out first, because erasing the entry destroys the string it refers to.
    const std::string name = open->second;
    // The handle is spent before anything is written, so after a failed commit the caller has to
    // open the snapshot again.
    _open.erase(open);
    SnapshotMetadata committed;
    committed.name = name;
    // Starting from the stored metadata carries the playtime over and continues the count: a
    // stored version 4 becomes 5. If it cannot be read, the defaults apply and the version becomes
    // 1.
    if (std::optional<SnapshotMetadata> current = ReadMeta(name))
        committed = *current;
    committed.description = std::string(description);
    committed.version += 1;
    committed.modified = fw::LocalDateTime::Now().Text();
    committed.openHandle = 0;
    if (!LocalServiceFiles::Write(DataFile(name), bytes) || !WriteMeta(committed))
        return {GamesServiceStatus::InternalError, {}};
    return {GamesServiceStatus::Success, committed};
}

} // namespace kestal
