/*
 * Runs the application once for 120 frames over a temporary folder and reads its log to check that
 * the UI service starts, its root and canvases exist and the loading window is both shown and
 * hidden.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/AppRunSupport.h"
#include "support/LogCapture.h"

namespace {

using AppTests::AppRun;
using AppTests::RunApp;

class UIRunTest : public ::testing::Test {
protected:
    std::string Root() const { return folder.Path() + "/appdata"; }
    TestSupport::TempFolder folder;
};

TEST_F(UIRunTest, TheUIServicePreloadsBothWindowsAndTheStatesShowAndHideTheLoadingWindow) {
    const AppRun run = RunApp({"--frames", "120", "--root", Root()});
    ASSERT_EQ(run.exitCode, 0) << run.Joined();
    EXPECT_NE(run.Joined().find(": Halvoran.UI.UIService\n"), std::string::npos) << run.Joined();
    EXPECT_TRUE(run.Has("UI: root 'Core UI' on layer 5, camera 'Camera' (depth 10)")) << run.Joined();
    // The overlay is searched in the line that begins with the main canvas, so both must be listed
    // there.
    EXPECT_NE(run.StartingWith("UI canvases: Canvas main").find("Canvas overlay"), std::string::npos) << run.Joined();
    EXPECT_FALSE(run.StartingWith("UI windows: ActivityWindow, LoadingWindow").empty()) << run.Joined();
    EXPECT_TRUE(run.Has("[ui] Window 'LoadingWindow' -- 'Shown'.")) << run.Joined();
    EXPECT_TRUE(run.Has("[ui] Window 'LoadingWindow' -- 'Hidden'.")) << run.Joined();
}

}  // namespace
