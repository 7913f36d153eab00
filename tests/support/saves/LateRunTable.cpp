/*
 * Builds test tables of a fixed, heavy size from generated content and turns one into save data.
 * Content makes the compendium, Empty registers the services and makes a bare table for it, Played
 * fills such a table with history, decks, stacks and situations, and Export reads one back into a
 * SaveTree. The steps are tied by ids: legacy L1, recipe study_a and the generated element ids are
 * looked up by name, so the compendium passed in must hold them, as Content's does. The registry
 * is shared between tables, so Export reads the services registered last.
 */
#include "tests/support/saves/LateRunTable.h"

#include "content/model/MetaInfo.h"
#include "content/services/Registry.h"
#include "engine/DeckInstance.h"
#include "engine/HistoryBuilder.h"
#include "engine/SeededRandomSource.h"
#include "engine/SituationController.h"
#include "engine/StackManagersCatalogue.h"
#include "saves/GameDataExporter.h"
#include "seams/Notification.h"
#include "tests/support/CompendiumBuilder.h"

#include <stdexcept>

namespace kestal::test {

namespace {

constexpr int Situations = 30;
constexpr int Decks = 20;
constexpr int CardsPerDeck = 40;
constexpr int Elements = 120;

// Wraps around, so a caller may pass an index past the end: 123 gives element_3.
std::string ElementId(int index) {
    return "element_" + std::to_string(index % Elements);
}

} // namespace

std::shared_ptr<Compendium> LateRunTable::Content() {
    CompendiumBuilder content;
    for (const char* aspect : {"lore", "edge", "heart", "moth", "winter", "inked"})
        content.AddAspect(aspect);
    for (int n = 0; n < Elements; ++n) {
        // The aspect values cycle to vary the cards: number 7 gets lore 3 and edge 1.
        Element& element = content.AddElement(ElementId(n), {{"lore", n % 5 + 1}, {"edge", n % 3}});
        element.Label = "A card of the late run, number " + std::to_string(n);
        // One card in ten has a lifetime, 12 of the 120.
        if (n % 10 == 0)
            element.Lifetime = 120;
    }
    // A character's past names cards, as the game's own content has them;
    // a past of missing cards would warn at every text each load rewrites.
    for (const auto& [record, card] : HistoryBuilder::FillInDefaultPast({}))
        if (record != LegacyEventRecordId::LastCharacterName)
            content.AddElement(card).Label = "A card of an earlier run";
    for (int d = 0; d < Decks; ++d) {
        std::vector<std::string> cards;
        // Neighbouring decks start 7 ids apart and so share 33 cards; deck 12 runs from 84 to 123,
        // and its last four wrap to element_0 up to element_3.
        for (int c = 0; c < CardsPerDeck; ++c)
            cards.push_back(ElementId(d * 7 + c));
        content.AddDeck("deck_" + std::to_string(d), cards);
    }
    content.AddVerb("study").SetPrimarySlotSpecification(std::make_shared<SlotSpecification>("primary"));
    Recipe& study = content.AddRecipe("study_a", "study");
    study.Warmup = 60;
    study.Label = "Reading late into the night";
    study.SlotSpecifications.push_back(std::make_shared<SlotSpecification>("ongoing"));
    content.AddLegacy("L1").StartingVerbId = "study";
    return content.Build();
}

void LateRunTable::RegisterServices(const std::shared_ptr<Compendium>& compendium) {
    // Cleared first so that no service of an earlier table stays behind. This also replaces what
    // that table would look up, so finish with one table before making the next.
    Registry::ResetForTests();
    Registry registry;
    registry.Register<ICompendium>(compendium);
    registry.Register<StackManagersCatalogue>(std::make_shared<StackManagersCatalogue>());
    registry.Register<MetaInfo>(std::make_shared<MetaInfo>(VersionNumber("2026.12.a.1")));
}

std::unique_ptr<HeadlessTable> LateRunTable::Empty(const std::shared_ptr<Compendium>& compendium) {
    // Comes before the table is constructed, so the services are in place by then.
    RegisterServices(compendium);
    auto table = std::make_unique<HeadlessTable>(compendium, compendium->GetLegacyById("L1"));
    table->Register();
    return table;
}

std::unique_ptr<HeadlessTable> LateRunTable::Played(const std::shared_ptr<Compendium>& compendium,
                                                    int tableStacks) {
    auto table = Empty(compendium);
    Character& character = *table->character;
    character.SetName("Ilse Varro");
    for (int n = 0; n < 40; ++n)
        character.AddExecutionsToHistory("recipe_" + std::to_string(n), n % 4 + 1);
    for (const auto& spec : compendium->GetAllDeckSpecs()) {
        // Each deck gets a source of its own with the same seed, so its order does not depend on
        // how much the other decks draw.
        auto deck = std::make_shared<DeckInstance>(spec, std::make_shared<SeededRandomSource>(5));
        deck->Reset();
        character.DeckInstances().push_back(deck);
    }

    for (int n = 0; n < tableStacks; ++n) {
        // 13 and 120 share no factor, so the first 120 stacks name 120 different elements before
        // one repeats; stack 10 is element_10 with quantity 3.
        auto stack = table->OnTable(ElementId(n * 13), n % 4 + 1);
        if (n % 3 == 0)
            stack->SetMutation("inked", n % 5 + 1, false);
    }
    const auto recipe = compendium->GetRecipeById("study_a");
    // Ten situations of each state: unstarted with a card in the primary slot, started with stored
    // stacks, and complete with notes and output.
    for (int s = 0; s < Situations; ++s) {
        if (s % 3 == 0) {
            auto made = table->Situation("study", nullptr, SituationState::Unstarted);
            made.window->Slot(made.window->PrimarySlot(), table->Card(ElementId(s)));
        } else if (s % 3 == 1) {
            auto made = table->Situation("study", recipe, SituationState::FreshlyStarted);
            made.controller->StoreStacks({table->Card(ElementId(s + 1)), table->Card(ElementId(s + 2), 2),
                                          table->Card(ElementId(s + 3))});
        } else {
            auto made = table->Situation("study", nullptr, SituationState::Complete);
            for (int note = 1; note <= 5; ++note)
                made.controller->AddNote(
                    Notification("A note", "The candle gutters; page " + std::to_string(note) + " is done."));
            made.controller->SetOutput({table->Card(ElementId(s + 4)), table->Card(ElementId(s + 5), 3),
                                        table->Card(ElementId(s + 6)), table->Card(ElementId(s + 7))});
        }
    }
    return table;
}

SaveTree LateRunTable::Export(HeadlessTable& table) {
    const ElementStackList stacks = table.manager->TableStacks().GetStacks();
    const auto situations = table.situations->GetRegisteredSituations();
    std::optional<SaveTree> tree =
        GameDataExporter().GetSaveHashTable(*Registry().Retrieve<MetaInfo>(), table.character.get(), &stacks,
                                            &situations, &table.character->DeckInstances());
    // A refused save becomes an exception, so a caller does not go on with no tree.
    if (!tree)
        throw std::logic_error("the late-run table was judged too broken to save");
    return std::move(*tree);
}

} // namespace kestal::test
