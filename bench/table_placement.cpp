// How the table arranges itself, on the game's own card tokens: the free
// place search with 100 and 500 tokens on the table (an empty spot, a spot
// whose nearest rings are taken, and a spot where every candidate fails, the
// worst case), a drop pushing aside clusters of 5 and 20 cards, merging N
// single cards into their stacks as "stack cards" does, and the aspects in
// play with N cards and S situations, recounted after a change and cached.
// The peer of the search is the search as the rules read it, every
// candidate reading every token of the table again, measured in the same
// run; the benchmark checks that both find the same place. Every case reports its
// growth with N.
#include "content/services/Registry.h"
#include "engine/AspectsInPlay.h"
#include "engine/SituationController.h"
#include "engine/StackManagersCatalogue.h"
#include "framework/GameLog.h"
#include "framework/GameObject.h"
#include "framework/ui/UiRect.h"
#include "tabletop/Choreographer.h"
#include "tabletop/animation/TokenAnimation.h"
#include "tabletop/cards/ElementStackGrouping.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tests/support/CardTable.h"
#include "tests/support/CompendiumBuilder.h"
#include "tests/support/SceneDriver.h"
#include "tests/support/VerbSituations.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace kestal;

constexpr int Elements = 10;
const fw::Vec2 Wanted{600, 200};

std::shared_ptr<Compendium> Content() {
    test::CompendiumBuilder content;
    for (int i = 0; i < Elements; ++i)
        content.AddElement("card" + std::to_string(i), {{"lore", 1}});
    content.AddElement("dropzone");
    content.AddVerb("work");
    content.AddLegacy("start");
    return content.Build();
}

// A table of the game's card tokens with frame services, the registry and
// the choreographer, as the game scene has them.
struct Table {
    test::SceneDriver driver;
    test::CardTable cards{Content()};
    ElementStackToken* placing = nullptr;

    ElementStackToken& Place(int index, fw::Vec2 at) {
        return cards.Place("card" + std::to_string(index % Elements), 1, at);
    }
};

enum class Spot { Empty, Crowded, Full };

// tokens cards: for a crowded spot the first rings around the wanted point
// are taken; for a full one every candidate of both passes fails; the rest
// lie on the left half of the table, away from the wanted point.
std::unique_ptr<Table> BuildTable(int tokens, Spot spot) {
    auto table = std::make_unique<Table>();
    int placed = 0;
    const auto around = [&](int columns, int rows) {
        for (int row = -rows; row <= rows; ++row)
            for (int column = -columns; column <= columns; ++column, ++placed)
                table->Place(placed, Wanted + fw::Vec2{110.0f * static_cast<float>(column),
                                                       170.0f * static_cast<float>(row)});
    };
    if (spot == Spot::Crowded)
        around(2, 1);
    else if (spot == Spot::Full)
        around(6, 3);
    for (int i = 0; placed < tokens; ++i, ++placed)
        table->Place(placed,
                     {-1400.0f + static_cast<float>(i % 12) * 100.0f,
                      -800.0f + static_cast<float>((i / 12) % 10) * 160.0f + static_cast<float>(i / 120)});
    table->placing = &table->Place(0, {0, 0});
    table->placing->IsInAir = true;
    table->driver.Frame();
    return table;
}

// The peer: the search as the rules read, each candidate asking
// IsLegalPosition, which reads every token of the table again.
fw::Vec2 EveryTokenEachTime(const Choreographer& choreo, const DraggableToken& token) {
    const auto free = [&](fw::Vec2 centre, fw::Vec2 size) {
        return choreo.IsLegalPosition(Choreographer::GetCenterPosRect(centre, size), token);
    };
    const fw::Vec2 size = token.RectTransform().Size();
    if (free(Wanted, size))
        return Wanted;
    for (const fw::Vec2 point : Choreographer::GetTestPoints({Wanted, 0}, 1, 5, true))
        if (free(point, size))
            return point;
    const fw::Vec2 footprint = size * Choreographer::SecondChanceShare;
    if (free(Wanted - size / 2, footprint))
        return Wanted + size;
    for (const fw::Vec2 point : Choreographer::GetTestPoints({Wanted - size * 0.3f, 0}, 1, 5, true))
        if (free(point, footprint))
            return point;
    return {};
}

void Placement(benchmark::State& state, Spot spot, bool asTheRulesRead) {
    auto table = BuildTable(static_cast<int>(state.range(0)), spot);
    Choreographer& choreo = *table->cards.choreographer;
    const fw::Vec2 expected = EveryTokenEachTime(choreo, *table->placing);
    fw::Vec2 found;
    fw::GameLog::SetCurrentVerbosity(-1); // the full table's warning, once per search
    for (auto _ : state) {
        found = asTheRulesRead ? EveryTokenEachTime(choreo, *table->placing)
                               : choreo.GetFreeTokenPosition(*table->placing, Wanted);
        benchmark::DoNotOptimize(found);
    }
    if (found != expected)
        state.SkipWithError("the search found another place than the rules' reading");
    state.counters["tokens"] = static_cast<double>(state.range(0));
    state.SetComplexityN(state.range(0));
}

// A card dropped onto a cluster: the drop's own search for each pushed card,
// and the flights it starts.
void PushAside(benchmark::State& state) {
    const int cluster = static_cast<int>(state.range(0));
    Table table;
    std::vector<ElementStackToken*> pushed;
    for (int i = 0; i < cluster; ++i)
        pushed.push_back(
            &table.Place(i, {static_cast<float>(i % 5) * 4.0f, static_cast<float>(i / 5) * 4.0f}));
    for (int i = 0; i < 100; ++i)
        table.Place(i, {-1400.0f + static_cast<float>(i % 12) * 100.0f,
                        -800.0f + static_cast<float>(i / 12) * 160.0f});
    ElementStackToken& dropped = table.Place(0, {20, 30});
    Choreographer& choreo = *table.cards.choreographer;
    for (auto _ : state) {
        choreo.MoveAllTokensOverlappingWith(dropped);
        state.PauseTiming();
        for (ElementStackToken* card : pushed) {
            if (auto* flight = card->Owner().Get<TokenAnimation>())
                card->Owner().RemoveComponent(*flight);
            card->IsBeingAnimated = false;
            card->SetEnabled(true);
        }
        // The removed flights leave with a frame, as in the game; without
        // one every round would add to the cards' components.
        table.driver.Frame();
        state.ResumeTiming();
    }
    state.counters["pushed"] = cluster;
    state.SetComplexityN(cluster);
}

// The peer of the grouping: each card merged into the first like stack
// before it, each card compared with the cards before it until one is
// alike. The list is the caller's, so that the last hold on the cards of the
// previous round is given up outside the timing: the cards are destroyed
// with the frame, not by the merge.
void MergeIntoFirstTwins(const std::vector<std::shared_ptr<IElementStack>>& stacks) {
    std::vector<ElementStackToken*> cards;
    cards.reserve(stacks.size());
    for (const auto& stack : stacks)
        if (auto* card = dynamic_cast<ElementStackToken*>(stack.get()))
            cards.push_back(card);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        ElementStackToken& card = *cards[i];
        if (card.Defunct())
            continue;
        for (std::size_t j = 0; j < i; ++j) {
            ElementStackToken& into = *cards[j];
            if (!into.Defunct() && card.CanMergeWith(into)) {
                into.MergeIntoStack(card);
                break;
            }
        }
    }
}

// Whether every element ended in one stack of all its cards.
bool MergedIntoOneStackEach(const IElementStacksManager& manager, int count) {
    const auto stacks = manager.GetStacks();
    return stacks.size() == static_cast<std::size_t>(Elements) &&
           std::all_of(stacks.begin(), stacks.end(),
                       [count](const auto& stack) { return stack->Quantity() == count / Elements; });
}

// N single cards of ten elements gathered as "stack cards" does, in one run
// of changes as the game's grouping makes, or by the peer.
void MergeCards(benchmark::State& state, bool firstTwinsPeer) {
    const int count = static_cast<int>(state.range(0));
    Table table;
    auto& manager = table.cards.Table().GetElementStacksManager();
    bool merged = true;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < count; ++i)
            table.Place(i, {-1400.0f + static_cast<float>(i % 25) * 110.0f,
                            -800.0f + static_cast<float>(i / 25) * 80.0f});
        auto stacks = manager.GetStacks();
        state.ResumeTiming();
        {
            StackManagersCatalogue::ChangeRun changes(*table.cards.stackManagers);
            if (firstTwinsPeer)
                MergeIntoFirstTwins(stacks);
            else
                benchmark::DoNotOptimize(
                    ElementStackGrouping::MergeLikeCards(table.cards.Table().GetTokens()));
        }
        state.PauseTiming();
        stacks.clear();
        merged = merged && MergedIntoOneStackEach(manager, count);
        for (const auto& stack : manager.GetStacks())
            dynamic_cast<ElementStackToken&>(*stack).Retire(CardVFX::None);
        table.driver.Frame();
        state.ResumeTiming();
    }
    if (!merged)
        state.SkipWithError("the cards did not end in one stack per element");
    state.counters["cards"] = count;
    state.SetComplexityN(count);
}

// N cards on the table and ten situations holding two cards each; the
// totals a situation asks for on every beat.
void AspectsInPlayCase(benchmark::State& state, bool afterChange) {
    const int count = static_cast<int>(state.range(0));
    Table table;
    test::VerbSituations situations(table.cards, "start");
    for (int i = 0; i < count; ++i)
        table.Place(i, {-1400.0f + static_cast<float>(i % 25) * 110.0f,
                        -800.0f + static_cast<float>(i / 25) * 80.0f});
    constexpr int Situations = 10;
    for (int i = 0; i < Situations; ++i) {
        auto& made = situations.AddUnstarted("work", {0, 0});
        made.window->StoreStacks({table.cards.Table().GetElementStacksManager().AddAndReturnStack(
            "card" + std::to_string(i % Elements), 2, Source::Fresh(),
            Context(Context::ActionSource::Loading))});
    }
    AspectsInPlay aspects(table.cards.Table().GetElementStacksManager(), *table.cards.stackManagers,
                          *table.cards.situations);
    for (auto _ : state) {
        if (afterChange)
            aspects.NotifyStacksChanged();
        benchmark::DoNotOptimize(aspects.Extant());
        benchmark::DoNotOptimize(aspects.OnTable());
    }
    state.counters["cards"] = count;
    state.counters["situations"] = Situations;
    state.SetComplexityN(count);
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
}

} // namespace

BENCHMARK_CAPTURE(Placement, empty_spot, Spot::Empty, false)->Apply(Sizes);
BENCHMARK_CAPTURE(Placement, crowded_spot, Spot::Crowded, false)->Apply(Sizes);
BENCHMARK_CAPTURE(Placement, full_table, Spot::Full, false)->Apply(Sizes);
BENCHMARK_CAPTURE(Placement, full_table_every_token_each_time_peer, Spot::Full, true)->Apply(Sizes);
BENCHMARK(PushAside)
    ->Arg(5)
    ->Arg(20)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN)
    ->Iterations(300);
BENCHMARK_CAPTURE(MergeCards, grouping, false)
    ->Arg(100)
    ->Arg(500)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN)
    ->Iterations(20);
BENCHMARK_CAPTURE(MergeCards, first_twins_peer, true)
    ->Arg(100)
    ->Arg(500)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN)
    ->Iterations(20);
BENCHMARK_CAPTURE(AspectsInPlayCase, after_change, true)->Apply(Sizes);
BENCHMARK_CAPTURE(AspectsInPlayCase, cached, false)->Apply(Sizes);
BENCHMARK_MAIN();
