#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/utility/CryptographyUtility.h"
#include "platform/playfab/LocalTitleFixture.h"
#include "platform/playfab/PlayFabClientAPI.h"
#include "platform/playfab/PlayFabDataAPI.h"
#include "platform/playfab/PlayFabHttp.h"
#include "platform/playfab/PlayFabSettings.h"

namespace PlayFabTests {
namespace {

using namespace ::PlayFab;
using Bytes = std::vector<std::uint8_t>;

Bytes BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// The same for the plain HTTP calls.
struct HttpAnswer {
    std::optional<Bytes> bytes;
    bool done = false;
    std::optional<std::string> error;

    PlayFabHttp::BytesCallback OnBytes() {
        return [this](const Bytes& value) { bytes = value; };
    }
    PlayFabHttp::DoneCallback OnDone() {
        return [this] { done = true; };
    }
    PlayFabHttp::HttpErrorCallback OnError() {
        return [this](const std::string& value) { error = value; };
    }
};

namespace {

ClientModels::LoginWithCustomIDRequest CustomIdLogin(const std::string& customId, bool create) {
    ClientModels::LoginWithCustomIDRequest request;
    request.CustomId = customId;
    request.CreateAccount = create;
    return request;
}

ClientModels::UpdateUserDataRequest DataChange(std::map<std::string, std::string> data,
                                               std::vector<std::string> remove = {}) {
    ClientModels::UpdateUserDataRequest request;
    request.Data = std::move(data);
    request.KeysToRemove = std::move(remove);
    return request;
}

ClientModels::GetPlayerCombinedInfoRequestParams UserDataOnly(std::vector<std::string> keys = {}) {
    ClientModels::GetPlayerCombinedInfoRequestParams info;
    info.GetUserData = true;
    info.UserDataKeys = std::move(keys);
    return info;
}

}  // namespace

class LocalTitleApiTest : public LocalTitleTest {
protected:
    Answer<ClientModels::LoginResult> Login(const std::string& customId, bool create = true, bool userData = true) {
        ClientModels::LoginWithCustomIDRequest request;
        request.CustomId = customId;
        request.CreateAccount = create;
        if (userData) request.InfoRequestParameters = UserDataOnly();
        Answer<ClientModels::LoginResult> answer;
        PlayFabClientAPI::LoginWithCustomID(request, answer.OnSuccess(), answer.OnError());
        Settle();
        return answer;
    }
    Answer<ClientModels::UpdateUserDataResult> Update(std::map<std::string, std::string> data,
                                                      std::vector<std::string> remove = {}) {
        Answer<ClientModels::UpdateUserDataResult> answer;
        PlayFabClientAPI::UpdateUserData(DataChange(std::move(data), std::move(remove)), answer.OnSuccess(),
                                         answer.OnError());
        Settle();
        return answer;
    }
    // The stored user data of the player, as a new login sees it.
    std::map<std::string, std::string> StoredUserData(const std::string& customId) {
        auto login = Login(customId, false);
        std::map<std::string, std::string> values;
        if (!login.result) return values;
        for (const auto& [key, record] : *login.result->InfoResultPayload->UserData) values[key] = record.Value;
        return values;
    }
    static DataModels::EntityKey EntityOf(const ClientModels::LoginResult& login) {
        return {login.EntityToken->Entity->Id, login.EntityToken->Entity->Type};
    }
    // The three steps of an upload; the error of the first step that failed, if any.
    std::optional<PlayFabError> UploadFile(const DataModels::EntityKey& entity, const std::string& name,
                                           const std::string& content) {
        Answer<DataModels::InitiateFileUploadsResponse> initiated;
        PlayFabDataAPI::InitiateFileUploads({entity, {name}}, initiated.OnSuccess(), initiated.OnError());
        Settle();
        if (initiated.error) return initiated.error;
        HttpAnswer put;
        PlayFabHttp::SimplePutCall(initiated.result->UploadDetails.at(0).UploadUrl, BytesOf(content), put.OnDone(),
                                   put.OnError());
        Settle();
        EXPECT_TRUE(put.done) << put.error.value_or("");
        Answer<DataModels::FinalizeFileUploadsResponse> finalized;
        PlayFabDataAPI::FinalizeFileUploads({entity, {name}}, finalized.OnSuccess(), finalized.OnError());
        Settle();
        return finalized.error;
    }
    std::optional<std::string> Download(const DataModels::EntityKey& entity, const std::string& name) {
        Answer<DataModels::GetFilesResponse> files;
        PlayFabDataAPI::GetFiles({entity}, files.OnSuccess(), files.OnError());
        Settle();
        if (!files.result || !files.result->Metadata.contains(name)) return std::nullopt;
        HttpAnswer get;
        PlayFabHttp::SimpleGetCall(files.result->Metadata.at(name).DownloadUrl, get.OnBytes(), get.OnError());
        Settle();
        if (!get.bytes) return std::nullopt;
        return std::string(get.bytes->begin(), get.bytes->end());
    }
};

TEST_F(LocalTitleApiTest, AnswersArriveFromThePumpNeverInsideTheCall) {
    Answer<ClientModels::LoginResult> answer;
    PlayFabClientAPI::LoginWithCustomID(CustomIdLogin("p", true), answer.OnSuccess(), answer.OnError());
    EXPECT_EQ(answer.answers, 0);
    EXPECT_FALSE(PlayFabClientAPI::IsClientLoggedIn()) << "the login takes effect with its answer";
    Pump();
    EXPECT_EQ(answer.answers, 1);
    EXPECT_TRUE(PlayFabClientAPI::IsClientLoggedIn());

    // A delay holds the answer for that many further pumps; other calls are not held.
    LocalTitle::SetDelay("UpdateUserData", 2);
    Answer<ClientModels::UpdateUserDataResult> update;
    PlayFabClientAPI::UpdateUserData(DataChange({{"k", "v"}}), update.OnSuccess(), update.OnError());
    Pump(2);
    EXPECT_EQ(update.answers, 0);
    Pump();
    EXPECT_EQ(update.answers, 1);
    EXPECT_EQ(LocalTitle::Calls(), (std::vector<std::string>{"LoginWithCustomID", "UpdateUserData"}));
}

TEST_F(LocalTitleApiTest, LoginFindsOrCreatesTheAccountOfAnIdentity) {
    EXPECT_EQ(Login("player", false).Code(), PlayFabErrorCode::AccountNotFound);

    const auto created = Login("player");
    ASSERT_TRUE(created.result);
    EXPECT_TRUE(created.result->NewlyCreated);
    EXPECT_EQ(created.result->PlayFabId.size(), 16u);
    ASSERT_TRUE(created.result->EntityToken && created.result->EntityToken->Entity);
    EXPECT_EQ(created.result->EntityToken->Entity->Type, "title_player_account");

    const auto again = Login("player", false);
    ASSERT_TRUE(again.result);
    EXPECT_FALSE(again.result->NewlyCreated);
    EXPECT_EQ(again.result->PlayFabId, created.result->PlayFabId);
    EXPECT_EQ(again.result->EntityToken->Entity, created.result->EntityToken->Entity);
    EXPECT_TRUE(again.result->LastLoginTime.has_value());

    // The same text as another kind of identity is another player.
    Answer<ClientModels::LoginResult> device;
    ClientModels::LoginWithAndroidDeviceIDRequest deviceLogin;
    deviceLogin.AndroidDeviceId = "player";
    deviceLogin.CreateAccount = true;
    PlayFabClientAPI::LoginWithAndroidDeviceID(deviceLogin, device.OnSuccess(),
                                               device.OnError());
    Settle();
    ASSERT_TRUE(device.result);
    EXPECT_NE(device.result->PlayFabId, created.result->PlayFabId);

    EXPECT_EQ(Login("").Code(), PlayFabErrorCode::InvalidParams);
}

TEST_F(LocalTitleApiTest, LoginCarriesUserDataOnlyWhenAskedFor) {
    ASSERT_TRUE(Login("player").result);
    ASSERT_TRUE(Update({{"a", "1"}, {"b", "2"}}).result);

    const auto without = Login("player", false, false);
    ASSERT_TRUE(without.result);
    EXPECT_FALSE(without.result->InfoResultPayload.has_value());

    ClientModels::LoginWithCustomIDRequest request = CustomIdLogin("player", false);
    request.InfoRequestParameters = ClientModels::GetPlayerCombinedInfoRequestParams{};
    Answer<ClientModels::LoginResult> noUserData;
    PlayFabClientAPI::LoginWithCustomID(request, noUserData.OnSuccess(), noUserData.OnError());
    request.InfoRequestParameters = UserDataOnly({"b"});
    Answer<ClientModels::LoginResult> someKeys;
    PlayFabClientAPI::LoginWithCustomID(request, someKeys.OnSuccess(), someKeys.OnError());
    Settle();
    ASSERT_TRUE(noUserData.result && noUserData.result->InfoResultPayload);
    EXPECT_FALSE(noUserData.result->InfoResultPayload->UserData.has_value());
    ASSERT_TRUE(someKeys.result && someKeys.result->InfoResultPayload->UserData);
    EXPECT_EQ(someKeys.result->InfoResultPayload->UserData->size(), 1u);
    EXPECT_EQ(someKeys.result->InfoResultPayload->UserData->at("b").Value, "2");
}

TEST_F(LocalTitleApiTest, UpdateUserDataChangesAllOrNothing) {
    EXPECT_EQ(Update({{"a", "1"}}).Code(), PlayFabErrorCode::NotAuthenticated);
    ASSERT_TRUE(Login("player").result);

    const auto first = Update({{"a", "1"}, {"b", "2"}, {"c", "3"}});
    ASSERT_TRUE(first.result);
    const auto second = Update({{"a", "changed"}}, {"b", "never-set"});
    ASSERT_TRUE(second.result);
    EXPECT_GT(second.result->DataVersion, first.result->DataVersion);
    EXPECT_EQ(StoredUserData("player"), (std::map<std::string, std::string>{{"a", "changed"}, {"c", "3"}}));

    // Refused requests change nothing at all.
    const auto both = Update({{"a", "x"}, {"d", "4"}}, {"a"});
    EXPECT_EQ(both.Code(), PlayFabErrorCode::InvalidParams);
    ASSERT_TRUE(both.error);
    EXPECT_EQ(both.error->ApiEndpoint, "/Client/UpdateUserData");
    EXPECT_EQ(Update({{"", "x"}}).Code(), PlayFabErrorCode::InvalidParams);
    EXPECT_EQ(StoredUserData("player"), (std::map<std::string, std::string>{{"a", "changed"}, {"c", "3"}}));
}

TEST_F(LocalTitleApiTest, PlayersDataSurvivesARestart) {
    const auto login = Login("player");
    ASSERT_TRUE(login.result);
    ASSERT_TRUE(Update({{"progress", "level 7"}}).result);
    ASSERT_FALSE(UploadFile(EntityOf(*login.result), "save", "{\"k\":\"v\"}"));

    LocalTitle::Restart();
    EXPECT_FALSE(PlayFabClientAPI::IsClientLoggedIn());
    EXPECT_EQ(Update({{"x", "y"}}).Code(), PlayFabErrorCode::NotAuthenticated) << "the session ended with the run";

    const auto again = Login("player", false);
    ASSERT_TRUE(again.result);
    EXPECT_EQ(again.result->PlayFabId, login.result->PlayFabId);
    EXPECT_EQ(again.result->InfoResultPayload->UserData->at("progress").Value, "level 7");
    EXPECT_EQ(Download(EntityOf(*again.result), "save"), "{\"k\":\"v\"}");
}

TEST_F(LocalTitleApiTest, RestartLosesAnswersInFlightAndTheirChanges) {
    ASSERT_TRUE(Login("player").result);
    ASSERT_TRUE(Update({{"a", "old"}}).result);

    Answer<ClientModels::UpdateUserDataResult> lost;
    PlayFabClientAPI::UpdateUserData(DataChange({{"a", "new"}}), lost.OnSuccess(), lost.OnError());
    EXPECT_EQ(LocalTitle::AnswersInFlight(), 1u);
    LocalTitle::Restart();
    EXPECT_EQ(LocalTitle::AnswersInFlight(), 0u);
    Pump(3);
    EXPECT_EQ(lost.answers, 0);
    EXPECT_EQ(StoredUserData("player").at("a"), "old");
}

TEST_F(LocalTitleApiTest, FileUploadTakesThreeStepsAndDownloadsWhatWasFinalized) {
    const auto login = Login("player");
    ASSERT_TRUE(login.result);
    const auto entity = EntityOf(*login.result);

    ASSERT_FALSE(UploadFile(entity, "save", "first"));
    Answer<DataModels::GetFilesResponse> files;
    PlayFabDataAPI::GetFiles({entity}, files.OnSuccess(), files.OnError());
    Settle();
    ASSERT_TRUE(files.result);
    ASSERT_EQ(files.result->Metadata.size(), 1u);
    const auto& metadata = files.result->Metadata.at("save");
    EXPECT_EQ(metadata.FileName, "save");
    EXPECT_EQ(metadata.Size, 5);
    EXPECT_EQ(metadata.Checksum, Halvoran::Utility::CryptographyUtility::MD5(std::string_view("first")));
    const std::string firstAddress = metadata.DownloadUrl;

    // An address stands for one version of the file: after a new upload it is gone.
    ASSERT_FALSE(UploadFile(entity, "save", "second"));
    HttpAnswer stale;
    PlayFabHttp::SimpleGetCall(firstAddress, stale.OnBytes(), stale.OnError());
    Settle();
    EXPECT_EQ(stale.error, "HTTP/1.1 404 Not Found");
    EXPECT_EQ(Download(entity, "save"), "second");

    Answer<DataModels::DeleteFilesResponse> deleted;
    PlayFabDataAPI::DeleteFiles({entity, {"save", "never-there"}}, deleted.OnSuccess(), deleted.OnError());
    Settle();
    EXPECT_TRUE(deleted.result);
    EXPECT_EQ(Download(entity, "save"), std::nullopt);
}

TEST_F(LocalTitleApiTest, AnOpenUploadBlocksTheFileUntilAbortedOrFinalized) {
    const auto login = Login("player");
    ASSERT_TRUE(login.result);
    const auto entity = EntityOf(*login.result);

    Answer<DataModels::InitiateFileUploadsResponse> open;
    PlayFabDataAPI::InitiateFileUploads({entity, {"save"}}, open.OnSuccess(), open.OnError());
    Settle();
    ASSERT_TRUE(open.result);
    const std::string address = open.result->UploadDetails.at(0).UploadUrl;

    Answer<DataModels::FinalizeFileUploadsResponse> early;
    PlayFabDataAPI::FinalizeFileUploads({entity, {"save"}}, early.OnSuccess(), early.OnError());
    Settle();
    EXPECT_EQ(early.Code(), PlayFabErrorCode::FileNotFound) << "nothing was put yet";

    // The open upload survives a restart of the application.
    LocalTitle::Restart();
    ASSERT_TRUE(Login("player", false).result);
    const auto pending = UploadFile(entity, "save", "x");
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->Error, PlayFabErrorCode::EntityFileOperationPending);
    EXPECT_EQ(static_cast<int>(pending->Error), 1350);
    EXPECT_EQ(pending->ErrorName(), "EntityFileOperationPending");

    Answer<DataModels::AbortFileUploadsResponse> abort;
    PlayFabDataAPI::AbortFileUploads({entity, {"save"}}, abort.OnSuccess(), abort.OnError());
    Settle();
    EXPECT_TRUE(abort.result);
    HttpAnswer late;
    PlayFabHttp::SimplePutCall(address, BytesOf("late"), late.OnDone(), late.OnError());
    Settle();
    EXPECT_EQ(late.error, "HTTP/1.1 404 Not Found") << "an aborted upload has no address any more";
    Answer<DataModels::FinalizeFileUploadsResponse> closed;
    PlayFabDataAPI::FinalizeFileUploads({entity, {"save"}}, closed.OnSuccess(), closed.OnError());
    Settle();
    EXPECT_EQ(closed.Code(), PlayFabErrorCode::NoEntityFileOperationPending);

    EXPECT_FALSE(UploadFile(entity, "save", "after abort"));
    EXPECT_EQ(Download(entity, "save"), "after abort");
}

TEST_F(LocalTitleApiTest, FileCallsReachOnlyTheLoggedInPlayersEntity) {
    const auto other = Login("other");
    ASSERT_TRUE(other.result);
    ASSERT_TRUE(Login("player").result);

    Answer<DataModels::GetFilesResponse> files;
    PlayFabDataAPI::GetFiles({EntityOf(*other.result)}, files.OnSuccess(), files.OnError());
    Answer<DataModels::InitiateFileUploadsResponse> noNames;
    PlayFabDataAPI::InitiateFileUploads({EntityOf(*other.result), {}}, noNames.OnSuccess(), noNames.OnError());
    Settle();
    EXPECT_EQ(files.Code(), PlayFabErrorCode::NotAuthorized);
    EXPECT_EQ(noNames.Code(), PlayFabErrorCode::InvalidParams);
}

TEST_F(LocalTitleApiTest, InjectedFaultsAnswerTheNextCallsAndChangeNothing) {
    ASSERT_TRUE(Login("player").result);
    LocalTitle::FailNext("UpdateUserData", Error(PlayFabErrorCode::ConnectionError, "offline"), 2);
    EXPECT_EQ(Update({{"a", "1"}}).Code(), PlayFabErrorCode::ConnectionError);
    const auto second = Update({{"a", "2"}});
    ASSERT_TRUE(second.error);
    EXPECT_EQ(second.error->ErrorMessage, "offline");
    EXPECT_EQ(second.error->ApiEndpoint, "/Client/UpdateUserData");
    EXPECT_TRUE(StoredUserData("player").empty());
    EXPECT_TRUE(Update({{"a", "3"}}).result);

    // The HTTP calls report the fault's message as their error text.
    LocalTitle::FailNext("SimpleGetCall", Error(PlayFabErrorCode::ConnectionError, "HTTP/1.1 500 Internal Error"));
    HttpAnswer get;
    PlayFabHttp::SimpleGetCall("playfab-local://LOCAL/download/none", get.OnBytes(), get.OnError());
    Settle();
    EXPECT_EQ(get.error, "HTTP/1.1 500 Internal Error");
}

TEST(PlayFabErrorTest, ReportNamesTheCallTheMessageAndEachDetail) {
    PlayFabError error;
    error.ApiEndpoint = "/Client/UpdateUserData";
    error.ErrorMessage = "Invalid input parameters";
    error.ErrorDetails["Data"] = {"too long", "empty key"};
    EXPECT_EQ(error.GenerateErrorReport(), "/Client/UpdateUserData: Invalid input parameters\nData: too long empty key");
    EXPECT_EQ(PlayFabErrorCodeName(static_cast<PlayFabErrorCode>(4242)), "Unknown");
}

TEST(PlayFabSettingsTest, TitleIdMustBeUsableInAFileName) {
    for (const std::string bad : {"", "a/b", "..", "title id"}) {
        EXPECT_THROW(PlayFabSettings::SetTitleId(bad), std::invalid_argument) << bad;
    }
    EXPECT_EQ(PlayFabSettings::TitleId(), PlayFabSettings::DefaultTitleId);
}

}  // namespace
}  // namespace PlayFabTests
