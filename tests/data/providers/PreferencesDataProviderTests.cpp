/*
 * Drives a provider that keeps dictionary entries in Engine::PlayerPrefs, together with the
 * formatter that holds the same data in memory. Data goes in through the formatter, a save call on
 * the provider moves it to the store, and the tests then read the raw keys, often after closing
 * the store so that the values come from disk. Loading runs the other way: the provider fills a
 * formatter from the stored keys. PlayerPrefs is static state shared by the tests, so the fixture
 * closes it and chooses a new root folder before a test begins. The last test covers the type
 * names from which configuration creates these classes.
 */
#include "data/providers/PreferencesDataProvider.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/formatters/DictionaryProviderFormatter.h"
#include "data/formatters/StringContainerToDictionaryProviderFormatter.h"
#include "data/providers/StorageTypes.h"
#include "framework/diagnostics/ExceptionsTestSupport.h"
#include "framework/FrameworkTypes.h"
#include "framework/utility/ReflectionUtility.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/PlayerPrefs.h"
#include "support/LogCapture.h"

namespace DataTests {
namespace {

using namespace Halvoran::Data;
using Engine::PlayerPrefs;
using Keys = std::vector<std::string>;

// Every test has a preference store of its own under a fresh root folder.
class PreferencesProviderTest : public ::testing::Test {
protected:
    // The store is static and could still be open on an earlier test's folder, so it is closed
    // before the root changes.
    void SetUp() override {
        PlayerPrefs::Close();
        Engine::Runtime::SetRootFolder(root.Path());
    }
    // gtest runs TearDown before it destroys the fixture, so the store is closed by the time root
    // goes away.
    void TearDown() override { PlayerPrefs::Close(); }

    // A provider set up as a container sets it up: identifiers, then the formatter.
    template <typename Formatter = DictionaryContainerFormatter>
    static std::shared_ptr<PreferencesDataProvider> Open(const std::string& profile, std::shared_ptr<Formatter>& formatter,
                                                         const std::string& dataIdentifier = "D") {
        auto provider = std::make_shared<PreferencesDataProvider>();
        provider->SetDataIdentifier(dataIdentifier);
        provider->SetProfileIdentifier(profile);
        provider->SetSerializationFormat(SerializationFormat::Json);
        // The caller and the provider share this one object: what a test pushes into it is what
        // the next save sees, and what a load brings in can be pulled from it.
        formatter = std::make_shared<Formatter>();
        provider->SetFormatterObject(formatter);
        // Starts without a value, so the check below fails both when the callback reports false
        // and when it has not been called by the time Initialize returns.
        std::optional<bool> initialized;
        provider->Initialize([&](bool success) { initialized = success; });
        EXPECT_EQ(initialized, true);
        return provider;
    }

    // The result a callback reports; nullopt when it was not called.
    struct Result {
        std::optional<bool> value;
        // The callback keeps a pointer to this Result, so the Result has to stay in place and
        // outlive the operation it is passed to.
        IDataProvider::Callback Callback() {
            return [this](bool success) { value = success; };
        }
    };

    // Closes the store, so that what follows reads it from disk.
    static void Reopen() { PlayerPrefs::Close(); }

    TestSupport::TempFolder root;
    TestSupport::LogCapture log;
};

// The profile goes before a stored key with '#' between them, and an empty profile adds neither.
// With profile "P", the value "12" is stored under "P#Game-coins" and the list under
// "P#dict_formatter_meta_D", where "D" is the data identifier. The list itself says "Game-coins",
// without the prefix.
TEST_F(PreferencesProviderTest, StoredKeysCarryTheProfileAndTheKeyListHoldsPlainKeys) {
    const struct {
        std::string profile;
        std::string entryKey;
        std::string listKey;
    } cases[] = {{"", "Game-coins", "dict_formatter_meta_D"}, {"P", "P#Game-coins", "P#dict_formatter_meta_D"}};
    // Both rounds use the same store. They don't disturb each other because the second round's
    // names all start with "P#".
    for (const auto& c : cases) {
        SCOPED_TRACE("profile '" + c.profile + "'");
        std::shared_ptr<DictionaryContainerFormatter> formatter;
        auto provider = Open(c.profile, formatter);
        formatter->PushData("Game-coins", "12");
        Result saved;
        provider->SaveProperty("Game-coins", saved.Callback());
        EXPECT_EQ(saved.value, true);
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetString(c.entryKey), "12");
        EXPECT_EQ(PlayerPrefs::GetString(c.listKey), "Game-coins");

        // A new provider over the reopened store finds the entry by its plain key.
        std::shared_ptr<DictionaryContainerFormatter> reader;
        auto reopened = Open(c.profile, reader);
        reopened->LoadAll();
        EXPECT_EQ(reader->PullAllData(), (DataMap{{"Game-coins", "12"}}));
        // Written directly to the store, behind the provider's back. The reader still holds "12"
        // from LoadAll, so "13" can only appear if Load reads the entry again.
        PlayerPrefs::SetString(c.entryKey, "13");
        reopened->Load("Game-coins");
        EXPECT_EQ(reader->PullData("Game-coins"), "13");
    }
}

// Having no keys is expressed by a missing list entry, not by an empty string under the list's
// name.
TEST_F(PreferencesProviderTest, RemovingTheLastKeyDeletesTheKeyListInsteadOfWritingItEmpty) {
    std::shared_ptr<DictionaryContainerFormatter> formatter;
    auto provider = Open("P", formatter);
    formatter->PushAllData(DataMap{{"a", "1"}, {"b", "2"}});
    // An empty callback is accepted: the save does its work and reports to no one.
    provider->SaveAll({});
    EXPECT_EQ(PlayerPrefs::GetString("P#dict_formatter_meta_D"), "a;b");

    // Replacing the contents with an empty map turns both stored keys into removals, which the
    // next full save carries out.
    formatter->PushAllData(DataMap{});
    Result saved;
    provider->SaveAll(saved.Callback());
    EXPECT_EQ(saved.value, true);
    Reopen();
    for (const char* key : {"P#a", "P#b", "P#dict_formatter_meta_D"}) EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    // A successful full save uses up the pending removals, so they are not left over for a later
    // one.
    EXPECT_TRUE(formatter->KeysToRemove().empty());
}

TEST_F(PreferencesProviderTest, APartialSaveDropsARemovedKeyFromTheListAndTheFullSaveDeletesItsEntry) {
    std::shared_ptr<DictionaryContainerFormatter> formatter;
    auto provider = Open("", formatter);
    formatter->PushAllData(DataMap{{"a", "1"}, {"b", "2"}});
    provider->SaveAll({});

    formatter->DeleteKey("b");
    formatter->PushData("a", "one");
    // Saving one key also rewrites the list, which drops "b" while its entry is still in the
    // store. From here a load that follows the list no longer finds "b".
    provider->SaveProperty("a", {});
    EXPECT_EQ(PlayerPrefs::GetString("dict_formatter_meta_D"), "a");
    EXPECT_EQ(PlayerPrefs::GetString("b"), "2") << "the entry waits for the next full save";

    // The list no longer names "b", so the full save depends on the removal that the formatter
    // still remembers. If the partial save had cleared it, the entry would stay behind.
    provider->SaveAll({});
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetString("a"), "one");
}

TEST_F(PreferencesProviderTest, SavingSelectedKeysWritesThemAndListsThem) {
    std::shared_ptr<DictionaryContainerFormatter> formatter;
    auto provider = Open("P", formatter);
    formatter->PushAllData(DataMap{{"a", "1"}, {"b", "2"}, {"c", "3"}});
    Result saved;
    // "b" is in the formatter but not in the request. It is neither written nor listed, since a
    // listed key without an entry would promise data that isn't stored.
    provider->SaveProperties({"a", "c"}, saved.Callback());
    EXPECT_EQ(saved.value, true);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("P#a"), "1");
    EXPECT_FALSE(PlayerPrefs::HasKey("P#b"));
    EXPECT_EQ(PlayerPrefs::GetString("P#c"), "3");
    EXPECT_EQ(PlayerPrefs::GetString("P#dict_formatter_meta_D"), "a;c");
}

TEST_F(PreferencesProviderTest, ProfilesAreEmptyUntilTheySaveAndAreClearedApart) {
    std::shared_ptr<DictionaryContainerFormatter> first;
    auto one = Open("one", first);
    std::shared_ptr<DictionaryContainerFormatter> second;
    auto two = Open("two", second);

    const auto isEmpty = [](IDataProvider& provider, const std::string& profile) {
        // The pair is (success, empty). Without a call of the callback the optional stays empty
        // and compares unequal to any pair, so a missing answer fails the test too.
        std::optional<std::pair<bool, bool>> answer;
        provider.IsProfileEmpty(profile, [&](bool success, bool empty) { answer.emplace(success, empty); });
        return answer;
    };
    // A profile that has not saved anything is a successful answer with empty set, not an error.
    EXPECT_EQ(isEmpty(*one, "never"), std::make_pair(true, true));

    first->PushAllData(DataMap{{"k", "1"}});
    one->SaveAll({});
    // Both profiles use the key "k" and the data identifier "D", so only the prefix keeps "one#k"
    // and "two#k" apart.
    second->PushAllData(DataMap{{"k", "2"}});
    two->SaveAll({});
    // The provider's own profile is "two"; the profile passed in decides which data is looked at.
    EXPECT_EQ(isEmpty(*two, "one"), std::make_pair(true, false));

    // Deleting another profile's data goes by its stored list and leaves this profile's alone.
    Result deleted;
    two->DeleteProfileData("one", deleted.Callback());
    EXPECT_EQ(deleted.value, true);
    EXPECT_EQ(isEmpty(*two, "one"), std::make_pair(true, true));
    EXPECT_FALSE(PlayerPrefs::HasKey("one#k"));
    EXPECT_EQ(PlayerPrefs::GetString("two#k"), "2");
    // Loading through the provider, beyond the raw read above, shows that the key list of "two"
    // survived as well as its entry.
    two->LoadAll();
    EXPECT_EQ(second->PullAllData(), (DataMap{{"k", "2"}}));
}

TEST_F(PreferencesProviderTest, DeleteAllDeletesTheEntriesAndTheListButNotTheFormattersCopy) {
    std::shared_ptr<DictionaryContainerFormatter> formatter;
    auto provider = Open("P", formatter);
    formatter->PushAllData(DataMap{{"a", "1"}, {"b", "2"}});
    provider->SaveAll({});
    Result deleted;
    provider->DeleteAll(deleted.Callback());
    EXPECT_EQ(deleted.value, true);
    Reopen();
    for (const char* key : {"P#a", "P#b", "P#dict_formatter_meta_D"}) EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    // DeleteAll works on the store alone. The formatter still holds both values afterwards, so
    // code that wants them gone from memory has to clear it separately.
    EXPECT_EQ(formatter->PullAllData(), (DataMap{{"a", "1"}, {"b", "2"}}));
}

TEST_F(PreferencesProviderTest, AStringContainersPiecesRoundTripThroughAReopenedStore) {
    // The text exceeds two full pieces whichever way the four-byte character is counted: as two
    // units it gives (Max - 1) + 2 + Max + 4 = 2 * Max + 5, as four bytes 2 * Max + 7.
    constexpr std::size_t Max = StringContainerToDictionaryProviderFormatter::MaxStringLength;
    // Three pieces, with a surrogate pair where the first piece would end.
    const std::string text = std::string(Max - 1, 'a') + "\xF0\x9F\x98\x80" + std::string(Max, 'b') + "tail";

    std::shared_ptr<StringContainerToDictionaryProviderFormatter> formatter;
    auto provider = Open("P", formatter, "save");
    formatter->PushData(text, "save");
    Result saved;
    provider->SaveAll(saved.Callback());
    EXPECT_EQ(saved.value, true);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("P#dict_formatter_meta_save"), "chunk_save_0;chunk_save_1;chunk_save_2");

    std::shared_ptr<StringContainerToDictionaryProviderFormatter> reader;
    auto reopened = Open("P", reader, "save");
    // This formatter has not been given any text, so whatever it returns was joined from the
    // stored pieces.
    reopened->LoadAll();
    // An exact match also shows that the character at the piece boundary was neither split for
    // good nor doubled.
    EXPECT_EQ(reader->PullData(), text);

    // A shorter text deletes the stale pieces at the full save; the empty text deletes them all.
    reader->PushData("short", "save");
    reopened->SaveAll({});
    EXPECT_EQ(PlayerPrefs::GetString("P#dict_formatter_meta_save"), "chunk_save_0");
    EXPECT_FALSE(PlayerPrefs::HasKey("P#chunk_save_1"));
    EXPECT_FALSE(PlayerPrefs::HasKey("P#chunk_save_2"));
    reader->PushData("", "save");
    reopened->SaveAll({});
    Reopen();
    for (const char* key : {"P#chunk_save_0", "P#dict_formatter_meta_save"}) EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
}

TEST_F(PreferencesProviderTest, AFailedWriteOfTheStoreIsAFailedSave) {
    std::shared_ptr<DictionaryContainerFormatter> formatter;
    auto provider = Open("", formatter);
    formatter->PushData("a", "1");
    // Puts "1" on disk first, so that the "2" read at the end can only come from the retried save.
    provider->SaveProperty("a", {});

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(PlayerPrefs::FilePath().c_str(), &other), SQLITE_OK);
    // While this second connection holds the exclusive transaction, the provider's connection
    // cannot write to the database.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    formatter->PushData("a", "2");
    Result saved;
    provider->SaveProperty("a", saved.Callback());
    EXPECT_EQ(saved.value, false);
    // The lock has to go before the retry, which would otherwise fail in the same way.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // The change stayed pending, and the next save writes it.
    Result retried;
    provider->SaveAll(retried.Callback());
    EXPECT_EQ(retried.value, true);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("a"), "2");
}

TEST_F(PreferencesProviderTest, KeysTheListCannotHoldAreRefusedBeforeAnythingIsWritten) {
    std::shared_ptr<DictionaryContainerFormatter> formatter;
    auto provider = Open("", formatter);
    // The key list separates its keys with ';', so "semi;colon" would read back as the two keys
    // "semi" and "colon".
    formatter->PushAllData(DataMap{{"fine", "1"}, {"semi;colon", "2"}});
    const struct {
        const char* operation;
        std::function<void(IDataProvider::Callback)> save;
    } saves[] = {
        {"SaveAll", [&](auto callback) { provider->SaveAll(callback); }},
        {"SaveProperties", [&](auto callback) { provider->SaveProperties({"fine", "semi;colon"}, callback); }},
        {"SaveProperty", [&](auto callback) { provider->SaveProperty("semi;colon", callback); }},
    };
    for (const auto& s : saves) {
        Result saved;
        s.save(saved.Callback());
        EXPECT_EQ(saved.value, false) << s.operation;
    }
    // One error for each of the three ways to save, so the check is not limited to the full save.
    EXPECT_EQ(log.Count(Engine::LogType::Error, "'semi;colon' cannot be stored"), 3);
    Reopen();
    // "fine" is a valid key and was part of two of the requests. Its absence shows that the keys
    // are checked before the first write, not one by one during it.
    EXPECT_FALSE(PlayerPrefs::HasKey("fine"));
    EXPECT_FALSE(PlayerPrefs::HasKey("dict_formatter_meta_D"));
}

// Accepted by SetFormatterObject's parameter type, but without IDictionaryProviderFormatter, which
// the provider needs. Only its type matters here, so the methods do nothing.
class NotAProviderFormatter : public IStringContainerFormatter {
public:
    void PushData(std::string_view, const std::string&) override {}
    std::string PullData() const override { return {}; }
};

TEST_F(PreferencesProviderTest, AFormatterOfTheWrongKindIsRefusedAndTheProviderThenSavesNothing) {
    // The scope collects reported errors in policy.reported, so the test can read the refusal and
    // carry on after it.
    ExceptionsTestSupport::ErrorPolicyScope policy(false);
    PreferencesDataProvider provider;
    provider.SetFormatterObject(std::make_shared<NotAProviderFormatter>());
    ASSERT_EQ(policy.reported.size(), 1u);
    EXPECT_NE(policy.reported[0].find(
                  "Invalid formatter type. Formatter has to implement IDictionaryProviderFormatter interface"),
              std::string::npos);
    // The refused object is not kept under either accessor, which leaves the provider without a
    // formatter; that is why the save below reports false.
    EXPECT_FALSE(provider.Formatter());
    EXPECT_FALSE(provider.FormatterObject());
    Result saved;
    provider.SaveAll(saved.Callback());
    EXPECT_EQ(saved.value, false);
    // There is no result to check: the call only has to return when no formatter is set.
    provider.LoadAll();
}

TEST_F(PreferencesProviderTest, InitializationIsLoggedAndNoEventIsRaised) {
    std::shared_ptr<DictionaryContainerFormatter> formatter;
    auto provider = Open("P", formatter, "local");
    EXPECT_EQ(log.Count(Engine::LogType::Log, "Initialize Dictionary Data Provider with identifier 'local' and profile 'P'"), 1);
    EXPECT_TRUE(provider->IsInitialized());
    EXPECT_TRUE(provider->IsAvailable());

    int raised = 0;
    // The subscriptions are held until the end of the test. If one ended early, its event could be
    // raised below without the counter noticing.
    std::vector<Halvoran::ScopedSubscription> subscriptions;
    subscriptions.push_back(provider->DataUpdated().Subscribe([&] { ++raised; }));
    subscriptions.push_back(provider->PropertyDataUpdated().Subscribe([&](const std::string&) { ++raised; }));
    subscriptions.push_back(provider->WillCheckDataConflict().Subscribe([&] { ++raised; }));
    subscriptions.push_back(provider->DataConflictChecked().Subscribe([&] { ++raised; }));
    subscriptions.push_back(provider->DataUpdateConflict().Subscribe(
        [&](const auto&, const auto&, const auto&, const auto&) { ++raised; }));
    subscriptions.push_back(
        provider->DataConflictResolutionFinished().Subscribe([&](bool, const std::string&) { ++raised; }));
    formatter->PushData("k", "v");
    // A null callback is accepted here and in DeleteAll.
    provider->SaveAll(nullptr);
    provider->LoadAll();
    provider->Load("k");
    provider->DeleteAll(nullptr);
    provider->Deinitialize();
    EXPECT_FALSE(provider->IsInitialized());
    EXPECT_EQ(raised, 0);
}

TEST(StorageTypesTest, ConfigurationNamesCreateTheRightKindsAndNothingElse) {
    // CreateInstance looks types up by name in this shared registry, so the registrations have to
    // come before the first lookup.
    auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
    Halvoran::RegisterFoundationTypes(registry);
    RegisterStorageTypes(registry);
    RegisterStorageTypes(registry);  // a second call changes nothing

    using Halvoran::Utility::ReflectionUtility;
    auto provider = ReflectionUtility::CreateInstance<IDataProvider>("Halvoran.Data.PreferencesDataProvider");
    ASSERT_TRUE(provider);
    EXPECT_TRUE(std::dynamic_pointer_cast<PreferencesDataProvider>(provider));
    // One object has to offer both interfaces: the string side takes the container's text, and the
    // dictionary side gives the provider its pieces.
    auto stringFormatter =
        ReflectionUtility::CreateInstance<IFormatter>("Halvoran.Data.StringContainerToDictionaryProviderFormatter");
    EXPECT_TRUE(std::dynamic_pointer_cast<IStringContainerFormatter>(stringFormatter));
    EXPECT_TRUE(std::dynamic_pointer_cast<IDictionaryProviderFormatter>(stringFormatter));
    auto dictionaryFormatter = ReflectionUtility::CreateInstance<IFormatter>("Halvoran.Data.DictionaryContainerFormatter");
    EXPECT_TRUE(std::dynamic_pointer_cast<IDictionaryContainerFormatter>(dictionaryFormatter));

    // Opened only now, so the count below covers this one lookup. The name is known, but its type
    // is not an IDataProvider, which gives a null result and one reported error.
    ExceptionsTestSupport::ErrorPolicyScope policy(false);
    EXPECT_FALSE(ReflectionUtility::CreateInstance<IDataProvider>("Halvoran.Data.DictionaryContainerFormatter"));
    EXPECT_EQ(policy.reported.size(), 1u);
}

}  // namespace
}  // namespace DataTests
