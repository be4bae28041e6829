/*
 * Runs the app with the tutorial skipped and judges its dialogs by the "Dialog: " lines the run
 * prints. The fixture gives each test a temporary folder, and the run keeps its data in a root
 * below it. One test looks for single lines, the other compares their order and their figures
 * across two runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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
    // The first start's tutorial is skipped: the dialogs open in the lobby.
    const AppRun run = RunApp({"--frames", "600", "--tutorial-skip", "--root", Root()});
    ASSERT_EQ(run.exitCode, 0) << run.Joined();
    EXPECT_TRUE(run.Has("Dialog: the framework's message dialog is the game's 'CustomMessageDialogWindow' "
                        "(a pool origin: yes)"))
        << run.Joined();
    EXPECT_TRUE(run.Has("Dialog: key-based dialog pressed button 1")) << run.Joined();
    EXPECT_TRUE(run.Has("Dialog: second dialog closed by the back key reported button 1")) << run.Joined();
}

// The dialog's panel grows from 0.8 while it opens; the held button sits at its press scale, the
// release overshoots on its way back to 1 and sounds the predefined click.
TEST_F(DialogRunTest, TheDialogScalesInAndItsButtonClicksWithSoundAndScalesTheSameInEveryRun) {
    const auto dialogLines = [this](const std::string& root) {
        const AppRun run = RunApp({"--frames", "600", "--tutorial-skip", "--root", root});
        // A lambda that returns a value cannot use ASSERT_EQ, so a failed run is recorded and its
        // lines are still collected.
        EXPECT_EQ(run.exitCode, 0) << run.Joined();
        std::vector<std::string> lines;
        for (const auto& line : run.lines)
            if (line.rfind("Dialog: ", 0) == 0) lines.push_back(line);
        return lines;
    };
    const auto first = dialogLines(Root());
    const std::vector<std::string> expected{
        "Dialog: key-based dialog scaled in from 0.81 to 1.00",
        "Dialog: held button 1 scaled to 0.950",
        "Dialog: the release played the click sound 'button_click'",
        "Dialog: released button 1 scaled to 1.047 at most and 1.000 at the last frame",
        "Dialog: key-based dialog pressed button 1",
    };
    const auto from = std::find(first.begin(), first.end(), expected.front());
    ASSERT_NE(from, first.end()) << ::testing::PrintToString(first);
    // The slice ends at the fifth line or at the end of the output. With only three lines left it
    // holds three and the comparison fails, instead of reading past the end.
    EXPECT_EQ(std::vector<std::string>(from, from + std::min<std::ptrdiff_t>(first.end() - from, 5)), expected);
    // The second root starts empty, so nothing stored by the first run can shape the second. All
    // dialog lines are compared here, not just the five above.
    EXPECT_EQ(dialogLines(folder.Path() + "/again"), first);
}

}  // namespace
