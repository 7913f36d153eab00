/*
 * Checks a string-keyed map that keeps insertion order, erases lazily and adds a hash index once
 * it is large enough. The parameterised tests repeat the same steps at several sizes, so that the
 * small and the indexed form must give equal answers. A long random run then compares the map with
 * a plain list that erases at once. Order is checked through iteration, and lookups through Find,
 * Contains and Take.
 */
#include "content/util/OrderedMap.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace kestal {
namespace {

using Map = OrderedMap<int>;

// Keys run from k0 upwards, and each value equals the number in its key, so a lookup that lands on
// the wrong entry shows up as a wrong value.
Map Numbered(int count) {
    Map map;
    for (int i = 0; i < count; ++i)
        map.Set("k" + std::to_string(i), i);
    return map;
}

// Collects the keys by iterating, so erased entries that have not been squeezed out yet would show
// up here if iteration failed to skip them.
std::vector<std::string> Keys(const Map& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map)
        keys.push_back(key);
    return keys;
}

// Erased entries are squeezed out lazily; every answer must be the same as
// if they had gone at once, on both sides of the hash-index threshold and
// whether the squeeze has happened yet or not.
class OrderedMapErasing : public testing::TestWithParam<int> {};

TEST_P(OrderedMapErasing, AnswersAsIfErasedEntriesWereGoneAtOnce) {
    const int count = GetParam();
    Map map = Numbered(count);
    std::vector<std::string> expected;
    // Every third key goes, starting with k0. With 12 entries that removes k0, k3, k6 and k9 and
    // leaves eight, so the gaps are spread through the storage and not gathered at one end.
    for (int i = 0; i < count; ++i) {
        const std::string key = "k" + std::to_string(i);
        if (i % 3 == 0)
            ASSERT_TRUE(map.Erase(key));
        else
            expected.push_back(key);
    }
    // Erasing twice must report false, even while the dead entry may still occupy its place.
    EXPECT_FALSE(map.Erase("k0"));
    EXPECT_EQ(map.size(), expected.size());
    EXPECT_FALSE(map.Contains("k3"));
    EXPECT_EQ(map.Find("k3"), nullptr);

    // A key set again after its erasure goes to the end.
    map.Set("k3", 33);
    expected.push_back("k3");
    EXPECT_EQ(Keys(map), expected);
    // The two loops cover the surviving keys, those whose number leaves remainder 1 or 2 when
    // divided by 3.
    for (int i = 1; i < count; i += 3)
        EXPECT_EQ(*map.Find("k" + std::to_string(i)), i);
    for (int i = 2; i < count; i += 3)
        EXPECT_EQ(*map.Find("k" + std::to_string(i)), i);
    EXPECT_EQ(*map.Find("k3"), 33);

    // Lookups still land on the right entries once they have moved.
    if (count > 1) {
        // k1 outlived the first round in each map with more than one entry. One key leaves and one
        // arrives, so the size still equals that of the expected list.
        map.Erase("k1");
        map.Set("late", -1);
        EXPECT_EQ(*map.Find("late"), -1);
        EXPECT_EQ(Keys(map).back(), "late");
        EXPECT_EQ(map.size(), expected.size());
    }
}

TEST_P(OrderedMapErasing, CopiesAndComparisonsSeeOnlyLiveEntries) {
    const int count = GetParam();
    Map map = Numbered(count);
    map.Erase("k0");
    Map same = Numbered(count);
    same.Erase("k0");
    // Both maps went through the same steps; the erased k0 must count neither in the comparison
    // nor in the size.
    EXPECT_EQ(map, same);

    Map copy = map;
    Map assigned;
    assigned = map;
    // Construction and assignment are separate operations, so both copies are checked, including
    // that the erased key does not come back through a copied index.
    for (const Map* each : {&copy, &assigned}) {
        EXPECT_EQ(each->size(), static_cast<std::size_t>(count - 1));
        EXPECT_EQ(Keys(*each), Keys(map));
        EXPECT_EQ(each->Find("k0"), nullptr);
    }

    Map moved = std::move(map);
    EXPECT_EQ(moved, copy);
    EXPECT_TRUE(map.empty()); // NOLINT(bugprone-use-after-move): a moved-from map is empty
    EXPECT_EQ(map.begin(), map.end());
}

TEST_P(OrderedMapErasing, ErasingEveryKeyLeavesAnEmptyMapThatFillsAgain) {
    const int count = GetParam();
    Map map = Numbered(count);
    // Erases from the back, so k0 goes last and the map passes through every smaller size down to
    // none.
    for (int i = count - 1; i >= 0; --i)
        map.Erase("k" + std::to_string(i));
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.begin(), map.end());
    // Refilling by assignment shows that nothing left over from the erased entries disturbs the
    // new contents.
    map = Numbered(count);
    EXPECT_EQ(map.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(*map.Find("k" + std::to_string(count - 1)), count - 1);
}

// Size 1 becomes empty as soon as k0 goes, the middle sizes lie around the point where the index
// appears, and 300 is well past it. GoogleTest combines tests and parameters when it starts, so
// the test defined below this line runs with these sizes too.
INSTANTIATE_TEST_SUITE_P(AroundTheIndexThreshold, OrderedMapErasing, testing::Values(1, 12, 17, 24, 300));

TEST_P(OrderedMapErasing, TakeHandsBackTheValueAndErasesTheKey) {
    const int count = GetParam();
    Map map = Numbered(count);
    EXPECT_EQ(map.Take("k0"), 0);
    EXPECT_FALSE(map.Contains("k0"));
    // The second Take gives nullopt, which cannot be confused with the stored value 0 that the
    // first one returned.
    EXPECT_EQ(map.Take("k0"), std::nullopt);
    EXPECT_EQ(map.size(), static_cast<std::size_t>(count - 1));
}

// Random sets, erases (by key and by entry), takes and lookups against a plain list of pairs, so
// that the hash index's probing and slot shifting are checked on mixes no
// hand-written case reaches. Few distinct keys make sure keys come back
// after their erasure.
TEST(OrderedMapTest, RandomChangesAnswerLikeAPlainList) {
    std::vector<std::pair<std::string, int>> model;
    const auto inModel = [&](const std::string& key) {
        return std::find_if(model.begin(), model.end(),
                            [&](const auto& entry) { return entry.first == key; });
    };
    Map map;
    // A fixed seed makes each run identical, so the step number in a failure leads back to the
    // same state. The arithmetic wraps around, which is well defined for unsigned numbers, and the
    // shift drops the low bits, the least random ones in a generator of this kind.
    std::uint32_t state = 12345;
    const auto next = [&](std::uint32_t below) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % below;
    };
    for (int step = 0; step < 20000; ++step) {
        // The first half draws from 60 keys, so the same ones are erased and set again often; the
        // second half draws from 400, which lets the map grow larger.
        const std::string key = "key" + std::to_string(next(step < 10000 ? 60 : 400));
        // This iterator is valid only until the model changes, so each branch uses it before or as
        // its one change, and the probes below search again.
        const auto found = inModel(key);
        switch (next(5)) {
        case 0:
        case 1:
            map.Set(key, step);
            // Setting a key that is present changes its value but not its place, so the model
            // writes in place and appends only new keys.
            if (found != model.end())
                found->second = step;
            else
                model.emplace_back(key, step);
            break;
        case 2:
            ASSERT_EQ(map.Erase(key), found != model.end()) << key;
            if (found != model.end())
                model.erase(found);
            break;
        case 3:
            if (auto* entry = map.FindEntry(key)) {
                ASSERT_NE(found, model.end()) << key;
                // The value is compared before EraseEntry, since the entry may not be read
                // afterwards.
                ASSERT_EQ(entry->second, found->second);
                map.EraseEntry(entry);
                model.erase(found);
            } else {
                ASSERT_EQ(found, model.end()) << key;
            }
            break;
        default:
            if (found == model.end()) {
                ASSERT_EQ(map.Take(key), std::nullopt) << key;
            } else {
                ASSERT_EQ(map.Take(key), found->second) << key;
                model.erase(found);
            }
        }
        // One probe is drawn from all 400 keys and the other is the key just changed. In the first
        // half, keys from 60 up have never been set, so most random probes there test the search
        // for an absent key.
        for (const std::string& probe : {"key" + std::to_string(next(400)), key}) {
            const auto expected = inModel(probe);
            const int* value = map.Find(probe);
            ASSERT_EQ(value != nullptr, expected != model.end()) << probe << " at step " << step;
            if (value) {
                ASSERT_EQ(*value, expected->second);
            }
        }
        ASSERT_EQ(map.size(), model.size());
        // Comparing the whole order costs time in proportion to the size, so it is done on 40 of
        // the 20000 steps.
        if (step % 500 == 0) {
            ASSERT_TRUE(std::equal(map.begin(), map.end(), model.begin(), model.end()));
        }
    }
}

// An empty key must not double as the mark of an erased entry. After its erasure, indexing inserts
// it anew at the end, behind "a".
TEST(OrderedMapTest, AnEmptyKeyIsAKeyLikeAnyOther) {
    Map map{{"", 1}, {"a", 2}};
    EXPECT_TRUE(map.Erase(""));
    EXPECT_FALSE(map.Contains(""));
    map[""] = 3;
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"a", ""}));
}

} // namespace
} // namespace kestal
