/*
 * Checks how a container controller starts, loads, migrates, converts, saves, clears and follows
 * its provider, as seen through the registry, the stored preferences, the log and the answers to
 * callbacks. Most tests prepare storage and steering, build the configuration with Use, run one
 * controller and then read the storage back through a separate container. Parameterized suites
 * cover the combinations of stored states, definitions and converters. Many expectations compare
 * exact log texts and preference keys, so rewording a message or renaming a key breaks them.
 */
#include "data/controllers/DataContainerController.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "data/controllers/ControllerTestSupport.h"
#include "data/controllers/DataContainerControllers.h"
#include "platform/engine/PlayerPrefs.h"
#include "support/CaseNames.h"

using namespace ControllerTests;

namespace {

class ControllerTest : public ControllerFixture {};

// ---- fallback ----

struct FallbackCase {
    // Becomes the readable part of the test's name, so it must be unique within the suite and
    // consist of letters and digits.
    const char* name;
    std::string provider;
    std::string formatter;
    // Needed where the provider type exists but reports itself unavailable; for the other cases
    // the type names alone make the storage unusable.
    bool steeredUnavailable = false;
};
// GoogleTest finds this overload by argument lookup and prints the case name instead of the bytes
// of the struct.
void PrintTo(const FallbackCase& test, std::ostream* os) { *os << test.name; }

class FallbackTest : public ControllerFixture, public ::testing::WithParamInterface<FallbackCase> {};

// The definition asks for JSON with a provider or formatter that cannot be used. The controller
// must still initialize and save, while the container itself is reported as not available.
TEST_P(FallbackTest, AContainerWithoutUsableStorageIsServedByThePreferenceStoreInBinaryPieces) {
    const auto& test = GetParam();
    // Has to be set before the controllers are initialized, because the provider's availability
    // decides which storage is chosen.
    if (test.steeredUnavailable) Steerings::ByIdentifier()["U"].available = false;
    Use({ContainerJson("Cloud", "U", {Definition{test.provider, test.formatter, SerializationFormat::Json, true}})});
    DataContainerControllers controllers(properties_, nullptr);
    // The configuration list holds just "Cloud", yet "Internal", named here as the default
    // container, is expected to be available afterwards.
    controllers.InitializeDataContainerControllers(configurations_, "Internal", "");
    Pump();

    EXPECT_TRUE(controllers.IsContainerInitialized("Cloud"));
    EXPECT_FALSE(controllers.IsContainerAvailable("Cloud"));
    EXPECT_TRUE(controllers.IsContainerAvailable("Internal"));
    EXPECT_TRUE(controllers.GetController("Cloud")->IsFallbackProvider());
    // The same line is expected when the formatter is the unusable part; it names the provider in
    // that case too.
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "Data provider '" + test.provider +
                                                     "' is unavailable. Data dataContainerKey 'Cloud' will use default "
                                                     "data dataContainerKey"),
              1);

    // Asking for a property that does not exist registers it with the default 7, which gives the
    // save something to store.
    properties_->GetProperty<int>("Game-Score", 7, "Cloud");
    ASSERT_TRUE(SaveAll(*controllers.GetController("Cloud")).success);
    // The key list names a single chunk, so the record was stored in the string form and not as
    // one entry per property.
    EXPECT_EQ(Pref("dict_formatter_meta_U"), "chunk_U_0");
    // Reading with the binary string definition finds 7 although the case configured JSON: the
    // fallback replaces the whole definition.
    EXPECT_EQ(StoredValue<int>(Stored(CurrentString, "U"), "Game-Score"), 7);
}

// The last case names a class that is registered but is no formatter, so being able to find a type
// is not enough.
INSTANTIATE_TEST_SUITE_P(
    Storage, FallbackTest,
    ::testing::Values(FallbackCase{"ProviderTypeUnknown", "Tests.NoSuchProvider", StringFormatter},
                      FallbackCase{"ProviderUnavailable", SteeredProviderName, StringFormatter, true},
                      FallbackCase{"FormatterTypeUnknown", PreferencesProvider, "Tests.NoSuchFormatter"},
                      FallbackCase{"FormatterMissing", PreferencesProvider, ""},
                      FallbackCase{"FormatterOfWrongKind", PreferencesProvider, "Tests.AppendA"}),
    TestSupport::NameField());

// ---- initialization ----

TEST_F(ControllerTest, InitializeIsRefusedWithoutEventsWhileRunningAndOnceDone) {
    // Without holding, the first initialization would finish inside the call and there would be no
    // "running" state to look at.
    Steerings::ByIdentifier()["H"].holdsInitialize = true;
    Use({ContainerJson("Local", "H", {Definition{SteeredProviderName, StringFormatter}})});
    auto controller = MakeController("Local");
    int willInitialize = 0;
    int succeeded = 0;
    controller->WillInitialize().Add([&](DataContainerController&) { ++willInitialize; });
    controller->InitializationSucceeded().Add([&](DataContainerController&) { ++succeeded; });

    Answer first;
    // Called directly instead of through the helper, because this callback runs later and must
    // write into a variable that still exists then.
    controller->Initialize([&](bool success) { first = {true, success, {}}; });
    EXPECT_TRUE(controller->IsInitializing());
    EXPECT_FALSE(first.called);
    // The second call gets its own answer, false, at once; the first one stays open.
    const auto whileRunning = Initialize(*controller);
    EXPECT_TRUE(whileRunning.called);
    EXPECT_FALSE(whileRunning.success);

    // Lets the first initialization finish. Its callback has run when this returns, so the checks
    // follow without Pump.
    Steerings::AnswerInitialize("H", true);
    EXPECT_TRUE(first.success);
    EXPECT_TRUE(controller->IsInitialized());
    const auto whenDone = Initialize(*controller);
    EXPECT_TRUE(whenDone.called);
    EXPECT_FALSE(whenDone.success);
    // Three calls, one of each event: the two refused calls raised neither.
    EXPECT_EQ(willInitialize, 1);
    EXPECT_EQ(succeeded, 1);
}

// A provider that cannot start is a different case from unreadable data: the initialization fails,
// but the container is not marked as corrupted.
TEST_F(ControllerTest, AFailedProviderInitializationFailsAndWritesNothingFromEarlierDefinitions) {
    Steerings::ByIdentifier()["F"].initializes = false;
    // Earlier data that a migration could take over, so the test would notice if one ran after the
    // failure.
    Store(LegacyDictionary, "F", {Record<int>("Game-Coins", 9)});
    Use({ContainerJson("Cloud", "F", {LegacyDictionary, Definition{SteeredProviderName, StringFormatter}})});
    auto controller = MakeController("Cloud");
    int failed = 0;
    controller->InitializationFailed().Add([&](DataContainerController&) { ++failed; });

    const auto answer = Initialize(*controller);
    EXPECT_FALSE(answer.success);
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(controller->IsDataCorrupted());
    // The container's real data may just not have arrived: nothing is written over it.
    EXPECT_FALSE(HasPref("dict_formatter_meta_F"));
    // The earlier value 9 reaches neither the registry nor the current storage, and it is still in
    // its own store.
    EXPECT_FALSE(RegisteredValue<int>("Game-Coins"));
    EXPECT_EQ(StoredValue<int>(Stored(LegacyDictionary, "F"), "Game-Coins"), 9);
}

// The provider is asked after loading, and its refusal turns the whole initialization into a
// failure.
TEST_F(ControllerTest, AProviderThatRefusesTheLoadedPropertiesFailsTheInitialization) {
    Steerings::ByIdentifier()["P"].propertiesLoaded = false;
    Store(CurrentString, "P", {Record<int>("Game-Coins", 3)});
    Use({ContainerJson("Local", "P", {Definition{SteeredProviderName, StringFormatter}})});
    auto controller = MakeController("Local");

    EXPECT_FALSE(Initialize(*controller).success);
    EXPECT_FALSE(controller->IsDataCorrupted());
    // The records were registered before the provider refused, and they are not taken back.
    EXPECT_EQ(RegisteredValue<int>("Game-Coins"), 3);
}

// ---- migration from earlier definitions ----

enum class Held { Nothing, EmptySet, Unreadable, Records };

// One pair of storage states, current and earlier, with everything the initialization should leave
// behind for it.
struct MigrationCase {
    const char* name;
    // EmptySet differs from Nothing: an empty set was saved, which counts as data of the current
    // definition.
    Held current;
    Held earlier;
    bool readable;                      // false: marked corrupted, and the container starts empty
    std::optional<int> loaded;          // the value the registry holds afterwards
    std::optional<int> currentStored;   // what the current definition's storage holds afterwards
    int dumps;
};
void PrintTo(const MigrationCase& test, std::ostream* os) { *os << test.name; }

class MigrationTest : public ControllerFixture, public ::testing::WithParamInterface<MigrationCase> {
protected:
    // Current definition: preference store, string form, values 1; earlier: its own store, one
    // entry per property, values 9.
    static void Hold(const Definition& definition, Held held, int value) {
        // Each state is written through a real container first, so the broken cases differ from
        // good data in a single entry.
        switch (held) {
            case Held::Nothing:
                break;
            case Held::EmptySet:
                // Saving no records still leaves a key list behind, and that list tells a stored
                // empty set from storage that was never written.
                Store(definition, "M", {});
                break;
            case Held::Records:
                Store(definition, "M", {Record<int>("Game-Coins", value)});
                break;
            case Held::Unreadable:
                Store(definition, "M", {Record<int>("Game-Coins", value)});
                // Compares addresses, so it works just for the shared constant itself; a copy of
                // it would take the other branch.
                if (&definition == &CurrentString) {
                    // The string form keeps its records in chunks. The key list stays intact, so
                    // the container expects data and then cannot decode it.
                    Engine::PlayerPrefs::SetString("chunk_M_0", "not base64 !!");
                } else {
                    // The dictionary form has one entry per property, here with the prefix of the
                    // legacy store, so the broken JSON goes into the property's own entry.
                    Engine::PlayerPrefs::SetString("legacy/Game-Coins", "{\"broken\": ");
                }
                break;
        }
    }
};

TEST_P(MigrationTest, EarlierDataIsTakenOverOnlyWhenTheCurrentDefinitionHasNoReadableData) {
    const auto& test = GetParam();
    // The two values, 9 for earlier and 1 for current, show afterwards which definition the loaded
    // data came from.
    Hold(LegacyDictionary, test.earlier, 9);
    Hold(CurrentString, test.current, 1);
    Use({ContainerJson("Local", "M", {LegacyDictionary, CurrentString})});
    auto controller = MakeController("Local");
    int formatErrors = 0;
    // Subscribed before Initialize, because the event is raised while the data is loaded. It
    // reports the container key "Local", not the data identifier "M".
    controller->DataFormatError().Add([&](const std::string& key) {
        EXPECT_EQ(key, "Local");
        ++formatErrors;
    });

    // Unreadable data never stops the initialization.
    const auto answer = Initialize(*controller);
    EXPECT_TRUE(answer.success);
    EXPECT_TRUE(controller->IsInitialized());
    EXPECT_EQ(controller->IsDataCorrupted(), !test.readable);
    EXPECT_EQ(formatErrors, test.readable ? 0 : 1);
    EXPECT_EQ(RegisteredValue<int>("Game-Coins"), test.loaded);
    EXPECT_EQ(DumpFiles().size(), static_cast<std::size_t>(test.dumps));
    // No save is requested in this test, so a 9 found here was written to the current storage by
    // the migration itself. For a corrupted container the broken text stays, and there is nothing
    // to decode.
    if (test.readable) {
        EXPECT_EQ(StoredValue<int>(Stored(CurrentString, "M"), "Game-Coins"), test.currentStored);
    }
    // The earlier definition's storage is only ever read.
    if (test.earlier == Held::Records) {
        EXPECT_EQ(StoredValue<int>(Stored(LegacyDictionary, "M"), "Game-Coins"), 9);
    }
}

// The current state decides first. Readable data, even an empty set, wins: Records/Records gives
// 1, EmptySet/Records gives nothing. Nothing or Unreadable looks at the earlier definition and
// takes over its 9. Corruption and a dump need unreadable current data with no readable earlier
// data; unreadable earlier data alone causes neither.
INSTANTIATE_TEST_SUITE_P(
    Definitions, MigrationTest,
    ::testing::Values(
        MigrationCase{"NeverStoredTakesOverEarlierData", Held::Nothing, Held::Records, true, 9, 9, 0},
        MigrationCase{"UnreadableTakesOverEarlierDataWithoutDump", Held::Unreadable, Held::Records, true, 9, 9, 0},
        MigrationCase{"StoredEmptySetStaysEmpty", Held::EmptySet, Held::Records, true, std::nullopt, std::nullopt, 0},
        MigrationCase{"OwnRecordsWin", Held::Records, Held::Records, true, 1, 1, 0},
        MigrationCase{"NothingAnywhereLoadsNothing", Held::Nothing, Held::Nothing, true, std::nullopt, std::nullopt, 0},
        MigrationCase{"UnreadableEarlierDataIsSkippedSilently", Held::Nothing, Held::Unreadable, true, std::nullopt,
                      std::nullopt, 0},
        MigrationCase{"UnreadableWithoutEarlierDataIsCorrupted", Held::Unreadable, Held::Nothing, false, std::nullopt,
                      std::nullopt, 1},
        MigrationCase{"UnreadableEverywhereDumpsOnlyTheCurrentText", Held::Unreadable, Held::Unreadable, false,
                      std::nullopt, std::nullopt, 1}),
    TestSupport::NameField());

// There is no earlier definition to fall back on, so the container starts empty and must protect
// the text it could not read.
TEST_F(ControllerTest, UnreadableDataIsDumpedOnceAndEverySaveIsRefusedAfterwards) {
    Store(CurrentString, "M", {Record<int>("Game-Coins", 1)});
    Engine::PlayerPrefs::SetString("chunk_M_0", "not base64 !!");
    Use({ContainerJson("Local", "M", {CurrentString})});
    auto controller = MakeController("Local");

    // The start goes on with the registry's defaults; one error line says what and where.
    EXPECT_TRUE(Initialize(*controller).success);
    EXPECT_TRUE(controller->IsInitialized());
    EXPECT_FALSE(RegisteredValue<int>("Game-Coins"));
    ASSERT_EQ(DumpFiles().size(), 1u);
    // The dump holds the stored chunk unchanged, before any decoding.
    EXPECT_EQ(ReadFile(DumpFiles()[0]), "not base64 !!");
    const auto errors = log_.Messages(Engine::LogType::Error);
    // Exactly one error line, so the checks below see the complete message.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("Unable to load data from container 'Local'. Marking container as corrupted. "))
        << errors[0];
    EXPECT_NE(errors[0].find("Saved invalid data dump at '" + DumpFiles()[0].string() + "'."), std::string::npos)
        << errors[0];
    EXPECT_TRUE(errors[0].ends_with("The stored data is kept as it is and not saved over; the container starts empty."))
        << errors[0];

    // Deinitialized and initialized again, it is still marked; the same text is dumped once.
    controller->Deinitialize();
    EXPECT_TRUE(Initialize(*controller).success);
    EXPECT_EQ(DumpFiles().size(), 1u);
    // The new initialization did not lift the mark: the save is refused with a reason, and the
    // broken text is still in its entry.
    const auto saved = SaveAll(*controller);
    EXPECT_FALSE(saved.success);
    EXPECT_EQ(saved.error,
              "Trying to save properties of data container 'Local'. Saving is not possible after data has been corrupted.");
    EXPECT_EQ(Pref("chunk_M_0"), "not base64 !!");
}

// The two container forms record "cleared" differently, so each case carries its own key list and
// profile answer.
struct ClearedCase {
    const char* name;
    Definition current;
    const char* keyList;  // the current definition's stored key list after the clear
    bool profileEmpty;     // what the cleared container answers for its profile
};
void PrintTo(const ClearedCase& test, std::ostream* os) { *os << test.name; }

class ClearedTest : public ControllerFixture, public ::testing::WithParamInterface<ClearedCase> {};

// After a clear, the earlier definition still holds the old value. If the clear left no trace, the
// next start would take the current storage for never written and bring the 9 back.
TEST_P(ClearedTest, ClearedDataStaysClearedAcrossARestart) {
    const auto& test = GetParam();
    Store(LegacyDictionary, "M", {Record<int>("Game-Coins", 9)});
    Use({ContainerJson("Local", "M", {LegacyDictionary, test.current})});
    auto controller = MakeController("Local");
    ASSERT_TRUE(Initialize(*controller).success);
    // The first start migrates the earlier 9, so there is something to clear; the test stops here
    // if it did not.
    ASSERT_EQ(RegisteredValue<int>("Game-Coins"), 9);
    // Registered but not saved, which shows that the clear also removes properties the storage has
    // never held.
    properties_->GetProperty<int>("Game-Other", 4, "Local");

    Answer cleared;
    controller->DeleteAllProperties([&](bool success) { cleared = {true, success, {}}; });
    Pump();
    EXPECT_TRUE(cleared.success);
    EXPECT_FALSE(properties_->ContainsPropertyKey("Game-Coins"));
    EXPECT_FALSE(properties_->ContainsPropertyKey("Game-Other"));
    EXPECT_EQ(log_.Count("Remove property 'Game-Coins' of container 'Local'."), 1);
    // The entry must exist even if its text is empty, because its presence is what says that an
    // empty set was stored.
    ASSERT_TRUE(HasPref("dict_formatter_meta_M"));
    EXPECT_EQ(Pref("dict_formatter_meta_M"), test.keyList);

    // A new run: new registry, new controller; the earlier store still holds its old copy.
    Use({ContainerJson("Local", "M", {LegacyDictionary, test.current})});
    // Shares just the storage with the first controller, so what it knows about the clear comes
    // from the stored key list.
    auto restarted = MakeController("Local");
    EXPECT_TRUE(Initialize(*restarted).success);
    EXPECT_FALSE(RegisteredValue<int>("Game-Coins"));
    EXPECT_EQ(StoredValue<int>(Stored(LegacyDictionary, "M"), "Game-Coins"), 9);
    const auto stored = Stored(test.current, "M");
    // Null would mean unreadable data; the test needs a set that was read and is empty.
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->Empty());
    EXPECT_EQ(log_.Count("Data container 'Local' holds an empty data set; earlier definitions are not read."), 1);

    // An empty kept list is no data of the profile, and new data goes into it as before.
    std::optional<bool> profileEmpty;
    // Answered within the call, so no Pump is needed. If the callback did not run, the optional
    // would stay empty and match neither expected value.
    restarted->IsProfileEmpty("", [&](bool success, bool isEmpty) {
        EXPECT_TRUE(success);
        profileEmpty = isEmpty;
    });
    EXPECT_EQ(profileEmpty, test.profileEmpty);
    // A cleared container is not locked: a new property is saved and can be read back.
    properties_->GetProperty<int>("Game-New", 2, "Local");
    ASSERT_TRUE(SaveAll(*restarted).success);
    EXPECT_EQ(StoredValue<int>(Stored(test.current, "M"), "Game-New"), 2);
}

// An empty set in the string form still occupies a chunk, so the key list is "chunk_M_0" and the
// profile does not count as empty. The dictionary form writes no property entries, so its list is
// empty and so is the profile.
INSTANTIATE_TEST_SUITE_P(
    Containers, ClearedTest,
    ::testing::Values(ClearedCase{"StringContainer", CurrentString, "chunk_M_0", false},
                      ClearedCase{"DictionaryContainer",
                                  Definition{PreferencesProvider, DictionaryFormatter, SerializationFormat::Json, true},
                                  "", true}),
    TestSupport::NameField());

// ---- conversion of older value formats ----

struct ConversionCase {
    const char* name;
    std::vector<std::string> converters;
    // Counts the configured converters the value has already been through, starting with the first
    // of the list.
    std::uint32_t storedVersion;
    std::string value;
    // After a complete conversion this equals the number of converters; after a failed one it is
    // still the stored version.
    std::uint32_t version;
    const char* error;  // a logged error, or null
};
void PrintTo(const ConversionCase& test, std::ostream* os) { *os << test.name; }

class ConversionTest : public ControllerFixture, public ::testing::WithParamInterface<ConversionCase> {};

// Runs one stored text through the configured converters and checks value and version twice: in
// the registry after loading and in the storage after a save.
TEST_P(ConversionTest, LoadedValuesRunTheConvertersTheirVersionHasNotSeen) {
    const auto& test = GetParam();
    std::string converters;
    // Builds the quoted list for the JSON: the first name gets an opening quote, later ones a
    // comma and a quote, and every name a closing quote.
    for (const auto& converter : test.converters) converters += (converters.empty() ? "\"" : ", \"") + converter + "\"";
    Use({ContainerJson("Local", "V", {CurrentString},
                       R"("propertiesDefinitions": [{"key": "Game-Name", "converters": [)" + converters + "]}]")});
    // The steps after Use do not disturb each other, but the record has to be stored before
    // Initialize, which loads and converts it.
    Store(CurrentString, "V", {Record<std::string>("Game-Name", "x", test.storedVersion)});
    auto controller = MakeController("Local");

    ASSERT_TRUE(Initialize(*controller).success);
    const auto record = properties_->GetPropertyData("Game-Name");
    ASSERT_TRUE(record);
    EXPECT_EQ(RegisteredValue<std::string>("Game-Name"), test.value);
    EXPECT_EQ(record->Version(), test.version);
    if (test.error) {
        EXPECT_EQ(log_.Count(Engine::LogType::Error, test.error), 1);
    } else {
        // A successful or unnecessary conversion must not log an error.
        EXPECT_TRUE(log_.Messages(Engine::LogType::Error).empty());
    }
    // A converted value is what the next save stores.
    ASSERT_TRUE(SaveAll(*controller).success);
    // Reads through a fresh container, so the version is known to be stored together with the
    // value and the next start will not convert again.
    const auto stored = Stored(CurrentString, "V");
    EXPECT_EQ(StoredValue<std::string>(stored, "Game-Name"), test.value);
    EXPECT_EQ(stored->At("Game-Name")->Version(), test.version);
}

// With A, B and C configured, version 1 skips A and gives "xBC" at version 3; version 3 skips all
// of them. A conversion takes effect as a whole: when the second converter is missing or gives no
// result, A's letter is not kept either, and the value stays "x" with its old version.
INSTANTIATE_TEST_SUITE_P(
    Versions, ConversionTest,
    ::testing::Values(
        ConversionCase{"AllFromVersionZero", {"Tests.AppendA", "Tests.AppendB", "Tests.AppendC"}, 0, "xABC", 3, nullptr},
        ConversionCase{"SecondAndThirdFromVersionOne", {"Tests.AppendA", "Tests.AppendB", "Tests.AppendC"}, 1, "xBC", 3,
                       nullptr},
        ConversionCase{"NoneWhenCurrent", {"Tests.AppendA", "Tests.AppendB", "Tests.AppendC"}, 3, "x", 3, nullptr},
        ConversionCase{"MissingConverterLeavesTheValue",
                       {"Tests.AppendA", "Tests.Missing", "Tests.AppendC"},
                       0,
                       "x",
                       0,
                       "Unable to create converter 'Tests.Missing'. Data of property 'Game-Name' will not be updated"},
        ConversionCase{"ClassThatIsNoConverterLeavesTheValue",
                       {"Tests.AppendA", "Tests.NotAConverter"},
                       1,
                       "x",
                       1,
                       "Unable to create converter 'Tests.NotAConverter'. Data of property 'Game-Name' will not be "
                       "updated"},
        ConversionCase{"ConverterWithoutResultLeavesTheValue",
                       {"Tests.AppendA", "Tests.FailingConverter"},
                       0,
                       "x",
                       0,
                       "Converter 'Tests.FailingConverter' failed on property 'Game-Name'"}),
    TestSupport::NameField());

// The configuration may move a property to another container while its record is still stored in
// the old one. Loading the old container must hand the record over.
TEST_F(ControllerTest, ARecordConfiguredForAnotherContainerMovesThereBeforeItIsRegistered) {
    Use({ContainerJson("A", "A", {CurrentString}),
         ContainerJson("B", "B", {CurrentString}, R"("propertiesDefinitions": [{"key": "Game-Moved"}])")});
    // Both records lie in the storage of "A", but the configuration of "B" claims the first one.
    Store(CurrentString, "A", {Record<int>("Game-Moved", 5), Record<int>("Game-Stays", 6)});
    auto controller = MakeController("A");

    // Just the controller of "A" runs; the move needs no initialized controller for "B".
    ASSERT_TRUE(Initialize(*controller).success);
    const auto moved = properties_->GetPropertyData("Game-Moved");
    ASSERT_TRUE(moved);
    // Both keys change, so the record looks as if "B" had requested and loaded it.
    EXPECT_EQ(moved->RequestDataContainerKey(), "B");
    EXPECT_EQ(moved->LoadingDataContainerKey(), "B");
    EXPECT_EQ(properties_->GetPropertyData("Game-Stays")->CurrentDataContainerKey(), "A");
    EXPECT_EQ(log_.Count("Changing dataContainerKey for Property 'Game-Moved' from 'A' to 'B' based on change in config."), 1);
    // The controller's own records follow the new key, so the moved property is no longer among
    // them.
    const auto ownRecords = controller->GetContainerProperties();
    EXPECT_FALSE(ownRecords.ContainsKey("Game-Moved"));
    EXPECT_TRUE(ownRecords.ContainsKey("Game-Stays"));
}

// ---- guards ----

TEST_F(ControllerTest, SavesAndDeletesAreRefusedUntilLoadedAndWhileRecordsAreApplied) {
    // The same layout as the container under test but through the plain preference provider, so
    // the test can change the storage without adding to the steered provider's log.
    const Definition store{PreferencesProvider, DictionaryFormatter, SerializationFormat::Json, true};
    Store(store, "G", {Record<int>("Game-Coins", 2)});
    Use({ContainerJson("Local", "G", {Definition{SteeredProviderName, DictionaryFormatter, SerializationFormat::Json}})});
    auto controller = MakeController("Local");

    // Refused with a reason and a warning instead of being queued until the initialization is
    // done.
    const auto early = SaveAll(*controller);
    EXPECT_FALSE(early.success);
    EXPECT_EQ(early.error, "Trying to save data container 'Local' before it is initialized.");
    EXPECT_EQ(log_.Count(Engine::LogType::Warning, early.error), 1);

    // A holder of the property reacts to each loaded value by saving and deleting at once.
    auto coins = properties_->GetProperty<int>("Game-Coins", 0, "Local");
    std::vector<std::string> saveErrors;
    std::vector<bool> deletes;
    // Runs in the middle of applying loaded records, the moment when a save could store a
    // half-applied set. It fires twice in this test: for 0 to 2 during initialization and for 2 to
    // 5 during the update.
    coins->ValueChanged().Add([&](const int&) {
        controller->SaveAllProperties(true, [&](bool success, const std::string& error) {
            saveErrors.push_back(success ? "saved" : error);
        });
        controller->DeleteProperty("Game-Coins", true, [&](bool success) { deletes.push_back(success); });
    });
    ASSERT_TRUE(Initialize(*controller).success);
    EXPECT_EQ(coins->Value(), 2);

    // The same while a change reported by the provider is applied.
    Store(store, "G", {Record<int>("Game-Coins", 5)});
    // Raising the event makes the controller load the storage again; the handler above runs inside
    // this call.
    Steered(*controller)->dataUpdated.Invoke();
    EXPECT_EQ(coins->Value(), 5);

    // The two refusals have different reasons. During initialization the container does not count
    // as initialized yet, and that message is given; during the later update it is initialized,
    // and the set-up guard refuses.
    EXPECT_EQ(saveErrors, std::vector<std::string>({"Trying to save data container 'Local' before it is initialized.",
                                                    "Trying to save properties of data container 'Local'. Saving is "
                                                    "not possible while properties are being set up."}));
    EXPECT_EQ(deletes, std::vector<bool>({false, false}));
    // Deleting gives the set-up message both times, so its check does not depend on the
    // initialization being finished.
    EXPECT_EQ(log_.Count("Deleting property 'Game-Coins' is not possible while properties are being set up."), 2);
    // The guard ends with the update, so a normal save works again.
    EXPECT_TRUE(SaveAll(*controller).success);
    EXPECT_EQ(StoredValue<int>(Stored(store, "G"), "Game-Coins"), 5);
}

// Two records of one key would leave it open which value is stored, so the call is refused before
// anything is written.
TEST_F(ControllerTest, SavingRecordsOfOneKeyTwiceIsAnArgumentError) {
    Use({ContainerJson("Local", "S", {CurrentString})});
    auto controller = MakeController("Local");
    ASSERT_TRUE(Initialize(*controller).success);
    properties_->GetProperty<int>("Game-A", 1, "Local");
    const auto record = properties_->GetPropertyData("Game-A");

    Answer answer;
    // The same record twice is enough to count as a duplicate.
    controller->SaveProperties({record, record}, true, [&](bool success, const std::string& error) {
        answer = {true, success, error};
    });
    EXPECT_FALSE(answer.success);
    // The error names the key, so the caller can find the duplicate.
    EXPECT_NE(answer.error.find("Game-A"), std::string::npos);
    // Besides answering the callback, the controller reports the mistake once as a framework
    // error.
    EXPECT_EQ(errors_.reported.size(), 1u);
    EXPECT_FALSE(HasPref("chunk_S_0"));
}

TEST_F(ControllerTest, SavingAPropertyByKeyReportsTheKey) {
    Use({ContainerJson("Local", "K", {CurrentString})});
    auto controller = MakeController("Local");
    ASSERT_TRUE(Initialize(*controller).success);
    properties_->GetProperty<int>("Game-A", 3, "Local");
    // Uses the interface instead of the class, because these overloads answer with the property
    // key.
    IDataContainerController& asked = *controller;

    std::vector<std::pair<std::string, bool>> answers;
    asked.SaveProperty("Game-A", [&](const std::string& key, bool success) { answers.emplace_back(key, success); });
    // An unknown key is answered with false and not ignored, so a caller waiting for the callback
    // is not left hanging.
    asked.SaveProperty("Game-Unknown", [&](const std::string& key, bool success) { answers.emplace_back(key, success); });
    Pump();
    const std::vector<std::pair<std::string, bool>> expected{{"Game-A", true}, {"Game-Unknown", false}};
    EXPECT_EQ(answers, expected);
    EXPECT_EQ(StoredValue<int>(Stored(CurrentString, "K"), "Game-A"), 3);
    EXPECT_EQ(asked.GetProperty<int>("Game-A")->Value(), 3);
    // The stored type is int. Asking with another type gives null and does not convert the value.
    EXPECT_EQ(asked.GetProperty<bool>("Game-A"), nullptr);
}

// ---- profiles ----

TEST_F(ControllerTest, ProfileEmptinessIsAskedOnlyWhereTheDefinitionKeepsProfiles) {
    // The last value of the first definition turns profile support off; the second one keeps the
    // default, which is on.
    Use({ContainerJson("Shared", "N", {Definition{SteeredProviderName, StringFormatter, SerializationFormat::Binary, false}}),
         ContainerJson("PerProfile", "Y", {Definition{SteeredProviderName, StringFormatter}})});
    auto shared = MakeController("Shared");
    auto perProfile = MakeController("PerProfile", "P");
    std::vector<std::pair<bool, bool>> answers;
    auto record = [&](bool success, bool isEmpty) { answers.emplace_back(success, isEmpty); };

    // Without profile support the controller answers (true, true) itself and leaves a log line.
    shared->IsProfileEmpty("P", record);
    // Never initialized: not knowing is no "empty".
    perProfile->IsProfileEmpty("P", record);
    // From here on the provider can be asked; the question before this line was answered (false,
    // false) without it.
    ASSERT_TRUE(Initialize(*perProfile).success);
    perProfile->IsProfileEmpty("P", record);
    properties_->GetProperty<int>("Game-A", 1, "PerProfile");
    ASSERT_TRUE(SaveAll(*perProfile).success);
    perProfile->IsProfileEmpty("P", record);

    // In order: no profile support, not initialized, initialized without data, and after the save.
    // The success flag keeps "unknown" apart from "empty", so a caller does not take an
    // unanswerable question for an empty profile.
    const std::vector<std::pair<bool, bool>> expected{{true, true}, {false, false}, {true, true}, {true, false}};
    EXPECT_EQ(answers, expected);
    EXPECT_EQ(log_.Count("Is Profile Empty Profile support disabled for container 'Shared'."), 1);
    // No entry carries the identifier "N", and "Y" was asked for its profile twice although the
    // test put the question three times: the one before initialization did not reach the provider.
    EXPECT_EQ(Steerings::Calls(), (std::vector<std::string>{"Initialize:Y", "IsProfileEmpty:Y", "SaveAll:Y",
                                                            "IsProfileEmpty:Y"}));
    // The profile is part of the preference key, which keeps the chunks of different profiles
    // apart.
    EXPECT_TRUE(HasPref("P#chunk_Y_0"));
}

// ---- changes reported by the provider ----

TEST_F(ControllerTest, ChangesReportedByTheProviderReachTheRegistryOrMarkTheContainer) {
    // Lets the test write behind the controller's back in the layout the controller itself reads.
    const Definition store{PreferencesProvider, DictionaryFormatter, SerializationFormat::Json, true};
    Store(store, "D", {Record<int>("Game-Coins", 1)});
    Use({ContainerJson("Local", "D", {Definition{SteeredProviderName, DictionaryFormatter, SerializationFormat::Json}})});
    auto controller = MakeController("Local");
    ASSERT_TRUE(Initialize(*controller).success);
    // The holder keeps this object through the updates, so the checks below also show that new
    // values arrive in the existing property.
    auto coins = properties_->GetProperty<int>("Game-Coins", 0, "Local");
    ASSERT_EQ(coins->Value(), 1);
    const auto provider = Steered(*controller);
    ASSERT_TRUE(provider);
    int formatErrors = 0;
    controller->DataFormatError().Add([&](const std::string&) { ++formatErrors; });

    // Storage changed behind the container's back.
    Store(store, "D", {Record<int>("Game-Coins", 8)});
    // A general update loads the whole container; the next event names a single property and loads
    // that one.
    provider->dataUpdated.Invoke();
    EXPECT_EQ(coins->Value(), 8);
    Store(store, "D", {Record<int>("Game-Coins", 11)});
    provider->propertyDataUpdated.Invoke("Game-Coins");
    EXPECT_EQ(coins->Value(), 11);
    EXPECT_EQ(log_.Count("Set Property data 'Game-Coins' in Data Container 'Local'"), 1);
    EXPECT_EQ(formatErrors, 0);

    // Breaks the entry of one property. Both kinds of update then meet unreadable data and mark
    // the container.
    Engine::PlayerPrefs::SetString("Game-Coins", "{\"broken\": ");
    provider->propertyDataUpdated.Invoke("Game-Coins");
    EXPECT_EQ(formatErrors, 1);
    EXPECT_EQ(log_.Count("Unable to load data of property 'Game-Coins' from container 'Local'. Marking container as corrupted."), 1);
    provider->dataUpdated.Invoke();
    // Each failed update raises the event again, even though the container is already marked.
    EXPECT_EQ(formatErrors, 2);
    EXPECT_EQ(log_.Count("Unable to load data from container 'Local' on data update. Marking container as corrupted."), 1);
    EXPECT_TRUE(controller->IsDataCorrupted());
    // A failed update leaves the last readable value in the registry, and the save after it is
    // refused so that the broken entry is not overwritten.
    EXPECT_EQ(coins->Value(), 11);
    EXPECT_FALSE(SaveAll(*controller).success);
}

TEST_F(ControllerTest, DeinitializeStopsFollowingTheProviderAndKeepsTheContainerForTheNextInitialization) {
    Use({ContainerJson("Local", "R", {Definition{SteeredProviderName, StringFormatter}})});
    auto controller = MakeController("Local");
    ASSERT_TRUE(Initialize(*controller).success);
    // Kept to compare identity later: the next initialization must use this same container and not
    // create another.
    const auto container = controller->Container();
    const auto provider = Steered(*controller);
    // The subscriber counts show directly whether the controller listens, without raising an
    // event.
    EXPECT_EQ(provider->dataUpdated.Count(), 1u);

    controller->Deinitialize();
    EXPECT_FALSE(controller->IsInitialized());
    EXPECT_FALSE(provider->IsInitialized());
    // Without this, a provider event after Deinitialize would still change the registry.
    EXPECT_EQ(provider->dataUpdated.Count(), 0u);
    EXPECT_EQ(controller->Container(), container);

    EXPECT_TRUE(Initialize(*controller).success);
    EXPECT_EQ(controller->Container(), container);
    // One subscription again and not two; a second one would apply every update twice.
    EXPECT_EQ(provider->dataUpdated.Count(), 1u);
    EXPECT_EQ(provider->propertyDataUpdated.Count(), 1u);
}

// Before the first initialization there is no container or provider, and these calls must cope
// with that by answering false.
TEST_F(ControllerTest, OperationsThatNeedAContainerRefuseBeforeTheFirstInitialization) {
    Use({ContainerJson("Local", "Z", {CurrentString})});
    auto controller = MakeController("Local");
    std::vector<bool> answers;
    // One callback for all five calls. They answer before returning, so the count can be checked
    // without Pump.
    auto record = [&](bool success) { answers.push_back(success); };

    controller->CanSave(record);
    controller->ClearProfileData("", record);
    controller->DeleteProperty("Game-A", true, record);
    controller->DeleteProperties({"Game-A"}, true, record);
    controller->DeleteAllProperties(record);
    // Has no callback and adds no warning, so the counts below stay at five.
    controller->Deinitialize();
    EXPECT_EQ(answers, std::vector<bool>(5, false));
    EXPECT_EQ(log_.Messages(Engine::LogType::Warning).size(), 5u);
    EXPECT_EQ(controller->DataProvider(), nullptr);
}

// The constructor reports a missing argument instead of throwing, so the object exists and has to
// refuse work later.
TEST_F(ControllerTest, AMissingConfigurationOrRegistryIsAFrameworkError) {
    auto withoutConfiguration = std::make_shared<DataContainerController>(nullptr, "", std::make_shared<Properties>());
    auto withoutRegistry = std::make_shared<DataContainerController>(
        std::make_shared<Configuration::DataContainerConfiguration>(), "", nullptr);
    ASSERT_EQ(errors_.reported.size(), 2u);
    // The reports come in the order of construction, and each names the missing argument.
    EXPECT_NE(errors_.reported[0].find("dataContainerConfiguration"), std::string::npos);
    EXPECT_NE(errors_.reported[1].find("properties"), std::string::npos);
    // Initialize still answers its callback, with false, so a caller can handle this like any
    // other failed start.
    EXPECT_FALSE(Initialize(*withoutConfiguration).success);
    EXPECT_FALSE(Initialize(*withoutRegistry).success);
}

}  // namespace
