// The byte layout of the binary form, element by element, against hand-built bytes.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/diagnostics/ExceptionsTestSupport.h"
#include "framework/serialization/binary/BinaryEncoding.h"
#include "framework/serialization/binary/BinarySerializer.h"
#include "framework/serialization/binary/BinaryStreamWriter.h"
#include "framework/serialization/binary/BinaryTestBytes.h"
#include "framework/serialization/binary/BinaryTestTypes.h"

namespace BinaryTests {
namespace {

using Halvoran::Serialization::BinarySerializer;
using Halvoran::Serialization::FormerlyKnownAsSupportingTypeNameConverter;
using Halvoran::Serialization::Binary::BinaryElement;
using Halvoran::Serialization::Binary::BinaryElementCode;
using Halvoran::Serialization::Binary::BinaryGraph;
using Halvoran::Serialization::Binary::BinaryStreamWriter;
using Halvoran::Serialization::Binary::ByteReader;
using Halvoran::Serialization::Binary::ByteWriter;
using Halvoran::Reflection::TypeOf;

// Compares whole serialized streams with hand-built bytes and mostly reads the same bytes back, so
// writer and reader are held to one layout. A stream opens with a table of names and a table of
// types; the elements follow depth first, each starting with a code byte, a name index and a type
// index. Indexes, counts and ids are compact numbers: index 0 is the single byte 0x00, while index
// 1 takes two bytes, 0x01 0x01. BinaryEncodingTest pins that number form, and the derived fixture
// covers forms written from member trees.
class BinaryLayoutTest : public ::testing::Test {
protected:
    // gtest calls this once for each suite, and BinaryTreeLayoutTest inherits it, so a run of both
    // suites registers the types twice in one process.
    static void SetUpTestSuite() { RegisterBinaryTestTypes(); }

    // Checks the writing direction only; the tests that also read the golden bytes back do so
    // themselves.
    template <typename T>
    static void ExpectGolden(const T& value, const Bytes& golden) {
        EXPECT_EQ(BinarySerializer::Serialize(value), golden);
    }
};

// The first byte gives the count of value bytes, 0, 1, 2 or 4, and the value follows low byte
// first. One byte is unsigned but two bytes are signed, so 255 fits in one byte while -1 needs
// two. 32768 needs four, because 0x00 0x80 as two bytes already means -32768.
TEST(BinaryEncodingTest, CompactNumbersTakeTheSmallestSizeThatHoldsThem) {
    const struct {
        std::int32_t value;
        Bytes bytes;
    } cases[] = {
        {0, {0x00}},
        {1, {0x01, 0x01}},
        {255, {0x01, 0xFF}},
        {256, {0x02, 0x00, 0x01}},
        {32767, {0x02, 0xFF, 0x7F}},
        {32768, {0x04, 0x00, 0x80, 0x00, 0x00}},
        {-1, {0x02, 0xFF, 0xFF}},
        {-32768, {0x02, 0x00, 0x80}},
        {-32769, {0x04, 0xFF, 0x7F, 0xFF, 0xFF}},
        {std::numeric_limits<std::int32_t>::min(), {0x04, 0x00, 0x00, 0x00, 0x80}},
    };
    for (const auto& c : cases) {
        Bytes bytes;
        ByteWriter(bytes).CompactNumber(c.value);
        EXPECT_EQ(bytes, c.bytes) << c.value;
        ByteReader reader(bytes.data(), bytes.size());
        EXPECT_EQ(reader.CompactNumber(), c.value);
        // A reader that got the value right but consumed the wrong number of bytes would misplace
        // everything after it, so nothing may be left over.
        EXPECT_EQ(reader.Remaining(), 0u);
    }
}

// A text here is the byte 0x01, its length in bytes, then the bytes. The length goes out seven
// bits at a time, lowest first, with the high bit set while more groups follow: 300 gives 0x2C
// with the high bit set, 0xAC, then 300 >> 7 = 0x02.
TEST(BinaryEncodingTest, TextLengthsUseSevenBitGroups) {
    const struct {
        std::size_t length;
        Bytes prefix;
    } cases[] = {{1, {0x01, 0x01}}, {127, {0x01, 0x7F}}, {128, {0x01, 0x80, 0x01}}, {300, {0x01, 0xAC, 0x02}}};
    for (const auto& c : cases) {
        const std::string text(c.length, 'x');
        Bytes bytes;
        ByteWriter(bytes).CompactString(text);
        // Asserted rather than expected, because the next check slices the prefix off the front
        // and needs that many bytes to be there.
        ASSERT_EQ(bytes.size(), c.prefix.size() + c.length);
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(c.prefix.size())), c.prefix) << c.length;
        ByteReader reader(bytes.data(), bytes.size());
        EXPECT_EQ(reader.CompactString(), text);
    }
    Bytes empty;
    ByteWriter(empty).CompactString("");
    EXPECT_EQ(empty, Bytes{0x00});
}

TEST(BinaryEncodingTest, ReadingPastTheEndOrAMalformedNumberIsAFormatError) {
    // In order: no size byte at all, a two-byte number cut after one byte, a size of 3 that the
    // number form does not have, a text of length 5 with one byte present, and a length whose
    // groups all announce another one.
    const Bytes cases[] = {{}, {0x02, 0x01}, {0x03, 0x00, 0x00, 0x00}, {0x01, 0x05, 'a'}, {0x01, 0x80, 0x80, 0x80, 0x80, 0x80}};
    for (const auto& bytes : cases) {
        ByteReader reader(bytes.data(), bytes.size());
        // Only the last two cases are texts. They start with 0x01 and are longer than two bytes,
        // which is all that a one-byte number takes up.
        EXPECT_THROW(
            {
                if (!bytes.empty() && bytes[0] == 0x01 && bytes.size() > 2) reader.CompactString();
                else reader.CompactNumber();
            },
            Halvoran::FormatException);
    }
}

TEST_F(BinaryLayoutTest, NoneRootIsANoneElementNamedRoot) {
    // A null root is reported and still written, so the scope collects the report for the checks
    // below.
    ExceptionsTestSupport::ErrorPolicyScope policy(false);
    const auto bytes = BinarySerializer::Serialize(TypeOf<Point>(), nullptr);
    EXPECT_EQ(bytes, Cat({Tables({"Root"}, {""}), {0x05, 0x00, 0x00}}));
    ASSERT_EQ(policy.reported.size(), 1u);
    EXPECT_NE(policy.reported[0].find("input"), std::string::npos);
    const Halvoran::Reflection::TypeInfo* type = nullptr;
    EXPECT_EQ(BinarySerializer::Deserialize(TypeOf<Point>(), bytes.data(), bytes.size(), type), nullptr);
}

// The bytes of a simple value after its presence byte, for each simple type.
TEST_F(BinaryLayoutTest, SimpleValuesAsRootNameTheirTypeAndWriteTheirBytes) {
    using Halvoran::DateTime;
    using Halvoran::TimeSpan;
    // A root value is code 0x06, name index 0, type index 0 and the presence byte 0x01, followed
    // by the value. The root always names its type, since no declaring member exists to supply it.
    const auto check = [](const auto& value, std::string_view typeName, const Bytes& valueBytes) {
        const Bytes golden = Cat({Tables({"Root"}, {typeName}), {0x06, 0x00, 0x00, 0x01}, valueBytes});
        EXPECT_EQ(BinarySerializer::Serialize(value), golden) << typeName;
        using T = std::decay_t<decltype(value)>;
        auto back = BinarySerializer::Deserialize<T>(golden);
        // An ASSERT inside the lambda leaves only the lambda, so one failing type does not stop
        // the checks of the others.
        ASSERT_TRUE(back) << typeName;
        EXPECT_EQ(*back, value) << typeName;
    };
    check(true, "System.Boolean, mscorlib", {0x01});
    check(std::int8_t{-1}, "System.SByte, mscorlib", {0xFF});
    check(std::uint8_t{200}, "System.Byte, mscorlib", {0xC8});
    check(u'\u20AC', "System.Char, mscorlib", {0xAC, 0x20});
    check(std::int16_t{-2}, "System.Int16, mscorlib", {0xFE, 0xFF});
    check(std::uint16_t{65535}, "System.UInt16, mscorlib", {0xFF, 0xFF});
    // Values have the fixed width of their type and are not compact numbers. -40000 is 0xFFFF63C0,
    // written low byte first.
    check(std::int32_t{-40000}, Int32Name, {0xC0, 0x63, 0xFF, 0xFF});
    check(std::uint32_t{0x80000000u}, "System.UInt32, mscorlib", {0x00, 0x00, 0x00, 0x80});
    check(std::int64_t{-2}, "System.Int64, mscorlib", {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    check(std::uint64_t{1} << 63, "System.UInt64, mscorlib", {0, 0, 0, 0, 0, 0, 0, 0x80});
    check(1.5f, "System.Single, mscorlib", {0x00, 0x00, 0xC0, 0x3F});
    check(-2.0, "System.Double, mscorlib", {0, 0, 0, 0, 0, 0, 0x00, 0xC0});
    // The length counts bytes, not characters: h takes one and the accented letter two, giving 3.
    // The 0x01 marker of CompactString is absent here, as the presence byte already stands before
    // the value.
    check(std::string("h\xC3\xA9"), StringName, {0x03, 'h', 0xC3, 0xA9});
    check(std::string(), StringName, {0x00});
    // An enum keeps its own type name, but its value is stored as four bytes: 0x0000012C is 300.
    check(Color::Blue, "BinaryTests.Color, Halvoran.Tests.Binary", {0x2C, 0x01, 0x00, 0x00});
    check(DateTime(0x0102030405060708), "System.DateTime, mscorlib", {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01});
    check(TimeSpan(-1), "System.TimeSpan, mscorlib", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
}

TEST_F(BinaryLayoutTest, ObjectMembersAreNamedAndTypedOnlyWhereTheTypeDiffers) {
    // Type index 1 is the none type, used for both members because their values have exactly the
    // type the field declares. In the line for x, 0x01 0x01 is name index 1, the next pair is type
    // index 1, then come the presence byte and four value bytes.
    const Bytes golden = Cat({Tables({"Root", "x", "y"}, {PointName, ""}),
                              {0x02, 0x00, 0x00, 0x01, 0x02},                           // object, 2 members
                              {0x06, 0x01, 0x01, 0x01, 0x01, 0x01, 0x03, 0x00, 0x00, 0x00},  // x = 3
                              {0x06, 0x01, 0x02, 0x01, 0x01, 0x01, 0xFE, 0xFF, 0xFF, 0xFF}});  // y = -2
    ExpectGolden(Point{3, -2}, golden);
    EXPECT_EQ(*BinarySerializer::Deserialize<Point>(golden), (Point{3, -2}));
}

TEST_F(BinaryLayoutTest, CollectionHasElementTypeNoOwnMembersAndUnnamedItems) {
    // Names and types are numbered in separate tables, so the unnamed entry for the item is name 1
    // while its none type is type 2, after the list and its element type.
    const Bytes golden = Cat({Tables({"Root", ""}, {ListOfInt32Name, Int32Name, ""}),
                              {0x01, 0x00, 0x00, 0x01, 0x01, 0x00, 0x01, 0x01},  // element type, 0 members, 1 item
                              {0x06, 0x01, 0x01, 0x01, 0x02, 0x01, 0x07, 0x00, 0x00, 0x00}});
    ExpectGolden(std::vector<std::int32_t>{7}, golden);
    EXPECT_EQ(*BinarySerializer::Deserialize<std::vector<std::int32_t>>(golden), std::vector<std::int32_t>{7});
}

TEST_F(BinaryLayoutTest, DictionaryHasKeyAndValueTypesThenKeyValuePairs) {
    using Map = Halvoran::OrderedMap<std::string, std::int32_t>;
    // The key and value of an entry are two separate unnamed elements in a row. The count is of
    // entries, so one entry means two elements follow.
    const Bytes golden =
        Cat({Tables({"Root", ""},
                    {"System.Collections.Generic.Dictionary`2[[System.String, mscorlib],[System.Int32, mscorlib]], "
                     "mscorlib",
                     StringName, Int32Name, ""}),
             {0x03, 0x00, 0x00, 0x01, 0x01, 0x01, 0x02, 0x00, 0x01, 0x01},  // key, value type, 0 members, 1 entry
             {0x06, 0x01, 0x01, 0x01, 0x03, 0x01, 0x01, 'a'},               // key "a"
             {0x06, 0x01, 0x01, 0x01, 0x03, 0x01, 0x01, 0x00, 0x00, 0x00}});  // value 1
    ExpectGolden(Map{{"a", 1}}, golden);
    EXPECT_EQ(*BinarySerializer::Deserialize<Map>(golden), (Map{{"a", 1}}));
}

TEST_F(BinaryLayoutTest, AnObjectMetTwiceIsWrittenWithItsIdThenReferredTo) {
    Pair pair;
    pair.first = std::make_shared<Point>(Point{1, 2});
    pair.second = pair.first;
    // Only an object that is referred to again uses code 0x08, which puts the id between the type
    // index and the member count. The root has id 1 but nothing points back at it, so it keeps the
    // plain code 0x02 and its id is not written.
    const Bytes golden = Cat({Tables({"Root", "first", "x", "y", "second"}, {"BinaryTests.Pair, Halvoran.Tests.Binary", ""}),
                              {0x02, 0x00, 0x00, 0x01, 0x02},
                              {0x08, 0x01, 0x01, 0x01, 0x01, 0x01, 0x02, 0x01, 0x02},  // first: id 2 (the root is 1)
                              {0x06, 0x01, 0x02, 0x01, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00},
                              {0x06, 0x01, 0x03, 0x01, 0x01, 0x01, 0x02, 0x00, 0x00, 0x00},
                              {0x09, 0x01, 0x04, 0x01, 0x01, 0x01, 0x02}});  // second: reference to 2
    ExpectGolden(pair, golden);
    auto back = BinarySerializer::Deserialize<Pair>(golden);
    ASSERT_TRUE(back && back->first);
    // Compares the pointers, not the points: both members must share one object, where two equal
    // copies would fail.
    EXPECT_EQ(back->first, back->second);
    EXPECT_EQ(*back->first, (Point{1, 2}));
}

TEST_F(BinaryLayoutTest, NonePointersAndPresentOptionalsAsTheyAreStored) {
    // A present optional names its content's type (it differs from the optional the field
    // declares); an absent one is a none element, as is an empty pointer.
    const Bytes present = Cat({Tables({"Root", "value"}, {"BinaryTests.Maybe, Halvoran.Tests.Binary", Int32Name}),
                               {0x02, 0x00, 0x00, 0x01, 0x01},
                               {0x06, 0x01, 0x01, 0x01, 0x01, 0x01, 0x05, 0x00, 0x00, 0x00}});
    ExpectGolden(Maybe{5}, present);
    EXPECT_EQ(BinarySerializer::Deserialize<Maybe>(present)->value, 5);

    const Bytes absent = Cat({Tables({"Root", "value"}, {"BinaryTests.Maybe, Halvoran.Tests.Binary", ""}),
                              {0x02, 0x00, 0x00, 0x01, 0x01}, {0x05, 0x01, 0x01, 0x01, 0x01}});
    ExpectGolden(Maybe{}, absent);
    EXPECT_FALSE(BinarySerializer::Deserialize<Maybe>(absent)->value.has_value());

    const Bytes empty = Cat({Tables({"Root", "first", "second"}, {"BinaryTests.Pair, Halvoran.Tests.Binary", ""}),
                             {0x02, 0x00, 0x00, 0x01, 0x02},
                             {0x05, 0x01, 0x01, 0x01, 0x01},
                             {0x05, 0x01, 0x02, 0x01, 0x01}});
    ExpectGolden(Pair{}, empty);
}

TEST_F(BinaryLayoutTest, ADerivedObjectBehindAPointerNamesItsClass) {
    Shelter shelter;
    auto dog = std::make_shared<Dog>();
    dog->breed = "collie";
    dog->legs = 3;
    shelter.resident = dog;
    // The member is declared with the base type, so the element carries type index 1 for Dog.
    // Inside it breed and legs match their declarations again and use the none type at index 2.
    // Names are numbered in the order they are met: resident 1, breed 2, legs 3.
    const Bytes golden = Cat({Tables({"Root", "resident", "breed", "legs"},
                                     {"BinaryTests.Shelter, Halvoran.Tests.Binary", "BinaryTests.Dog, Halvoran.Tests.Binary", ""}),
                              {0x02, 0x00, 0x00, 0x01, 0x01},
                              {0x02, 0x01, 0x01, 0x01, 0x01, 0x01, 0x02},  // resident: a Dog, own field first
                              {0x06, 0x01, 0x02, 0x01, 0x02, 0x01, 0x06, 'c', 'o', 'l', 'l', 'i', 'e'},
                              {0x06, 0x01, 0x03, 0x01, 0x02, 0x01, 0x03, 0x00, 0x00, 0x00}});
    ExpectGolden(shelter, golden);
    auto back = BinarySerializer::Deserialize<Shelter>(golden);
    // The cast yields null if the reader built only the declared base class, so this checks the
    // class that was created as well as its data.
    auto backDog = std::dynamic_pointer_cast<Dog>(back->resident);
    ASSERT_TRUE(backDog);
    EXPECT_EQ(backDog->breed, "collie");
    EXPECT_EQ(backDog->legs, 3);
}

// The array and with-id forms that no registered C++ type produces, written from member trees.
class BinaryTreeLayoutTest : public BinaryLayoutTest {
protected:
    // An Int32 item with no name and no type of its own, so it falls under the element type of its
    // container. The value is held widened to 64 bits; simpleType decides that four bytes are
    // written.
    static BinaryElement Item(std::int32_t value) {
        BinaryElement item;
        item.code = BinaryElementCode::SimpleValue;
        item.simpleType = &TypeOf<std::int32_t>();
        item.simple = std::int64_t{value};
        return item;
    }

    // The type is the same Int32 list for every code, even for the dictionary. It only fills the
    // type table, and the code alone selects the layout.
    static BinaryElement Root(BinaryElementCode code) {
        BinaryElement root;
        root.code = code;
        root.name = "Root";
        root.type = &TypeOf<std::vector<std::int32_t>>();
        root.elementType = &TypeOf<std::int32_t>();
        root.referenceId = 1;
        return root;
    }

    static Bytes Write(BinaryElement root, bool referenced) {
        BinaryGraph graph;
        graph.root = std::move(root);
        // Indexed by reference id: slot 0 belongs to no element and slot 1 is the root. Setting
        // slot 1 makes the writer choose the with-id code and write the id.
        graph.referencedIds = {false, referenced};
        FormerlyKnownAsSupportingTypeNameConverter converter;
        return BinaryStreamWriter(converter).Write(graph);
    }
};

TEST_F(BinaryTreeLayoutTest, OneDimensionalArraysPlainAndWithId) {
    BinaryElement array = Root(BinaryElementCode::SingleDimensionalArray);
    array.lowerBound = 1;
    array.items.push_back(Item(9));
    const Bytes tables = Tables({"Root", ""}, {ListOfInt32Name, Int32Name, ""});
    // This part is the same for both forms. They differ only in the header before it, where 0x07
    // becomes 0x0C and the id 1 is added after the type index.
    const Bytes content = Cat({{0x01, 0x01, 0x01, 0x01, 0x01, 0x01},  // element type, lower bound 1, one item
                               {0x06, 0x01, 0x01, 0x01, 0x02, 0x01, 0x09, 0x00, 0x00, 0x00}});
    const Bytes plain = Cat({tables, {0x07, 0x00, 0x00}, content});
    const Bytes withId = Cat({tables, {0x0C, 0x00, 0x00, 0x01, 0x01}, content});
    EXPECT_EQ(Write(array, false), plain);
    EXPECT_EQ(Write(array, true), withId);
    // A list reads an array's items (its lower bound does not move them).
    for (const Bytes& bytes : {plain, withId}) {
        EXPECT_EQ(*BinarySerializer::Deserialize<std::vector<std::int32_t>>(bytes), std::vector<std::int32_t>{9});
    }
}

TEST_F(BinaryTreeLayoutTest, MultiDimensionalArraysPlainAndWithId) {
    BinaryElement array = Root(BinaryElementCode::MultiDimensionalArray);
    // Each pair is a length and a lower bound, in that order.
    array.dimensions = {{2, 0}, {1, 5}};
    array.items = {Item(1), Item(2)};
    // Runs parallel to items. The indexes include the lower bound, so the second dimension, of
    // length 1 starting at 5, has 5 as its only index.
    array.itemIndexes = {{0, 5}, {1, 5}};
    const Bytes tables = Tables({"Root", ""}, {ListOfInt32Name, Int32Name, ""});
    const Bytes content = Cat({{0x01, 0x01},                          // element type
                               {0x01, 0x02, 0x01, 0x02, 0x00, 0x01, 0x01, 0x01, 0x05},  // 2 dimensions: 2 from 0, 1 from 5
                               {0x01, 0x02},                          // 2 items
                               {0x01, 0x02, 0x00, 0x01, 0x05},        // at (0, 5)
                               {0x06, 0x01, 0x01, 0x01, 0x02, 0x01, 0x01, 0x00, 0x00, 0x00},
                               {0x01, 0x02, 0x01, 0x01, 0x01, 0x05},  // at (1, 5)
                               {0x06, 0x01, 0x01, 0x01, 0x02, 0x01, 0x02, 0x00, 0x00, 0x00}});
    const Bytes plain = Cat({tables, {0x04, 0x00, 0x00}, content});
    const Bytes withId = Cat({tables, {0x0D, 0x00, 0x00, 0x01, 0x01}, content});
    EXPECT_EQ(Write(array, false), plain);
    EXPECT_EQ(Write(array, true), withId);
    // The layout can be written but not read into a list, which has no place for a second
    // dimension.
    EXPECT_THROW(BinarySerializer::Deserialize<std::vector<std::int32_t>>(plain), Halvoran::NotSupportedException);
}

TEST_F(BinaryTreeLayoutTest, CollectionsAndDictionariesWithId) {
    BinaryElement collection = Root(BinaryElementCode::Collection);
    collection.items.push_back(Item(4));
    EXPECT_EQ(Write(collection, true),
              Cat({Tables({"Root", ""}, {ListOfInt32Name, Int32Name, ""}),
                   {0x0A, 0x00, 0x00, 0x01, 0x01, 0x01, 0x01, 0x00, 0x01, 0x01},
                   {0x06, 0x01, 0x01, 0x01, 0x02, 0x01, 0x04, 0x00, 0x00, 0x00}}));

    BinaryElement dictionary = Root(BinaryElementCode::Dictionary);
    dictionary.valueType = &TypeOf<std::int32_t>();
    // Items alternate key and value, so two of them make the single entry that is counted in the
    // bytes. Key and value type are both Int32 and share type index 1.
    dictionary.items = {Item(1), Item(2)};
    EXPECT_EQ(Write(dictionary, true),
              Cat({Tables({"Root", ""}, {ListOfInt32Name, Int32Name, ""}),
                   {0x0B, 0x00, 0x00, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x00, 0x01, 0x01},
                   {0x06, 0x01, 0x01, 0x01, 0x02, 0x01, 0x01, 0x00, 0x00, 0x00},
                   {0x06, 0x01, 0x01, 0x01, 0x02, 0x01, 0x02, 0x00, 0x00, 0x00}}));
}

}  // namespace
}  // namespace BinaryTests
