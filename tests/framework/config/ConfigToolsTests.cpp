#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/config/ConfigTestSupport.h"
#include "framework/config/ConfigTools.h"
#include "framework/serialization/json/InvalidJsonFormatException.h"
#include "support/CaseNames.h"
#include "framework/diagnostics/ExceptionsTestSupport.h"

namespace ConfigTests {
namespace {

using Halvoran::Utility::CryptographyUtility;

constexpr const char* Shipped = R"({"a":5,"s":"t","x":{"y":1},"list":[1,2]})";

class ConfigToolsTest : public ConfigFixture {
protected:
    void SetUp() override {
        ConfigFixture::SetUp();
        Ship(Shipped);
    }

    std::string Live() { return JsonOf(*ConfigTools::LiveConfig()); }
    std::optional<std::string> StoredPatch() const { return PersistentFile("lastPatch.json"); }
    std::optional<std::string> StoredCounterPatch() const { return PersistentFile("lastCounterPatch.json"); }

    void ExpectStored(const std::string& patch, const std::string& counter) {
        EXPECT_EQ(StoredPatch(), patch);
        EXPECT_EQ(StoredCounterPatch(), counter);
        EXPECT_EQ(Pref(ConfigTools::LastPatchIdKey), CryptographyUtility::MD5(patch));
        EXPECT_EQ(Pref(ConfigTools::PatchedConfigHashKey), ConfigTools::GetConfigHash());
        EXPECT_FALSE(PersistentFileExists("lastPatch.json.pending"));
        EXPECT_FALSE(PersistentFileExists("lastCounterPatch.json.pending"));
    }

    void ExpectNothingStored() {
        EXPECT_FALSE(PersistentFileExists("lastPatch.json"));
        EXPECT_FALSE(PersistentFileExists("lastCounterPatch.json"));
        EXPECT_EQ(Pref(ConfigTools::LastPatchIdKey), "");
        EXPECT_EQ(Pref(ConfigTools::PatchedConfigHashKey), "");
    }
};

TEST_F(ConfigToolsTest, LoadConfigCachesUntilForcedOrReset) {
    auto first = ConfigTools::LoadConfig();
    EXPECT_EQ(ConfigTools::LoadConfig(), first);
    auto forced = ConfigTools::LoadConfig(true);
    EXPECT_NE(forced, first);
    EXPECT_EQ(ConfigTools::LoadConfig(), forced);
    ConfigTools::ResetConfigCache();
    EXPECT_NE(ConfigTools::LoadConfig(), forced);
    EXPECT_EQ(JsonOf(*forced), Shipped);
}

TEST_F(ConfigToolsTest, ShippedTextIsCheckedAgainstTheBuildDigest) {
    ConfigTools::LoadConfig();
    EXPECT_TRUE(ConfigTools::IsConfigFileUnchanged());
    EXPECT_TRUE(ConfigTools::IsHashValid());

    Ship(Shipped, false);
    auto config = ConfigTools::LoadConfig(true);
    EXPECT_FALSE(ConfigTools::IsConfigFileUnchanged());
    EXPECT_EQ(JsonOf(*config), Shipped);  // loading goes on
}

TEST_F(ConfigToolsTest, MissingShippedConfigurationGivesAnEmptyOne) {
    std::filesystem::remove(Root() / "resources" / "Core" / "config.json");
    auto config = ConfigTools::LoadConfig();
    EXPECT_EQ(JsonOf(*config), "{}");
    EXPECT_EQ(log_.Count(Engine::LogType::Warning, "Local config not found"), 1);
    EXPECT_EQ(ConfigTools::LoadConfig(), config);
}

TEST_F(ConfigToolsTest, MalformedShippedConfigurationIsReportedToTheCaller) {
    Ship(R"({"a":)");
    EXPECT_THROW(ConfigTools::LoadConfig(), Halvoran::Serialization::Json::InvalidJsonFormatException);
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "Corrupted config file. Check config.json."), 1);
}

// One patch and what follows it: the live configuration, the stored counter-patch (none: the
// stored set is not checked) and, when given, the configuration after a restart.
struct Step {
    const char* patch;
    bool permanent;
    const char* live;
    const char* counter;
    const char* afterRestart;
};

struct Sequence {
    const char* name;
    std::vector<Step> steps;
};

void PrintTo(const Sequence& c, std::ostream* out) { *out << c.name; }

class PatchSequenceTest : public ConfigToolsTest, public ::testing::WithParamInterface<Sequence> {};

TEST_P(PatchSequenceTest, LiveStoredAndRestartedConfigurationsAgree) {
    ConfigTools::LoadConfig();
    std::string lastPermanent;
    int index = 0;
    for (const auto& step : GetParam().steps) {
        SCOPED_TRACE(testing::Message() << "step " << index++ << ": " << step.patch);
        ConfigTools::ApplyPatch(step.patch, step.permanent);
        if (step.permanent) lastPermanent = step.patch;
        EXPECT_EQ(Live(), step.live);
        if (step.counter) ExpectStored(lastPermanent, step.counter);
        if (step.afterRestart) {
            EXPECT_EQ(JsonOf(*Restart()), step.afterRestart);
        }
    }
    EXPECT_EQ(log_.Count(Engine::LogType::Error, ""), 0) << testing::PrintToString(log_.Messages());
}

const Sequence sequences[] = {
    {"AddedKeyIsTakenBackToAbsent",
     {{R"({"a":6,"b":7})", true, R"({"a":6,"s":"t","b":7,"x":{"y":1},"list":[1,2]})", R"({"a":5,"b":null})",
       R"({"a":6,"s":"t","b":7,"x":{"y":1},"list":[1,2]})"},
      {R"({"c":8})", true, R"({"a":5,"s":"t","c":8,"x":{"y":1},"list":[1,2]})", R"({"c":null})",
       R"({"a":5,"s":"t","c":8,"x":{"y":1},"list":[1,2]})"}}},
    {"NestedKeysRevertToTheirShippedValues",
     {{R"({"x":{"y":3,"z":4}})", true, R"({"a":5,"s":"t","x":{"y":3,"z":4},"list":[1,2]})",
       R"({"x":{"y":1,"z":null}})", nullptr},
      {R"({"a":1,"x":{"y":2}})", true, R"({"a":1,"s":"t","x":{"y":2},"list":[1,2]})", R"({"a":5,"x":{"y":1}})",
       R"({"a":1,"s":"t","x":{"y":2},"list":[1,2]})"}}},
    {"NonPermanentPatchLastsUntilTheNextStart",
     {{R"({"a":6})", true, R"({"a":6,"s":"t","x":{"y":1},"list":[1,2]})", R"({"a":5})", nullptr},
      {R"({"x":{"y":2}})", false, R"({"a":5,"s":"t","x":{"y":2},"list":[1,2]})", R"({"a":5})",
       R"({"a":6,"s":"t","x":{"y":1},"list":[1,2]})"}}},
    {"NonPermanentPatchWithoutStoredOne",
     {{R"({"a":6})", false, R"({"a":6,"s":"t","x":{"y":1},"list":[1,2]})", nullptr, Shipped}}},
    {"ListElementsAddedByAPatchAreTakenBack",
     {{R"({"list":[1,2,3]})", true, R"({"a":5,"s":"t","x":{"y":1},"list":[1,2,3]})",
       R"({"list":{"0":1,"1":2,"2":null}})", nullptr},
      {R"({"a":6})", true, R"({"a":6,"s":"t","x":{"y":1},"list":[1,2]})", R"({"a":5})", nullptr}}},
    {"ObjectMadeAValueIsRestored",
     {{R"({"a":{"deep":1}})", true, R"({"s":"t","x":{"y":1},"list":[1,2],"a":{"deep":1}})", R"({"a":null})",
       R"({"s":"t","x":{"y":1},"list":[1,2],"a":{"deep":1}})"},
      {R"({"s":"u"})", true, R"({"s":"u","a":5,"x":{"y":1},"list":[1,2]})", R"({"s":"t"})", nullptr}}},
    {"ValueMadeAnObjectIsRestored",
     {{R"({"x":null})", true, R"({"a":5,"s":"t","x":null,"list":[1,2]})", R"({"x":null})", nullptr},
      {R"({"a":7})", true, R"({"a":7,"s":"t","list":[1,2],"x":{"y":1}})", R"({"a":5})", nullptr}}},
    {"ValueReplacesAnObjectTheStoredPatchAdded",
     {{R"({"o":{"k":1}})", true, R"({"a":5,"s":"t","x":{"y":1},"list":[1,2],"o":{"k":1}})", R"({"o":null})", nullptr},
      {R"({"o":2})", true, R"({"a":5,"s":"t","o":2,"x":{"y":1},"list":[1,2]})", R"({"o":null})",
       R"({"a":5,"s":"t","o":2,"x":{"y":1},"list":[1,2]})"}}},
    {"PatchThatDiffersOnlyInWhiteSpaceIsANewPatch",
     {{R"({"a":6})", true, R"({"a":6,"s":"t","x":{"y":1},"list":[1,2]})", R"({"a":5})", nullptr},
      {R"({ "a":6})", true, R"({"a":6,"s":"t","x":{"y":1},"list":[1,2]})", R"({"a":5})", nullptr}}},
};

INSTANTIATE_TEST_SUITE_P(Sequences, PatchSequenceTest, ::testing::ValuesIn(sequences),
                         TestSupport::NameField());

TEST_F(ConfigToolsTest, SamePatchTwiceChangesNothing) {
    ConfigTools::ApplyPatch(R"({"a":6})", true);
    ConfigTools::LiveConfig()->AddOrUpdateProperty("a", "9");  // a change the second apply must not undo
    ConfigTools::ApplyPatch(R"({"a":6})", true);
    EXPECT_EQ(log_.Count(Engine::LogType::Log, "New patch is identical to currently applied one"), 1);
    EXPECT_EQ(ConfigTools::LiveConfig()->GetProperty("a")->Value(), "9");
    ExpectStored(R"({"a":6})", R"({"a":5})");
}

TEST_F(ConfigToolsTest, MissingCounterPatchRefusesTheNextPatch) {
    ConfigTools::ApplyPatch(R"({"a":6})", true);
    std::filesystem::remove(Persistent() / "lastCounterPatch.json");
    ConfigTools::ApplyPatch(R"({"a":7})", true);
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "Can't load last patch's counter-patch. To prevent data "
                                                 "corruption, merge won't happen!"),
              1);
    EXPECT_EQ(ConfigTools::LiveConfig()->GetProperty("a")->Value(), "6");
    EXPECT_EQ(StoredPatch(), R"({"a":6})");
    EXPECT_EQ(Pref(ConfigTools::LastPatchIdKey), CryptographyUtility::MD5(R"({"a":6})"));
}

TEST_F(ConfigToolsTest, InvalidPatchChangesNothing) {
    ConfigTools::ApplyPatch(R"({"a":6})", true);
    for (const char* invalid : {R"({"a":)", R"({"a" 1})", R"(7)"}) {
        SCOPED_TRACE(invalid);
        log_.Clear();
        ConfigTools::ApplyPatch(invalid, true);
        EXPECT_EQ(log_.Count(Engine::LogType::Error,
                             "Unable to apply patch. Invalid json format. Details in exception:\n"),
                  1);
        EXPECT_EQ(Live(), R"({"a":6,"s":"t","x":{"y":1},"list":[1,2]})");
        ExpectStored(R"({"a":6})", R"({"a":5})");
    }
}

// A patch that is malformed in any way is refused whole, whatever the error policy: nothing
// of it reaches the live configuration or the stored set, and nothing escapes to the caller.
struct MalformedPatchCase {
    const char* name;
    const char* patch;
    bool throwExceptions;
};

void PrintTo(const MalformedPatchCase& c, std::ostream* out) { *out << c.name; }

class MalformedPatchTest : public ConfigToolsTest, public ::testing::WithParamInterface<MalformedPatchCase> {};

TEST_P(MalformedPatchTest, IsRefusedWholeAndChangesNothing) {
    const auto& c = GetParam();
    ConfigTools::ApplyPatch(R"({"a":6})", true);
    ExceptionsTestSupport::ErrorPolicyScope policy(c.throwExceptions);
    log_.Clear();
    bool applied = true;
    ASSERT_NO_THROW(applied = ConfigTools::ApplyPatch(c.patch, true));
    EXPECT_FALSE(applied);
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "Unable to apply patch. Invalid json format. Details in exception:\n"),
              1)
        << testing::PrintToString(log_.Messages());
    EXPECT_EQ(Live(), R"({"a":6,"s":"t","x":{"y":1},"list":[1,2]})");
    ExpectStored(R"({"a":6})", R"({"a":5})");
}

const MalformedPatchCase malformedPatchCases[] = {
    {"DuplicateKeyThrowing", R"({"s":"u","a":1,"a":2})", true},
    {"DuplicateKeyLogging", R"({"s":"u","a":1,"a":2})", false},
    {"DuplicateNestedKeyLogging", R"({"s":"u","x":{"y":2,"y":3}})", false},
    {"TruncatedLogging", R"({"s":"u","a":)", false},
};

INSTANTIATE_TEST_SUITE_P(Cases, MalformedPatchTest, ::testing::ValuesIn(malformedPatchCases),
                         TestSupport::NameField());

TEST_F(ConfigToolsTest, DamagedCounterPatchDoesNotBlockTheNextPatch) {
    ConfigTools::ApplyPatch(R"({"a":6})", true);
    WritePersistentFile("lastCounterPatch.json", R"({"a":)");
    log_.Clear();
    EXPECT_TRUE(ConfigTools::ApplyPatch(R"({"s":"u"})", true));
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "counter-patch \"lastCounterPatch.json\" is damaged"), 1);
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "Unable to apply patch"), 0);
    EXPECT_EQ(ConfigTools::LiveConfig()->GetProperty("s")->Value(), "u");
    EXPECT_EQ(StoredPatch(), R"({"s":"u"})");
    EXPECT_EQ(Pref(ConfigTools::LastPatchIdKey), CryptographyUtility::MD5(R"({"s":"u"})"));
    EXPECT_EQ(ConfigTools::LoadConfig(true)->GetProperty("s")->Value(), "u");
}

TEST_F(ConfigToolsTest, FailedStartDiscardsTheStoredPatchAndSaysWhy) {
    const std::string patch = R"({"a": 6})";
    ConfigTools::ApplyPatch(patch, true);
    log_.Clear();
    ConfigTools::DiscardStoredPatchAfterFailedStart();
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "Start-up failed with the stored configuration patch " +
                                                     CryptographyUtility::MD5(patch) + " in force"),
              1);
    ExpectNothingStored();
    EXPECT_EQ(JsonOf(*Restart()), Shipped);
}

TEST_F(ConfigToolsTest, StoredPatchOfAnotherShippedConfigurationIsDeletedAtStart) {
    ConfigTools::ApplyPatch(R"({"a":6})", true);
    TestConfigHash::Current = "ffffffffffffffffffffffffffffffff";  // an update shipped another configuration
    EXPECT_EQ(JsonOf(*Restart()), Shipped);
    ExpectNothingStored();
}

TEST_F(ConfigToolsTest, PatchReachesTheLiveNodesAndTakingItBackRestoresTheirDefaults) {
    Ship(R"({"sample":{"text":"shipped"}})");
    auto config = ConfigTools::LoadConfig();
    auto node = config->GetConfigNode<ConfigTests::SampleNode>("sample");
    ConfigTools::ApplyPatch(R"({"sample":{"number":9,"text":"patched"}})", true);
    EXPECT_EQ(node->number, 9);
    EXPECT_EQ(node->text, "patched");

    ConfigTools::ApplyPatch(R"({"other":{}})", true);
    EXPECT_EQ(node->number, 5);  // the class's default: the key is absent again, not null (which reads as 0)
    EXPECT_EQ(node->text, "shipped");
    EXPECT_FALSE(config->ContainsPropertyKey("sample/number"));
    EXPECT_EQ(node->calls.size(), 2u);
    node.reset();
    EXPECT_EQ(config->GetConfigNode<ConfigTests::SampleNode>("sample")->number, 5);
}

TEST_F(ConfigToolsTest, TakingBackListElementsShortensTheLiveNodesList) {
    struct Case {
        const char* shipped;
        const char* patch;
        std::vector<int> patched;
        std::vector<int> takenBack;
    };
    const Case cases[] = {
        {R"({"sample":{"numbers":[1,2]}})", R"({"sample":{"numbers":[1,2,3,4]}})", {1, 2, 3, 4}, {1, 2}},
        // A list the shipped configuration does not have goes back to the class's default list.
        {R"({"sample":{}})", R"({"sample":{"numbers":[7,8,9,10]}})", {7, 8, 9, 10}, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.patch);
        std::filesystem::remove_all(Persistent());
        std::filesystem::create_directories(Persistent());
        Engine::PlayerPrefs::DeleteAll();
        Ship(c.shipped);
        auto config = ConfigTools::LoadConfig(true);
        auto node = config->GetConfigNode<ConfigTests::SampleNode>("sample");
        ConfigTools::ApplyPatch(c.patch, true);
        EXPECT_EQ(node->numbers, c.patched);
        ConfigTools::ApplyPatch(R"({"other":1})", true);
        EXPECT_EQ(node->numbers, c.takenBack);
        node.reset();
        EXPECT_EQ(config->GetConfigNode<ConfigTests::SampleNode>("sample")->numbers, c.takenBack);
    }
}

// A list entry the live node refuses stays refused when the node is read from the stored patch
// at the next start, with the same line; valid entries of the same patch land at their index.
struct RefusedIndexCase {
    const char* name;
    const char* patch;
    std::vector<int> numbers;
    const char* logged;
};

void PrintTo(const RefusedIndexCase& c, std::ostream* out) { *out << c.name; }

class RefusedListIndexTest : public ConfigToolsTest, public ::testing::WithParamInterface<RefusedIndexCase> {};

TEST_P(RefusedListIndexTest, IsRefusedAgainAtTheNextStart) {
    const auto& c = GetParam();
    Ship(R"({"sample":{"numbers":[1,2]}})");
    auto config = ConfigTools::LoadConfig(true);
    auto node = config->GetConfigNode<ConfigTests::SampleNode>("sample");
    log_.Clear();
    EXPECT_TRUE(ConfigTools::ApplyPatch(c.patch, true));
    EXPECT_EQ(node->numbers, c.numbers);
    const auto liveErrors = log_.Count(Engine::LogType::Error, c.logged);
    EXPECT_EQ(liveErrors, *c.logged ? 1 : 0) << testing::PrintToString(log_.Messages());
    node.reset();

    log_.Clear();
    const auto restarted = Restart()->GetConfigNode<ConfigTests::SampleNode>("sample");
    EXPECT_EQ(restarted->numbers, c.numbers);
    EXPECT_EQ(log_.Count(Engine::LogType::Error, c.logged), liveErrors) << testing::PrintToString(log_.Messages());
    EXPECT_EQ(StoredPatch(), c.patch);  // kept as received
}

const RefusedIndexCase refusedIndexCases[] = {
    {"PastTheLargestIndex", R"({"sample":{"numbers":{"4294967296":1,"4":9}}})", {1, 2, 0, 0, 9},
     "Invalid list index '4294967296' in the patch of a list of type"},
    {"Negative", R"({"sample":{"numbers":{"-1":1,"2":9}}})", {1, 2, 9}, "Invalid list index '-1'"},
    {"OverTheGapLimit", R"({"sample":{"numbers":{"2000000":1}}})", {1, 2},
     "The patch would extend a list of type"},
    {"WithinTheGapLimit", R"({"sample":{"numbers":{"5":7}}})", {1, 2, 0, 0, 0, 7}, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, RefusedListIndexTest, ::testing::ValuesIn(refusedIndexCases),
                         TestSupport::NameField());

TEST_F(ConfigToolsTest, PatchesGoToTheInstalledLiveConfiguration) {
    auto facadeConfig = std::make_shared<Config>(*Tree(R"({"a":1})"));
    ConfigTools::SetLiveConfigSource([&] { return facadeConfig; });
    ConfigTools::ApplyPatch(R"({"a":2})", false);
    EXPECT_EQ(JsonOf(*facadeConfig), R"({"a":2})");
    EXPECT_EQ(JsonOf(*ConfigTools::LoadConfig()), Shipped);

    ConfigTools::SetLiveConfigSource([] { return std::shared_ptr<Config>(); });
    ConfigTools::ApplyPatch(R"({"a":3})", false);
    EXPECT_EQ(ConfigTools::LoadConfig()->GetProperty("a")->Value(), "3");
}

// A stored patch that cannot be what was stored: start-up goes on with the shipped
// configuration and the stored set is gone.
struct DamagedCase {
    const char* name;
    const char* content;
    bool idMatchesContent;
    const char* logged;
    const char* file = "lastPatch.json";
};

void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

class DamagedStoredPatchTest : public ConfigToolsTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedStoredPatchTest, IsDiscardedAtStart) {
    const auto& c = GetParam();
    ConfigTools::ApplyPatch(R"({"a":6,"x":{"y":2}})", true);
    WritePersistentFile(c.file, c.content);
    if (c.idMatchesContent) {
        Engine::PlayerPrefs::SetString(ConfigTools::LastPatchIdKey, CryptographyUtility::MD5(c.content));
        ASSERT_TRUE(Engine::PlayerPrefs::Save());
    }
    log_.Clear();
    std::shared_ptr<Config> config;
    ASSERT_NO_THROW(config = Restart());
    EXPECT_EQ(JsonOf(*config), Shipped);
    ExpectNothingStored();
    EXPECT_EQ(log_.Count(Engine::LogType::Error, c.logged), 1) << testing::PrintToString(log_.Messages());

    // The next patch starts a new stored set.
    ConfigTools::ApplyPatch(R"({"a":7})", true);
    ExpectStored(R"({"a":7})", R"({"a":5})");
}

const DamagedCase damagedCases[] = {
    {"HalfWritten", R"({"a":6,"x":{"y")", false, "does not match its id"},
    {"OtherContent", R"({"a":1})", false, "does not match its id"},
    {"MalformedWithMatchingId", R"({"a":6,"x":{"y")", true, "is not valid JSON"},
    {"Garbage", "\x01\x02", false, "does not match its id"},
    {"DuplicateKeyWithMatchingId", R"({"a":6,"a":7})", true, "is not valid JSON"},
    {"CounterPatchHalfWritten", R"({"a":)", false, "counter-patch \"lastCounterPatch.json\" is damaged",
     "lastCounterPatch.json"},
    {"CounterPatchGarbage", "\x01\x02", false, "counter-patch \"lastCounterPatch.json\" is damaged",
     "lastCounterPatch.json"},
};

INSTANTIATE_TEST_SUITE_P(Cases, DamagedStoredPatchTest, ::testing::ValuesIn(damagedCases),
                         TestSupport::NameField());

// The state a store leaves when the process ends at a given point, and the set in force after
// the next start.
class InterruptedStoreTest : public ConfigToolsTest {
protected:
    static constexpr const char* OldPatch = R"({"a":6})";
    static constexpr const char* NewPatch = R"({"a":7,"b":1})";
    static constexpr const char* NewCounter = R"({"a":5,"b":null})";

    void SetUp() override {
        ConfigToolsTest::SetUp();
        ConfigTools::ApplyPatch(OldPatch, true);
    }
    void Commit() {
        Engine::PlayerPrefs::SetString(ConfigTools::LastPatchIdKey, CryptographyUtility::MD5(NewPatch));
        ASSERT_TRUE(Engine::PlayerPrefs::Save());
    }
};

TEST_F(InterruptedStoreTest, BeforeTheCommitTheOldSetStaysInForce) {
    WritePersistentFile("lastCounterPatch.json.pending", NewCounter);
    WritePersistentFile("lastPatch.json.pending", NewPatch);
    EXPECT_EQ(JsonOf(*Restart()), R"({"a":6,"s":"t","x":{"y":1},"list":[1,2]})");
    ExpectStored(OldPatch, R"({"a":5})");
}

TEST_F(InterruptedStoreTest, HalfWrittenPendingFilesAreDropped) {
    WritePersistentFile("lastCounterPatch.json.pending", R"({"a":)");
    EXPECT_EQ(JsonOf(*Restart()), R"({"a":6,"s":"t","x":{"y":1},"list":[1,2]})");
    ExpectStored(OldPatch, R"({"a":5})");
}

TEST_F(InterruptedStoreTest, AfterTheCommitTheNewSetIsMovedIntoPlace) {
    WritePersistentFile("lastCounterPatch.json.pending", NewCounter);
    WritePersistentFile("lastPatch.json.pending", NewPatch);
    Commit();
    EXPECT_EQ(JsonOf(*Restart()), R"({"a":7,"s":"t","b":1,"x":{"y":1},"list":[1,2]})");
    ExpectStored(NewPatch, NewCounter);
}

TEST_F(InterruptedStoreTest, AfterTheCounterPatchMovedThePatchFollows) {
    WritePersistentFile("lastCounterPatch.json", NewCounter);
    WritePersistentFile("lastPatch.json.pending", NewPatch);
    Commit();
    ConfigTools::ApplyPatch(R"({"c":1})", true);  // a patch also finishes the store first
    EXPECT_EQ(Live(), R"({"a":5,"s":"t","c":1,"x":{"y":1},"list":[1,2]})");
    ExpectStored(R"({"c":1})", R"({"c":null})");
}

TEST_F(InterruptedStoreTest, FailedWriteKeepsTheOldSetAndStillPatchesTheLiveConfiguration) {
    std::filesystem::create_directories(Persistent() / "lastPatch.json.pending");  // cannot be written as a file
    ConfigTools::ApplyPatch(NewPatch, true);
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "Could not save patch on the disk because of I/O Exception"), 1);
    EXPECT_EQ(Live(), R"({"a":7,"s":"t","b":1,"x":{"y":1},"list":[1,2]})");
    EXPECT_EQ(StoredPatch(), OldPatch);
    EXPECT_EQ(StoredCounterPatch(), R"({"a":5})");
    EXPECT_EQ(Pref(ConfigTools::LastPatchIdKey), CryptographyUtility::MD5(OldPatch));
    EXPECT_FALSE(PersistentFileExists("lastCounterPatch.json.pending"));

    std::filesystem::remove(Persistent() / "lastPatch.json.pending");
    EXPECT_EQ(JsonOf(*Restart()), R"({"a":6,"s":"t","x":{"y":1},"list":[1,2]})");
}

}  // namespace
}  // namespace ConfigTests
