/*
 * Describes one small, fixed set of content on the builder, whose entries refer to each other by
 * string id. Changing an id here means changing it wherever another entry or a test names it.
 */
#include "tests/support/SaveFixtureContent.h"

namespace kestal::test {

void AddSaveFixtureContent(CompendiumBuilder& content) {
    content.AddAspect("lore");
    content.AddAspect("inked");
    content.AddElement("fragment", {{"lore", 1}});
    content.AddElement("insight");
    content.AddElement("knife");
    content.AddElement("tome").Unique = true;
    Element& reason = content.AddElement("reason");
    reason.Lifetime = 30;
    // The decay target is named by id only, and the element itself is added just below.
    reason.DecayTo = "fatigue";
    content.AddElement("fatigue");
    content.AddElement("r1");
    content.AddElement("r2");
    content.AddElement("toolkit").ChildSlotSpecifications.push_back(
        std::make_shared<SlotSpecification>("tools"));
    // r1 and r2 are in both decks, while the unique tome is in this one alone.
    content.AddDeck("rumours", {"r1", "r2", "tome"});
    content.AddDeck("omens", {"r1", "r2"});
    content.AddVerb("study").SetPrimarySlotSpecification(std::make_shared<SlotSpecification>("primary"));
    Recipe& study = content.AddRecipe("study_a", "study");
    study.Craftable = true;
    study.Warmup = 10;
    study.Label = "Studying the fragments";
    study.SlotSpecifications.push_back(std::make_shared<SlotSpecification>("ongoing"));
    // L1 names a starting verb and L2 sets none, so both cases are there to play on.
    content.AddLegacy("L1").StartingVerbId = "study";
    content.AddLegacy("L2");
    content.AddEnding("drowned");
}

} // namespace kestal::test
