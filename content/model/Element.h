#pragma once

#include "content/model/AspectsDictionary.h"
#include "content/model/LinkedRecipeDetails.h"
#include "content/model/MorphDetails.h"
#include "content/model/SlotSpecification.h"
#include "content/util/OrderedMap.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestal {

// One entry of the element table: a card type, or (IsAspect) a property that
// cards, slots and recipes refer to. Nothing changes an element after import
// except the lever text rewrite and the import's own InheritFrom.
class Element {
public:
    Element(std::string id, std::string label, std::string description, int animFrames,
            std::string_view icon);

    // Art id: the element id when the content gives none.
    const std::string& Icon() const { return _icon; }

    // A copy of Aspects plus the element's own id at level 1 when it is not
    // already there (an own level of 3 stays 3).
    AspectsDictionary AspectsIncludingSelf() const;

    // True when a child slot is for this verb or for any verb ("").
    bool HasChildSlotsForVerb(std::string_view forVerb) const;

    // Takes over the parent's aspects (summed), cross-triggers, child slots,
    // inductions and uniqueness group. Throws std::runtime_error when the parent
    // has a cross-trigger catalyst this element already has; texts, icon, flags,
    // lifetime and decay target are not inherited.
    void InheritFrom(const Element& inheritFromElement);

    AspectsDictionary Aspects;
    OrderedMap<std::vector<MorphDetails>> XTriggers; // catalyst aspect id -> outcomes
    std::string Label;
    std::string Description;
    std::string Id;
    bool Resaturate = false;
    int AnimFrames = 0;
    std::vector<std::shared_ptr<SlotSpecification>> ChildSlotSpecifications;
    bool IsAspect = false;
    bool IsHidden = false;
    std::optional<std::string> OverrideVerbIcon;
    bool NoArtNeeded = false;
    float Lifetime = 0;                 // seconds of game time; 0 never decays
    std::optional<std::string> DecayTo; // absent or "" burns away
    std::vector<LinkedRecipeDetails> Induces;
    bool Unique = false;
    std::optional<std::string> UniquenessGroup;

private:
    std::string _icon;
};

} // namespace kestal
