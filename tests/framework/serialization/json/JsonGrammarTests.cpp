// The reader against RFC 8259's grammar, production by production: what it accepts, what it
// refuses, and, named as such, where it keeps its older lenient reading of stored texts.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "base/ExceptionTypes.h"
#include "framework/properties/PropertyTreeTestSupport.h"
#include "framework/serialization/json/InvalidJsonFormatException.h"
#include "framework/serialization/json/Json.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"

using Halvoran::Serialization::Json::InvalidJsonFormatException;
using Halvoran::Serialization::Json::Json;
using PropertyTreeTestSupport::Describe;
using PropertyTreeTestSupport::ErrorPolicyScope;

namespace {

// The test checks Accepted and LenientQuietly in the same way; the two are kept apart to record
// which readings go beyond the grammar. Lenient differs from both in needing a logged error.
enum class Verdict {
    Accepted,        // read as `detail` (Describe()), nothing logged
    Lenient,         // refused by the grammar, read as `detail` all the same, with an error logged
    LenientQuietly,  // refused by the grammar, read as `detail` without a word
    Refused,         // InvalidJsonFormatException whose message contains `detail`
    RefusedByPolicy  // the error policy's ArgumentException whose message contains `detail`
};

struct GrammarCase {
    const char* name;
    std::string json;
    Verdict verdict;
    // The full description for the three verdicts that read, but only a part of the message for
    // the two that refuse. A description containing NUL needs an explicit length: [0:S'a, the NUL
    // and b'] make 10 characters, and a bare literal would end at the NUL.
    std::string detail;
};

const std::string emoji = "\xF0\x9F\x98\x80";  // U+1F600
const std::string replacement = "\xEF\xBF\xBD";   // U+FFFD

// Writes all the openings, then all the closings: Nested(2, "[", "]") is [[]]. With an opening
// such as {"k": the innermost key gets no value, so that form suits only the case where the depth
// limit stops the reader first.
std::string Nested(int levels, const std::string& open, const std::string& close) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += open;
    for (int i = 0; i < levels; ++i) text += close;
    return text;
}

// The description that matches Nested(levels, "[", "]"), built from the inside out. One level is
// [], and every further level wraps it as element 0, so 3 gives [0:[0:[]]]. The loop starts at 1
// because the innermost pair is already there.
std::string NestedArraysDescribed(int levels) {
    std::string described = "[]";
    for (int i = 1; i < levels; ++i) described = "[0:" + described + "]";
    return described;
}

// In the expected descriptions S, N, B and Z mark strings, numbers, booleans and nulls, and array
// elements carry their index as key. Numbers keep their spelling, as in N'1E+2', while a malformed
// one such as 01 is kept as the string S'01'. Positions in messages count from 0: in [1,"k":2,3]
// the colon is character 6, and for a truncated text the position equals its length. The depth
// cases sit on both sides of the limit: 512 levels are read, 513 are refused.
const GrammarCase grammarCases[] = {
    // value kinds and containers
    {"every value kind in an object", R"({"s":"x","n":1,"t":true,"f":false,"z":null,"o":{"k":1},"a":[1]})",
     Verdict::Accepted, "{s:S'x',n:N'1',t:B'true',f:B'false',z:Z'null',o:{k:N'1'},a:[0:N'1']}"},
    {"every value kind in an array", R"(["x",1,true,false,null,{},[]])", Verdict::Accepted,
     "[0:S'x',1:N'1',2:B'true',3:B'false',4:Z'null',5:{},6:[]]"},
    {"empty object", "{}", Verdict::Accepted, "{}"},
    {"empty array", "[]", Verdict::Accepted, "[]"},
    {"empty containers as values", R"({"a":[],"o":{},"n":[[],{}]})", Verdict::Accepted, "{a:[],o:{},n:[0:[],1:{}]}"},
    {"empty key", R"({"":1})", Verdict::Accepted, "{:N'1'}"},
    {"empty key holding an object", R"({"":{"":"v"}})", Verdict::Accepted, "{:{:S'v'}}"},
    {"empty key beside others", R"({"a":1,"":[2]})", Verdict::Accepted, "{a:N'1',:[0:N'2']}"},
    {"empty string value", R"({"a":""})", Verdict::Accepted, "{a:S''}"},
    {"the four blanks around every token", " \t\n\r{ \"a\" \r\n:\t[ 1 , 2 ] }\n", Verdict::Accepted,
     "{a:[0:N'1',1:N'2']}"},

    // numbers
    {"zero", "[0]", Verdict::Accepted, "[0:N'0']"},
    {"minus zero", "[-0]", Verdict::Accepted, "[0:N'-0']"},
    {"fraction", "[0.5,-12.25]", Verdict::Accepted, "[0:N'0.5',1:N'-12.25']"},
    {"largest double exponent", "[1e308]", Verdict::Accepted, "[0:N'1e308']"},
    {"exponent forms", "[1E+2,1e-2,1E2,0e0,-1.5e+300]", Verdict::Accepted,
     "[0:N'1E+2',1:N'1e-2',2:N'1E2',3:N'0e0',4:N'-1.5e+300']"},
    {"leading zero", "[01]", Verdict::Lenient, "[0:S'01']"},
    {"minus leading zero", "[-01]", Verdict::Lenient, "[0:S'-01']"},
    {"fraction without digits", "[1.]", Verdict::Lenient, "[0:S'1.']"},
    {"fraction without integer", "[.5]", Verdict::Lenient, "[0:S'.5']"},
    {"exponent without digits", "[1e,1e+]", Verdict::Lenient, "[0:S'1e',1:S'1e+']"},
    {"plus sign", "[+1]", Verdict::Lenient, "[0:S'+1']"},
    {"lone minus", "[-]", Verdict::Lenient, "[0:S'-']"},
    {"hexadecimal", "[0x10]", Verdict::Lenient, "[0:S'0x10']"},
    {"infinity and NaN words", "[Infinity,NaN]", Verdict::Lenient, "[0:S'Infinity',1:S'NaN']"},
    {"literals in capitals", "[True,NULL]", Verdict::Lenient, "[0:S'True',1:S'NULL']"},

    // strings and escapes
    {"every two-character escape", R"(["\"\\\/\b\f\n\r\t"])", Verdict::Accepted, "[0:S'\"\\/\b\f\n\r\t']"},
    {"unicode escapes in either case", R"(["\u0041\u00e9\u00C9"])", Verdict::Accepted, "[0:S'A\xC3\xA9\xC3\x89']"},
    {"unicode escape of NUL", R"(["a\u0000b"])", Verdict::Accepted, std::string("[0:S'a\0b']", 10)},
    {"surrogate pair", R"(["\ud83d\ude00"])", Verdict::Accepted, "[0:S'" + emoji + "']"},
    {"lone high surrogate", R"(["\ud83dx"])", Verdict::Accepted, "[0:S'" + replacement + "x']"},
    {"lone low surrogate", R"(["\ude00"])", Verdict::Accepted, "[0:S'" + replacement + "']"},
    {"high surrogate before another escape", R"(["\ud83d\u0041"])", Verdict::Accepted, "[0:S'" + replacement + "A']"},
    {"high surrogate at the end", R"(["\ud83d"])", Verdict::Accepted, "[0:S'" + replacement + "']"},
    {"raw text beyond ASCII", "[\"\xD0\xB7" + emoji + "\"]", Verdict::Accepted, "[0:S'\xD0\xB7" + emoji + "']"},
    {"unknown escape", R"(["\q"])", Verdict::Refused, "The incoming character 'q' (113) is not a valid escaped character!"},
    {"escaped apostrophe", R"(["\'"])", Verdict::Refused, "is not a valid escaped character!"},
    {"unicode escape with too few digits", R"(["\u12"])", Verdict::Refused, "can not be parsed to an integer!"},
    {"unicode escape with a non-hex digit", R"(["\u12g4"])", Verdict::Refused, "can not be parsed to an integer!"},
    {"unicode escape with blanks round its digits", R"(["\u 41 "])", Verdict::LenientQuietly, "[0:S'A']"},
    {"raw control characters in a string", "[\"a\tb\nc\x01\"]", Verdict::LenientQuietly, "[0:S'a\tb\nc\x01']"},

    // structure
    {"colon inside an array", R"([1,"k":2,3])", Verdict::Refused,
     R"(JSON error at '6' '[1,"k":2,3]': Read a ':' character, but array elements have no keys.)"},
    {"key string after a nested level in an array", R"([{}"k":1])", Verdict::LenientQuietly, "[k:N'1',0:{}]"},
    {"colon without a key", R"({:1})", Verdict::Refused, "Read a ':' character, but there is no key before it."},
    {"bare word as a key", R"({a:1})", Verdict::Refused, "Read a 'a' character, but because currently not parsing"},
    {"quote after an unquoted value", R"({"a":1"b"})", Verdict::Refused,
     "Read a '\"' character, but currently parsing unenquoted value"},
    {"top-level number", "12", Verdict::Refused, "Read a '1' character, but because currently not parsing"},
    {"top-level literal", "true", Verdict::Refused, "Read a 't' character, but because currently not parsing"},
    {"top-level string", "\"x\"", Verdict::LenientQuietly, "{}"},
    {"trailing text", "[1] x", Verdict::LenientQuietly, "[0:N'1']"},
    {"a second top-level value", "[1][2]", Verdict::LenientQuietly, "[0:N'1']"},
    {"empty text", "", Verdict::LenientQuietly, "{}"},
    {"trailing comma in an array", "[1,]", Verdict::Lenient, "[0:N'1',1:S'']"},
    {"trailing comma in an object", R"({"a":1,})", Verdict::LenientQuietly, "{a:N'1'}"},
    {"unicode blank between tokens", "[1,\xC2\xA0" "2]", Verdict::LenientQuietly, "[0:N'1',1:N'2']"},

    // truncated input
    {"truncated object", R"({"a":1)", Verdict::Refused,
     R"(JSON error at '6' '{"a":1': The text ends before the closing '}' of the object that opens at '0'.)"},
    {"truncated after a key", R"({"a")", Verdict::Refused, "The text ends before the closing '}'"},
    {"truncated after a colon", R"({"a":)", Verdict::Refused, "The text ends before the closing '}'"},
    {"truncated array", "[1,2", Verdict::Refused, "The text ends before the closing ']' of the array that opens at '0'."},
    {"truncated inner level", R"({"a":[{}])", Verdict::Refused, "of the object that opens at '0'."},
    {"truncated string", R"(["ab)", Verdict::Refused, "The text ends before the closing ']'"},
    {"truncated escape", R"(["\u00)", Verdict::Refused, "can not be parsed to an integer!"},
    {"only an opening brace", "{", Verdict::Refused, "The text ends before the closing '}'"},

    // the reader's own refusals
    {"a key twice", R"({"a":1,"a":2})", Verdict::RefusedByPolicy, "already exists in the property tree"},
    {"nesting of 512 levels", Nested(512, "[", "]"), Verdict::Accepted, NestedArraysDescribed(512)},
    {"nesting over 512 levels", Nested(513, "[", "]"), Verdict::Refused,
     "objects and arrays nested deeper than 512 levels are not supported."},
    {"objects nested over 512 levels", "{\"k\":" + Nested(513, "{\"k\":", "}") + "}", Verdict::Refused,
     "nested deeper than 512 levels"},
};

// GoogleTest finds this by the namespace of GrammarCase, so it has to stay in the same one.
// Without it a failing case would be shown as the raw bytes of the struct instead of its name.
void PrintTo(const GrammarCase& c, std::ostream* out) { *out << c.name; }

class JsonGrammarTest : public ::testing::TestWithParam<GrammarCase> {};

}  // namespace

TEST_P(JsonGrammarTest, ReadsAsTheGrammarSaysOrAsStoredTextsNeed) {
    const GrammarCase& c = GetParam();
    // Lives until the test returns, so every verdict is checked under the same policy, which the
    // RefusedByPolicy case with the repeated key relies on.
    ErrorPolicyScope policy(true);
    // Created before the text is read, so that errors logged during the read are caught.
    TestSupport::LogCapture log;
    switch (c.verdict) {
        case Verdict::Accepted:
        case Verdict::Lenient:
        // The braces give `tree` a scope of its own; without them the later case labels would jump
        // past its initialization, which C++ forbids.
        case Verdict::LenientQuietly: {
            auto tree = Json::GetPropertyTreeFromJson(c.json);
            ASSERT_NE(tree, nullptr);
            EXPECT_EQ(Describe(*tree), c.detail);
            // True on both sides or false on both: Accepted and LenientQuietly need an empty error
            // list, Lenient needs at least one error. A lenient reading that stops logging
            // therefore fails here.
            EXPECT_EQ(log.Messages(Engine::LogType::Error).empty(), c.verdict != Verdict::Lenient);
            break;
        }
        case Verdict::Refused:
            try {
                Json::GetPropertyTreeFromJson(c.json);
                // Reached when nothing was thrown. FAIL() records the failure and returns from the
                // test without throwing, so the handler below does not see it.
                FAIL() << "read without an error";
            } catch (const InvalidJsonFormatException& error) {
                // The details are parts of messages, so a case can check the wording it cares
                // about without repeating the position and the quoted text. The full message is
                // printed on a mismatch.
                EXPECT_NE(error.Message().find(c.detail), std::string::npos) << error.Message();
            }
            break;
        case Verdict::RefusedByPolicy:
            try {
                Json::GetPropertyTreeFromJson(c.json);
                FAIL() << "read without an error";
            } catch (const InvalidJsonFormatException& error) {
                // Comes ahead of the ArgumentException handler because handlers are tried in
                // order: a syntax error then ends here even if its class derives from the other,
                // and is not taken for the policy's refusal.
                FAIL() << "a syntax error instead: " << error.Message();
            } catch (const Halvoran::ArgumentException& error) {
                EXPECT_NE(error.Message().find(c.detail), std::string::npos) << error.Message();
            }
            break;
    }
}

// Each row becomes a test of its own, so one failing text does not hide the results of those after
// it.
INSTANTIATE_TEST_SUITE_P(Rfc8259, JsonGrammarTest, ::testing::ValuesIn(grammarCases), TestSupport::NameField());
