/*
 * Checks the rules an Element applies to its own data: icon, aspects, child slots per verb, and
 * merging with a parent through InheritFrom. The merge changes the child in place and treats its
 * members differently: aspects are summed, lists are appended, the uniqueness group is replaced,
 * and texts, flags and lifetime stay as they were. MorphDetails, the entries of the triggers, are
 * checked at the end.
 */
#include "content/model/Element.h"

#include <gtest/gtest.h>

namespace kestal {
namespace {

std::shared_ptr<SlotSpecification> SlotFor(const std::string& id, const std::string& verb) {
    auto slot = std::make_shared<SlotSpecification>(id);
    slot->ForVerb = verb;
    return slot;
}

TEST(ElementTest, IconIsTheIdWhenNoneIsGiven) {
    EXPECT_EQ(Element("lantern", "", "", 0, "").Icon(), "lantern");
    EXPECT_EQ(Element("lantern", "", "", 0, "lamp").Icon(), "lamp");
}

TEST(ElementTest, AspectsIncludingSelfKeepsAnOwnLevelAndIsAFreshCopy) {
    Element plain("lantern", "", "", 0, "");
    // An element counts as one of its own aspect even if it lists none.
    EXPECT_EQ(plain.AspectsIncludingSelf(), (AspectsDictionary{{"lantern", 1}}));

    Element strong("lantern", "", "", 0, "");
    strong.Aspects.Set("light", 2);
    // An own level that is already set is kept at 3, not overwritten with 1 or raised to 4.
    strong.Aspects.Set("lantern", 3);
    auto aspects = strong.AspectsIncludingSelf();
    EXPECT_EQ(aspects, (AspectsDictionary{{"light", 2}, {"lantern", 3}}));
    aspects.Set("light", 9);
    EXPECT_EQ(strong.Aspects.AspectValue("light"), 2);
}

TEST(ElementTest, ChildSlotsForAVerbIncludeSlotsForAnyVerb) {
    Element element("lantern", "", "", 0, "");
    EXPECT_FALSE(element.HasChildSlotsForVerb("work"));
    element.ChildSlotSpecifications.push_back(SlotFor("fuel", "explore"));
    // A slot for another verb does not count, so merely having slots is not enough.
    EXPECT_FALSE(element.HasChildSlotsForVerb("work"));
    element.ChildSlotSpecifications.push_back(SlotFor("wick", "work"));
    EXPECT_TRUE(element.HasChildSlotsForVerb("work"));

    Element anyVerb("candle", "", "", 0, "");
    anyVerb.ChildSlotSpecifications.push_back(SlotFor("wick", ""));
    EXPECT_TRUE(anyVerb.HasChildSlotsForVerb("work"));
}

// Parent and child overlap on purpose in the glow aspect, the slots and the group, while "wind" is
// a trigger of the parent alone. Tests change one side before merging to reach the other cases.
class InheritFromTest : public ::testing::Test {
protected:
    InheritFromTest() : parent("light", "Light", "Parent text", 0, "sun"), child("lamp", "Lamp", "", 2, "") {
        parent.Aspects = {{"glow", 2}, {"heat", 1}};
        parent.XTriggers.Set("wind", {MorphDetails("ember")});
        parent.ChildSlotSpecifications.push_back(SlotFor("fuel", "work"));
        parent.Induces.emplace_back("spark", 50, false, std::nullopt);
        parent.UniquenessGroup = "sources";
        parent.Lifetime = 30;
        parent.IsAspect = true;
        child.Aspects = {{"glow", 1}};
        child.ChildSlotSpecifications.push_back(SlotFor("wick", ""));
        child.UniquenessGroup = "lamps";
    }

    Element parent;
    Element child;
};

TEST_F(InheritFromTest, SumsAspectsAppendsTheRestAndTakesTheGroup) {
    child.InheritFrom(parent);
    // Glow is 1 + 2 = 3; heat is missing in the child and arrives as 1.
    EXPECT_EQ(child.Aspects, (AspectsDictionary{{"glow", 3}, {"heat", 1}}));
    ASSERT_EQ(child.XTriggers.size(), 1u);
    EXPECT_EQ(child.XTriggers.Find("wind")->front().Id, "ember");
    ASSERT_EQ(child.ChildSlotSpecifications.size(), 2u);
    // The child's own slots come first and the parent's follow.
    EXPECT_EQ(child.ChildSlotSpecifications[0]->Id, "wick");
    EXPECT_EQ(child.ChildSlotSpecifications[1]->Id, "fuel");
    ASSERT_EQ(child.Induces.size(), 1u);
    EXPECT_EQ(child.Induces[0].Id(), "spark");
    EXPECT_EQ(child.UniquenessGroup, "sources");
}

TEST_F(InheritFromTest, KeepsItsOwnTextsIconFlagsAndLifetime) {
    child.InheritFrom(parent);
    EXPECT_EQ(child.Label, "Lamp");
    EXPECT_EQ(child.Description, "");
    EXPECT_EQ(child.Icon(), "lamp");
    EXPECT_FALSE(child.IsAspect);
    // The parent's 30 is not taken over.
    EXPECT_EQ(child.Lifetime, 0);
}

TEST_F(InheritFromTest, AParentWithoutGroupClearsTheChildsGroup) {
    // The group is copied even when the parent has none, so the child loses "lamps" and does not
    // keep it as a fallback.
    parent.UniquenessGroup.reset();
    child.InheritFrom(parent);
    EXPECT_FALSE(child.UniquenessGroup.has_value());
}

TEST_F(InheritFromTest, ASharedCatalystIsAnError) {
    // Both sides now react to "wind". The merge throws instead of choosing one or joining the two.
    child.XTriggers.Set("wind", {MorphDetails("smoke")});
    EXPECT_THROW(child.InheritFrom(parent), std::runtime_error);
}

TEST(MorphDetailsTest, ShortFormTransformsAtFullChance) {
    const MorphDetails morph("ash");
    EXPECT_EQ(morph.MorphEffect, MorphEffectType::Transform);
    EXPECT_EQ(morph.Chance, 100);
    EXPECT_EQ(morph.Level, 1);
    // Two separately built objects are equal, so the comparison goes by value.
    EXPECT_EQ(MorphDetails("ash", 20, MorphEffectType::Spawn, 3),
              MorphDetails("ash", 20, MorphEffectType::Spawn, 3));
}

} // namespace
} // namespace kestal
