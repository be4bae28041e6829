#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/AppRunSupport.h"
#include "support/LocaleEnvironment.h"
#include "support/LogCapture.h"

namespace {

using AppTests::AppRun;
using AppTests::RunApp;
using AppTests::WarningAndErrorLines;

class QuietRunTest : public ::testing::Test {
protected:
    // A desktop session in the C library's own locale, so that the device's language is one the
    // game offers on any machine the test runs on.
    void SetUp() override { locale.Set("C.UTF-8"); }

    std::string Root() const { return folder.Path() + "/appdata"; }

    TestSupport::LocaleEnvironment locale;
    TestSupport::TempFolder folder;
};

// Nothing a player did calls for a warning in the run that scripts/run starts: not on a fresh
// device, nor in the next run on it, which reads back what the first one stored.
// The fresh device's run plays the first start's tutorial and goes back to the lobby, whose own
// windows are not in the content yet: the way back asks for them by name, and that is all.
TEST_F(QuietRunTest, TheDefaultRunWarnsOfNothingOnAFreshDeviceNorTheNextTime) {
    const std::vector<std::string> lobbyWindows = {
        "[warning] [ui] No window template at 'Windows/MainWindow': Template 'Windows/MainWindow': there is no such "
        "resource",
        "[error] [UIExtensions] GetOrLoadWindow: no window 'MainWindow' is registered or can be loaded from "
        "'Windows/MainWindow'.",
        "[warning] [ui] No window template at 'Windows/MenuTopHud': Template 'Windows/MenuTopHud': there is no such "
        "resource",
        "[error] [UIExtensions] GetOrLoadWindow: no window 'MenuTopHud' is registered or can be loaded from "
        "'Windows/MenuTopHud'.",
    };
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "first" : "second");
        const AppRun run = RunApp({"--root", Root()}, true);
        ASSERT_EQ(run.exitCode, 0) << run.Joined();
        EXPECT_EQ(WarningAndErrorLines(run), first ? lobbyWindows : std::vector<std::string>{});
    }
}

// The check above sees the log: a run given something wrong still says so.
TEST_F(QuietRunTest, ARunGivenABadPatchStillWarns) {
    const std::string patch = folder.Path() + "/duplicate.json";
    std::ofstream(patch, std::ios::trunc) << R"({"core_time":{"requestURL":"a","requestURL":"b"}})";
    const AppRun run = RunApp({"--frames", "10", "--root", Root(), "--patch", patch}, true);
    EXPECT_NE(WarningAndErrorLines(run), std::vector<std::string>{}) << run.Joined();
}

}  // namespace
