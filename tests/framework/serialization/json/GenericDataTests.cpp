/*
 * Tests the path by which a node's generic fields reach JSON: FillGenericDataForObject copies
 * field values into the node's property tree, and the JSON writer then takes those fields from the
 * tree, not from the members. The round-trip cases clear the members between the two steps, so a
 * value in the output must have come from the tree. Other tests look at what happens without
 * generic data, with a bad stored value or outside a node that can keep such data. The rest check
 * the raw tree, the classing of fields and the paths carried in the arguments.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/reflection/TypeOf.h"
#include "framework/serialization/json/GenericDataTestTypes.h"
#include "framework/serialization/json/Json.h"
#include "framework/serialization/json/JsonSerializer.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"

using namespace GenericDataTests;
using Engine::LogType;
using Halvoran::Reflection::TypeOf;
using Halvoran::Serialization::Json::Json;
using Halvoran::Serialization::Json::JsonSerializationArgs;
using Halvoran::Serialization::Json::JsonSerializer;
using Halvoran::Serialization::Json::SerializationSupport;

namespace {

class GenericDataTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterGenericDataTypes(); }
    TestSupport::LogCapture log;
};

// The node's generic data after FillGenericDataForObject, with the fields it came from cleared,
// so that only generic data can bring the values back.
void FillAndClear(ZooConfigNode& node, const std::function<void(ZooConfigNode&)>& clear) {
    // The fill has to come before the clear, as it takes the values the fields hold at that
    // moment.
    JsonSerializer::FillGenericDataForObject(node, TypeOf<ZooConfigNode>(), &node, *node.GenericData());
    clear(node);
}

// One field's way through the test: `set` gives it a value, `clear` takes the value away after the
// fill, `written` must occur in the JSON, and `check` looks at the node read back from that JSON.
struct RoundTripCase {
    std::string name;
    std::function<void(ZooConfigNode&)> set;
    std::function<void(ZooConfigNode&)> clear;
    std::string written;
    std::function<void(const ZooConfigNode&)> check;
};

const std::vector<RoundTripCase> roundTripCases = {
    {"Object",
     [](ZooConfigNode& n) {
         auto dog = std::make_shared<Dog>();
         // Neither value is Dog's default: the list case below shows an untouched Dog as "rex",
         // aged 3. A Dog that was merely created again would fail the check.
         dog->name = "ace";
         dog->age = 5;
         n.star = dog;
     },
     [](ZooConfigNode& n) { n.star = nullptr; },
     R"("star":{"core_InstanceType":"MappingTests.Dog, Halvoran.Tests","name":"ace","age":5})",
     [](const ZooConfigNode& n) {
         // The member is a pointer to IAnimal, so the cast shows that the concrete type came back,
         // not just an animal.
         auto dog = std::dynamic_pointer_cast<Dog>(n.star);
         // A failed ASSERT leaves this lambda only, which is enough to guard the dereferences
         // below; the test body carries on after it.
         ASSERT_NE(dog, nullptr);
         EXPECT_EQ(dog->name, "ace");
         EXPECT_EQ(dog->age, 5);
     }},
    {"List",
     [](ZooConfigNode& n) { n.animals = {std::make_shared<Cat>(), std::make_shared<Dog>()}; },
     [](ZooConfigNode& n) { n.animals.clear(); },
     R"("animals":[{"core_InstanceType":"MappingTests.Cat, Halvoran.Tests","lives":9},)"
     R"({"core_InstanceType":"MappingTests.Dog, Halvoran.Tests","name":"rex","age":3}])",
     [](const ZooConfigNode& n) {
         ASSERT_EQ(n.animals.size(), 2u);
         EXPECT_NE(std::dynamic_pointer_cast<Cat>(n.animals[0]), nullptr);
         EXPECT_NE(std::dynamic_pointer_cast<Dog>(n.animals[1]), nullptr);
     }},
    {"Dictionary",
     [](ZooConfigNode& n) {
         n.feedings.Set("lunch", 2);
         // The quotes inside the key show that keys are escaped as well as values: the text has to
         // contain night \"late\".
         n.feedings.Set("night \"late\"", 1);
     },
     [](ZooConfigNode& n) { n.feedings.Clear(); },
     R"("feedings":{"lunch":2,"night \"late\"":1})",
     [](const ZooConfigNode& n) {
         ASSERT_EQ(n.feedings.Count(), 2u);
         EXPECT_EQ(n.feedings.At("lunch"), 2);
         EXPECT_EQ(n.feedings.At("night \"late\""), 1);
     }},
    {"PlainValue", [](ZooConfigNode& n) { n.rank = 7; }, [](ZooConfigNode& n) { n.rank = 0; }, R"("rank":7)",
     [](const ZooConfigNode& n) { EXPECT_EQ(n.rank, 7); }},
};

// Registers the types again for its own suite, so either suite can run alone. When both run,
// RegisterGenericDataTypes() is called twice in one process.
class GenericDataRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {
protected:
    static void SetUpTestSuite() { RegisterGenericDataTypes(); }
    TestSupport::LogCapture log;
};

}  // namespace

TEST_P(GenericDataRoundTripTest, FieldIsWrittenFromGenericDataAndReadsBack) {
    const RoundTripCase& c = GetParam();
    ZooConfigNode node;
    c.set(node);
    FillAndClear(node, c.clear);
    // The fill has to mark the node as changed, as the UpdateIfDirty() call further down depends
    // on that mark.
    EXPECT_TRUE(node.IsDirty());

    const std::string json = Json::SerializeToString(node);
    // Looks for a part of the text, because the node writes its other fields around the one under
    // test.
    EXPECT_NE(json.find(c.written), std::string::npos) << json;
    auto read = Json::DeserializeFromString<ZooConfigNode>(json);
    ASSERT_NE(read, nullptr);
    c.check(*read);

    // The generic data also survives the node's stored text.
    node.UpdateIfDirty();
    // The stored text becomes a string member of a small JSON object: Escape deals with the quotes
    // and backslashes inside it, and Enquote puts the outer quotes on.
    const std::string stored =
        R"({"serializedGenericData":)" + Json::Enquote(Json::Escape(node.SerializedGenericData())) + "}";
    auto loaded = Json::DeserializeFromString<ZooConfigNode>(stored);
    ASSERT_NE(loaded, nullptr);
    // The loaded node was given nothing but the stored text, so finding the field in its JSON
    // shows that the value came through that text.
    const std::string again = Json::SerializeToString(*loaded);
    EXPECT_NE(again.find(c.written), std::string::npos) << again;
    // Looks at errors only; a warning does not fail a case.
    EXPECT_TRUE(log.Messages(LogType::Error).empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, GenericDataRoundTripTest, ::testing::ValuesIn(roundTripCases),
                         TestSupport::NameField());

TEST_F(GenericDataTest, MissingGenericDataWritesNullAndPlainFieldsStayFieldBacked) {
    ZooConfigNode node;
    node.visitors = 12;
    // The member holds a Cat but no fill has run, so the writer finds no generic data and writes
    // null. `visitors` is not generic and is written from the member.
    node.animals = {std::make_shared<Cat>()};
    const std::string json = Json::SerializeToString(node);
    EXPECT_NE(json.find(R"("visitors":12,"star":null,"animals":null,"feedings":null,"rank":null)"), std::string::npos)
        << json;
    auto read = Json::DeserializeFromString<ZooConfigNode>(json);
    ASSERT_NE(read, nullptr);
    // A null read into an int field leaves it at its initial 0.
    EXPECT_EQ(read->rank, 0);
    EXPECT_EQ(read->star, nullptr);
}

TEST_F(GenericDataTest, GenericFieldOutsideAProviderLogsAndWritesNull) {
    Loose loose;
    loose.pet = std::make_shared<Cat>();
    // Loose has nowhere to keep generic data, so the Cat in `pet` is not written: the result is
    // null and one error, not an exception.
    EXPECT_EQ(Json::SerializeToString(loose), R"({"pet":null})");
    EXPECT_EQ(log.Count(LogType::Error, "Could not serialize generic data of the "), 1);
}

TEST_F(GenericDataTest, StoredValueThatIsNoNumberIsLoggedNotWritten) {
    ZooConfigNode node;
    // Puts text into the tree by hand where the int field `rank` expects a number. The writer
    // gives null for that field and logs, and the rest of the node is still written.
    node.GetOrCreateGenericData("rank")->AddOrUpdateProperty("core_InstanceValue", "seven");
    const std::string json = Json::SerializeToString(node);
    EXPECT_NE(json.find(R"("rank":null)"), std::string::npos) << json;
    EXPECT_EQ(log.Count(LogType::Error, "Unable to serialize generic object object seven of type "), 1);
}

TEST_F(GenericDataTest, GenericDataTreeHoldsTypesValuesAndIndexedElements) {
    ZooConfigNode node;
    node.star = std::make_shared<Cat>();
    // A list with one null element: it becomes an empty entry that holds place 0, with a warning,
    // so later elements would keep their indices.
    node.animals = {nullptr};
    node.opened = Halvoran::DateTime(2024, 5, 1, 8, 30, 0);
    JsonSerializer::FillGenericDataForObject(node, TypeOf<ZooConfigNode>(), &node, *node.GenericData());
    // Shows the tree itself, not the node's JSON. Plain values are kept as text under
    // core_InstanceValue, so 9 appears as "9", and `visitors`, an unmarked int, is absent.
    EXPECT_EQ(Json::GetJsonFromPropertyTree(node.GenericData()),
              R"({"star":{"core_InstanceType":"MappingTests.Cat, Halvoran.Tests","lives":{"core_InstanceValue":"9"}},)"
              R"("animals":[{}],"feedings":{},"rank":{"core_InstanceValue":"0"},)"
              R"("opened":{"core_InstanceValue":"2024-05-01T08:30:00"}})");
    EXPECT_EQ(log.Count(LogType::Warning, "Array element is null"), 1);
}

TEST_F(GenericDataTest, SerializationSupportByFieldType) {
    const auto& type = TypeOf<ZooConfigNode>();
    const struct {
        const char* field;
        SerializationSupport expected;
    } cases[] = {
        {"visitors", SerializationSupport::EngineAsset},
        {"star", SerializationSupport::CoreGeneric},
        {"feedings", SerializationSupport::CoreGeneric},
        {"opened", SerializationSupport::CoreGeneric},
    };
    for (const auto& c : cases) {
        const auto* field = type.FindField(c.field);
        ASSERT_NE(field, nullptr) << c.field;
        EXPECT_EQ(JsonSerializer::GetSerializationSupportForField(*field), c.expected) << c.field;
    }
    const auto& zoo = TypeOf<Zoo>();
    // Zoo is a type from the mapping tests: two of its fields fall on different sides, so the
    // answer depends on the field and not on the class.
    EXPECT_EQ(JsonSerializer::GetSerializationSupportForField(*zoo.FindField("animals")),
              SerializationSupport::CoreGeneric);
    EXPECT_EQ(JsonSerializer::GetSerializationSupportForField(*zoo.FindField("keeperDog")),
              SerializationSupport::EngineAsset);
}

TEST_F(GenericDataTest, GoDeeperJoinsSegmentsWithSlashes) {
    JsonSerializationArgs args;
    EXPECT_EQ(args.GoDeeper("star").currentPath, "star");
    // Starts again from `args` and gets no "star/" in front, so GoDeeper returns a new value and
    // leaves the one it is called on unchanged. The index 2 becomes a segment like a name.
    EXPECT_EQ(args.GoDeeper("animals").GoDeeper(std::size_t{2}).GoDeeper("name").currentPath, "animals/2/name");
    auto shared = std::make_shared<std::string>();
    args.builder = shared;
    // The copy points to the same string, so what a deeper level appends lands in the one shared
    // text.
    EXPECT_EQ(args.GoDeeper("x").builder, shared);
}
