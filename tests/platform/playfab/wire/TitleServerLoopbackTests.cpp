#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/playfab/LocalTitleFixture.h"
#include "platform/playfab/PlayFabCloudScriptAPI.h"
#include "platform/playfab/PlayFabDataAPI.h"
#include "platform/playfab/PlayFabHttp.h"
#include "platform/playfab/PlayFabSettings.h"
#include "platform/playfab/wire/TitleTransport.h"
#include "server/purchases/StoreKey.h"
#include "support/FakeHttpTransfer.h"
#include "support/ManualClock.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
using namespace PlayFab;
using PlayFabTests::Answer;

// The title server program as a child process, on a free port of the loopback address, with the
// further options given.
class TitleServerProcess {
public:
    TitleServerProcess(const std::string& root, const std::string& titleId, std::vector<std::string> options = {}) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        std::vector<std::string> arguments = {HALVORAN_TITLE_SERVER_BINARY, "--root", root, "--title", titleId,
                                              "--port", "0"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (auto& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(pipeEnds[1]);
        if (spawned != 0) {
            pid_ = -1;
            close(pipeEnds[0]);
            return;
        }
        // The start-up line names the address: "title server: title <id> on http://127.0.0.1:<port>";
        // a server that does not start says why instead.
        output_ = fdopen(pipeEnds[0], "r");
        char line[512];
        if (output_ && std::fgets(line, sizeof line, output_)) {
            firstLine_ = line;
            const auto at = firstLine_.find("http://");
            if (at != std::string::npos) url_ = firstLine_.substr(at, firstLine_.find_first_of("\r\n", at) - at);
        }
    }
    ~TitleServerProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
        if (output_) std::fclose(output_);
    }
    TitleServerProcess(const TitleServerProcess&) = delete;
    TitleServerProcess& operator=(const TitleServerProcess&) = delete;

    const std::string& Url() const { return url_; }
    const std::string& FirstLine() const { return firstLine_; }
    // Waits for a server that ended by itself: its exit status (-1: it did not exit normally).
    int ExitStatus() {
        int status = 0;
        if (pid_ <= 0 || waitpid(pid_, &status, 0) != pid_) return -1;
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    FILE* output_ = nullptr;
    std::string url_;
    std::string firstLine_;
};

class TitleServerLoopbackTest : public PlayFabTests::LocalTitleTest {
protected:
    void SetUp() override {
        LocalTitleTest::SetUp();
        PlayFabClientAPI::ForgetAllCredentials();
    }
    void TearDown() override {
        Wire::CurrentTransport().Faults().Clear();
        PlayFabSettings::SetTitleServerUrl("");
        PlayFabSettings::SetRequestTimeoutMilliseconds(10'000);
        PlayFabClientAPI::ForgetAllCredentials();
        LocalTitleTest::TearDown();
    }


    static Answer<ClientModels::LoginResult> LogIn(const std::string& customId) {
        Answer<ClientModels::LoginResult> login;
        ClientModels::LoginWithCustomIDRequest request;
        request.CustomId = customId;
        request.CreateAccount = true;
        request.InfoRequestParameters = ClientModels::GetPlayerCombinedInfoRequestParams{};
        request.InfoRequestParameters->GetUserData = true;
        PlayFabClientAPI::LoginWithCustomID(request, login.OnSuccess(), login.OnError());
        PumpUntilAnswered(login);
        return login;
    }

    TestSupport::TempFolder serverRoot;
};

TEST_F(TitleServerLoopbackTest, PlaysAgainstTheTitleServerAndKeepsTheAccount) {
    std::string playFabId;
    {
        TitleServerProcess server(serverRoot.Path(), "LOOP");
        ASSERT_FALSE(server.Url().empty()) << "the title server did not start";
        PlayFabSettings::SetTitleServerUrl(server.Url());

        const auto login = LogIn("loopback-player");
        ASSERT_TRUE(login.result) << (login.error ? login.error->GenerateErrorReport() : "no answer");
        EXPECT_TRUE(login.result->NewlyCreated);
        EXPECT_TRUE(PlayFabClientAPI::IsClientLoggedIn());
        EXPECT_EQ(login.result->AuthenticationContext, PlayFabClientAPI::DefaultAuthenticationContext());
        EXPECT_FALSE(login.result->AuthenticationContext->EntityToken.empty());
        playFabId = login.result->PlayFabId;

        Answer<ClientModels::UpdateUserDataResult> update;
        ClientModels::UpdateUserDataRequest data;
        data.Data = {{"progress", R"({"level":4})"}};
        PlayFabClientAPI::UpdateUserData(data, update.OnSuccess(), update.OnError());
        PumpUntilAnswered(update);
        ASSERT_TRUE(update.result) << (update.error ? update.error->GenerateErrorReport() : "no answer");
        EXPECT_EQ(update.result->DataVersion, 1u);

        Answer<CloudScriptModels::ExecuteFunctionResult> function;
        PlayFabCloudScriptAPI::ExecuteFunction({nullptr, "CheckMaintenanceStatus", "{}"}, function.OnSuccess(),
                                               function.OnError());
        PumpUntilAnswered(function);
        ASSERT_TRUE(function.result) << (function.error ? function.error->GenerateErrorReport() : "no answer");
        EXPECT_NE(function.result->FunctionResult.find("FALSE"), std::string::npos) << function.result->FunctionResult;

        // Nothing of the client's own embedded title took part.
        EXPECT_TRUE(LocalTitle::Calls().empty());
    }
    // The server ends and starts again over the same folder: the account and its data are there.
    PlayFabClientAPI::ForgetAllCredentials();
    EXPECT_FALSE(PlayFabClientAPI::IsClientLoggedIn());
    TitleServerProcess again(serverRoot.Path(), "LOOP");
    ASSERT_FALSE(again.Url().empty());
    PlayFabSettings::SetTitleServerUrl(again.Url());
    const auto second = LogIn("loopback-player");
    ASSERT_TRUE(second.result) << (second.error ? second.error->GenerateErrorReport() : "no answer");
    EXPECT_FALSE(second.result->NewlyCreated);
    EXPECT_EQ(second.result->PlayFabId, playFabId);
    ASSERT_TRUE(second.result->InfoResultPayload && second.result->InfoResultPayload->UserData);
    EXPECT_EQ(second.result->InfoResultPayload->UserData->at("progress").Value, R"({"level":4})");
}

TEST_F(TitleServerLoopbackTest, EveryFaultOverHttpEndsInOneAnswer) {
    TitleServerProcess server(serverRoot.Path(), "LOOP");
    ASSERT_FALSE(server.Url().empty());
    PlayFabSettings::SetTitleServerUrl(server.Url());
    ASSERT_TRUE(LogIn("fault-player").result);
    auto& transport = Wire::CurrentTransport();
    transport.SetDropTimeout(100ms);
    PlayFabTests::WireClock clock(transport);

    struct Case {
        const char* name;
        Wire::WireFault fault;
        PlayFabErrorCode code;
    };
    for (const auto& [name, fault, code] :
         {Case{"fail", Wire::WireFault::Fail(PlayFabErrorCode::APIRequestsDisabledForTitle),
               PlayFabErrorCode::APIRequestsDisabledForTitle},
          Case{"drop", Wire::WireFault::Drop(), PlayFabErrorCode::ConnectionError},
          Case{"delay", Wire::WireFault::Delay(60ms), PlayFabErrorCode::Success}}) {
        transport.Faults().Set(Wire::WireFaultSwitch::AnyCall, fault);
        Answer<CloudScriptModels::ExecuteFunctionResult> call;
        PlayFabCloudScriptAPI::ExecuteFunction({nullptr, "CheckMaintenanceStatus", "{}"}, call.OnSuccess(),
                                               call.OnError());
        // The exchange itself takes real time; what the fault holds back comes as the clock moves.
        PumpUntil([&] {
            clock.Advance(10ms);
            return call.answers > 0;
        });
        clock.Advance(1h);
        Pump();
        EXPECT_EQ(call.answers, 1) << name;
        EXPECT_EQ(call.Code(), code) << name;
    }
}

TEST_F(TitleServerLoopbackTest, ASlowOrMissingServerAnswersAnError) {
    // Nothing listens on port 1 of the loopback address.
    const std::string nobody = "http://127.0.0.1:1";
    PlayFabSettings::SetRequestTimeoutMilliseconds(150);
    PlayFabSettings::SetTitleServerUrl(nobody);
    {
        // A server that answers later than the client waits.
        auto clock = std::make_shared<TestSupport::ManualClock>();
        TestSupport::FakeHttpTransfer transfer(clock);
        Answer<ClientModels::GetTimeResult> late;
        PlayFabClientAPI::GetTime({}, late.OnSuccess(), late.OnError());
        const auto exchange = transfer.Started();
        ASSERT_TRUE(exchange);
        EXPECT_EQ(exchange->Options().totalTimeoutMs, 150);
        clock->Advance(150ms);
        PumpUntilAnswered(late);
        EXPECT_EQ(late.Code(), PlayFabErrorCode::ConnectionError);
        ASSERT_TRUE(late.error);
        EXPECT_EQ(late.error->HttpCode, 408);
    }

    // The same address with a slash at the end, on the platform's own stack.
    PlayFabSettings::SetTitleServerUrl(nobody + "/");
    Answer<ClientModels::GetTimeResult> unreachable;
    PlayFabClientAPI::GetTime({}, unreachable.OnSuccess(), unreachable.OnError());
    PumpUntilAnswered(unreachable);
    Pump();
    EXPECT_EQ(unreachable.answers, 1);
    EXPECT_EQ(unreachable.Code(), PlayFabErrorCode::ConnectionError);
}

}  // namespace

namespace {

using namespace std::chrono_literals;
using namespace PlayFab;
using PlayFabTests::Answer;

TEST_F(TitleServerLoopbackTest, EntityFilesTravelWithTheirContent) {
    TitleServerProcess server(serverRoot.Path(), "LOOP");
    ASSERT_FALSE(server.Url().empty());
    PlayFabSettings::SetTitleServerUrl(server.Url());
    const auto login = LogIn("file-player");
    ASSERT_TRUE(login.result);
    const DataModels::EntityKey entity{login.result->AuthenticationContext->EntityId,
                                       login.result->AuthenticationContext->EntityType};

    Answer<DataModels::InitiateFileUploadsResponse> initiated;
    PlayFabDataAPI::InitiateFileUploads({entity, {"save"}}, initiated.OnSuccess(), initiated.OnError());
    PumpUntilAnswered(initiated);
    ASSERT_TRUE(initiated.result) << (initiated.error ? initiated.error->GenerateErrorReport() : "no answer");
    ASSERT_EQ(initiated.result->UploadDetails.size(), 1u);

    const std::vector<std::uint8_t> content = {0, 1, 2, 250, 13, 10, 0};
    bool put = false;
    std::string putError;
    PlayFabHttp::SimplePutCall(
        initiated.result->UploadDetails[0].UploadUrl, content, [&put] { put = true; },
        [&putError](const std::string& error) { putError = error; });
    PumpUntil([&] { return put || !putError.empty(); });
    ASSERT_TRUE(put) << putError;

    Answer<DataModels::FinalizeFileUploadsResponse> finalized;
    PlayFabDataAPI::FinalizeFileUploads({entity, {"save"}}, finalized.OnSuccess(), finalized.OnError());
    PumpUntilAnswered(finalized);
    ASSERT_TRUE(finalized.result) << (finalized.error ? finalized.error->GenerateErrorReport() : "no answer");

    Answer<DataModels::GetFilesResponse> files;
    PlayFabDataAPI::GetFiles({entity}, files.OnSuccess(), files.OnError());
    PumpUntilAnswered(files);
    ASSERT_TRUE(files.result);
    ASSERT_TRUE(files.result->Metadata.contains("save"));
    EXPECT_EQ(files.result->Metadata.at("save").Size, static_cast<std::int64_t>(content.size()));

    std::optional<std::vector<std::uint8_t>> fetched;
    std::string fetchError;
    PlayFabHttp::SimpleGetCall(
        files.result->Metadata.at("save").DownloadUrl,
        [&fetched](const std::vector<std::uint8_t>& bytes) { fetched = bytes; },
        [&fetchError](const std::string& error) { fetchError = error; });
    PumpUntil([&] { return fetched || !fetchError.empty(); });
    ASSERT_TRUE(fetched) << fetchError;
    EXPECT_EQ(*fetched, content);

    // An address the title never gave out.
    std::string missing;
    PlayFabHttp::SimpleGetCall(
        "playfab-local://LOOP/download/0123456789abcdef", [](const std::vector<std::uint8_t>&) {},
        [&missing](const std::string& error) { missing = error; });
    PumpUntil([&] { return !missing.empty(); });
    EXPECT_EQ(missing, "HTTP/1.1 404 Not Found");
}

// The store's key comes from a file, so that it is not on the process list.
TEST_F(TitleServerLoopbackTest, TheServerChecksReceiptsWithTheKeyOfItsFile) {
    const std::string keyFile = serverRoot.Path() + "/google-play.key";
    std::ofstream(keyFile) << "\n  " << ServerTests::TheStoreKey().PublicKeyBase64() << "\n";
    const auto receipt = ServerTests::Receipt("gp.bowling_gems_2", "tok-http");
    const auto signature = ServerTests::TheStoreKey().Sign(receipt);
    const auto validate = [&](const std::string& token) {
        Answer<ClientModels::ValidateGooglePlayPurchaseResult> answer;
        PlayFabClientAPI::ValidateGooglePlayPurchase({nullptr, receipt, signature, "gp.bowling_gems_2", token},
                                                     answer.OnSuccess(), answer.OnError());
        PumpUntilAnswered(answer);
        return answer;
    };
    {
        TitleServerProcess server(serverRoot.Path(), "LOOP", {"--google-play-public-key", keyFile});
        ASSERT_FALSE(server.Url().empty()) << server.FirstLine();
        PlayFabSettings::SetTitleServerUrl(server.Url());
        EXPECT_EQ(validate("tok-http").Code(), PlayFabErrorCode::NotAuthenticated);
        ASSERT_TRUE(LogIn("http-buyer").result);

        const auto first = validate("tok-http");
        ASSERT_TRUE(first.result) << (first.error ? first.error->GenerateErrorReport() : "no answer");
        EXPECT_TRUE(first.result->Success) << first.result->Reason;
        EXPECT_EQ(first.result->ItemId, "gems_2");
        const auto again = validate("tok-http");
        ASSERT_TRUE(again.result);
        EXPECT_TRUE(again.result->Success);
        EXPECT_EQ(again.result->OrderId, first.result->OrderId);
        const auto otherToken = validate("tok-other");
        ASSERT_TRUE(otherToken.result);
        EXPECT_FALSE(otherToken.result->Success);
        EXPECT_EQ(otherToken.result->Reason, "The receipt's purchase token is not the one named.");
    }
    // Without the option the server knows no key: every receipt is refused.
    PlayFabClientAPI::ForgetAllCredentials();
    TitleServerProcess keyless(serverRoot.Path(), "LOOP");
    ASSERT_FALSE(keyless.Url().empty());
    PlayFabSettings::SetTitleServerUrl(keyless.Url());
    ASSERT_TRUE(LogIn("http-buyer").result);
    const auto refused = validate("tok-http");
    ASSERT_TRUE(refused.result);
    EXPECT_FALSE(refused.result->Success);
    EXPECT_EQ(refused.result->Reason, "The title has no valid Google Play public key.");
}

TEST_F(TitleServerLoopbackTest, AKeyFileThatCannotBeReadOrHoldsNoKeyIsAUsageError) {
    const auto write = [this](const std::string& name, const std::string& text) {
        const std::string path = serverRoot.Path() + "/" + name;
        std::ofstream(path) << text;
        return path;
    };
    struct Case {
        const char* name;
        std::string path;
        const char* says;
    };
    for (const auto& [name, path, says] :
         {Case{"missing file", serverRoot.Path() + "/none.key", "cannot be read"},
          Case{"not Base64", write("star.key", "not*base64"), "holds no Base64 DER RSA public key"},
          Case{"Base64 of no key", write("text.key", "aGVsbG8gd29ybGQh"), "holds no Base64 DER RSA public key"},
          Case{"empty file", write("empty.key", " \n"), "holds no Base64 DER RSA public key"}}) {
        TitleServerProcess server(serverRoot.Path(), "LOOP", {"--google-play-public-key", path});
        EXPECT_TRUE(server.Url().empty()) << name;
        EXPECT_NE(server.FirstLine().find(says), std::string::npos) << name << ": " << server.FirstLine();
        EXPECT_NE(server.FirstLine().find(path), std::string::npos) << name << ": the file is named";
        EXPECT_EQ(server.ExitStatus(), 2) << name;
    }
}

}  // namespace
