#include <gtest/gtest.h>

#include <string>

#include "app/AppRunSupport.h"
#include "support/LogCapture.h"

namespace {

using AppTests::AppRun;
using AppTests::RunApp;

class DialogRunTest : public ::testing::Test {
protected:
    std::string Root() const { return folder.Path() + "/appdata"; }
    TestSupport::TempFolder folder;
};

TEST_F(DialogRunTest, TheMainStateTapsTheSecondButtonOfAKeyBasedDialogAndClosesAnotherWithTheBackKey) {
    const AppRun run = RunApp({"--frames", "600", "--root", Root()});
    ASSERT_EQ(run.exitCode, 0) << run.Joined();
    EXPECT_TRUE(run.Has("Dialog: the framework's message dialog is the game's 'CustomMessageDialogWindow' "
                        "(a pool origin: yes)"))
        << run.Joined();
    EXPECT_TRUE(run.Has("Dialog: key-based dialog pressed button 1")) << run.Joined();
    EXPECT_TRUE(run.Has("Dialog: second dialog closed by the back key reported button 1")) << run.Joined();
}

}  // namespace
