/*
 * Fills a builder with a small linked set of content in which the cards and the slots made here
 * all turn on one aspect.
 */
#include "tests/support/WorkshopContent.h"

#include "content/model/Element.h"
#include "content/model/Recipe.h"

namespace kestal::test {

std::shared_ptr<SlotSpecification> SlotSpec(const std::string& id, AspectsDictionary required) {
    auto spec = std::make_shared<SlotSpecification>(id);
    spec->Label = id;
    spec->Required = std::move(required);
    return spec;
}

SlotSpecification& AddWorkshop(CompendiumBuilder& content,
                               std::vector<std::shared_ptr<SlotSpecification>> lanternSlots) {
    content.AddAspect("heat");
    content.AddElement("ash", {{"heat", 1}});
    content.AddElement("secret", {{"heat", 1}}).IsHidden = true;
    content.AddElement("lantern", {{"heat", 1}}).ChildSlotSpecifications = std::move(lanternSlots);
    auto fire = SlotSpec("fire", {{"heat", 1}});
    fire->Label = "Fire";
    content.AddVerb("work").SetPrimarySlotSpecification(fire);
    Recipe& burn = content.AddRecipe("burn", "work");
    burn.Craftable = true;
    // A requirement's amount is text, unlike the whole numbers used for aspects and deck effects.
    burn.Requirements = {{"heat", "1"}};
    burn.Warmup = 30;
    burn.SlotSpecifications = {SlotSpec("tend", {{"heat", 1}})};
    burn.DeckEffects = {{"embers", 1}, {"smoke", 2}};
    // With one kind of card in each deck, the order of the draws cannot change what comes out.
    content.AddDeck("embers", {"ash"});
    content.AddDeck("smoke", {"ash"});
    content.AddLegacy("start");
    // The local pointer ends with this function, so the reference relies on the verb keeping the
    // same slot alive.
    return *fire;
}

} // namespace kestal::test
