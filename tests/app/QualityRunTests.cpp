#include <gtest/gtest.h>

#include <string>

#include "app/AppRunSupport.h"
#include "support/LogCapture.h"

namespace {

using AppTests::AppRun;
using AppTests::RunApp;

// The headless device has the memory of a mid-range phone, is not in the device list and has
// measured nothing, so the project cascade's quality system applies the default level.
TEST(QualityRun, TheProjectCascadeAppliesTheDefaultLevelOnAFreshHeadlessDevice) {
    TestSupport::TempFolder folder;
    const AppRun run = RunApp({"--frames", "30", "--root", folder.Path() + "/appdata"});
    ASSERT_EQ(run.exitCode, 0) << run.Joined();
    EXPECT_TRUE(run.Has("Quality: Medium (engine level 1), target frame rate 60 (default)")) << run.Joined();
}

}  // namespace
