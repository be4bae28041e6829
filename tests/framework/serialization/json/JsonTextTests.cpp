/*
 * Checks four functions that turn or test plain text without building a tree: escaping, quoting,
 * the test for a JSON number and pretty printing. Apart from the quoting test, each runs a table
 * of inputs through one function and names the failing input in the message.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/serialization/json/Json.h"
#include "framework/serialization/json/JsonUtility.h"

using Halvoran::Serialization::Json::Json;
using Halvoran::Serialization::Json::JsonUtility;

// The escaped ranges are tested at their edges, with neighbours that must stay as they are: U+200C
// and U+200F are escaped, while U+200B and U+2010 on either side are copied. The slash is not
// escaped.
TEST(JsonEscapeTest, EscapesExactlyTheListedCodeUnits) {
    struct Case {
        // A std::string and not a character pointer, because one case contains a zero byte and
        // needs its length of 4 given explicitly.
        std::string text;
        std::string escaped;
    };
    // A hex escape in a C++ literal takes in every hex digit that follows it, so a new case must
    // not put a letter from a to f or a digit directly after one.
    const Case cases[] = {
        {"", ""},
        {"plain / text", "plain / text"},
        {"a\"b\\c", "a\\\"b\\\\c"},
        {"\b\t\n\f\r", "\\b\\t\\n\\f\\r"},
        {std::string("\0\x01\x0b\x1f", 4), "\\u0000\\u0001\\u000b\\u001f"},
        {"\x7f", "\\u007f"},
        {"\xC2\x80\xC2\x9F\xC2\xA0", "\\u0080\\u009f\xC2\xA0"},        // C1 controls; no-break space kept
        {"\xC2\xAD\xC3\xA9", "\\u00ad\xC3\xA9"},                         // soft hyphen; e-acute kept
        {"\xD8\x80\xD8\x84\xD8\x85", "\\u0600\\u0604\xD8\x85"},        // U+0600-0604; U+0605 kept
        {"\xDC\x8F", "\\u070f"},
        {"\xE1\x9E\xB4\xE1\x9E\xB5\xE1\x9E\xB6", "\\u17b4\\u17b5\xE1\x9E\xB6"},
        {"\xE2\x80\x8B\xE2\x80\x8C\xE2\x80\x8F\xE2\x80\x90", "\xE2\x80\x8B\\u200c\\u200f\xE2\x80\x90"},
        {"\xE2\x80\xA8\xE2\x80\xAF\xE2\x80\xB0", "\\u2028\\u202f\xE2\x80\xB0"},
        {"\xE2\x81\xA0\xE2\x81\xAF\xE2\x81\xB0", "\\u2060\\u206f\xE2\x81\xB0"},
        {"\xEF\xBB\xBF", "\\ufeff"},
        {"\xEF\xBF\xAF\xEF\xBF\xB0\xEF\xBF\xBD\xEF\xBF\xBF", "\xEF\xBF\xAF\\ufff0\\ufffd\\uffff"},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // beyond U+FFFF: copied
        {"bad \xFF\xC3 bytes", "bad \xFF\xC3 bytes"},  // malformed bytes are not lost
    };
    for (const auto& c : cases) EXPECT_EQ(Json::Escape(c.text), c.escaped) << c.text;
}

// Quotes inside the text are not escaped here, so a"b gives text that is not valid JSON. A caller
// has to escape first and enquote afterwards.
TEST(JsonEscapeTest, EnquoteWrapsTextAsItIs) {
    EXPECT_EQ(Json::Enquote(""), "\"\"");
    EXPECT_EQ(Json::Enquote("a\"b"), "\"a\"b\"");
}

// The whole text has to match, so a space at either end fails. A leading zero is refused in the
// integer part, as in 01, but allowed in the exponent, as in 1e-05. A point and an exponent each
// need at least one digit after them.
TEST(JsonUtilityTest, NumberTestFollowsTheJsonGrammar) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"0", true},      {"-0", true},     {"7", true},        {"-12.50", true},   {"1e5", true},
        {"1E+5", true},   {"1e-05", true},  {"-0.5E-3", true},  {"", false},        {"-", false},
        {"01", false},    {"-01", false},   {"1.", false},      {".5", false},      {"1e", false},
        {"1e+", false},   {"+1", false},    {"1.5.2", false},   {" 1", false},      {"1 ", false},
        {"12a", false},   {"0x1F", false},  {"NaN", false},     {"Infinity", false}, {"1e5.0", false},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonUtility::IsValidJsonNumber(c.text), c.valid) << '"' << c.text << '"';
}

TEST(JsonUtilityTest, PrettyPrintIndentsOutsideStringsOnly) {
    struct Case {
        std::string json;
        std::string pretty;
    };
    // In the second case the value of "y" is one escaped backslash. The quote after it closes the
    // string, so a scan that looked only at the preceding character would miss the end and leave
    // the last bracket unindented.
    const Case cases[] = {
        {R"({"a":[1,2]})", "{\n\t\"a\": [\n\t\t1,\n\t\t2\n\t]\n}"},
        // Brackets, commas and colons inside strings are text, also after escaped quotes.
        {R"({"k,:{":"x\"},[","y":"\\"})", "{\n\t\"k,:{\": \"x\\\"},[\",\n\t\"y\": \"\\\\\"\n}"},
        // White space present already is copied.
        {"[ 1]", "[\n\t 1\n]"},
        {"{}", "{\n\t\n}"},
        // Unbalanced text never indents below the margin.
        {"]]", "\n]\n]"},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonUtility::PrettyPrintJson(c.json), c.pretty) << c.json;
}
