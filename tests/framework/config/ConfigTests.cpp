/*
 * Exercises Config as a cache of typed nodes over a property tree. Tests build a Config from
 * inline JSON with Make, fetch nodes, mostly through Sample, then patch the tree with Update and
 * check both the tree and the objects still held. A node stays cached only while somebody holds
 * it, so resetting the pointers is how a test forces a fresh read. A table of cases covers how
 * fields of different shapes take a patch, bad values included, using the log captured by the base
 * fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/config/Config.h"
#include "framework/config/DiagnosticsConfig.h"
#include "framework/config/ConfigTestSupport.h"
#include "support/CaseNames.h"

namespace ConfigTests {
namespace {

class ConfigNodesTest : public ConfigFixture {
protected:
    // The parsed tree is dereferenced, so the text must be valid JSON. Keeping a second pointer in
    // config_ lets the Config live on until the fixture is destroyed.
    std::shared_ptr<Config> Make(const std::string& json) {
        auto config = std::make_shared<Config>(*Tree(json));
        config_ = config;
        return config;
    }

    std::shared_ptr<SampleNode> Sample(Config& config) { return config.GetConfigNode<SampleNode>("sample"); }

    std::shared_ptr<Config> config_;
};

TEST_F(ConfigNodesTest, SameKeyAndTypeGiveTheSameObjectWhileSomebodyHoldsIt) {
    auto config = Make(R"({"sample":{"number":7}})");
    auto first = Sample(*config);
    auto second = Sample(*config);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->number, 7);
    EXPECT_EQ(first->text, "default");  // absent fields keep the class's defaults
    EXPECT_TRUE(first->IsHiddenAndNotSaved());

    std::weak_ptr<SampleNode> released = first;
    // The id is copied before the release because an address would prove nothing: a new object may
    // be placed where the old one was.
    const int releasedId = first->GetInstanceID();
    first.reset();
    second.reset();
    // Shows that the Config itself does not keep the node alive.
    EXPECT_TRUE(released.expired());
    auto third = Sample(*config);
    ASSERT_TRUE(third);
    EXPECT_NE(third->GetInstanceID(), releasedId);
}

TEST_F(ConfigNodesTest, MissingKeyGivesOneLoggedDefaultWhileItIsHeld) {
    auto config = Make(R"({"other":{}})");
    const std::string message = "Could not find property tree data under sample. Defaulting values!";
    auto first = Sample(*config);
    // The first default is still held, so this request gets the same object and adds no second
    // message.
    auto second = Sample(*config);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->number, 5);
    EXPECT_EQ(log_.Count(message), 1);

    // With the default released, the next request has to make and log another, taking the count
    // from 1 to 2.
    first.reset();
    second.reset();
    EXPECT_TRUE(Sample(*config));
    EXPECT_EQ(log_.Count(message), 2);
}

TEST_F(ConfigNodesTest, PathKeysReachNestedMembers) {
    auto config = Make(R"({"group":{"sample":{"number":9}}})");
    // The slash separates steps: first the member "group", then "sample" inside it.
    auto node = config->GetConfigNode<SampleNode>("group/sample");
    ASSERT_TRUE(node);
    EXPECT_EQ(node->number, 9);
}

TEST_F(ConfigNodesTest, AnotherTypeForACachedSubTreeIsLoggedAndReplacesTheCachedObject) {
    auto config = Make(R"({"sample":{"number":7}})");
    auto node = Sample(*config);
    auto diagnostics = config->GetConfigNode<Halvoran::Config::DiagnosticsConfig>("sample");
    ASSERT_TRUE(diagnostics);
    EXPECT_EQ(log_.Count("Requested property tree as type 'Halvoran.Config.DiagnosticsConfig' is incompatible with "
                         "instance cache (type 'Tests.Config.SampleNode')"),
              1);

    // The first holder keeps its object, but patches no longer reach it.
    config->Update(Tree(R"({"sample":{"number":8}})"));
    EXPECT_EQ(node->number, 7);
    EXPECT_TRUE(node->calls.empty());
}

TEST_F(ConfigNodesTest, ConfigNodeKeysComeOnlyFromJsonConfigNodeClasses) {
    auto config = Make(R"({"Tests.Config.SampleJsonNode, Tests":{"level":4}})");
    // The key joins the two names given at registration, "Tests.Config.SampleJsonNode" and
    // "Tests", with a comma and a space.
    EXPECT_EQ(Config::GetConfigNodeKey<SampleJsonNode>(), "Tests.Config.SampleJsonNode, Tests");
    auto jsonNode = config->GetConfigNode<SampleJsonNode>();
    ASSERT_TRUE(jsonNode);
    EXPECT_EQ(jsonNode->level, 4);

    // SampleNode has a Key() of its own, but lookup without a key does not turn to it. The two
    // calls here leave one message between them.
    EXPECT_FALSE(Config::GetConfigNodeKey<SampleNode>());
    EXPECT_FALSE(config->GetConfigNode<SampleNode>());
    EXPECT_EQ(log_.Count("Unable to retrieve config node key for config node of type 'Tests.Config.SampleNode'. "
                         "Please provide config node explicitly for this type."),
              1);
}

TEST_F(ConfigNodesTest, PatchChangesTheLiveNodeInPlaceAndTellsItOnce) {
    auto config = Make(R"({"sample":{"number":7,"text":"a"}})");
    auto node = Sample(*config);
    int events = 0;
    // The handler writes to the same list as OnContentExternallyUpdated, so the order can be
    // checked: the override runs first, then the event.
    node->UpdatedExternallyEvent().Add([&] {
        ++events;
        node->calls.push_back("event");
    });

    config->Update(Tree(R"({"sample":{"number":8,"flag":false}})"));
    EXPECT_EQ(Sample(*config), node);
    EXPECT_EQ(node->number, 8);
    EXPECT_FALSE(node->flag);
    EXPECT_EQ(node->text, "a");
    EXPECT_EQ(events, 1);
    EXPECT_EQ(node->calls, (std::vector<std::string>{"content", "event"}));
    // Members already in the tree keep their position and the new flag goes last. Defaults that
    // only the node knows, such as numbers, are not written into the tree.
    EXPECT_EQ(JsonOf(*config->GetPropertyTree("sample")), R"({"number":8,"text":"a","flag":false})");
}

// One patch of the member "sample" against a node read from the same text, and what the node
// holds afterwards.
struct InPlaceCase {
    const char* name;
    // JSON of the member alone, like the patch below; the test wraps both in a root object.
    const char* config;
    const char* patch;
    std::function<void(const SampleNode&)> check;
    // Whether OnContentExternallyUpdated must have been called. It is expected even in rows where
    // a field is refused or unknown.
    bool notified;
    // Part of an error message that must be logged exactly once; an empty string skips the check.
    // A null or unparsable number, for example, has one such entry and ends as 0, not as the
    // earlier 4.
    const char* logged;
};

void PrintTo(const InPlaceCase& c, std::ostream* out) { *out << c.name; }

class InPlaceUpdateTest : public ConfigNodesTest, public ::testing::WithParamInterface<InPlaceCase> {};

TEST_P(InPlaceUpdateTest, UpdatesTheSameObject) {
    const auto& c = GetParam();
    auto config = Make(std::string(R"({"sample":)") + c.config + "}");
    auto node = Sample(*config);
    ASSERT_TRUE(node);
    // Drops messages from the first read, so the count below covers the patch only.
    log_.Clear();
    config->Update(Tree(std::string(R"({"sample":)") + c.patch + "}"));
    // The patch must leave the cache entry in place: a new request still finds the held object.
    EXPECT_EQ(Sample(*config), node);
    c.check(*node);
    EXPECT_EQ(!node->calls.empty(), c.notified);
    if (*c.logged) {
        EXPECT_EQ(log_.Count(Engine::LogType::Error, c.logged), 1) << testing::PrintToString(log_.Messages());
    }
}

// Lists take a patch by position, whether it is an object of indexes or an array. {"5":9} on 1,2,3
// grows the list to six, with 0 at indexes 3 and 4; [7,8] overwrites the first two and leaves the
// 3, so an array never shortens the list. The row with core_InstanceType leaves the node at 4,
// although its patch also carries number 6.
const InPlaceCase inPlaceCases[] = {
    {"ListGrowsWithDefaults", R"({})", R"({"numbers":{"5":9}})",
     [](const SampleNode& n) { EXPECT_EQ(n.numbers, (std::vector<int>{1, 2, 3, 0, 0, 9})); }, true, ""},
    {"ListElementsReplacedByArray", R"({})", R"({"numbers":[7,8]})",
     [](const SampleNode& n) { EXPECT_EQ(n.numbers, (std::vector<int>{7, 8, 3})); }, true, ""},
    {"ListOfRecordsUpdatedAndExtended", R"({"inners":[{"value":4}]})", R"({"inners":{"0":{"name":"x"},"1":{"value":6}}})",
     [](const SampleNode& n) {
         // Asserted so that the indexing below stays in bounds. Index 1 lies past the end of the
         // one-element list, so a new Inner is added with its defaults and then gets value 6,
         // keeping the name "inner".
         ASSERT_EQ(n.inners.size(), 2u);
         EXPECT_EQ(n.inners[0].value, 4);
         EXPECT_EQ(n.inners[0].name, "x");
         EXPECT_EQ(n.inners[1].value, 6);
         EXPECT_EQ(n.inners[1].name, "inner");
     },
     true, ""},
    // The list refuses and stays as it was; the node around it still hears of the patch.
    {"HugeListIndexRefused", R"({})", R"({"numbers":{"2000000":1},"number":2})",
     [](const SampleNode& n) {
         EXPECT_EQ(n.numbers.size(), 3u);
         EXPECT_EQ(n.number, 2);
     },
     true, "would extend a list of type"},
    {"DictionaryChangesOnlyExistingKeys", R"({"counts":{"a":1,"b":2}})", R"({"counts":{"a":5,"c":7}})",
     [](const SampleNode& n) {
         // a goes from 1 to 5, while c is passed over instead of added, so the count stays 2.
         EXPECT_EQ(n.counts.Count(), 2u);
         EXPECT_EQ(n.counts.At("a"), 5);
         EXPECT_EQ(n.counts.At("b"), 2);
         EXPECT_FALSE(n.counts.ContainsKey("c"));
     },
     true, ""},
    {"NestedRecordByValue", R"({"inner":{"value":2}})", R"({"inner":{"name":"y"}})",
     [](const SampleNode& n) {
         // The 2 comes from the first read and the name from the patch: a partial record is merged
         // field by field.
         EXPECT_EQ(n.inner.value, 2);
         EXPECT_EQ(n.inner.name, "y");
     },
     true, ""},
    {"EmptyReferenceReadFromPatch", R"({})", R"({"reference":{"value":8}})",
     [](const SampleNode& n) {
         // The reference starts out null, so the patch itself has to bring the object into being.
         ASSERT_TRUE(n.reference);
         EXPECT_EQ(n.reference->value, 8);
     },
     true, ""},
    {"HeldReferenceUpdatedInPlace", R"({"reference":{"value":3,"name":"keep"}})", R"({"reference":{"value":4}})",
     [](const SampleNode& n) {
         ASSERT_TRUE(n.reference);
         EXPECT_EQ(n.reference->value, 4);
         // A newly made Inner would be named "inner"; "keep" shows that the existing one was
         // changed.
         EXPECT_EQ(n.reference->name, "keep");
     },
     true, ""},
    {"NullClearsReferenceTextAndOptional", R"({"reference":{"value":3},"text":"t","maybe":4})",
     R"({"reference":null,"text":"NULL","maybe":"Null"})",
     [](const SampleNode& n) {
         // The words "NULL" and "Null" act like a JSON null here. The text becomes empty and does
         // not return to the class's "default".
         EXPECT_FALSE(n.reference);
         EXPECT_EQ(n.text, "");
         EXPECT_FALSE(n.maybe);
     },
     true, ""},
    {"NullOnANumberIsZero", R"({"number":4})", R"({"number":null})",
     [](const SampleNode& n) { EXPECT_EQ(n.number, 0); }, true, "Can't parse and match type for field: number"},
    {"UnparsableNumberIsZero", R"({"number":4})", R"({"number":"many"})",
     [](const SampleNode& n) { EXPECT_EQ(n.number, 0); }, true, "Can't parse and match type for field: number"},
    {"MissingFieldLoggedOthersApplied", R"({})", R"({"unknown":1,"number":6})",
     [](const SampleNode& n) { EXPECT_EQ(n.number, 6); }, true,
     "Could not find field `unknown` for object of type <Tests.Config.SampleNode>"},
    {"NamedClassIsNotAppliedInPlace", R"({"number":4})", R"({"core_InstanceType":"Tests.Config.SampleNode, Tests","number":6})",
     [](const SampleNode& n) { EXPECT_EQ(n.number, 4); }, true, ""},
    {"BaseClassFieldsAreFound", R"({})", R"({"useThisConfig":false})",
     [](const SampleNode& n) { EXPECT_FALSE(n.useThisConfig); }, true, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, InPlaceUpdateTest, ::testing::ValuesIn(inPlaceCases),
                         TestSupport::NameField());

TEST_F(ConfigNodesTest, NodeThatRefusesUpdatesIsLeftAloneButFreshReadsSeeThePatch) {
    auto config = Make(R"({"sample":{"number":7}})");
    auto frozen = config->GetConfigNode<FrozenNode>("sample");
    ASSERT_TRUE(frozen);
    config->Update(Tree(R"({"sample":{"number":8}})"));
    EXPECT_EQ(frozen->number, 7);
    EXPECT_TRUE(frozen->calls.empty());

    // The held node would be handed out again with its old 7; once it is released, the request
    // reads the merged tree.
    frozen.reset();
    EXPECT_EQ(config->GetConfigNode<FrozenNode>("sample")->number, 8);
}

TEST_F(ConfigNodesTest, MembersWithoutLiveNodeAreReadFromTheMergedTreeLater) {
    auto config = Make(R"({"sample":{"number":7}})");
    // No node is held yet, so the patch only changes the tree, and the 8 and the 1 are read from
    // there afterwards.
    config->Update(Tree(R"({"sample":{"number":8},"added":{"number":1}})"));
    EXPECT_EQ(Sample(*config)->number, 8);
    EXPECT_EQ(config->GetConfigNode<SampleNode>("added")->number, 1);
}

TEST_F(ConfigNodesTest, RemovalsResetTheLiveNodeToItsDefaults) {
    auto config = Make(R"({"sample":{"number":7,"text":"a","inner":{"value":3}}})");
    auto node = Sample(*config);
    // The second argument lists paths to remove, each as a list of steps. number returns to 5 and
    // inner.value to 1, the class defaults, and the patch in the same call still sets flag.
    config->Update(Tree(R"({"sample":{"flag":false}})"), {{"sample", "number"}, {"sample", "inner", "value"}});
    EXPECT_EQ(node->number, 5);
    EXPECT_EQ(node->inner.value, 1);
    EXPECT_EQ(node->text, "a");
    EXPECT_FALSE(node->flag);
    // One notification covers the patch and both removals. In the tree, inner remains as an empty
    // object, since only its value was taken out.
    EXPECT_EQ(node->calls.size(), 1u);
    EXPECT_EQ(JsonOf(*config->GetPropertyTree("sample")), R"({"text":"a","flag":false,"inner":{}})");

    // A whole member taken away: the live node goes back to all its defaults.
    config->Update(Tree("{}"), {{"sample"}});
    EXPECT_FALSE(config->ContainsKey("sample"));
    EXPECT_EQ(node->text, "default");
    EXPECT_TRUE(node->flag);
    EXPECT_EQ(node->calls.size(), 2u);
}

TEST_F(ConfigNodesTest, ObjectMadeFromTheWholeTreeIsToldAboutStructuralChanges) {
    auto config = Make(R"({"a":1})");
    auto watcher = config->DeserializePropertyTree<RootWatcher>(config);
    ASSERT_TRUE(watcher);
    config->AddProperty("b", "2");
    config->Update(Tree(R"({"c":3})"));
    // AddProperty and the Update that brings in c each count once for both interfaces.
    EXPECT_EQ(watcher->containerUpdates, 2);
    EXPECT_EQ(watcher->treeUpdates, 2);
}

TEST_F(ConfigNodesTest, ClearWeakReferencesForgetsNodesButKeepsDefaults) {
    auto config = Make(R"({"sample":{"number":7}})");
    auto node = Sample(*config);
    auto missing = config->GetConfigNode<SampleNode>("missing");
    config->ClearWeakReferences();
    // node is still held, so only the cleared cache can account for a different object here. The
    // default made for the absent key is not dropped by the same call.
    EXPECT_NE(Sample(*config), node);
    EXPECT_EQ(config->GetConfigNode<SampleNode>("missing"), missing);
}

TEST_F(ConfigNodesTest, UnreadableMemberGivesNothingAndIsLogged) {
    // The tree names a class that is not a SampleNode: the mapping refuses it.
    auto config = Make(R"({"sample":{"core_InstanceType":"Tests.Config.Inner, Tests"}})");
    EXPECT_FALSE(Sample(*config));
    // The wording is left open; one error of any kind is enough.
    EXPECT_GE(log_.Count(Engine::LogType::Error, ""), 1);
}

}  // namespace
}  // namespace ConfigTests
