/*
 * Reads JSON of no fixed type into a GeneralObject and checks the values by kind, key and
 * position. The tests go through Read(), which parses a text and hands back the object by value.
 * They cover the mapping of JSON kinds, the write back to identical text, and a type name in the
 * data being kept as ordinary text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/FrameworkTypes.h"
#include "framework/serialization/json/GeneralObject.h"
#include "framework/serialization/json/Json.h"
#include "framework/utility/ReflectionUtility.h"
#include "support/LogCapture.h"

using Halvoran::Serialization::Json::GeneralObject;
using Halvoran::Serialization::Json::Json;
using Kind = GeneralObject::Kind;

namespace {

class GeneralObjectTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Halvoran::RegisterFoundationTypes(Halvoran::Utility::ReflectionUtility::Registry()); }
    TestSupport::LogCapture log;
};

// Gives a default GeneralObject where the reader returns a null pointer, so a test fails on its
// own expectations rather than on a null dereference here.
GeneralObject Read(const std::string& json) {
    auto read = Json::DeserializeFromString<GeneralObject>(json);
    return read ? *read : GeneralObject{};
}

}  // namespace

TEST_F(GeneralObjectTest, ObjectsBecomeDictionariesAndArraysLists) {
    const GeneralObject read =
        Read(R"({"name":"ann","level":3,"ratio":0.5,"on":true,"none":null,"tags":["a",1,[false]],"inner":{"x":-2}})");
    // ASSERT, because the lookups below dereference what Find returns, and Find gives nullptr for
    // a key that is not there.
    ASSERT_EQ(read.GetKind(), Kind::Dictionary);
    // Keys come back in the order of the text, not sorted.
    EXPECT_EQ(read.Keys(), (std::vector<std::string>{"name", "level", "ratio", "on", "none", "tags", "inner"}));
    EXPECT_EQ(read.Find("name")->AsText(), "ann");
    // A number without a fraction is an Integer: 3 is checked as one here, while 0.5 is read
    // through AsNumber.
    EXPECT_EQ(read.Find("level")->GetKind(), Kind::Integer);
    EXPECT_EQ(read.Find("level")->AsInteger(), 3);
    EXPECT_EQ(read.Find("ratio")->AsNumber(), 0.5);
    EXPECT_TRUE(read.Find("on")->AsBoolean());
    // A key that holds null and a missing key differ: the first gives a pointer to a null object,
    // the second gives nullptr.
    EXPECT_TRUE(read.Find("none")->IsNull());
    EXPECT_EQ(read.Find("missing"), nullptr);

    // A reference into `read`, valid because `read` lives to the end of the test.
    const GeneralObject& tags = *read.Find("tags");
    ASSERT_EQ(tags.GetKind(), Kind::List);
    // Leaves and nested lists keep the array's order.
    ASSERT_EQ(tags.Elements().size(), 3u);
    EXPECT_EQ(tags.Elements()[0].AsText(), "a");
    EXPECT_EQ(tags.Elements()[1].AsInteger(), 1);
    ASSERT_EQ(tags.Elements()[2].GetKind(), Kind::List);
    EXPECT_FALSE(tags.Elements()[2].Elements()[0].AsBoolean());
    EXPECT_EQ(read.Find("inner")->Find("x")->AsInteger(), -2);

    // Elements keep their places even where a nested value comes before a plain one.
    const GeneralObject mixed = Read(R"([{"a":1},2])");
    ASSERT_EQ(mixed.GetKind(), Kind::List);
    ASSERT_EQ(mixed.Elements().size(), 2u);
    EXPECT_EQ(mixed.Elements()[0].Find("a")->AsInteger(), 1);
    EXPECT_EQ(mixed.Elements()[1].AsInteger(), 2);
    // A kind that does not match is a cast error, not a silent default.
    EXPECT_THROW((void)read.Find("name")->AsInteger(), Halvoran::InvalidCastException);
}

TEST_F(GeneralObjectTest, WritesBackTheSameJson) {
    // The texts carry no blanks, since the result must match character for character. They hold
    // both an empty list and an empty dictionary, which must stay distinct, and the second text
    // has a list at the top level.
    for (const char* json : {R"({"a":"t","b":12,"c":1.25,"d":false,"e":null,"f":[1,"x",{"g":[]}],"h":{}})",
                             R"([3,[],{"k":"v"}])"}) {
        EXPECT_EQ(Json::SerializeToString(Read(json)), json);
    }
}

// A type named in the data makes no object of that type: the read is by shape.
TEST_F(GeneralObjectTest, NamedTypeInTheDataIsJustAnEntry) {
    const GeneralObject read = Read(R"({"core_InstanceType":"Halvoran.PropertyTree, Halvoran","v":1})");
    ASSERT_EQ(read.GetKind(), Kind::Dictionary);
    // The same key names the type to create when a typed field is read; here its value is only
    // text, and `v` beside it is read as usual.
    EXPECT_EQ(read.Find("core_InstanceType")->AsText(), "Halvoran.PropertyTree, Halvoran");
    EXPECT_EQ(read.Find("v")->AsInteger(), 1);
}
