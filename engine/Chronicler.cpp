/*
 * Turns moments of a run into legacy records in the entity storage and achievements on the
 * storefront. Renaming, card placement, door entry and the game's end arrive as separate calls;
 * placement reads a card's aspects and hands them to the follower and cult helpers. Game end
 * gathers cards from situations and stack managers into one list, then picks a single follower
 * from it. Achievements pass through SetAchievement, while records go straight to storage, so a
 * run without a storefront still leaves its legacy.
 */
#include "engine/Chronicler.h"

#include "content/services/KestalConstants.h"
#include "content/services/Registry.h"
#include "engine/RulesRandom.h"
#include "engine/Shuffle.h"
#include "engine/SituationController.h"

#include <algorithm>
#include <utility>

namespace kestal {
namespace {

using Record = LegacyEventRecordId;

// Pairs an aspect id with the achievement for an exalted card strong in it.
// ChronicleFollowerAchievements tests each row, so one card can earn several.
constexpr std::pair<const char*, const char*> ExaltedAchievements[] = {
    {"onyx", "A_PROMOTED_EXALTED_ONYX"},     {"russet", "A_PROMOTED_EXALTED_RUSSET"},
    {"coral", "A_PROMOTED_EXALTED_CORAL"},   {"jade", "A_PROMOTED_EXALTED_JADE"},
    {"cobalt", "A_PROMOTED_EXALTED_COBALT"}, {"amber", "A_PROMOTED_EXALTED_AMBER"},
    {"umber", "A_PROMOTED_EXALTED_UMBER"},   {"ivory", "A_PROMOTED_EXALTED_IVORY"},
};

// Pairs an aspect id with its cult achievement. Row order matters: ChronicleCult stops at the
// first aspect the card has.
constexpr std::pair<const char*, const char*> CultAchievements[] = {
    {"cultmorravel_1", "A_CULT_MORRAVEL"}, {"venerationonyx", "A_CULT_ONYX"},
    {"venerationrusset", "A_CULT_RUSSET"}, {"venerationcoral", "A_CULT_CORAL"},
    {"venerationjade", "A_CULT_JADE"},     {"venerationcobalt", "A_CULT_COBALT"},
    {"venerationamber", "A_CULT_AMBER"},   {"venerationumber", "A_CULT_UMBER"},
    {"venerationivory", "A_CULT_IVORY"},
};

// Portal effects without a row here earn nothing in ChronicleVoderuEntry.
constexpr std::pair<PortalEffect, const char*> DoorAchievements[] = {
    {PortalEffect::Grove, "A_VODERU_GROVE"},       {PortalEffect::NorthDoor, "A_VODERU_NORTHDOOR"},
    {PortalEffect::EastDoor, "A_VODERU_EASTDOOR"}, {PortalEffect::SouthDoor, "A_VODERU_SOUTHDOOR"},
    {PortalEffect::WestDoor, "A_VODERU_WESTDOOR"}, {PortalEffect::HighGate, "A_VODERU_HIGHGATE"},
};

// Exalted followers outrank disciples, who outrank the rest.
int FollowerRank(const AspectsDictionary& aspects) {
    // Exalted is tested first, so a card with both aspects ranks 2, not 1.
    if (aspects.Contains("exalted"))
        return 2;
    return aspects.Contains("disciple") ? 1 : 0;
}

} // namespace

// Storage and compendium are held by reference and must outlive the chronicler. The Registry is
// asked for a storefront just once, here, so one registered later is not picked up.
Chronicler::Chronicler(IGameEntityStorage& storage, const ICompendium& compendium,
                       std::shared_ptr<IStorefront> storefront, std::shared_ptr<IRandomSource> random)
    : _storage(storage), _compendium(compendium),
      _storefront(storefront ? std::move(storefront) : Registry().TryRetrieve<IStorefront>()),
      _random(RulesRandom::OrShared(std::move(random))) {}

// With no storefront the achievement is dropped silently, which lets callers report without
// checking for one.
void Chronicler::SetAchievement(const std::string& id) {
    if (_storefront)
        _storefront->SetAchievementForCurrentStorefronts(id, true);
}

void Chronicler::CharacterNameChanged(const std::string& newName) {
    // Spaces, tabs and line breaks alone count as blank, as does an empty string. Any other name
    // is stored as given, with its outer spaces kept.
    if (newName.find_first_not_of(" \t\r\n") == std::string::npos)
        return;
    _storage.SetFutureLegacyEventRecord(Record::LastCharacterName, newName);
}

// The caller owns the flag. For an ElementStack it is PlacementAlreadyChronicled, which
// SetUpElement clears, so a stack given a new element can be chronicled again. The checks are
// independent: a card with several of these aspects writes several records, and each record keeps
// the latest card placed.
void Chronicler::TokenPlacedOnTabletop(const IElementStack& token, bool& placementAlreadyChronicled) {
    if (placementAlreadyChronicled)
        return;
    const AspectsDictionary aspects = token.GetAspects(true);
    const std::string id = token.EntityId();

    if (aspects.Contains("text"))
        _storage.SetFutureLegacyEventRecord(Record::LastBook, id);
    // The record takes a fixed id for the kind of desire, not the card's own id. Power is tested
    // before sensation and sensation before enlightenment; a desire with none of these marks
    // leaves the earlier record alone.
    if (aspects.Contains("desire")) {
        if (aspects.Contains("powermarks"))
            _storage.SetFutureLegacyEventRecord(Record::LastDesire, "ascensionpowera");
        else if (aspects.Contains("sensationmarks"))
            _storage.SetFutureLegacyEventRecord(Record::LastDesire, "ascensionsensationa");
        else if (aspects.Contains("enlightenmentmarks"))
            _storage.SetFutureLegacyEventRecord(Record::LastDesire, "ascensionenlightenmenta");
    }
    ChronicleFollowerAchievements(aspects);
    if (aspects.Contains("tool"))
        _storage.SetFutureLegacyEventRecord(Record::LastTool, id);
    if (aspects.Contains("society")) {
        _storage.SetFutureLegacyEventRecord(Record::LastCult, id);
        ChronicleCult(aspects);
    }
    if (aspects.Contains("hq"))
        _storage.SetFutureLegacyEventRecord(Record::LastHeadquarters, id);

    // Set even when nothing matched, so aspects the card gains later are not chronicled while the
    // flag stands.
    placementAlreadyChronicled = true;
}

void Chronicler::ChronicleFollowerAchievements(const AspectsDictionary& aspects) {
    // Being summoned is rewarded apart from rank, so this comes before the exit for cards that are
    // not exalted.
    if (aspects.Contains("summoned"))
        SetAchievement("A_SUMMON_GENERIC");
    if (!aspects.Contains("exalted"))
        return;
    // The level must be above 9: an exalted card with onyx 10 and jade 9 earns the onyx
    // achievement alone.
    for (const auto& [principle, achievement] : ExaltedAchievements)
        if (aspects.AspectValue(principle) > 9)
            SetAchievement(achievement);
}

void Chronicler::ChronicleCult(const AspectsDictionary& aspects) {
    for (const auto& [veneration, achievement] : CultAchievements)
        if (aspects.Contains(veneration)) {
            SetAchievement(achievement);
            return;
        }
}

// Cards still inside situations count as in play, so their starting, output, stored and ongoing
// stacks join those of the managers before the follower is chosen.
void Chronicler::ChronicleGameEnd(const std::vector<std::shared_ptr<SituationController>>& situations,
                                  const std::vector<IElementStacksManager*>& stacksManagers,
                                  const Ending& ending) {
    // An ending without an achievement id and one with an empty id are treated alike: no
    // achievement, but the follower is still chronicled.
    const std::string achievement = ending.AchievementId.value_or("");
    if (!achievement.empty()) {
        SetAchievement(achievement);
        // These three victories earn the generic major victory on top of their own achievement.
        if (achievement == KestalConstants::A_ENDING_MAJORRUSSETVICTORY ||
            achievement == KestalConstants::A_ENDING_MAJORCORALVICTORY ||
            achievement == KestalConstants::A_ENDING_MAJORAMBERVICTORY)
            SetAchievement(KestalConstants::A_ENDING_MAJORVICTORYGENERIC);
    }

    std::vector<std::shared_ptr<IElementStack>> cards;
    for (const auto& situation : situations)
        for (const auto& stacks : {situation->GetStartingStacks(), situation->GetOutputStacks(),
                                   situation->GetStoredStacks(), situation->GetOngoingStacks()})
            cards.insert(cards.end(), stacks.begin(), stacks.end());
    for (auto* manager : stacksManagers)
        for (const auto& stack : manager->GetStacks())
            cards.push_back(stack);
    ChronicleBestFollower(std::move(cards));
}

// One pass over shuffled cards keeps a candidate, and a later card of equal rank replaces it, so
// the shuffle decides ties. With a disciple, a plain follower and an exalted card in that order,
// the disciple is taken, the plain one is refused because bestRank is 1, and the exalted one wins.
void Chronicler::ChronicleBestFollower(std::vector<std::shared_ptr<IElementStack>> cards) {
    std::shared_ptr<Element> best;
    int bestRank = -1;
    for (const auto& card : ShuffledByRandomKeys(std::move(cards), *_random)) {
        const AspectsDictionary aspects = card->GetAspects(true);
        // Hirelings and summoned cards are passed over even when they are followers.
        if (!aspects.Contains("follower") || aspects.Contains("hireling") || aspects.Contains("summoned"))
            continue;
        // The card's own aspects decide whether it may replace the candidate;
        // the candidate is ranked by its element as the content defines it.
        const int rank = FollowerRank(aspects);
        // The starting bestRank of -1 lets a follower of any rank become the first candidate.
        const bool replaces = rank == 2 || (rank == 1 && bestRank < 2) || (rank == 0 && bestRank < 1);
        if (!replaces)
            continue;
        // A card whose element the compendium lacks leaves the current candidate and its rank as
        // they were.
        if (auto element = _compendium.GetElementById(card->EntityId())) {
            best = element;
            bestRank = FollowerRank(element->Aspects);
        }
    }
    // With no eligible follower the storage keeps whatever record it had.
    if (best)
        _storage.SetFutureLegacyEventRecord(Record::LastFollower, best->Id);
}

void Chronicler::ChronicleVoderuEntry(PortalEffect portalEffect) {
    for (const auto& [door, achievement] : DoorAchievements)
        if (door == portalEffect)
            SetAchievement(achievement);
}

} // namespace kestal
