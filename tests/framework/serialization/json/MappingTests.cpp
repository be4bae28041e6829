/*
 * Pins the exact JSON text the object mapping writes and what it makes of text it reads, including
 * former type names, wrong values and a null tree. The tests send the records of
 * MappingTestTypes.h through Json, or through JsonSerializer and JsonDeserializer where they need
 * those directly. The fixture registers the types once for the suite, while each test gets its own
 * LogCapture, so log counts start from nothing in every test. Where a failure may be either
 * reported or thrown, an ErrorPolicyScope picks one of the two for its block.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "framework/diagnostics/ExceptionsTestSupport.h"
#include "framework/serialization/json/Json.h"
#include "framework/serialization/json/JsonDeserializer.h"
#include "framework/serialization/json/JsonSerializer.h"
#include "framework/serialization/json/MappingTestTypes.h"
#include "support/LogCapture.h"

using namespace MappingTests;
using Halvoran::DateTime;
using Halvoran::PropertyTree;
using Halvoran::TimeSpan;
using Halvoran::Serialization::Json::DeserializationArgs;
using Halvoran::Serialization::Json::Json;
using Halvoran::Serialization::Json::JsonDeserializer;
using Halvoran::Serialization::Json::JsonSerializer;
using Engine::LogType;

namespace {

class MappingTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite, so type names already resolve when a test
    // body starts.
    static void SetUpTestSuite() { RegisterMappingTypes(); }
    TestSupport::LogCapture log;
};

// T is the declared type, not always the type of the object made: for IAnimal the text names the
// concrete class.
template <typename T>
std::shared_ptr<T> Read(const std::string& json) {
    return Json::DeserializeFromString<T>(json);
}

// Start of the logged line. Tests add the field and the value, as in "plain with value 'fast'", or
// count by the prefix alone.
const std::string parseError = "Can't parse and match type for field: ";

}  // namespace

TEST_F(MappingTest, TakesPublicAndMarkedFieldsOwnFirstThenBase) {
    // Own fields come in listed order, then the base's; skipped, transient and hidden leave no
    // trace in the text.
    EXPECT_EQ(Json::SerializeToString(Selection{}), R"({"x":5,"kept":2,"y":"a","baseValue":7})");

    // The values differ from the defaults, so a field that is not read is recognised by its old
    // value: skipped stays 9 and transient stays 1.
    auto read = Read<Selection>(R"({"x":1,"skipped":0,"transient":0,"hidden":"no","y":"b","baseValue":2})");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->x, 1);
    EXPECT_EQ(read->skipped, 9);
    EXPECT_EQ(read->transient, 1);
    EXPECT_EQ(read->Y(), "b");
    EXPECT_EQ(read->baseValue, 2);
}

TEST_F(MappingTest, EnumerationsAsNumbersOrNamesReadBackEitherWay) {
    EXPECT_EQ(Json::SerializeToString(Enums{}), R"({"plain":3,"named":"Fast","tint":"Blue"})");
    // The second text swaps the forms: a name where a number is written and numbers where names
    // are written. Both texts must give the same record.
    for (const char* json : {R"({"plain":3,"named":"Fast","tint":"Blue"})", R"({"plain":"Fast","named":3,"tint":1})"}) {
        auto read = Read<Enums>(json);
        ASSERT_NE(read, nullptr) << json;
        EXPECT_EQ(read->plain, Speed::Fast) << json;
        EXPECT_EQ(read->named, Speed::Fast) << json;
        EXPECT_EQ(read->tint, Tint::Blue) << json;
    }
    // Neither a number nor a member (the case is exact): logged, and the zero value.
    auto read = Read<Enums>(R"({"plain":"fast"})");
    // The default is Fast, so Slow shows that the failed value overwrote the field with zero
    // instead of leaving it alone.
    EXPECT_EQ(read->plain, Speed::Slow);
    EXPECT_EQ(log.Count(LogType::Error, parseError + "plain with value 'fast'"), 1);
}

TEST_F(MappingTest, AliasIsWrittenAndBothNamesAreRead) {
    EXPECT_EQ(Json::SerializeToString(Aliased{}), R"({"k":4,"flag":"true"})");
    EXPECT_EQ(Read<Aliased>(R"({"k":8})")->count, 8);
    // The field's own name is still accepted, although only the alias "k" is ever written.
    EXPECT_EQ(Read<Aliased>(R"({"count":9,"flag":"false"})")->count, 9);
    // Unlike enumeration names, booleans in text ignore case. The default is true, so false can
    // only come from the parsed value.
    EXPECT_FALSE(Read<Aliased>(R"({"flag":"FALSE"})")->flag);
}

TEST_F(MappingTest, AbstractSlotsCarryTheConcreteTypeAndReadBackAsIt) {
    Zoo zoo;
    zoo.star = std::make_shared<Dog>();
    zoo.animals = {std::make_shared<Cat>(), std::make_shared<Dog>()};
    zoo.byName.Set("tom", std::make_shared<Cat>());
    zoo.keeperDog = std::make_shared<Dog>();
    const std::string json = Json::SerializeToString(zoo);
    // The type name comes first in each object held by an abstract slot, also inside a list and a
    // dictionary. keeperDog has none, as its object is exactly of the declared type.
    EXPECT_EQ(json,
              R"({"star":{"core_InstanceType":"MappingTests.Dog, Halvoran.Tests","name":"rex","age":3},)"
              R"("animals":[{"core_InstanceType":"MappingTests.Cat, Halvoran.Tests","lives":9},)"
              R"({"core_InstanceType":"MappingTests.Dog, Halvoran.Tests","name":"rex","age":3}],)"
              R"("byName":{"tom":{"core_InstanceType":"MappingTests.Cat, Halvoran.Tests","lives":9}},)"
              R"("keeperDog":{"name":"rex","age":3}})");

    auto read = Read<Zoo>(json);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->star->Sound(), "woof");
    ASSERT_EQ(read->animals.size(), 2u);
    EXPECT_EQ(read->animals[0]->Sound(), "meow");
    EXPECT_EQ(read->animals[1]->Sound(), "woof");
    // Find gives a pointer to the stored slot, which is itself a shared pointer, hence the two
    // dereferences.
    EXPECT_EQ((*read->byName.Find("tom"))->Sound(), "meow");
    EXPECT_EQ(read->keeperDog->name, "rex");
    // Writing the read object again also checks what was not compared above, such as ages, lives
    // and the order of members.
    EXPECT_EQ(Json::SerializeToString(*read), json);
}

TEST_F(MappingTest, StoredFormerTypeNamesStillRead) {
    // The name carries a version part that the registered former name lacks, and it still matches
    // Dog.
    auto read = Read<Zoo>(R"({"star":{"core_InstanceType":"Old.Zoo.Hound, Old.Zoo, Version=1.0.0.0","name":"old"}})");
    ASSERT_NE(read->star, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<Dog>(read->star)->name, "old");

    // The type name also decides at the top level, where the requested type is the interface
    // itself.
    auto root = Read<IAnimal>(R"({"core_InstanceType":"MappingTests.Cat, Halvoran.Tests","lives":3})");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<Cat>(root)->lives, 3);
}

// A type name in data must name a class the slot can hold; anything else is refused before
// any object of it is made.
TEST_F(MappingTest, TypeNameOfAForeignClassIsRefused) {
    // Rock is registered, so looking up the name succeeds and the refusal comes from the check
    // against IAnimal.
    const std::string json = R"({"star":{"core_InstanceType":"MappingTests.Rock, Halvoran.Tests","weight":1}})";
    {
        // With false the failure is collected in policy.reported and reading goes on: the Zoo is
        // returned with star left empty.
        ExceptionsTestSupport::ErrorPolicyScope policy(false);
        auto read = Read<Zoo>(json);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->star, nullptr);
        ASSERT_EQ(policy.reported.size(), 1u);
        EXPECT_NE(policy.reported[0].find("does not derive from 'MappingTests.IAnimal'"), std::string::npos);
    }
    {
        // With true the same text makes the same failure reach the caller as an exception.
        ExceptionsTestSupport::ErrorPolicyScope policy(true);
        EXPECT_THROW(Read<Zoo>(json), Halvoran::InvalidCastException);
    }
    // Without a type name an abstract slot cannot be filled: the failure propagates.
    EXPECT_THROW(Read<IAnimal>("{}"), Halvoran::MissingMethodException);
}

// A name that no registered type has is said with its place. Configuration reads on as the
// slot's declared type; a reader that asks for it (the backend's records) is refused instead.
TEST_F(MappingTest, TypeNameOfNoRegisteredTypeIsLoggedWithItsPath) {
    // Used only in the last part of this test; its first element is valid, so the refused one has
    // index 1.
    const std::string json =
        R"({"animals":[{"core_InstanceType":"MappingTests.Dog, Halvoran.Tests","name":"a"},)"
        R"({"core_InstanceType":"MappingTests.Unicorn, Halvoran.Tests","name":"u"}]})";
    const std::string said = "The type 'MappingTests.Unicorn, Halvoran.Tests' named at 'animals/1' is not registered";

    // keeperDog is declared as Dog, a concrete type, so there is something to fall back to and an
    // unknown name costs only a warning.
    auto tree = Json::GetPropertyTreeFromJson(R"({"keeperDog":{"core_InstanceType":"Nope","name":"d"}})");
    auto read = JsonDeserializer::DeserializeFromPropertyTree<Zoo>(tree);
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->keeperDog, nullptr);
    EXPECT_EQ(read->keeperDog->name, "d");
    EXPECT_EQ(log.Messages(LogType::Warning),
              std::vector<std::string>{
                  "The type 'Nope' named at 'keeperDog' is not registered; the value is read as MappingTests.Dog."});
    // Each part counts its own messages, so the entries of the part before are dropped first.
    log.Clear();

    // With this argument the unknown name is an error and the result is null. The value is the
    // root of the tree, so its path in the message is empty.
    auto refused = JsonDeserializer::DeserializeFromPropertyTree<Dog>(
        Json::GetPropertyTreeFromJson(R"({"core_InstanceType":"Nope","name":"d"})"),
        DeserializationArgs::RefusingUnknownTypes());
    EXPECT_EQ(refused, nullptr);
    ASSERT_EQ(log.Messages(LogType::Error).size(), 1u);
    EXPECT_EQ(log.Messages(LogType::Error)[0],
              "The type 'Nope' named at '' is not registered; the value is not read as MappingTests.Dog.");
    log.Clear();

    // Inside a list the refused element is left empty, and the place names the element.
    auto zoo = JsonDeserializer::DeserializeFromPropertyTree<Zoo>(Json::GetPropertyTreeFromJson(json),
                                                                 DeserializationArgs::RefusingUnknownTypes());
    ASSERT_NE(zoo, nullptr);
    // The refused element keeps its place as a null pointer, so the list still has two entries and
    // later indexes would not shift.
    ASSERT_EQ(zoo->animals.size(), 2u);
    EXPECT_EQ(zoo->animals[1], nullptr);
    ASSERT_EQ(log.Messages(LogType::Error).size(), 1u);
    // rfind with position 0 matches only at the start, so this asks for the beginning of the
    // message and leaves its ending open.
    EXPECT_EQ(log.Messages(LogType::Error)[0].rfind(said, 0), 0u) << log.Messages(LogType::Error)[0];
}

TEST_F(MappingTest, ScalarTextFormsAndTheirParsing) {
    // A character is written as its code, so u'A' becomes 65.
    EXPECT_EQ(Json::SerializeToString(Scalars{}),
              R"({"letter":65,"number":4,"text":"x","when":"2024-03-05T14:07:09","span":"1.02:00:00"})");

    // Each row is read into a new Scalars, so a column the text does not name expects the default:
    // u'A', 4 or "x". A letter given as one character is that character, quoted or not, so 7 means
    // u'7'; the longer 65 is read as a code and gives u'A'.
    struct Case {
        const char* json;
        char16_t letter;
        int number;
        const char* text;
    } cases[] = {
        {R"({"letter":65})", u'A', 4, "x"},
        {R"({"letter":"A"})", u'A', 4, "x"},
        {R"({"letter":"7"})", u'7', 4, "x"},
        {R"({"letter":7})", u'7', 4, "x"},
        {R"({"number":" -12 ","text":"y"})", u'A', -12, "y"},
        // A leaf "null" clears a text and zeroes a number.
        {R"({"text":null,"number":null})", u'A', 0, ""},
    };
    for (const auto& c : cases) {
        auto read = Read<Scalars>(c.json);
        ASSERT_NE(read, nullptr) << c.json;
        EXPECT_EQ(read->letter, c.letter) << c.json;
        EXPECT_EQ(read->number, c.number) << c.json;
        EXPECT_EQ(read->text, c.text) << c.json;
    }
    // Covers all rows at once: the blanks around -12 and the null leaves are accepted without a
    // complaint.
    EXPECT_EQ(log.Count(LogType::Error, "Can't parse"), 0);

    // 1.5 is not cut down to 1 for an integer field. Both fields end at the zero value of their
    // type, not at the record's defaults of 4 and the 2024 date.
    auto fraction = Read<Scalars>(R"({"number":1.5,"when":"soon"})");
    EXPECT_EQ(fraction->number, 0);
    EXPECT_EQ(fraction->when, DateTime());
    EXPECT_EQ(log.Count(LogType::Error, parseError + "number with value '1.5'"), 1);
    EXPECT_EQ(log.Count(LogType::Error, parseError + "when with value 'soon'"), 1);

    // The minus sign covers the whole span, fraction included: one and a half seconds back.
    auto times = Read<Scalars>(R"({"when":"2030-01-02T03:04:05","span":"-00:00:01.5000000"})");
    EXPECT_EQ(times->when, DateTime(2030, 1, 2, 3, 4, 5));
    EXPECT_EQ(times->span, TimeSpan::FromSeconds(-1.5));
}

TEST_F(MappingTest, ObjectValueToStringTable) {
    EXPECT_EQ(JsonSerializer::ObjectValueToString(0.1), "0.1");
    // Large and small magnitudes use an exponent with a sign and at least two digits: E+20, E-07.
    EXPECT_EQ(JsonSerializer::ObjectValueToString(1e20), "1E+20");
    EXPECT_EQ(JsonSerializer::ObjectValueToString(1.5e-7), "1.5E-07");
    // Formatted as a float; widened to double first, the same value would show digits such as
    // 0.10000000149.
    EXPECT_EQ(JsonSerializer::ObjectValueToString(0.1f), "0.1");
    EXPECT_EQ(JsonSerializer::ObjectValueToString(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    // Too large for a signed 64-bit integer, so unsigned values need a path of their own.
    EXPECT_EQ(JsonSerializer::ObjectValueToString(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(JsonSerializer::ObjectValueToString(true), "true");
    EXPECT_EQ(JsonSerializer::ObjectValueToString(u'A'), "65");
    EXPECT_EQ(JsonSerializer::ObjectValueToString(TimeSpan::FromSeconds(-1.5)), "-00:00:01.5000000");
    EXPECT_EQ(JsonSerializer::ObjectValueToString(TimeSpan(2, 3, 4)), "02:03:04");
    // Quotes and line breaks are escaped, but the surrounding quotes are not added here.
    EXPECT_EQ(JsonSerializer::ObjectValueToString(std::string("a\"b\n")), "a\\\"b\\n");
    // This function gives the member's name, though an unmarked Speed field is written as 3. A
    // value without a member, such as 42 below, falls back to its number.
    EXPECT_EQ(JsonSerializer::ObjectValueToString(Speed::Fast), "Fast");
    EXPECT_EQ(JsonSerializer::ObjectValueToString(static_cast<Speed>(42)), "42");
    EXPECT_EQ(JsonSerializer::ObjectValueToString(std::shared_ptr<Dog>()), "null");
}

TEST_F(MappingTest, DictionariesWriteQuotedKeysInTheirOrder) {
    // The unsupported key type costs only its own field, which becomes null; the rest of the
    // record is written as usual.
    EXPECT_EQ(Json::SerializeToString(Dictionaries{}), R"({"byNumber":{"2":"b","1":"a"},"bySpeed":{"Fast":1},"byDate":null})");
    EXPECT_EQ(log.Count(LogType::Error, "Type System.DateTime can't be used as a key in serialized dictionary!"), 1);

    // Enumeration keys are read by name or by number, so "3" becomes Speed::Fast.
    auto read = Read<Dictionaries>(R"({"byNumber":{"5":"e","1":"a"},"bySpeed":{"Slow":2,"3":4}})");
    ASSERT_NE(read, nullptr);
    // The dictionary is replaced, not merged: key 2 from the defaults is gone.
    EXPECT_EQ(read->byNumber, (Halvoran::OrderedMap<int, std::string>{{5, "e"}, {1, "a"}}));
    EXPECT_EQ(read->bySpeed, (Halvoran::OrderedMap<Speed, int>{{Speed::Slow, 2}, {Speed::Fast, 4}}));

    // Two member names that convert to the same key.
    EXPECT_THROW(Read<Dictionaries>(R"({"byNumber":{"1":"a","01":"b"}})"), Halvoran::ArgumentException);
}

TEST_F(MappingTest, NestedRecordsListsAndOptionalsRoundTrip) {
    Outer outer;
    outer.inner = {1, {2, 3}};
    outer.inners = {{4, {}}, {5, {6}}};
    // Zero is a value, not an empty optional; it has to come back as 0 while absent comes back
    // empty.
    outer.maybe = 0;
    // "z" goes in before "a", so the text shows whether insertion order is kept.
    outer.named.Set("z", {7, {8}});
    outer.named.Set("a", {9, {}});
    outer.grid = {{1, 2}, {3, 4}};
    outer.words = {"one", "t\"wo", ""};
    outer.flag = true;
    outer.ratio = -0.25;
    outer.single = 3.5f;
    // A double holds integers exactly only up to 2^53, so this value would change if the mapping
    // passed it through one.
    outer.big = std::numeric_limits<std::int64_t>::max();
    outer.small = 255;
    outer.speed = Speed::Fast;
    const std::string json = Json::SerializeToString(outer);
    EXPECT_EQ(json,
              R"({"inner":{"a":1,"values":[2,3]},"inners":[{"a":4,"values":[]},{"a":5,"values":[6]}],)"
              R"("maybe":0,"absent":null,"named":{"z":{"a":7,"values":[8]},"a":{"a":9,"values":[]}},)"
              R"("grid":[[1,2],[3,4]],"words":["one","t\"wo",""],"flag":true,"ratio":-0.25,"single":3.5,)"
              R"("big":9223372036854775807,"small":255,"speed":3})");

    auto read = Read<Outer>(json);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->inner, outer.inner);
    EXPECT_EQ(read->inners, outer.inners);
    EXPECT_EQ(read->maybe, std::optional<int>(0));
    EXPECT_EQ(read->absent, std::nullopt);
    EXPECT_EQ(read->named, outer.named);
    EXPECT_EQ(read->grid, outer.grid);
    EXPECT_EQ(read->words, outer.words);
    // Also covers the scalar fields, from flag to speed, that are not compared one by one above.
    EXPECT_EQ(Json::SerializeToString(*read), json);

    // Containers are read at the top level too.
    EXPECT_EQ(*Read<std::vector<std::vector<int>>>("[[1,2],[3]]"), (std::vector<std::vector<int>>{{1, 2}, {3}}));
}

TEST_F(MappingTest, WrongValuesInsideOneListAreOneLine) {
    std::string many = R"({"ratio":"x","inners":[)";
    // Each of the 3000 elements holds two unreadable values, "no" and "v", which makes 6000 for
    // this one list.
    for (int i = 0; i < 3000; ++i) many += i ? R"(,{"a":"no","values":["v"]})" : R"({"a":"no","values":["v"]})";
    // Numbers are accepted as items of a string list, so words adds no line; only the "a" inside
    // grid does.
    many += R"(],"words":[1,2],"grid":[["a"],[1]]})";
    auto read = Read<Outer>(many);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->inners.size(), 3000u);
    // An unreadable item becomes 0 and keeps its position, so the rows keep their lengths.
    EXPECT_EQ(read->grid, (std::vector<std::vector<int>>{{0}, {1}}));
    // A field outside a list keeps its own line; each list gives one, naming its first value.
    EXPECT_EQ(log.Count(LogType::Error, parseError), 3) << testing::PrintToString(log.Messages());
    EXPECT_EQ(log.Count(LogType::Error, parseError + "ratio with value 'x'"), 1);
    // "no" of the first element is named, and the remaining 6000 - 1 = 5999 are only counted.
    EXPECT_EQ(log.Count(LogType::Error,
                        parseError + "a with value 'no' (5999 more values of the same list did not read either)"),
              1);
    // A list item has no field name, so its index stands in for one.
    EXPECT_EQ(log.Count(LogType::Error, parseError + "array[0] with value 'a'"), 1);
}

TEST_F(MappingTest, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    auto read = Read<Scalars>(R"({"nothing":1,"deep":{"x":2},"core_InstanceType":""})");
    ASSERT_NE(read, nullptr);
    // The records are compared through their written text, which must equal that of an untouched
    // Scalars.
    EXPECT_EQ(Json::SerializeToString(*read), Json::SerializeToString(Scalars{}));
    EXPECT_TRUE(log.Entries().empty());

    // Populating an existing object changes only what the text names.
    Outer outer;
    outer.flag = true;
    outer.words = {"kept?"};
    // flag is not in the text and stays true, while words is replaced as a whole: "kept?" does not
    // survive beside "new".
    ASSERT_TRUE(Json::PopulateFromString(R"({"ratio":2,"words":["new"]})", outer));
    EXPECT_TRUE(outer.flag);
    EXPECT_EQ(outer.ratio, 2);
    EXPECT_EQ(outer.words, std::vector<std::string>{"new"});
}

TEST_F(MappingTest, SelfMappingTypesTreesAndCompletionCallbacks) {
    Holder holder;
    holder.custom.secret = 21;
    holder.completed = std::make_shared<Completed>();
    holder.completed->value = 3;
    // Holds a number, a boolean and a null, so the written text shows that a tree keeps the kind
    // of its leaves.
    holder.extra = Json::GetPropertyTreeFromJson(R"({"n":1,"list":[true,null]})");
    const std::string json = Json::SerializeToString(holder);
    EXPECT_EQ(json, R"({"custom":{"v":"42"},"completed":{"value":3},"extra":{"n":1,"list":[true,null]}})");

    auto tree = Json::GetPropertyTreeFromJson(json);
    // Reads from a tree held by the test, not from text, so the sub-tree can be compared by
    // pointer below.
    auto read = Json::DeserializeFromPropertyTree<Holder>(tree);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->custom.secret, 21);
    EXPECT_EQ(read->completed->value, 3);
    // The callback has run exactly once for the object, and writing it beforehand has no part in
    // that count, as this is a new object.
    EXPECT_EQ(read->completed->calls, 1);
    // A tree-typed field takes the very sub-tree.
    EXPECT_EQ(read->extra, tree->GetPropertyTree("extra"));

    // Asking for a tree gives the tree itself, whatever type it names.
    auto named = Json::GetPropertyTreeFromJson(R"({"core_InstanceType":"MappingTests.Cat, Halvoran.Tests"})");
    EXPECT_EQ(Json::DeserializeFromPropertyTree<PropertyTree>(named), named);
}

TEST_F(MappingTest, NullTreeGoesToTheErrorPolicy) {
    // Reporting instead of throwing, so the call returns null and the message can be inspected.
    ExceptionsTestSupport::ErrorPolicyScope policy(false);
    EXPECT_EQ(Json::DeserializeFromPropertyTree<Scalars>(nullptr), nullptr);
    ASSERT_EQ(policy.reported.size(), 1u);
    EXPECT_NE(policy.reported[0].find("Property tree cannot be null (Parameter 'propertyTree')"), std::string::npos);
}

TEST_F(MappingTest, PrettyTextAndTreeForms) {
    // The pretty form indents with one tab, puts each member on its own line and adds a blank
    // after the colon.
    EXPECT_EQ(Json::SerializeToString(Aliased{}, true), "{\n\t\"k\": 4,\n\t\"flag\": \"true\"\n}");
    auto tree = Json::SerializeToPropertyTree(Aliased{});
    ASSERT_NE(tree->GetProperty("k"), nullptr);
    // Leaves of a tree hold text, so the integer 4 is compared as "4".
    EXPECT_EQ(tree->GetProperty("k")->Value(), "4");
    // A name passed along is put in front as a quoted member name; no outer braces are added, so
    // the result is a fragment, not a whole document.
    EXPECT_EQ(JsonSerializer::Serialize(Aliased{}, "root"), R"("root":{"k":4,"flag":"true"})");
}
