#pragma once

#include <string>

namespace kestal {

// Cards carrying FilterOnAspectId get MutateAspectId changed by MutationLevel
// (added when Additive, set otherwise).
struct MutationEffect {
    MutationEffect(std::string filterOnAspectId, std::string mutateAspectId, int mutationLevel, bool additive)
        : FilterOnAspectId(std::move(filterOnAspectId)), MutateAspectId(std::move(mutateAspectId)),
          MutationLevel(mutationLevel), Additive(additive) {}

    std::string FilterOnAspectId;
    std::string MutateAspectId;
    int MutationLevel;
    bool Additive;

    bool operator==(const MutationEffect&) const = default;
};

} // namespace kestal
