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
TEST_F(QuietRunTest, TheDefaultRunWarnsOfNothingOnAFreshDeviceNorTheNextTime) {
    for (const char* which : {"first", "second"}) {
        SCOPED_TRACE(which);
        const AppRun run = RunApp({"--root", Root()}, true);
        ASSERT_EQ(run.exitCode, 0) << run.Joined();
        EXPECT_EQ(WarningAndErrorLines(run), std::vector<std::string>{});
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
