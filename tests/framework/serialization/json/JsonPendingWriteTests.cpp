/*
 * Parses JSON texts into property trees and writes them back, comparing a tree that no code has
 * looked into with trees of the same text whose levels were visited in different patterns. A table
 * of documents is run against a table of visiting rules, and ReachLevels carries out each rule.
 * PendingDocument() is the probe throughout: it is non-null while a level is still unreached and
 * null afterwards. The tests after the table cover repeated writing, a changed layout, edits
 * beside pending sub-trees and trees joined from several documents.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "framework/properties/PropertyTree.h"
#include "framework/serialization/json/Json.h"

// A parsed tree is written straight from its document while code has not reached a level, and
// from its own entries once it has. Both ways must give the same bytes, whichever levels were
// reached, and writing must not reach anything by itself.
namespace {

using Halvoran::PropertyTree;
using Halvoran::Serialization::Json::Json;

struct PendingWriteCase {
    const char* name;
    std::string json;
    // Empty where only the agreement of the ways of writing is checked.
    std::string written;
};

// Even levels open an object whose key holds a slash, odd ones an array with a text before the
// nested value, so the result starts {"k/0":["d",{"k/2":["d", and so on. It has no white space and
// is already in the form the writer gives, which lets the same text serve as input and as expected
// output.
std::string DeepDocument() {
    std::string json;
    for (int level = 0; level < 200; ++level) json += level % 2 ? "[\"d\"," : "{\"k/" + std::to_string(level) + "\":";
    json += "0";
    // The closers run from the innermost level outwards: level 199 is odd and needs a square
    // bracket first, level 0 a curly one last.
    for (int level = 199; level >= 0; --level) json += level % 2 ? "]" : "}";
    return json;
}

// The malformed documents pin down what the lenient reader makes of them. The closing bracket
// decides the layout: [1,2} becomes an object keyed "0" and "1". In an object leaves are written
// before sub-trees, so [{"a":1},[2],3} starts with "2":3, while a true array keeps index order. An
// object without a key inside another takes the outer one's place, and "x" is lost.
const PendingWriteCase pendingWriteCases[] = {
    {"ShortEscapesInKeysAndTexts", R"({"k\"\\\b\f\n\r\t":"\"\\\/\b\f\n\r\t","plain":"p"})",
     R"({"k\"\\\b\f\n\r\t":"\"\\/\b\f\n\r\t","plain":"p"})"},
    {"UnicodeEscapesAndTextBeyondAscii",
     "{\"\\u0001k\xC3\xA9\":\"\\u0000\\u001f\\u007f\\u0085\\u00ad\\u2028\\ufeff\xD0\xB7\xE2\x82\xAC\xF0\x9F\x98\x80"
     "\\ud83d\\ude00\",\"long\":\"abcdefghijklmnop\xC3\xA9qrstuvwx\\u2029yz\"}",
     "{\"\\u0001k\xC3\xA9\":\"\\u0000\\u001f\\u007f\\u0085\\u00ad\\u2028\\ufeff\xD0\xB7\xE2\x82\xAC\xF0\x9F\x98\x80"
     "\xF0\x9F\x98\x80\",\"long\":\"abcdefghijklmnop\xC3\xA9qrstuvwx\\u2029yz\"}"},
    {"NumberFormsAndKeywords", R"([0,-0,12.50,1E+5,-0.5e-3,123456789012345678901234567890,true,false,null,"1","null"])",
     R"([0,-0,12.50,1E+5,-0.5e-3,123456789012345678901234567890,true,false,null,"1","null"])"},
    {"EmptyObjectsAndArrays", R"({"o":{},"a":[],"n":[{},[]]})", R"({"o":{},"a":[],"n":[{},[]]})"},
    {"NestedArraysInIndexOrder", R"([[1,[2,[3]],4],5,[[]],"s"])", R"([[1,[2,[3]],4],5,[[]],"s"])"},
    {"ArrayWithAKeyedMember", R"([1,[4]"k":2,3])", ""},
    {"ArrayClosedAsAnObject", "[1,2}", R"({"0":1,"1":2})"},
    {"ArrayOfTreesClosedAsAnObject", R"([{"a":1},[2],3})", R"({"2":3,"0":{"a":1},"1":[2]})"},
    {"KeysWithSeparators", R"({"a/b":1,"c":{"d/e":{"f":"g"}},"h/":[]})", R"({"a/b":1,"c":{"d/e":{"f":"g"}},"h/":[]})"},
    {"LevelReplacedByANestedOne", R"({"x":1,{"a":2,"b":[3]}})", R"({"a":2,"b":[3]})"},
    {"DeepDocument", DeepDocument(), DeepDocument()},
};

// GoogleTest finds this overload through the argument's type and shows the case name in its
// messages in place of a dump of the struct.
void PrintTo(const PendingWriteCase& c, std::ostream* out) { *out << c.name; }

// Which levels a test reaches before writing: the root's level is at depth 0, and a sub-tree's
// position counts among its level's sub-trees.
using ReachRule = std::function<bool(int depth, std::size_t position)>;

// The tree passed in is reached whatever the rule says, because the rule is asked about sub-trees
// only. A sub-tree it turns down stays pending together with everything below it. Counting the
// properties is enough to reach a level; iterating over them also makes the leaf objects.
void ReachLevels(const PropertyTree& tree, const ReachRule& reach, bool makeLeaves, int depth = 0) {
    if (makeLeaves) {
        for (const auto& entry : tree.Properties()) EXPECT_TRUE(entry.second);
    } else {
        (void)tree.Properties().Count();
    }
    // The position also advances for sub-trees that are turned down, so a rule for even positions
    // enters 0, 2 and 4. It starts again at 0 on each level.
    std::size_t position = 0;
    for (const auto& [key, subTree] : tree.PropertyTrees())
        if (reach(depth + 1, position++)) ReachLevels(*subTree, reach, makeLeaves, depth + 1);
}

struct ReachCase {
    const char* name;
    ReachRule reach;
    bool makeLeaves;
};

// Partial rules matter most, since they leave reached and pending levels side by side in one
// output. In [[1,[2,[3]],4],5,[[]],"s"] the root has two sub-trees, and the rule for every other
// one enters the first and leaves [[]] pending.
const ReachCase reachCases[] = {
    {"root level only", [](int, std::size_t) { return false; }, false},
    {"every other sub-tree", [](int, std::size_t position) { return position % 2 == 0; }, false},
    {"every other depth, leaves made", [](int depth, std::size_t) { return depth % 2 == 0; }, true},
    {"every level", [](int, std::size_t) { return true; }, false},
    {"every level, leaves made", [](int, std::size_t) { return true; }, true},
};

class JsonPendingWriteTest : public ::testing::TestWithParam<PendingWriteCase> {};

TEST_P(JsonPendingWriteTest, WritesTheSameBytesWhateverLevelsWereReached) {
    const PendingWriteCase& c = GetParam();
    const auto pending = Json::GetPropertyTreeFromJson(c.json);
    ASSERT_TRUE(pending);
    // Without this the baseline below could come from a reached tree, and the test would compare
    // one way of writing with itself.
    ASSERT_NE(pending->PendingDocument(), nullptr);
    const std::string written = Json::GetJsonFromPropertyTree(pending);
    if (!c.written.empty()) {
        EXPECT_EQ(written, c.written);
    }
    for (const ReachCase& reachCase : reachCases) {
        SCOPED_TRACE(reachCase.name);
        // Each rule gets a freshly parsed tree, so that levels reached under one rule do not carry
        // over into the next.
        const auto tree = Json::GetPropertyTreeFromJson(c.json);
        ReachLevels(*tree, reachCase.reach, reachCase.makeLeaves);
        // The root is reached under every rule, so its document must be gone by now.
        ASSERT_EQ(tree->PendingDocument(), nullptr);
        EXPECT_EQ(Json::GetJsonFromPropertyTree(tree), written);
    }
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them to be
// unique, so a new case must be named accordingly. The names in reachCases are only used for
// traces and may hold spaces.
INSTANTIATE_TEST_SUITE_P(Documents, JsonPendingWriteTest, ::testing::ValuesIn(pendingWriteCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(JsonPendingWrite, WritingReachesNoLevel) {
    const auto tree = Json::GetPropertyTreeFromJson(R"({"a":1,"o":{"p":{"q":[1,2]}},"r":[{"s":"t"}]})");
    const std::string pendingText = Json::GetJsonFromPropertyTree(tree);
    EXPECT_NE(tree->PendingDocument(), nullptr);
    // Reaching the root makes its sub-trees, still pending: writing leaves them so.
    ASSERT_EQ(tree->PropertyTrees().Count(), 2u);
    // This second writing is mixed: the root comes from its own entries, "o" and "r" still from
    // the document.
    EXPECT_EQ(Json::GetJsonFromPropertyTree(tree), pendingText);
    for (const auto& [key, subTree] : tree->PropertyTrees()) EXPECT_NE(subTree->PendingDocument(), nullptr) << key;
}

TEST(JsonPendingWrite, LayoutSetOnAPendingTreeIsWrittenAsAfterReachingIt) {
    // Code may change how a tree is laid out before it reaches the tree's members.
    const char* const json = R"([1,"x",{"a":2}])";
    const auto pending = Json::GetPropertyTreeFromJson(json);
    // Setting the layout must not reach the level by itself, which the next check confirms. The
    // writer then has to follow the flag and not the brackets in the document: the elements of the
    // array come out under the keys "0", "1" and "2".
    pending->SetHasSequentialLayout(false);
    ASSERT_NE(pending->PendingDocument(), nullptr);
    const auto reached = Json::GetPropertyTreeFromJson(json);
    reached->SetHasSequentialLayout(false);
    (void)reached->Properties().Count();
    EXPECT_EQ(Json::GetJsonFromPropertyTree(pending), R"({"0":1,"1":"x","2":{"a":2}})");
    EXPECT_EQ(Json::GetJsonFromPropertyTree(reached), R"({"0":1,"1":"x","2":{"a":2}})");
}

// New leaves go after the existing leaves but before the sub-trees, and an added tree goes last.
// The value "2" was added as text and is therefore written in quotes, and the raw line break and
// tab come out escaped.
TEST(JsonPendingWrite, ChangesToAReachedLevelAreWrittenBesideItsPendingSubTrees) {
    const auto tree = Json::GetPropertyTreeFromJson(R"({"a":"s","o":{"b":"c"},"l":[1,{"d":[]}]})");
    tree->AddOrUpdateProperty("a", "x\ny");
    tree->AddProperty("new\t", "2");
    ASSERT_TRUE(tree->RemovePropertyTree("o"));
    ASSERT_TRUE(tree->AddPropertyTree("t", Json::GetPropertyTreeFromJson(R"({"e":true})")));
    EXPECT_EQ(Json::GetJsonFromPropertyTree(tree), R"({"a":"x\ny","new\t":"2","l":[1,{"d":[]}],"t":{"e":true}})");
}

// The trees "p" and "r" have equal texts but separate documents, with "q" between them. At the
// place where "p" has the key k, "q" has a line break that needs escaping, so key text remembered
// by place alone would show up under the wrong tree.
TEST(JsonPendingWrite, PendingTreesOfSeveralDocumentsEachWriteTheirOwnKeys) {
    // Added document roots stay pending: keys at the same place of two documents are not alike.
    const auto tree = Json::GetPropertyTreeFromJson(R"({"l":1})");
    ASSERT_TRUE(tree->AddPropertyTree("p", Json::GetPropertyTreeFromJson(R"({"k":1,"m":{"n":2}})")));
    ASSERT_TRUE(tree->AddPropertyTree("q", Json::GetPropertyTreeFromJson(R"({"\n":1,"m\"":{"\t":2}})")));
    ASSERT_TRUE(tree->AddPropertyTree("r", Json::GetPropertyTreeFromJson(R"({"k":1,"m":{"n":2}})")));
    // Position 1 is "q"; adding it must not have reached it.
    EXPECT_NE(tree->PropertyTrees().ValueAt(1)->PendingDocument(), nullptr);
    EXPECT_EQ(Json::GetJsonFromPropertyTree(tree),
              R"({"l":1,"p":{"k":1,"m":{"n":2}},"q":{"\n":1,"m\"":{"\t":2}},"r":{"k":1,"m":{"n":2}}})");
}

}  // namespace
