/*
 * Tests both ends of PropertyTreeDocument: the Builder, which takes members level by level and
 * refuses clashing keys, and the trees made from the result, which read a level when it is first
 * reached. Members are described as nested Member values; Build feeds them to the Builder,
 * BuildByHand adds them to ordinary trees, and Describe turns either result into text for
 * comparison. A level is opened, filled and closed before it is attached under its key, and the
 * level passed to Finish becomes the root. ErrorPolicyScope decides whether a refusal is logged
 * (false) or thrown (true).
 */
#include "framework/properties/PropertyTreeDocument.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/ExceptionTypes.h"
#include "framework/properties/PropertyTree.h"
#include "framework/properties/PropertyTreeTestSupport.h"
#include "support/LogCapture.h"

// A document is built innermost level first, as a reader meets its members, and read back by
// the trees made from it. Nothing here goes through a format: the builder and the pending trees
// must hold up on their own.
namespace {

using Halvoran::ArgumentException;
using Halvoran::PropertyTree;
using Halvoran::PropertyTreeDocument;
using PropertyTreeTestSupport::Describe;
using PropertyTreeTestSupport::ErrorPolicyScope;
using Builder = PropertyTreeDocument::Builder;
using Tree = std::shared_ptr<PropertyTree>;
using Engine::LogType;

// The wording follows the kind of the refused member, not of the one holding the key: a leaf that
// meets a sub-tree gets this message as well.
std::string LeafTaken(const std::string& key) {
    return "A property with the same key '" + key +
           "' already exists in the property tree. Consider using AddOrUpdateProperty method if you want "
           "different behaviour.";
}
std::string TreeTaken(const std::string& key) {
    return "A property tree with the same key '" + key + "' already exists in the property tree.";
}

// A member as a reader meets it: a leaf, or a sub-tree with its own members; a position keys an
// array element instead of the key.
struct Member {
    bool tree = false;
    std::string key;
    std::string text;
    std::vector<Member> members;
    // Negative means that key is used; 0 is a valid position and so cannot serve as the mark.
    int position = -1;
};
// L and E make leaves, T and ET sub-trees; the two with an E are keyed by position.
Member L(std::string key, std::string text = "v") { return {false, std::move(key), std::move(text), {}, -1}; }
Member T(std::string key, std::vector<Member> members = {}) {
    return {true, std::move(key), {}, std::move(members), -1};
}
Member E(int position, std::string text = "e") { return {false, {}, std::move(text), {}, position}; }
Member ET(int position, std::vector<Member> members = {}) { return {true, {}, {}, std::move(members), position}; }

void Add(Builder& builder, const Member& member) {
    if (!member.tree) {
        if (member.position >= 0)
            builder.AddElementLeaf(static_cast<std::uint32_t>(member.position), member.text, 0);
        else
            builder.AddLeaf(member.key, member.text, 0);
        return;
    }
    // The sub-tree is complete before its key is handed over, so AddTree can compare its contents
    // with keys added earlier, such as a leaf "a/b" against a new tree a that holds a sub-tree b.
    builder.OpenLevel();
    for (const Member& inner : member.members) Add(builder, inner);
    const auto level = builder.CloseLevel(false);
    if (member.position >= 0)
        builder.AddElementTree(static_cast<std::uint32_t>(member.position), level);
    else
        builder.AddTree(member.key, level);
}

// sequential applies to the outermost level alone; Add closes the nested ones with false, even
// those that hold elements.
Tree Build(const std::vector<Member>& members, bool sequential = false) {
    Builder builder(nullptr, 0);
    builder.OpenLevel();
    for (const Member& member : members) Add(builder, member);
    return builder.Finish(builder.CloseLevel(sequential));
}

// The same members added to trees one call at a time: what the builder must refuse and keep.
Tree BuildByHand(const std::vector<Member>& members) {
    auto tree = std::make_shared<PropertyTree>();
    for (const Member& member : members) {
        // These trees are keyed by strings, so a position is spelled in decimal, the way the built
        // trees must read it.
        const std::string key = member.position >= 0 ? std::to_string(member.position) : member.key;
        // The recursion fills the sub-tree before it is attached, the same order as in Add;
        // otherwise the two ways could refuse different members.
        if (member.tree)
            tree->AddPropertyTree(key, BuildByHand(member.members));
        else
            tree->AddProperty(key, member.text);
    }
    return tree;
}

bool AnyLevelPending(const PropertyTree& tree) {
    // This has to come before the loop, because PropertyTrees() itself makes a pending tree read
    // its level.
    if (tree.PendingDocument()) return true;
    for (const auto& [key, subTree] : tree.PropertyTrees())
        if (AnyLevelPending(*subTree)) return true;
    return false;
}

// A leaf that keeps the tag its maker was given.
struct TaggedLeaf : PropertyTree::Leaf {
    TaggedLeaf(std::string text, std::uint8_t tag) : PropertyTree::Leaf(std::move(text)), form(tag) {}
    std::uint8_t form;
};
// A plain function and not a lambda with captures, since its address is what the builder takes and
// what PlainLeafMaker is compared with.
PropertyTree::LeafPtr MakeTaggedLeaf(std::string text, std::uint8_t form) {
    return std::make_shared<TaggedLeaf>(std::move(text), form);
}

}  // namespace

TEST(PropertyTreeDocumentTest, APendingTreeReadsItsLevelOnTheFirstReachAndOnlyThat) {
    struct Case {
        const char* name;
        std::function<void(PropertyTree&)> reach;
        // Whether the action must also have read the level of sub-tree t; of these cases, only the
        // path lookup "t/u" goes that deep.
        bool subTreeReached;
        // The expected tree after the action, or null when the action must leave it as built.
        const char* after;
    };
    const Case cases[] = {
        {"leaf lookup", [](PropertyTree& t) { EXPECT_EQ(t.GetProperty("l")->Value(), "1"); }, false, nullptr},
        {"path lookup", [](PropertyTree& t) { EXPECT_EQ(t.GetProperty("t/u")->Value(), "2"); }, true, nullptr},
        {"tree lookup", [](PropertyTree& t) { EXPECT_TRUE(t.GetPropertyTree("t")); }, false, nullptr},
        {"contains", [](PropertyTree& t) { EXPECT_TRUE(t.ContainsKey("l")); }, false, nullptr},
        {"leaves", [](PropertyTree& t) { EXPECT_EQ(t.Properties().Count(), 1u); }, false, nullptr},
        {"sub-trees", [](PropertyTree& t) { EXPECT_EQ(t.PropertyTrees().Count(), 1u); }, false, nullptr},
        {"add leaf", [](PropertyTree& t) { EXPECT_TRUE(t.AddProperty("n", "3")); }, false,
         "{l:P'1',n:P'3',t:{u:P'2'}}"},
        {"add taken leaf", [](PropertyTree& t) { EXPECT_FALSE(t.AddProperty("l", "3")); }, false, nullptr},
        {"remove leaf", [](PropertyTree& t) { EXPECT_TRUE(t.RemoveProperty("l")); }, false, "{t:{u:P'2'}}"},
        {"add tree", [](PropertyTree& t) { EXPECT_TRUE(t.AddPropertyTree("n", std::make_shared<PropertyTree>())); },
         false, "{l:P'1',t:{u:P'2'},n:{}}"},
        {"remove tree", [](PropertyTree& t) { EXPECT_TRUE(t.RemovePropertyTree("t")); }, false, "{l:P'1'}"},
        {"merge", [](PropertyTree& t) {
             auto patch = std::make_shared<PropertyTree>();
             patch->AddProperty("l", "9");
             t.Update(patch);
         }, false, "{l:P'9',t:{u:P'2'}}"},
    };
    // "add taken leaf" expects false as the result, which needs the policy that logs instead of
    // throwing.
    ErrorPolicyScope policy(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, since a level that has been read does not become pending
        // again.
        const Tree tree = Build({L("l", "1"), T("t", {L("u", "2")})});
        // Known without reading the level.
        EXPECT_FALSE(tree->HasSequentialLayout());
        // The layout question above must not have triggered the read, or the cases below would
        // prove nothing.
        ASSERT_TRUE(tree->PendingDocument());
        TestSupport::LogCapture log;
        c.reach(*tree);
        EXPECT_FALSE(tree->PendingDocument());
        // The outer level is read by now, and listing its sub-trees leaves their own levels
        // pending, so their state can still be checked.
        const Tree sub = tree->PropertyTrees().Count() ? tree->PropertyTrees().ValueAt(0) : nullptr;
        // After "remove tree" there is no sub-tree left to check; after "add tree", t is still the
        // first.
        if (sub && tree->PropertyTrees().KeyAt(0) == "t") {
            EXPECT_EQ(sub->PendingDocument() == nullptr, c.subTreeReached);
        }
        // Comes last because describing the tree reads the sub-trees too. Leaves are listed before
        // sub-trees, whatever the order of adding.
        EXPECT_EQ(Describe(*tree), c.after ? c.after : "{l:P'1',t:{u:P'2'}}");
    }
}

TEST(PropertyTreeDocumentTest, PositionKeysReadAsTheirDecimalText) {
    Builder builder(nullptr, 0);
    builder.OpenLevel();
    builder.AddElementLeaf(0, "a", 0);
    // Positions may leave gaps; nothing is filled in for 1 to 9, as the ContainsKey check at the
    // end shows.
    builder.AddElementLeaf(10, "d", 0);
    builder.OpenLevel();
    builder.AddElementLeaf(0, "inner", 0);
    const auto inner = builder.CloseLevel(true);
    builder.AddElementTree(7, inner);
    // 2147483647 is 2^31 - 1, the largest position that leaves the top bit of a 32-bit key free.
    builder.AddElementLeaf(2147483647, "max", 0);
    const Tree list = builder.Finish(builder.CloseLevel(true));

    // The document is examined first, while the tree is still pending; the calls on list further
    // down make it read its level.
    const PropertyTreeDocument& document = *list->PendingDocument();
    const auto& root = document.NodeAt(document.Root());
    ASSERT_EQ(root.leafCount, 3u);
    EXPECT_EQ(document.KeyString(document.LeafAt(root, 2)), "2147483647");
    // KeyText gives stored text, and a position key has none; KeyString and AppendKey are the ones
    // that spell the number.
    EXPECT_TRUE(document.KeyText(document.LeafAt(root, 1)).empty());
    std::string appended = "k";
    document.AppendKey(appended, document.LeafAt(root, 1));
    EXPECT_EQ(appended, "k10");

    EXPECT_TRUE(list->HasSequentialLayout());
    // The element at 7 was added before the one at 2147483647 but is listed after it, since it is
    // a sub-tree.
    EXPECT_EQ(Describe(*list), "[0:P'a',10:P'd',2147483647:P'max',7:[0:P'inner']]");
    EXPECT_EQ(list->GetProperty("7/0")->Value(), "inner");
    EXPECT_EQ(list->GetProperty("10")->Value(), "d");
    EXPECT_FALSE(list->ContainsKey("1"));
}

// The flag bit of a position key must never be set by a position.
TEST(PropertyTreeDocumentTest, APositionBeyondTheKeyRangeIsRefused) {
    Builder builder(nullptr, 0);
    builder.OpenLevel();
    // The flag value itself is the lowest position that must be refused; the call below tries the
    // highest 32-bit one.
    EXPECT_THROW(builder.AddElementLeaf(PropertyTreeDocument::positionKeyFlag, "x", 0), std::length_error);
    // No level has been closed, so the 0 names none: the position must be refused before the level
    // is looked at.
    EXPECT_THROW(builder.AddElementTree(0xFFFF'FFFFu, 0), std::length_error);
}

// The length in front of a text takes one more byte at each 7 bits: every boundary must read back
// the text and leave the next one where it was written.
TEST(PropertyTreeDocumentTest, TextsOfEveryLengthPrefixSizeReadBackExactly) {
    // 127 is the last length that fits one prefix byte, 128 to 16383 take two, and 16384 and 70000
    // take three.
    for (const std::size_t length : {0u, 1u, 127u, 128u, 16383u, 16384u, 70000u}) {
        SCOPED_TRACE(length);
        // Bytes that a length prefix also uses (high bit, zero) inside the text.
        std::string text(length, '\0');
        // Indexing the literal reaches past its embedded zero, so the pattern really is five bytes
        // long.
        for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<char>("a\x80\xFF\0z"[i % 5]);
        // The key is one byte longer than the text, so a length of 127 also tests a 128-byte key,
        // and length 0 still gives a key that is not empty.
        const std::string longKey = text + "#";
        const Tree tree = Build({L("k", text), L(longKey, "v"), L("after", "tail")});

        const PropertyTreeDocument& document = *tree->PendingDocument();
        const auto& root = document.NodeAt(document.Root());
        EXPECT_EQ(document.LeafText(document.LeafAt(root, 0)), text);
        EXPECT_EQ(document.KeyText(document.LeafAt(root, 1)), longKey);
        EXPECT_EQ(document.LeafText(document.LeafAt(root, 2)), "tail");

        // The same texts once more, now through the tree, whose first access turns the document's
        // level into its own entries.
        EXPECT_EQ(tree->Properties().TextAt(0), text);
        EXPECT_EQ(tree->Properties().KeyAt(1), longKey);
        EXPECT_EQ(tree->GetProperty(longKey)->Value(), "v");
        EXPECT_EQ(tree->GetProperty("after")->Value(), "tail");
    }
}

TEST(PropertyTreeDocumentTest, MembersGoToTheMakerWithTheirTagsAtEveryLevel) {
    Builder builder(&MakeTaggedLeaf, 64);
    builder.OpenLevel();
    builder.AddLeaf("zero", "0", 0);
    builder.OpenLevel();
    builder.AddElementLeaf(0, "deep", 255);
    const auto inner = builder.CloseLevel(true);
    builder.AddTree("list", inner);
    builder.AddLeaf("seven", "7", 7);
    const Tree tree = builder.Finish(builder.CloseLevel(false));

    // Read as plain entries until asked for.
    EXPECT_EQ(tree->Properties().FormAt(1), 7);
    // Asking for the tag must not create a leaf object; GetProperty below is what calls the maker.
    EXPECT_EQ(tree->Properties().MadeLeafAt(1), nullptr);
    const Tree list = tree->GetPropertyTree("list");
    EXPECT_EQ(tree->PlainLeafMaker(), &MakeTaggedLeaf);
    // The maker is handed down to sub-trees, while the sequential layout belongs to a single
    // level: list has it, its parent does not.
    EXPECT_EQ(list->PlainLeafMaker(), &MakeTaggedLeaf);
    EXPECT_TRUE(list->HasSequentialLayout());
    EXPECT_FALSE(tree->HasSequentialLayout());
    struct Expected {
        const char* path;
        const char* text;
        std::uint8_t form;
    };
    // The tags 0 and 255 are the ends of the std::uint8_t range, so a tag cut short or treated as
    // missing would show.
    for (const auto& e : {Expected{"zero", "0", 0}, Expected{"seven", "7", 7}, Expected{"list/0", "deep", 255}}) {
        // The cast gives null for a leaf that MakeTaggedLeaf did not create.
        const auto leaf = std::dynamic_pointer_cast<TaggedLeaf>(tree->GetProperty(e.path));
        ASSERT_TRUE(leaf) << e.path;
        EXPECT_EQ(leaf->Value(), e.text);
        EXPECT_EQ(leaf->form, e.form) << e.path;
    }
}

// A reader drops a level that turned out to stand for something else: neither its members nor
// its keys may show anywhere, and the level around it goes on as before.
TEST(PropertyTreeDocumentTest, ADroppedLevelLeavesNoTrace) {
    ErrorPolicyScope policy(false);
    TestSupport::LogCapture log;
    Builder builder(nullptr, 0);
    builder.OpenLevel();
    builder.AddLeaf("a", "1", 0);
    builder.OpenLevel();
    for (int i = 0; i < 20; ++i) builder.AddLeaf("d" + std::to_string(i), "x", 0);  // keys indexed by now
    builder.AddLeaf("b", "lost", 0);
    builder.DropLevel();
    // b and d3 were both keys of the dropped level, so a leftover in the key index would refuse
    // them here.
    EXPECT_TRUE(builder.AddLeaf("b", "2", 0));
    EXPECT_TRUE(builder.AddLeaf("d3", "3", 0));
    // The opposite error: dropping the inner level must not forget the keys the outer one already
    // had.
    EXPECT_FALSE(builder.AddLeaf("a", "taken", 0));
    EXPECT_EQ(Describe(*builder.Finish(builder.CloseLevel(false))), "{a:P'1',b:P'2',d3:P'3'}");
}

TEST(PropertyTreeDocumentTest, ADroppedLevelCanHandItsNestedLevelOnAsTheRoot) {
    Builder builder(nullptr, 0);
    builder.OpenLevel();
    builder.AddLeaf("lost", "1", 0);
    builder.OpenLevel();
    builder.AddLeaf("kept", "2", 0);
    // Closed before the level around it is dropped, so its number stays valid and can be given to
    // Finish.
    const auto nested = builder.CloseLevel(false);
    builder.DropLevel();
    const Tree tree = builder.Finish(nested);
    EXPECT_EQ(Describe(*tree), "{kept:P'2'}");
}

// Each member is checked as PropertyTree checks AddProperty and AddPropertyTree: the builder
// refuses exactly what adding the members one by one refuses, with the same messages.
TEST(PropertyTreeDocumentTest, MembersAreCheckedAsTreesCheckThem) {
    struct Case {
        const char* name;
        std::vector<Member> members;
        const char* tree;     // what is kept when the policy logs
        // Further refusals may follow: in "empty path segments" both "a//b" and "a/" are refused,
        // as an empty segment counts as a key of its own.
        std::string refused;  // the first refusal's message, empty when none
    };
    // Two equal keys clash whatever their kinds. A key with slashes is kept as written but also
    // read as a path, and there a clash needs two different kinds: with a sub-tree b inside a, the
    // leaf "a/b" is refused; with a leaf b inside a, the leaf "a/b" is kept and the tree "a/b"
    // refused. It works backwards too: after the leaf "a/b", a new tree a that holds a sub-tree b
    // is refused as a whole.
    const Case cases[] = {
        {"taken leaf key", {L("x", "1"), L("x", "2")}, "{x:P'1'}", LeafTaken("x")},
        {"taken tree key", {T("x", {L("a")}), T("x")}, "{x:{a:P'v'}}", TreeTaken("x")},
        {"leaf key a sub-tree holds", {T("x"), L("x")}, "{x:{}}", LeafTaken("x")},
        {"tree key a leaf holds", {L("x", "1"), T("x")}, "{x:P'1'}", TreeTaken("x")},
        {"leaf path into a sub-tree's tree", {T("a", {T("b")}), L("a/b")}, "{a:{b:{}}}", LeafTaken("a/b")},
        {"tree path into a sub-tree's leaf", {T("a", {L("b", "1")}), T("a/b")}, "{a:{b:P'1'}}", TreeTaken("a/b")},
        {"deep tree path", {T("a", {T("c", {L("d", "1")})}), T("a/c/d")}, "{a:{c:{d:P'1'}}}", TreeTaken("a/c/d")},
        {"leaf path into a sub-tree's leaf", {T("a", {L("b", "1")}), L("a/b", "2")}, "{a/b:P'2',a:{b:P'1'}}", ""},
        {"path into a sub-tree without it", {T("a", {L("c")}), L("a/b", "2"), T("a/d")},
         "{a/b:P'2',a:{c:P'v'},a/d:{}}", ""},
        {"path through a leaf", {L("a", "1"), L("a/b", "2"), T("a/c")}, "{a:P'1',a/b:P'2',a/c:{}}", ""},
        {"path into a later sub-tree", {L("a/b", "2"), T("a", {L("b", "1")})}, "{a/b:P'2',a:{b:P'1'}}", ""},
        {"literal leaf beside a literal tree", {L("a/b", "1"), T("a/b")}, "{a/b:P'1'}", TreeTaken("a/b")},
        {"literal tree beside a literal leaf", {T("a/b"), L("a/b", "1")}, "{a/b:{}}", LeafTaken("a/b")},
        {"later tree under a leaf's path", {L("a/b", "1"), T("a", {T("b")})}, "{a/b:P'1'}", TreeTaken("a")},
        {"later tree over a tree's path", {T("a/b/c"), T("a", {T("b", {L("c")})})}, "{a/b/c:{}}", TreeTaken("a")},
        {"later tree beside a leaf's other path", {L("a/x", "1"), T("a", {T("b")})}, "{a/x:P'1',a:{b:{}}}", ""},
        {"inner keys stay inside", {T("a", {L("x", "in")}), L("x", "out")}, "{x:P'out',a:{x:P'in'}}", ""},
        {"position taken by a key", {E(0, "e"), L("0", "k")}, "{0:P'e'}", LeafTaken("0")},
        {"empty path segments", {T("a", {T("", {T("b")})}), L("a//b"), L("a/")}, "{a:{:{b:{}}}}", LeafTaken("a//b")},
        {"path into an element", {ET(0, {T("b")}), L("0/b"), L("0/c", "2")}, "{0/c:P'2',0:{b:{}}}", LeafTaken("0/b")},
        {"refused member skipped", {L("x", "1"), L("x", "2"), L("y", "3")}, "{x:P'1',y:P'3'}", LeafTaken("x")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The inner block ends this policy and the log capture before the throwing policy
            // further down begins.
            ErrorPolicyScope policy(false);
            TestSupport::LogCapture log;
            const Tree built = Build(c.members);
            EXPECT_EQ(Describe(*built), c.tree);
            const auto errors = log.Messages(LogType::Error);
            EXPECT_EQ(errors.empty(), c.refused.empty());
            if (!errors.empty()) {
                // Under the logging policy the exception's message appears behind this prefix; the
                // thrown one below is compared without it.
                EXPECT_EQ(errors.front(), "Exception has not been thrown! " + c.refused);
            }
            log.Clear();
            EXPECT_EQ(Describe(*BuildByHand(c.members)), c.tree);
            // Comparing the whole list checks the later refusals and their order as well, which
            // c.refused does not cover.
            EXPECT_EQ(log.Messages(LogType::Error), errors);
        }
        if (c.refused.empty()) continue;
        ErrorPolicyScope policy(true);
        try {
            Build(c.members);
            // Reached only if Build returned without throwing.
            ADD_FAILURE() << "no error";
        } catch (const ArgumentException& error) {
            EXPECT_EQ(error.Message(), c.refused);
        }
    }
}

// A level of more than a few members checks its keys another way: the clashes near the end of
// a large level, members added after that switch included, must be found just the same.
TEST(PropertyTreeDocumentTest, LargeLevelsFindClashesNearTheirEnd) {
    std::vector<Member> members;
    for (int i = 0; i < 30; ++i) {
        members.push_back(L("k" + std::to_string(i), std::to_string(i)));
        // Adds t0, t6, t12, t18 and t24, so sub-trees are spread through the level among the
        // leaves.
        if (i % 6 == 0) members.push_back(T("t" + std::to_string(i), {L("x", "in")}));
    }
    members.push_back(L("late", "first"));
    // Covers both kinds against early and late members, and with "t12/x" a tree whose path leads
    // to a leaf inside a sub-tree.
    const std::vector<Member> clashes = {L("k3"), T("k29"), L("t24"), T("t0"), L("late"), T("t12/x")};
    for (const Member& clash : clashes) members.push_back(clash);
    members.push_back(L("k30", "new"));
    // Not a clash, although t6 holds an x: both are leaves, so the literal key is kept beside it.
    members.push_back(L("t6/x", "literal"));

    ErrorPolicyScope policy(false);
    TestSupport::LogCapture log;
    const Tree built = Build(members);
    EXPECT_EQ(log.Count(LogType::Error, "already exists in the property tree"), static_cast<int>(clashes.size()));
    log.Clear();
    const Tree byHand = BuildByHand(members);
    EXPECT_EQ(log.Count(LogType::Error, "already exists in the property tree"), static_cast<int>(clashes.size()));
    EXPECT_EQ(Describe(*built), Describe(*byHand));
    EXPECT_EQ(built->GetProperty("late")->Value(), "first");
    EXPECT_EQ(built->GetProperty("k30")->Value(), "new");
    // 30 numbered leaves plus late, k30 and "t6/x"; the refused members add nothing.
    EXPECT_EQ(built->Properties().Count(), 33u);
    EXPECT_EQ(built->PropertyTrees().Count(), 5u);
}

// An array given a key string spells its positions from then on; a large one must still find a
// key that names an element.
TEST(PropertyTreeDocumentTest, LargeArraysFindAKeyThatNamesAnElement) {
    std::vector<Member> members;
    for (int i = 0; i < 20; ++i) members.push_back(E(i, std::to_string(i)));
    members.push_back(E(20, "20"));
    // "7" names an element well inside the array and "20" the last one; "21", just past the end,
    // is free and must be accepted.
    for (const char* key : {"7", "20"}) members.push_back(L(key, "key"));
    members.push_back(L("21", "new"));

    ErrorPolicyScope policy(false);
    TestSupport::LogCapture log;
    const Tree built = Build(members, true);
    EXPECT_EQ(log.Count(LogType::Error, "already exists in the property tree"), 2);
    // Elements hold their own number as text, so reading "key" here would mean that the refused
    // leaf had replaced one.
    EXPECT_EQ(built->GetProperty("7")->Value(), "7");
    EXPECT_EQ(built->GetProperty("20")->Value(), "20");
    EXPECT_EQ(built->GetProperty("21")->Value(), "new");
}

// Records repeat their keys: whatever the builder shares between them, each reads its own.
TEST(PropertyTreeDocumentTest, KeysRepeatedAcrossManyRecordsReadBackExactly) {
    std::vector<Member> records;
    for (int i = 0; i < 600; ++i) {
        const std::string n = std::to_string(i);
        // id and name are the same in all records, own is different in each, and the last key is a
        // run of 30 to 35 letters k: records 0 and 6 share one, while 0 and 1 differ just in
        // length.
        records.push_back(
            ET(i, {L("id", n), L("name", "r" + n), L("own" + n, n), L(std::string(30 + i % 6, 'k'), n)}));
    }
    const Tree tree = Build(records, true);
    ASSERT_EQ(tree->PropertyTrees().Count(), 600u);
    for (int i = 0; i < 600; ++i) {
        const std::string n = std::to_string(i);
        const Tree record = tree->GetPropertyTree(n);
        ASSERT_TRUE(record) << n;
        const auto leaves = record->Properties();
        ASSERT_EQ(leaves.Count(), 4u) << n;
        EXPECT_EQ(leaves.KeyAt(0), "id");
        EXPECT_EQ(leaves.KeyAt(1), "name");
        EXPECT_EQ(leaves.KeyAt(2), "own" + n);
        EXPECT_EQ(leaves.KeyAt(3), std::string(30 + i % 6, 'k'));
        EXPECT_EQ(leaves.TextAt(0), n);
        EXPECT_EQ(leaves.TextAt(1), "r" + n);
    }
    // The loop asked each record for its leaves, so no level may be left unread.
    EXPECT_FALSE(AnyLevelPending(*tree));
}
