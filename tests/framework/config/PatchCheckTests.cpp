#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/config/ConfigNodeContracts.h"
#include "framework/config/ConfigTestSupport.h"
#include "framework/config/ConfigTools.h"
#include "framework/config/PatchCheck.h"
#include "framework/reflection/TypeOf.h"
#include "framework/serialization/json/JsonMapperAttributes.h"
#include "support/CaseNames.h"

namespace ConfigTests {
namespace {

using Halvoran::Config::PatchCheck;
using Halvoran::Utility::CryptographyUtility;

// A node with the kind of checks the game's nodes make: a range, and a name that must be one
// of the node's own list. Its class defaults are not a usable node (no initial state).
class CheckedNode : public ConfigNode {
public:
    CheckedNode() : ConfigNode("Checked Config Node") {}
    std::string Key() const override { return "checked"; }

    void CollectProblems(std::vector<std::string>& problems) const override {
        if (!(mass > 0)) problems.push_back("checked: mass is " + std::to_string(mass) + ", it must be above 0");
        if (std::find(states.begin(), states.end(), initialState) == states.end())
            problems.push_back("initialState '" + initialState + "' is not configured");
    }

    double mass = 1;
    std::string initialState;
    std::vector<std::string> states;

    HALVORAN_FIELDS(CheckedNode) {
        HALVORAN_FIELD(mass);
        HALVORAN_FIELD(initialState);
        HALVORAN_FIELD(states);
    }
};

// Counts what the configuration does with a versioned node; its list is read under an alias.
class VersionedNode : public ConfigNode, public Halvoran::Config::IVersionedConfigNode {
public:
    VersionedNode() : ConfigNode("Versioned Config Node") {}
    std::string Key() const override { return "versioned"; }
    bool UpgradeVersion() override {
        ++upgrades;
        return false;
    }
    bool Validate() override {
        ++validations;
        return false;
    }

    int level = 0;
    std::vector<int> values{1, 2};
    Halvoran::Reflection::TypeObject kind{&Halvoran::Reflection::TypeOf<Inner>()};
    int upgrades = 0;
    int validations = 0;

    HALVORAN_FIELDS(VersionedNode) {
        HALVORAN_FIELD(level);
        HALVORAN_FIELD(values).Mark<Halvoran::Serialization::Json::SerializeToJsonAsAttribute>("v");
        HALVORAN_FIELD(kind);
    }
};

constexpr const char* CheckedShipped =
    R"({"checked":{"mass":1.5,"initialState":"a","states":["a","b"]},"versioned":{"level":1,"v":[1,2]},)"
    R"("sample":{"text":"shipped"},"other":{"n":1}})";

std::string Repeated(const std::string& item, std::size_t count) {
    std::string text = "[";
    for (std::size_t i = 0; i < count; ++i) text += (i ? "," : "") + item;
    return text + "]";
}

class PatchCheckTest : public ConfigFixture {
protected:
    void SetUp() override {
        ConfigFixture::SetUp();
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        registry.Class<CheckedNode>("Tests.Config.CheckedNode", "Tests").Base<ConfigNode>();
        registry.Class<VersionedNode>("Tests.Config.VersionedNode", "Tests")
            .Base<ConfigNode>()
            .Implements<Halvoran::Config::IVersionedConfigNode>();
        Ship(CheckedShipped);
        config_ = ConfigTools::LoadConfig();
        checked_ = config_->GetConfigNode<CheckedNode>("checked");
    }

    // A patch stored by an older build, which kept every patch it was sent.
    void StoreUnchecked(const std::string& patch, const std::string& counter) {
        WritePersistentFile("lastPatch.json", patch);
        WritePersistentFile("lastCounterPatch.json", counter);
        Engine::PlayerPrefs::SetString(ConfigTools::LastPatchIdKey, CryptographyUtility::MD5(patch));
        Engine::PlayerPrefs::SetString(ConfigTools::PatchedConfigHashKey, ConfigTools::GetConfigHash());
        Engine::PlayerPrefs::Save();
    }

    int Refusals() const { return log_.Count(Engine::LogType::Error, "The configuration patch is refused"); }

    std::shared_ptr<Config> config_;
    std::shared_ptr<CheckedNode> checked_;
};

struct PatchCase {
    const char* name;
    std::string patch;
    bool accepted;
    // Part of the one refusal line.
    const char* problem;
};

class PatchTableTest : public PatchCheckTest, public ::testing::WithParamInterface<PatchCase> {};

TEST_P(PatchTableTest, OnlyAPatchWhoseResultPassesIsKept) {
    const auto& c = GetParam();
    const std::string before = JsonOf(*config_);
    const bool merged = ConfigTools::ApplyPatch(c.patch, true);
    EXPECT_EQ(merged, c.accepted);
    if (c.accepted) {
        EXPECT_EQ(PersistentFile("lastPatch.json"), c.patch);
        EXPECT_EQ(Refusals(), 0) << testing::PrintToString(log_.Messages());
        return;
    }
    EXPECT_EQ(JsonOf(*config_), before);
    EXPECT_EQ(checked_->mass, 1.5);
    EXPECT_EQ(checked_->initialState, "a");
    EXPECT_EQ(checked_->states, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(PersistentFileExists("lastPatch.json"));
    EXPECT_FALSE(PersistentFileExists("lastCounterPatch.json"));
    EXPECT_EQ(Pref(ConfigTools::LastPatchIdKey), "");
    EXPECT_EQ(log_.Count(Engine::LogType::Error, ""), 1) << testing::PrintToString(log_.Messages());
    EXPECT_EQ(log_.Count(Engine::LogType::Error, c.problem), 1) << testing::PrintToString(log_.Messages());
    // Refused means refused for good: the next start is the shipped one.
    EXPECT_EQ(JsonOf(*Restart()), CheckedShipped);
}

INSTANTIATE_TEST_SUITE_P(
    Patches, PatchTableTest,
    ::testing::Values(
        PatchCase{"AMassInRange", R"({"checked":{"mass":2}})", true, ""},
        PatchCase{"AnotherConfiguredState", R"({"checked":{"initialState":"b"}})", true, ""},
        PatchCase{"AMemberNoNodeChecks", R"({"other":{"n":null,"m":[1,2]}})", true, ""},
        PatchCase{"AListAtTheLimit", R"({"other":{"m":)" + Repeated("0", PatchCheck::MaxListEntries) + "}}", true, ""},
        PatchCase{"ANegativeMass", R"({"checked":{"mass":-1}})", false, "checked: mass is -1"},
        PatchCase{"AnInitialStateNotConfigured", R"({"checked":{"initialState":"nowhere"}})", false,
                  "checked: initialState 'nowhere' is not configured"},
        PatchCase{"TheStatesTakenAway", R"({"checked":{"states":null}})", false, "initialState 'a' is not configured"},
        // The holder then gets the class defaults, which name no state.
        PatchCase{"TheNodeMadeNull", R"({"checked":null})", false, "checked: initialState '' is not configured"},
        PatchCase{"TwoProblemsInOneLine", R"({"checked":{"mass":0,"initialState":"c"}})", false,
                  "mass is 0.000000, it must be above 0; checked: initialState 'c'"},
        PatchCase{"AListOverTheLimit", R"({"other":{"m":)" + Repeated("0", PatchCheck::MaxListEntries + 1) + "}}",
                  false, "other/m: a list of 10001 entries, more than the 10000"},
        PatchCase{"ATextOverTheLimit",
                  R"({"other":{"s":")" + std::string(PatchCheck::MaxPatchTextBytes, 'x') + R"("}})", false,
                  "more than the 262144 a patch may have"}),
    TestSupport::NameField());

TEST_F(PatchCheckTest, ARefusedPatchLeavesThePatchInForce) {
    ASSERT_TRUE(ConfigTools::ApplyPatch(R"({"checked":{"mass":2}})", true));
    const auto counter = PersistentFile("lastCounterPatch.json");

    EXPECT_FALSE(ConfigTools::ApplyPatch(R"({"checked":{"mass":-3}})", true));
    EXPECT_EQ(checked_->mass, 2);
    EXPECT_EQ(PersistentFile("lastPatch.json"), R"({"checked":{"mass":2}})");
    EXPECT_EQ(PersistentFile("lastCounterPatch.json"), counter);
    EXPECT_EQ(Refusals(), 1);
    EXPECT_EQ(Restart()->GetConfigNode<CheckedNode>("checked")->mass, 2);
}

TEST_F(PatchCheckTest, APatchIsCheckedWithWhatItTakesBack) {
    // The patch in force adds a state and starts in it; the next one takes the state back but
    // would keep starting there.
    ASSERT_TRUE(ConfigTools::ApplyPatch(R"({"checked":{"initialState":"c","states":{"2":"c"}}})", true));
    EXPECT_EQ(checked_->initialState, "c");
    EXPECT_FALSE(ConfigTools::ApplyPatch(R"({"checked":{"initialState":"c"}})", true));
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "initialState 'c' is not configured"), 1);
    EXPECT_EQ(checked_->initialState, "c");
    EXPECT_EQ(checked_->states, (std::vector<std::string>{"a", "b", "c"}));
}

struct StoredCase {
    const char* name;
    std::string patch;
    std::string counter;
    // Part of the one line that drops it.
    const char* problem;
};

class StoredPatchCheckTest : public PatchCheckTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredPatchCheckTest, AStoredPatchThatFailsIsDroppedAndTheStartGoesOnShipped) {
    const auto& c = GetParam();
    StoreUnchecked(c.patch, c.counter);
    checked_.reset();
    const auto config = Restart();
    EXPECT_EQ(JsonOf(*config), CheckedShipped);
    EXPECT_EQ(config->GetConfigNode<CheckedNode>("checked")->mass, 1.5);
    EXPECT_FALSE(PersistentFileExists("lastPatch.json"));
    EXPECT_FALSE(PersistentFileExists("lastCounterPatch.json"));
    EXPECT_EQ(Pref(ConfigTools::LastPatchIdKey), "");
    EXPECT_EQ(Pref(ConfigTools::PatchedConfigHashKey), "");
    EXPECT_EQ(log_.Count(Engine::LogType::Error, ""), 1) << testing::PrintToString(log_.Messages());
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "would not let the application start"), 1);
    EXPECT_EQ(log_.Count(Engine::LogType::Error, c.problem), 1);
    // Dropped once: the start after it has nothing to say.
    Restart();
    EXPECT_EQ(log_.Count(Engine::LogType::Error, ""), 1);
}

INSTANTIATE_TEST_SUITE_P(
    OlderBuilds, StoredPatchCheckTest,
    ::testing::Values(
        StoredCase{"ANegativeMass", R"({"checked":{"mass":-1}})", R"({"checked":{"mass":1.5}})", "mass is -1"},
        StoredCase{"TheNodeMadeNull", R"({"checked":null})", R"({"checked":null})", "initialState '' is not"},
        StoredCase{"AHugeList", R"({"other":{"m":)" + Repeated("1", 150000) + "}}", R"({"other":{"m":null}})",
                   "more than the 262144 a patch may have"},
        StoredCase{"ALongList", R"({"other":{"m":)" + Repeated("1", 20000) + "}}", R"({"other":{"m":null}})",
                   "other/m: a list of 20000 entries"}),
    TestSupport::NameField());

TEST_F(PatchCheckTest, AStoredPatchThatPassesIsAppliedAtTheStart) {
    StoreUnchecked(R"({"checked":{"mass":3}})", R"({"checked":{"mass":1.5}})");
    EXPECT_EQ(Restart()->GetConfigNode<CheckedNode>("checked")->mass, 3);
    EXPECT_TRUE(ConfigTools::IsStoredPatchInForce());
    EXPECT_EQ(log_.Count(Engine::LogType::Error, ""), 0) << testing::PrintToString(log_.Messages());
}

TEST_F(PatchCheckTest, DroppingTheStoredPatchLetsTheShippedConfigurationBeLoadedAgain) {
    EXPECT_FALSE(ConfigTools::DropStoredPatch());
    EXPECT_EQ(log_.Count(Engine::LogType::Error, ""), 0);

    ASSERT_TRUE(ConfigTools::ApplyPatch(R"({"checked":{"mass":2}})", true));
    EXPECT_TRUE(ConfigTools::IsStoredPatchInForce());
    EXPECT_TRUE(ConfigTools::DropStoredPatch());
    EXPECT_FALSE(ConfigTools::IsStoredPatchInForce());
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "Start-up failed with the stored configuration patch"), 1);
    EXPECT_EQ(JsonOf(*ConfigTools::LoadConfig(true)), CheckedShipped);
    EXPECT_FALSE(PersistentFileExists("lastPatch.json"));
}

TEST_F(PatchCheckTest, NodeTypesByKeyKeepTheDerivedClass) {
    const auto sample = PatchCheck::NodeTypesFor("sample");
    ASSERT_EQ(sample.size(), 1u);
    EXPECT_EQ(sample.front(), &Halvoran::Reflection::TypeOf<FrozenNode>());
    EXPECT_EQ(PatchCheck::NodeTypesFor("checked").front(), &Halvoran::Reflection::TypeOf<CheckedNode>());
    EXPECT_TRUE(PatchCheck::NodeTypesFor("other").empty());
}

TEST_F(PatchCheckTest, AVersionedNodeIsUpgradedAndValidatedOnceWhenReadAndWhenPatched) {
    const auto node = config_->GetConfigNode<VersionedNode>("versioned");
    ASSERT_TRUE(node);
    EXPECT_EQ(node->upgrades, 1);
    EXPECT_EQ(node->validations, 1);
    ASSERT_TRUE(ConfigTools::ApplyPatch(R"({"versioned":{"level":2}})", false));
    EXPECT_EQ(node->level, 2);
    EXPECT_EQ(node->upgrades, 2);
    EXPECT_EQ(node->validations, 2);
}

TEST_F(PatchCheckTest, ANullLeafEmptiesATypeField) {
    const auto node = config_->GetConfigNode<VersionedNode>("versioned");
    ASSERT_TRUE(ConfigTools::ApplyPatch(R"({"versioned":{"kind":null}})", true));
    EXPECT_EQ(node->kind.type, nullptr);
    EXPECT_EQ(log_.Count(Engine::LogType::Error, ""), 0) << testing::PrintToString(log_.Messages());
}

TEST_F(PatchCheckTest, TheStartUpCheckOfListIndexesFindsAListByItsAlias) {
    // The tree holds the list under its alias; an entry a patch put there that is no index is
    // refused at the next start as an update in place refuses it.
    ASSERT_TRUE(ConfigTools::ApplyPatch(R"({"versioned":{"v":{"x":5,"2":3}}})", true));
    log_.Clear();
    const auto restarted = Restart()->GetConfigNode<VersionedNode>("versioned");
    EXPECT_EQ(restarted->values, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(log_.Contains("Invalid list index 'x'")) << testing::PrintToString(log_.Messages());
}

TEST_F(PatchCheckTest, AListTheShippedConfigurationLacksIsPlacedByIndexAtTheNextStart) {
    const auto sample = config_->GetConfigNode<SampleNode>("sample");
    ASSERT_TRUE(ConfigTools::ApplyPatch(R"({"sample":{"numbers":{"4":9,"1":7}}})", true));
    EXPECT_EQ(sample->numbers, (std::vector<int>{1, 7, 3, 0, 9}));
    EXPECT_EQ(Restart()->GetConfigNode<SampleNode>("sample")->numbers, sample->numbers);
}

}  // namespace
}  // namespace ConfigTests
