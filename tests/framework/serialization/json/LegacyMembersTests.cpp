/*
 * Pins down what is left of the older container interface beside property trees. Members that read
 * or change containers throw, the container writers give the same text as the property tree
 * writer, and handlers for container updates are never called. The converter test feeds a flat
 * list of nodes, linked by their ids, through a small provider and compares the resulting tree as
 * JSON.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/ExceptionTypes.h"
#include "framework/properties/PropertyTree.h"
#include "framework/serialization/json/GenericDataTestTypes.h"
#include "framework/serialization/json/Json.h"
#include "framework/serialization/json/JsonParser.h"
#include "framework/serialization/json/LegacyGenericDataConverter.h"
#include "support/LogCapture.h"

using Halvoran::NotSupportedException;
using Halvoran::PropertyTree;
using Halvoran::Serialization::Json::GenericObjectNode;
using Halvoran::Serialization::Json::ILegacyGenericDataProvider;
using Halvoran::Serialization::Json::Json;
using Halvoran::Serialization::Json::JsonParser;
using Halvoran::Serialization::Json::LegacyGenericDataConverter;

TEST(LegacyMembersTest, ContainerMembersAreNotSupported) {
    PropertyTree tree;
    std::size_t end = 0;
    // The calls are wrapped in functions so that each runs inside its own EXPECT_THROW, and one
    // that fails to throw does not keep the rest from being tested. The name tells which one it
    // was.
    const std::vector<std::pair<const char*, std::function<void()>>> members = {
        {"Containers", [&] { (void)tree.Containers(); }},
        {"SetContainers", [&] { tree.SetContainers({}); }},
        {"ContainsContainerKey", [&] { (void)tree.ContainsContainerKey("a"); }},
        {"AddContainer", [&] { (void)tree.AddContainer("a", nullptr); }},
        {"RemoveContainer", [&] { (void)tree.RemoveContainer("a"); }},
        {"GetContainer", [&] { (void)tree.GetContainer("a"); }},
        {"Json::GetContainerFromJson", [] { (void)Json::GetContainerFromJson("{}"); }},
        {"JsonParser::ParseJsonToContainer", [&] { (void)JsonParser::ParseJsonToContainer("{}", 0, end); }},
    };
    for (const auto& [name, call] : members) EXPECT_THROW(call(), NotSupportedException) << name;
    // The adding and setting members must throw without leaving a property behind.
    EXPECT_TRUE(tree.Properties().Empty());
}

TEST(LegacyMembersTest, ContainerWritersWriteThePropertyTree) {
    auto tree = Json::GetPropertyTreeFromJson(R"({"a":1,"b":{"c":"d"}})");
    EXPECT_EQ(Json::GetJsonFromContainer(tree), R"({"a":1,"b":{"c":"d"}})");
    EXPECT_EQ(JsonParser::GetJsonFromContainer(tree), R"({"a":1,"b":{"c":"d"}})");
    // Both writers get the same second argument, which shows that the container writer honours it
    // too.
    EXPECT_EQ(Json::GetJsonFromContainer(tree, true), Json::GetJsonFromPropertyTree(tree, true));
}

namespace {

// Hands out references to its own vectors, so it must outlive any use of them. The test fills both
// directly.
class LegacyNodes : public ILegacyGenericDataProvider {
public:
    std::vector<GenericObjectNode> roots;
    std::vector<GenericObjectNode> all;
    const std::vector<GenericObjectNode>& RootGenericObjects() const override { return roots; }
    const std::vector<GenericObjectNode>& GenericObjects() const override { return all; }
};

}  // namespace

// The path zoo/star turns into nested levels, and each child goes under the key given in its
// parent's link. A type is stored as core_InstanceType and a plain value as core_InstanceValue.
// The list value of g-toys is parsed instead, so its elements "0" and "1" stand beside the type.
TEST(LegacyGenericDataConverterTest, FlatNodeListBecomesAGenericDataTree) {
    LegacyNodes nodes;
    nodes.all = {
        {"g-star", "zoo/star", "", "Zoo.Dog, Zoo", {{"name", "g-name"}, {"toys", "g-toys"}, {"ghost", "g-none"}}},
        {"g-name", "zoo/star/name", "rex", "", {}},
        {"g-toys", "zoo/star/toys", R"(["ball","bone"])", "System.Collections.Generic.List`1", {}},
        {"g-rank", "rank", "7", "", {}},
        // A node that names itself as its child is entered once.
        {"g-loop", "loop", "", "", {{"self", "g-loop"}}},
    };
    // The roots are copies picked by index, so this must follow the filling of the full list, and
    // a node inserted there shifts the indexes. Their order is the order of zoo, rank and loop in
    // the output.
    nodes.roots = {nodes.all[0], nodes.all[3], nodes.all[4]};
    TestSupport::LogCapture log;

    auto tree = LegacyGenericDataConverter::ConvertLegacyGenericDataToContainer(nodes);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(Json::GetJsonFromPropertyTree(tree),
              R"({"zoo":{"star":{"core_InstanceType":"Zoo.Dog, Zoo",)"
              R"("name":{"core_InstanceValue":"rex"},)"
              R"("toys":{"core_InstanceType":"System.Collections.Generic.List`1","0":"ball","1":"bone"}}},)"
              R"("rank":{"core_InstanceValue":"7"},"loop":{"self":{}}})");
    // The missing child is logged once and left out of the tree, while its siblings are still
    // converted.
    EXPECT_EQ(log.Count("Generic object node g-none not found for child ghost"), 1);
}

// Subscribing returns an empty token, and neither way of announcing an update calls the handler.
// Removing with that empty token must still be accepted, so callers can keep their subscribe and
// unsubscribe pairs.
TEST(LegacyMembersTest, NodeContainerUpdatedKeepsNoHandler) {
    GenericDataTests::ZooConfigNode node;
    int calls = 0;
    const Halvoran::EventToken token = node.AddContainerUpdatedHandler([&] { ++calls; });
    EXPECT_FALSE(token);
    node.UpdatedExternally();
    node.OnOwnerContainerUpdated();
    node.RemoveContainerUpdatedHandler(token);
    EXPECT_EQ(calls, 0);
}
