#include "situations/results/SituationResultsPositioning.h"

#include "content/model/Source.h"
#include "tests/support/CompendiumBuilder.h"
#include "tests/support/FakeElementStack.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kestal {
namespace {

TEST(SituationResultsPositioningTest, CardsShareTheRowFromTheRightToTheAnchor) {
    struct Case {
        int count;
        float available;
        std::vector<float> xs;
    };
    for (const Case& row : {Case{4, 400, {150, 100, 50, 0}}, Case{1, 400, {0}}, Case{2, 300, {75, 0}}}) {
        SCOPED_TRACE(row.count);
        for (int place = 1; place <= row.count; ++place) {
            EXPECT_FLOAT_EQ(SituationResultsPositioning::CardX(place, row.count, row.available),
                            row.xs[static_cast<std::size_t>(place - 1)]);
        }
    }
}

// Fresh cards that keep come first, then fresh cards that decay, then the
// cards that come back from the slots, each group in its arrival order.
TEST(SituationResultsPositioningTest, FreshCardsThatKeepLeadTheRow) {
    test::CompendiumBuilder content;
    content.AddElement("ember").Lifetime = 30;
    content.AddElement("coin");
    content.AddElement("tool");
    const std::shared_ptr<Compendium> compendium = content.Build();
    const auto stack = [&](const std::string& id, std::shared_ptr<Source> source) {
        auto made = std::make_shared<test::FakeElementStack>(compendium, nullptr);
        made->Populate(id, 1, std::move(source));
        return std::shared_ptr<IElementStack>(made);
    };
    const std::vector<std::shared_ptr<IElementStack>> arrived{
        stack("tool", Source::Existing()), stack("ember", Source::Fresh()), stack("coin", Source::Fresh()),
        stack("tool", nullptr), stack("coin", Source::Fresh())};

    std::vector<std::string> order;
    for (const auto& shown : SituationResultsPositioning::SortedForDisplay(arrived)) {
        order.push_back(shown->EntityId());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"coin", "coin", "ember", "tool", "tool"}));
    EXPECT_EQ(SituationResultsPositioning::SortedForDisplay(arrived)[3], arrived[0]);
}

} // namespace
} // namespace kestal
