#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/ExceptionTypes.h"
#include "framework/utility/Application.h"
#include "framework/utility/ThreadUtility.h"
#include "framework/web/CoreWebClient.h"
#include "framework/web/FileDownloadRequest.h"
#include "framework/web/FileDownloaderStatusCode.h"
#include "framework/web/LoopbackServer.h"
#include "platform/engine/Runtime.h"
#include "support/FakeHttpTransfer.h"
#include "support/LogCapture.h"
#include "support/ManualClock.h"

using Halvoran::Utility::TargetDirectory;
using Halvoran::Utility::ThreadUtility;
using Halvoran::Web::CoreWebClient;
using Halvoran::Web::FileDownloaderStatusCode;
using Halvoran::Web::FileDownloadRequest;

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

class FileDownloadRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        ThreadUtility::SetMainThreadId();
        ThreadUtility::InvokeAwaitingCallbacks();
        auto& http = server.Http();
        http.Get("/file.bin", [this](const httplib::Request&, httplib::Response& response) {
            ++hits;
            response.set_content(std::string(100000, 'x'), "application/octet-stream");
        });
        http.Get("/moved",
                 [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/file.bin"); });
        http.Get("/status/(\\d+)", [](const httplib::Request& request, httplib::Response& response) {
            response.status = std::stoi(request.matches[1]);
            response.set_content("error page", "text/plain");
        });
        // Sends the headers and the first bytes, then nothing until released.
        http.Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(1000, "application/octet-stream",
                                          [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                              if (offset == 0) return sink.write("0123456789", 10);
                                              server.Stall();
                                              return false;
                                          });
        });
        server.Start();
        Engine::Runtime::SetRootFolder(folder.Path());
        Halvoran::Application::CacheRuntimeValues();
    }

    // Starts the download; the events are recorded in order with the thread they ran on.
    void Start(const std::shared_ptr<FileDownloadRequest>& download) {
        download->DownloadProgressChangedTo().Add([this](float value) { progress.push_back(value); });
        download->Succeded().Add([this] { Record("Succeded"); });
        download->Failed().Add([this] { Record("Failed"); });
        download->Executed().Add([this] { Record("Executed"); });
        download->StartDownload();
    }
    // Starts the download and waits for Executed.
    void RunToEnd(const std::shared_ptr<FileDownloadRequest>& download) {
        Start(download);
        ASSERT_TRUE(WebTests::PumpUntil([&] { return executed.load(); }));
    }

    void Record(const std::string& event) {
        events.push_back(event + (ThreadUtility::IsMainThread() ? "@main" : "@pool"));
        if (event == "Executed") executed = true;
    }

    std::string Destination(const std::string& name) const { return folder.Path() + "/downloads/" + name; }

    WebTests::LoopbackServer server;
    TestSupport::TempFolder folder;
    TestSupport::LogCapture log;
    std::atomic<int> hits{0};
    std::atomic<bool> executed{false};
    std::vector<std::string> events;
    std::vector<float> progress;
};

TEST_F(FileDownloadRequestTest, DownloadsIntoTheFileAndReportsOnTheMainThread) {
    auto download = std::make_shared<FileDownloadRequest>(server.Url("/file.bin"), Destination("file.bin"));
    download->DispatchEventsInMainThread = true;
    RunToEnd(download);

    EXPECT_EQ(events, (std::vector<std::string>{"Succeded@main", "Executed@main"}));
    EXPECT_TRUE(download->Completed());
    EXPECT_EQ(download->StatusCode(), FileDownloaderStatusCode::Success);
    EXPECT_EQ(download->DownloadProgress(), 1.0f);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(ReadFile(Destination("file.bin")), std::string(100000, 'x'));
    EXPECT_FALSE(std::filesystem::exists(Destination("file.bin") + std::string(CoreWebClient::PartialFileSuffix)));
    EXPECT_EQ(download->GetResponseHeader("content-type"), "application/octet-stream");
}

TEST_F(FileDownloadRequestTest, RedirectsAreFollowed) {
    auto download = std::make_shared<FileDownloadRequest>(server.Url("/moved"), Destination("moved.bin"));
    RunToEnd(download);
    EXPECT_EQ(download->StatusCode(), FileDownloaderStatusCode::Success);
    EXPECT_EQ(ReadFile(Destination("moved.bin")).size(), 100000u);
}

TEST_F(FileDownloadRequestTest, AnExistingFileIsKeptUnlessOverwriteIsAsked) {
    std::filesystem::create_directories(folder.Path() + "/downloads");
    WriteFile(Destination("file.bin"), "old");

    auto refused = std::make_shared<FileDownloadRequest>(server.Url("/file.bin"), Destination("file.bin"));
    refused->Failed().Add([this] { Record("Failed"); });
    refused->Executed().Add([this] { Record("Executed"); });
    refused->StartDownload();
    // Refused within the call, before any exchange.
    EXPECT_EQ(events, (std::vector<std::string>{"Failed@main", "Executed@main"}));
    EXPECT_EQ(refused->StatusCode(), FileDownloaderStatusCode::FileAlreadyExist);
    EXPECT_EQ(refused->Error(), "Destination target file (" + Destination("file.bin") +
                                    ") exists. Set OverwriteIfExists to true, if you want to enable file overwrites.");
    EXPECT_EQ(hits.load(), 0);
    EXPECT_EQ(ReadFile(Destination("file.bin")), "old");

    events.clear();
    executed = false;
    auto overwriting = std::make_shared<FileDownloadRequest>(server.Url("/file.bin"), Destination("file.bin"));
    overwriting->OverwriteIfExists = true;
    RunToEnd(overwriting);
    EXPECT_EQ(overwriting->StatusCode(), FileDownloaderStatusCode::Success);
    EXPECT_EQ(ReadFile(Destination("file.bin")).size(), 100000u);
}

TEST_F(FileDownloadRequestTest, HttpAndTransportErrorsMapToStatusCodes) {
    struct Case {
        std::string url;
        int status;
    };
    const Case cases[] = {
        {server.Url("/status/404"), FileDownloaderStatusCode::BadWebRequest},
        {server.Url("/status/503"), FileDownloaderStatusCode::ServerError},
        {"http://127.0.0.1:1/none", FileDownloaderStatusCode::BadWebRequest},
    };
    int index = 0;
    for (const auto& c : cases) {
        events.clear();
        executed = false;
        const std::string destination = Destination("error" + std::to_string(index++));
        auto download = std::make_shared<FileDownloadRequest>(c.url, destination);
        RunToEnd(download);
        EXPECT_EQ(events, (std::vector<std::string>{"Failed@pool", "Executed@pool"})) << c.url;
        EXPECT_EQ(download->StatusCode(), c.status) << c.url;
        EXPECT_FALSE(download->Error().empty()) << c.url;
        // No error page and no partial file is left behind.
        EXPECT_FALSE(std::filesystem::exists(destination)) << c.url;
        EXPECT_FALSE(std::filesystem::exists(destination + std::string(CoreWebClient::PartialFileSuffix))) << c.url;
    }
}

TEST_F(FileDownloadRequestTest, CancellingEndsWithWebRequestCanceled) {
    auto download = std::make_shared<FileDownloadRequest>(server.Url("/stall"), Destination("stalled.bin"));
    download->DownloadProgressChanged().Add([raw = download.get()] { raw->CancelDownload(); });
    RunToEnd(download);
    EXPECT_EQ(download->StatusCode(), FileDownloaderStatusCode::WebRequestCanceled);
    EXPECT_EQ(download->Error(), "Request has been cancelled.");
    EXPECT_EQ(events, (std::vector<std::string>{"Failed@pool", "Executed@pool"}));
    EXPECT_FALSE(std::filesystem::exists(Destination("stalled.bin")));
}

TEST_F(FileDownloadRequestTest, TheWatchdogEndsOnlyIdleDownloads) {
    auto clock = std::make_shared<TestSupport::ManualClock>();
    TestSupport::FakeHttpTransfer transfer(clock);
    const auto look = std::chrono::milliseconds(FileDownloadRequest::WatchdogIntervalMilliseconds);

    // 600 ms hold one look: the second look in a row that finds no new bytes ends the download.
    auto stalled = std::make_shared<FileDownloadRequest>(server.Url("/stall"), Destination("stalled.bin"), 600);
    stalled->SetWatchdogClock(clock);
    EXPECT_EQ(stalled->Client().Timeout(), 600);
    Start(stalled);
    const auto first = transfer.Started(0);
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->Respond(200, 1000));
    ASSERT_TRUE(first->Write("0123456789"));
    clock->Advance(look);
    clock->Advance(look);
    ASSERT_TRUE(WebTests::PumpUntil([&] { return executed.load(); }));
    EXPECT_EQ(stalled->StatusCode(), FileDownloaderStatusCode::Timeout);
    EXPECT_EQ(stalled->Error(), "Request timed out.");
    EXPECT_EQ(events, (std::vector<std::string>{"Failed@pool", "Executed@pool"}));
    ASSERT_TRUE(WebTests::PumpUntil([&] { return first->Ended(); }));
    EXPECT_EQ(first->Failure(), Engine::HttpOutcome::Failure::Aborted) << "the watchdog also ends the exchange";

    // Bytes before every look, however few, keep a download going past any number of looks.
    events.clear();
    executed = false;
    auto trickling = std::make_shared<FileDownloadRequest>(server.Url("/trickle"), Destination("trickle.bin"), 600);
    trickling->SetWatchdogClock(clock);
    Start(trickling);
    const auto second = transfer.Started(1);
    ASSERT_TRUE(second);
    ASSERT_TRUE(second->Respond(200, 150));
    std::string sent;
    for (int chunk = 0; chunk < 15; ++chunk) {
        ASSERT_TRUE(second->Write("abcdefghij"));
        sent += "abcdefghij";
        clock->Advance(look);
    }
    ASSERT_TRUE(second->Finish());
    ASSERT_TRUE(WebTests::PumpUntil([&] { return executed.load(); }));
    EXPECT_EQ(trickling->StatusCode(), FileDownloaderStatusCode::Success);
    EXPECT_EQ(events, (std::vector<std::string>{"Succeded@pool", "Executed@pool"}));
    EXPECT_EQ(ReadFile(Destination("trickle.bin")), sent);
}

TEST_F(FileDownloadRequestTest, DestinationsStayInsideTheirDirectory) {
    auto byName =
        std::make_shared<FileDownloadRequest>(server.Url("/file.bin?v=2"), TargetDirectory::PersistentDataPath);
    EXPECT_EQ(byName->DestinationPath(), Engine::Runtime::PersistentDataPath() + "/file.bin");
    const auto relative = std::make_shared<FileDownloadRequest>(server.Url("/file.bin"), "sub/x.bin",
                                                                TargetDirectory::PersistentDataPath);
    EXPECT_EQ(relative->DestinationPath(), Engine::Runtime::PersistentDataPath() + "/sub/x.bin");

    for (const char* path : {"../x.bin", "/tmp/x.bin", "a/../../x.bin"})
        EXPECT_THROW(FileDownloadRequest(server.Url("/f"), path, TargetDirectory::PersistentDataPath),
                     Halvoran::ArgumentException)
            << path;
    EXPECT_THROW(FileDownloadRequest(server.Url("/f"), "x.bin", TargetDirectory::StreamingAssets),
                 Halvoran::ArgumentException);
    // A URL cannot name a file outside the directory either.
    const auto climbing = std::make_shared<FileDownloadRequest>(server.Url("/..%2F..%2Fevil"), TargetDirectory::Cache);
    EXPECT_EQ(climbing->DestinationPath(), Engine::Runtime::TemporaryCachePath() + "/_.._evil");
}

TEST_F(FileDownloadRequestTest, StartingTwiceOrUnownedIsRefused) {
    auto download = std::make_shared<FileDownloadRequest>(server.Url("/file.bin"), Destination("twice.bin"));
    RunToEnd(download);
    EXPECT_THROW(download->StartDownload(), Halvoran::InvalidOperationException);
    FileDownloadRequest unowned(server.Url("/file.bin"), Destination("unowned.bin"));
    EXPECT_THROW(unowned.StartDownload(), Halvoran::InvalidOperationException);
}

}  // namespace
