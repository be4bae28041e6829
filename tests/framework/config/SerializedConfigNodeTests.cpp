/*
 * Checks a config node that keeps a JSON tree as text inside one of its string members. Each test
 * reads the node out of a real Config and then works on the tree: parsing on demand, lookup by
 * slash-separated path, creation of missing levels and writing back to text, which happens only
 * for a node marked dirty.
 */
#include <gtest/gtest.h>

#include "framework/config/ConfigTestSupport.h"
#include "framework/serialization/json/InvalidJsonFormatException.h"

namespace ConfigTests {
namespace {

class SerializedConfigNodeTest : public ConfigFixture {
protected:
    // Places memberJson under the key "generic", so it has to be a complete JSON object. The
    // config is kept in the fixture and therefore outlives the node held by the test.
    std::shared_ptr<GenericNode> Read(const std::string& memberJson) {
        config_ = std::make_shared<Config>(*Tree(R"({"generic":)" + memberJson + "}"));
        return config_->GetConfigNode<GenericNode>("generic");
    }
    std::shared_ptr<Config> config_;
};

TEST_F(SerializedConfigNodeTest, GenericDataIsReadFromTheStoredTextOnFirstUse) {
    auto node = Read(R"({"level":2,"serializedGenericData":"{\"a\":{\"b\":{\"c\":1}}}"})");
    ASSERT_TRUE(node);
    EXPECT_EQ(node->level, 2);
    auto data = node->GenericData();
    // The same pointer on the second call shows that the parsed tree is kept, so changes made
    // through it are not lost to a new parse.
    EXPECT_EQ(node->GenericData(), data);
    EXPECT_EQ(JsonOf(*node->GetGenericData("a/b")), R"({"c":1})");
    EXPECT_FALSE(node->GetGenericData("a/missing/c"));
    EXPECT_FALSE(node->GetGenericData("a/b/c"));  // a value, not a level
}

TEST_F(SerializedConfigNodeTest, CreatedLevelsAreWrittenBackOnlyWhenDirty) {
    auto node = Read(R"({"serializedGenericData":"{\"a\":{}}"})");
    auto created = node->GetOrCreateGenericData("a/x/y");
    ASSERT_TRUE(created);
    EXPECT_EQ(node->GetGenericData("a/x/y"), created);
    created->AddProperty("v", "1");

    // Adding levels and properties does not mark the node dirty by itself, so this call leaves the
    // stored text as it was.
    node->UpdateIfDirty();
    EXPECT_EQ(node->SerializedGenericData(), R"({"a":{}})");

    EXPECT_TRUE(node->isUpToDateWithConfig);
    // Marking dirty also clears isUpToDateWithConfig. OnBeforeSerialize then writes the tree to
    // text and clears the dirty flag.
    node->MarkDirty();
    EXPECT_FALSE(node->isUpToDateWithConfig);
    node->OnBeforeSerialize();
    EXPECT_FALSE(node->IsDirty());
    EXPECT_EQ(node->SerializedGenericData(), R"({"a":{"x":{"y":{"v":"1"}}}})");
}

TEST_F(SerializedConfigNodeTest, ALevelHeldByAValueCannotBeCreated) {
    auto node = Read(R"({"serializedGenericData":"{\"a\":5}"})");
    std::shared_ptr<PropertyTree> created;
    // Both outcomes are accepted. If the call throws, the assignment never takes place and created
    // stays null, just as when the clash is merely reported; either way the value 5 must survive.
    try {
        created = node->GetOrCreateGenericData("a/b");
    } catch (const Halvoran::ArgumentException&) {
        // the error policy may throw the clash instead of reporting it
    }
    EXPECT_FALSE(created);
    EXPECT_EQ(JsonOf(*node->GenericData()), R"({"a":5})");
}

TEST_F(SerializedConfigNodeTest, MalformedStoredTextIsReportedNotReplaced) {
    auto node = Read(R"({"serializedGenericData":"{\"a\":"})");
    EXPECT_THROW(node->GenericData(), Halvoran::Serialization::Json::InvalidJsonFormatException);
    // No tree could be parsed, so even a dirty node has nothing to write and must keep the damaged
    // text instead of overwriting it with an empty tree.
    node->MarkDirty();
    node->UpdateIfDirty();
    EXPECT_EQ(node->SerializedGenericData(), R"({"a":)");
}

}  // namespace
}  // namespace ConfigTests
