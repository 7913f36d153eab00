/*
 * Turns the parsed maps of an active save into a SavedGame of plain values, without touching a
 * live game. Read takes the character, table stacks, situations and decks in turn; the table and
 * the situations share ReadStacks, which builds each card through ReadStack. Missing or misshapen
 * values mostly fall back to defaults or are skipped, but an unknown lever record, a situation
 * without a verbId or an unknown situation state throws and ends the whole read. Quantities and
 * mutation levels are capped on the way in.
 */
#include "saves/SavedGameReader.h"

#include "content/services/SaveConstants.h"
#include "framework/GameLog.h"
#include "saves/SaveValues.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace kestal {

namespace {

using namespace SaveValues;

// An absent map gives no records. With keepEmpty false, a record whose text is empty is left out;
// with it true, the empty text is kept as a value.
std::map<LegacyEventRecordId, std::string> ReadLevers(const JsonMap* levers, bool keepEmpty) {
    std::map<LegacyEventRecordId, std::string> records;
    if (!levers)
        return records;
    for (const auto& [key, value] : *levers) {
        // Resolved before the value is looked at, so an unknown record name throws even when its
        // text is empty and would have been left out.
        const LegacyEventRecordId id = RecordIdOf(key);
        const std::string* text = value.AsString();
        if (text && (keepEmpty || !text->empty()))
            records[id] = *text;
    }
    return records;
}

// Without a details map the character keeps its defaults: no name or profession, an empty legacy
// id and no executions or levers.
SavedCharacter ReadCharacter(const JsonMap* details) {
    SavedCharacter character;
    if (!details)
        return character;
    character.Name = StringOf(*details, SaveConstants::SAVE_NAME);
    character.Profession = StringOf(*details, SaveConstants::SAVE_PROFESSION);
    character.ActiveLegacyId = StringOf(*details, SaveConstants::SAVE_ACTIVELEGACY).value_or("");
    if (const JsonMap* executions = MapOf(*details, SaveConstants::SAVE_EXECUTIONS))
        for (const auto& [recipeId, _] : *executions)
            character.Executions.emplace_back(recipeId, IntOf(*executions, recipeId));
    // The past keeps only facts that were recorded; the future keeps empty
    // ones too, since a run may have cleared a fact on purpose.
    character.PastLevers = ReadLevers(MapOf(*details, SaveConstants::SAVE_PAST_LEVERS), false);
    character.FutureLevers = ReadLevers(MapOf(*details, SaveConstants::SAVE_FUTURE_LEVERS), true);
    return character;
}

// The members a saved card may have, found in one pass over its map: a
// load reads every card of the board, and most of them leave out most of
// these.
struct StackMembers {
    // These point into the card's own map and must not outlive it. One left null was not found
    // there, and StringIn, IntIn and the like read null as absent.
    const JsonValue* elementId = nullptr;
    const JsonValue* quantity = nullptr;
    const JsonValue* mutations = nullptr;
    const JsonValue* illuminations = nullptr;
    const JsonValue* lastTablePosX = nullptr;
    const JsonValue* lastTablePosY = nullptr;
    const JsonValue* lifetimeRemaining = nullptr;
    const JsonValue* markedForConsumption = nullptr;
};

// Each key is compared with the table below until one matches, and the address of its value is
// stored through the pointer to member; unknown keys are ignored. A new card member needs a field
// above and a row here.
StackMembers MembersOf(const JsonMap& stack) {
    using Member = const JsonValue* StackMembers::*;
    static constexpr std::pair<std::string_view, Member> Known[] = {
        {SaveConstants::SAVE_ELEMENTID, &StackMembers::elementId},
        {SaveConstants::SAVE_QUANTITY, &StackMembers::quantity},
        {SaveConstants::SAVE_MUTATIONS, &StackMembers::mutations},
        {SaveConstants::SAVE_ILLUMINATIONS, &StackMembers::illuminations},
        {SaveConstants::SAVE_LASTTABLEPOS_X, &StackMembers::lastTablePosX},
        {SaveConstants::SAVE_LASTTABLEPOS_Y, &StackMembers::lastTablePosY},
        {SaveConstants::LIFETIME_REMAINING, &StackMembers::lifetimeRemaining},
        {SaveConstants::MARKED_FOR_CONSUMPTION, &StackMembers::markedForConsumption},
    };
    StackMembers members;
    for (const auto& [key, value] : stack)
        for (const auto& [name, member] : Known)
            if (std::string_view(key) == name) {
                members.*member = &value;
                break;
            }
    return members;
}

// Gives nothing for a card without a positive quantity, which includes a missing or unreadable
// one, since IntIn makes those 0.
std::optional<ElementStackSpecification> ReadStack(const std::string& location, const JsonMap& stack) {
    const StackMembers members = MembersOf(stack);
    std::string elementId = StringIn(members.elementId).value_or("");
    const int quantity = IntIn(members.quantity);
    if (quantity <= 0) {
        fw::GameLog::Log("Skipped saved card '" + elementId + "' at " + location + ": it has no quantity",
                         fw::MessageLevel::Warning);
        return std::nullopt;
    }
    // A level out of range is clamped to plus or minus MaxMutationLevel rather than dropped, and
    // an unreadable level is kept as 0.
    OrderedMap<int> mutations;
    if (const JsonMap* saved = MapIn(members.mutations))
        for (const auto& [aspectId, level] : *saved)
            mutations.Set(aspectId, std::clamp(IntIn(&level), -SavedGameReader::MaxMutationLevel,
                                               SavedGameReader::MaxMutationLevel));
    OrderedMap<std::string> illuminations;
    if (const JsonMap* saved = MapIn(members.illuminations))
        for (const auto& [key, value] : *saved)
            if (const std::string* text = value.AsString())
                illuminations.Set(key, *text);
    const TablePosition2 lastTablePos{FloatIn(members.lastTablePosX).value_or(0),
                                      FloatIn(members.lastTablePosY).value_or(0)};
    return ElementStackSpecification(
        std::move(elementId), std::min(quantity, SavedGameReader::MaxStackQuantity), location,
        std::move(mutations), std::move(illuminations), static_cast<float>(IntIn(members.lifetimeRemaining)),
        BoolIn(members.markedForConsumption), lastTablePos);
}

std::vector<ElementStackSpecification> ReadSlotStacks(const JsonMap* stacks) {
    std::vector<ElementStackSpecification> specifications = SavedGameReader::ReadStacks(stacks);
    // A parent slot's card opens the child slots, so parents go first.
    std::ranges::stable_sort(specifications, {}, &ElementStackSpecification::Depth);
    return specifications;
}

// A note that is not a map or has no title becomes "..." rather than being dropped, so the notes
// after it keep their positions.
std::vector<std::string> ReadNotes(const JsonMap* notes) {
    std::vector<std::string> texts;
    if (!notes)
        return texts;
    for (const auto& [_, note] : NumberedEntries(*notes)) {
        const JsonMap* fields = note->AsMap();
        texts.push_back(fields ? StringOf(*fields, SaveConstants::SAVE_TITLE).value_or("...") : "...");
    }
    return texts;
}

SavedSituation ReadSituation(const std::string& location, const JsonMap& situation) {
    SavedSituation saved;
    saved.Location = location;
    const std::optional<std::string> verbId = StringOf(situation, SaveConstants::SAVE_VERBID);
    if (!verbId)
        throw std::runtime_error("The saved situation at " + location + " has no verbId");
    saved.VerbId = *verbId;
    saved.RecipeId = RecipeIdOf(situation, SaveConstants::SAVE_RECIPEID);
    const std::string stateText = StringOf(situation, SaveConstants::SAVE_SITUATIONSTATE).value_or("");
    // A missing state was turned into empty text above, so it is judged by the same lookup as a
    // misspelt one.
    const std::optional<SituationState> state = SituationStateFromText(stateText);
    if (!state)
        throw std::runtime_error("The saved situation " + saved.VerbId +
                                 " has a state that does not exist: '" + stateText + "'");
    saved.State = *state;
    saved.TimeRemaining = FloatOf(situation, SaveConstants::SAVE_TIMEREMAINING);
    saved.Title = StringOf(situation, SaveConstants::SAVE_TITLE);
    saved.CompletionCount = IntOf(situation, SaveConstants::SAVE_COMPLETIONCOUNT);
    saved.WindowOpen = BoolOf(situation, SaveConstants::SAVE_SITUATION_WINDOW_OPEN);
    saved.WindowPosition = {FloatOf(situation, SaveConstants::SAVE_SITUATION_WINDOW_X).value_or(0),
                            FloatOf(situation, SaveConstants::SAVE_SITUATION_WINDOW_Y).value_or(0),
                            FloatOf(situation, SaveConstants::SAVE_SITUATION_WINDOW_Z).value_or(0)};
    saved.Notes = ReadNotes(MapOf(situation, SaveConstants::SAVE_SITUATIONNOTES));
    saved.StartingSlotStacks = ReadSlotStacks(MapOf(situation, SaveConstants::SAVE_STARTINGSLOTELEMENTS));
    saved.OngoingSlotStacks = ReadSlotStacks(MapOf(situation, SaveConstants::SAVE_ONGOINGSLOTELEMENTS));
    const JsonMap* stored = MapOf(situation, SaveConstants::SAVE_SITUATIONSTOREDELEMENTS);
    // Tells a stored map that is present but empty from one that is absent; both give an empty
    // StoredStacks.
    saved.HasStoredStacks = stored != nullptr;
    saved.StoredStacks = SavedGameReader::ReadStacks(stored);
    const JsonMap* output = MapOf(situation, SaveConstants::SAVE_SITUATIONOUTPUTSTACKS);
    saved.OutputStacks = SavedGameReader::ReadStacks(output);
    // ReadStacks does not carry the face-down flag, so the output map is walked again and the
    // flagged locations are kept apart. A location is noted here even when ReadStack skipped its
    // card.
    if (output)
        for (const auto& [outputLocation, value] : *output)
            if (const JsonMap* stack = value.AsMap(); stack && BoolOf(*stack, SaveConstants::SAVE_FACEDOWN))
                saved.FaceDownOutputs.insert(outputLocation);
    return saved;
}

SavedDeck ReadDeck(const std::string& id, const JsonMap& deck) {
    SavedDeck saved{id, {}, {}};
    if (const JsonValue* eliminated = deck.Find(SaveConstants::SAVE_ELIMINATEDCARDS))
        if (const JsonList* list = eliminated->AsList())
            for (const JsonValue& card : *list)
                if (const std::string* cardId = card.AsString(); cardId && !cardId->empty())
                    saved.EliminatedCards.push_back(*cardId);
    // Numbered keys in numeric order; gaps and empty cards are skipped, so
    // a damaged deck can never deal an empty card.
    long long expected = 1;
    for (const auto& [number, card] : NumberedEntries(deck)) {
        const std::string* cardId = card->AsString();
        const bool usable = cardId && !cardId->empty();
        // With keys 1, 2 and 4 this logs once, at 4, where 3 was expected; card 4 is still kept.
        if (number != expected || !usable)
            fw::GameLog::Log("The saved deck " + id + " has a gap or an empty card at " +
                                 std::to_string(number),
                             fw::MessageLevel::Info);
        if (usable)
            saved.CardsBottomToTop.push_back(*cardId);
        // Widened before adding 1, so a key equal to the largest int does not overflow. Following
        // the key just read, rather than counting up, means one gap is logged once and not again
        // for every later card.
        expected = static_cast<long long>(number) + 1;
    }
    return saved;
}

} // namespace

// Entries that are not maps, and cards ReadStack turns down, are left out, so the result may be
// shorter than the map. A null map gives an empty list, which lets callers pass MapOf's answer
// straight in.
std::vector<ElementStackSpecification> SavedGameReader::ReadStacks(const JsonMap* stacks) {
    std::vector<ElementStackSpecification> specifications;
    if (!stacks)
        return specifications;
    specifications.reserve(stacks->size());
    for (const auto& [location, value] : *stacks)
        if (const JsonMap* stack = value.AsMap())
            if (std::optional<ElementStackSpecification> specification = ReadStack(location, *stack))
                specifications.push_back(std::move(*specification));
    return specifications;
}

// Everything is gathered in a local SavedGame, so when a part throws the caller gets no half-read
// one. An absent section leaves its list empty, and a situation or deck that is not a map is
// passed over without a log line.
SavedGame SavedGameReader::Read(const JsonMap& htSave) {
    SavedGame game;
    game.Character = ReadCharacter(MapOf(htSave, SaveConstants::SAVE_CHARACTER_DETAILS));
    game.TableStacks = ReadStacks(MapOf(htSave, SaveConstants::SAVE_ELEMENTSTACKS));
    if (const JsonMap* situations = MapOf(htSave, SaveConstants::SAVE_SITUATIONS))
        for (const auto& [location, value] : *situations)
            if (const JsonMap* situation = value.AsMap())
                game.Situations.push_back(ReadSituation(location, *situation));
    if (const JsonMap* decks = MapOf(htSave, SaveConstants::SAVE_DECKS))
        for (const auto& [id, value] : *decks)
            if (const JsonMap* deck = value.AsMap())
                game.Decks.push_back(ReadDeck(id, *deck));
    return game;
}

} // namespace kestal
