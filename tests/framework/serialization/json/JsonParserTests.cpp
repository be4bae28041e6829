/*
 * Pins down what the JSON reader accepts, what tree it builds, what the writer makes of that tree
 * and which message a failure carries. Two tables drive most of it: read cases go from text to
 * tree and back to text, while error cases must end in an InvalidJsonFormatException. The
 * remaining tests cover duplicate and renamed keys, reading from a start position, leaf
 * constructors and trees built by hand. Trees are compared through Describe, which lists a level's
 * leaves before its sub-trees and marks each leaf with a letter for its kind.
 */
#include "framework/serialization/json/JsonParser.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "base/ExceptionTypes.h"
#include "framework/properties/PropertyTreeTestSupport.h"
#include "framework/serialization/json/InvalidJsonFormatException.h"
#include "framework/serialization/json/Json.h"
#include "framework/serialization/json/JsonProperty.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"

using Halvoran::PropertyTree;
using Halvoran::Serialization::Json::InvalidJsonFormatException;
using Halvoran::Serialization::Json::Json;
using Halvoran::Serialization::Json::JsonObjectType;
using Halvoran::Serialization::Json::JsonParser;
using Halvoran::Serialization::Json::JsonProperty;
using PropertyTreeTestSupport::Describe;
using PropertyTreeTestSupport::ErrorPolicyScope;

namespace {

// Builds the text logged for a bare token that is no JSON value. The token may be empty, as for
// the missing element in [1,], which leaves two blanks in a row.
std::string NotAValue(const std::string& token) {
    return "The value " + token + " is not a proper unescaped value in JSON. This will throw exceptions in future updates";
}

// One row of the read table. Leaving out loggedErrors demands that nothing at all is logged as an
// error.
struct ReadCase {
    const char* name;
    std::string json;
    std::string tree;     // Describe() of what is read
    std::string written;  // what the writer makes of it
    std::vector<std::string> loggedErrors = {};
};

const std::string smile = "\xF0\x9F\x98\x80";     // U+1F600
// Takes the place of a surrogate without its partner. The writer puts it out as an escape, while
// the character above goes out as raw UTF-8.
const std::string replaced = "\xEF\xBF\xBD";      // U+FFFD

// Array elements are stored under their index, so [1,{"x":2},3] is described in the order 0, 2, 1
// yet written in index order. Numbers are held as text, which keeps 1.50e+03 and -0 unchanged. A
// unicode escape takes four characters and ignores blanks around the digits: " 41 " is hex 41, the
// letter A.
const ReadCase readCases[] = {
    {"kinds of leaves", R"({"a":1,"b":"x","c":null,"d":true})", "{a:N'1',b:S'x',c:Z'null',d:B'true'}",
     R"({"a":1,"b":"x","c":null,"d":true})"},
    {"quoted keywords stay strings", R"({"a":"null","b":"true","c":"1"})", "{a:S'null',b:S'true',c:S'1'}",
     R"({"a":"null","b":"true","c":"1"})"},
    {"numbers keep their text", R"({"n":1.50e+03,"m":-0.5E-3,"z":-0})", "{n:N'1.50e+03',m:N'-0.5E-3',z:N'-0'}",
     R"({"n":1.50e+03,"m":-0.5E-3,"z":-0})"},
    {"array with an object element", "[1,{\"x\":2},3]", "[0:N'1',2:N'3',1:{x:N'2'}]", "[1,{\"x\":2},3]"},
    {"nested arrays", "[[1],[2,3]]", "[0:[0:N'1'],1:[0:N'2',1:N'3']]", "[[1],[2,3]]"},
    {"deep nesting", R"({"a":{"b":{"c":[{"d":1}]}}})", "{a:{b:{c:[0:{d:N'1'}]}}}", R"({"a":{"b":{"c":[{"d":1}]}}})"},
    {"empty levels", R"({"a":[],"b":{}})", "{a:[],b:{}}", R"({"a":[],"b":{}})"},
    {"empty array", "[]", "[]", "[]"},
    {"empty object", "{}", "{}", "{}"},
    {"empty text", "", "{}", "{}"},
    {"only white space", " \n\t ", "{}", "{}"},
    {"white space of every kind between tokens",
     "  {\n\t\"a\" :  12 ,\r\n \"b\"\xC2\xA0: [ 1 ,\xE3\x80\x80 2 ]\n}", "{a:N'12',b:[0:N'1',1:N'2']}",
     R"({"a":12,"b":[1,2]})"},
    {"white space after a number ends it", "[1 ,2 ]", "[0:N'1',1:N'2']", "[1,2]"},
    {"only the first top-level level is read", R"({"a":1}{"b":2})", "{a:N'1'}", R"({"a":1})"},
    {"anything after the first level is ignored", "  [1] trailing", "[0:N'1']", "[1]"},
    {"escapes", R"({"e":"q\"b\\s\/n\nt\tr\rb\bf\f"})", "{e:S'q\"b\\s/n\nt\tr\rb\bf\f'}",
     R"({"e":"q\"b\\s/n\nt\tr\rb\bf\f"})"},
    {"unicode escape of a BMP character", R"({"s":"\u00e9"})", "{s:S'\xC3\xA9'}", "{\"s\":\"\xC3\xA9\"}"},
    {"surrogate pair and lone surrogates", R"({"e":"\ud83d\ude00","h":"\uD83Dx","l":"\ude00"})",
     "{e:S'" + smile + "',h:S'" + replaced + "x',l:S'" + replaced + "'}",
     "{\"e\":\"" + smile + "\",\"h\":\"\\ufffdx\",\"l\":\"\\ufffd\"}"},
    {"unicode escape with blanks around its digits", R"({"a":"\u 41 "})", "{a:S'A'}", R"({"a":"A"})"},
    {"escape in a key", R"({"k\u0041\n":1})", "{kA\n:N'1'}", R"({"kA\n":1})"},
    {"a key with a slash is one key", R"({"a/b":1})", "{a/b:N'1'}", R"({"a/b":1})"},
    {"text beyond ASCII", "{\"\xD0\xBA\":\"\xD0\xB7\xF0\x9F\x98\x80\"}", "{\xD0\xBA:S'\xD0\xB7\xF0\x9F\x98\x80'}",
     "{\"\xD0\xBA\":\"\xD0\xB7\xF0\x9F\x98\x80\"}"},
    {"a missing value is an empty logged string", "[1,]", "[0:N'1',1:S'']", "[1,\"\"]", {NotAValue("")}},
    {"unquoted non-value becomes a logged string", R"({"a":abc,"b":1e+})", "{a:S'abc',b:S'1e+'}",
     R"({"a":"abc","b":"1e+"})", {NotAValue("abc"), NotAValue("1e+")}},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReadCase.
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class JsonReadTest : public ::testing::TestWithParam<ReadCase> {};

}  // namespace

TEST_P(JsonReadTest, ReadsAndWritesBack) {
    const ReadCase& c = GetParam();
    TestSupport::LogCapture log;
    auto tree = Json::GetPropertyTreeFromJson(c.json);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(Describe(*tree), c.tree);
    // Compared after Describe has walked the tree: a token reported by the parse must not be
    // reported again when its level is read.
    EXPECT_EQ(log.Messages(Engine::LogType::Error), c.loggedErrors);
    const std::string written = Json::GetJsonFromPropertyTree(tree);
    EXPECT_EQ(written, c.written);
    // What was written reads back as the same tree, up to the order of mixed array elements.
    EXPECT_EQ(Json::GetJsonFromPropertyTree(Json::GetPropertyTreeFromJson(written)), written);
}

INSTANTIATE_TEST_SUITE_P(Cases, JsonReadTest, ::testing::ValuesIn(readCases),
                         TestSupport::NameField());

namespace {

// The message is compared in full, so position, excerpt and wording are all fixed.
struct ErrorCase {
    const char* name;
    std::string json;
    std::string message;
};

// Starts with the closing quote because each row supplies the offending character right before it.
const std::string notParsing =
    "' character, but because currently not parsing neither key, nor value, this is not allowed.";

// A position is the index of the offending character, or the text's length when it ends too early.
// The excerpt starts ten units before it and spans at most thirty: an error at 32 shows units 22
// to 51. Units are UTF-16, so an emoji counts two. With an error at 13 the excerpt would start at
// 3, in the middle of a pair, and therefore starts at 2. Of 600 brackets, the one at index 512
// would open level 513 and fails.
const ErrorCase errorCases[] = {
    {"colon inside an array", R"([1,"k":2,3])",
     R"(JSON error at '6' '[1,"k":2,3]': Read a ':' character, but array elements have no keys.)"},
    {"top-level number", "123", "JSON error at '0' '123': Read a '1" + notParsing},
    {"bare word where a key belongs", R"({"abcdefghijklmnopqrstuvwxyz":1,x:2,"more":"padding text"})",
     R"(JSON error at '32' 'uvwxyz":1,x:2,"more":"padding ': Read a 'x)" + notParsing},
    {"positions count UTF-16 units", "{\"\xC3\xA9\xF0\x9F\x98\x80\":1,x}",
     "JSON error at '9' '{\"\xC3\xA9\xF0\x9F\x98\x80\":1,x}': Read a 'x" + notParsing},
    {"excerpt keeps a pair whole", "{\"\xF0\x9F\x98\x80\":1,     x}",
     "JSON error at '13' '\xF0\x9F\x98\x80\":1,     x}': Read a 'x" + notParsing},
    {"quote after an unquoted value", R"({"a":1"b"})",
     R"(JSON error at '6' '{"a":1"b"}': Read a '"' character, but currently parsing unenquoted value, this is not allowed!)"},
    {"unknown escape", R"({"a":"x\q"})", "The incoming character 'q' (113) is not a valid escaped character!"},
    {"unknown escape beyond ASCII", "{\"a\":\"\\\xC3\xA9\"}",
     "The incoming character '\xC3\xA9' (233) is not a valid escaped character!"},
    {"unicode escape without hex digits", R"({"a":"\uzzzz"})",
     "The incoming unicode sequence '0xzzzz' can not be parsed to an integer!"},
    {"unicode escape of blanks only", R"({"a":"\u    "})",
     "The incoming unicode sequence '0x    ' can not be parsed to an integer!"},
    {"unicode escape cut by the end", R"({"a":"\u12)", "The incoming unicode sequence '0x12' can not be parsed to an integer!"},
    {"unterminated object", R"({"a":1)",
     R"(JSON error at '6' '{"a":1': The text ends before the closing '}' of the object that opens at '0'.)"},
    {"unterminated inner array", R"({"a":[1,2)",
     R"(JSON error at '9' '{"a":[1,2': The text ends before the closing ']' of the array that opens at '5'.)"},
    {"unterminated string", R"({"a":"xyz)",
     R"(JSON error at '9' '{"a":"xyz': The text ends before the closing '}' of the object that opens at '0'.)"},
    {"nesting too deep", std::string(600, '['),
     "JSON error at '512' '" + std::string(30, '[') +
         "': Read a '[' character, but objects and arrays nested deeper than 512 levels are not supported."},
};

void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.name; }

class JsonErrorTest : public ::testing::TestWithParam<ErrorCase> {};

}  // namespace

TEST_P(JsonErrorTest, RaisesInvalidJsonFormat) {
    const ErrorCase& c = GetParam();
    try {
        // The result is never looked at, so errors in inner levels, such as the open array in
        // {"a":[1,2, must surface in this very call.
        Json::GetPropertyTreeFromJson(c.json);
        FAIL() << "no error for " << c.name;
    } catch (const InvalidJsonFormatException& error) {
        // Catching by hand gives access to the message and type name. An exception of another type
        // passes this handler and fails the test.
        EXPECT_EQ(error.Message(), c.message) << c.name;
        EXPECT_EQ(error.TypeName(), "Halvoran.Serialization.Json.InvalidJsonFormatException");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, JsonErrorTest, ::testing::ValuesIn(errorCases),
                         TestSupport::NameField());

TEST(JsonParserTest, DuplicateKeysGoToTheErrorPolicy) {
    // Clashes once between leaves and once between sub-trees. The second t is an array, so the
    // kept one can be told apart.
    const std::string json = R"({"a":1,"a":2,"t":{},"t":[]})";
    {
        // The inner block ends this policy before the opposite one is set below.
        ErrorPolicyScope policy(true);
        EXPECT_THROW(Json::GetPropertyTreeFromJson(json), Halvoran::ArgumentException);
    }
    ErrorPolicyScope policy(false);
    TestSupport::LogCapture log;
    auto tree = Json::GetPropertyTreeFromJson(json);
    // The first of each stays; each refusal is logged.
    EXPECT_EQ(Describe(*tree), "{a:N'1',t:{}}");
    EXPECT_EQ(log.Count(Engine::LogType::Error, "already exists in the property tree"), 2);
}

TEST(JsonParserTest, ARenamedKeyIsStoredUnderItsNewNameAtEveryLevel) {
    // The rename compares the key as spelt: the last key decodes to $type, since U+0024 is the
    // dollar sign, but keeps that name beside the renamed kind.
    const Halvoran::Serialization::Json::JsonReadOptions options{.renamedKey = "$type", .renamedKeyTo = "kind"};
    auto tree = Json::GetPropertyTreeFromJson(
        R"({"$type":"A","list":[{"$type":{"x":1}}],"v":"$type","$types":1,"\u0024type":2})", options);
    // Values, longer keys and a key spelt with an escape keep what the text says.
    EXPECT_EQ(Describe(*tree), "{kind:S'A',v:S'$type',$types:N'1',$type:N'2',list:[0:{kind:{x:N'1'}}]}");

    // The new name meets the text's own keys as any key does.
    ErrorPolicyScope policy(false);
    TestSupport::LogCapture log;
    // Renaming makes $type a second kind. B came first and stays; A is refused.
    tree = Json::GetPropertyTreeFromJson(R"({"kind":"B","$type":"A"})", options);
    EXPECT_EQ(Describe(*tree), "{kind:S'B'}");
    EXPECT_EQ(log.Count(Engine::LogType::Error, "already exists in the property tree"), 1);
}

TEST(JsonParserTest, ReadsOneLevelFromAStartPositionAndReportsItsEnd) {
    struct Case {
        std::string json;
        // 0 reads from the beginning of the text; the other starts lie just after the opening
        // bracket of the wanted level.
        std::size_t start;
        std::string tree;
        // Index of the closing bracket itself: in xx[1,2] [3] the array opened at 2 ends at 6.
        std::size_t end;
    };
    const Case cases[] = {
        {R"({"a":{"b":1},"c":2})", 0, "{c:N'2',a:{b:N'1'}}", 18},
        {"xx[1,2] [3]", 3, "[0:N'1',1:N'2']", 6},
        {R"({"a":{"b":1},"c":2})", 6, "{b:N'1'}", 11},
    };
    for (const auto& c : cases) {
        // No case expects 0, so an end that is never set shows up.
        std::size_t end = 0;
        auto tree = JsonParser::ParseJsonToPropertyTree(c.json, c.start, end);
        EXPECT_EQ(Describe(*tree), c.tree) << c.json;
        EXPECT_EQ(end, c.end) << c.json;
    }
}

TEST(JsonParserTest, JsonPropertyConstructorsSetKindAndQuoting) {
    const JsonProperty none;
    const JsonProperty text("t");
    const JsonProperty number("1", JsonObjectType::Number);
    const JsonProperty string("s", JsonObjectType::String);
    // The kind alone does not tell whether a value is enquoted: it is String without an explicit
    // kind too, but only the constructor given String sets the flag.
    EXPECT_EQ(none.ObjectType(), JsonObjectType::String);
    EXPECT_FALSE(none.EnquoteValue());
    EXPECT_EQ(text.ObjectType(), JsonObjectType::String);
    EXPECT_FALSE(text.EnquoteValue());
    EXPECT_FALSE(number.EnquoteValue());
    EXPECT_TRUE(string.EnquoteValue());
}

TEST(JsonWriterTest, WritesCodeBuiltTrees) {
    auto tree = std::make_shared<PropertyTree>();
    tree->AddPropertyTree("sub", std::make_shared<PropertyTree>());
    auto list = std::make_shared<PropertyTree>();
    // This flag, not the look of the keys, makes the level an array. The empty list below gives []
    // for the same reason, where a plain empty tree gives {}.
    list->SetHasSequentialLayout(true);
    list->AddProperty("0", "x");
    tree->AddPropertyTree("list", list);
    tree->AddProperty("plain", "say \"hi\"\n/");
    tree->AddProperty("raw", std::make_shared<JsonProperty>("42", JsonObjectType::Number));
    tree->AddProperty("q\"k", std::make_shared<JsonProperty>("v", JsonObjectType::String));
    // Leaves come first, then sub-trees, whatever order they were added in.
    EXPECT_EQ(Json::GetJsonFromPropertyTree(tree),
              R"({"plain":"say \"hi\"\n/","raw":42,"q\"k":"v","sub":{},"list":["x"]})");

    auto emptyList = std::make_shared<PropertyTree>();
    emptyList->SetHasSequentialLayout(true);
    EXPECT_EQ(Json::GetJsonFromPropertyTree(emptyList), "[]");
    EXPECT_EQ(Json::GetJsonFromPropertyTree(PropertyTree{}), "{}");
    // A null pointer is an error and is not written as null or as an empty object.
    EXPECT_THROW(Json::GetJsonFromPropertyTree(std::shared_ptr<PropertyTree>{}), Halvoran::ArgumentNullException);
}

TEST(JsonWriterTest, PrettyPrintsOnRequest) {
    auto tree = Json::GetPropertyTreeFromJson(R"({"a":[1,2]})");
    // Each level is indented by one tab. The flag counts for this call alone, so the same tree is
    // written compactly next.
    EXPECT_EQ(Json::GetJsonFromPropertyTree(tree, true), "{\n\t\"a\": [\n\t\t1,\n\t\t2\n\t]\n}");
    EXPECT_EQ(Json::GetJsonFromPropertyTree(tree, false), R"({"a":[1,2]})");
}
