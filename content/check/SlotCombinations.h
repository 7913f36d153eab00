#pragma once

#include "content/check/CardForms.h"
#include "content/model/IVerb.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kestal {

// The cards a verb's starting slots can hold together: one card in the
// primary slot, and at most one in each child slot that card opens for the
// verb. Combinations are told apart only by the aspects a question is about,
// so a walk meets each distinct sum once, however many cards give it.
class SlotCombinations {
public:
    // What a walk looks for: cards that meet some requirements and not all
    // of any of some others. It spares the walk combinations that cannot be
    // that; the caller's accept still decides.
    struct Goal {
        const OrderedMap<std::string>* meet = nullptr;
        std::vector<const OrderedMap<std::string>*> avoid;
    };

    SlotCombinations(CardForms& forms, const std::vector<CardForms::FormId>& held, const IVerb& verb);

    // Calls accept with each distinct sum of the given aspects over a
    // combination that may be the goal, until it says yes; true when it did.
    bool Any(const std::vector<std::string>& aspectIds, const Goal& goal,
             const std::function<bool(const AspectsDictionary&)>& accept) const;

private:
    using Levels = std::vector<int>;
    using ChildSlots = std::vector<const SlotSpecification*>;

    // Primary cards that open the same child slots.
    struct PrimaryGroup {
        ChildSlots childSlots;
        std::vector<CardForms::FormId> cards;
    };

    Levels Project(CardForms::FormId form, const std::vector<std::string>& aspectIds) const;
    ChildSlots ChildSlotsOf(CardForms::FormId form) const;
    // The distinct levels the cards a slot takes give, an empty slot among them.
    std::vector<Levels> OptionsFor(const SlotSpecification* slot,
                                   const std::vector<std::string>& aspectIds) const;

    CardForms& _forms;
    const std::vector<CardForms::FormId>& _held;
    const IVerb& _verb;
    std::vector<PrimaryGroup> _primaryGroups;
    // Child slot -> the held cards it takes, found on first need.
    mutable std::map<const SlotSpecification*, std::vector<CardForms::FormId>> _childSlotCards;
};

} // namespace kestal
