/*
 * Checks the order TopologicalSort gives when an item's dependencies come from a callback. The
 * parameterized cases compare whole results for small string graphs, cycles included, and leave
 * out the third argument. The separate tests pass true for it, which turns a cycle into an
 * exception, and also sort a diamond and a very long chain.
 */
#include "framework/collections/ListExtensions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/ExceptionTypes.h"
#include "support/CaseNames.h"

using Halvoran::ExtensionMethods;
using Strings = std::vector<std::string>;
using Graph = std::map<std::string, Strings>;

namespace {

struct SortCase {
    const char* name;
    Strings source;
    // Maps an item to the items that must come before it.
    Graph dependencies;
    Strings expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the struct's raw bytes.
void PrintTo(const SortCase& c, std::ostream* out) { *out << c.name; }

class TopologicalSortTest : public ::testing::TestWithParam<SortCase> {};

TEST_P(TopologicalSortTest, EveryItemComesAfterWhatItDependsOn) {
    const auto& c = GetParam();
    auto sorted = ExtensionMethods::TopologicalSort(c.source, [&](const std::string& item) {
        auto it = c.dependencies.find(item);
        // An item without an entry has no dependencies, so a graph lists only items that need
        // something.
        return it == c.dependencies.end() ? Strings{} : it->second;
    });
    EXPECT_EQ(sorted, c.expected);
}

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
    TestSupport::NameField());

TEST(TopologicalSortCycles, ACycleIsAnErrorNamingTheItemWhenAsked) {
    const Graph graph{{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}};
    // at() throws for an unlisted item, so the graph needs an entry for each item reached.
    auto dependencies = [&](const std::string& item) { return graph.at(item); };
    try {
        ExtensionMethods::TopologicalSort(Strings{"a"}, dependencies, true);
        FAIL() << "the cycle was not reported";
    } catch (const Halvoran::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Cyclic dependency found on item 'a'");
    }
    // A diamond is no cycle: reaching an item twice is fine once it is placed.
    const Graph diamond{{"top", {"left", "right"}}, {"left", {"base"}}, {"right", {"base"}}, {"base", {}}};
    EXPECT_EQ(ExtensionMethods::TopologicalSort(Strings{"top"}, [&](const std::string& i) { return diamond.at(i); }, true),
              (Strings{"base", "left", "right", "top"}));
}

// Each item needs the one below it, so placing 199999 means following the chain down to 0; a
// recursive visit would take a stack frame per item.
TEST(TopologicalSortCycles, ALongChainDoesNotExhaustTheStack) {
    std::vector<int> source;
    for (int i = 199999; i >= 0; --i) source.push_back(i);  // the first item needs all the others
    auto sorted = ExtensionMethods::TopologicalSort(
        source, [](int item) { return item == 0 ? std::vector<int>{} : std::vector<int>{item - 1}; }, true);
    // Stops on a wrong size, because front() and back() of an empty vector are undefined.
    ASSERT_EQ(sorted.size(), source.size());
    EXPECT_EQ(sorted.front(), 0);
    EXPECT_EQ(sorted.back(), 199999);
}

}  // namespace
