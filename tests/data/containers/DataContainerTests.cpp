/*
 * Saves records through a container over the preference store and then reads them with a second
 * container, so that what is checked is what was stored and not what the first one remembers. The
 * fixture's helpers carry this path: Make creates, sets up and initializes a container, the save
 * and delete helpers start an operation, pump and return its Answer, and LoadFresh reads the
 * storage anew. Parameterized tests repeat the common behaviour for each formatter and format in
 * Kinds. The other tests each settle one subject, such as key names, damaged data, the factory
 * functions or provider conflicts.
 */
#include "data/containers/DataContainer.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "data/containers/ContainerTestSupport.h"
#include "data/containers/DataContainerUtility.h"
#include "data/containers/DictionaryDataContainer.h"
#include "data/containers/StringSerializedDataContainer.h"
#include "data/formatters/DictionaryProviderFormatter.h"
#include "data/properties/Properties.h"
#include "data/providers/PreferencesDataProvider.h"
#include "base/time/DateTime.h"
#include "support/CaseNames.h"

namespace DataContainerTests {

using namespace Halvoran::Data;
using Halvoran::DateTime;
using Halvoran::SmartProperty;
using Definition = Halvoran::Data::Configuration::DataContainerDefinition;

namespace {

constexpr const char* DictionaryFormatter = Configuration::DictionaryContainerFormatterTypeName;
constexpr const char* StringFormatter = Configuration::StringContainerFormatterTypeName;

// T is usually spelled out by the caller because the literal's own type may differ: a plain "text"
// would deduce const char* and build a property of that type instead of std::string.
template <typename T>
std::shared_ptr<PropertyData> Record(const std::string& key, T value, std::uint32_t version = 0) {
    return std::make_shared<PropertyData>(key, std::make_shared<SmartProperty<T>>(std::move(value)), version, "Local");
}

// A missing record or property fails the test through EXPECT_TRUE but yields T{} instead of
// dereferencing null. The any_cast needs the exact type, so a stored int read back as a 64-bit
// integer throws: the value's type is checked along with the value.
template <typename T>
T ValueOf(const std::shared_ptr<PropertyData>& record) {
    EXPECT_TRUE(record && record->Property());
    if (!record || !record->Property()) return T{};
    return std::any_cast<T>(record->Property()->GetValueObject());
}

// Success alone cannot tell a refusal from silence: a callback that reports failure leaves {true,
// false}, one that never ran leaves {false, false}.
struct Answer {
    bool called = false;
    bool success = false;
    std::string error;
};

// The containers of these tests sit on the preference store; each waits for its answers.
class ContainerTest : public DataTests::DataFixture {
protected:
    // ASSERT macros return without a value and so cannot be used in a function that returns a
    // pointer. This is why a failed creation is first reported with EXPECT_TRUE and then handled
    // by returning null.
    std::shared_ptr<DataContainer> Make(const std::string& formatter, SerializationFormat format,
                                        const std::string& dataIdentifier = "D", const std::string& profile = "",
                                        bool profileSupport = true) {
        const Definition definition{Configuration::PreferencesDataProviderTypeName, formatter, format, profileSupport};
        auto container = DataContainerUtility::CreateDataContainer(formatter);
        EXPECT_TRUE(container);
        if (!container) return nullptr;
        container->SetupProvider(dataIdentifier, profile, &definition);
        Answer initialized;
        // No Pump follows, so the answer to Initialize has to arrive before the call returns; a
        // later one would leave success false and fail the next line.
        container->Initialize(false, [&](bool success) { initialized = {true, success, {}}; });
        EXPECT_TRUE(initialized.success);
        return container;
    }

    // The callback writes into a local variable, so it has to run before this function returns.
    // Pump gives answers that come from a worker their chance to be delivered; moving it behind
    // the return value would report them as not called.
    static Answer SaveAll(DataContainer& container, std::shared_ptr<PropertyDataMap> records, bool force = true) {
        Answer answer;
        container.SaveAll(std::move(records), force,
                          [&](bool success, const std::string& error) { answer = {true, success, error}; });
        Pump();
        return answer;
    }
    // The callback must hand back the very record that was passed in: comparing shared pointers
    // checks identity, so an equal copy would fail.
    static Answer SaveProperty(DataContainer& container, const std::shared_ptr<PropertyData>& record,
                               bool force = true) {
        Answer answer;
        container.SaveProperty(record, force, [&](const std::shared_ptr<PropertyData>& saved, bool success,
                                                  const std::string& error) {
            EXPECT_EQ(saved, record);
            answer = {true, success, error};
        });
        Pump();
        return answer;
    }
    // The number of keys picks the call under test: {"Game-C"} goes through DeleteProperty,
    // {"Game-A", "Game-B"} through DeleteProperties. An empty list would take the second path too.
    static Answer Delete(DataContainer& container, const std::vector<std::string>& keys) {
        Answer answer;
        auto done = [&](bool success) { answer = {true, success, {}}; };
        if (keys.size() == 1) {
            container.DeleteProperty(keys[0], true, done);
        } else {
            container.DeleteProperties(keys, true, done);
        }
        Pump();
        return answer;
    }
    // What a fresh container over the same storage reads.
    std::shared_ptr<PropertyDataMap> LoadFresh(const std::string& formatter, SerializationFormat format,
                                               const std::string& dataIdentifier = "D") {
        auto container = Make(formatter, format, dataIdentifier);
        std::shared_ptr<PropertyDataMap> records;
        // Loading must succeed even when nothing is stored, since the deletion tests call this on
        // emptied storage. The fallback to an empty map lets callers dereference the result
        // without a check.
        EXPECT_TRUE(container->TryLoadAll(records, nullptr));
        return records ? records : std::make_shared<PropertyDataMap>();
    }

    static std::shared_ptr<PropertyDataMap> TwoRecords() {
        auto records = std::make_shared<PropertyDataMap>();
        records->Set("Game-A", Record<int>("Game-A", 1));
        records->Set("Game-B", Record<int>("Game-B", 2));
        return records;
    }

    // The keys keep the map's iteration order, so comparing them with a literal list checks the
    // order as well as the content.
    static std::vector<std::string> KeysOf(const PropertyDataMap& records) {
        std::vector<std::string> keys;
        for (const auto& entry : records) keys.push_back(entry.first);
        return keys;
    }
};

// Make takes only the formatter and the format. The serializeOnThread flag has an effect only in a
// test that passes it on to SetSerializeOnThread.
struct Kind {
    const char* name;
    const char* formatter;
    SerializationFormat format;
    bool serializeOnThread;
};

// JSON has no worker row because it answers on the calling thread even when a worker is asked for;
// a test of its own covers that request and its warning.
const Kind Kinds[] = {
    {"DictionaryJson", DictionaryFormatter, SerializationFormat::Json, false},
    {"DictionaryBinary", DictionaryFormatter, SerializationFormat::Binary, false},
    {"DictionaryBinaryOnWorker", DictionaryFormatter, SerializationFormat::Binary, true},
    {"StringJson", StringFormatter, SerializationFormat::Json, false},
    {"StringBinary", StringFormatter, SerializationFormat::Binary, false},
    {"StringBinaryOnWorker", StringFormatter, SerializationFormat::Binary, true},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Kind.
// Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Kind& kind, std::ostream* out) { *out << kind.name; }

// Adding the parameter in a derived class leaves ContainerTest usable by plain TEST_F tests, which
// have no parameter to ask for.
class ContainerKindTest : public ContainerTest, public ::testing::WithParamInterface<Kind> {};

}  // namespace

TEST_P(ContainerKindTest, RecordsOfEveryValueTypeComeBackAfterTheStoreIsReopened) {
    const auto& kind = GetParam();
    auto container = Make(kind.formatter, kind.format);
    container->SetSerializeOnThread(kind.serializeOnThread);

    auto records = std::make_shared<PropertyDataMap>();
    // This is the one record with a version other than the default 0, so reading back 3 shows that
    // the version is stored and not merely defaulted.
    records->Set("Game-Int", Record<std::int32_t>("Game-Int", -42, 3));
    // The cast comes before the shift because shifting a 32-bit int by 40 is undefined. The
    // result, 1099511627776, has all its low 32 bits clear, so a truncated value would come back
    // as 0.
    records->Set("Game-Long", Record<std::int64_t>("Game-Long", std::int64_t{1} << 40));
    records->Set("Game-Flag", Record<bool>("Game-Flag", true));
    // 1.5 has an exact binary form, which allows the loaded value to be compared with EXPECT_EQ
    // and no tolerance.
    records->Set("Game-Float", Record<float>("Game-Float", 1.5f));
    // Multi-byte UTF-8, quotes and a line break each need care in a text format. The hex escapes
    // end where they should because the characters after them, l and ;, are not hex digits.
    records->Set("Game-Text", Record<std::string>("Game-Text", "h\xC3\xA9llo \"quoted\"\n\xF0\x9F\x98\x80;#"));
    records->Set("Game-Date", Record<DateTime>("Game-Date", DateTime(2024, 3, 5, 14, 7, 9)));

    Answer answer;
    // The container is called directly, and unforced, because the SaveAll helper pumps before it
    // returns and would hide whether the answer came inside the call or later.
    container->SaveAll(records, false, [&](bool success, const std::string& error) { answer = {true, success, error}; });
    // Work handed to a worker thread answers on the main thread, never inside the call.
    EXPECT_EQ(answer.called, !kind.serializeOnThread);
    Pump();
    ASSERT_TRUE(answer.called);
    ASSERT_TRUE(answer.success) << answer.error;

    // Closing the store and loading with another container means that neither an open store nor
    // the first container's records can supply the values.
    Engine::PlayerPrefs::Close();
    auto loaded = LoadFresh(kind.formatter, kind.format);
    // This has to be an ASSERT: the lines below dereference loaded->At("Game-Int"), which is not
    // possible once a key is missing.
    ASSERT_EQ(KeysOf(*loaded), KeysOf(*records));
    EXPECT_EQ(ValueOf<std::int32_t>(loaded->At("Game-Int")), -42);
    EXPECT_EQ(loaded->At("Game-Int")->Version(), 3u);
    EXPECT_EQ(ValueOf<std::int64_t>(loaded->At("Game-Long")), std::int64_t{1} << 40);
    EXPECT_TRUE(ValueOf<bool>(loaded->At("Game-Flag")));
    EXPECT_EQ(ValueOf<float>(loaded->At("Game-Float")), 1.5f);
    EXPECT_EQ(ValueOf<std::string>(loaded->At("Game-Text")), "h\xC3\xA9llo \"quoted\"\n\xF0\x9F\x98\x80;#");
    EXPECT_EQ(ValueOf<DateTime>(loaded->At("Game-Date")), DateTime(2024, 3, 5, 14, 7, 9));

    // One property read back on its own, through the read-only view.
    auto reader = Make(kind.formatter, kind.format);
    // The default 7 differs from the stored -42, so falling back to it by mistake would show. For
    // the absent key the default is the right result, and the miss is logged once.
    EXPECT_EQ(reader->GetPropertyValue<std::int32_t>("Game-Int", 7), -42);
    EXPECT_EQ(reader->GetPropertyValue<std::int32_t>("Game-None", 7), 7);
    EXPECT_EQ(log_.Count("Property not found: Game-None"), 1);
}

// Cleared records must not come back with the next save: the container forgets what it held.
TEST_P(ContainerKindTest, DeletedRecordsAreNotWrittenBackByLaterSaves) {
    const auto& kind = GetParam();
    auto container = Make(kind.formatter, kind.format);
    ASSERT_TRUE(SaveAll(*container, TwoRecords()).success);

    Answer cleared;
    container->DeleteAll([&](bool success) { cleared = {true, success, {}}; });
    ASSERT_TRUE(cleared.success);
    EXPECT_TRUE(LoadFresh(kind.formatter, kind.format)->Empty());

    // The save goes through the same container that was cleared. Had it kept Game-A and Game-B in
    // memory, a container that writes its records as one text would store them again beside
    // Game-C, so the key list must hold Game-C alone.
    ASSERT_TRUE(SaveProperty(*container, Record<int>("Game-C", 3)).success);
    EXPECT_EQ(KeysOf(*LoadFresh(kind.formatter, kind.format)), (std::vector<std::string>{"Game-C"}));
    ASSERT_TRUE(Delete(*container, {"Game-C"}).success);
    EXPECT_TRUE(LoadFresh(kind.formatter, kind.format)->Empty());
}

TEST_P(ContainerKindTest, DeletingAKeyThatIsNotStoredDeletesNothing) {
    const auto& kind = GetParam();
    auto container = Make(kind.formatter, kind.format);
    ASSERT_TRUE(SaveAll(*container, TwoRecords()).success);

    const auto single = Delete(*container, {"Game-Missing"});
    EXPECT_TRUE(single.called);
    EXPECT_FALSE(single.success);
    // One absent key refuses the entire request. Game-A does exist, yet it is still stored when
    // the keys are read below, so a failed deletion is not a partial one.
    const auto several = Delete(*container, {"Game-A", "Game-Missing"});
    EXPECT_TRUE(several.called);
    EXPECT_FALSE(several.success);
    EXPECT_EQ(KeysOf(*LoadFresh(kind.formatter, kind.format)), (std::vector<std::string>{"Game-A", "Game-B"}));

    // The same container then deletes both keys, which shows that the two refused requests left
    // nothing behind that blocks a valid one.
    ASSERT_TRUE(Delete(*container, {"Game-A", "Game-B"}).success);
    EXPECT_TRUE(LoadFresh(kind.formatter, kind.format)->Empty());
}

// Each parameterized test above runs once per row: 3 tests and 6 rows make 18 runs.
INSTANTIATE_TEST_SUITE_P(Kinds, ContainerKindTest, ::testing::ValuesIn(Kinds),
                         TestSupport::NameField());

TEST_F(ContainerTest, StoredKeysCarryTheProfileOnlyWhenTheDefinitionSupportsProfiles) {
    // After one save, entry names a preference that must exist, keyList names the preference that
    // lists what the container stored, and listed is the exact text of that list.
    struct Case {
        const char* formatter;
        bool profileSupport;
        const char* entry;
        const char* keyList;
        const char* listed;
    };
    // With profile "P" the prefix "P#" goes on the stored names but not on the names inside the
    // list: "P#Game-K" is listed as "Game-K". A dictionary container has an entry named after the
    // record, while a string container lists a chunk named after the data identifier.
    const Case cases[] = {
        {DictionaryFormatter, true, "P#Game-K", "P#dict_formatter_meta_D", "Game-K"},
        {StringFormatter, true, "P#chunk_D_0", "P#dict_formatter_meta_D", "chunk_D_0"},
        {DictionaryFormatter, false, "Game-K", "dict_formatter_meta_D", "Game-K"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.formatter) + (c.profileSupport ? " with profile" : " without profile"));
        // The first two cases share the key list "P#dict_formatter_meta_D". Without clearing the
        // store, entries left by one case could satisfy the checks of the next.
        Engine::PlayerPrefs::DeleteAll();
        auto container = Make(c.formatter, SerializationFormat::Json, "D", "P", c.profileSupport);
        ASSERT_TRUE(SaveProperty(*container, Record<int>("Game-K", 5)).success);
        EXPECT_TRUE(HasPref(c.entry));
        EXPECT_EQ(Pref(c.keyList), c.listed);
        // The profile "P" is passed to Make in each case; without profile support the provider has
        // to report an empty one.
        EXPECT_EQ(container->Provider()->ProfileIdentifier(), c.profileSupport ? "P" : "");
        if (c.profileSupport) {
            EXPECT_FALSE(HasPref("dict_formatter_meta_D"));
        }
    }
}

TEST_F(ContainerTest, APropertyMovedBetweenContainersIsStoredOnlyInItsNewContainer) {
    // Both containers use the same preference store, and the data identifiers keep their
    // bookkeeping apart: as "D" gives dict_formatter_meta_D elsewhere, "1" and "2" give two
    // separate lists.
    auto local = Make(DictionaryFormatter, SerializationFormat::Json, "1");
    auto cloud = Make(StringFormatter, SerializationFormat::Binary, "2");
    auto start = std::make_shared<PropertyDataMap>();
    start->Set("Game-Moving", Record<int>("Game-Moving", 8));
    start->Set("Game-Staying", Record<int>("Game-Staying", 1));
    ASSERT_TRUE(SaveAll(*local, start).success);

    // Loaded into the registry from the local container, then moved to the cloud one.
    Properties properties;
    properties.Initialize(UseConfig(R"({"data": {"dataContainers": [{"key": "Local"}, {"key": "Cloud"}]}})"));
    std::shared_ptr<PropertyDataMap> loaded;
    ASSERT_TRUE(local->TryLoadAll(loaded, nullptr));
    // Each record is told which container it was loaded from before it enters the registry. A move
    // can be recognized only by comparing that origin with the container later asked for.
    for (const auto& [key, record] : *loaded) {
        record->SetKey(key);
        record->SetLoadingDataContainerKey("Local");
        properties.SetPropertyData(record);
    }
    // The third argument names the container a property belongs to now. Game-Staying keeps its
    // origin, while Game-Moving was loaded from Local and is asked for in Cloud, which counts as a
    // move. The 0 is only a default: the stored 8 must survive, as the last check shows.
    properties.GetProperty<int>("Game-Staying", 0, "Local");
    properties.GetProperty<int>("Game-Moving", 0, "Cloud");
    ASSERT_TRUE(properties.WasPropertyMovedToOrFromContainer("Local"));

    // Both ends are saved with the records that now belong to them, destination first.
    auto recordsOf = [&](const std::string& containerKey) {
        auto records = std::make_shared<PropertyDataMap>();
        for (const auto& [key, record] : properties.AllPropertyData()) {
            if (record->CurrentDataContainerKey() == containerKey) records->Set(key, record);
        }
        return records;
    };
    // With the destination first, a failure between the two saves leaves Game-Moving in both
    // places. The other order could leave it in neither, because saving Local without the record
    // removes it from there.
    ASSERT_TRUE(SaveAll(*cloud, recordsOf("Cloud")).success);
    ASSERT_TRUE(SaveAll(*local, recordsOf("Local")).success);

    EXPECT_EQ(KeysOf(*LoadFresh(DictionaryFormatter, SerializationFormat::Json, "1")),
              (std::vector<std::string>{"Game-Staying"}));
    const auto inCloud = LoadFresh(StringFormatter, SerializationFormat::Binary, "2");
    ASSERT_EQ(KeysOf(*inCloud), (std::vector<std::string>{"Game-Moving"}));
    EXPECT_EQ(ValueOf<int>(inCloud->At("Game-Moving")), 8);
}

// Unreadable stored text is never dropped silently: it is logged and kept in a dump file, at
// once without a handler, or when the handler signals it.
TEST_F(ContainerTest, UnreadableDataIsDumpedWhenSignalledAndEmptyDataIsNot) {
    auto container = Make(DictionaryFormatter, SerializationFormat::Binary);
    auto records = std::make_shared<PropertyDataMap>();
    records->Set("Game-Bad", Record<int>("Game-Bad", 1));
    records->Set("Game-Empty", Record<int>("Game-Empty", 2));
    records->Set("Game-Good", Record<int>("Game-Good", 3));
    ASSERT_TRUE(SaveAll(*container, records).success);
    // The damaged values are written straight to the preferences, past the container. The profile
    // is empty, so the entry names are the plain record keys; the spaces and exclamation marks are
    // not part of the base64 alphabet.
    Engine::PlayerPrefs::SetString("Game-Bad", "AAEC not base64 !!");
    Engine::PlayerPrefs::SetString("Game-Empty", "");

    // With a handler: the other entries are read, nothing is written until the signal.
    std::vector<DataContainer::SerializationErrorSignal> signals;
    std::shared_ptr<PropertyDataMap> loaded;
    // The result is false although the map is filled: one unreadable entry makes the load a
    // failure without withholding Game-Good. The signal is copied out of the handler so that it
    // can be called after the load has returned.
    EXPECT_FALSE(container->TryLoadAll(loaded, [&](const std::exception_ptr& error,
                                                   const DataContainer::SerializationErrorSignal& signal) {
        EXPECT_TRUE(error);
        signals.push_back(signal);
    }));
    // Three entries give one signal, since the empty text of Game-Empty does not count as damage.
    ASSERT_EQ(signals.size(), 1u);
    EXPECT_EQ(ValueOf<int>(loaded->At("Game-Good")), 3);
    EXPECT_EQ(loaded->At("Game-Bad"), nullptr);
    EXPECT_EQ(loaded->At("Game-Empty"), nullptr);
    EXPECT_TRUE(DumpFiles().empty());
    EXPECT_TRUE(log_.Messages(Engine::LogType::Error).empty());
    // Signalling false declines the dump. The same signal is called again with true further down,
    // so declining does not use it up.
    signals[0](false);
    EXPECT_TRUE(DumpFiles().empty());

    // An empty entry reads as no record, silently.
    std::shared_ptr<PropertyData> record;
    EXPECT_FALSE(container->TryLoad("Game-Empty", record));
    EXPECT_TRUE(DumpFiles().empty());

    // Without a handler the error is signalled at once.
    EXPECT_FALSE(container->TryLoad("Game-Bad", record));
    const auto files = DumpFiles();
    ASSERT_EQ(files.size(), 1u);
    const std::string name = files[0].filename().string();
    // The name is built from the container's class and a time in whole seconds, as in
    // DictionaryDataContainer_2024-03-05T14:07:09.txt. Two dumps made within one second would
    // therefore ask for the same name.
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(DictionaryDataContainer_\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.txt)")))
        << name;
    EXPECT_EQ(ReadFile(files[0]), "AAEC not base64 !!");
    EXPECT_EQ(log_.Count("Saved invalid data dump at '" + Engine::Runtime::PersistentDataPath() +
                         "/DataContainerDump/" + name + "'"),
              1);

    // The same text is kept once, however often it is found; another one found within the same
    // second does not replace it.
    signals[0](true);
    // The file count stays at 1 while the log count rises to 2: a repeated dump writes no second
    // file but still reports where the text is kept.
    EXPECT_EQ(DumpFiles().size(), 1u);
    EXPECT_EQ(log_.Count("Saved invalid data dump at '" + Engine::Runtime::PersistentDataPath() +
                         "/DataContainerDump/" + name + "'"),
              2);
    Engine::PlayerPrefs::SetString("Game-Bad", "another damage !!");
    EXPECT_FALSE(container->TryLoad("Game-Bad", record));
    ASSERT_EQ(DumpFiles().size(), 2u);
    // The list in files was taken before the second dump, so files[0] is still the path of the
    // first one, and its text must be unchanged.
    EXPECT_EQ(ReadFile(files[0]), "AAEC not base64 !!");
}

TEST_F(ContainerTest, AStringContainerWithUnreadableDataRefusesToOverwriteIt) {
    auto container = Make(StringFormatter, SerializationFormat::Json);
    auto records = std::make_shared<PropertyDataMap>();
    records->Set("Game-A", Record<int>("Game-A", 1));
    ASSERT_TRUE(SaveAll(*container, records).success);
    Engine::PlayerPrefs::SetString("chunk_D_0", "{\"Game-A\": ");

    // A new container is needed here because the first one still holds the saved records in its
    // cache. The stored text is JSON cut off after a key, so it cannot be parsed.
    auto reader = Make(StringFormatter, SerializationFormat::Json);
    std::shared_ptr<PropertyDataMap> loaded;
    EXPECT_FALSE(reader->TryLoadAll(loaded, nullptr));
    // All records share one text, so damage to it leaves no map at all, unlike the dictionary
    // container, which still returns its readable entries.
    EXPECT_EQ(loaded, nullptr);
    ASSERT_EQ(DumpFiles().size(), 1u);
    // Calling rfind with position 0 tests for a prefix: it can match only at the start and
    // otherwise returns npos.
    EXPECT_EQ(DumpFiles()[0].filename().string().rfind("StringSerializedDataContainer_", 0), 0u);

    // Saving one record would rewrite the shared text and destroy what might still be recovered
    // from it. The refusal is answered through the callback, and the damaged text must stay
    // exactly as it was.
    const auto answer = SaveProperty(*reader, Record<int>("Game-B", 2));
    EXPECT_TRUE(answer.called);
    EXPECT_FALSE(answer.success);
    EXPECT_EQ(Pref("chunk_D_0"), "{\"Game-A\": ");
}

TEST_F(ContainerTest, AStringContainerKeepsItsCacheWhenTheStoredTextIsEmpty) {
    auto container = Make(StringFormatter, SerializationFormat::Binary);
    auto records = std::make_shared<PropertyDataMap>();
    records->Set("Game-A", Record<int>("Game-A", 1));
    ASSERT_TRUE(SaveAll(*container, records).success);
    Engine::PlayerPrefs::SetString("chunk_D_0", "");

    std::shared_ptr<PropertyDataMap> loaded;
    EXPECT_TRUE(container->TryLoadAll(loaded, nullptr));
    // The cache is the very map handed to SaveAll.
    EXPECT_EQ(loaded, records);

    // A new map replaces the cache and what is stored.
    auto replacement = std::make_shared<PropertyDataMap>();
    replacement->Set("Game-B", Record<int>("Game-B", 2));
    ASSERT_TRUE(SaveAll(*container, replacement).success);
    // The cast is valid because the string formatter creates exactly this class of container.
    EXPECT_EQ(std::static_pointer_cast<StringSerializedDataContainer>(container)->Cache(), replacement);
    EXPECT_EQ(KeysOf(*LoadFresh(StringFormatter, SerializationFormat::Binary)), (std::vector<std::string>{"Game-B"}));
}

TEST_F(ContainerTest, SavingAnEmptySetDeletesEverythingADictionaryContainerStored) {
    auto container = Make(DictionaryFormatter, SerializationFormat::Json);
    ASSERT_TRUE(SaveAll(*container, TwoRecords()).success);
    ASSERT_TRUE(HasPref("Game-A"));

    // An empty map is a complete set with nothing in it, not a request to do nothing. The entries
    // go, and so does the key list itself, which is not left behind as an empty text.
    ASSERT_TRUE(SaveAll(*container, std::make_shared<PropertyDataMap>()).success);
    EXPECT_FALSE(HasPref("Game-A"));
    EXPECT_FALSE(HasPref("Game-B"));
    EXPECT_FALSE(HasPref("dict_formatter_meta_D"));
}

TEST_F(ContainerTest, JsonWarnsOnUnforcedSavesThatAskForAWorkerAndStaysOnTheCallingThread) {
    auto container = Make(DictionaryFormatter, SerializationFormat::Json);
    container->SetSerializeOnThread(true);
    const char* warning = "Serialization on thread is not supported by JSON serializer.";

    Answer unforced;
    // Called directly without a Pump, so called can be true only if the answer came inside the
    // call, on this thread.
    container->SaveProperty(Record<int>("Game-A", 1), false,
                            [&](const std::shared_ptr<PropertyData>&, bool success, const std::string&) {
                                unforced = {true, success, {}};
                            });
    EXPECT_TRUE(unforced.called);
    EXPECT_EQ(log_.Count(Engine::LogType::Warning, warning), 1);
    // The flag is still set, yet a forced save adds no warning, so the count stays at 1.
    ASSERT_TRUE(SaveProperty(*container, Record<int>("Game-A", 2), true).success);
    EXPECT_EQ(log_.Count(Engine::LogType::Warning, warning), 1);
}

TEST_F(ContainerTest, TheFormatterChoosesTheKindOfContainer) {
    struct Case {
        std::string formatter;
        const char* kind;
    };
    const Case cases[] = {
        {StringFormatter, "StringSerializedDataContainer"},
        {DictionaryFormatter, "DictionaryDataContainer"},
        {"Halvoran.Data.DictionaryProviderFormatter", nullptr},
        {"Halvoran.Data.PreferencesDataProvider", nullptr},
        {"No.Such.Formatter", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formatter);
        auto container = DataContainerUtility::CreateDataContainer(c.formatter);
        if (!c.kind) {
            EXPECT_EQ(container, nullptr);
            continue;
        }
        ASSERT_TRUE(container);
        // For a polymorphic class, typeid applied to a reference gives the type of the object
        // itself, here the derived container and not DataContainer.
        const DataContainer& object = *container;
        EXPECT_EQ(Halvoran::Reflection::TypeInfo::FromCppType(typeid(object))->FullName(),
                  std::string("Halvoran.Data.") + c.kind);
        // Creation only picks the class. The container has no provider, and stays unavailable,
        // until SetupProvider is called.
        EXPECT_EQ(container->Provider(), nullptr);
        EXPECT_FALSE(container->IsAvailable());
    }
    // The log is counted over the entire loop. Three of the names give no container but the
    // message appears once, so a case added to the table may change this number.
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "Invalid formatter type."), 1);
}

TEST_F(ContainerTest, AProviderThatCannotBeMadeLeavesTheContainerUnavailable) {
    const Definition definition{"No.Such.Provider", DictionaryFormatter, SerializationFormat::Json, true};
    auto container = DataContainerUtility::CreateDataContainer(DictionaryFormatter);
    // An unknown provider type does not throw out of the call: the error is reported and the
    // container is left without a provider.
    container->SetupProvider("D", "", &definition);
    EXPECT_FALSE(container->IsAvailable());
    EXPECT_FALSE(container->IsInitialized());
    ASSERT_EQ(errors_.reported.size(), 1u);
    EXPECT_EQ(errors_.reported[0],
              "System.TypeLoadException: Could not load provider type 'No.Such.Provider'. Check configuration of Data "
              "Containers in Data Config to fix the issue.");

    // Whatever is asked of it is refused with a warning that names the operation.
    Answer initialized;
    container->Initialize(false, [&](bool success) { initialized = {true, success, {}}; });
    EXPECT_TRUE(initialized.called);
    EXPECT_FALSE(initialized.success);
    const auto saved = SaveAll(*container, TwoRecords());
    EXPECT_TRUE(saved.called);
    EXPECT_FALSE(saved.success);
    // The caller receives the same text that is logged as a warning, which is why saved.error can
    // be reused for the log check below.
    EXPECT_EQ(saved.error, "DictionaryDataContainer cannot SaveAll: the container has no provider.");
    EXPECT_EQ(log_.Count(Engine::LogType::Warning, "DictionaryDataContainer cannot Initialize: the container has no provider."), 1);
    EXPECT_EQ(log_.Count(Engine::LogType::Warning, saved.error), 1);

    // A missing definition is reported as an error too. Reports accumulate, so this one is the
    // second and is found at index 1.
    container->SetupProvider("D", "", nullptr);
    ASSERT_EQ(errors_.reported.size(), 2u);
    EXPECT_NE(errors_.reported[1].find("dataContainerDefinition"), std::string::npos);
}

TEST_F(ContainerTest, ContainersForAProviderFollowTheLiveConfiguration) {
    UseConfig(R"({"data": {"dataContainers": [{"key": "Cloud", "dataContainerDefinitionHistory": [
        {"providerTypeName": "Halvoran.Data.PreferencesDataProvider",
         "formatterTypeName": "Halvoran.Data.DictionaryContainerFormatter", "serializationFormat": 1}]}]}})");
    auto provider = std::make_shared<PreferencesDataProvider>();
    provider->SetDataIdentifier("D");
    // The formatter and format come from the configuration entry for "Cloud", and the format is
    // applied to the provider that was passed in: the 1 in the configuration arrives there as
    // Json.
    auto container = DataContainerUtility::CreateAndSetupDataContainer("Cloud", provider);
    ASSERT_TRUE(container);
    EXPECT_EQ(provider->SerializationFormat(), SerializationFormat::Json);
    EXPECT_TRUE(std::dynamic_pointer_cast<DictionaryDataContainer>(container));

    bool initialized = false;
    DataContainerUtility::InitializeContainersSequentially(
        std::vector<std::shared_ptr<IReadonlyDataContainer>>{nullptr, container}, [&](bool success) {
            initialized = success;
        });
    EXPECT_TRUE(initialized);
    EXPECT_TRUE(container->IsInitialized());

    EXPECT_EQ(DataContainerUtility::CreateAndSetupDataContainer("Nowhere", provider), nullptr);
    EXPECT_EQ(log_.Count("Data Container Config with key 'Nowhere' not found."), 1);
}

namespace {

// A provider that reports conflicts and can be told to fail its initialization.
class ConflictingProvider : public PreferencesDataProvider {
public:
    explicit ConflictingProvider(bool initializes = true) : initializes_(initializes) {}

    using PreferencesDataProvider::Initialize;
    void Initialize(Callback callback) override {
        if (initializes_) {
            PreferencesDataProvider::Initialize(std::move(callback));
        } else if (callback) {
            callback(false);
        }
    }
    // Returning a public member lets a test raise the conflict itself and count the handlers
    // attached to it.
    DataUpdateConflictEvent& DataUpdateConflict() override { return conflict; }

    DataUpdateConflictEvent conflict;

private:
    bool initializes_;
};

struct ProviderPair : IConflictingDataProviders {
    std::shared_ptr<IDataProvider> current;
    std::shared_ptr<IDataProvider> alternative;
    std::shared_ptr<IDataProvider> CurrentDataProvider() const override { return current; }
    std::shared_ptr<IDataProvider> AlternativeDataProvider() const override { return alternative; }
};

}  // namespace

TEST_F(ContainerTest, AProviderConflictArrivesAsContainerPairsWithTheActionsPassedThrough) {
    auto provider = std::make_shared<ConflictingProvider>();
    provider->SetDataIdentifier("D");
    auto container = DataContainerUtility::CreateDataContainer(DictionaryFormatter);
    container->SetupProvider(provider, DictionaryFormatter, SerializationFormat::Json);
    // Setting up the provider attaches exactly one handler to its conflict event, and through it
    // the container hears of conflicts.
    ASSERT_EQ(provider->conflict.Count(), 1u);

    auto alternative = std::make_shared<ConflictingProvider>();
    auto pair = std::make_shared<ProviderPair>();
    pair->current = provider;
    pair->alternative = alternative;
    ConflictingDataProvidersMap conflicts;
    conflicts.Set("", pair);

    // Without a handler nothing happens.
    int used = 0;
    // The container has no handler yet, so none of the three actions may be chosen on the user's
    // behalf. If this call ran the first action, used would be 2 and not 1 at the check below.
    provider->conflict.Invoke(conflicts, [&] { ++used; }, [] {}, [] {});

    ConflictingDataContainersMap received;
    // The map is copied so that it can be examined after the event has ended. Calling useCurrent
    // here must reach the counting action given to the provider's event.
    container->DataConflict().Add([&](const ConflictingDataContainersMap& map, const std::function<void()>& useCurrent,
                                      const std::function<void()>&, const std::function<void()>&) {
        received = map;
        useCurrent();
    });
    provider->conflict.Invoke(conflicts, [&] { ++used; }, [] {}, [] {});
    EXPECT_EQ(used, 1);
    ASSERT_EQ(received.Count(), 1u);
    // This refers into received, so it stays valid only while no further conflict replaces that
    // map.
    const auto& containers = received.At("");
    // The current side is this container itself and not a new one around the same provider. The
    // alternative side is a new container whose provider has taken over this one's formatter and
    // format.
    EXPECT_EQ(containers.CurrentDataContainer, container);
    ASSERT_TRUE(containers.AlternativeDataContainer);
    EXPECT_NE(containers.AlternativeDataContainer, container);
    EXPECT_TRUE(std::dynamic_pointer_cast<DictionaryDataContainer>(containers.AlternativeDataContainer));
    EXPECT_EQ(containers.AlternativeDataContainer->Provider(), alternative);
    EXPECT_EQ(alternative->SerializationFormat(), SerializationFormat::Json);
    EXPECT_TRUE(std::dynamic_pointer_cast<DictionaryContainerFormatter>(alternative->FormatterObject()));

    // The competing copies are initialized alternative first; the first failure stops the walk.
    auto failing = DataContainerUtility::CreateDataContainer(DictionaryFormatter);
    failing->SetupProvider(std::make_shared<ConflictingProvider>(false), DictionaryFormatter, SerializationFormat::Json);
    ConflictingDataContainersMap pairs;
    pairs.Set("a", {container, containers.AlternativeDataContainer});
    // A pair without an alternative still fills two places, so two pairs give four entries, the
    // third of them null.
    pairs.Set("b", {failing, nullptr});
    auto selected = DataContainerUtility::SelectUninitializedDataContainers(pairs);
    ASSERT_EQ(selected.size(), 4u);
    EXPECT_EQ(selected[0], containers.AlternativeDataContainer);
    EXPECT_EQ(selected[1], container);
    EXPECT_EQ(selected[2], nullptr);
    EXPECT_EQ(selected[3], failing);

    // This container could be initialized, but it stands behind the failing one, so it shows
    // whether the walk really stopped.
    auto last = DataContainerUtility::CreateDataContainer(DictionaryFormatter);
    last->SetupProvider(std::make_shared<ConflictingProvider>(), DictionaryFormatter, SerializationFormat::Json);
    selected.push_back(last);
    Answer answer;
    DataContainerUtility::InitializeContainersSequentially(selected, true, [&](bool success) {
        answer = {true, success, {}};
    });
    EXPECT_TRUE(answer.called);
    EXPECT_FALSE(answer.success);
    EXPECT_TRUE(container->IsInitialized());
    EXPECT_TRUE(containers.AlternativeDataContainer->IsInitialized());
    EXPECT_FALSE(last->IsInitialized());

    // Once initialized, only the missing side of a pair is selected.
    EXPECT_TRUE(DataContainerUtility::SelectUninitializedDataContainers(
                    ConflictingDataContainersMap{{"a", {container, containers.AlternativeDataContainer}}})
                    .empty());
}

}  // namespace DataContainerTests
