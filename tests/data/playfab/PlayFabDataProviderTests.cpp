/*
 * Drives the PlayFab data providers against the local title and checks two things: the sequence of
 * backend calls that a load or save makes, and what a later run can still read. A save to an
 * entity file goes through InitiateFileUploads, SimplePutCall and FinalizeFileUploads, so several
 * tests fail or cut off one of these steps and then save again. NewRun stands for a restart: it
 * replaces login and dataService, so LogIn and a newly opened provider must follow it before
 * stored data can be read back. Backend answers are awaited with Settle before their results are
 * checked.
 */
#include "data/playfab/PlayFabDataProvider.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/playfab/ConversionFromFilePlayFabDataProvider.h"
#include "data/playfab/PlayFabProviderFixture.h"
#include "data/playfab/PlayerDataPlayFabCompressedDataProvider.h"
#include "data/playfab/PlayerDataPlayFabDataProvider.h"
#include "platform/playfab/PlayFabDataAPI.h"
#include "platform/playfab/PlayFabHttp.h"

namespace PlayFabDataTests {
namespace {

using Halvoran::PlayFab::ConversionFromFilePlayFabDataProvider;
using Halvoran::PlayFab::PlayFabDataProvider;
using Calls = std::vector<std::string>;
using ::PlayFab::LocalTitle;

class EntityFileProviderTest : public PlayFabProviderTest {
protected:
    ::PlayFab::DataModels::EntityKey Entity() const {
        // The key comes from the current login, so LogIn must have succeeded before
        // LeaveUploadOpen or StoreFile is used.
        const auto entity = login->EntityKey();
        return {entity->Id, entity->Type};
    }
    // Opens an upload of the file and leaves it open, as a run cut short after initiating would.
    void LeaveUploadOpen(const std::string& fileName) {
        // The callback writes to this local by reference, so Settle has to deliver the answer
        // before the function returns. No error callback is passed: if the initiation fails,
        // opened simply stays false and the assertion reports it.
        bool opened = false;
        ::PlayFab::PlayFabDataAPI::InitiateFileUploads(
            {Entity(), {fileName}}, [&opened](const auto&) { opened = true; }, {});
        Settle();
        ASSERT_TRUE(opened);
    }
    // Writes a file's content straight through the data API.
    void StoreFile(const std::string& fileName, const std::string& content) {
        // The put needs the address from the first answer, so the calls cannot be issued together;
        // each Settle lets one finish before the next begins. The content becomes the stored file
        // on finalizing, which is why that answer is the one asserted.
        std::string address;
        ::PlayFab::PlayFabDataAPI::InitiateFileUploads(
            {Entity(), {fileName}}, [&address](const auto& r) { address = r.UploadDetails.at(0).UploadUrl; }, {});
        Settle();
        ::PlayFab::PlayFabHttp::SimplePutCall(address, {content.begin(), content.end()}, {}, {});
        Settle();
        bool finalized = false;
        ::PlayFab::PlayFabDataAPI::FinalizeFileUploads(
            {Entity(), {fileName}}, [&finalized](const auto&) { finalized = true; }, {});
        Settle();
        ASSERT_TRUE(finalized);
    }
    int sharedFailures = 0;
    // Listens on the dataService of the current run. NewRun creates another service without this
    // handler, so a test that restarts first must call this after NewRun. Calling it twice in one
    // run would count each failure twice.
    void CountSharedFailures() {
        dataService->SharedFailure().Add([this](const ::PlayFab::PlayFabError&) { ++sharedFailures; });
    }
};

TEST_F(EntityFileProviderTest, FileNamesFollowTheDataAndProfileIdentifiers) {
    // The name is "data_provider_", the data identifier, an underscore and the profile. An empty
    // profile keeps the last underscore, which is why other tests store to "data_provider_D_".
    EXPECT_EQ(PlayFabDataService::GetDataProviderFileName("Cloud", "P1"), "data_provider_Cloud_P1");
    EXPECT_EQ(PlayFabDataService::GetDataProviderFileName("Cloud", ""), "data_provider_Cloud_");
    auto provider = Make<PlayFabDataProvider>("Cloud", "P2");
    EXPECT_EQ(PlayFabDataService::GetDataProviderFileName(*provider), "data_provider_Cloud_P2");
}

TEST_F(EntityFileProviderTest, APlayerWithoutAFileStartsWithAnEmptyMap) {
    LogIn();
    std::optional<bool> ok;
    auto provider = Open<PlayFabDataProvider>(ok);
    // A missing file counts as a successful load without data, so a new player can go on to save;
    // a failed file list, by contrast, gives false.
    EXPECT_EQ(ok, true);
    EXPECT_TRUE(Loaded(provider).Empty());
    EXPECT_EQ(log.Count("PlayFab file for provider 'D' does not exist."), 1);
    EXPECT_EQ(provider->EntityKey(), login->EntityKey()) << "the file belongs to the logged-in player";
}

TEST_F(EntityFileProviderTest, TheFileIsReplacedOnEverySaveAndReadAfterARestart) {
    LogIn();
    std::optional<bool> ok;
    auto provider = Open<PlayFabDataProvider>(ok, "D", "P1");
    ASSERT_EQ(Save(provider, {{"a", "1"}}), true);
    EXPECT_EQ(Calls(LocalTitle::Calls()).back(), "FinalizeFileUploads");
    EXPECT_EQ(log.Count("PlayFab file 'data_provider_D_P1' upload success."), 1);
    ASSERT_EQ(Save(provider, {{"a", "2"}, {"b", "3"}}), true);

    NewRun();
    LogIn();
    auto reader = Open<PlayFabDataProvider>(ok, "D", "P1");
    ASSERT_EQ(ok, true);
    EXPECT_EQ(Loaded(reader), (DataMap{{"a", "2"}, {"b", "3"}}));
    // Without a prefix, {"a":"2","b":"3"} is 17 characters long. The expected 23 leaves 6 more, or
    // 3 for each of the two keys, as a prefix such as "P1_" would add.
    EXPECT_EQ(log.Count(R"(PlayFabDataProvider LoginSucceeded. Received save file for provider D. File size is '23')"), 1)
        << "the file holds the storage keys, with the profile's prefix";
}

TEST_F(EntityFileProviderTest, AnUploadLeftOpenByAnEarlierRunIsAbortedAndTheSaveRestarted) {
    LogIn();
    LeaveUploadOpen("data_provider_D_");
    NewRun();
    CountSharedFailures();
    LogIn();
    std::optional<bool> ok;
    auto provider = Open<PlayFabDataProvider>(ok);
    // Drops the calls made by the login and the load, so the list compared below holds those of
    // the save alone.
    LocalTitle::ClearCalls();

    Result saved;
    // Done by hand because Save returns the value but not the number of callbacks. Here the count
    // matters: the upload starts twice, yet the caller must hear of it once.
    provider->Formatter()->SetAllData({{"a", "1"}});
    provider->SaveAll(saved.Callback());
    Settle();
    EXPECT_EQ(saved.value, true);
    EXPECT_EQ(saved.calls, 1);
    // The first initiation is refused because the old upload is still pending. The abort clears
    // it, and the second initiation leads on to the put and the finalize.
    EXPECT_EQ(LocalTitle::Calls(), (Calls{"InitiateFileUploads", "AbortFileUploads", "InitiateFileUploads",
                                          "SimplePutCall", "FinalizeFileUploads"}));
    EXPECT_EQ(log.Count("PlayFab abort upload when pending and restart."), 1);
    // A pending upload that the restart gets past is not a failure to the rest of the application,
    // so it must not reach SharedFailure.
    EXPECT_EQ(sharedFailures, 0);
}

TEST_F(EntityFileProviderTest, AnUploadThatStaysPendingGivesUpAfterBoundedRestarts) {
    LogIn();
    CountSharedFailures();
    std::optional<bool> ok;
    auto provider = Open<PlayFabDataProvider>(ok);
    // Stores a known value first, so that the end of the test can tell an untouched file from a
    // missing or overwritten one.
    ASSERT_EQ(Save(provider, {{"a", "1"}}), true);
    LocalTitle::ClearCalls();

    // Every initiation finds the file busy, as when another device keeps uploading it.
    LocalTitle::FailNext("InitiateFileUploads",
                         Error(::PlayFab::PlayFabErrorCode::EntityFileOperationPending, "pending"), 100);
    EXPECT_EQ(Save(provider, {{"a", "2"}}), false);
    // The first attempt is not a restart, hence the extra one. Were the limit 3, there would be 4
    // initiations and 3 aborts: the last refusal ends the save without another abort.
    EXPECT_EQ(CallCount("InitiateFileUploads"), 1 + PlayFabDataService::MaxPendingUploadRestarts);
    EXPECT_EQ(CallCount("AbortFileUploads"), PlayFabDataService::MaxPendingUploadRestarts);
    // The refusals that led to a restart stay silent; the one that ends the save is shared and
    // logged.
    EXPECT_EQ(sharedFailures, 1);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "PlayFab initiate file upload error: '"), 1);

    NewRun();
    LogIn();
    EXPECT_EQ(Loaded(Open<PlayFabDataProvider>(ok)), (DataMap{{"a", "1"}})) << "the stored file is untouched";
}

TEST_F(EntityFileProviderTest, OverlappingSavesOfOneFileRunOneAfterTheOther) {
    LogIn();
    std::optional<bool> ok;
    auto provider = Open<PlayFabDataProvider>(ok);
    auto formatter = provider->Formatter();
    LocalTitle::ClearCalls();

    Result first, second;
    formatter->SetAllData({{"a", "1"}});
    provider->SaveAll(first.Callback());
    // Settle here would finish the first save and leave nothing to overlap. A single Pump gets it
    // under way, so the second SaveAll arrives in the middle of it.
    Pump();  // the first upload is open on the backend
    formatter->SetAllData({{"a", "2"}});
    provider->SaveAll(second.Callback());
    Settle();
    EXPECT_EQ(first.value, true);
    EXPECT_EQ(second.value, true);
    EXPECT_EQ(CallCount("AbortFileUploads"), 0) << "neither aborts the other";
    // The second initiation must come after the first finalize. If it came earlier, it would find
    // the file pending and abort the upload that is still running.
    EXPECT_EQ(LocalTitle::Calls(), (Calls{"InitiateFileUploads", "SimplePutCall", "FinalizeFileUploads",
                                          "InitiateFileUploads", "SimplePutCall", "FinalizeFileUploads"}));

    NewRun();
    LogIn();
    EXPECT_EQ(Loaded(Open<PlayFabDataProvider>(ok)), (DataMap{{"a", "2"}}));
}

TEST_F(EntityFileProviderTest, FailedStepsOfASaveReportFalse) {
    LogIn();
    CountSharedFailures();
    std::optional<bool> ok;
    auto provider = Open<PlayFabDataProvider>(ok);
    struct Case {
        const char* call;
        const char* logged;
        int sharedFailures;
    };
    // The two File API calls also raise SharedFailure when they fail. A failed put shows only in
    // the log and in the callback of the save, so its expected count is 0.
    const Case cases[] = {
        {"InitiateFileUploads", "PlayFab initiate file upload error: '/File/InitiateFileUploads: injected'", 1},
        {"SimplePutCall", "File upload failed: 'injected'", 0},
        {"FinalizeFileUploads", "PlayFab finalize file upload error: '/File/FinalizeFileUploads: injected'", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        // Provider, log and counter are shared by the cases, so both counts are reset to keep one
        // case from adding to the next.
        sharedFailures = 0;
        log.Clear();
        LocalTitle::FailNext(c.call, Error(::PlayFab::PlayFabErrorCode::ServiceUnavailable));
        EXPECT_EQ(Save(provider, {{"a", c.call}}), false);
        EXPECT_EQ(log.Count(Engine::LogType::Error, c.logged), 1);
        EXPECT_EQ(sharedFailures, c.sharedFailures);
        // What a failed step leaves open, the next save clears.
        EXPECT_EQ(Save(provider, {{"a", "ok"}}), true);
    }
}

TEST_F(EntityFileProviderTest, AFileThatIsNotJsonIsReadOnceAsUnreadableAndNeverSavedOver) {
    LogIn();
    StoreFile("data_provider_D_", "{not json");
    std::optional<bool> ok;
    auto provider = Make<PlayFabDataProvider>();
    Result first, second;
    provider->Initialize(first.Callback());
    // Asked for again before the first load has been answered, so both callers wait on the same
    // provider and both must get an answer.
    provider->Initialize(second.Callback());
    Settle();
    // Initialized, with nothing to hand out: the container's load reports the file as unreadable.
    EXPECT_EQ(first.value, true);
    EXPECT_EQ(second.value, true);
    // Both values are set, so each callback ran at least once; a sum of 2 then means exactly once
    // each.
    EXPECT_EQ(first.calls + second.calls, 2);
    EXPECT_TRUE(provider->IsInitialized());
    EXPECT_TRUE(provider->IsDataUnreadable());
    EXPECT_EQ(provider->UnreadableStoredText(), "{not json");
    EXPECT_TRUE(provider->UnreadableDataError());
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
    Result saved;
    provider->SaveAll(saved.Callback());
    Settle();
    // The refusal keeps the stored text as it is, since a save would replace content that could
    // not be read.
    EXPECT_EQ(saved.value, false);
}

TEST_F(EntityFileProviderTest, AFailedFileListFailsTheLoadAndIsShared) {
    LogIn();
    CountSharedFailures();
    LocalTitle::FailNext("GetFiles", Error(::PlayFab::PlayFabErrorCode::ServiceUnavailable, "down"));
    std::optional<bool> ok;
    auto provider = Open<PlayFabDataProvider>(ok);
    EXPECT_EQ(ok, false);
    EXPECT_EQ(sharedFailures, 1);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "PlayFab get files metadata error: '/File/GetFiles: down'"), 1);
    // The injected error is used up by now. A failed load must not leave the provider marked as
    // initialized, or this call could not reach the backend again.
    EXPECT_EQ(Initialize(provider), true) << "a later initialization tries again";
}

TEST_F(EntityFileProviderTest, ProfilesAreTheFilesListedAtTheLastLoad) {
    LogIn();
    StoreFile("data_provider_D_P2", R"({"b":"2"})");
    std::optional<bool> ok;
    auto provider = Open<PlayFabDataProvider>(ok, "D", "P1");
    ASSERT_EQ(ok, true);
    ASSERT_EQ(Save(provider, {{"a", "1"}}), true);

    // P2 was stored before the load and is listed. P3 was never stored. P1 has a file by now, but
    // it was saved after the load and so still counts as empty.
    const std::pair<const char*, bool> cases[] = {{"P2", false}, {"P3", true}, {"P1", true}};
    for (const auto& [profile, empty] : cases) {
        std::optional<std::pair<bool, bool>> answer;
        // The answer is compared without a Settle in between, so the callback has to run before
        // IsProfileEmpty returns.
        provider->IsProfileEmpty(profile, [&answer](bool success, bool isEmpty) { answer = {success, isEmpty}; });
        EXPECT_EQ(answer, std::make_pair(true, empty)) << profile << " (the list is that of the load, before the save)";
    }

    Result deleted;
    // The provider is open for P1 and deletes the file of another profile; the new run then shows
    // that P2 is gone and P1 is kept.
    provider->DeleteProfileData("P2", deleted.Callback());
    Settle();
    EXPECT_EQ(deleted.value, true);
    NewRun();
    LogIn();
    EXPECT_TRUE(Loaded(Open<PlayFabDataProvider>(ok, "D", "P2")).Empty());
    EXPECT_EQ(Loaded(Open<PlayFabDataProvider>(ok, "D", "P1")), (DataMap{{"a", "1"}}));
}

// --- A save cut short at each step -----------------------------------------------------------

enum class Kind { File, UserData, Compressed };

struct InterruptCase {
    Kind kind;
    // Name of the backend call at which the run ends; it is also part of the test name.
    const char* interruptedAt;
};

// GoogleTest finds this function through the namespace of InterruptCase and uses it in failure
// messages. For example, the file case cut at the put prints "0 SimplePutCall".
void PrintTo(const InterruptCase& c, std::ostream* out) { *out << static_cast<int>(c.kind) << ' ' << c.interruptedAt; }

class InterruptedSaveTest : public PlayFabProviderTest, public ::testing::WithParamInterface<InterruptCase> {
protected:
    // Returns the common interface, so one test body serves the three kinds of storage. Called
    // after NewRun and LogIn, it gives a provider bound to the new services.
    std::shared_ptr<IDataProvider> Provider(std::optional<bool>& ok) {
        switch (GetParam().kind) {
            case Kind::File: return Open<PlayFabDataProvider>(ok);
            case Kind::UserData: return Open<Halvoran::PlayFab::PlayerDataPlayFabDataProvider>(ok);
            case Kind::Compressed: return Open<Halvoran::PlayFab::PlayerDataPlayFabCompressedDataProvider>(ok);
        }
        // Reached by none of the three kinds; it gives the function a return value on the path
        // after the switch.
        return nullptr;
    }
};

TEST_P(InterruptedSaveTest, LeavesThePreviousDataReadableAndTheNextSaveWorks) {
    LogIn();
    std::optional<bool> ok;
    auto provider = Provider(ok);
    ASSERT_EQ(Save(provider, {{"a", "saved"}}), true);

    LocalTitle::ClearCalls();
    auto formatter = std::dynamic_pointer_cast<Halvoran::Data::IDictionaryProviderFormatter>(provider->FormatterObject());
    formatter->SetAllData({{"a", "cut short"}});
    Result interrupted;
    provider->SaveAll(interrupted.Callback());
    ASSERT_TRUE(PumpUntilCalled(GetParam().interruptedAt));
    NewRun();  // the application ends before the answer
    // Gives a late answer from the ended run the chance to arrive, so that the zero below means it
    // was dropped and not merely delayed.
    Pump(3);
    EXPECT_EQ(interrupted.calls, 0);

    LogIn();
    auto reader = Provider(ok);
    ASSERT_EQ(ok, true);
    // Holds even when the call that was cut short is the last one of the save: until it is carried
    // out, readers get the previous data.
    EXPECT_EQ(Loaded(reader), (DataMap{{"a", "saved"}}));
    ASSERT_EQ(Save(reader, {{"a", "next"}}), true);

    NewRun();
    LogIn();
    EXPECT_EQ(Loaded(Provider(ok)), (DataMap{{"a", "next"}}));
}

INSTANTIATE_TEST_SUITE_P(EachStep, InterruptedSaveTest,
                         ::testing::Values(InterruptCase{Kind::File, "InitiateFileUploads"},
                                           InterruptCase{Kind::File, "SimplePutCall"},
                                           InterruptCase{Kind::File, "FinalizeFileUploads"},
                                           InterruptCase{Kind::UserData, "UpdateUserData"},
                                           InterruptCase{Kind::Compressed, "UpdateUserData"}),
                         [](const auto& testInfo) {
                             // The kind is needed to keep the names unique, because UserData and
                             // Compressed are both cut at UpdateUserData. A resulting name is
                             // "File_SimplePutCall".
                             const char* kind = testInfo.param.kind == Kind::File         ? "File"
                                                : testInfo.param.kind == Kind::UserData ? "UserData"
                                                                                        : "Compressed";
                             return std::string(kind) + "_" + testInfo.param.interruptedAt;
                         });

// --- Migration from the file to the user-data record -----------------------------------------

TEST_F(EntityFileProviderTest, ConversionReadsTheOldFileUntilTheRecordIsWritten) {
    LogIn();
    StoreFile("data_provider_D_", R"({"a":"from file"})");
    LogIn();
    // Cleared after the logins, so that the count of GetFiles below covers the opening of the
    // provider alone.
    LocalTitle::ClearCalls();

    std::optional<bool> ok;
    auto provider = Open<ConversionFromFilePlayFabDataProvider>(ok);
    ASSERT_EQ(ok, true);
    EXPECT_EQ(Loaded(provider), (DataMap{{"a", "from file"}}));
    EXPECT_EQ(CallCount("GetFiles"), 1);

    ASSERT_EQ(Save(provider, {{"a", "migrated"}}), true);
    // The save goes to user data under the key "CombinedData". The profile is empty, so the key
    // "a" is stored without a prefix.
    EXPECT_EQ(StoredUserData(), (std::map<std::string, std::string>{{"CombinedData", R"({"a":"migrated"})"}}))
        << "one record, no parts";

    NewRun();
    LogIn();
    LocalTitle::ClearCalls();
    auto reader = Open<ConversionFromFilePlayFabDataProvider>(ok);
    ASSERT_EQ(ok, true);
    EXPECT_EQ(Loaded(reader), (DataMap{{"a", "migrated"}}));
    EXPECT_EQ(CallCount("GetFiles"), 0) << "the record, once written, is all that is read";
    EXPECT_EQ(log.Count("ConversionFromFilePlayFabDataProvider LoginSucceeded. Received save record for provider D."),
              1);

    // The old file stays where it was.
    auto file = Open<PlayFabDataProvider>(ok);
    // Read through the file provider, since the conversion provider now finds the record and no
    // longer looks at the file.
    EXPECT_EQ(Loaded(file), (DataMap{{"a", "from file"}}));
}

TEST_F(EntityFileProviderTest, ConversionKeepsNoProfiles) {
    LogIn();
    std::optional<bool> ok;
    auto provider = Open<ConversionFromFilePlayFabDataProvider>(ok);
    std::optional<std::pair<bool, bool>> empty;
    provider->IsProfileEmpty("p", [&empty](bool success, bool isEmpty) { empty = {success, isEmpty}; });
    Result deleted;
    provider->DeleteProfileData("p", deleted.Callback());
    // The first false says that the question failed, so the second carries no answer about the
    // profile. Both callbacks run before their calls return, as no Settle follows.
    EXPECT_EQ(empty, std::make_pair(false, false));
    EXPECT_EQ(deleted.value, false);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "Profile not supported"), 2);
}

}  // namespace
}  // namespace PlayFabDataTests
