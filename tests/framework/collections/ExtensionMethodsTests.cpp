/*
 * Pins down the collection helpers and ManagedQueue by comparing exact results, including the
 * order of elements. The topological sort runs over a table of small graphs, then separately for
 * reported cycles, a diamond and a very long chain. The other helpers get empty, out-of-range and
 * seeded random input. The component search builds a small object tree and resets the shared
 * player loop before and after it.
 */
#include "framework/collections/ExtensionMethods.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "framework/collections/ManagedQueue.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Transform.h"

using Halvoran::ExtensionMethods;
using Strings = std::vector<std::string>;
using Graph = std::map<std::string, Strings>;

namespace {

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct SortCase {
    const char* name;
    Strings source;
    Graph dependencies;
    Strings expected;
};

class TopologicalSortTest : public ::testing::TestWithParam<SortCase> {};

TEST_P(TopologicalSortTest, EveryItemComesAfterWhatItDependsOn) {
    const auto& c = GetParam();
    // An item without an entry in the map has no dependencies, so a case lists only the items that
    // have some.
    auto sorted = ExtensionMethods::TopologicalSort(c.source, [&](const std::string& item) {
        auto it = c.dependencies.find(item);
        return it == c.dependencies.end() ? Strings{} : it->second;
    });
    EXPECT_EQ(sorted, c.expected);
}

// In "dependenciesFirst", "ui" comes first but needs "host", so "host" is placed, then "ui";
// "data" finds "host" already placed and follows. In the two-item cycle, "a" leads to "b", which
// leads back to the unfinished "a". That link is ignored, so "b" is placed before "a".
INSTANTIATE_TEST_SUITE_P(
    Orders, TopologicalSortTest,
    ::testing::Values(SortCase{"independentItemsKeepTheSourceOrder", {"c", "a", "b"}, {}, {"c", "a", "b"}},
                      SortCase{"dependenciesFirst", {"ui", "data", "host"}, {{"ui", {"host"}}, {"data", {"host"}}},
                               {"host", "ui", "data"}},
                      SortCase{"aDependencyOutsideTheSourceIsIncluded", {"a"}, {{"a", {"x"}}}, {"x", "a"}},
                      SortCase{"dependenciesInTheirListedOrder", {"a"}, {{"a", {"c", "b"}}, {"b", {"c"}}},
                               {"c", "b", "a"}},
                      SortCase{"aCycleIsCutWhereItIsMetAgain", {"a", "b"}, {{"a", {"b"}}, {"b", {"a"}}}, {"b", "a"}},
                      SortCase{"selfDependencyWithoutThrowing", {"a"}, {{"a", {"a"}}}, {"a"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The walk goes a, b, c and back to a, so "a" is the item named in the message. The graphs are
// read with at(), which throws for an unknown item, so even "base", which needs nothing, must have
// an entry.
TEST(TopologicalSortCycles, ACycleIsAnErrorNamingTheItemWhenAsked) {
    const Graph graph{{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}};
    auto dependencies = [&](const std::string& item) { return graph.at(item); };
    try {
        ExtensionMethods::TopologicalSort(Strings{"a"}, dependencies, true);
        FAIL() << "the cycle was not reported";
    } catch (const Halvoran::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Cyclic dependency found on item 'a'");
    }
    // A diamond is no cycle: reaching an item twice is fine once it is placed.
    const Graph diamond{{"top", {"left", "right"}}, {"left", {"base"}}, {"right", {"base"}}, {"base", {}}};
    // "left" places "base" first; "right" then finds it placed, which must not count as a cycle
    // although cycles are errors here.
    EXPECT_EQ(ExtensionMethods::TopologicalSort(Strings{"top"}, [&](const std::string& i) { return diamond.at(i); }, true),
              (Strings{"base", "left", "right", "top"}));
}

// The source starts with 199999, which needs 199998 and so on down to 0, so the first item alone
// leads through all 200000. A sort with one nested call per dependency would go that deep.
TEST(TopologicalSortCycles, ALongChainDoesNotExhaustTheStack) {
    std::vector<int> source;
    for (int i = 199999; i >= 0; --i) source.push_back(i);  // the first item needs all the others
    auto sorted = ExtensionMethods::TopologicalSort(
        source, [](int item) { return item == 0 ? std::vector<int>{} : std::vector<int>{item - 1}; }, true);
    ASSERT_EQ(sorted.size(), source.size());
    EXPECT_EQ(sorted.front(), 0);
    EXPECT_EQ(sorted.back(), 199999);
}

// For a list of int the empty result is 0, the type's default value.
TEST(CollectionHelpers, EmptyAndOutOfRangeInputsAreHarmless) {
    std::vector<int> empty;
    EXPECT_EQ(ExtensionMethods::PickRandom(empty), 0);
    EXPECT_EQ(ExtensionMethods::Last(empty), 0);
    std::vector<int> one{7};
    ExtensionMethods::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
    std::vector<int> list{1, 2, 3};
    // The pairs cover an index below zero, one just past the end of three elements, and a first
    // index that is too large. Each swap must leave the list as it was.
    for (auto [a, b] : {std::pair{-1, 0}, std::pair{0, 3}, std::pair{5, 1}}) ExtensionMethods::Swap(list, a, b);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
    ExtensionMethods::Swap(list, 0, 2);
    EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(ExtensionMethods::Last(list), 1);
}

TEST(CollectionHelpers, ShuffleAndPickUseTheGivenGeneratorAndKeepEveryElement) {
    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    std::mt19937 first(42);
    std::mt19937 second(42);
    auto a = list;
    auto b = list;
    ExtensionMethods::Shuffle(a, first);
    ExtensionMethods::Shuffle(b, second);
    EXPECT_EQ(a, b) << "the same generator state gives the same order";
    // Sorting the shuffled copy gives back the original list only if no element was lost or
    // doubled.
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, list);
    std::mt19937 random(7);
    // The shuffles worked on copies, so the list still holds 1 to 8 and a pick outside that range
    // can't be an element.
    for (int i = 0; i < 100; ++i) {
        const int picked = ExtensionMethods::PickRandom(list, random);
        EXPECT_GE(picked, 1);
        EXPECT_LE(picked, 8);
    }
}

TEST(CollectionHelpers, DistinctByKeepsTheFirstOfEachKeyInOrder) {
    const Strings words{"apple", "avocado", "banana", "blueberry", "cherry"};
    // The key is the first letter, so "avocado" falls to "apple" and "blueberry" to "banana".
    EXPECT_EQ(ExtensionMethods::DistinctBy(words, [](const std::string& w) { return w.front(); }),
              (Strings{"apple", "banana", "cherry"}));
    auto single = ExtensionMethods::Yield(std::string("only"));
    EXPECT_EQ(Strings(single.begin(), single.end()), Strings{"only"});
}

// An empty component that only marks objects for the search below.
class Tag : public Engine::Behaviour {};

TEST(CollectionHelpers, GetFirstComponentsTakesTheNearestPerBranch) {
    Engine::PlayerLoop::Reset();
    auto make = [](const char* name, Engine::GameObject* parent, bool tagged) {
        auto object = Engine::GameObject::Create(name);
        if (parent) object->GetTransform().SetParent(&parent->GetTransform(), false);
        if (tagged) object->AddComponent<Tag>();
        return object;
    };
    auto root = make("root", nullptr, true);
    auto a = make("a", root.Get(), true);
    make("a1", a.Get(), true);  // below a tagged child: not taken
    auto b = make("b", root.Get(), false);
    make("b1", b.Get(), true);
    make("b2", b.Get(), true);
    make("c", root.Get(), false);
    Strings names;
    // The search starts below the root, whose own tag is not in the result. It stops at "a",
    // passes through the untagged "b" to both of its children, and finds nothing under "c".
    for (auto& tag : ExtensionMethods::GetFirstComponents<Tag>(*root->GetComponent<Tag>())) names.push_back(tag->Name());
    EXPECT_EQ(names, (Strings{"a", "b1", "b2"}));
    Engine::PlayerLoop::Reset();
}

TEST(ManagedQueueTest, QueueOrderAndRemovalAnywhere) {
    Halvoran::ManagedQueue<int> queue;
    for (int value : {1, 2, 3, 2, 4, 5}) queue.Enqueue(value);
    // Removes only the first 2; the later one stays behind 3.
    EXPECT_TRUE(queue.Remove(2));
    EXPECT_FALSE(queue.Remove(9));
    EXPECT_EQ(std::vector<int>(queue.begin(), queue.end()), (std::vector<int>{1, 3, 2, 4, 5}));
    // Takes 1, 3 and 5 out of 1, 3, 2, 4, 5, and the rest keeps its order.
    queue.RemoveAllMatching([](int value) { return value % 2 == 1; });
    EXPECT_EQ(std::vector<int>(queue.List().begin(), queue.List().end()), (std::vector<int>{2, 4}));
    EXPECT_TRUE(queue.Contains(4));
    // Peek leaves the item in place, so the Dequeue that follows returns the same 2.
    EXPECT_EQ(queue.Peek(), 2);
    EXPECT_EQ(queue.Dequeue(), 2);
    EXPECT_EQ(queue.Dequeue(), 4);
    EXPECT_EQ(queue.Count(), 0u);
    EXPECT_THROW(queue.Peek(), Halvoran::InvalidOperationException);
    EXPECT_THROW(queue.Dequeue(), Halvoran::InvalidOperationException);
}

}  // namespace
