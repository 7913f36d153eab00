#pragma once

#include "content/model/AspectsDictionary.h"
#include "content/model/AspectsInContext.h"
#include "content/model/EndingFlavour.h"
#include "content/model/LinkedRecipeDetails.h"
#include "content/model/MutationEffect.h"
#include "content/model/PortalEffect.h"
#include "content/model/SlotSpecification.h"
#include "content/util/OrderedMap.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kestal {

// What a verb does: the aspects it needs, its timer, its effects and what may
// follow it. Held in file order by the compendium; several recipes may share
// an id.
class Recipe {
public:
    Recipe() = default;

    bool HasInfiniteExecutions() const { return MaxExecutions == 0; }

    // Requirements against the situation, then TableReqs against the table,
    // then ExtantReqs against everything in play; the first failure decides.
    bool RequirementsSatisfiedBy(const AspectsInContext& aspectsInContext) const;

    // One requirement: value is a threshold (an integer, blanks allowed) or the
    // id of another aspect whose level is the threshold. A threshold >= 0 asks
    // for at least that level, a negative one for fewer than its magnitude.
    static bool CheckRequirementsSatisfiedForContext(const IAspectsDictionary& aspectsToCheck,
                                                     const std::pair<const std::string, std::string>& req);
    static bool CheckRequirementsSatisfiedForContext(const IAspectsDictionary& aspectsToCheck,
                                                     std::string_view key, std::string_view value);

    std::string Description;
    std::string StartDescription;
    std::string Label;
    std::string Id;
    std::optional<std::string> ActionId;
    OrderedMap<std::string> Requirements;
    OrderedMap<std::string> TableReqs;
    OrderedMap<std::string> ExtantReqs;
    OrderedMap<std::string> Effects; // element id -> integer or aspect id, as text
    AspectsDictionary Aspects;
    std::vector<MutationEffect> MutationEffects;
    OrderedMap<int> Purge;
    OrderedMap<int> HaltVerb;   // verb id or "prefix*" -> how many
    OrderedMap<int> DeleteVerb; // verb id or "prefix*" -> how many
    EndingFlavour SignalEndingFlavour = EndingFlavour::None;
    bool Craftable = false;
    bool HintOnly = false;
    int Warmup = 0;              // seconds
    OrderedMap<int> DeckEffects; // deck id -> draws
    std::vector<LinkedRecipeDetails> AlternativeRecipes;
    std::vector<LinkedRecipeDetails> LinkedRecipes;
    std::optional<std::string> EndingFlag;
    int MaxExecutions = 0; // 0 = unlimited
    std::optional<std::string> BurnImage;
    kestal::PortalEffect PortalEffect = kestal::PortalEffect::None;
    std::vector<std::shared_ptr<SlotSpecification>> SlotSpecifications;
    bool SignalImportantLoop = false;
};

} // namespace kestal
