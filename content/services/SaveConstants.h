/*
 * Gives one shared spelling to the keys of the save file, so that code writing a value and code
 * reading it back agree on the text. The string is the save format and the constant's name is not:
 * a constant can be renamed freely, but changing its string leaves values in existing saves under
 * a key that is no longer looked up. Case and wording vary between entries, so take the text from
 * here rather than deriving it from the name.
 */
#pragma once

namespace kestal {

// The key strings of the save file. Key order in a save carries no meaning.
struct SaveConstants {
    static constexpr const char* SAVE_PROFESSION = "profession";
    static constexpr const char* SAVE_EXECUTIONS = "executions";
    static constexpr const char* SAVE_METAINFO = "metainfo";
    // Upper case, unlike its neighbours; an exact key comparison would not match "versionNumber".
    static constexpr const char* SAVE_VERSIONNUMBER = "VERSIONNUMBER";
    static constexpr const char* SAVE_PAST_LEVERS = "pastLevers";
    static constexpr const char* SAVE_FUTURE_LEVERS = "futureLevers";
    static constexpr const char* SAVE_MUTATIONS = "mutations";
    static constexpr const char* SAVE_ILLUMINATIONS = "illuminations";
    // This name and the next lack the SAVE_ prefix, but their strings are keys like the others.
    static constexpr const char* LIFETIME_REMAINING = "lifetimeRemaining";
    static constexpr const char* MARKED_FOR_CONSUMPTION = "markedForConsumption";
    // Written only for a card lying face down; older saves have none.
    static constexpr const char* SAVE_FACEDOWN = "faceDown";
    static constexpr const char* SAVE_ACTIVELEGACY = "activeLegacy";
    static constexpr const char* SAVE_ELIMINATEDCARDS = "eliminatedCards";
    static constexpr const char* SAVE_DECKS = "decks";
    // Lower case throughout, like the legacies key below and "completioncount"; "currentEnding"
    // would be a different key.
    static constexpr const char* SAVE_CURRENTENDING = "currentending";
    static constexpr const char* SAVE_AVAILABLELEGACIES = "availablelegacies";
    static constexpr const char* SAVE_ELEMENTID = "elementId";
    static constexpr const char* SAVE_QUANTITY = "quantity";
    static constexpr const char* SAVE_VERBID = "verbId";
    static constexpr const char* SAVE_RECIPEID = "recipeId";
    static constexpr const char* SAVE_LASTTABLEPOS_X = "lastTablePosX";
    static constexpr const char* SAVE_LASTTABLEPOS_Y = "lastTablePosY";
    static constexpr const char* SAVE_SITUATION_WINDOW_OPEN = "situationWindowOpen";
    static constexpr const char* SAVE_SITUATION_WINDOW_X = "situationWindowX";
    static constexpr const char* SAVE_SITUATION_WINDOW_Y = "situationWindowY";
    static constexpr const char* SAVE_SITUATION_WINDOW_Z = "situationWindowZ";
    // The string is plain "state", so it tells a situation's state apart from other data by where
    // it stands in the save, not by its text.
    static constexpr const char* SAVE_SITUATIONSTATE = "state";
    static constexpr const char* SAVE_TIMEREMAINING = "timeRemaining";
    static constexpr const char* SAVE_STARTINGSLOTELEMENTS = "startingSlotElements";
    static constexpr const char* SAVE_ELEMENTSTACKS = "elementStacks";
    static constexpr const char* SAVE_SITUATIONS = "situations";
    static constexpr const char* SAVE_CHARACTER_DETAILS = "characterDetails";
    static constexpr const char* SAVE_DEFUNCT_CHARACTER_DETAILS = "defunctCharacterDetails";
    static constexpr const char* SAVE_ONGOINGSLOTELEMENTS = "ongoingSlotElements";
    static constexpr const char* SAVE_SITUATIONSTOREDELEMENTS = "situationStoredElements";
    static constexpr const char* SAVE_SITUATIONOUTPUTSTACKS = "situationOutputStacks";
    // The string has "Output" where the name does not: looking up "situationNotes" would find
    // nothing.
    static constexpr const char* SAVE_SITUATIONNOTES = "situationOutputNotes";
    static constexpr const char* SAVE_TITLE = "title";
    static constexpr const char* SAVE_NAME = "name";
    static constexpr const char* SAVE_COMPLETIONCOUNT = "completioncount";
    static constexpr const char* SAVE_TIMESTAMP = "timestamp";
    static constexpr const char* SAVE_EXTRAGAME_STATE = "extrastate";
    // Joins a container's part of a stack location to its unique id.
    static constexpr char SEPARATOR = '_';
};

} // namespace kestal
