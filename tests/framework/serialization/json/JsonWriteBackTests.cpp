#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/properties/PropertyTree.h"
#include "framework/properties/PropertyTreeTestSupport.h"
#include "framework/serialization/json/Json.h"
#include "support/LogCapture.h"

// Reading a text and writing its tree must give exactly these bytes: stored configuration and
// player data are compared and patched as text, so the reader's fast paths (runs of plain
// characters, strings up to the next quote or backslash, counted array keys) may not change a
// byte of what comes back.
namespace {

using Halvoran::PropertyTree;
using Halvoran::Serialization::Json::Json;

struct WriteBackCase {
    const char* name;
    std::string json;
    std::string written;
    int loggedErrors = 0;
};

const std::string longRun(300, 'r');

// Every character the writer treats apart, in its written form, after 0 to 8 plain ones: the
// writer steps over plain text several bytes at a time, so each must be found wherever it sits.
std::string SpecialsAtEveryOffset() {
    const char* const specials[] = {"\\\"", "\\\\", "\\n", "\\u0001", "\\u007f", "\xC3\xA9", "\\u2028", "\\ufeff"};
    std::string json = "[";
    for (int offset = 0; offset <= 8; ++offset) {
        for (const char* special : specials) {
            if (json.size() > 1) json += ',';
            json += '"' + std::string(static_cast<std::size_t>(offset), 'p') + special + std::string(9, 'q') + '"';
        }
    }
    return json + "]";
}

const WriteBackCase writeBackCases[] = {
    {"AnObjectWithoutWhiteSpaceComesBackAsItWas", R"({"a":1,"b":"x","c":null,"d":true,"e":false})",
     R"({"a":1,"b":"x","c":null,"d":true,"e":false})"},
    {"NumbersKeepEveryFormTheyWereWrittenIn",
     "[0,-0,7,-12.50,1e5,1E+5,1e-05,-0.5E-3,0.1000000000000000055511151231257827,123456789012345678901234567890,"
     "1.7976931348623157e308,5e-324]",
     "[0,-0,7,-12.50,1e5,1E+5,1e-05,-0.5E-3,0.1000000000000000055511151231257827,123456789012345678901234567890,"
     "1.7976931348623157e308,5e-324]"},
    {"ShortEscapesAreDecodedAndWrittenAgain", R"({"e":"\"\\\/\b\f\n\r\t"})", R"({"e":"\"\\/\b\f\n\r\t"})"},
    {"EscapesAtTheEdgesOfLongPlainRuns",
     "{\"s\":\"\\n" + longRun + "\\\"" + longRun + "\\\\\",\"t\":\"" + longRun + "\"}",
     "{\"s\":\"\\n" + longRun + "\\\"" + longRun + "\\\\\",\"t\":\"" + longRun + "\"}"},
    {"UnicodeEscapesComeBackAsTheWriterSpellsThem",
     R"({"u":"\u00e9\u0001\u000b\u007f\u0085\u00ad\u0600\u070f\u17b4\u200c\u2028\u2060\ufeff\ufff0\ud83d\ude00\u0041"})",
     "{\"u\":\"\xC3\xA9\\u0001\\u000b\\u007f\\u0085\\u00ad\\u0600\\u070f\\u17b4\\u200c\\u2028\\u2060\\ufeff\\ufff0"
     "\xF0\x9F\x98\x80" "A\"}"},
    {"RawCharactersBeyondAsciiAreCopiedOrEscapedByTheSameRules",
     "{\"k\xC3\xA9\":\"\xD0\xB7\xE2\x80\xA8\xC2\xA0\xF0\x9F\x98\x80\"}",
     "{\"k\xC3\xA9\":\"\xD0\xB7\\u2028\xC2\xA0\xF0\x9F\x98\x80\"}"},
    {"ObjectLeavesGoBeforeSubTreesAndArraysKeepTheirOrder",
     R"({"o":{"t":[1],"k":1},"a":[[2],3,{"x":4},5],"z":"last","e":{}})",
     R"({"z":"last","o":{"k":1,"t":[1]},"a":[[2],3,{"x":4},5],"e":{}})"},
    {"WhiteSpaceOfEveryKindIsDropped",
     "{ \"a\" :\t1 ,\r\n\"b\"\xC2\xA0:\xE3\x80\x80[ true ,\xE2\x80\xA8null ] ,\"c\" : \"x y\" }",
     R"({"a":1,"c":"x y","b":[true,null]})"},
    {"QuotedKeywordsAndNumbersStayStrings", R"({"a":"null","b":"true","c":"12","d":""})",
     R"({"a":"null","b":"true","c":"12","d":""})"},
    {"TokensThatAreNoValueBecomeLoggedStrings", "{\"a\":1e+,\"b\":tru,\"c\":12\xC3\xA9,\"d\":0x1F}",
     "{\"a\":\"1e+\",\"b\":\"tru\",\"c\":\"12\xC3\xA9\",\"d\":\"0x1F\"}", 4},
    {"EscapedKeysAreWrittenEscaped", R"({"k\"ey\n":1,"a\/b":2,"\u0000":3})",
     R"({"k\"ey\n":1,"a/b":2,"\u0000":3})"},
    {"SpecialCharactersAtEveryPositionOfAPlainRun", SpecialsAtEveryOffset(), SpecialsAtEveryOffset()},
    {"NestedEmptyLevels", "[[[]],[{}],{\"a\":[]}]", "[[[]],[{}],{\"a\":[]}]"},
};

void PrintTo(const WriteBackCase& c, std::ostream* out) { *out << c.name; }

class JsonWriteBackTest : public ::testing::TestWithParam<WriteBackCase> {};

TEST_P(JsonWriteBackTest, WritesExactlyTheseBytes) {
    const WriteBackCase& c = GetParam();
    TestSupport::LogCapture log;
    const auto tree = Json::GetPropertyTreeFromJson(c.json);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(Json::GetJsonFromPropertyTree(tree), c.written);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "is not a proper unescaped value in JSON"), c.loggedErrors);
}

INSTANTIATE_TEST_SUITE_P(Cases, JsonWriteBackTest, ::testing::ValuesIn(writeBackCases),
                         [](const ::testing::TestParamInfo<WriteBackCase>& named) { return std::string(named.param.name); });

TEST(JsonArrayKeysTest, ElementsAreKeyedByTheirDecimalPositionPastEveryCarry) {
    std::string json = "[";
    for (int i = 0; i < 1001; ++i) json += (i ? "," : "") + std::to_string(i * 3);
    json += "]";
    const auto tree = Json::GetPropertyTreeFromJson(json);
    ASSERT_EQ(tree->Properties().Count(), 1001u);
    for (int i : {0, 9, 10, 99, 100, 999, 1000}) {
        const auto leaf = tree->GetProperty(std::to_string(i));
        ASSERT_NE(leaf, nullptr) << i;
        EXPECT_EQ(leaf->Value(), std::to_string(i * 3)) << i;
        EXPECT_EQ(tree->Properties().KeyAt(static_cast<std::size_t>(i)), std::to_string(i));
    }
    EXPECT_EQ(Json::GetJsonFromPropertyTree(tree), json);
}

}  // namespace

namespace {

using PropertyTreeTestSupport::Describe;
using PropertyTreeTestSupport::ErrorPolicyScope;

// An array level also takes "key": value pairs after a nested element (the reader is lenient
// there); such keys may clash with the counted positions and must meet the add rules.
TEST(JsonArrayKeysTest, KeyStringsInsideAnArrayStillMeetTheClashRules) {
    struct Case {
        const char* json;
        const char* tree;
        int refusals;
    };
    const Case cases[] = {
        {R"([1,{}"0":5])", "[0:N'1',1:{}]", 1},
        {R"([{}"1":5,7])", "[1:N'5',0:{}]", 1},
        {R"([{}"1":{},7])", "[0:{},1:{}]", 1},
        {R"([{}"k":5,7])", "[k:N'5',1:N'7',0:{}]", 0},
    };
    ErrorPolicyScope policy(false);
    for (const auto& c : cases) {
        TestSupport::LogCapture log;
        const auto tree = Json::GetPropertyTreeFromJson(c.json);
        EXPECT_EQ(Describe(*tree), c.tree) << c.json;
        EXPECT_EQ(log.Count(Engine::LogType::Error, "already exists in the property tree"), c.refusals) << c.json;
    }
}

}  // namespace
