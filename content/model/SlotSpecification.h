#pragma once

#include "content/model/AspectsDictionary.h"
#include "content/model/SlotMatchForAspects.h"

#include <memory>
#include <optional>
#include <string>

namespace kestal {

// One card slot of a situation window: a verb's primary slot, a child slot a
// card opens, or the slot a running recipe shows. Says which cards fit and how
// the slot behaves.
class SlotSpecification {
public:
    static constexpr const char* PRIMARY_SLOT = "primary";

    explicit SlotSpecification(std::string id);

    // The slot of a verb whose content gives none: fits any card.
    static std::shared_ptr<SlotSpecification> CreatePrimarySlotSpecification();

    // aspects are the candidate card's, including its own element. Forbidden
    // aspects are tested first (present at any level refuses); then any one
    // required aspect at its level is enough.
    SlotMatchForAspects GetSlotMatchForAspects(const IAspectsDictionary& aspects) const;

    std::string Id;
    std::string Label;
    std::string ForVerb; // "" means any verb
    std::optional<std::string> Description;
    AspectsDictionary Required;
    AspectsDictionary Forbidden;
    bool Greedy = false;
    bool Consumes = false;
    bool NoAnim = false;
};

} // namespace kestal
