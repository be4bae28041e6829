#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/AppRunSupport.h"
#include "support/LogCapture.h"

namespace {

using AppTests::AppRun;
using AppTests::RunApp;

// The seconds of a sound line's "started at" or "ended at" part.
double SecondsAfter(const std::string& line, const std::string& label) {
    const auto at = line.find(label);
    return at == std::string::npos ? -1.0 : std::strtod(line.c_str() + at + label.size(), nullptr);
}

// The shipped button click: an 8-bit mono WAV at 8 kHz, so its length follows from its size.
double ButtonClickSeconds() {
    const char* source = std::getenv("HALVORAN_SOURCE_DIR");
    const std::filesystem::path file =
        std::filesystem::path(source ? source : ".") / "resources" / "Audio" / "button_click.wav";
    return static_cast<double>(std::filesystem::file_size(file) - 44) / 8000.0;
}

class AudioRunTest : public ::testing::Test {
protected:
    std::string Root() const { return folder.Path() + "/appdata"; }
    TestSupport::TempFolder folder;
};

TEST_F(AudioRunTest, ButtonClickEndsAfterItsLengthWhileTheMenuMusicGoesOn) {
    const AppRun run = RunApp({"--frames", "120", "--root", Root()});
    ASSERT_EQ(run.exitCode, 0) << run.Joined();
    const std::string click = run.StartingWith("Sound 'button_click': ");
    ASSERT_FALSE(click.empty()) << run.Joined();
    const double started = SecondsAfter(click, "started at ");
    const double ended = SecondsAfter(click, "ended at ");
    ASSERT_GE(started, 0.0) << click;
    // The end is noticed in the first frame after the clip has run out.
    EXPECT_GE(ended - started, ButtonClickSeconds() - 1e-3) << click;
    EXPECT_LE(ended - started, ButtonClickSeconds() + 2.0 / 60.0 + 1e-3) << click;

    const std::string music = run.StartingWith("Sound 'menu_loop_1': ");
    EXPECT_NE(music.find("still playing"), std::string::npos) << run.Joined();
    EXPECT_EQ(SecondsAfter(music, "started at "), started);
    EXPECT_TRUE(run.Has("Audio volumes: master 1.00, Sfx 1.00, Music 1.00, Voice 1.00")) << run.Joined();
    EXPECT_TRUE(run.Has("Audio mutes: master on, Sfx on, Music on, Voice on")) << run.Joined();
}

}  // namespace
