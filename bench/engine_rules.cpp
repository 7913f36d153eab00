// The rules' two heavy moments on a late-game situation: the conductor
// deciding what executes and what follows, and the effects of one executed
// recipe on a situation holding 20 stacks, against a full-size compendium
// built in code (3,000 recipes over 30 verbs, 1,500 elements).
#include "content/model/DeckSpec.h"
#include "content/services/Registry.h"
#include "engine/Character.h"
#include "engine/DeckInstance.h"
#include "engine/IDice.h"
#include "engine/RecipeConductor.h"
#include "engine/SeededRandomSource.h"
#include "engine/SituationEffectCommand.h"
#include "engine/SituationEffectExecutor.h"
#include "engine/StackManagersCatalogue.h"
#include "tests/support/CompendiumBuilder.h"
#include "tests/support/FakeTokenContainer.h"
#include "tests/support/HeadlessTable.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace kestal {
namespace {

// These sizes leave each verb 3000 / 30 = 100 recipes.
constexpr int VerbCount = 30;
constexpr int RecipeCount = 3000;
constexpr int ElementCount = 1500;
constexpr int AspectCount = 60;
constexpr int StacksInSituation = 20;

// Cycles through every roll, remembering nothing.
class CyclingDice : public IDice {
public:
    // Runs 1, 2 up to 100 and then 1 again, as 100 % 100 + 1 is 1. Both benchmarks roll the same
    // dice, so the second goes on where the first stopped.
    int Rolld100(const Recipe*) override { return _next = _next % 100 + 1; }

private:
    int _next = 0;
};

// The index wraps here and in the two helpers below, so callers can add offsets freely: Aspect(61)
// is "aspect1".
std::string Aspect(int index) {
    return "aspect" + std::to_string(index % AspectCount);
}
std::string ElementId(int index) {
    return "element" + std::to_string(index % ElementCount);
}
std::string RecipeId(int index) {
    return "recipe" + std::to_string(index % RecipeCount);
}

// The state both benchmarks share. The constructor's order matters: the content is complete before
// Build, the compendium exists before the table and the storage that take it, and the storage is
// there before FillStorage puts stacks in it.
struct RulesBench {
    RulesBench() {
        Registry::ResetForTests();
        Registry().Register<StackManagersCatalogue>(std::make_shared<StackManagersCatalogue>());

        for (int a = 0; a < AspectCount; ++a)
            content.AddAspect(Aspect(a));
        for (int e = 0; e < ElementCount; ++e) {
            // The three aspects of an element never coincide: their indexes differ by 6e + 1 or
            // 12e + 2, and neither can be a multiple of 60. Element 0 gets aspect0, aspect1 and
            // aspect2.
            Element& element = content.AddElement(
                ElementId(e), {{Aspect(e), 2}, {Aspect(e * 7 + 1), 1}, {Aspect(e * 13 + 2), 3}});
            element.XTriggers.Set(Aspect(e + 3),
                                  {MorphDetails(Aspect(e + 5), 50, MorphEffectType::Mutate, 1)});
        }
        for (int r = 0; r < RecipeCount; ++r) {
            Recipe& recipe = content.AddRecipe(RecipeId(r), "verb" + std::to_string(r % VerbCount));
            recipe.Craftable = true;
            recipe.Warmup = 10;
            // Recipe 1234, which the conductor benchmark uses, belongs to verb4 and asks for
            // aspect34 at 2 and aspect45 at 1.
            recipe.Requirements = {{Aspect(r), "2"}, {Aspect(r + 11), "1"}};
            recipe.Aspects = {{Aspect(r + 3), 1}, {Aspect(r + 4), 1}};
            recipe.Effects = {{ElementId(r), "1"}, {ElementId(r + 1), "-1"}};
            recipe.MutationEffects.emplace_back(Aspect(r), Aspect(r + 20), 1, true);
            recipe.DeckEffects = {{"deck" + std::to_string(r % 40), 1}};
            // For recipe 1234 the alternatives are 1331, 1428, 1525, 1622 and 1719, and the linked
            // recipes below are 1265, 1296 and 1327. Near the end the ids wrap, so each one names
            // a recipe that exists.
            for (int a = 1; a <= 5; ++a)
                recipe.AlternativeRecipes.emplace_back(RecipeId(r + a * 97), 30, a % 2 == 0, std::nullopt,
                                                       OrderedMap<std::string>{{Aspect(r + a), "base"}});
            for (int l = 1; l <= 3; ++l)
                recipe.LinkedRecipes.emplace_back(RecipeId(r + l * 31), 40, false, std::nullopt);
        }
        // The 40 decks match the r % 40 in the recipes' deck effects. They hold 1600 cards over
        // 1500 elements, so deck 37 wraps to element0 half way and the last two repeat early
        // elements.
        for (int d = 0; d < 40; ++d) {
            std::vector<std::string> cards;
            for (int c = 0; c < 40; ++c)
                cards.push_back(ElementId(d * 40 + c));
            content.AddDeck("deck" + std::to_string(d), cards, "", true);
        }
        compendium = content.Build();
        Registry().Register<ICompendium>(compendium);
        table = std::make_unique<test::HeadlessTable>(compendium, nullptr);

        // One source with a fixed seed serves all the decks, so what a deck draws from it depends
        // on the decks reset before it.
        auto random = std::make_shared<SeededRandomSource>(11);
        for (const auto& spec : compendium->GetAllDeckSpecs()) {
            auto deck = std::make_shared<DeckInstance>(spec, random);
            deck->Reset();
            table->character->DeckInstances().push_back(deck);
        }
        storage = std::make_unique<test::FakeTokenContainer>(compendium, test::ContainerKind::Storage);
        FillStorage();
    }

    // Retires what the last round left before adding new stacks, so stacks don't pile up from
    // round to round.
    void FillStorage() {
        for (const auto& stack : storage->GetElementStacksManager().GetStacks())
            stack->Retire(CardVFX::None);
        // The ids run from element0 to element323 in steps of 17, all different, and the
        // quantities go 1, 2, 3 and round again, 39 cards in all.
        for (int s = 0; s < StacksInSituation; ++s)
            storage->GetElementStacksManager().AddAndReturnStack(
                ElementId(s * 17), 1 + s % 3, Source::Existing(),
                Context(Context::ActionSource::SituationStoreStacks));
    }

    AspectsInContext Aspects() {
        auto situation =
            std::make_shared<AspectsDictionary>(storage->GetElementStacksManager().GetTotalAspects(true));
        return table->manager->GetAspectsInContext(situation);
    }

    // Members are destroyed from the last to the first, so the storage and the table go before the
    // dice, the compendium and the content.
    test::CompendiumBuilder content;
    std::shared_ptr<Compendium> compendium;
    CyclingDice dice;
    std::unique_ptr<test::HeadlessTable> table;
    std::unique_ptr<test::FakeTokenContainer> storage;
};

// Built on the first call, before that benchmark's timed loop starts, and kept for the later ones.
RulesBench& Bench() {
    static RulesBench bench;
    return bench;
}

void BM_ConductorDecision(benchmark::State& state) {
    auto& bench = Bench();
    const auto recipe = bench.compendium->GetRecipeById(RecipeId(1234));
    const AspectsInContext aspects = bench.Aspects(); // one beat's snapshot
    for (auto _ : state) {
        // The conductor is made anew each round, so its construction is part of the time.
        RecipeConductor conductor(*bench.compendium, aspects, bench.dice, *bench.table->character);
        auto commands = conductor.GetActualRecipesToExecute(recipe);
        // Relies on the conductor returning at least one command, since front() needs a list that
        // is not empty.
        auto next = conductor.GetLinkedRecipe(*commands.front().Recipe);
        benchmark::DoNotOptimize(commands);
        benchmark::DoNotOptimize(next);
    }
}
BENCHMARK(BM_ConductorDecision);

void BM_RunEffects(benchmark::State& state) {
    auto& bench = Bench();
    // Recipe 17 names element17 in its effects, which the refill supplies with quantity 2 (s = 1),
    // and draws on deck17.
    const auto recipe = bench.compendium->GetRecipeById(RecipeId(17));
    const SituationEffectCommand command(recipe, false, std::nullopt);
    for (auto _ : state) {
        state.PauseTiming();
        // The effects work on the stacks themselves, so they are put back before each round with
        // the clock stopped. Only the storage is refilled; the character's decks and the dice
        // carry over.
        bench.FillStorage();
        state.ResumeTiming();
        SituationEffectExecutor(*bench.table->manager, *bench.compendium)
            .RunEffects(command, bench.storage->GetElementStacksManager(), *bench.table->character,
                        bench.dice);
    }
}
BENCHMARK(BM_RunEffects);

} // namespace
} // namespace kestal

BENCHMARK_MAIN();
