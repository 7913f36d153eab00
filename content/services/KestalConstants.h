/*
 * Gathers keys, tokens, prefixes and achievement ids as compile-time C strings in a struct without
 * state or methods. The values have to agree with texts held in content files and stored settings,
 * so changing a value cuts it off from data that already uses it, while renaming a constant
 * touches only C++ code.
 */
#pragma once

namespace kestal {

// The vocabulary of the content files and stored settings, and the tokens and
// id prefixes that carry a meaning of their own.
struct KestalConstants {
    // Identity and texts
    static constexpr const char* KID = "id";
    static constexpr const char* KLABEL = "label";
    static constexpr const char* KDESCRIPTION = "description";
    // All lower case, although the field it shares its words with is StartDescription; the key's
    // spelling doesn't follow the C++ names.
    static constexpr const char* KSTARTDESCRIPTION = "startdescription";
    static constexpr const char* KIMAGE = "image";
    static constexpr const char* KICON = "icon";

    // Verbs and legacies
    static constexpr const char* KSTARTINGVERBID = "startingverbid";
    // A verb id and not a key: the constructor of Legacy puts it in when the given starting verb
    // is empty.
    static constexpr const char* DEFAULT_STARTING_VERB_ID = "work";
    static constexpr const char* KFROMENDING = "fromending";
    // This key and "excludesOnEnding" are in camel case while the others around them are all lower
    // case, so copy each one exactly as written.
    static constexpr const char* KAVAILABLEWITHOUTENDINGMATCH = "availableWithoutEndingMatch";
    static constexpr const char* KEXCLUDESONENDING = "excludesOnEnding";
    static constexpr const char* KSTATUSBARELEMENTS = "statusbarelements";
    // Legacy and Recipe both have an Effects field, but the recipe group below has no constant for
    // such a key, so look for uses beyond legacies before changing this one.
    static constexpr const char* KEFFECTS = "effects";

    // Endings
    static constexpr const char* KANIM = "anim";
    static constexpr const char* KFLAVOUR = "flavour";
    static constexpr const char* KACHIEVEMENT = "achievement";

    // Recipes
    static constexpr const char* KACTIONID = "actionid";
    static constexpr const char* KCRAFTABLE = "craftable";
    static constexpr const char* KHINTONLY = "hintonly";
    static constexpr const char* KPORTALEFFECT = "portaleffect";
    static constexpr const char* KSIGNALIMPORTANTLOOP = "signalimportantloop";
    // Recipe::Warmup counts in seconds and starts at 0.
    static constexpr const char* KWARMUP = "warmup";
    static constexpr const char* KENDING = "ending";
    // A different key from "flavour" in the endings group.
    static constexpr const char* KSIGNALENDINGFLAVOUR = "signalEndingFlavour";
    // In Recipe 0 means no limit, so 0 can't be used to keep a recipe from running.
    static constexpr const char* KMAXEXECUTIONS = "maxexecutions";
    static constexpr const char* KBURNIMAGE = "burnimage";
    static constexpr const char* KREQUIREMENTS = "requirements";
    static constexpr const char* KTABLEREQS = "tablereqs";
    static constexpr const char* KEXTANTREQS = "extantreqs";
    static constexpr const char* KPURGE = "purge";
    // The ids under halts and deletions may be whole verb ids or prefixes with a star;
    // VerbPattern::Names decides which verbs they match.
    static constexpr const char* KHALTVERB = "haltverb";
    static constexpr const char* KDELETEVERB = "deleteverb";
    // The constant's name is singular, but the key is the plural "deckeffects".
    static constexpr const char* KDECKEFFECT = "deckeffects";
    static constexpr const char* KINTERNALDECK = "internaldeck";
    static constexpr const char* KLINKED = "linked";
    static constexpr const char* KALTERNATIVERECIPES = "alternativerecipes";
    // A separate key beside "alternativerecipes"; looking up one doesn't find the other.
    static constexpr const char* KALTERNATIVERECIPESALT = "alt";
    // Links and morphs both have a Chance: MorphDetails starts it at 100, while
    // LinkedRecipeDetails has no default and must be given one.
    static constexpr const char* KCHANCE = "chance";
    static constexpr const char* KADDITIONAL = "additional";
    static constexpr const char* KEXPULSION = "expulsion";
    static constexpr const char* KLIMIT = "limit";
    // The same text as KFILTERONASPECTIDALT, so only the object being read tells the two uses
    // apart.
    static constexpr const char* KFILTER = "filter";
    static constexpr const char* KCHALLENGES = "challenges";

    // Mutations ("mutations" is also a save key of card stacks)
    static constexpr const char* KMUTATIONS = "mutations";
    static constexpr const char* KFILTERONASPECTID = "filterOnAspectId";
    // The three ALT constants of this group are shorter keys, each for the constant just above it:
    // "filter", "mutate" and "level".
    static constexpr const char* KFILTERONASPECTIDALT = "filter";
    static constexpr const char* KMUTATEASPECTID = "mutateAspectId";
    static constexpr const char* KMUTATEASPECTIDALT = "mutate";
    static constexpr const char* KMUTATIONLEVEL = "mutationLevel";
    // The same text as KLEVEL in the elements group, but a constant of its own: changing one
    // leaves the other as it is.
    static constexpr const char* KMUTATIONLEVELALT = "level";
    static constexpr const char* KADDITIVE = "additive";

    // Elements
    static constexpr const char* KASPECTS = "aspects";
    static constexpr const char* KXTRIGGERS = "xtriggers";
    // MorphEffectType numbers its kinds from 1 to 3, so 0 is none of them; MorphDetails falls back
    // to Transform.
    static constexpr const char* KMORPHEFFECT = "morpheffect";
    static constexpr const char* KLEVEL = "level";
    static constexpr const char* KINDUCES = "induces";
    static constexpr const char* KLIFETIME = "lifetime";
    static constexpr const char* KDECAYTO = "decayTo";
    static constexpr const char* KANIMFRAMES = "animFrames";
    static constexpr const char* KISASPECT = "isAspect";
    static constexpr const char* KISHIDDEN = "isHidden";
    static constexpr const char* KNOARTNEEDED = "noartneeded";
    static constexpr const char* KRESATURATE = "resaturate";
    static constexpr const char* KINHERITS = "inherits";
    static constexpr const char* KUNIQUE = "unique";
    static constexpr const char* KUNIQUENESSGROUP = "uniquenessgroup";
    // The words are in another order than in the constant's name: the key is "verbicon".
    static constexpr const char* KVERBOVERRIDEICON = "verbicon";

    // Slots
    static constexpr const char* KSLOTS = "slots";
    static constexpr const char* KREQUIRED = "required";
    static constexpr const char* KFORBIDDEN = "forbidden";
    static constexpr const char* KGREEDY = "greedy";
    static constexpr const char* KCONSUMES = "consumes";
    static constexpr const char* KNOANIM = "noanim";

    // Decks
    static constexpr const char* KDECKSPEC = "spec";
    static constexpr const char* KDECKSPEC_DRAWMESSAGES = "drawmessages";
    static constexpr const char* KDECKSPEC_DEFAULTDRAWMESSAGES = "defaultdrawmessages";
    static constexpr const char* KDECKDEFAULTCARD = "defaultcard";
    // The key is just "draws", without the "default" that the constant's name has.
    static constexpr const char* KDECKDEFAULTDRAWS = "draws";
    static constexpr const char* KRESETONEXHAUSTION = "resetonexhaustion";

    // Saves: a situation's state
    static constexpr const char* KCHARACTERSTATE = "state";

    // Tokens of the text refinement
    static constexpr const char* TOKEN_PREVIOUS_CHARACTER_NAME = "#PREVIOUSCHARACTERNAME#";
    // The hash signs at both ends belong to the token, so a replacement has to cover them too.
    // Tokens here name the last desire, book and follower; LegacyEventRecordId also has records,
    // such as LastTool, with no token in this list.
    static constexpr const char* TOKEN_LAST_DESIRE = "#LAST_DESIRE#";
    static constexpr const char* TOKEN_LAST_BOOK = "#LAST_BOOK#";
    static constexpr const char* TOKEN_LAST_FOLLOWER = "#LAST_FOLLOWER#";

    // Stored-settings keys of the display options
    static constexpr const char* BIRDWORMSLIDER = "AllowExploits";
    static constexpr const char* HIGHCONTRAST = "HighContrast";
    static constexpr const char* ACCESSIBLECARDS = "AccessibleCards";
    static constexpr const char* RESOLUTION = "Resolution";
    static constexpr const char* WINDOWED = "Windowed";
    static constexpr const char* GRAPHICSLEVEL = "GraphicsLevel";

    // Id prefixes
    static constexpr const char* DECK_PREFIX = "deck:";
    // Followed by a record's name it gives ids such as "lever_LastBook"; the part after the prefix
    // is what LegacyEventRecordIdFromName can look up.
    static constexpr const char* LEVER_PREFIX = "lever_";
    // The closing underscore, like the colon of "deck:", is part of the prefix, so code that joins
    // an id must not add another.
    static constexpr const char* VODERU_DECKID_PREFIX = "voderu_";

    // Achievements
    static constexpr const char* A_ENDING_MAJORRUSSETVICTORY = "A_ENDING_MAJORRUSSETVICTORY";
    // Name and value are the same text for the three endings of this group, but not for the
    // generic one that follows them.
    static constexpr const char* A_ENDING_MAJORCORALVICTORY = "A_ENDING_MAJORCORALVICTORY";
    static constexpr const char* A_ENDING_MAJORAMBERVICTORY = "A_ENDING_MAJORAMBERVICTORY";
    // Any major victory also sets the map's high-gate achievement.
    static constexpr const char* A_ENDING_MAJORVICTORYGENERIC = "A_VODERU_HIGHGATE";
};

} // namespace kestal
