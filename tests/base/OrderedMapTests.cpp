#include "base/OrderedMap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/CaseNames.h"

using Halvoran::OrderedMap;

namespace {

template <typename V>
std::vector<std::string> Keys(const OrderedMap<std::string, V>& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}

}  // namespace

// Sizes on both sides of the point where the hash index takes over.
class OrderedMapSizeTest : public ::testing::TestWithParam<int> {};

TEST_P(OrderedMapSizeTest, KeepsInsertionOrderAndFindsEveryKeyThroughRemovals) {
    const int count = GetParam();
    OrderedMap<std::string, int> map;
    std::vector<std::string> expected;
    // Keys in an order unrelated to their sorting or hashing.
    for (int i = 0; i < count; ++i) {
        const std::string key = "k" + std::to_string((i * 7919) % 1009);
        ASSERT_TRUE(map.TryAdd(key, i));
        expected.push_back(key);
    }
    EXPECT_EQ(Keys(map), expected);

    // Remove every third entry; the rest keep their order and stay reachable.
    for (int i = count - 1; i >= 0; i -= 3) {
        ASSERT_TRUE(map.Remove(expected[i]));
        EXPECT_FALSE(map.Remove(expected[i]));
        expected.erase(expected.begin() + i);
    }
    EXPECT_EQ(Keys(map), expected);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(map.IndexOf(expected[i]), i) << expected[i];
        EXPECT_EQ(map.KeyAt(i), expected[i]);
    }
    EXPECT_FALSE(map.ContainsKey("absent"));
    EXPECT_EQ(map.Find("absent"), nullptr);
}

// A builder appends without the index; lookups, adds and removals afterwards see every entry.
TEST_P(OrderedMapSizeTest, EntriesAppendedUncheckedAreFoundByLaterLookupsAndWrites) {
    const int count = GetParam();
    OrderedMap<std::string, int> map;
    std::vector<std::string> expected;
    for (int i = 0; i < count; ++i) {
        map.AppendUnchecked(std::to_string(i), i);
        expected.push_back(std::to_string(i));
    }
    EXPECT_EQ(Keys(map), expected);
    for (int i = 0; i < count; ++i) ASSERT_EQ(map.IndexOf(std::to_string(i)), static_cast<std::size_t>(i));
    EXPECT_FALSE(map.TryAdd("0", -1));

    // More unchecked entries after the index was built, then ordinary writes on top.
    map.AppendUnchecked("x", -2);
    map.AppendUnchecked("y", -3);
    ASSERT_TRUE(map.TryAdd("z", -4));
    EXPECT_FALSE(map.TryAdd("x", 0));
    ASSERT_TRUE(map.Remove("y"));
    ASSERT_NE(map.Find("x"), nullptr);
    EXPECT_EQ(*map.Find("x"), -2);
    EXPECT_EQ(map.IndexOf("z"), static_cast<std::size_t>(count) + 1);
    EXPECT_EQ(map.Find("y"), nullptr);
    EXPECT_EQ(*map.Find(std::to_string(count - 1)), count - 1);
}

// Copies and moves each keep a working index of their own; a moved-from map is empty and usable.
TEST_P(OrderedMapSizeTest, CopiesAndMovesFindEveryKeyOnTheirOwn) {
    const int count = GetParam();
    OrderedMap<std::string, int> original;
    for (int i = 0; i < count; ++i) original.AppendUnchecked(std::to_string(i), i);
    ASSERT_TRUE(original.TryAdd("extra", -1));

    OrderedMap<std::string, int> copy(original);
    ASSERT_TRUE(original.Remove("0"));
    ASSERT_TRUE(copy.TryAdd("copied", -2));
    for (int i = 0; i < count; ++i) ASSERT_EQ(copy.IndexOf(std::to_string(i)), static_cast<std::size_t>(i));
    EXPECT_EQ(copy.IndexOf("extra"), static_cast<std::size_t>(count));
    EXPECT_FALSE(original.ContainsKey("copied"));

    OrderedMap<std::string, int> assigned;
    assigned.TryAdd("gone", 0);
    assigned = copy;
    EXPECT_FALSE(assigned.ContainsKey("gone"));
    EXPECT_EQ(assigned.IndexOf("copied"), static_cast<std::size_t>(count) + 1);

    OrderedMap<std::string, int> moved(std::move(copy));
    EXPECT_EQ(*moved.Find("extra"), -1);
    EXPECT_TRUE(copy.Empty());
    EXPECT_FALSE(copy.ContainsKey("extra"));
    ASSERT_TRUE(copy.TryAdd("again", 1));
    EXPECT_EQ(copy.IndexOf("again"), 0u);

    assigned = std::move(moved);
    EXPECT_EQ(*assigned.Find(std::to_string(count - 1)), count - 1);
    EXPECT_TRUE(moved.Empty());
    EXPECT_EQ(moved.Find("extra"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sizes, OrderedMapSizeTest, ::testing::Values(1, 8, 9, 17, 300),
                         TestSupport::ParamText());

TEST(OrderedMapTest, WritesKeepPositionsAndRefusalsKeepArguments) {
    OrderedMap<std::string, std::unique_ptr<int>> map;
    map.TryAdd(std::string("a"), std::make_unique<int>(1));
    map.TryAdd(std::string("b"), std::make_unique<int>(2));

    auto refused = std::make_unique<int>(3);
    std::string key = "a";
    EXPECT_FALSE(map.TryAdd(std::move(key), std::move(refused)));
    // A refused add leaves what it was given to the caller.
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(key, "a");

    map.Set("a", std::make_unique<int>(10));
    map.Set("c", std::make_unique<int>(30));
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(*map.At("a"), 10);
    EXPECT_EQ(map["d"], nullptr);
    EXPECT_EQ(map.Count(), 4u);
    EXPECT_THROW(map.At("missing"), Halvoran::KeyNotFoundException);
    map.Clear();
    EXPECT_TRUE(map.Empty());
    EXPECT_FALSE(map.ContainsKey("a"));
}
