#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <optional>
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
    EXPECT_TRUE(run.Has("State scenes: MainScene (loaded)"));
    // The lobby stands on the last arena's scene.
    EXPECT_TRUE(run.Has("Active scene: Arena_0"));
    // The shipped configuration reads the embedded title's clock.
    EXPECT_NE(run.StartingWith("Server time: ").find(" from playfab-local://LOCAL/time"), std::string::npos)
        << run.StartingWith("Server time:");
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

// The player's session runs the same against the title embedded in the app and against the
// title server program on loopback; over the network only the frames an answer takes differ.
struct TitleCase {
    const char* name;
    bool overHttp;
};

void PrintTo(const TitleCase& c, std::ostream* out) { *out << c.name; }

class CloudDataRunTest : public AppRunTest, public ::testing::WithParamInterface<TitleCase> {
protected:
    void SetUp() override {
        if (GetParam().overHttp) {
            server.emplace(folder.Path() + "/title");
            ASSERT_FALSE(server->Url().empty()) << "the title server did not start";
        }
    }

    AppRun Run(const std::string& root) const {
        std::vector<std::string> arguments{"--frames", "120", "--root", root};
        if (server) arguments.insert(arguments.end(), {"--title-server", server->Url()});
        return RunApp(arguments);
    }

    // The container's line with what it read back; over the network its frame varies.
    static void ExpectReadBack(const AppRun& run, int count, bool exactFrame) {
        const std::string tail = "; \"CloudDataRun-Runs\" read back: " + std::to_string(count);
        if (exactFrame) {
            EXPECT_TRUE(run.Has("Cloud data: container \"Cloud\" loaded (frame 1)" + tail))
                << run.StartingWith("Cloud data: container");
            return;
        }
        const std::string line = run.StartingWith("Cloud data: container \"Cloud\" loaded (frame ");
        EXPECT_TRUE(line.size() > tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0)
            << run.StartingWith("Cloud data: container");
    }

    // What the backend prints beyond the account.
    static std::vector<std::string> BackendLines(const AppRun& run) {
        std::vector<std::string> lines;
        for (const auto& line : run.lines)
            if (line.rfind("Backend: ", 0) == 0 && line.rfind("Backend: logged in as ", 0) != 0) lines.push_back(line);
        return lines;
    }

    std::optional<AppTests::TitleServer> server;
};

TEST_P(CloudDataRunTest, SavedInOneRunIsReadBackByTheNextOnTheSameDevice) {
    const bool exactFrame = !GetParam().overHttp;
    const AppRun first = Run(Root());
    ASSERT_EQ(first.exitCode, 0) << first.Joined();
    const std::string login = first.StartingWith("Cloud data: device ");
    const std::string loggedInAs = ", logged in as PlayFab player ";
    ASSERT_NE(login.find(loggedInAs), std::string::npos) << login;
    const std::string playerId = login.substr(login.find(loggedInAs) + loggedInAs.size());
    ASSERT_FALSE(playerId.empty());

    // The backend service logged in, became ready with its start-up answer, and handed every
    // module's key to the probes; the user-data probe's stale flag brought one refresh back.
    EXPECT_TRUE(first.Has("Backend: logged in as player " + playerId + " (ready)")) << first.StartingWith("Backend:");
    EXPECT_TRUE(first.Has("Backend: \"applicationData\" handed out with keys: currencyConfig, freeRewardsConfig, "
                          "leagueStatusData, matchmakingData, seasonsData, shopConfig, trophyRoadConfig"))
        << first.Joined();
    EXPECT_TRUE(first.Has("Backend: \"userData\" handed out with keys: PlayerProfileServerData, SS_UD, "
                          "battlePassUserData, chestsUserData, dailyRewardsUserData, freeRewardsUserData, "
                          "inventoryUserData, leagueUserData, luckyWheelUserData, matchmakingUserData, shopUserData, "
                          "specialOffersUserData, trophyRoadUserData, upsellingUserData"))
        << first.Joined();
    EXPECT_TRUE(first.Has("Backend: refresh \"ApplicationIntervalDataRefresh\" sent with flags: UserData; answered: "
                          "\"userData\" handed out again with the same 14 keys"))
        << first.Joined();
    ExpectReadBack(first, 0, exactFrame);
    EXPECT_FALSE(first.StartingWith(R"(Cloud data: "CloudDataRun-Runs" = 1 saved)").empty());

    // The same device logs in to the same player, whose user data holds what the last run saved.
    const AppRun second = Run(Root());
    ASSERT_EQ(second.exitCode, 0) << second.Joined();
    EXPECT_EQ(second.StartingWith("Cloud data: device "), login);
    EXPECT_TRUE(second.Has("Backend: logged in as player " + playerId + " (ready)")) << second.StartingWith("Backend:");
    EXPECT_EQ(BackendLines(second), BackendLines(first));
    ExpectReadBack(second, 1, exactFrame);
    EXPECT_FALSE(second.StartingWith(R"(Cloud data: "CloudDataRun-Runs" = 2 saved)").empty());

    // Another device is another player, starting from nothing; only the account differs.
    const AppRun other = Run(folder.Path() + "/other-device");
    ASSERT_EQ(other.exitCode, 0) << other.Joined();
    EXPECT_NE(other.StartingWith("Cloud data: device "), login);
    EXPECT_FALSE(other.StartingWith("Backend: logged in as player ").empty());
    EXPECT_TRUE(other.StartingWith("Backend: logged in as player " + playerId).empty());
    EXPECT_EQ(BackendLines(other), BackendLines(first));
    ExpectReadBack(other, 0, exactFrame);

    // The accounts live where the title runs: in the server's folder, or in the app's own.
    const std::string titleFile = "/persistent/PlayFabLocalTitle/LOCAL.db";
    EXPECT_EQ(std::ifstream(Root() + titleFile).good(), !GetParam().overHttp);
    if (GetParam().overHttp) {
        EXPECT_TRUE(std::ifstream(folder.Path() + "/title" + titleFile).good());
    }
}

const TitleCase titleCases[] = {
    {"EmbeddedTitle", false},
    {"TitleServerOnLoopback", true},
};

INSTANTIATE_TEST_SUITE_P(Titles, CloudDataRunTest, ::testing::ValuesIn(titleCases), TestSupport::NameField());

// A title nobody answers for: the login fails at once, the run says so and ends, and its exit
// code tells.
TEST_F(AppRunTest, TitleServerThatCannotBeReachedFailsTheLoginAndTheRun) {
    std::string url;
    {
        WebTests::LoopbackServer closed;
        closed.Start();
        url = closed.Url("");
    }
    const AppRun run = RunApp({"--frames", "10", "--root", Root(), "--title-server", url});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(run.StartingWith("Backend: login failed (").empty()) << run.Joined();
    EXPECT_TRUE(run.Has("Backend: \"userData\" not handed out within the run")) << run.Joined();
    EXPECT_TRUE(run.StartingWith("Backend: refresh ").empty());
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
    // A patch from --patch is in force at once, a remote one from the next start: neither start
    // stops there, the one the patch breaks is made again on the shipped configuration.
    const AppRun withPatch = RunApp(first);
    const AppRun afterwards = RunApp({"--frames", "30", "--root", Root()});
    const std::string startedAgain = "Start-up with the stored configuration patch ";
    EXPECT_FALSE(!withPatch.StartingWith(startedAgain).empty() && !afterwards.StartingWith(startedAgain).empty());
    for (const AppRun* run : {&withPatch, &afterwards}) {
        EXPECT_EQ(run->exitCode, 0) << run->Joined();
        EXPECT_TRUE(run->Has("States entered: init, main")) << run->Joined();
        EXPECT_TRUE(run->StartingWith("Framework: InitializationFailed").empty()) << run->Joined();
    }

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

// A patch that takes the data node away would leave no cloud container to wait for: the game
// never stays in its initial state for it, now or at the next start.
TEST_F(AppRunTest, PatchWithoutTheDataNodeNeverKeepsTheGameInItsInitialState) {
    const std::string path = folder.Path() + "/no-data.json";
    std::ofstream(path, std::ios::trunc) << R"({"data":null})";
    const AppRun run = RunApp({"--frames", "30", "--root", Root(), "--patch", path});
    EXPECT_EQ(run.exitCode, 0) << run.Joined();
    EXPECT_TRUE(run.Has("States entered: init, main")) << run.Joined();
    EXPECT_TRUE(run.Has("Stored configuration patch: none")) << run.Joined();
    EXPECT_TRUE(run.StartingWith("Cloud data: no default cloud container").empty()) << run.Joined();
}

TEST_F(AppRunTest, MalformedPatchIsNotReportedAsApplied) {
    const std::string path = folder.Path() + "/duplicate.json";
    std::ofstream(path, std::ios::trunc) << R"({"core_time":{"requestURL":"a","requestURL":"b"}})";
    const AppRun run = RunApp({"--frames", "10", "--root", Root(), "--patch", path});
    EXPECT_TRUE(run.Has("Configuration patch from " + path + " not applied (see the log)"));
    EXPECT_TRUE(run.Has("Stored configuration patch: none"));
}

}  // namespace
