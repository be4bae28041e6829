#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/properties/PropertyTree.h"
#include "framework/serialization/json/Json.h"
#include "framework/serialization/json/JsonProperty.h"

// Code holds on to leaves of a parsed configuration (and subscribes to them) across later
// patches: a merge must change those very objects, never swap them for new ones.
namespace {

using Halvoran::PropertyTree;
using Halvoran::Serialization::Json::Json;
using Halvoran::Serialization::Json::JsonObjectType;
using Halvoran::Serialization::Json::JsonProperty;

TEST(JsonMergeIdentityTest, ALeafHandedOutBeforeAMergeIsTheSameObjectAfterIt) {
    const auto tree = Json::GetPropertyTreeFromJson(R"({"a":1,"s":{"b":"x","keep":true},"list":[1,2]})");
    const auto a = tree->GetProperty("a");
    const auto b = tree->GetProperty("s/b");
    const auto keep = tree->GetProperty("s/keep");
    const auto second = tree->GetProperty("list/1");
    ASSERT_TRUE(a && b && keep && second);
    std::vector<std::string> seen;
    auto onA = a->ValueChanged().Subscribe([&](const std::string& value) { seen.push_back("a=" + value); });
    auto onB = b->ValueChanged().Subscribe([&](const std::string& value) { seen.push_back("b=" + value); });

    const auto patch = Json::GetPropertyTreeFromJson(R"({"a":"2","s":{"b":"y","c":3},"list":[1,5],"n":4})");
    const auto patchLeafN = patch->GetProperty("n");
    tree->Update(patch);

    EXPECT_EQ(tree->GetProperty("a"), a);
    EXPECT_EQ(tree->GetProperty("s/b"), b);
    EXPECT_EQ(tree->GetProperty("s/keep"), keep);
    EXPECT_EQ(tree->GetProperty("list/1"), second);
    EXPECT_EQ(a->Value(), "2");
    EXPECT_EQ(b->Value(), "y");
    EXPECT_EQ(second->Value(), "5");
    // Deeper levels raise their leaf events first.
    EXPECT_EQ(seen, (std::vector<std::string>{"b=y", "a=2"}));
    // A new entry is the patch's own leaf; a patched leaf takes the patch's written form.
    EXPECT_EQ(tree->GetProperty("n"), patchLeafN);
    EXPECT_EQ(std::dynamic_pointer_cast<JsonProperty>(a)->ObjectType(), JsonObjectType::String);
    EXPECT_EQ(Json::GetJsonFromPropertyTree(tree), R"({"a":"2","n":4,"s":{"b":"y","keep":true,"c":3},"list":[1,5]})");
}

}  // namespace
