/*
 * Tests two providers that keep a player's map of strings in PlayFab user data: the plain one
 * stores its JSON text, the compressed one an envelope around it. Text too long for one part runs
 * on from CombinedData into CombinedData_0, _1 and _2. A provider takes its record from a login
 * result, so a test that wants stored data read logs in again before it opens the next provider.
 * One rule recurs: a record that cannot be read still initializes the provider but blocks saving,
 * so the stored text survives.
 */
#include "data/playfab/PlayerDataPlayFabDataProvider.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "base/codec/Base64.h"
#include "base/text/Utf16.h"
#include "data/playfab/PlayFabProviderFixture.h"
#include "platform/engine/PlayerPrefs.h"
#include "data/playfab/PlayerDataPlayFabCompressedDataProvider.h"

namespace PlayFabDataTests {
namespace {

using Halvoran::PlayFab::PlayerDataPlayFabCompressedDataProvider;
using Halvoran::PlayFab::PlayerDataPlayFabDataProvider;
using Plain = PlayerDataPlayFabDataProvider;
using Compressed = PlayerDataPlayFabCompressedDataProvider;
using UserData = std::map<std::string, std::string>;

// A map whose JSON text (compact: {"k":"<value>"}) is exactly length characters long.
DataMap MapOfTextLength(std::size_t length) {
    DataMap map;
    // The eight characters taken off are the JSON around the value, six before it and two after.
    // An x needs no escaping, so text and value lengths stay in step. A length below 8 would wrap
    // around, since std::size_t is unsigned.
    map.Set("k", std::string(length - 8, 'x'));
    return map;
}

// Printable text that gzip cannot shrink much, so that the envelope needs several parts.
std::string Incompressible(std::size_t length, unsigned seed = 7) {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // A fixed seed gives the same text on each run, so part counts and sizes do not vary.
    std::mt19937 random(seed);
    std::string text(length, ' ');
    // The - 1 leaves out the array's terminating zero, so the index runs over the 62 letters and
    // digits.
    for (auto& c : text) c = alphabet[random() % (sizeof(alphabet) - 1)];
    return text;
}

// Inflates a gzip stream with zlib directly, apart from the code under test.
std::string Gunzip(const std::vector<std::uint8_t>& stream) {
    z_stream z{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of the zlib
    // format.
    EXPECT_EQ(inflateInit2(&z, 16 + MAX_WBITS), Z_OK);
    std::string out;
    std::vector<char> block(1 << 16);
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    int status = Z_OK;
    // Each pass yields up to 65536 bytes. A whole stream ends the loop with Z_STREAM_END; a
    // truncated one ends it too, since inflate returns Z_BUF_ERROR once it can make no progress,
    // and the status check below then fails.
    while (status == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(block.data());
        z.avail_out = static_cast<uInt>(block.size());
        status = inflate(&z, Z_NO_FLUSH);
        out.append(block.data(), block.size() - z.avail_out);
    }
    inflateEnd(&z);
    EXPECT_EQ(status, Z_STREAM_END);
    return out;
}

// Puts the envelope text together as a read does, stopping at the first missing key. A record
// without CombinedData makes at() throw.
std::string Joined(const UserData& stored) {
    std::string text = stored.at("CombinedData");
    for (const char* key : {"CombinedData_0", "CombinedData_1", "CombinedData_2"}) {
        if (!stored.contains(key)) break;
        text += stored.at(key);
    }
    return text;
}

// --- The record's parts ---------------------------------------------------------------------

struct SplitCase {
    std::size_t length;
    std::vector<std::size_t> parts;  // lengths of CombinedData, CombinedData_0, ...
};

TEST(PlayerDataSplitTest, PartsAreFullButTheLastAndStaleOnesAreRemoved) {
    const SplitCase cases[] = {
        {10, {10}},
        {275000, {275000}},
        {275001, {275000, 1}},
        {700000, {275000, 275000, 150000}},
        {1100000, {275000, 275000, 275000, 275000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const auto update = Plain::Split(std::string(c.length, 'a'));
        ASSERT_TRUE(update);
        std::vector<std::size_t> parts;
        for (const std::string key : {"CombinedData", "CombinedData_0", "CombinedData_1", "CombinedData_2"}) {
            if (update->Data.contains(key)) parts.push_back(update->Data.at(key).size());
        }
        EXPECT_EQ(parts, c.parts);
        EXPECT_EQ(update->Data.size(), c.parts.size());
        // One part leaves the keys with index 0, 1 and 2 to remove; three parts, as for 700000
        // characters, leave index 2; four parts leave none, because the loop starts at 3.
        std::vector<std::string> removed;
        for (std::size_t index = c.parts.size() - 1; index < 3; ++index) removed.push_back(Plain::PartKey(int(index)));
        EXPECT_EQ(update->KeysToRemove, removed);
    }
    // Four parts are all a read takes back: a longer text is not split at all.
    EXPECT_FALSE(Plain::Split(std::string(1100001, 'a')));
}

TEST(PlayerDataSplitTest, ACutNeverSplitsACharacter) {
    // U+1F600 is two UTF-16 units (four bytes); it would straddle the end of the first part.
    const std::string text = std::string(274999, 'a') + "\xF0\x9F\x98\x80" + "b";
    const auto update = Plain::Split(text);
    ASSERT_TRUE(update);
    EXPECT_EQ(update->Data.at("CombinedData"), std::string(274999, 'a'));
    // The literal is in two pieces because a hex escape runs on over following hex digits: the b
    // would be read as part of it.
    EXPECT_EQ(update->Data.at("CombinedData_0"), "\xF0\x9F\x98\x80" "b");
}

// --- Reading from the login ------------------------------------------------------------------

struct LoginCase {
    const char* name;
    UserData stored;
    std::optional<bool> initialized;
    DataMap map;
    bool unreadable;
};

class PlayerDataProviderTest : public PlayFabProviderTest {};

TEST_F(PlayerDataProviderTest, ReadsTheRecordFromTheLoginResult) {
    // In the joined case the cuts fall inside the JSON, so no part parses alone; together they
    // make {"a":"1","b":"2"}. In the case with a missing part, CombinedData_0 is absent, so the
    // garbage under CombinedData_1 is not reached and cannot spoil the text.
    const LoginCase cases[] = {
        {"no record", {}, true, {}, false},
        {"one part", {{"CombinedData", R"({"a":"1","b":"2"})"}}, true, {{"a", "1"}, {"b", "2"}}, false},
        {"parts joined", {{"CombinedData", R"({"a":)"}, {"CombinedData_0", R"("1",)"}, {"CombinedData_1", R"("b":"2"})"}},
         true, {{"a", "1"}, {"b", "2"}}, false},
        {"reading stops at a missing part", {{"CombinedData", R"({"a":"1"})"}, {"CombinedData_1", "garbage"}}, true,
         {{"a", "1"}}, false},
        // A record that cannot be read initializes the provider with nothing in it; the container's
        // load reports the record.
        {"empty record", {{"CombinedData", ""}}, true, {}, true},
        {"not JSON", {{"CombinedData", "{nope"}}, true, {}, true},
        {"not an object", {{"CombinedData", "[1,2]"}}, true, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewRun();
        // The result of this first login predates the record, so the login has to be repeated once
        // the record is stored.
        LogIn(c.name);
        if (!c.stored.empty()) StoreUserData(c.stored);
        LogIn(c.name);  // the record the login result carries
        log.Clear();

        std::optional<bool> ok;
        auto provider = Open<Plain>(ok);
        EXPECT_EQ(ok, c.initialized);
        EXPECT_EQ(provider->IsInitialized(), c.initialized.value_or(false));
        EXPECT_EQ(provider->IsDataUnreadable(), c.unreadable);
        if (c.initialized == true) {
            EXPECT_EQ(Loaded(provider), c.map);
        }
        if (c.unreadable) {
            EXPECT_EQ(provider->UnreadableStoredText(), c.stored.at("CombinedData"));
        }
        EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());

        // Unreadable data on the backend is never overwritten by this provider.
        Result canSave;
        provider->CanSave(canSave.Callback());
        EXPECT_EQ(canSave.value, !c.unreadable);
    }
}

TEST_F(PlayerDataProviderTest, ALoginWithoutUserDataFailsTheRead) {
    // The login service always asks for user data; a login result without it is one of another
    // caller, taken from the service here as if it had been its own.
    auto result = std::make_shared<Halvoran::PlayFab::LoginResult>();
    result->SetIsSuccessful(true);
    result->SetPlayFabLoginResult(std::make_shared<const ::PlayFab::ClientModels::LoginResult>());
    auto provider = Make<Plain>();
    Result initialized;
    provider->Initialize(initialized.Callback());
    // Raising the event directly hands the provider this result without a request by the login
    // service. The provider must have subscribed in Initialize, and the failure reaches the
    // callback within this call.
    login->LoginSucceeded().Invoke(result);
    EXPECT_EQ(initialized.value, false);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "The login result carries no user data for provider D."), 1);
}

TEST_F(PlayerDataProviderTest, InitializationWaitsForTheLoginAndAnswersEveryCallerOnce) {
    auto provider = Make<Plain>();
    Result first, second;
    provider->Initialize(first.Callback());
    // The second call starts no second read: it logs the warning and its callback joins the first
    // one in waiting.
    provider->Initialize(second.Callback());
    Settle();
    EXPECT_EQ(first.calls + second.calls, 0) << "no login yet";
    EXPECT_EQ(log.Count(Engine::LogType::Warning,
                        "Redundant call to initialization of PlayerDataPlayFabDataProvider. Initialization in progress."),
              1);
    Result canSave;
    provider->CanSave(canSave.Callback());
    EXPECT_EQ(canSave.value, false);

    LogIn();
    EXPECT_EQ(first.value, true);
    EXPECT_EQ(second.value, true);
    EXPECT_EQ(first.calls + second.calls, 2);
    EXPECT_EQ(log.Count("PlayerDataPlayFabDataProvider LoginSucceeded. Get files for provider D."), 1);

    Result third;
    provider->Initialize(third.Callback());
    EXPECT_EQ(third.value, true);
    EXPECT_EQ(log.Count(Engine::LogType::Warning,
                        "Redundant call to initialization of PlayerDataPlayFabDataProvider. Provider already initialized."),
              1);
    // A provider reads once: later logins do not refresh its map.
    ASSERT_EQ(Save(provider, {{"a", "1"}}), true);
    StoreUserData({{"CombinedData", R"({"other":"device"})"}});
    LogIn();
    EXPECT_EQ(Loaded(provider), (DataMap{{"a", "1"}}));
}

TEST_F(PlayerDataProviderTest, DeinitializeWhileWaitingAnswersFalseAndIgnoresTheLaterLogin) {
    auto provider = Make<Plain>();
    Result waiting;
    provider->Initialize(waiting.Callback());
    // Deinitialize answers the waiting callback itself. The count of one after the login shows
    // that it is not called a second time.
    provider->Deinitialize();
    EXPECT_EQ(waiting.value, false);
    LogIn();
    EXPECT_FALSE(provider->IsInitialized());
    EXPECT_EQ(waiting.calls, 1);
    EXPECT_EQ(Initialize(provider), true) << "a new initialization reads the logged-in player's data";
}

TEST_F(PlayerDataProviderTest, UseBeforeInitializationWarnsAndGivesNothing) {
    auto provider = Make<Compressed>();
    struct Use {
        const char* warning;
        std::function<void()> call;
    };
    const Use uses[] = {
        {"Trying to access data in PlayerDataPlayFabDataProvider before it was initialized.",
         [&] { EXPECT_EQ(provider->GetString("a"), ""); }},
        {"Trying to set data in PlayerDataPlayFabDataProvider before it was initialized.",
         [&] { provider->SetString("a", "1"); }},
        {"Trying to modify data in PlayerDataPlayFabDataProvider before it was initialized.",
         [&] { provider->DeleteKey("a"); }},
        {"Trying to access data in PlayerDataPlayFabDataProvider before it was initialized.",
         [&] { EXPECT_TRUE(Loaded(provider).Empty()); }},
        {"Trying to access data in PlayerDataPlayFabDataProvider before it was initialized.",
         [&] { EXPECT_EQ(Save(provider, {{"a", "1"}}), false); }},
    };
    for (const auto& use : uses) {
        // Three of the uses log the same text, so the count has to start from zero for each.
        log.Clear();
        use.call();
        EXPECT_EQ(log.Count(Engine::LogType::Warning, use.warning), 1) << use.warning;
    }
    EXPECT_EQ(CallCount("UpdateUserData"), 0);
}

TEST_F(PlayerDataProviderTest, ALongRecordRoundTripsThroughItsParts) {
    LogIn();
    std::optional<bool> ok;
    auto provider = Open<Plain>(ok);
    ASSERT_EQ(ok, true);
    ASSERT_EQ(Save(provider, MapOfTextLength(700000)), true);

    const UserData stored = StoredUserData();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored.at("CombinedData").size(), 275000u);
    EXPECT_EQ(stored.at("CombinedData_0").size(), 275000u);
    EXPECT_EQ(stored.at("CombinedData_1").size(), 150000u);

    // A shorter save removes the parts it no longer needs, in the same update.
    ASSERT_EQ(Save(provider, MapOfTextLength(275001)), true);
    EXPECT_EQ(StoredUserData().size(), 2u);

    NewRun();
    LogIn();
    auto reader = Open<Plain>(ok);
    ASSERT_EQ(ok, true);
    EXPECT_EQ(Loaded(reader), MapOfTextLength(275001));
}

TEST_F(PlayerDataProviderTest, ARecordTooLongToReadBackIsRefusedAndTheStoredOneKept) {
    LogIn();
    std::optional<bool> ok;
    auto provider = Open<Plain>(ok);
    ASSERT_EQ(Save(provider, {{"a", "1"}}), true);
    ::PlayFab::LocalTitle::ClearCalls();

    // The limit is four parts of 275000 characters. The refusal comes before a request is sent, so
    // the small record stays whole, with no partial write.
    EXPECT_EQ(Save(provider, MapOfTextLength(1100001)), false);
    EXPECT_EQ(CallCount("UpdateUserData"), 0);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "is 1100001 characters long; at most 1100000 fit. Nothing was saved."),
              1);
    EXPECT_EQ(StoredUserData(), (UserData{{"CombinedData", R"({"a":"1"})"}}));
    EXPECT_EQ(Save(provider, MapOfTextLength(1100000)), true) << "the largest record that reads back is stored";
}

TEST_F(PlayerDataProviderTest, EverySaveSendsTheWholeMapAndAFailedOneIsSentAgainNextTime) {
    LogIn();
    std::optional<bool> ok;
    auto provider = Open<Plain>(ok);
    ASSERT_EQ(Save(provider, {{"a", "1"}, {"b", "2"}}), true);

    // Changing b through the formatter and saving that one key still sends a, since the record is
    // one JSON text and cannot be updated by entry.
    auto formatter = provider->Formatter();
    formatter->SetData("b", "changed");
    Result one;
    provider->SaveProperty("b", one.Callback());
    Settle();
    EXPECT_EQ(one.value, true);
    EXPECT_EQ(StoredUserData().at("CombinedData"), R"({"a":"1","b":"changed"})");

    ::PlayFab::LocalTitle::FailNext("UpdateUserData", Error(::PlayFab::PlayFabErrorCode::ConnectionError, "offline"));
    EXPECT_EQ(Save(provider, {{"a", "offline"}}), false);
    EXPECT_EQ(Loaded(provider), (DataMap{{"a", "offline"}})) << "the map stays in memory";
    // No data is handed over here: the retry sends what the failed save left in memory. That save
    // replaced the whole map, so b is gone from the record too.
    Result retry;
    provider->SaveProperties({"a"}, retry.Callback());
    Settle();
    EXPECT_EQ(retry.value, true);
    EXPECT_EQ(StoredUserData().at("CombinedData"), R"({"a":"offline"})");
}

TEST_F(PlayerDataProviderTest, DeleteProfileDataRemovesTheRecordButNotTheMapInMemory) {
    LogIn();
    std::optional<bool> ok;
    auto provider = Open<Plain>(ok);
    ASSERT_EQ(Save(provider, MapOfTextLength(600000)), true);
    StoreUserData({{"unrelated", "kept"}});

    Result deleted;
    provider->DeleteProfileData("any", deleted.Callback());
    Settle();
    EXPECT_EQ(deleted.value, true);
    EXPECT_EQ(StoredUserData(), (UserData{{"unrelated", "kept"}}));
    EXPECT_EQ(provider->GetString("k").size(), 600000u - 8);
}

TEST_F(PlayerDataProviderTest, ProfileQuestionsAreAnsweredAsNotSupported) {
    LogIn();
    std::optional<bool> ok;
    auto provider = Open<Plain>(ok);
    // Starts empty, so the comparison below also fails if the callback is not called, or not
    // before IsProfileEmpty returns. The first false means that the question failed, so the second
    // says nothing about the profile.
    std::optional<std::pair<bool, bool>> answer;
    provider->IsProfileEmpty("p", [&answer](bool success, bool empty) { answer = {success, empty}; });
    EXPECT_EQ(answer, std::make_pair(false, false));
    EXPECT_EQ(log.Count(Engine::LogType::Error, "Profile not supported"), 1);
}

// --- The compressed envelope -----------------------------------------------------------------

class CompressedProviderTest : public PlayFabProviderTest {
protected:
    // The compression setting is static and outlives a test. Without the reset, a test that turned
    // it off would leave it off for those after it.
    void TearDown() override {
        Compressed::ResetCompressionSupport();
        PlayFabProviderTest::TearDown();
    }
};

TEST_F(CompressedProviderTest, StoresTheGzippedBase64MapInAnEnvelopeSplitIntoParts) {
    LogIn();
    std::optional<bool> ok;
    auto provider = Open<Compressed>(ok);
    ASSERT_EQ(ok, true);
    DataMap map;
    // 62 symbols carry just under 6 bits each, so 600000 of them stay near 446000 bytes after gzip
    // and come to about 595000 characters in Base64, more than two parts of 275000.
    map.Set("Game-progress", Incompressible(600000));
    map.Set("Game-flags", std::string(1000, 'f'));
    ASSERT_EQ(Save(provider, map), true);
    EXPECT_EQ(log.Count(Engine::LogType::Log, "Compressing request data. Data size after compression is"), 1);

    const UserData stored = StoredUserData();
    EXPECT_TRUE(stored.contains("CombinedData_0")) << "the envelope is longer than one part";
    const DataMap envelope = Halvoran::PlayFab::PlayFabLoginDataProvider::ReadMap(Joined(stored));
    ASSERT_EQ(envelope.Count(), 2u);
    // The entries are checked by position, so the order ENC before DATA is part of the format. The
    // flag is the text True, not a JSON boolean.
    EXPECT_EQ(envelope.KeyAt(0), "ENC");
    EXPECT_EQ(envelope.ValueAt(0), "True");
    EXPECT_EQ(envelope.KeyAt(1), "DATA");
    const auto gzip = Halvoran::Codec::Base64::Decode(envelope.ValueAt(1));
    EXPECT_EQ(Gunzip(gzip), Halvoran::PlayFab::PlayFabLoginDataProvider::WriteMap(map));

    NewRun();
    LogIn();
    auto reader = Open<Compressed>(ok);
    ASSERT_EQ(ok, true);
    EXPECT_EQ(Loaded(reader), map);
}

TEST_F(CompressedProviderTest, EachProviderReadsTheOthersRecord) {
    LogIn();
    std::optional<bool> ok;
    ASSERT_EQ(Save(Open<Plain>(ok), {{"a", "1"}}), true);
    NewRun();
    LogIn();
    auto compressed = Open<Compressed>(ok);
    ASSERT_EQ(ok, true);
    EXPECT_EQ(Loaded(compressed), (DataMap{{"a", "1"}})) << "a plain map is taken as it is";

    ASSERT_EQ(Save(compressed, {{"a", "2"}}), true);
    NewRun();
    LogIn();
    // The plain provider does not unwrap the envelope: it sees two ordinary entries named ENC and
    // DATA, and the saved key a is not among them.
    auto plain = Open<Plain>(ok);
    ASSERT_EQ(ok, true);
    const DataMap envelope = Loaded(plain);
    ASSERT_EQ(envelope.Count(), 2u);
    EXPECT_EQ(*envelope.Find("ENC"), "True");
    EXPECT_TRUE(envelope.ContainsKey("DATA"));
}

TEST_F(CompressedProviderTest, WithoutCompressionTheEnvelopeCarriesThePlainMap) {
    Compressed::ResetCompressionSupport(false);
    LogIn();
    std::optional<bool> ok;
    auto provider = Open<Compressed>(ok);
    ASSERT_EQ(Save(provider, {{"a", "1"}}), true);
    // DATA is the map's JSON text held as a JSON string, hence the escaped quotes: a reader parses
    // the record once for the envelope and DATA again for the map.
    EXPECT_EQ(StoredUserData().at("CombinedData"), R"({"ENC":"False","DATA":"{\"a\":\"1\"}"})");

    NewRun();
    LogIn();
    auto reader = Open<Compressed>(ok);
    ASSERT_EQ(ok, true);
    EXPECT_EQ(Loaded(reader), (DataMap{{"a", "1"}}));
}

TEST_F(CompressedProviderTest, ACompressedRecordOnAPlatformWithoutCompressionIsKeptUntouched) {
    LogIn();
    std::optional<bool> ok;
    ASSERT_EQ(Save(Open<Compressed>(ok), {{"a", "1"}}), true);
    const UserData before = StoredUserData();

    Compressed::ResetCompressionSupport(false);
    NewRun();
    LogIn();
    auto provider = Open<Compressed>(ok);
    EXPECT_EQ(ok, true);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "Data encrypted when not supported"), 1);
    EXPECT_TRUE(Loaded(provider).Empty());
    // The empty map in memory must not replace a record that a platform with compression can still
    // read, so the save is refused.
    EXPECT_EQ(Save(provider, {{"a", "lost"}}), false);
    EXPECT_EQ(StoredUserData(), before);
}

TEST_F(CompressedProviderTest, EnvelopesThatCannotBeReadAreMarkedUnreadable) {
    LogIn();
    std::optional<bool> ok;
    ASSERT_EQ(Save(Open<Compressed>(ok), {{"a", "1"}}), true);
    const std::string data = Halvoran::PlayFab::PlayFabLoginDataProvider::ReadMap(StoredUserData().at("CombinedData"))
                                 .At("DATA");
    auto gzip = Halvoran::Codec::Base64::Decode(data);
    // The gzip trailer is eight bytes, a checksum and a length, so the compressed data itself is
    // complete and it is the end of the stream that is missing.
    gzip.resize(gzip.size() - 8);  // without the trailer the stream ends early
    const std::string cut = Halvoran::Codec::Base64::Encode(gzip);
    struct Case {
        std::string record;
        bool readable;
    };
    // The flag is matched without regard to case. Records are pasted together as text, which works
    // because Base64 has no characters that JSON must escape. The unreadable ones fail at
    // different steps: the flag, the missing DATA, the Base64 or the gzip stream.
    const Case cases[] = {
        {R"({"ENC":"tRuE","DATA":")" + data + R"("})", true},
        {R"({"ENC":"FALSE","DATA":"{\"a\":\"1\"}"})", true},
        {R"({"ENC":"maybe","DATA":"{}"})", false},
        {R"({"ENC":"False"})", false},
        {R"({"ENC":"True","DATA":"not base64!"})", false},
        {R"({"ENC":"True","DATA":")" + cut + R"("})", false},
        {R"({"ENC":"True","DATA":"aGVsbG8="})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        StoreUserData({{"CombinedData", c.record}});
        NewRun();
        LogIn();
        auto provider = Open<Compressed>(ok);
        EXPECT_EQ(ok, true);
        EXPECT_EQ(provider->IsDataUnreadable(), !c.readable);
        if (c.readable) {
            EXPECT_EQ(Loaded(provider), (DataMap{{"a", "1"}}));
        }
    }
}

}  // namespace
}  // namespace PlayFabDataTests

namespace PlayFabDataTests {
namespace {

// A record that lost its entries looks like a new player's; only the device that saved entries
// for this player may call it damaged.
TEST_F(CompressedProviderTest, AnEmptyRecordIsDamagedOnlyWhereEntriesWereSavedForThatPlayer) {
    LogIn();
    std::optional<bool> ok;
    // A new player: nothing stored, nothing said.
    auto fresh = Open<Compressed>(ok);
    ASSERT_EQ(ok, true);
    EXPECT_FALSE(fresh->IsDataUnreadable());
    // Saving entries leaves a mark on this device, which the next opening compares with the
    // logged-in player.
    ASSERT_EQ(Save(fresh, {{"a", "1"}}), true);

    // An object without entries is valid JSON and would otherwise pass for a new player's. NewRun
    // leaves the device mark in place, and the mark is what turns the empty record into an
    // unreadable one.
    StoreUserData({{"CombinedData", "{}"}});
    NewRun();
    LogIn();
    auto emptied = Open<Compressed>(ok);
    EXPECT_EQ(ok, true);
    EXPECT_TRUE(emptied->IsDataUnreadable());
    EXPECT_EQ(emptied->UnreadableStoredText(), "{}");
    EXPECT_EQ(Save(emptied, {{"a", "new"}}), false);
    EXPECT_EQ(StoredUserData().at("CombinedData"), "{}");

    // Another player on this device, and the same player after a save of an empty set: quiet.
    ::Engine::PlayerPrefs::SetString(std::string(Compressed::SavedEntriesKeyPrefix) + "D", "someone else");
    NewRun();
    LogIn();
    auto other = Open<Compressed>(ok);
    EXPECT_FALSE(other->IsDataUnreadable());
    ASSERT_EQ(Save(other, {}), true);
    NewRun();
    LogIn();
    EXPECT_FALSE(Open<Compressed>(ok)->IsDataUnreadable());
}

}  // namespace
}  // namespace PlayFabDataTests
