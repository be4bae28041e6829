/*
 * Runs the app with picture output and checks the files it leaves as well as the lines it prints.
 * Film runs must number their pictures without gaps and refuse a folder that cannot be made. The
 * snapshot run is decoded and its pixels counted, to show that something was drawn below the
 * canvases. Each test works in its own temporary folder.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/AppRunSupport.h"
#include "platform/engine/Object.h"
#include "platform/engine/Texture.h"
#include "support/LogCapture.h"

namespace {

using AppTests::AppRun;
using AppTests::RunApp;

class FilmRunTest : public ::testing::Test {
protected:
    std::string Root() const { return folder.Path() + "/appdata"; }

    // Reads the whole file into memory and decodes it. The caller checks the reference before use
    // and destroys the texture when done.
    static Engine::Ref<Engine::Texture2D> Decode(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        return Engine::Texture2D::FromEncodedImage(bytes, path);
    }

    TestSupport::TempFolder folder;
};

TEST_F(FilmRunTest, WritesANumberedPictureEveryNFramesIntoAFolderItMakes) {
    // None of these nested folders exists yet, so the run has to make the whole chain.
    const std::string film = folder.Path() + "/film/of/the/run";
    const AppRun run = RunApp({"--frames", "25", "--root", Root(), "--film", film, "--every", "10"});

    ASSERT_EQ(run.exitCode, 0) << run.Joined();
    // The frames the run goes on for after the 25 (its waits, the shut-down) are filmed too.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(film)) names.insert(entry.path().filename().string());
    // 25 frames at one picture every 10 give at least frames 10 and 20.
    ASSERT_GE(names.size(), 2u);
    int frame = 0;
    // The set sorts by text, which matches frame order because the numbers are padded to five
    // digits: 10 becomes "frame_00010.png", then "frame_00020.png". A skipped or extra picture
    // breaks the sequence.
    for (const auto& name : names) {
        frame += 10;
        const std::string number = std::to_string(frame);
        EXPECT_EQ(name, "frame_" + std::string(5 - number.size(), '0') + number + ".png");
    }
    EXPECT_TRUE(run.Has("Film: " + std::to_string(names.size()) + " pictures of the screen, one every 10 frames, in " +
                        film))
        << run.Joined();
    const auto picture = Decode(film + "/frame_00020.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 1080);
    EXPECT_EQ(picture->Height(), 2340);
    Engine::Object::DestroyImmediate(picture);
}

TEST_F(FilmRunTest, AFolderThatCannotBeMadeStopsTheRunBeforeItStarts) {
    // A plain file stands where the parent folder should be, so making a folder below it must
    // fail.
    const std::string file = folder.Path() + "/a-file";
    std::ofstream(file) << "not a folder";
    const AppRun run = RunApp({"--frames", "25", "--root", Root(), "--film", file + "/film"}, true);

    EXPECT_EQ(run.exitCode, 2);
    // Comparing the whole output, not one line, shows that the run printed nothing else before it
    // stopped.
    EXPECT_EQ(run.lines, std::vector<std::string>{"halvoran_app: cannot write the film into '" + file +
                                                  "/film': Not a directory"});
}

// The throw's picture shows the arena under the HUD.
TEST_F(FilmRunTest, AThrowsSnapshotShowsTheWorldUnderTheCanvases) {
    const std::string path = folder.Path() + "/throw.png";
    const AppRun run = RunApp({"--throw", "heavy", "--timing", "--snapshot", path, "--root", Root()});

    ASSERT_EQ(run.exitCode, 0) << run.Joined();
    EXPECT_TRUE(run.Has("Snapshot of the screen (1080 x 2340) written to " + path)) << run.Joined();
    const auto picture = Decode(path);
    ASSERT_TRUE(picture);
    // Nearly no pixel is the black of a screen with nothing drawn under its canvases.
    int black = 0;
    const auto& pixels = picture->Pixels();
    // Four bytes make a pixel; the fourth, alpha, is left out of the sum.
    for (std::size_t at = 0; at < pixels.size(); at += 4) black += pixels[at] + pixels[at + 1] + pixels[at + 2] == 0;
    // A twentieth of 1080 x 2340 is 126360 pixels, which leaves room for dark spots in the scene
    // itself.
    EXPECT_LT(black, picture->Width() * picture->Height() / 20);
    Engine::Object::DestroyImmediate(picture);
    EXPECT_NE(run.StartingWith("Throw timing: "), "") << run.Joined();
}

}  // namespace
