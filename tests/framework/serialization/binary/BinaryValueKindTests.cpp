// Decimals, GUIDs, byte arrays, type objects and arrays of any rank in the binary form, against
// bytes built by hand from the layout.

#include <gtest/gtest.h>

#include <functional>

#include "base/Guid.h"
#include "base/RectangularArray.h"
#include "base/numbers/Decimal.h"
#include "framework/serialization/binary/BinarySerializer.h"
#include "framework/serialization/binary/BinaryTestBytes.h"
#include "framework/serialization/binary/BinaryTestTypes.h"

namespace BinaryTests {
namespace {

using Halvoran::Decimal;
using Halvoran::Guid;
using Halvoran::RectangularArray;
using Halvoran::Reflection::TypeObject;
using Halvoran::Reflection::TypeOf;
using Halvoran::Serialization::BinarySerializer;

// Registered by the fixture below, as it exists just in this file. The defaulted comparison takes
// in each member, so one EXPECT_EQ checks the whole record.
struct ValueKinds {
    Decimal price;
    Guid id;
    std::vector<std::uint8_t> blob;
    TypeObject kind;
    RectangularArray<std::int32_t, 2> grid;
    RectangularArray<std::string, 1> row;
    friend bool operator==(const ValueKinds&, const ValueKinds&) = default;
    HALVORAN_FIELDS(ValueKinds) {
        HALVORAN_FIELD(price);
        HALVORAN_FIELD(id);
        HALVORAN_FIELD(blob);
        HALVORAN_FIELD(kind);
        HALVORAN_FIELD(grid);
        HALVORAN_FIELD(row);
    }
};

constexpr std::string_view ArrayOfInt32Rank2 = "System.Int32[,], mscorlib";

// Writes each index as 1 and then one byte, which is the form for indexes from 1 to 255. An index
// of 0 is a single zero byte, hence RootHeader.
Bytes Header(std::uint8_t code, std::uint8_t name, std::uint8_t type) {
    return {code, 0x01, name, 0x01, type};
}
// A header whose name and type indexes are both 0 (the root).
Bytes RootHeader(std::uint8_t code) { return {code, 0x00, 0x00}; }

// Zero takes one byte and other values two: 0 gives 00 and 3 gives 01 03. The cast keeps a single
// byte, so pass small non-negative values.
Bytes Compact(std::int32_t value) {
    if (value == 0) return {0x00};
    return {0x01, static_cast<std::uint8_t>(value)};
}

// Relies on the order of the caller's tables: the empty name has to be entry 1 and the none type
// entry 2. Int32Item(5) ends in 05 00 00 00, lowest byte first; with the upper three bytes fixed
// at zero, it holds for 0 to 255.
Bytes Int32Item(std::int32_t value) {
    // Unnamed item (name 1, the empty name) of the expected type (the none type, index 2).
    return Cat({Header(0x06, 1, 2), {0x01}, {static_cast<std::uint8_t>(value), 0x00, 0x00, 0x00}});
}

class BinaryValueKindTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterBinaryTestTypes();
        Halvoran::Utility::ReflectionUtility::Registry().Class<ValueKinds>("BinaryTests.ValueKinds", TestAssembly);
    }

    // Compares the writer with the hand-built bytes, then reads those bytes and not the writer's
    // output, so the same mistake in writer and reader cannot cancel out. ASSERT_TRUE leaves just
    // this helper, which is enough to keep the null pointer from being followed.
    template <typename T>
    static void ExpectGoldenRoundTrip(const T& value, const Bytes& golden) {
        EXPECT_EQ(BinarySerializer::Serialize(value), golden);
        auto back = BinarySerializer::Deserialize<T>(golden);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, value);
    }
};

TEST_F(BinaryValueKindTest, DecimalGuidByteArrayAndTypeObjectAreSimpleValues) {
    // The order of the cases matters, as the checks after the loop pick them by position. The Guid
    // shows the byte order: its first three groups are stored lowest byte first, 00112233 as 33 22
    // 11 00, and the rest as printed. The type object's name follows a single length byte, without
    // the leading 1 that Str puts there.
    const struct {
        const char* what;
        // The cases serialize different C++ types, so each call is wrapped in a function of one
        // common type.
        std::function<Bytes()> serialize;
        std::string_view typeName;
        Bytes value;
    } cases[] = {
        {"decimal -1.50", [] { return BinarySerializer::Serialize(Decimal::Parse("-1.50")); }, "System.Decimal, mscorlib",
         {0x96, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0x02, 0x80}},
        {"decimal of 96 bits", [] { return BinarySerializer::Serialize(Decimal::Parse("79228162514264337593543950.335")); },
         "System.Decimal, mscorlib",
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x03, 0x00}},
        {"guid", [] { return BinarySerializer::Serialize(Guid::Parse("00112233-4455-6677-8899-aabbccddeeff")); },
         "System.Guid, mscorlib",
         {0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF}},
        {"byte array", [] { return BinarySerializer::Serialize(std::vector<std::uint8_t>{1, 2, 0xFF}); },
         "System.Byte[], mscorlib", {0x01, 0x03, 0x01, 0x02, 0xFF}},
        {"empty byte array", [] { return BinarySerializer::Serialize(std::vector<std::uint8_t>{}); },
         "System.Byte[], mscorlib", {0x00}},
        {"type object", [] { return BinarySerializer::Serialize(TypeObject{&TypeOf<Point>()}); }, "System.Type, mscorlib",
         Cat({{static_cast<std::uint8_t>(PointName.size())}, Bytes(PointName.begin(), PointName.end())})},
    };
    for (const auto& c : cases) {
        // A simple value needs one name and one type, and its bytes come straight after the root's
        // header and a 1.
        EXPECT_EQ(c.serialize(), Cat({Tables({"Root"}, {c.typeName}), RootHeader(0x06), {0x01}, c.value})) << c.what;
    }
    // Equality goes by value, so -1.50 matches -1.5 here; that the trailing zero is stored is
    // checked by the bytes above.
    EXPECT_EQ(*BinarySerializer::Deserialize<Decimal>(cases[0].serialize()), Decimal::Parse("-1.5"));
    EXPECT_EQ(BinarySerializer::Deserialize<Decimal>(cases[1].serialize())->ToString(), "79228162514264337593543950.335");
    EXPECT_EQ(BinarySerializer::Deserialize<Guid>(cases[2].serialize())->ToString(), "00112233-4455-6677-8899-aabbccddeeff");
    EXPECT_EQ(*BinarySerializer::Deserialize<std::vector<std::uint8_t>>(cases[3].serialize()),
              (std::vector<std::uint8_t>{1, 2, 0xFF}));
    // The name has to lead back to the very same type description, so addresses are compared.
    EXPECT_EQ(BinarySerializer::Deserialize<TypeObject>(cases[5].serialize())->type, &TypeOf<Point>());
}

TEST_F(BinaryValueKindTest, TwoByTwoArrayListsItsDimensionsAndEachItemsIndexes) {
    // Four different values, so that swapped indexes show. In the bytes each item is preceded by
    // its number of indexes and then the indexes: [0,1] is 01 02, 00, 01 01.
    RectangularArray<std::int32_t, 2> grid({2, 2});
    grid[{0, 0}] = 1;
    grid[{0, 1}] = 2;
    grid[{1, 0}] = 3;
    grid[{1, 1}] = 4;
    const Bytes golden = Cat({Tables({"Root", ""}, {ArrayOfInt32Rank2, Int32Name, ""}),
                              RootHeader(0x04), {0x01, 0x01},                  // element type Int32
                              {0x01, 0x02, 0x01, 0x02, 0x00, 0x01, 0x02, 0x00},  // 2 dimensions: 2 from 0, 2 from 0
                              {0x01, 0x04},                                      // 4 items
                              {0x01, 0x02, 0x00, 0x00}, Int32Item(1),            // [0,0]
                              {0x01, 0x02, 0x00, 0x01, 0x01}, Int32Item(2),      // [0,1]
                              {0x01, 0x02, 0x01, 0x01, 0x00}, Int32Item(3),      // [1,0]
                              {0x01, 0x02, 0x01, 0x01, 0x01, 0x01}, Int32Item(4)});  // [1,1]
    ExpectGoldenRoundTrip(grid, golden);
}

TEST_F(BinaryValueKindTest, ThreeDimensionalArrayRunsTheLastIndexFastest) {
    RectangularArray<std::int32_t, 3> cube({2, 3, 2});
    // Flat counts in storage order, and the loops below run in the same order: item [a,b,c] is
    // number 6a + 2b + c. The last one, [1,2,1], is number 11 and holds 21.
    for (std::size_t i = 0; i < cube.Count(); ++i) cube.Flat(i) = static_cast<std::int32_t>(10 + i);
    Bytes items;
    int value = 10;
    for (int a = 0; a < 2; ++a) {
        for (int b = 0; b < 3; ++b) {
            for (int c = 0; c < 2; ++c) items = Cat({items, {0x01, 0x03}, Compact(a), Compact(b), Compact(c), Int32Item(value++)});
        }
    }
    const Bytes golden = Cat({Tables({"Root", ""}, {"System.Int32[,,], mscorlib", Int32Name, ""}), RootHeader(0x04),
                              {0x01, 0x01},                                                  // element type
                              {0x01, 0x03, 0x01, 0x02, 0x00, 0x01, 0x03, 0x00, 0x01, 0x02, 0x00},  // 2 x 3 x 2
                              {0x01, 0x0C}, items});
    ExpectGoldenRoundTrip(cube, golden);
}

TEST_F(BinaryValueKindTest, OneDimensionalArrayHasALowerBoundAndPlainItems) {
    RectangularArray<std::int32_t, 1> row({2});
    row.Flat(0) = 5;
    row.Flat(1) = 6;
    // Unlike the arrays of higher rank, this one has its lower bound (00) before its length (01
    // 02), and no indexes in front of the items.
    const Bytes golden = Cat({Tables({"Root", ""}, {"System.Int32[], mscorlib", Int32Name, ""}), RootHeader(0x07),
                              {0x01, 0x01}, {0x00}, {0x01, 0x02}, Int32Item(5), Int32Item(6)});
    ExpectGoldenRoundTrip(row, golden);
}

TEST_F(BinaryValueKindTest, ArrayMetTwiceIsWrittenWithItsIdThenReferredTo) {
    using Grid = RectangularArray<std::int32_t, 2>;
    auto shared = std::make_shared<Grid>(Grid({1, 1}));
    const std::vector<std::shared_ptr<Grid>> twice{shared, shared};
    // The types table follows the order of first use: the none type is needed by the array's
    // header, Int32 just after it as the element type, so Int32 comes last. The none type still
    // sits at index 2, where Int32Item expects it.
    const Bytes golden =
        Cat({Tables({"Root", ""}, {"System.Collections.Generic.List`1[[System.Int32[,], mscorlib]], mscorlib",
                                   ArrayOfInt32Rank2, "", Int32Name}),
             RootHeader(0x01), {0x01, 0x01, 0x00, 0x01, 0x02},               // collection of arrays, 2 items
             Header(0x0D, 1, 2), {0x01, 0x02},                                // array with id 2 (the list is 1)
             {0x01, 0x03}, {0x01, 0x02, 0x01, 0x01, 0x00, 0x01, 0x01, 0x00},  // element type, 1 x 1
             {0x01, 0x01, 0x01, 0x02, 0x00, 0x00}, Int32Item(0),             // item [0,0]
             Header(0x09, 1, 2), {0x01, 0x02}});                              // reference to 2
    // ExpectGoldenRoundTrip does not fit here: comparing two vectors of pointers compares
    // addresses, and the array read back is a new object.
    EXPECT_EQ(BinarySerializer::Serialize(twice), golden);
    auto back = BinarySerializer::Deserialize<std::vector<std::shared_ptr<Grid>>>(golden);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[0], (*back)[1]);
    EXPECT_EQ((*back)[0]->GetLengths(), (Grid::Lengths{1, 1}));
}

TEST_F(BinaryValueKindTest, RecordWithEveryValueKindRoundTrips) {
    ValueKinds value;
    value.price = Decimal::Parse("19.99");
    value.id = Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
    value.blob = {0, 1, 2, 3};
    value.kind = TypeObject{&TypeOf<Pair>()};
    value.grid = RectangularArray<std::int32_t, 2>({2, 3});
    // One item is set, at the far corner, and the first string of row stays empty, so untouched
    // items have to keep their places as well.
    value.grid[{1, 2}] = 9;
    value.row = RectangularArray<std::string, 1>({2});
    value.row.Flat(1) = "b";
    auto back = BinarySerializer::Deserialize<ValueKinds>(BinarySerializer::SerializeToString(value));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, value);

    // A type object naming no type is a none member, which leaves the constructor's value.
    value.kind = TypeObject{};
    // A new record is built by this read, so the Pair from the first round cannot remain in kind.
    back = BinarySerializer::Deserialize<ValueKinds>(BinarySerializer::Serialize(value));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->kind.type, nullptr);
}

TEST_F(BinaryValueKindTest, MalformedArraysAndDecimalsAreRefused) {
    RectangularArray<std::int32_t, 2> grid({1, 1});
    Bytes bytes = BinarySerializer::Serialize(grid);
    // Read as an array of another rank.
    EXPECT_THROW((BinarySerializer::Deserialize<RectangularArray<std::int32_t, 3>>(bytes)), Halvoran::InvalidCastException);
    // A 1 x 1 array whose one item claims the index [0,5].
    const Bytes outOfRange = Cat({Tables({"Root", ""}, {ArrayOfInt32Rank2, Int32Name, ""}), RootHeader(0x04), {0x01, 0x01},
                                  {0x01, 0x02, 0x01, 0x01, 0x00, 0x01, 0x01, 0x00}, {0x01, 0x01},
                                  {0x01, 0x02, 0x00, 0x01, 0x05}, Int32Item(1)});
    // The item is well formed in itself; the error is that 5 lies outside a dimension of length 1.
    // The inner parentheses keep the comma in the template arguments from splitting the macro's
    // arguments.
    EXPECT_THROW((BinarySerializer::Deserialize<RectangularArray<std::int32_t, 2>>(outOfRange)), Halvoran::FormatException);
    // A decimal whose scale is past 28.
    const Bytes badDecimal = Cat({Tables({"Root"}, {"System.Decimal, mscorlib"}), RootHeader(0x06), {0x01},
                                  {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0x1D, 0x00}});
    // The scale byte is 0x1D, which is 29, the first value past the limit.
    EXPECT_THROW(BinarySerializer::Deserialize<Decimal>(badDecimal), Halvoran::FormatException);
}

}  // namespace
}  // namespace BinaryTests
