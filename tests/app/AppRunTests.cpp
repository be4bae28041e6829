#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/AppRunSupport.h"
#include "framework/web/LoopbackServer.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"

namespace {

using AppTests::AppRun;
using AppTests::RunApp;

class AppRunTest : public ::testing::Test {
protected:
    std::string Root() const { return folder.Path() + "/appdata"; }

    // A configuration patch that points the server time at the address.
    std::string PatchWithTimeEndpoint(const std::string& url) const {
        const std::string path = folder.Path() + "/time-endpoint.json";
        std::ofstream(path, std::ios::trunc) << R"({"core_time": {"requestURL": ")" << url << R"("}})";
        return path;
    }

    TestSupport::TempFolder folder;
};

TEST_F(AppRunTest, ShippedConfigurationEntersTheInitialStateAndLoadsIntoTheMainState) {
    const AppRun run = RunApp({"--frames", "120", "--root", Root()});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Has("Initial state configured: init"));
    EXPECT_TRUE(run.Has("States entered: init, main"));
    EXPECT_TRUE(run.Has("State: main (Game.MainState)"));
    EXPECT_TRUE(run.Has("State scenes: MainScene (loaded, active)"));
    EXPECT_TRUE(run.Has("Server time: no time endpoint configured"));
}

TEST_F(AppRunTest, PrintedServerTimeIsTheConfiguredEndpointsAnswer) {
    WebTests::LoopbackServer server;
    std::atomic<int> asked{0};
    server.Http().Get("/time", [&](const httplib::Request&, httplib::Response& response) {
        ++asked;
        response.set_content("2024-03-01 12:00:00", "text/plain");
    });
    server.Start();
    const std::string url = server.Url("/time");

    // The wait only bounds a failing run: a passing one ends as soon as the answer is in.
    const AppRun run = RunApp({"--frames", "30", "--root", Root(), "--patch", PatchWithTimeEndpoint(url),
                               "--time-wait", "20000"});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Has("Server time: 2024-03-01 12:00:00.0000000 from " + url)) << run.StartingWith("Server time:");
    EXPECT_FALSE(run.StartingWith("Server time now: 2024-03-01 12:00:").empty());
    EXPECT_GE(asked.load(), 1);
    EXPECT_TRUE(run.Has("State: main (Game.MainState)"));
}

TEST_F(AppRunTest, ServerTimeThatNeverArrivesIsReportedWithoutFailingTheRun) {
    // A port nobody listens on any more: every attempt is refused.
    std::string url;
    {
        WebTests::LoopbackServer closed;
        closed.Start();
        url = closed.Url("/time");
    }
    const AppRun run = RunApp({"--frames", "60", "--root", Root(), "--patch", PatchWithTimeEndpoint(url)});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Has("Server time: not received from " + url + " within the run"))
        << run.StartingWith("Server time:");
    EXPECT_TRUE(run.Has("State: main (Game.MainState)"));
}

TEST_F(AppRunTest, CloudDataSavedInOneRunIsReadBackByTheNextOnTheSameDevice) {
    const AppRun first = RunApp({"--frames", "10", "--root", Root()});
    ASSERT_EQ(first.exitCode, 0);
    const std::string login = first.StartingWith("Cloud data: device ");
    EXPECT_NE(login.find(", logged in as PlayFab player "), std::string::npos) << login;
    EXPECT_TRUE(first.Has(R"(Cloud data: container "Cloud" loaded (frame 1); "CloudDataRun-Runs" read back: 0)"))
        << first.StartingWith("Cloud data: container");
    EXPECT_FALSE(first.StartingWith(R"(Cloud data: "CloudDataRun-Runs" = 1 saved)").empty());

    // The same device logs in to the same player, whose user data holds what the last run saved.
    const AppRun second = RunApp({"--frames", "10", "--root", Root()});
    ASSERT_EQ(second.exitCode, 0);
    EXPECT_EQ(second.StartingWith("Cloud data: device "), login);
    EXPECT_FALSE(second.StartingWith(R"(Cloud data: container "Cloud" loaded (frame 1); "CloudDataRun-Runs" read back: 1)")
                     .empty())
        << second.StartingWith("Cloud data: container");
    EXPECT_FALSE(second.StartingWith(R"(Cloud data: "CloudDataRun-Runs" = 2 saved)").empty());

    // Another device is another player, starting from nothing.
    const AppRun other = RunApp({"--frames", "10", "--root", folder.Path() + "/other-device"});
    ASSERT_EQ(other.exitCode, 0);
    EXPECT_NE(other.StartingWith("Cloud data: device "), login);
    EXPECT_FALSE(other.StartingWith(R"(Cloud data: container "Cloud" loaded (frame 1); "CloudDataRun-Runs" read back: 0)")
                     .empty());
}

// A patch with which the framework cannot start: the next start goes back to the shipped
// configuration, and remote patches reach it again.
struct HostilePatchCase {
    const char* name;
    const char* patch;
    bool throughRemoteParameter;  // else through --patch
};

void PrintTo(const HostilePatchCase& c, std::ostream* out) { *out << c.name; }

class HostilePatchTest : public AppRunTest, public ::testing::WithParamInterface<HostilePatchCase> {};

TEST_P(HostilePatchTest, IsDiscardedAfterTheFailedStartAndAGoodPatchFollows) {
    const auto& c = GetParam();
    const std::string hostile = folder.Path() + "/hostile.json";
    std::ofstream(hostile, std::ios::trunc) << c.patch;
    std::vector<std::string> first{"--frames", "30", "--root", Root()};
    if (c.throughRemoteParameter) {
        first.insert(first.end(), {"--remote-param", std::string("CORE_CONFIG_DIFF=") + c.patch});
    } else {
        first.insert(first.end(), {"--patch", hostile});
    }
    // A patch from --patch is in force at once, a remote one from the next start: one of the
    // two starts fails with it, and drops it.
    const AppRun withPatch = RunApp(first);
    const AppRun afterwards = RunApp({"--frames", "30", "--root", Root()});
    EXPECT_NE(withPatch.Has("Framework: InitializationFailed (frame 0)"),
              afterwards.Has("Framework: InitializationFailed (frame 0)"));

    const AppRun next = RunApp({"--frames", "30", "--root", Root()});
    EXPECT_TRUE(next.Has("Stored configuration patch: none")) << testing::PrintToString(next.lines);
    EXPECT_TRUE(next.StartingWith("Framework: InitializationFailed").empty());

    const AppRun patched = RunApp({"--frames", "30", "--root", Root(), "--patch", PatchWithTimeEndpoint("http://127.0.0.1:9/")});
    EXPECT_FALSE(patched.StartingWith("Configuration patch applied from").empty());
    EXPECT_FALSE(patched.Has("Stored configuration patch: none"));
}

const HostilePatchCase hostilePatchCases[] = {
    {"UnknownBatcherThroughPatch", R"({"data":{"saveRequestBatcherTypeName":"No.Such"}})", false},
    {"UnknownBatcherThroughRemoteParameter", R"({"data":{"saveRequestBatcherTypeName":"No.Such"}})", true},
};

INSTANTIATE_TEST_SUITE_P(Cases, HostilePatchTest, ::testing::ValuesIn(hostilePatchCases),
                         TestSupport::NameField());

// A patch that takes the data node away leaves no cloud container to wait for: the run says why
// the game stays in its initial state.
TEST_F(AppRunTest, PatchWithoutTheDataNodeSaysWhyTheGameStaysInItsInitialState) {
    const std::string path = folder.Path() + "/no-data.json";
    std::ofstream(path, std::ios::trunc) << R"({"data":null})";
    const AppRun run = RunApp({"--frames", "10", "--root", Root(), "--patch", path}, true);
    EXPECT_TRUE(run.Has("[error] InitialLoading: the data configuration names no default cloud container, so the "
                        "player data can't load and the game stays in its initial state."))
        << run.Joined();
    EXPECT_TRUE(run.Has("Cloud data: no default cloud container configured"));
}

TEST_F(AppRunTest, MalformedPatchIsNotReportedAsApplied) {
    const std::string path = folder.Path() + "/duplicate.json";
    std::ofstream(path, std::ios::trunc) << R"({"core_time":{"requestURL":"a","requestURL":"b"}})";
    const AppRun run = RunApp({"--frames", "10", "--root", Root(), "--patch", path});
    EXPECT_TRUE(run.Has("Configuration patch from " + path + " not applied (see the log)"));
    EXPECT_TRUE(run.Has("Stored configuration patch: none"));
}

}  // namespace
