/*
 * Checks how a PropertyTree stores leaves and sub-trees under keys, finds them by literal key or
 * by slash-separated path, reports its changes and merges another tree into itself. The tests
 * build small trees by hand, act on them and compare results, Describe pictures, captured log
 * messages or recorded events. Two of the tables hold lambdas, so that the same steps run over
 * many operations, each on a fresh tree. Where a refusal is checked, an ErrorPolicyScope decides
 * beforehand whether it is thrown or logged. The merge tests at the end share a fixture that keeps
 * one ordered list of events from several trees and leaves.
 */
#include "framework/properties/PropertyTree.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/properties/PropertyTreeTestSupport.h"
#include "base/ExceptionTypes.h"
#include "support/LogCapture.h"

using Halvoran::ArgumentException;
using Halvoran::PropertyTree;
using PropertyTreeTestSupport::Describe;
using PropertyTreeTestSupport::ErrorPolicyScope;
using Tree = std::shared_ptr<PropertyTree>;
using Engine::LogType;

namespace {

// The key 'x' is part of both texts and they are compared as they stand, so a clash checked
// against them has to happen on that key.
const std::string duplicateLeaf =
    "A property with the same key 'x' already exists in the property tree. Consider using AddOrUpdateProperty "
    "method if you want different behaviour.";
const std::string duplicateTree = "A property tree with the same key 'x' already exists in the property tree.";

Tree NewTree() { return std::make_shared<PropertyTree>(); }

// Counts the tree's ObjectChanged events while alive.
struct ChangeCounter {
    // The handler captures this counter's address and is not removed here, so the tree must raise
    // no change once the counter is gone, and the counter must not be copied or moved while it
    // counts.
    explicit ChangeCounter(PropertyTree& tree) { tree.ObjectChanged().Add([this] { ++count; }); }
    int count = 0;
};

}  // namespace

TEST(PropertyTreeTest, NewTreeIsAnEmptyObject) {
    PropertyTree tree;
    EXPECT_FALSE(tree.HasSequentialLayout());
    EXPECT_TRUE(tree.Properties().Empty());
    EXPECT_TRUE(tree.PropertyTrees().Empty());
    // The empty key and the lone slash are the edge inputs for splitting a path: they have to
    // answer false like a missing key.
    for (const char* key : {"", "x", "a/b", "/"}) EXPECT_FALSE(tree.ContainsKey(key)) << key;
}

// Lookups take the literal key first and a path second; the Contains tests only ever walk paths.
TEST(PropertyTreeTest, KeysAndPathsResolveAsDocumented) {
    auto root = NewTree();
    // This key spells the same text as the path to the leaf b added below. GetProperty has to
    // return "literal" for it and not "path", which shows that the literal key wins.
    root->AddProperty("a/b", "literal");
    // There is no tree q, so only the literal lookup can find this leaf: GetProperty returns it
    // while ContainsPropertyKey, which walks the path, says false.
    root->AddProperty("q/r", "literal only");
    auto a = NewTree();
    a->AddProperty("b", "path");
    auto c = NewTree();
    c->AddProperty("d", "deep");
    a->AddPropertyTree("c", c);
    root->AddPropertyTree("a", a);

    struct Case {
        const char* key;
        bool containsProperty;
        bool containsTree;
        const char* propertyText;  // what GetProperty finds, null for nothing
        bool findsTree;
    };
    // For "a/c/d" no literal key matches, so the lookup walks a, then c, and ends at the leaf
    // "deep". "a/b/c" finds nothing because b is a leaf and cannot be walked through, and "a/c"
    // ends on a tree, so it counts as a tree and not as a property.
    const Case cases[] = {
        {"a/b", true, false, "literal", false},
        {"q/r", false, false, "literal only", false},
        {"a/c/d", true, false, "deep", false},
        {"a/c", false, true, nullptr, true},
        {"a", false, true, nullptr, true},
        {"a/x", false, false, nullptr, false},
        {"x/y/z", false, false, nullptr, false},
        {"a/b/c", false, false, nullptr, false},
    };
    TestSupport::LogCapture log;  // broken paths warn; that is tested below
    for (const auto& row : cases) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(root->ContainsPropertyKey(row.key), row.containsProperty);
        EXPECT_EQ(root->ContainsPropertyTreeKey(row.key), row.containsTree);
        EXPECT_EQ(root->ContainsKey(row.key), row.containsProperty || row.containsTree);
        auto leaf = root->GetProperty(row.key);
        // This has to stop the test, because a leaf found where none is expected would be compared
        // with a null text in the next step.
        ASSERT_EQ(leaf != nullptr, row.propertyText != nullptr);
        if (leaf) {
            EXPECT_EQ(leaf->Value(), row.propertyText);
        }
        EXPECT_EQ(root->GetPropertyTree(row.key) != nullptr, row.findsTree);
    }
    // The path is found although the root holds no leaves at all.
    auto bare = NewTree();
    bare->AddPropertyTree("a", a);
    EXPECT_TRUE(bare->ContainsPropertyKey("a/b"));
}

TEST(PropertyTreeTest, BrokenPathLogsOneWarningAtTheLevelWhereItBroke) {
    auto root = NewTree();
    root->AddPropertyTree("a", NewTree());
    TestSupport::LogCapture log;

    // The walk gets through a, which is empty, and breaks at b. The warning therefore names the
    // rest, b/c, and not the whole a/b/c, and the outer level adds no second warning.
    EXPECT_EQ(root->GetPropertyTree("a/b/c"), nullptr);
    EXPECT_EQ(log.Messages(LogType::Warning),
              std::vector<std::string>{"Requested path b/c cannot be resolved in property tree "});

    // Cleared so that the check for an empty log covers just the next three lookups: a missing key
    // of one part, a property lookup and a ContainsKey stay silent even on a broken path.
    log.Clear();
    EXPECT_EQ(root->GetPropertyTree("missing"), nullptr);
    EXPECT_EQ(root->GetProperty("a/b/c"), nullptr);
    EXPECT_FALSE(root->ContainsKey("a/b/c"));
    EXPECT_TRUE(log.Messages().empty());
}

// Each clash is refused through the error policy, thrown or logged, and leaves the tree as it was.
TEST(PropertyTreeTest, KeyClashesGoToTheErrorPolicy) {
    struct Case {
        const char* name;
        std::function<void(PropertyTree&)> prepare;
        std::function<bool(PropertyTree&)> add;  // true when the add reported success
        const std::string& message;
    };
    // The adds report in different ways: adding a text returns the new leaf or null, while adding
    // an object returns a bool. The lambdas turn both into one bool, so the loop can treat the
    // cases alike.
    const Case cases[] = {
        {"leaf over tree", [](PropertyTree& t) { t.AddPropertyTree("x", NewTree()); },
         [](PropertyTree& t) { return t.AddProperty("x", "1") != nullptr; }, duplicateLeaf},
        {"leaf object over tree", [](PropertyTree& t) { t.AddPropertyTree("x", NewTree()); },
         [](PropertyTree& t) { return t.AddProperty("x", std::make_shared<PropertyTree::Leaf>("1")); },
         duplicateLeaf},
        {"leaf over leaf", [](PropertyTree& t) { t.AddProperty("x", "0"); },
         [](PropertyTree& t) { return t.AddProperty("x", "1") != nullptr; }, duplicateLeaf},
        {"tree over leaf", [](PropertyTree& t) { t.AddProperty("x", "0"); },
         [](PropertyTree& t) { return t.AddPropertyTree("x", NewTree()); }, duplicateTree},
        {"tree over tree", [](PropertyTree& t) { t.AddPropertyTree("x", NewTree()); },
         [](PropertyTree& t) { return t.AddPropertyTree("x", NewTree()); }, duplicateTree},
    };
    for (bool throws : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (throws ? " (throwing)" : " (logging)"));
            ErrorPolicyScope policy(throws);
            PropertyTree tree;
            c.prepare(tree);
            const std::string before = Describe(tree);
            // Describe compares only keys, kinds and texts. These pointers are kept to show that
            // the same objects are still stored, since an equal replacement would give the same
            // picture.
            const auto originalLeaf = tree.GetProperty("x");
            const auto originalTree = tree.GetPropertyTree("x");
            // Attached after prepare, so the add made there is not counted and the expected number
            // is 0.
            ChangeCounter changes(tree);
            TestSupport::LogCapture log;
            if (throws) {
                try {
                    c.add(tree);
                    ADD_FAILURE() << "no error";
                } catch (const ArgumentException& error) {
                    EXPECT_EQ(error.Message(), c.message);
                }
            } else {
                EXPECT_FALSE(c.add(tree));
                // In logging mode the add returns normally, with false or null, and the same
                // message is logged once behind a fixed prefix.
                EXPECT_EQ(log.Messages(LogType::Error), std::vector<std::string>{"Exception has not been thrown! " + c.message});
            }
            EXPECT_EQ(Describe(tree), before);
            EXPECT_EQ(tree.GetProperty("x"), originalLeaf);
            EXPECT_EQ(tree.GetPropertyTree("x"), originalTree);
            EXPECT_EQ(changes.count, 0);
        }
    }
}

TEST(PropertyTreeTest, NullObjectsAreRefused) {
    // With throwing off the refused calls return, so all three can run in one test and be counted
    // in one log.
    ErrorPolicyScope policy(false);
    PropertyTree tree;
    TestSupport::LogCapture log;
    // The typed empty pointer selects the overload that takes a leaf object; a bare nullptr could
    // also be read as a text.
    EXPECT_FALSE(tree.AddProperty("x", PropertyTree::LeafPtr{}));
    EXPECT_FALSE(tree.AddPropertyTree("y", nullptr));
    tree.Update(nullptr);
    EXPECT_EQ(log.Count(LogType::Error, "Value cannot be null."), 3);
    EXPECT_FALSE(tree.ContainsKey("x"));
    EXPECT_FALSE(tree.ContainsKey("y"));
}

// Which operations count as a structural change, and that a leaf's own change does not.
TEST(PropertyTreeTest, ObjectChangedFollowsStructuralChangesOnly) {
    struct Case {
        const char* name;
        std::function<void(PropertyTree&)> act;
        int objectChanged;
        int leafEvents;  // on the leaf "v", which starts with the text "1"
    };
    // Updating to the same text still counts as a change of the tree, though the leaf stays
    // silent. Removing the tree "v" does nothing, because v exists only as a leaf. Getting "v"
    // with a default finds the leaf and creates nothing. A change inside "sub" is not passed up to
    // its parent.
    const Case cases[] = {
        {"add leaf", [](PropertyTree& t) { t.AddProperty("n", "x"); }, 1, 0},
        {"add leaf object", [](PropertyTree& t) { t.AddProperty("n", std::make_shared<PropertyTree::Leaf>()); }, 1, 0},
        {"add tree", [](PropertyTree& t) { t.AddPropertyTree("n", NewTree()); }, 1, 0},
        {"remove leaf", [](PropertyTree& t) { EXPECT_TRUE(t.RemoveProperty("v")); }, 1, 0},
        {"remove missing leaf", [](PropertyTree& t) { EXPECT_FALSE(t.RemoveProperty("n")); }, 0, 0},
        {"remove tree", [](PropertyTree& t) { EXPECT_TRUE(t.RemovePropertyTree("sub")); }, 1, 0},
        {"remove missing tree", [](PropertyTree& t) { EXPECT_FALSE(t.RemovePropertyTree("v")); }, 0, 0},
        {"update to same text", [](PropertyTree& t) { t.AddOrUpdateProperty("v", "1"); }, 1, 0},
        {"update to new text", [](PropertyTree& t) { t.AddOrUpdateProperty("v", "2"); }, 1, 1},
        {"leaf set directly", [](PropertyTree& t) { t.GetProperty("v")->SetValue("3"); }, 0, 1},
        {"get or create existing", [](PropertyTree& t) { t.GetProperty("v", "d"); }, 0, 0},
        {"change inside a sub-tree", [](PropertyTree& t) { t.GetPropertyTree("sub")->AddProperty("n", "x"); }, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PropertyTree tree;
        auto leaf = tree.AddProperty("v", "1");
        tree.AddPropertyTree("sub", NewTree());
        // Both listeners are attached after the leaf and the sub-tree went in, so the counts hold
        // only what the case's own action raised.
        ChangeCounter changes(tree);
        int leafEvents = 0;
        leaf->ValueChanged().Add([&](const std::string&) { ++leafEvents; });
        c.act(tree);
        EXPECT_EQ(changes.count, c.objectChanged);
        EXPECT_EQ(leafEvents, c.leafEvents);
    }
}

TEST(PropertyTreeTest, AddOrUpdateSetsFoundPathsAndAddsMissingOnesLiterally) {
    auto root = NewTree();
    auto a = NewTree();
    auto b = a->AddProperty("b", "old");
    root->AddPropertyTree("a", a);
    ChangeCounter rootChanges(*root);

    // The path resolves, so the call sets the existing leaf in place and returns that same object.
    // The root reports one change although the leaf sits a level below it.
    EXPECT_EQ(root->AddOrUpdateProperty("a/b", "new"), b);
    EXPECT_EQ(b->Value(), "new");
    EXPECT_EQ(rootChanges.count, 1);

    // A path whose leaf is missing becomes one top-level key, not a new level.
    auto added = root->AddOrUpdateProperty("a/c", "x");
    ASSERT_NE(added, nullptr);
    // Find searches the root's own leaves by their stored key. GetProperty would not do here, as
    // it would also accept a leaf reached through the tree a.
    EXPECT_EQ(root->Properties().Find("a/c")->get(), added.get());
    EXPECT_FALSE(a->ContainsKey("c"));
}

TEST(PropertyTreeTest, GetOrCreateBuildsMissingLevelsAndKeepsExistingLeaves) {
    PropertyTree tree;
    // Given a default, GetProperty creates what is missing: the tree a first, then the leaf b with
    // the text "d" in it. This differs from AddOrUpdateProperty, which stores a missing path as
    // one literal key.
    auto leaf = tree.GetProperty("a/b", "d");
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(Describe(tree), "{a:{b:P'd'}}");
    leaf->SetValue("changed");
    // The leaf exists by now, so the default "other" is ignored and the changed text stays.
    auto again = tree.GetProperty("a/b", "other");
    EXPECT_EQ(again, leaf);
    EXPECT_EQ(again->Value(), "changed");
    EXPECT_EQ(tree.GetProperty("c", "e")->Value(), "e");
}

// A leaf in the way of a level: the created leaf would belong to a tree nobody holds.
TEST(PropertyTreeTest, GetOrCreateRefusesAPathThroughALeaf) {
    ErrorPolicyScope policy(false);
    PropertyTree tree;
    tree.AddProperty("x", "leaf");
    TestSupport::LogCapture log;
    EXPECT_EQ(tree.GetProperty("x/y", "d"), nullptr);
    // The level x is missing as a tree, and adding it clashes with the leaf x. That is why the
    // message is the one for trees, although the caller asked for a property.
    EXPECT_EQ(log.Count(LogType::Error, duplicateTree), 1);
    EXPECT_EQ(Describe(tree), "{x:P'leaf'}");
}

TEST(PropertyTreeTest, StoredObjectsAreSharedNotCopied) {
    auto shared = NewTree();
    auto leaf = std::make_shared<PropertyTree::Leaf>("1");
    PropertyTree first;
    PropertyTree second;
    first.AddPropertyTree("s", shared);
    second.AddPropertyTree("s", shared);
    first.AddProperty("l", leaf);
    second.AddProperty("l", leaf);
    // Both changes go in through the first tree and are read through the second. Had adding made
    // copies, the second would have no s/n and its leaf would still say "1".
    first.GetPropertyTree("s")->AddProperty("n", "x");
    first.GetProperty("l")->SetValue("2");
    EXPECT_TRUE(second.ContainsPropertyKey("s/n"));
    EXPECT_EQ(second.GetProperty("l")->Value(), "2");
}

TEST(PropertyTreeTest, InsertionOrderSurvivesRemoval) {
    PropertyTree tree;
    for (const char* key : {"z", "a", "m", "b"}) tree.AddProperty(key, key);
    // The order goes from z,a,m,b to z,m,b, and the new a then goes to the end. It must not take
    // back its old second place.
    tree.RemoveProperty("a");
    tree.AddProperty("a", "again");
    EXPECT_EQ(Describe(tree), "{z:P'z',m:P'm',b:P'b',a:P'again'}");
}

// --- Merging -------------------------------------------------------------------------------------

class PropertyTreeUpdateTest : public ::testing::Test {
protected:
    // Records every event of interest in the order it happened.
    void Watch(PropertyTree& tree, const std::string& name) {
        // The name is captured by value because callers pass temporaries that are gone by the time
        // an event runs.
        tree.ObjectChanged().Add([this, name] { events.push_back(name + " changed"); });
    }
    // Uses the event that carries both values, so an entry such as "x:1->2" also proves which old
    // value was reported.
    void Watch(const PropertyTree::LeafPtr& leaf, const std::string& name) {
        leaf->ValueChangedFrom().Add(
            [this, name](const std::string& now, const std::string& old) { events.push_back(name + ":" + old + "->" + now); });
    }
    std::vector<std::string> events;
};

TEST_F(PropertyTreeUpdateTest, LeafEventsRunAfterTheLevelIsMergedDeepestFirst) {
    auto target = NewTree();
    auto sub = NewTree();
    auto x = sub->AddProperty("x", "1");
    target->AddPropertyTree("a", sub);
    auto y = target->AddProperty("y", "1");
    auto z = target->AddProperty("z", "1");
    Watch(*target, "root");
    Watch(*sub, "a");
    Watch(x, "x");
    Watch(y, "y");
    Watch(z, "z");
    // No handler sees its own level half merged.
    std::string zSeenByY;
    // The leaf y comes before z in both trees. If its event ran as soon as y was stored, z would
    // still read "1" here; reading "2" shows that the level's texts are all set before its first
    // leaf event.
    y->ValueChanged().Add([&](const std::string&) { zSeenByY = z->Value(); });

    auto patch = NewTree();
    auto patchSub = NewTree();
    patchSub->AddProperty("x", "2");
    patch->AddPropertyTree("a", patchSub);
    patch->AddProperty("y", "2");
    patch->AddProperty("z", "2");
    patch->AddProperty("new", "n");
    target->Update(patch);

    // The sub-level finishes completely first, with its leaf event and then its own change. The
    // root's leaves y and z follow, and the root's own event closes the merge.
    EXPECT_EQ(events, (std::vector<std::string>{"x:1->2", "a changed", "y:1->2", "z:1->2", "root changed"}));
    EXPECT_EQ(zSeenByY, "2");
    EXPECT_EQ(Describe(*target), "{y:P'2',z:P'2',new:P'n',a:{x:P'2'}}");
}

TEST_F(PropertyTreeUpdateTest, EqualPatchRaisesOnlyOneObjectChangedPerLevel) {
    auto target = NewTree();
    auto sub = NewTree();
    Watch(sub->AddProperty("x", "1"), "x");
    target->AddPropertyTree("a", sub);
    Watch(target->AddProperty("y", "1"), "y");
    Watch(*target, "root");
    Watch(*sub, "a");

    auto patch = NewTree();
    auto patchSub = NewTree();
    patchSub->AddProperty("x", "1");
    patch->AddPropertyTree("a", patchSub);
    patch->AddProperty("y", "1");
    target->Update(patch);
    // The equal patch visits both levels and gives "a changed" and "root changed", with no leaf
    // event since no text differs. The empty patch does not reach a, so it adds only the third
    // entry, another "root changed".
    target->Update(NewTree());

    EXPECT_EQ(events, (std::vector<std::string>{"a changed", "root changed", "root changed"}));
}

TEST_F(PropertyTreeUpdateTest, NewEntriesAreThePatchsOwnObjectsAndNothingIsRemoved) {
    auto target = NewTree();
    // The patch keeps the default, false, so the check at the end shows that a merge leaves the
    // target's own layout flag alone.
    target->SetHasSequentialLayout(true);
    target->AddProperty("kept", "k");
    auto patch = NewTree();
    auto patchSub = NewTree();
    auto patchLeaf = std::make_shared<PropertyTree::Leaf>("v");
    patch->AddPropertyTree("t", patchSub);
    patch->AddProperty("l", patchLeaf);
    target->Update(patch);

    // Pointers are compared, not contents: an entry the target lacked is taken over as it is.
    // Patch and target share it from then on, so a later change through one shows in the other.
    EXPECT_EQ(target->GetPropertyTree("t"), patchSub);
    EXPECT_EQ(target->GetProperty("l"), patchLeaf);
    EXPECT_EQ(target->GetProperty("kept")->Value(), "k");
    EXPECT_TRUE(target->HasSequentialLayout());
}

TEST_F(PropertyTreeUpdateTest, EntriesChangeKindOnlyAsDocumented) {
    auto target = NewTree();
    target->AddProperty("leafToTree", "5");
    auto nulled = NewTree();
    nulled->AddProperty("inner", "1");
    target->AddPropertyTree("treeToNull", nulled);
    auto kept = NewTree();
    kept->AddProperty("inner", "1");
    target->AddPropertyTree("treeToNumber", kept);

    // The patch tries three changes of kind. A tree replaces the leaf "5", a leaf with the text
    // "null" replaces a tree, and the leaf "7" is refused, so the target keeps its tree.
    auto patch = NewTree();
    auto replacement = NewTree();
    replacement->AddProperty("x", "1");
    patch->AddPropertyTree("leafToTree", replacement);
    auto nullLeaf = patch->AddProperty("treeToNull", "null");
    patch->AddProperty("treeToNumber", "7");

    TestSupport::LogCapture log;
    target->Update(patch);

    EXPECT_EQ(target->GetPropertyTree("leafToTree"), replacement);
    EXPECT_FALSE(target->ContainsPropertyKey("leafToTree"));
    EXPECT_EQ(target->GetProperty("treeToNull"), nullLeaf);
    EXPECT_FALSE(target->ContainsPropertyTreeKey("treeToNull"));
    EXPECT_EQ(target->GetPropertyTree("treeToNumber"), kept);
    // Just one warning is expected, for the refused "7"; the two changes that go through log none.
    EXPECT_EQ(log.Messages(LogType::Warning),
              std::vector<std::string>{"The change from PropertyTree to Property is not supported for values other than 'null'!"});
}

// A clash inside a merge that the policy throws out must not leave the tree deaf to changes.
TEST_F(PropertyTreeUpdateTest, ThrownClashLeavesEventsEnabled) {
    ErrorPolicyScope policy(true);
    auto target = NewTree();
    auto s = NewTree();
    s->AddProperty("t", "leaf");
    target->AddPropertyTree("s", s);
    auto patch = NewTree();
    patch->AddPropertyTree("s/t", NewTree());  // a literal key that reaches the leaf s/t as a path

    // The root has no entry with the literal key "s/t", so the merge tries to add it as new. The
    // add then finds the leaf t by path and throws out of the middle of the merge.
    EXPECT_THROW(target->Update(patch), ArgumentException);
    // Watched only after the throw, so the single expected entry can come only from the add below.
    // If events had stayed switched off, the list would be empty.
    Watch(*target, "root");
    target->AddProperty("after", "1");
    EXPECT_EQ(events, std::vector<std::string>{"root changed"});
}
