// Decimals, GUIDs, byte arrays, type objects and arrays of any rank in the object mapping.

#include <gtest/gtest.h>

#include "base/Guid.h"
#include "base/RectangularArray.h"
#include "base/numbers/Decimal.h"
#include "framework/serialization/json/Json.h"
#include "framework/serialization/json/JsonSerializer.h"
#include "framework/serialization/json/MappingTestTypes.h"
#include "support/LogCapture.h"

namespace {

using Halvoran::Decimal;
using Halvoran::Guid;
using Halvoran::RectangularArray;
using Halvoran::Reflection::TypeObject;
using Halvoran::Reflection::TypeOf;
using Halvoran::Serialization::Json::Json;
using Halvoran::Serialization::Json::JsonSerializer;
using Halvoran::Serialization::Json::SerializeToJsonAsStringAttribute;

// One field for each value kind under test. price and quoted have the same type and differ only by
// the mark, which puts the second in quotes. The fields have no initializers here, so a new record
// starts with what their own types construct.
struct Kinds {
    Decimal price;
    Decimal quoted;
    Guid id;
    std::vector<std::uint8_t> blob;
    TypeObject kind;
    RectangularArray<std::int32_t, 2> grid;
    RectangularArray<std::int32_t, 3> cube;
    HALVORAN_FIELDS(Kinds) {
        HALVORAN_FIELD(price);
        HALVORAN_FIELD(quoted).Mark<SerializeToJsonAsStringAttribute>();
        HALVORAN_FIELD(id);
        HALVORAN_FIELD(blob);
        HALVORAN_FIELD(kind);
        HALVORAN_FIELD(grid);
        HALVORAN_FIELD(cube);
    }
};

class ValueKindMappingTest : public ::testing::Test {
protected:
    // The shared types are needed here too: the kind field is tested with Rock, whose name has to
    // resolve when it is read back.
    static void SetUpTestSuite() {
        MappingTests::RegisterMappingTypes();
        Halvoran::Utility::ReflectionUtility::Registry().Class<Kinds>("MappingTests.Kinds", MappingTests::TestAssembly);
    }
    TestSupport::LogCapture log;
};

using Grid = RectangularArray<std::int32_t, 2>;
using Cube = RectangularArray<std::int32_t, 3>;
using Row = RectangularArray<std::string, 1>;

TEST_F(ValueKindMappingTest, ArraysOfAnyRankWriteNestedRowMajorAndReadBack) {
    Grid grid({2, 2});
    grid[{0, 0}] = 1;
    grid[{0, 1}] = 2;
    grid[{1, 0}] = 3;
    grid[{1, 1}] = 4;
    Cube cube({2, 3, 2});
    // Flat counts in row-major order, the last index running fastest. With lengths 2, 3 and 2,
    // item {1, 0, 0} is number 1*3*2 = 6, which opens the second block of the expected text.
    for (std::size_t i = 0; i < cube.Count(); ++i) cube.Flat(i) = static_cast<std::int32_t>(i);
    Row row({2});
    // The second item is left unset and is written as an empty string.
    row.Flat(0) = "a";

    // The reads below take their input from the expected column by index, so the first three rows
    // must keep their order. An array of lengths 0 and 3 is written as "[]", which no longer tells
    // the second length.
    const struct {
        const char* what;
        std::string written;
        std::string expected;
    } cases[] = {
        {"2x2", Json::SerializeToString(grid), "[[1,2],[3,4]]"},
        {"2x3x2", Json::SerializeToString(cube), "[[[0,1],[2,3],[4,5]],[[6,7],[8,9],[10,11]]]"},
        {"rank 1", Json::SerializeToString(row), R"(["a",""])"},
        {"empty", Json::SerializeToString(Grid({0, 3})), "[]"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.written, c.expected) << c.what;

    EXPECT_EQ(*Json::DeserializeFromString<Grid>(cases[0].expected), grid);
    EXPECT_EQ(*Json::DeserializeFromString<Cube>(cases[1].expected), cube);
    EXPECT_EQ(*Json::DeserializeFromString<Row>(cases[2].expected), row);

    // The lengths come from the first row; a shorter row leaves its missing items at zero.
    auto ragged = Json::DeserializeFromString<Grid>("[[1,2,3],[4]]");
    ASSERT_TRUE(ragged);
    // Two rows of three, so Flat(3) is row 1, column 0, and Flat(5) is row 1, column 2, which the
    // text does not give.
    EXPECT_EQ(ragged->GetLengths(), (Grid::Lengths{2, 3}));
    EXPECT_EQ(ragged->Flat(3), 4);
    EXPECT_EQ(ragged->Flat(5), 0);
}

TEST_F(ValueKindMappingTest, RecordOfValueKindsWritesTheirTextForms) {
    Kinds kinds;
    // The trailing zero is part of the value's text and must survive both ways.
    kinds.price = Decimal::Parse("-12.50");
    kinds.quoted = Decimal::Parse("0.1");
    // Given in capitals; the written form is lower case.
    kinds.id = Guid::Parse("0F8FAD5B-D9CB-469F-A165-70867728950E");
    // Bytes are written as a list of numbers, [0,255], like any other list.
    kinds.blob = {0, 255};
    kinds.kind = TypeObject{&TypeOf<MappingTests::Rock>()};
    kinds.grid = RectangularArray<std::int32_t, 2>({1, 2});
    // Second item of the only row, hence [[0,5]]; the first stays at zero.
    kinds.grid.Flat(1) = 5;
    const std::string json = Json::SerializeToString(kinds);
    EXPECT_EQ(json,
              R"({"price":-12.50,"quoted":"0.1","id":"0f8fad5b-d9cb-469f-a165-70867728950e","blob":[0,255],)"
              R"("kind":"MappingTests.Rock, Halvoran.Tests","grid":[[0,5]],"cube":[]})");

    auto back = Json::DeserializeFromString<Kinds>(json);
    ASSERT_TRUE(back);
    // Compared as text, so that a result of -12.5 would fail.
    EXPECT_EQ(back->price.ToString(), "-12.50");
    EXPECT_EQ(back->quoted, Decimal::Parse("0.1"));
    EXPECT_EQ(back->id, kinds.id);
    EXPECT_EQ(back->blob, kinds.blob);
    EXPECT_EQ(back->kind, kinds.kind);
    EXPECT_EQ(back->grid, kinds.grid);
    // The empty "cube":[] has to read without a message as well.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ValueKindMappingTest, UnreadableValueKindsLogAndFallBack) {
    // No type has been set, so kind is written as null.
    Kinds none;
    EXPECT_NE(Json::SerializeToString(none).find(R"("kind":null)"), std::string::npos);

    // price, id and kind cannot be read and log one line each. The null for grid is accepted
    // quietly and leaves an empty array, which is why three errors are expected and not four.
    auto read = Json::DeserializeFromString<Kinds>(
        R"({"price":"1e40","id":"not a guid","kind":"No.Such.Type, Nowhere","grid":null})");
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->price.IsZero());
    EXPECT_TRUE(read->id.IsEmpty());
    EXPECT_EQ(read->kind.type, nullptr);
    EXPECT_EQ(read->grid.Count(), 0u);
    std::size_t parseErrors = 0;
    for (const auto& entry : log.Entries()) {
        // Counts only messages that begin with this text, not those that merely contain it.
        if (entry.message.find("Can't parse and match type for field: ") == 0) ++parseErrors;
    }
    EXPECT_EQ(parseErrors, 3u);

    // This overload takes the type and a pointer to the value separately, for callers that know
    // the type only at run time.
    EXPECT_EQ(JsonSerializer::ObjectValueToString(TypeOf<Decimal>(), &read->price), "0");
    // Commas between groups of digits are accepted on reading but are not part of the value's own
    // text.
    const auto thousands = Json::DeserializeFromString<Kinds>(R"({"price":"1,234.5"})");
    EXPECT_EQ(thousands->price.ToString(), "1234.5");
}

}  // namespace
