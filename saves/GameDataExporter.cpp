/*
 * Turns live game objects into the trees that make up a save. GetSaveHashTable gathers the
 * character, stacks, situations and decks into separate trees, judges whether the result is
 * plausible, reports that to analytics and only then joins them or returns nothing. Table stacks
 * and stacks inside situations share StacksTable, which keys each by its save location. Trees are
 * mostly built with room reserved and members appended, which relies on the keys being distinct.
 */
#include "saves/GameDataExporter.h"

#include "content/json/JsonValue.h"
#include "content/model/Legacy.h"
#include "content/model/MetaInfo.h"
#include "content/services/SaveConstants.h"
#include "engine/Character.h"
#include "engine/IDeckInstance.h"
#include "engine/SituationController.h"
#include "framework/Analytics.h"
#include "saves/CrossSceneState.h"

#include <cmath>
#include <limits>

namespace kestal {

namespace {

// Situations beyond which an empty table, deck list or situation list means
// the game lost something rather than being at its very start.
constexpr std::size_t FewSituations = 3;
// Matched anywhere within an element id, not only as the whole id.
constexpr std::string_view IntroJobMarker = "introjob";

// The text of a non-finite number is not JSON; a save never holds one.
double Finite(float value) {
    return std::isfinite(value) ? value : 0.0;
}

int WholeSecondsRoundedUp(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0)
        return 0;
    // A double holds the largest int exactly, where a float would round it up to 2147483648, so
    // the limit check below is exact and the cast can't overflow.
    const double rounded = std::ceil(static_cast<double>(seconds));
    return rounded >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                      : static_cast<int>(rounded);
}

// Only a situation's results may lie face down for the player to turn, so
// only they record it; every stored card is face down anyway.
SaveTree StackSaveData(const IElementStack& stack, bool withFace) {
    // A stack that never had a place on the table gets the default position, so both coordinates
    // are always written.
    const TablePosition2 lastTablePos = stack.LastTablePos().value_or(TablePosition2{});
    SaveTree data = ObjectWithRoomFor(8);
    AppendMember(data, SaveConstants::SAVE_ELEMENTID, stack.EntityId());
    AppendMember(data, SaveConstants::SAVE_QUANTITY, stack.Quantity());
    AppendMember(data, SaveConstants::LIFETIME_REMAINING, WholeSecondsRoundedUp(stack.LifetimeRemaining()));
    AppendMember(data, SaveConstants::MARKED_FOR_CONSUMPTION, stack.MarkedForConsumption());
    AppendMember(data, SaveConstants::SAVE_LASTTABLEPOS_X, Finite(lastTablePos.x));
    AppendMember(data, SaveConstants::SAVE_LASTTABLEPOS_Y, Finite(lastTablePos.y));
    if (withFace && !stack.IsFront())
        AppendMember(data, SaveConstants::SAVE_FACEDOWN, true);
    // Mutations and illuminations are written only when there are some, so a missing key stands
    // for an empty set.
    const OrderedMap<int> mutations = stack.GetCurrentMutations();
    if (!mutations.empty()) {
        SaveTree saved = SaveTree::object();
        for (const auto& [aspectId, level] : mutations)
            AppendMember(saved, aspectId, level);
        AppendMember(data, SaveConstants::SAVE_MUTATIONS, std::move(saved));
    }
    const OrderedMap<std::string> illuminations = stack.GetCurrentIlluminations();
    if (!illuminations.empty()) {
        SaveTree saved = SaveTree::object();
        for (const auto& [key, text] : illuminations)
            AppendMember(saved, key, text);
        AppendMember(data, SaveConstants::SAVE_ILLUMINATIONS, std::move(saved));
    }
    return data;
}

SaveTree CharacterSaveData(const Character* character) {
    // Without a character the tree holds only this placeholder name, and none of the other keys.
    if (!character)
        return SaveTree{{SaveConstants::SAVE_NAME, "none"}};
    SaveTree data{{SaveConstants::SAVE_NAME, character->Name()},
                  {SaveConstants::SAVE_PROFESSION, character->Profession()}};
    if (const std::shared_ptr<Legacy> legacy = character->ActiveLegacy())
        data[SaveConstants::SAVE_ACTIVELEGACY] = legacy->Id;
    const OrderedMap<int> allExecutions = character->GetAllExecutions();
    // This reference points into data, whose members may move when another is added. It must be
    // filled before the record keys below are inserted.
    SaveTree& executions = data[SaveConstants::SAVE_EXECUTIONS] = ObjectWithRoomFor(allExecutions.size());
    for (const auto& [recipeId, count] : allExecutions)
        AppendMember(executions, recipeId, count);
    // Shared by past and future records, so both are saved in the same form, with ids written as
    // names.
    const auto records = [](const IGameEntityStorage::LegacyEventRecords& all) {
        SaveTree saved = SaveTree::object();
        for (const auto& [id, value] : all)
            saved[std::string(LegacyEventRecordIdName(id))] = value;
        return saved;
    };
    data[SaveConstants::SAVE_PAST_LEVERS] = records(character->GetAllPastLegacyEventRecords());
    data[SaveConstants::SAVE_FUTURE_LEVERS] = records(character->GetAllFutureLegacyEventRecords());
    return data;
}

// A null list counts as having no such card. Retired situations are searched too, though they are
// not saved.
bool AnyIntroJobInStartingSlots(const std::vector<std::shared_ptr<SituationController>>* situations) {
    if (!situations)
        return false;
    for (const std::shared_ptr<SituationController>& situation : *situations)
        for (const std::shared_ptr<IElementStack>& stack : situation->GetStartingStacks())
            if (stack && stack->EntityId().find(IntroJobMarker) != std::string::npos)
                return true;
    return false;
}

// Lets the report tell a missing list, -1, from an empty one, 0.
template <typename List> int CountOrNone(const List* list) {
    return list ? static_cast<int>(list->size()) : -1;
}

} // namespace

std::optional<SaveTree>
GameDataExporter::GetSaveHashTable(const MetaInfo& metaInfo, const Character* character,
                                   const std::vector<std::shared_ptr<IElementStack>>* stacks,
                                   const std::vector<std::shared_ptr<SituationController>>* situations,
                                   const std::vector<std::shared_ptr<IDeckInstance>>* decks) {
    SaveTree htMeta{{SaveConstants::SAVE_VERSIONNUMBER, metaInfo.VersionNumber().ToString()}};
    SaveTree htCharacter = CharacterSaveData(character);
    // A missing list gives an empty tree, which then counts against completeness below just as an
    // empty table does.
    SaveTree htStacks = stacks ? GetHashTableForStacks(*stacks) : SaveTree::object();
    // Room first: a member vector that grows copies what it holds (its
    // entries' keys are const), and these hold whole subtrees.
    SaveTree htSituations = ObjectWithRoomFor(situations ? situations->size() : 0);
    if (situations)
        for (const std::shared_ptr<SituationController>& situation : *situations) {
            if (!situation || situation->IsRetired())
                continue;
            // Read once into a variable, so the value tested is the value used as the key. A
            // situation without a location is left out, and a repeated location replaces the
            // earlier entry.
            const std::string location = situation->SituationToken().SaveLocationInfo();
            if (!location.empty())
                htSituations[location] = GetSituationSaveData(*situation);
        }
    SaveTree htDecks = ObjectWithRoomFor(decks ? decks->size() : 0);
    if (decks)
        for (const std::shared_ptr<IDeckInstance>& deck : *decks)
            if (deck)
                htDecks[deck->Id()] = ToSaveTree(JsonValue(deck->GetSaveData()));

    // Completeness looks at the trees built, while the early-game exception looks at the length of
    // the list passed in, which includes null and retired situations. With 5 situations and no
    // decks, the save is refused unless a starting slot holds an intro job; with 2 situations it
    // is accepted.
    const bool complete = !htSituations.empty() && !htStacks.empty() && !htDecks.empty();
    const bool sound = complete || (situations ? situations->size() : 0) < FewSituations ||
                       AnyIntroJobInStartingSlots(situations);
    // Sent before the early return, so refused saves are reported too, and before the trees are
    // moved, because it reads the first stack's key.
    fw::AnalyticsEvent("autosave_report",
                       {{"success", sound},
                        {"stacks", CountOrNone(stacks)},
                        {"stacks_save_loc", htStacks.empty() ? std::string("n/a") : htStacks.begin().key()},
                        {"situations", CountOrNone(situations)},
                        {"decks", CountOrNone(decks)}});
    // An empty result tells the caller that there is nothing fit to write.
    if (!sound)
        return std::nullopt;

    // The trees are moved in to avoid copying them, so they must not be read after this.
    SaveTree save = ObjectWithRoomFor(5);
    AppendMember(save, SaveConstants::SAVE_METAINFO, std::move(htMeta));
    AppendMember(save, SaveConstants::SAVE_CHARACTER_DETAILS, std::move(htCharacter));
    AppendMember(save, SaveConstants::SAVE_ELEMENTSTACKS, std::move(htStacks));
    AppendMember(save, SaveConstants::SAVE_SITUATIONS, std::move(htSituations));
    AppendMember(save, SaveConstants::SAVE_DECKS, std::move(htDecks));
    return save;
}

namespace {

// Null and defunct stacks are skipped, as are those with an empty location. The flag is passed on
// to each stack and decides whether a face-down state may be recorded.
SaveTree StacksTable(const std::vector<std::shared_ptr<IElementStack>>& stacks, bool withFaces) {
    SaveTree table = ObjectWithRoomFor(stacks.size());
    for (const std::shared_ptr<IElementStack>& stack : stacks) {
        if (!stack || stack->Defunct())
            continue;
        // Each read of the location makes a new unique id, so it is read
        // once, and no two stacks share one.
        std::string location = stack->SaveLocationInfo();
        if (!location.empty())
            AppendMember(table, std::move(location), StackSaveData(*stack, withFaces));
    }
    return table;
}

} // namespace

// Faces are never recorded through this entry; only GetSituationSaveData asks for them.
SaveTree GameDataExporter::GetHashTableForStacks(const std::vector<std::shared_ptr<IElementStack>>& stacks) {
    return StacksTable(stacks, false);
}

// Keys count the notes written, starting at 1. A null note leaves no gap: a note, a null and
// another note give "1" and "2".
SaveTree GameDataExporter::GetHashTableForSituationNotes(const SituationNotes& notes) {
    SaveTree table = SaveTree::object();
    for (const std::shared_ptr<ISituationNote>& note : notes)
        if (note)
            AppendMember(table, std::to_string(table.size() + 1),
                         SaveTree{{SaveConstants::SAVE_TITLE, note->Description()}});
    return table;
}

// With a null legacy every available one is saved. The ApplicationException thrown when state is
// missing passes through to the caller.
SaveTree GameDataExporter::GetHashtableForExtragameState(std::shared_ptr<Legacy> withActiveLegacy) {
    return CrossSceneState::GetSaveDataForCrossSceneState(withActiveLegacy);
}

// The keys of a situation's data are distinct, so each goes at the end.
SaveTree GameDataExporter::GetSituationSaveData(const SituationController& situation) {
    const SituationSaveData fields = situation.GetSaveData();
    SaveTree data = ObjectWithRoomFor(fields.size());
    for (const auto& [key, value] : fields) {
        // The member is appended as null first and filled in place through the reference to the
        // last entry. Nothing may be appended to data until the visit is done, or that reference
        // could dangle.
        AppendMember(data, key, nullptr);
        SaveTree& saved = MembersOf(data).back().second;
        // Named apart: older compilers refuse a structured binding inside a lambda.
        const bool results = key == SaveConstants::SAVE_SITUATIONOUTPUTSTACKS;
        // The field's type picks its form at compile time: floats are made finite, stack lists and
        // notes become tables of their own, and other types are assigned unchanged. A new field
        // type therefore needs its own branch unless a tree can take it directly.
        std::visit(
            [&](const auto& field) {
                using V = std::decay_t<decltype(field)>;
                if constexpr (std::is_same_v<V, float>)
                    saved = Finite(field);
                else if constexpr (std::is_same_v<V, std::vector<std::shared_ptr<IElementStack>>>)
                    saved = StacksTable(field, results);
                else if constexpr (std::is_same_v<V, SituationNotes>)
                    saved = GetHashTableForSituationNotes(field);
                else
                    saved = field;
            },
            value);
    }
    return data;
}

// Converts recursively, testing for text, then a list, and treating whatever remains as a map.
// Text stays text even when it looks like a number.
SaveTree GameDataExporter::ToSaveTree(const JsonValue& value) {
    if (const std::string* text = value.AsString())
        return *text;
    if (const JsonList* list = value.AsList()) {
        SaveTree tree = SaveTree::array();
        // Reserving first keeps the array from moving its finished subtrees as it grows.
        tree.get_ref<SaveTree::array_t&>().reserve(list->size());
        for (const JsonValue& item : *list)
            tree.push_back(ToSaveTree(item));
        return tree;
    }
    const JsonMap* map = value.AsMap();
    SaveTree tree = ObjectWithRoomFor(map->size());
    for (const auto& [key, item] : *map)
        AppendMember(tree, key, ToSaveTree(item));
    return tree;
}

} // namespace kestal
