#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/properties/PropertyTree.h"
#include "framework/properties/PropertyTreeTestSupport.h"
#include "framework/serialization/json/Json.h"
#include "framework/serialization/json/JsonProperty.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"

// A parsed tree keeps its leaves as plain text until code reaches one; from then on that leaf
// is an object like any other. Nothing a caller can see may tell the two states apart.
namespace {

using Halvoran::PropertyTree;
using Halvoran::Serialization::Json::Json;
using Halvoran::Serialization::Json::JsonObjectType;
using Halvoran::Serialization::Json::JsonProperty;
using PropertyTreeTestSupport::Describe;
using PropertyTreeTestSupport::ErrorPolicyScope;

// Reaches every leaf of every level, which makes each leaf's object.
void MakeEveryLeaf(const PropertyTree& tree) {
    for (const auto& [key, leaf] : tree.Properties()) ASSERT_TRUE(leaf) << key;
    for (const auto& [key, subTree] : tree.PropertyTrees()) MakeEveryLeaf(*subTree);
}

TEST(JsonPlainLeafTest, EveryWayToALeafHandsOutTheSameObjectAndItsChangesAreWritten) {
    const auto tree = Json::GetPropertyTreeFromJson(R"({"n":1.50,"s":"x","list":[true,null,"q"]})");
    const auto n = tree->GetProperty("n");
    ASSERT_TRUE(n);
    EXPECT_EQ(*tree->Properties().Find("n"), n);
    EXPECT_EQ(tree->Properties().ValueAt(0), n);
    EXPECT_EQ((*tree->Properties().begin()).second, n);
    EXPECT_EQ(tree->GetProperty("n", "unused"), n);
    const auto typed = std::dynamic_pointer_cast<JsonProperty>(n);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->ObjectType(), JsonObjectType::Number);
    EXPECT_EQ(n->Value(), "1.50");

    const auto element = tree->GetProperty("list/2");
    ASSERT_TRUE(element);
    EXPECT_EQ(tree->GetPropertyTree("list")->GetProperty("2"), element);

    std::vector<std::string> seen;
    auto subscription = n->ValueChanged().Subscribe([&](const std::string& value) { seen.push_back(value); });
    n->SetValue("2");
    element->SetValue("r\"");
    EXPECT_EQ(seen, std::vector<std::string>{"2"});
    // A number stays unquoted, a string is escaped; the untouched leaves are written from text.
    EXPECT_EQ(Json::GetJsonFromPropertyTree(tree), R"({"n":2,"s":"x","list":[true,null,"r\""]})");
}

struct SameTextCase {
    const char* name;
    const char* json;
};

class JsonPlainLeafTextTest : public ::testing::TestWithParam<SameTextCase> {};

// The writer and the deserializer read plain entries without making them; the text must be the
// same as from the made leaves.
TEST_P(JsonPlainLeafTextTest, WritingGivesTheSameTextBeforeAndAfterTheLeavesAreMade) {
    const auto tree = Json::GetPropertyTreeFromJson(GetParam().json);
    const std::string plain = Json::GetJsonFromPropertyTree(tree);
    MakeEveryLeaf(*tree);
    EXPECT_EQ(Json::GetJsonFromPropertyTree(tree), plain);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, JsonPlainLeafTextTest,
    ::testing::Values(SameTextCase{"Kinds", R"({"s":"a\"b\\c\u00e9\n","i":-12,"d":1.5e-3,"t":true,"f":false,"z":null})"},
                      SameTextCase{"NestedArrays", R"([[1,[2,"3"]],{"k":[{},[]]},"end"])"},
                      SameTextCase{"LeavesBeforeTrees", R"({"o":{"x":1},"a":2,"l":[{"y":"z"},3]})"},
                      SameTextCase{"KeyStringsInArrays", R"([1,{"m":0}"k":"v"])"},
                      SameTextCase{"LoggedNonValue", R"({"bare":word,"n":1})"}),
    TestSupport::NameField());

TEST(JsonPlainLeafTest, AMergeSharesTheNewLeavesWithThePatchThoughNobodyAskedForThemBefore) {
    const auto tree = Json::GetPropertyTreeFromJson(R"({"a":1,"s":{"b":"x"}})");
    const auto patch = Json::GetPropertyTreeFromJson(R"({"a":1,"s":{"b":"y","c":3},"n":[4]})");
    tree->Update(patch);

    const auto c = tree->GetProperty("s/c");
    ASSERT_TRUE(c);
    EXPECT_EQ(patch->GetProperty("s/c"), c);
    EXPECT_EQ(tree->GetProperty("n/0"), patch->GetProperty("n/0"));
    c->SetValue("5");
    EXPECT_EQ(patch->GetProperty("s/c")->Value(), "5");
    // The patched leaf took the text; the patch's own leaf stays a separate object.
    EXPECT_NE(tree->GetProperty("s/b"), patch->GetProperty("s/b"));
    EXPECT_EQ(tree->GetProperty("s/b")->Value(), "y");
    EXPECT_EQ(Json::GetJsonFromPropertyTree(tree), R"({"a":1,"s":{"b":"y","c":5},"n":[4]})");
}

TEST(JsonPlainLeafTest, KeysThatClashInAnObjectAreRefusedAsBefore) {
    struct Case {
        const char* json;
        const char* tree;
        int refusals;
    };
    // A key that is a path is tested through the path, as every add of a tree does.
    const Case cases[] = {
        {R"({"a":1,"a":2})", "{a:N'1'}", 1},
        {R"({"a":{},"a":2})", "{a:{}}", 1},
        {R"({"a":2,"a":{}})", "{a:N'2'}", 1},
        {R"({"a":{"b":{}},"a/b":1})", "{a:{b:{}}}", 1},
        {R"({"a":{"b":1},"a/b":2})", "{a/b:N'2',a:{b:N'1'}}", 0},
        // One path names one node, whichever of the two is read first.
        {R"({"a/b":1,"a":{"b":{}}})", "{a/b:N'1'}", 1},
        {R"({"a/b":{},"a/b":1})", "{a/b:{}}", 1},
    };
    ErrorPolicyScope policy(false);
    for (const auto& c : cases) {
        TestSupport::LogCapture log;
        const auto tree = Json::GetPropertyTreeFromJson(c.json);
        EXPECT_EQ(Describe(*tree), c.tree) << c.json;
        EXPECT_EQ(log.Count(Engine::LogType::Error, "already exists in the property tree"), c.refusals)
            << c.json;
    }
}

}  // namespace
