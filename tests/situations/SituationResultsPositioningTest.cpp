#include "situations/results/SituationResultsPositioning.h"

#include "content/model/Source.h"
#include "tabletop/cards/CardTemplate.h"
#include "tests/support/CompendiumBuilder.h"
#include "tests/support/FakeElementStack.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kestal {
namespace {

// Side by side about the row's middle, first on the right, and never on
// one another: a row longer than its room shrinks until it fits, and one
// with room is drawn at the largest scale asked for.
TEST(SituationResultsPositioningTest, CardsStandSideBySideInsideTheirRoom) {
    using P = SituationResultsPositioning;
    const float card = CardTemplate::CardSize.x;
    const auto fitting = [](int count, float room) {
        return room / (static_cast<float>(count) * P::Pitch() - P::CardGap);
    };
    struct Case {
        int count;
        float room;
        float largest;
        float scale;
    };
    for (const Case& row : {Case{1, 500, 1, 1}, Case{2, 500, 1, 1}, Case{4, 500, 1, 1},
                            Case{5, 500, 1, fitting(5, 500)}, Case{8, 300, 1, fitting(8, 300)},
                            Case{2, 500, 1.25f, 1.25f}, Case{4, 500, 1.25f, fitting(4, 500)}}) {
        SCOPED_TRACE(testing::Message() << row.count << " cards in " << row.room << " up to " << row.largest);
        const float scale = P::RowScale(row.count, row.room, row.largest);
        EXPECT_FLOAT_EQ(scale, row.scale);
        const float rightmost = P::CardX(1, row.count);
        EXPECT_FLOAT_EQ(rightmost, -P::CardX(row.count, row.count)) << "about the middle";
        EXPECT_LE((2 * rightmost + card) * scale, row.room + 0.01f) << "inside the room";
        for (int place = 2; place <= row.count; ++place) {
            EXPECT_GE(P::CardX(place - 1, row.count) - P::CardX(place, row.count), card) << "no overlap";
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
