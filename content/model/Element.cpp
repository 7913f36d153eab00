/*
 * Builds elements and answers questions about their aspects and child slots. InheritFrom merges a
 * parent into an element in place, adding to its lists and maps but replacing its uniqueness
 * group.
 */
#include "content/model/Element.h"

#include <algorithm>
#include <stdexcept>

namespace kestal {

// The icon falls back on the member Id, as the parameter has been moved from by then; this relies
// on Id being declared before _icon.
Element::Element(std::string id, std::string label, std::string description, int animFrames,
                 std::string_view icon)
    : Label(std::move(label)), Description(std::move(description)), Id(std::move(id)), AnimFrames(animFrames),
      _icon(icon.empty() ? Id : std::string(icon)) {}

AspectsDictionary Element::AspectsIncludingSelf() const {
    AspectsDictionary aspects(Aspects);
    if (!aspects.Contains(Id))
        aspects.Set(Id, 1);
    return aspects;
}

bool Element::HasChildSlotsForVerb(std::string_view forVerb) const {
    return std::any_of(ChildSlotSpecifications.begin(), ChildSlotSpecifications.end(),
                       [&](const auto& slot) { return slot->ForVerb == forVerb || slot->ForVerb.empty(); });
}

void Element::InheritFrom(const Element& inheritFromElement) {
    Aspects.CombineAspects(inheritFromElement.Aspects);
    for (const auto& [catalyst, morphs] : inheritFromElement.XTriggers) {
        // The aspects are already summed when this throws, so a failed call leaves the element
        // partly merged.
        if (XTriggers.Contains(catalyst))
            throw std::runtime_error("An item with the same key has already been added. Key: " + catalyst);
        XTriggers.Set(catalyst, morphs);
    }
    // Only the pointers are copied, so parent and child share the same slot objects.
    ChildSlotSpecifications.insert(ChildSlotSpecifications.end(),
                                   inheritFromElement.ChildSlotSpecifications.begin(),
                                   inheritFromElement.ChildSlotSpecifications.end());
    Induces.insert(Induces.end(), inheritFromElement.Induces.begin(), inheritFromElement.Induces.end());
    // A parent without a group clears the one this element had.
    UniquenessGroup = inheritFromElement.UniquenessGroup;
}

} // namespace kestal
