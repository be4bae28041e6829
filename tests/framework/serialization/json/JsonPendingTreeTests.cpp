/*
 * Checks that reading levels late stays invisible in entries, object identity, events and merges,
 * and that a document's memory goes when its root does. Most tests parse a text, reach part of it
 * by one route and compare the outcome with a full dump or with another route. Order matters
 * throughout: lookups, Describe and merges read levels, so a check for pending levels has to come
 * before any call that would read them. The heap test measures with glibc's mallinfo2 and is
 * skipped under AddressSanitizer.
 */
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/ExceptionTypes.h"
#include "framework/properties/PropertyTree.h"
#include "framework/properties/PropertyTreeTestSupport.h"
#include "framework/serialization/json/Json.h"
#include "framework/serialization/json/JsonProperty.h"
#include "support/LogCapture.h"

// A parsed tree reads each level from its document the first time code reaches it. Nothing a
// caller can do may tell a level read late from one read at once: the same entries, the same
// objects by every route, the same events and merges.
namespace {

using Halvoran::PropertyTree;
using Halvoran::Serialization::Json::Json;
using Halvoran::Serialization::Json::JsonProperty;
using PropertyTreeTestSupport::Describe;
using PropertyTreeTestSupport::ErrorPolicyScope;
using Tree = std::shared_ptr<PropertyTree>;
using LeafPtr = PropertyTree::LeafPtr;

// In each level the leaves stand before the sub-trees, the order in which the writer puts out an
// object already read. That is why the same text can be expected before and after reading.
const char* const document =
    R"({"n":1.50,"s":"x\"y","z":null,"b":true,"o":{"a":[1,{"k":"v"},[]],"e":{}},"l":[true,"q"]})";
const char* const documentTree =
    "{n:N'1.50',s:S'x\"y',z:Z'null',b:B'true',o:{a:[0:N'1',1:{k:S'v'},2:[]],e:{}},l:[0:B'true',1:S'q']}";

// Looks without reading: PendingDocument is asked first, and PropertyTrees, which would read the
// level, is called only on levels already read.
bool AnyLevelPending(const PropertyTree& tree) {
    if (tree.PendingDocument()) return true;
    for (const auto& [key, subTree] : tree.PropertyTrees())
        if (AnyLevelPending(*subTree)) return true;
    return false;
}

// Reaches every level; true when each one makes the reader's leaves.
bool EveryLevelMakesJsonLeaves(const PropertyTree& tree) {
    // The maker is compared by address, so another function fails here even if it builds equal
    // leaves.
    if (tree.PlainLeafMaker() != &JsonProperty::FromPlainEntry) return false;
    for (const auto& [key, subTree] : tree.PropertyTrees())
        if (!EveryLevelMakesJsonLeaves(*subTree)) return false;
    return true;
}

// Counts the tree's ObjectChanged events while alive.
struct ChangeCounter {
    // The handler holds this object's address, so the counter must stay in place while changes are
    // raised.
    explicit ChangeCounter(PropertyTree& tree) { tree.ObjectChanged().Add([this] { ++count; }); }
    int count = 0;
};

}  // namespace

TEST(JsonPendingTreeTest, AParsedTreeIsPendingUntilReachedAndReadsTheSameWhateverIsReachedFirst) {
    struct Case {
        const char* name;
        // The access made before all others; whatever it reaches must not show in the checks that
        // follow.
        std::function<void(const Tree&)> first;
    };
    const Case cases[] = {
        {"nothing", [](const Tree&) {}},
        {"deep path", [](const Tree& t) { EXPECT_EQ(t->GetProperty("o/a/1/k")->Value(), "v"); }},
        {"sub-trees", [](const Tree& t) { EXPECT_EQ(t->PropertyTrees().Count(), 2u); }},
        {"tree path", [](const Tree& t) { EXPECT_TRUE(t->ContainsPropertyTreeKey("o/e")); }},
        {"array element", [](const Tree& t) { EXPECT_EQ(t->GetPropertyTree("l")->Properties().TextAt(1), "q"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Tree tree = Json::GetPropertyTreeFromJson(document);
        ASSERT_TRUE(tree->PendingDocument());
        // Writing reads the document as it stands and makes no tree.
        EXPECT_EQ(Json::GetJsonFromPropertyTree(tree), document);
        EXPECT_TRUE(tree->PendingDocument());

        c.first(tree);
        // Describe reads whatever the first access left pending, so the two checks after it see a
        // fully read tree.
        EXPECT_EQ(Describe(*tree), documentTree);
        EXPECT_FALSE(AnyLevelPending(*tree));
        EXPECT_TRUE(EveryLevelMakesJsonLeaves(*tree));
        // This time the text is built from the levels read, not taken from the document, and must
        // come out the same.
        EXPECT_EQ(Json::GetJsonFromPropertyTree(tree), document);
    }
}

// A path reaches the levels on its way, and only those.
TEST(JsonPendingTreeTest, APathReachesOnlyTheLevelsOnItsWay) {
    const Tree tree = Json::GetPropertyTreeFromJson(document);
    ASSERT_TRUE(tree->GetProperty("o/a/1/k"));
    // The path read the root, o, a and the object at index 1. Find hands out a sub-tree without
    // reading it, so l, o/e and o/a/2 can still be seen pending.
    const auto& trees = tree->PropertyTrees();
    EXPECT_TRUE((*trees.Find("l"))->PendingDocument());
    const Tree o = *trees.Find("o");
    EXPECT_FALSE(o->PendingDocument());
    EXPECT_TRUE((*o->PropertyTrees().Find("e"))->PendingDocument());
    const Tree a = *o->PropertyTrees().Find("a");
    EXPECT_FALSE(a->PendingDocument());
    EXPECT_TRUE((*a->PropertyTrees().Find("2"))->PendingDocument());
}

TEST(JsonPendingTreeTest, EveryRouteToAnEntryGivesTheSameObjectWhicheverComesFirst) {
    // The same leaf by full path, by sub-tree and key, by single steps, by iteration and by
    // position.
    const std::vector<std::function<LeafPtr(const Tree&)>> leafRoutes = {
        [](const Tree& t) { return t->GetProperty("o/a/1/k"); },
        [](const Tree& t) { return t->GetPropertyTree("o/a/1")->GetProperty("k"); },
        [](const Tree& t) {
            const Tree o = *t->PropertyTrees().Find("o");
            const Tree a = *o->PropertyTrees().Find("a");
            return *(*a->PropertyTrees().Find("1"))->Properties().Find("k");
        },
        [](const Tree& t) {
            for (const auto& [key, leaf] : t->GetPropertyTree("o/a/1")->Properties())
                if (key == "k") return leaf;
            return LeafPtr();
        },
        [](const Tree& t) {
            return t->GetPropertyTree("o")->GetPropertyTree("a")->GetPropertyTree("1")->Properties().ValueAt(0);
        },
    };
    const std::vector<std::function<Tree(const Tree&)>> treeRoutes = {
        [](const Tree& t) { return t->GetPropertyTree("o/a/1"); },
        [](const Tree& t) { return t->GetPropertyTree("o")->GetPropertyTree("a/1"); },
        [](const Tree& t) { return (*t->GetPropertyTree("o/a")->PropertyTrees().Find("1")); },
        [](const Tree& t) {
            for (const auto& [key, subTree] : t->GetPropertyTree("o/a")->PropertyTrees())
                if (key == "1") return subTree;
            return Tree();
        },
    };
    // Each route gets a fresh tree to be first on, as the first access is the one that reads the
    // levels. All routes, including that one, must then return the same object.
    for (std::size_t first = 0; first < leafRoutes.size(); ++first) {
        SCOPED_TRACE("leaf route " + std::to_string(first) + " first");
        const Tree tree = Json::GetPropertyTreeFromJson(document);
        const LeafPtr leaf = leafRoutes[first](tree);
        // Without this, routes that all return null would count as equal.
        ASSERT_TRUE(leaf);
        for (const auto& route : leafRoutes) EXPECT_EQ(route(tree), leaf);
    }
    for (std::size_t first = 0; first < treeRoutes.size(); ++first) {
        SCOPED_TRACE("tree route " + std::to_string(first) + " first");
        const Tree tree = Json::GetPropertyTreeFromJson(document);
        const Tree sub = treeRoutes[first](tree);
        ASSERT_TRUE(sub);
        for (const auto& route : treeRoutes) EXPECT_EQ(route(tree), sub);
        // Ties both lists together: the leaf below the sub-tree handed out is the one a path from
        // the root finds.
        EXPECT_EQ(sub->GetProperty("k"), leafRoutes[0](tree));
    }
}

// Code subscribes to a level it has just looked up, before anything reads it.
TEST(JsonPendingTreeTest, AChangeToAPendingSubTreeRaisesItsObjectChangedOnce) {
    struct Case {
        const char* name;
        std::function<void(PropertyTree&)> change;
    };
    const Case cases[] = {
        {"add leaf", [](PropertyTree& s) { s.AddProperty("n", "1"); }},
        {"remove leaf", [](PropertyTree& s) { s.RemoveProperty("x"); }},
        {"add tree", [](PropertyTree& s) { s.AddPropertyTree("n", std::make_shared<PropertyTree>()); }},
        {"remove tree", [](PropertyTree& s) { s.RemovePropertyTree("t"); }},
        {"update leaf", [](PropertyTree& s) { s.AddOrUpdateProperty("x", "2"); }},
        {"merge", [](PropertyTree& s) { s.Update(Json::GetPropertyTreeFromJson(R"({"x":2,"t":{"u":3}})")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Tree root = Json::GetPropertyTreeFromJson(R"({"s":{"x":1,"t":{}}})");
        // The lookup reads the root but leaves s itself pending, so the counter below is attached
        // before s has any entries.
        const Tree s = root->GetPropertyTree("s");
        ASSERT_TRUE(s->PendingDocument());
        ChangeCounter rootChanges(*root);
        ChangeCounter changes(*s);
        c.change(*s);
        // The change has to read s first, and that reading must not count as a change. The merge
        // case alters both x and t, yet s still reports once.
        EXPECT_EQ(changes.count, 1);
        // A change made directly on a sub-tree is not passed up to its parent.
        EXPECT_EQ(rootChanges.count, 0);
        EXPECT_EQ(root->GetPropertyTree("s"), s);
    }
}

// Events of a merge come deepest level first, whether a level was read before the merge or
// only by it.
TEST(JsonPendingTreeTest, AMergeRaisesTheSameEventsWhenPartsOfItsTargetArePending) {
    const Tree root = Json::GetPropertyTreeFromJson(R"({"s":{"x":1,"t":{"u":1}}})");
    // Reads the root and s on the way but not t, so the merge meets levels in both states.
    const Tree t = root->GetPropertyTree("s/t");
    ASSERT_TRUE(t->PendingDocument());
    const LeafPtr x = root->GetProperty("s/x");
    std::vector<std::string> events;
    root->ObjectChanged().Add([&] { events.push_back("root"); });
    root->GetPropertyTree("s")->ObjectChanged().Add([&] { events.push_back("s"); });
    t->ObjectChanged().Add([&] { events.push_back("t"); });
    x->ValueChangedFrom().Add(
        [&](const std::string& now, const std::string& old) { events.push_back(old + "->" + now); });
    root->Update(Json::GetPropertyTreeFromJson(R"({"s":{"x":2,"t":{"u":2}}})"));
    // t is merged first and raises its event, then leaf x goes from 1 to 2, then s reports and the
    // root comes last. The root reports although it has no leaf of its own, because the merge
    // started there.
    EXPECT_EQ(events, (std::vector<std::string>{"t", "1->2", "s", "root"}));
    EXPECT_EQ(root->GetProperty("s/x"), x);
    EXPECT_EQ(root->GetPropertyTree("s/t"), t);
    EXPECT_EQ(t->GetProperty("u")->Value(), "2");
}

// A merge reads its target and its patch as it goes; the result, and which objects the two trees
// share afterwards, must be those of trees that were read in full first.
TEST(JsonPendingTreeTest, AMergeOfPendingTreesGivesTheResultOfReadTrees) {
    struct Case {
        const char* target;
        const char* patch;
        const char* merged;
        std::vector<const char*> sharedLeaves;  // the patch's own leaves, taken over
        std::vector<const char*> sharedTrees;
        std::vector<const char*> patchedLeaves;  // the target's leaves, given the patch's text
    };
    // Entries new to the target are the patch's own objects; entries present in both stay the
    // target's. In the second case x turns from leaf to sub-tree and t from sub-tree to leaf, so
    // both come from the patch, while k/m stays and only gains q. Arrays merge by index: [1,2,3]
    // with [9] gives [9,2,3]. In the last case 0/a remains the target's leaf although both values
    // are 1.
    const Case cases[] = {
        {R"({"a":1,"s":{"b":"x"}})", R"({"a":"2","s":{"b":"y","c":3},"n":[4,{"d":5}]})",
         R"({"a":"2","s":{"b":"y","c":3},"n":[4,{"d":5}]})", {"s/c", "n/0", "n/1/d"}, {"n", "n/1"}, {"a", "s/b"}},
        {R"({"x":5,"t":{"i":1},"k":{"m":{}}})", R"({"x":{"y":[1]},"t":null,"k":{"m":{"q":true}}})",
         R"({"t":null,"k":{"m":{"q":true}},"x":{"y":[1]}})", {"t", "x/y/0", "k/m/q"}, {"x", "x/y"}, {}},
        {R"({"l":[1,2,3]})", R"({"l":[9]})", R"({"l":[9,2,3]})", {}, {}, {"l/0"}},
        {R"([{"a":1}])", R"([{"a":1,"b":2},{"c":3}])", R"([{"a":1,"b":2},{"c":3}])", {"0/b", "1/c"}, {"1"}, {"0/a"}},
    };
    for (const auto& c : cases) {
        for (const bool readFirst : {false, true}) {
            SCOPED_TRACE(std::string(c.target) + " + " + c.patch + (readFirst ? " (read first)" : " (pending)"));
            const Tree target = Json::GetPropertyTreeFromJson(c.target);
            const Tree patch = Json::GetPropertyTreeFromJson(c.patch);
            if (readFirst) {
                // Called only because it reads every level; the text it returns is not needed.
                Describe(*target);
                Describe(*patch);
            }
            target->Update(patch);
            EXPECT_EQ(Json::GetJsonFromPropertyTree(target), c.merged);
            for (const char* path : c.sharedLeaves) {
                ASSERT_TRUE(target->GetProperty(path)) << path;
                EXPECT_EQ(target->GetProperty(path), patch->GetProperty(path)) << path;
            }
            for (const char* path : c.sharedTrees) {
                const Tree taken = target->GetPropertyTree(path);
                ASSERT_TRUE(taken) << path;
                EXPECT_EQ(taken, patch->GetPropertyTree(path)) << path;
                // The patch's sub-trees were pending in the first round, so taking them over must
                // have read them.
                EXPECT_FALSE(AnyLevelPending(*taken)) << path;
            }
            for (const char* path : c.patchedLeaves) {
                ASSERT_TRUE(target->GetProperty(path)) << path;
                // Equal text in two separate objects: the value was carried over, not the leaf.
                EXPECT_NE(target->GetProperty(path), patch->GetProperty(path)) << path;
                EXPECT_EQ(target->GetProperty(path)->Value(), patch->GetProperty(path)->Value()) << path;
            }
        }
    }
}

// A part kept from a large document must not keep the document: handing a sub-tree to another
// tree reads every level below it. The document's own root holds all of it anyway.
TEST(JsonPendingTreeTest, AHandedOverPartOfADocumentHasNoPendingLevelLeft) {
    const char* const json = R"({"o":{"a":[1,{"k":[{"m":{}}]}],"e":{"f":{"g":"h"}}},"l":[{"x":1}]})";
    struct Case {
        const char* name;
        std::function<Tree(const Tree&)> part;
        const char* tree;
    };
    const Case cases[] = {
        {"pending sub-tree", [](const Tree& t) { return t->GetPropertyTree("o"); },
         "{a:[0:N'1',1:{k:[0:{m:{}}]}],e:{f:{g:S'h'}}}"},
        {"sub-tree read at its own level",
         [](const Tree& t) {
             Tree o = t->GetPropertyTree("o");
             // Reads o alone; a and e below it stay pending.
             o->Properties();
             return o;
         },
         "{a:[0:N'1',1:{k:[0:{m:{}}]}],e:{f:{g:S'h'}}}"},
        {"partly read sub-tree",
         [](const Tree& t) {
             // Reads o and a on the way and leaves o/a/1 and o/e pending.
             EXPECT_TRUE(t->GetProperty("o/a/0"));
             return t->GetPropertyTree("o");
         },
         "{a:[0:N'1',1:{k:[0:{m:{}}]}],e:{f:{g:S'h'}}}"},
        {"deep sub-tree", [](const Tree& t) { return t->GetPropertyTree("o/a/1"); }, "{k:[0:{m:{}}]}"},
        {"array element", [](const Tree& t) { return t->GetPropertyTree("l/0"); }, "{x:N'1'}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Tree root = Json::GetPropertyTreeFromJson(json);
        const Tree part = c.part(root);
        ASSERT_TRUE(part);
        PropertyTree holder;
        ASSERT_TRUE(holder.AddPropertyTree("kept", part));
        // Has to come before Describe, which would read the levels itself and hide a pending one.
        EXPECT_FALSE(AnyLevelPending(*part));
        EXPECT_EQ(Describe(*part), c.tree);
    }

    // Taken over by a merge: a new sub-tree of the patch.
    PropertyTree target;
    // The patch is a temporary whose root is gone after this statement; target was empty, so both
    // sub-trees are taken over whole.
    target.Update(Json::GetPropertyTreeFromJson(json));
    for (const char* key : {"o", "l"}) EXPECT_FALSE(AnyLevelPending(*target.GetPropertyTree(key))) << key;

    // The root itself stays as it is.
    const Tree root = Json::GetPropertyTreeFromJson(json);
    PropertyTree holder;
    ASSERT_TRUE(holder.AddPropertyTree("doc", root));
    EXPECT_TRUE(root->PendingDocument());
    // Lookups through the new holder still read the pending root level by level.
    EXPECT_EQ(holder.GetProperty("doc/o/e/f/g")->Value(), "h");
}

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the sanitizer with a macro of its own.
#define HALVORAN_HEAP_BOOKS_OF_A_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang answers through __has_feature. The call sits in a nested condition because a preprocessor
// without it could not parse the expression.
#define HALVORAN_HEAP_BOOKS_OF_A_SANITIZER 1
#endif
#endif

// The heap in use, as the allocator counts it (small blocks and mapped ones).
std::size_t HeapInUse() {
    // Large blocks may come from the arena or from a mapping of their own, and glibc can shift
    // that limit at run time, so both counts are added.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

TEST(JsonPendingTreeTest, ADocumentIsFreedWithItsRootWhateverPartsAreKept) {
#if defined(HALVORAN_HEAP_BOOKS_OF_A_SANITIZER)
    GTEST_SKIP() << "the sanitizer's allocator keeps its own books";
#endif
    // Freeing the root must return more than 8 MiB - 1 MiB = 7 MiB. The slack leaves room for what
    // is allocated meanwhile, such as the entries of the kept part.
    constexpr std::size_t bigSize = 8u << 20;
    constexpr std::size_t slack = 1u << 20;
    const std::string json = R"({"keep":{"x":1},"other":{"big":")" + std::string(bigSize, 'b') + R"("}})";

    {
        // The kept part is still pending when its root goes.
        Tree root = Json::GetPropertyTreeFromJson(json);
        Tree keep = root->GetPropertyTree("keep");
        // Taken after the parse and the lookup, so only the release of the root lies between the
        // two measurements. The json string lives through both and cancels out.
        const std::size_t before = HeapInUse();
        root.reset();
        EXPECT_GT(before - HeapInUse(), bigSize - slack) << "a pending part keeps its document";
        // The root's end has read the kept part, which now stands on its own with its entry
        // intact.
        EXPECT_EQ(keep->PendingDocument(), nullptr);
        EXPECT_EQ(Json::GetJsonFromPropertyTree(keep), R"({"x":1})");
    }
    {
        // A part below a reached level, itself pending below it.
        Tree root = Json::GetPropertyTreeFromJson(R"({"a":{"b":{"c":[1,{"d":2}]}},"e":3})");
        // Reads the root and a, while b and the levels below it are still pending when the root
        // goes.
        Tree b = root->GetPropertyTree("a/b");
        root.reset();
        EXPECT_FALSE(AnyLevelPending(*b));
        EXPECT_EQ(Json::GetJsonFromPropertyTree(b), R"({"c":[1,{"d":2}]})");
    }
    {
        Tree root = Json::GetPropertyTreeFromJson(json);
        PropertyTree holder;
        // Here the part is read at the handover, before the root goes, and not by the root's end.
        holder.AddPropertyTree("keep", root->GetPropertyTree("keep"));
        const std::size_t before = HeapInUse();
        root.reset();
        EXPECT_GT(before - HeapInUse(), bigSize - slack) << "a handed-over part does not keep its document";
        EXPECT_EQ(holder.GetProperty("keep/x")->Value(), "1");
    }
}

// Clashing keys late in a level of many members go to the error policy as in a small one.
TEST(JsonPendingTreeTest, ClashesLateInALargeLevelGoToTheErrorPolicy) {
    std::string members;
    // Gives k0 to k23 with their numbers as values. The trailing comma lets each case append its
    // own members.
    for (int i = 0; i < 24; ++i) members += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    std::string elements;
    for (int i = 0; i < 24; ++i) elements += std::to_string(i) + ",";
    struct Case {
        std::string json;
        const char* key;
        const char* kept;
    };
    // The clashes are a repeated leaf, a sub-tree key t/u that equals the path to leaf u in t, a
    // sub-tree named like a leaf, and a key that matches only once decoded, as U+006B is k. In the
    // array, the written key 21 meets the element at index 21. In each case the earlier entry
    // stays.
    const Case cases[] = {
        {"{" + members + R"("t":{"u":1},"k20":"again"})", "k20", "20"},
        {"{" + members + R"("t":{"u":1},"t/u":{}})", "t/u", "1"},
        {"{" + members + R"("k23":{}})", "k23", "23"},
        {"{" + members + R"("\u006b5":"escaped"})", "k5", "5"},
        {"[" + elements + R"({}"21":"key"])", "21", "21"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        {
            ErrorPolicyScope policy(true);
            EXPECT_THROW(Json::GetPropertyTreeFromJson(c.json), Halvoran::ArgumentException);
        }
        ErrorPolicyScope policy(false);
        TestSupport::LogCapture log;
        const Tree tree = Json::GetPropertyTreeFromJson(c.json);
        // Counted before any lookup, so the clash must be reported by the parse itself and not by
        // a later read of the level.
        EXPECT_EQ(log.Count(Engine::LogType::Error, "already exists in the property tree"), 1);
        ASSERT_TRUE(tree->GetProperty(c.key));
        EXPECT_EQ(tree->GetProperty(c.key)->Value(), c.kept);
    }
}
