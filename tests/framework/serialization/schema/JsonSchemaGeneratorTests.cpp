/*
 * Checks the schemas that JsonSchemaGenerator::Generate builds through both of its overloads. One
 * test compares a whole type, serialized to text, with a stored fixture; the other passes a map of
 * names to types and looks at single entries. The suite set-up registers the mapping types and
 * Kennel before either test asks for a schema.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/serialization/json/Json.h"
#include "framework/serialization/json/MappingTestTypes.h"
#include "framework/serialization/schema/JsonSchemaGenerator.h"

using namespace MappingTests;
using Halvoran::Serialization::Schema::JsonSchemaGenerator;
using Halvoran::Serialization::Schema::Schema;

namespace SchemaTests {

struct Kennel {
    std::string title = "k";
    std::int32_t size = 2;
    Speed speed = Speed::Slow;
    Tint tint = Tint::Red;
    std::vector<double> weights;
    std::shared_ptr<IAnimal> resident;
    Halvoran::OrderedMap<std::string, std::int64_t> visits;

    HALVORAN_FIELDS(Kennel) {
        // The one field with an attribute, so the golden text covers an explicitly named field
        // beside unmarked ones.
        HALVORAN_FIELD(title).Mark<SerializeToJsonAsAttribute>("name");
        HALVORAN_FIELD(size);
        HALVORAN_FIELD(speed);
        HALVORAN_FIELD(tint);
        HALVORAN_FIELD(weights);
        HALVORAN_FIELD(resident);
        HALVORAN_FIELD(visits);
    }
};

}  // namespace SchemaTests

namespace {

class JsonSchemaGeneratorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterMappingTypes();
        Halvoran::Utility::ReflectionUtility::Registry().Class<SchemaTests::Kennel>("SchemaTests.Kennel", TestAssembly);
    }
};

// Without HALVORAN_SOURCE_DIR the path starts at the working directory, as in
// "./tests/fixtures/schema/Kennel.schema.json". A file that can't be opened gives an empty string,
// not an error, which is why the caller asserts that the text isn't empty.
std::string ReadFixture(const std::string& name) {
    const char* root = std::getenv("HALVORAN_SOURCE_DIR");
    std::ifstream file(std::string(root ? root : ".") + "/tests/fixtures/schema/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

TEST_F(JsonSchemaGeneratorTest, OneTypeMatchesTheGoldenSchema) {
    const Schema schema = JsonSchemaGenerator::Generate(Halvoran::Reflection::TypeOf<SchemaTests::Kennel>());
    const std::string expected = ReadFixture("Kennel.schema.json");
    ASSERT_FALSE(expected.empty()) << "fixture missing";
    // The comparison is on exact text, so field order and indentation count too. The fixture ends
    // with a line break that the serializer doesn't write; it is added here.
    EXPECT_EQ(Json::SerializeToString(schema, true) + "\n", expected);
}

TEST_F(JsonSchemaGeneratorTest, NamedTypesBecomeFieldsWithReferences) {
    Halvoran::OrderedMap<std::string, const Halvoran::Reflection::TypeInfo*> named;
    named.Set("count", &Halvoran::Reflection::TypeOf<std::uint16_t>());
    named.Set("ratios", &Halvoran::Reflection::TypeOf<std::vector<float>>());
    named.Set("pet", &Halvoran::Reflection::TypeOf<std::shared_ptr<IAnimal>>());
    const Schema schema = JsonSchemaGenerator::Generate(named);

    ASSERT_EQ(schema.fields.Count(), 3u);
    EXPECT_EQ(schema.fields.At("count").possibleTypesId, "ushort");
    // The field holds just the id; the description of the list sits in schema.types under that
    // same id.
    EXPECT_EQ(schema.fields.At("ratios").possibleTypesId, "List<float>");
    EXPECT_EQ(schema.types.At("List<float>").element, "float");
    EXPECT_EQ(schema.types.At("List<float>").type, "array");
    // A pointer to an interface lists the concrete types it may hold, and the vector comparison
    // fixes their order.
    EXPECT_EQ(schema.fields.At("pet").possibleTypes, (std::vector<std::string>{"MappingTests.Dog", "MappingTests.Cat"}));
    EXPECT_EQ(schema.types.At("MappingTests.IAnimal").type, "object");
    EXPECT_TRUE(schema.fields.At("pet").fieldInfo.empty());
}
