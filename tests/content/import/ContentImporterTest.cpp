/*
 * Imports the small fixture set "clean" and checks what ends up in the compendium: totals, recipe
 * order, the fields of chosen entries, and the texts laid over them for another culture. Each
 * import fills a Compendium of its own, so nothing carries over between imports. The last two
 * tests drive the asynchronous import by hand, moving the time on and resuming the task host until
 * the task is done; one of them holds the result against a synchronous import of the same content.
 * The asset root has to be set before an importer runs, which the fixture does in SetUp.
 */
#include "content/import/ContentImporter.h"

#include "content/model/BasicVerb.h"
#include "framework/Log.h"
#include "framework/Time.h"
#include "tests/content/import/ImportFixture.h"

#include <gmock/gmock.h>

namespace kestal {
namespace {

using testing::ElementsAre;

class ContentImporterClean : public ImportFixture {
protected:
    void SetUp() override { UseFixture("clean"); }
};

TEST_F(ContentImporterClean, ImportsEveryTypeWithOnlyTheTotals) {
    Compendium compendium;
    const auto messages = ContentImporter("en").PopulateCompendium(compendium);

    // Texts keeps messages of exactly one level, so a message of level 1 would show up in neither
    // of these two lists.
    EXPECT_THAT(Texts(messages, 2), ElementsAre());
    EXPECT_THAT(Texts(messages, 0), ElementsAre("Total elements found: 6", "Total recipes found: 4"));
    // The compendium keeps the same list that the call returns, in the same order.
    EXPECT_EQ(compendium.ImportMessages(), messages);
    EXPECT_FALSE(compendium.HasImportProblems());
    EXPECT_EQ(compendium.GetAllVerbs().size(), 2u);
    EXPECT_EQ(compendium.GetAllElementsAsDictionary().size(), 6u);
    EXPECT_EQ(compendium.GetAllDeckSpecs().size(), 3u); // two files and one internal deck
    EXPECT_EQ(compendium.GetAllLegacies().size(), 2u);
    EXPECT_EQ(compendium.GetAllEndings().size(), 2u);
}

TEST_F(ContentImporterClean, OrdersRecipesInlineFirstThenFilesByNameThenMore) {
    Compendium compendium;
    ContentImporter("en").PopulateCompendium(compendium);
    // ElementsAre fails on a missing, extra or moved id. Seven recipes are listed here while the
    // total checked above says 4 for the same content, so that message does not give the length of
    // this list.
    EXPECT_THAT(RecipeIds(compendium),
                ElementsAre("spark", "labour_lucky", "labour", "rest_dream", "rest", "read", "extra"));
}

TEST_F(ContentImporterClean, ReadsEveryKeyWithItsDefault) {
    Compendium compendium;
    ContentImporter("en").PopulateCompendium(compendium);

    const auto notebook = compendium.GetElementById("notebook");
    ASSERT_TRUE(notebook);
    EXPECT_EQ(notebook->Icon(), "book");
    EXPECT_EQ(notebook->Aspects.AspectValue("lore"), 2);
    // Stops the test unless there is exactly one slot, since the next lines index the list without
    // a check.
    ASSERT_EQ(notebook->ChildSlotSpecifications.size(), 1u);
    EXPECT_EQ(notebook->ChildSlotSpecifications[0]->ForVerb, "study");
    EXPECT_EQ(notebook->ChildSlotSpecifications[0]->Required.AspectValue("lore"), 1);
    // The vigour trigger is compared with details built from an id alone, so its other details
    // must equal the defaults of MorphDetails; the lore trigger below has to carry 40, Spawn and 1
    // as well.
    EXPECT_EQ(notebook->XTriggers.Find("vigour")->at(0), MorphDetails("ash"));
    EXPECT_EQ(notebook->XTriggers.Find("lore")->at(0), MorphDetails("candle", 40, MorphEffectType::Spawn, 1));
    ASSERT_EQ(notebook->Induces.size(), 1u);
    EXPECT_EQ(notebook->Induces[0].Chance(), 50);

    const auto candle = compendium.GetElementById("candle");
    // The lifetime keeps its fraction: 30.5 must not be cut to 30.
    EXPECT_FLOAT_EQ(candle->Lifetime, 30.5f);
    EXPECT_EQ(candle->DecayTo, "ash");
    EXPECT_EQ(candle->Icon(), "candle");
    const auto pupil = compendium.GetElementById("pupil");
    EXPECT_EQ(pupil->Aspects.AspectValue("lore"), 1);
    EXPECT_EQ(pupil->Aspects.AspectValue("vigour"), 3);
    EXPECT_TRUE(pupil->Unique);
    EXPECT_EQ(compendium.GetElementById("ash")->Aspects.AspectValue("dust"), 1);

    const auto labour = compendium.GetRecipeById("labour");
    EXPECT_TRUE(labour->Craftable);
    EXPECT_EQ(labour->Warmup, 30);
    EXPECT_NE(labour->DeckEffects.Find("omens"), nullptr);
    ASSERT_EQ(labour->AlternativeRecipes.size(), 1u);
    EXPECT_EQ(labour->AlternativeRecipes[0].Chance(), 20);
    EXPECT_EQ(compendium.GetRecipeById("labour_lucky")->ActionId, "work");
    EXPECT_EQ(compendium.GetRecipeById("labour_lucky")->SlotSpecifications[0]->Label, "Tip");
    const auto rest = compendium.GetRecipeById("rest");
    EXPECT_EQ(rest->PortalEffect, PortalEffect::Grove);
    EXPECT_EQ(rest->LinkedRecipes[0].Chance(), 0); // challenges decide it
    EXPECT_EQ(rest->Label, "Rest");
    EXPECT_EQ(compendium.GetRecipeById("extra")->MaxExecutions, 0);

    const auto read = compendium.GetRecipeById("read");
    EXPECT_EQ(read->SignalEndingFlavour, EndingFlavour::Grand);
    EXPECT_EQ(read->MaxExecutions, 2);
    // The recipe refers to its internal deck by the id deck.read, here with the value 2. Together
    // with omens and rumours it makes up the three decks counted in the first test.
    EXPECT_EQ(*read->DeckEffects.Find("deck.read"), 2);
    EXPECT_EQ(read->MutationEffects.at(0), MutationEffect("lore", "vigour", 1, true));
    EXPECT_EQ(compendium.GetDeckSpecById("deck.read")->StartingCards(), std::vector<std::string>{"candle"});

    const auto omens = compendium.GetDeckSpecById("omens");
    EXPECT_EQ(*omens->DrawMessages().Find("candle"), "A flame gutters.");
    EXPECT_EQ(omens->Label(), "Omens");
    ASSERT_NE(omens->CardsInUniquenessGroup("dust"), nullptr);
    EXPECT_TRUE(compendium.GetDeckSpecById("rumours")->ResetOnExhaustion());

    const auto scholar = compendium.GetLegacyById("scholar");
    EXPECT_EQ(scholar->StartingVerbId, "study");
    EXPECT_THAT(scholar->StatusBarElements, ElementsAre("vigour", "lore"));
    EXPECT_EQ(compendium.GetLegacyById("apprentice")->StartingVerbId, "work");
    EXPECT_EQ(compendium.GetEndingById("burnout")->EndingFlavour, EndingFlavour::Grand);
    EXPECT_EQ(compendium.GetEndingById("quiet")->EndingFlavour, EndingFlavour::Melancholy);

    const auto work = compendium.GetVerbById("work");
    ASSERT_TRUE(work->PrimarySlotSpecification());
    EXPECT_EQ(work->PrimarySlotSpecification()->Label, "Effort");
    EXPECT_TRUE(compendium.GetVerbById("study")->AtStart());
    // A verb without a primary slot gives an empty result, whereas work above has one labelled
    // Effort.
    EXPECT_FALSE(compendium.GetVerbById("study")->PrimarySlotSpecification());
}

TEST_F(ContentImporterClean, LaysTheCultureOverlayOverNestedTexts) {
    Compendium compendium;
    // The capture has to start before the import, as the loop at the end searches the lines logged
    // while it ran.
    fw::ScopedLogCapture log;
    const auto messages = ContentImporter("ru").PopulateCompendium(compendium);
    EXPECT_THAT(Texts(messages, 2), ElementsAre());

    const auto notebook = compendium.GetElementById("notebook");
    EXPECT_EQ(notebook->Label, "Тетрадь");
    // This label sits inside a list and the draw message below inside a map, so both show that the
    // overlay reaches deeper than the top-level fields.
    EXPECT_EQ(notebook->ChildSlotSpecifications[0]->Label, "Поля");
    EXPECT_EQ(compendium.GetRecipeById("spark")->Label, "Искра");
    EXPECT_EQ(compendium.GetRecipeById("labour")->StartDescription, "Ты начинаешь.");
    EXPECT_EQ(compendium.GetRecipeById("labour_lucky")->Label, "Удачный день");
    EXPECT_EQ(compendium.GetRecipeById("labour_lucky")->SlotSpecifications[0]->Label, "Чаевые");
    EXPECT_EQ(*compendium.GetDeckSpecById("omens")->DrawMessages().Find("candle"), "Пламя дрожит.");
    // The default draw messages of the same deck stay in the core language, although the draw
    // messages beside them are translated.
    EXPECT_EQ(*compendium.GetDeckSpecById("omens")->DefaultDrawMessages().Find("any"), "Nothing stirs.");
    EXPECT_EQ(compendium.GetLegacyById("apprentice")->Label, "Подмастерье");
    // Files without an overlay, and an empty overlay, keep the core text.
    EXPECT_EQ(compendium.GetRecipeById("read")->Label, "Read");
    EXPECT_EQ(compendium.GetVerbById("study")->Label(), "Study");
    // The overlay of rest leaves out its start text, which is empty in the core.
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.text.find("Missing loc field [startdescription] in set [rest]"), std::string::npos);
}

TEST_F(ContentImporterClean, WithoutAnOverlayFolderKeepsTheCoreTexts) {
    Compendium compendium;
    ContentImporter("de").PopulateCompendium(compendium);
    EXPECT_EQ(compendium.GetElementById("notebook")->Label, "Notebook");
}

TEST(ContentFiles, OverlayPathChangesOnlyTheFolder) {
    // The name encore_core holds the word core twice, so a plain replacement over the whole path
    // would also give encore_ru_core_ru; only the folder may change, from core to core_ru.
    ImportContext context;
    EXPECT_EQ(ContentFiles(context, "ru").OverlayPath("recipes", "encore_core"),
              "jsonFiles/content/core_ru/recipes/encore_core");
}

TEST_F(ContentImporterClean, AsynchronousImportYieldsAndMatchesTheSynchronousOne) {
    Compendium expected;
    const auto expectedMessages = ContentImporter("ru").PopulateCompendium(expected);

    // A clock that moves 0.6 s each time it is read makes the pacer due on
    // every second check.
    double now = 0;
    // The lambda holds now by reference, so now has to outlive the importer. Successive reads give
    // 0.6, 1.2, 1.8 and so on, however fast the machine is.
    ContentImporter importer("ru", [&now] { return now += 0.6; });
    Compendium compendium;
    fw::Time::ResetForTests();
    fw::TaskHost host;
    const fw::TaskHandle task = host.Run(importer.PopulateCompendiumAsync(compendium, host));
    int frames = 0;
    // Starting the task must not fill the recipe list yet; that takes the resumes below.
    EXPECT_TRUE(compendium.GetAllRecipesAsList().empty());
    // The limit turns an import that keeps yielding without end into a failed assertion after 1000
    // frames instead of a hanging test.
    while (!task.Done() && frames < 1000) {
        fw::Time::Advance(1.0 / 60.0);
        host.Resume();
        ++frames;
    }
    ASSERT_TRUE(task.Done());
    EXPECT_GT(frames, 2); // more than the fixed yields of a stopped clock
    EXPECT_EQ(compendium.ImportMessages(), expectedMessages);
    EXPECT_EQ(RecipeIds(compendium), RecipeIds(expected));
    EXPECT_EQ(compendium.GetRecipeById("labour_lucky")->Label, "Удачный день");
    EXPECT_EQ(compendium.GetAllElementsAsDictionary().size(), expected.GetAllElementsAsDictionary().size());
    EXPECT_EQ(compendium.GetAllDeckSpecs().size(), expected.GetAllDeckSpecs().size());
}

TEST_F(ContentImporterClean, AsynchronousImportOnAStoppedClockOnlyYieldsAtItsFixedPoints) {
    // A clock that answers 5.0 at each read shows no time passing, so no yield can come from time
    // spent.
    ContentImporter importer("en", [] { return 5.0; });
    Compendium compendium;
    fw::Time::ResetForTests();
    fw::TaskHost host;
    const fw::TaskHandle task = host.Run(importer.PopulateCompendiumAsync(compendium, host));
    int frames = 0;
    while (!task.Done() && frames < 100) {
        fw::Time::Advance(1.0 / 60.0);
        host.Resume();
        ++frames;
    }
    // The loaders' first step (their lists are all there when the import
    // looks in the same frame) and the recipe list's first step.
    EXPECT_EQ(frames, 2);
    EXPECT_THAT(Texts(compendium.ImportMessages(), 0),
                ElementsAre("Total elements found: 6", "Total recipes found: 4"));
}

} // namespace
} // namespace kestal
