// A read keeps its maps and lists in one arena; whatever part of the tree
// outlives the rest must keep that memory alive, and copies must not share it.
#include "content/json/SimpleJsonImporter.h"
#include "tests/support/json/JsonRender.h"

#include <gtest/gtest.h>
#include <optional>

namespace kestal {
namespace {

constexpr const char* Text =
    R"({"recipes": [{"id": "a", "effects": {"x": "1"}}, {"id": "b"}], "more": {"k": "v"}})";

TEST(JsonArena, APartMovedOutOfATreeOutlivesTheRoot) {
    std::optional<JsonMap> root = SimpleJsonImporter::Import(Text, false);
    JsonList recipes = std::move(*root->Find("recipes")->AsList());
    JsonValue more = std::move(*root->Find("more"));
    root.reset();
    recipes.emplace_back(JsonMap{{"id", JsonValue("c")}});
    EXPECT_EQ(test::Render(JsonValue(std::move(recipes))), R"([{id="a";effects={x="1"}}|{id="b"}|{id="c"}])");
    EXPECT_EQ(test::Render(more), R"({k="v"})");
}

TEST(JsonArena, ACopyIsItsOwnAndTakesValuesBuiltByCode) {
    std::optional<JsonMap> root = SimpleJsonImporter::Import(Text, false);
    JsonMap copy = *root;
    (*root->Find("more")->AsMap())["added"] = JsonValue(JsonList{JsonValue("by code")});
    root.reset();
    copy.Set("more", JsonValue("replaced"));
    EXPECT_EQ(test::Render(JsonValue(std::move(copy))),
              R"({recipes=[{id="a";effects={x="1"}}|{id="b"}];more="replaced"})");
}

} // namespace
} // namespace kestal
