/*
 * Searches the sums of aspects that one primary card and the cards in its child slots can give,
 * until the caller accepts one. The constructor groups the held cards that fit the primary slot by
 * the child slots they open. Any turns cards into rows of levels, one number per aspect asked
 * about, and hands each group's slots to a Walk, which then starts from each distinct primary row.
 * Walk adds one option per slot and drops a branch once bounds on the remaining slots rule out the
 * goal. Held cards are read partly at construction and partly on first need, so the list should
 * not change during the object's life.
 */
#include "content/check/SlotCombinations.h"

#include "content/util/NumberParsing.h"

#include <algorithm>
#include <optional>
#include <set>

namespace kestal {
namespace {

using Levels = std::vector<int>;

// A numeric requirement on one of the aspects walked, read as the rules
// read it: at least the threshold when it is 0 or more, below its magnitude
// when it is negative.
struct Bound {
    std::size_t aspect;
    int threshold;

    // Takes the extreme that helps: with threshold 3, level 1 and most 2 it can hold, as 1 + 2 >=
    // 3; with threshold -2, level 3 and least -1 it cannot, as 3 - 1 is not below 2. Widening to
    // long long lets the smallest int be negated.
    bool CanHold(long long level, long long most, long long least) const {
        return threshold >= 0 ? level + most >= threshold
                              : level + least < -static_cast<long long>(threshold);
    }
    // Takes the opposite extreme to CanHold, so a yes covers whatever the remaining slots add.
    // Once no slots remain, most and least are both 0 and the two tests agree.
    bool SurelyHolds(long long level, long long most, long long least) const {
        return threshold >= 0 ? level + least >= threshold
                              : level + most < -static_cast<long long>(threshold);
    }
};

// Null when some requirement is not a number on an aspect walked: such
// requirements are left to the caller alone.
std::optional<std::vector<Bound>> BoundsOf(const std::vector<std::string>& aspectIds,
                                           const OrderedMap<std::string>& requirements) {
    std::vector<Bound> bounds;
    for (const auto& [aspectId, threshold] : requirements) {
        const auto number = ParseIntAllowingBlanks(threshold);
        const auto walked = std::find(aspectIds.begin(), aspectIds.end(), aspectId);
        // One unusable requirement discards the whole set. For an avoided set this is needed: the
        // bounds left over could all hold while the dropped requirement fails, and a good branch
        // would be cut.
        if (!number || walked == aspectIds.end())
            return std::nullopt;
        bounds.push_back({static_cast<std::size_t>(walked - aspectIds.begin()), *number});
    }
    return bounds;
}

// One walk over the child slots of a primary card, depth first, leaving out
// every branch whose remaining slots cannot make it the goal.
class Walk {
public:
    Walk(const std::vector<std::string>& aspectIds, const SlotCombinations::Goal& goal,
         const std::function<bool(const AspectsDictionary&)>& accept)
        : _aspectIds(aspectIds), _accept(accept) {
        // Without usable bounds the list is empty and this part prunes nothing, which costs time
        // but loses no sum.
        if (goal.meet)
            _meet = BoundsOf(aspectIds, *goal.meet).value_or(std::vector<Bound>{});
        // An avoided set with no requirements gives an empty list of bounds, which counts as
        // surely held, so the walk then rejects everything.
        for (const auto* requirements : goal.avoid)
            if (auto bounds = BoundsOf(aspectIds, *requirements))
                _avoid.push_back(std::move(*bounds));
    }

    void SetSlots(std::vector<const std::vector<Levels>*> options) {
        _options = std::move(options);
        const std::size_t width = _aspectIds.size();
        // The extra last row stays 0 and stands for no slots left.
        _most.assign(_options.size() + 1, Levels(width, 0));
        _least = _most;
        // Runs from the last slot back, since each row builds on the one after it. For one aspect
        // with options {0, 2} in the first slot and {-1, 0, 1} in the second, _most becomes 3, 1,
        // 0 and _least -1, -1, 0.
        for (std::size_t slot = _options.size(); slot-- > 0;) {
            for (std::size_t i = 0; i < width; ++i) {
                int most = 0, least = 0;
                for (const Levels& option : *_options[slot]) {
                    most = std::max(most, option[i]);
                    least = std::min(least, option[i]);
                }
                _most[slot][i] = _most[slot + 1][i] + most;
                _least[slot][i] = _least[slot + 1][i] + least;
            }
        }
    }

    // SetSlots must have run for this primary's group first, as Fill reads its options and bounds.
    bool From(const Levels& primary) {
        _sum = primary;
        return Fill(0);
    }

private:
    bool Fill(std::size_t slot) {
        // This also runs when every slot is filled, where it tests the finished sum exactly for
        // the requirements that have bounds.
        if (!MayBeTheGoal(slot))
            return false;
        if (slot == _options.size())
            return _accept(SumAsAspects());
        for (const Levels& option : *_options[slot]) {
            Add(option, 1);
            const bool accepted = Fill(slot + 1);
            // Taken back before the result is looked at, so _sum is the same after Fill as before
            // it, whether or not a sum was accepted.
            Add(option, -1);
            if (accepted)
                return true;
        }
        return false;
    }

    bool MayBeTheGoal(std::size_t slot) const {
        const auto level = [&](const Bound& bound) { return static_cast<long long>(_sum[bound.aspect]); };
        const Levels& most = _most[slot];
        const Levels& least = _least[slot];
        const bool canMeet = std::all_of(_meet.begin(), _meet.end(), [&](const Bound& bound) {
            return bound.CanHold(level(bound), most[bound.aspect], least[bound.aspect]);
        });
        return canMeet && std::none_of(_avoid.begin(), _avoid.end(), [&](const std::vector<Bound>& bounds) {
                   return std::all_of(bounds.begin(), bounds.end(), [&](const Bound& bound) {
                       return bound.SurelyHolds(level(bound), most[bound.aspect], least[bound.aspect]);
                   });
               });
    }

    void Add(const Levels& levels, int sign) {
        for (std::size_t i = 0; i < _sum.size(); ++i)
            _sum[i] += sign * levels[i];
    }

    AspectsDictionary SumAsAspects() const {
        AspectsDictionary aspects;
        // Levels that cancel out, such as 1 and -1, are left out of the dictionary.
        for (std::size_t i = 0; i < _aspectIds.size(); ++i)
            if (_sum[i] != 0)
                aspects.Set(_aspectIds[i], _sum[i]);
        return aspects;
    }

    const std::vector<std::string>& _aspectIds;
    const std::function<bool(const AspectsDictionary&)>& _accept;
    std::vector<Bound> _meet;
    std::vector<std::vector<Bound>> _avoid;
    std::vector<const std::vector<Levels>*> _options;
    std::vector<Levels> _most, _least; // what the slots from each one on can add
    Levels _sum;
};

} // namespace

SlotCombinations::SlotCombinations(CardForms& forms, const std::vector<CardForms::FormId>& held,
                                   const IVerb& verb)
    : _forms(forms), _held(held), _verb(verb) {
    const auto primary = verb.PrimarySlotSpecification();
    for (const CardForms::FormId form : held) {
        if (!_forms.Fits(primary.get(), form))
            continue;
        ChildSlots childSlots = ChildSlotsOf(form);
        // Slots are compared by address and in order, so cards share a group when they open the
        // very same slot objects.
        auto group = std::find_if(_primaryGroups.begin(), _primaryGroups.end(),
                                  [&](const PrimaryGroup& known) { return known.childSlots == childSlots; });
        if (group == _primaryGroups.end())
            group = _primaryGroups.insert(group, {std::move(childSlots), {}});
        group->cards.push_back(form);
    }
}

bool SlotCombinations::Any(const std::vector<std::string>& aspectIds, const Goal& goal,
                           const std::function<bool(const AspectsDictionary&)>& accept) const {
    Walk walk(aspectIds, goal, accept);
    // Kept for this call alone, because the rows depend on aspectIds; the cards behind them are
    // kept in _childSlotCards across calls. A map's entries stay in place as it grows, so the
    // pointers put in options remain valid.
    std::map<const SlotSpecification*, std::vector<Levels>> optionsBySlot;
    for (const PrimaryGroup& group : _primaryGroups) {
        std::vector<const std::vector<Levels>*> options;
        for (const SlotSpecification* slot : group.childSlots) {
            auto found = optionsBySlot.find(slot);
            if (found == optionsBySlot.end())
                found = optionsBySlot.emplace(slot, OptionsFor(slot, aspectIds)).first;
            options.push_back(&found->second);
        }
        walk.SetSlots(std::move(options));
        std::set<Levels> primaries;
        for (const CardForms::FormId form : group.cards) {
            Levels levels = Project(form, aspectIds);
            // Cards of one group with equal rows would lead to the same walk, so only the first of
            // them starts one. If no held card fits the primary slot, accept is not called and the
            // answer is no.
            if (primaries.insert(levels).second && walk.From(levels))
                return true;
        }
    }
    return false;
}

SlotCombinations::Levels SlotCombinations::Project(CardForms::FormId form,
                                                   const std::vector<std::string>& aspectIds) const {
    const AspectsDictionary& aspects = _forms.AspectsOf(form);
    Levels levels(aspectIds.size(), 0);
    for (std::size_t i = 0; i < aspectIds.size(); ++i)
        levels[i] = aspects.AspectValue(aspectIds[i]);
    return levels;
}

SlotCombinations::ChildSlots SlotCombinations::ChildSlotsOf(CardForms::FormId form) const {
    ChildSlots slots;
    // A slot that names no verb opens for all of them.
    for (const auto& slot : _forms.ElementOf(form).ChildSlotSpecifications)
        if (slot->ForVerb.empty() || slot->ForVerb == _verb.Id())
            slots.push_back(slot.get());
    return slots;
}

std::vector<SlotCombinations::Levels>
SlotCombinations::OptionsFor(const SlotSpecification* slot, const std::vector<std::string>& aspectIds) const {
    auto [cards, added] = _childSlotCards.try_emplace(slot);
    // A slot that no held card fits is remembered too, as an empty list, and is not searched
    // again.
    if (added)
        for (const CardForms::FormId form : _held)
            if (_forms.Fits(slot, form))
                cards->second.push_back(form);
    // The row of zeros is the slot left empty. The set merges cards that look alike: rows (1, 0),
    // (1, 0) and (0, 2) give the three options (0, 0), (0, 2) and (1, 0).
    std::set<Levels> options{Levels(aspectIds.size(), 0)};
    for (const CardForms::FormId form : cards->second)
        options.insert(Project(form, aspectIds));
    return {options.begin(), options.end()};
}

} // namespace kestal
