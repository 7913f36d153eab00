/*
 * Checks the search for content that no run of the game can ever reach. The tests start from a
 * small game without faults, add one flaw or a few, and compare the full list of problem texts, so
 * an unexpected extra finding fails as surely as a missing one. Several then repair the flaw and
 * ask again, which shows that the message hung on that detail. Messages about ids the code names
 * are filtered out except where they are the subject.
 */
#include "content/check/ContentReachability.h"

#include "tests/support/CompendiumBuilder.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestal {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A small game without a fault: a legacy starts the work verb with a card
// of health and a key; working with health ends the run, and the ending
// leads back to the legacy.
class SmallGame {
public:
    // The recipe is added while the members are initialised, before the verb, cards and ending it
    // mentions exist. That is harmless because the content is only examined once it is built.
    SmallGame() : rest(Craftable("work_rest", "work", {{"health", "1"}})) {
        content.AddElement("health");
        content.AddElement("key");
        // The work verb has one slot that takes either card, since any one of its required aspects
        // is enough. Health and key can therefore never lie in it together.
        Slot(content.AddVerb("work"), {{"health", 1}, {"key", 1}});
        content.AddLegacy("first", "end_rest").Effects = {{"health", 1}, {"key", 1}};
        rest.EndingFlag = "end_rest";
        content.AddEnding("end_rest");
    }

    // The slot borrows the verb's id, and an empty set of requirements makes it take any card.
    static void Slot(BasicVerb& verb, AspectsDictionary required) {
        auto slot = std::make_shared<SlotSpecification>(verb.Id());
        slot->Required = std::move(required);
        verb.SetPrimarySlotSpecification(slot);
    }

    // The slot opens only once the element itself lies in the verb, which is how a second card can
    // join the first.
    static void ChildSlot(Element& element, const std::string& verb, AspectsDictionary required) {
        auto slot = std::make_shared<SlotSpecification>("child");
        slot->ForVerb = verb;
        slot->Required = std::move(required);
        element.ChildSlotSpecifications.push_back(slot);
    }

    Recipe& Craftable(const std::string& id, const std::string& verb, OrderedMap<std::string> requirements) {
        Recipe& recipe = content.AddRecipe(id, verb);
        recipe.Craftable = true;
        recipe.Requirements = std::move(requirements);
        return recipe;
    }

    Recipe& Hint(const std::string& id, const std::string& verb, OrderedMap<std::string> requirements) {
        Recipe& recipe = content.AddRecipe(id, verb);
        recipe.HintOnly = true;
        recipe.Requirements = std::move(requirements);
        return recipe;
    }

    // The compendium is built anew on each call, so a test can change the content after one answer
    // and ask again.
    std::vector<std::string> AllProblems() const {
        const auto compendium = content.Build();
        std::vector<std::string> texts;
        for (const auto& problem : ContentReachability(*compendium).FindProblems()) {
            EXPECT_EQ(problem.MessageLevel, ContentImportMessage::Problem);
            texts.push_back(problem.Description);
        }
        return texts;
    }

    // The small game lacks the ids the code names; most tests look past that.
    std::vector<std::string> Problems() const {
        std::vector<std::string> texts = AllProblems();
        std::erase_if(texts, [](const std::string& text) { return text.starts_with("the code names"); });
        return texts;
    }

    // Must stay declared before the recipe reference below, whose initialiser already adds to this
    // builder.
    test::CompendiumBuilder content;
    Recipe& rest;
};

// The test framework creates a new fixture object for each test, so changes to the inherited game
// never carry over into the next one.
class ContentReachabilityTest : public testing::Test, public SmallGame {};

TEST_F(ContentReachabilityTest, ASoundGameHasNoProblem) {
    EXPECT_THAT(Problems(), IsEmpty());
}

// Either card fits the talk slot on its own, the hireling through its follower aspect, but the
// recipe asks for both and the slot holds one. The child slot on the hireling then gives the
// evidence a place, and the same content passes.
TEST_F(ContentReachabilityTest, RecipeWhoseCardsNoSlotsHoldTogetherCanNeverStart) {
    Element& hireling = content.AddElement("hireling", {{"follower", 1}});
    content.AddElement("evidence");
    content.AddAspect("follower");
    Slot(content.AddVerb("talk"), {{"follower", 1}, {"evidence", 1}});
    // The effects are assigned whole, so health has to be listed again for the run to be able to
    // end.
    content.AddLegacy("first", "end_rest").Effects = {{"health", 1}, {"hireling", 1}, {"evidence", 1}};
    content.AddRecipe("talk_first", "talk");
    // This additional alternative is what puts the talk verb on the table; the legacy itself
    // starts with work.
    rest.AlternativeRecipes.emplace_back("talk_first", 100, true, std::nullopt);
    Craftable("talk_cover", "talk", {{"hireling", "1"}, {"evidence", "1"}});

    EXPECT_THAT(Problems(), ElementsAre("recipe talk_cover can never start: no cards the talk slots can hold "
                                        "together meet its requirements (hireling 1, evidence 1)"));

    // A child slot for the evidence lets the pair in.
    ChildSlot(hireling, "talk", {{"evidence", 1}});
    EXPECT_THAT(Problems(), IsEmpty());
}

// One case for each reason a craftable recipe can be dead: its verb is not in the content, its
// verb never comes to the table, no card meets what it asks beyond the slots, or another recipe is
// always chosen first.
TEST_F(ContentReachabilityTest, CraftableRecipeThatCanNeverStartSaysWhy) {
    struct Case {
        std::function<void(SmallGame&)> arrange;
        std::string problem;
    };
    const std::vector<Case> cases = {
        {[](SmallGame& game) {
             game.Craftable("ghost_call", "ghost", {{"key", "1"}});
         },
         "recipe ghost_call can never start: its verb 'ghost' is not a verb of the content, so it has no "
         "slots"},
        {[](SmallGame& game) {
             game.content.AddVerb("idle");
             game.Craftable("idle_wait", "idle", {{"key", "1"}});
         },
         "recipe idle_wait can never start: no legacy's run ever brings the idle verb to the table"},
        {[](SmallGame& game) {
             game.content.AddAspect("gold");
             // Only the gold is out of reach, since no element carries it, while the legacy deals
             // a key. The message still lists both sets, what is asked of the table before the
             // semicolon and what is asked of everything in play after it.
             Recipe& buy = game.Craftable("work_buy", "work", {{"key", "1"}});
             buy.TableReqs.Set("gold", "2");
             buy.ExtantReqs.Set("key", "1");
         },
         "recipe work_buy can never start: no card a run can hold carries what it asks of the table or of "
         "everything in play (gold 2; key 1)"},
        {[](SmallGame& game) {
             // It asks for exactly what work_rest asks for, and work_rest was added first, so it
             // never gets its turn.
             game.Craftable("work_later", "work", {{"health", "1"}});
         },
         "recipe work_later can never start: whenever its cards are in the work slots, work_rest is chosen "
         "instead"},
    };
    for (const Case& c : cases) {
        // A new game for each case keeps one flaw from adding its message to the next.
        SmallGame game;
        c.arrange(game);
        EXPECT_THAT(game.Problems(), ElementsAre(c.problem));
    }
}

// Hints give way to craftable recipes whatever their order, and to earlier hints. They are hidden
// for good only if the other recipe is certain to take the cards, so the last two cases, where it
// can fail or run out, expect no problem.
TEST_F(ContentReachabilityTest, HintThatCanNeverShowIsFound) {
    struct Case {
        const char* what;
        std::function<void(SmallGame&)> arrange;
        std::vector<std::string> problems;
    };
    const std::vector<Case> cases = {
        {"a craftable recipe takes its cards, wherever it stands",
         [](SmallGame& game) {
             game.Hint("work_hint", "work", {{"health", "1"}});
         },
         {"hint work_hint can never show: whenever its cards are in the work slots, work_rest is shown "
          "instead"}},
        {"an earlier hint takes its cards",
         [](SmallGame& game) {
             game.Hint("work_hint", "work", {{"key", "1"}});
             game.Hint("work_hint_later", "work", {{"key", "1"}});
         },
         {"hint work_hint_later can never show: whenever its cards are in the work slots, work_hint is shown "
          "instead"}},
        {"its slot refuses the card it explains",
         [](SmallGame& game) {
             game.content.AddElement("fatigue");
             // The effect makes fatigue a card the run can really hold, so the slot's refusal is
             // the only thing left to report.
             game.rest.Effects.Set("fatigue", "1");
             game.Hint("work_hint", "work", {{"fatigue", "1"}});
         },
         {"hint work_hint can never show: no cards the work slots can hold together meet its requirements "
          "(fatigue 1)"}},
        {"a craftable recipe that also asks something of the table may fail where the hint holds",
         [](SmallGame& game) {
             // The slotted key alone is not enough for work_key, because it also wants health on
             // the table. Without that health the hint is shown.
             game.Craftable("work_key", "work", {{"key", "1"}}).TableReqs.Set("health", "1");
             game.Hint("work_hint", "work", {{"key", "1"}});
         },
         {}},
        {"a craftable recipe that can be used up leaves the hint its turn",
         [](SmallGame& game) {
             // After its single execution work_key no longer competes, and the same key brings up
             // the hint.
             game.Craftable("work_key", "work", {{"key", "1"}}).MaxExecutions = 1;
             game.Hint("work_hint", "work", {{"key", "1"}});
         },
         {}},
    };
    for (const Case& c : cases) {
        SmallGame game;
        c.arrange(game);
        EXPECT_EQ(game.Problems(), c.problems) << c.what;
    }
}

// The flaws are linked on purpose. The ending end_alone can be reached with the key, but no legacy
// follows from it. The recipe work_never is not craftable and nothing leads to it, so its ending
// is never reached either. The second legacy starts with an idle verb that has no recipes, so its
// run cannot end. Each fault gets its own message, recipes first, then endings, then legacies.
TEST_F(ContentReachabilityTest, EndingsMustBeReachedAndLeadToALegacy) {
    content.AddEnding("end_alone");
    Craftable("work_alone", "work", {{"key", "1"}}).EndingFlag = "end_alone";
    content.AddEnding("end_never");
    Recipe& never = content.AddRecipe("work_never", "work");
    never.EndingFlag = "end_never";
    content.AddLegacy("second", "end_never").StartingVerbId = "idle";

    EXPECT_THAT(
        Problems(),
        ElementsAre("recipe work_never is never reached: no start, alternative, link or induction that a run "
                    "can come to leads to it",
                    "ending end_alone leads to no legacy: none follows from it, so the next run is offered "
                    "three random ones",
                    "ending end_never is never reached: no recipe that a run can come to ends with it",
                    "legacy second can never end: no ending is reachable from its start"));
}

TEST_F(ContentReachabilityTest, DoorDecksMustDealThreeDistinctCards) {
    // The door has to be opened by a recipe the run can start; otherwise its decks would count as
    // undrawn.
    Craftable("work_door", "work", {{"key", "1"}}).PortalEffect = PortalEffect::Grove;
    for (const char* card : {"a", "b", "c"})
        content.AddElement(card);
    content.AddElement("relic").Unique = true;
    struct Case {
        std::vector<std::string> first, second, third;
        const char* problem;
    };
    // The doors deal one card from each of three decks in order, and a card already dealt may not
    // come again. In the second case the first deck may deal a, which leaves nothing for the
    // second. In the third, a and b are gone before the last deck is asked. In the fourth the
    // three cards differ, but the relic is unique: once it is in play its deck has nothing left. A
    // null problem means the decks are sound.
    const std::vector<Case> cases = {
        {{"a"}, {"b"}, {"c"}, nullptr},
        {{"a", "b"},
         {"a"},
         {"c"},
         "door grove cannot deal three distinct cards: after voderu_grove deals a, voderu_grove1 has no "
         "other card "
         "to deal"},
        {{"a"},
         {"b"},
         {"a", "b"},
         "door grove cannot deal three distinct cards: after voderu_grove and voderu_grove1 deal a and b, "
         "voderu_grove2 has no third card to deal"},
        {{"a"},
         {"b"},
         {"relic"},
         "door grove cannot deal three distinct cards once the cards that leave decks are in play: deck "
         "voderu_grove2 runs out of cards"},
    };
    for (const Case& c : cases) {
        // Adding a deck under an id already used replaces the earlier one, so the cases can share
        // one game.
        content.AddDeck("voderu_grove", c.first, "", true);
        content.AddDeck("voderu_grove1", c.second, "", true);
        content.AddDeck("voderu_grove2", c.third, "", true);
        EXPECT_EQ(Problems(), c.problem ? std::vector<std::string>{c.problem} : std::vector<std::string>{})
            << (c.problem ? c.problem : "three distinct decks");
    }
}

// The first of the three decks exists, so only the two with a numbered id are reported, each in
// its own message.
TEST_F(ContentReachabilityTest, DoorWithoutItsDecksIsFound) {
    Craftable("work_door", "work", {{"key", "1"}}).PortalEffect = PortalEffect::HighGate;
    content.AddElement("a");
    content.AddDeck("voderu_highgate", {"a"}, "a", false);
    EXPECT_THAT(Problems(),
                ElementsAre("door highgate deals from deck voderu_highgate1, which the content lacks",
                            "door highgate deals from deck voderu_highgate2, which the content lacks"));
}

// The unfiltered list is needed here, because the usual one drops exactly these messages. The work
// verb is part of the small game and must not be named.
TEST_F(ContentReachabilityTest, EveryIdTheCodeNamesMustExist) {
    auto named = AllProblems();
    EXPECT_THAT(named, testing::Contains("the code names element 'dropzone', which the content lacks"));
    EXPECT_THAT(named, testing::Contains("the code names legacy 'sorren', which the content lacks"));
    EXPECT_THAT(named, testing::Not(testing::Contains(testing::HasSubstr("verb 'work'"))));

    // A hidden element still counts as present, so the message about it has to disappear.
    content.AddElement("dropzone").IsHidden = true;
    named = AllProblems();
    EXPECT_THAT(named, testing::Not(testing::Contains(testing::HasSubstr("'dropzone'"))));
}

// A non-additional alternative of another verb keeps the token of the recipe
// it replaces, so whatever follows it runs there, out of reach of halts and
// deletions that name its own verb.
TEST_F(ContentReachabilityTest, RecipesRunningInATokenTheirHaltsMissAreFound) {
    content.AddElement("evidence");
    Slot(content.AddVerb("synod"), {{"evidence", 1}});
    content.AddLegacy("first", "end_rest").Effects = {{"health", 1}, {"key", 1}, {"evidence", 1}};
    content.AddRecipe("synod_first", "synod");
    Recipe& petition = Craftable("synod_petition", "synod", {{"evidence", "1"}});
    // The false makes this a replacement rather than an addition: synod_detained belongs to the
    // inquiry verb but runs on in the synod token, and the recipe linked from it follows there.
    petition.AlternativeRecipes.emplace_back("synod_detained", 30, false, std::nullopt);
    content.AddRecipe("synod_detained", "inquiry")
        .LinkedRecipes.emplace_back("synod_inquiry", 100, false, std::nullopt);
    content.AddRecipe("synod_inquiry", "inquiry");
    // The halt names inquiry, so it finds tokens of that verb and misses the two recipes running
    // under synod. Without such a halt there would be nothing to report.
    Craftable("work_bribe", "work", {{"key", "1"}}).HaltVerb.Set("inquiry", 1);
    // Brings the synod verb to the table, without which the petition could not start at all.
    rest.AlternativeRecipes.emplace_back("synod_first", 100, true, std::nullopt);

    EXPECT_THAT(Problems(),
                ElementsAre("recipes of verb inquiry (synod_detained, synod_inquiry) also run in the synod "
                            "token, which they enter through synod_petition -> synod_detained; the halts "
                            "and deletions that name inquiry (work_bribe) never reach them there"));

    // Detained beside the petition, the inquiry opens a token of its own.
    petition.AlternativeRecipes.front() = LinkedRecipeDetails("synod_detained", 30, true, std::nullopt);
    EXPECT_THAT(Problems(), IsEmpty());
}

// The orphan is neither craftable nor named by any other recipe, and no recipe or door draws from
// the deck, so both stay out of reach although they are well formed.
TEST_F(ContentReachabilityTest, UnreachedRecipesAndUndrawnDecksAreFound) {
    content.AddRecipe("work_orphan", "work");
    content.AddElement("a");
    content.AddDeck("dusty", {"a"}, "", true);
    EXPECT_THAT(Problems(),
                ElementsAre("recipe work_orphan is never reached: no start, alternative, link or "
                            "induction that a run can come to leads to it",
                            "deck dusty is never drawn: no recipe or door that a run can come to deals "
                            "from it"));
}

// Cards come from effects, decks (and the decks their cards name), decay,
// cross-triggers and mutations; recipes that need them are reached through all
// of these, and new tokens come from additional alternatives of other verbs.
TEST_F(ContentReachabilityTest, CardsAndTokensTheRulesBringCount) {
    // The chain starts with the key. Digging draws from finds, which passes on to deeper and
    // yields the relic; the relic decays to dust, and the heat of the recipe turns dust into
    // glass. Polishing the glass adds shine, which muse_admire needs. If any link were not
    // counted, a recipe further along would be reported as well.
    Recipe& dig = Craftable("work_dig", "work", {{"key", "1"}});
    dig.DeckEffects.Set("finds", 1);
    dig.Aspects.Set("heat", 1);
    // Opens the muse token, which no legacy starts with.
    dig.AlternativeRecipes.emplace_back("muse_first", 100, true, std::nullopt);
    content.AddRecipe("muse_first", "muse");
    content.AddDeck("finds", {"deck:deeper"}, "", true);
    content.AddDeck("deeper", {"relic"}, "", true);
    content.AddElement("relic").DecayTo = "dust";
    content.AddElement("dust").XTriggers.Set("heat", {MorphDetails("glass")});
    content.AddElement("glass");
    content.AddAspect("heat");
    content.AddAspect("shine");
    Slot(content.AddVerb("muse"), {});
    Craftable("muse_admire", "muse", {{"shine", "1"}});
    Craftable("muse_polish", "muse", {{"glass", "1"}})
        .MutationEffects.emplace_back("glass", "shine", 1, false);
    // The one real fault: muse_polish asks for glass and nothing else, so whenever this recipe
    // could start, the earlier one takes the card.
    Craftable("muse_plain", "muse", {{"glass", "1"}, {"shine", "-1"}});

    EXPECT_THAT(Problems(),
                ElementsAre("recipe muse_plain can never start: whenever its cards are in the muse slots, "
                            "muse_polish is chosen instead"));
}

} // namespace
} // namespace kestal
