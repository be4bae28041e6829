/*
 * Checks how Platform reads its number from a resource file, how long it keeps it and which name
 * it gives it. The fixture points the resource root at a temporary folder where tests write the
 * file. Platform remembers a value it has found, so a test reloads it whenever a new file should
 * count.
 */
#include "framework/Platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/Resources.h"
#include "support/LogCapture.h"

namespace {

using Halvoran::Platform;

// Built-in resources from a folder of the test's own; the shipped folder again afterwards.
class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Resources::SetRootFolder(folder.Path()); }
    // Drops the remembered value too, or a number read from the temporary folder would carry over
    // into later tests.
    void TearDown() override {
        Engine::Resources::SetRootFolder({});
        Platform::ReloadCurrentPlatformFile();
    }

    void WritePlatformFile(const std::string& text) {
        const auto path = std::filesystem::path(folder.Path()) / "Core" / "BuildDefines" / "platformInfo.txt";
        std::filesystem::create_directories(path.parent_path());
        // Binary mode keeps "\r\n" as written on every system. The temporary stream closes at the
        // end of the statement, so the text is on disk before the next read.
        std::ofstream(path, std::ios::binary) << text;
    }

    TestSupport::TempFolder folder;
};

TEST_F(PlatformTest, ThePlatformFileIsReadAsADecimalInteger) {
    struct Case {
        const char* text;
        int expected;
    };
    // Surrounding blanks and a plus sign are accepted, but the rest must be a whole number that
    // fits: "4.0" is not cut to 4, nor "0x0A" to 0.
    const Case cases[] = {
        {"9", Platform::Linux},   {" +12\r\n", Platform::Switch}, {"3 ", Platform::Android},
        {"abc", Platform::Unknown}, {"", Platform::Unknown},        {"4.0", Platform::Unknown},
        {"99999999999", Platform::Unknown}, {"0x0A", Platform::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WritePlatformFile(c.text);
        EXPECT_EQ(Platform::ReadPlatformFile(), c.expected);
    }
}

TEST_F(PlatformTest, AMissingFileIsLookedForAgainOnEveryRead) {
    // Forgets what an earlier test may have left.
    Platform::ReloadCurrentPlatformFile();
    EXPECT_EQ(Platform::Current(), Platform::MissingPlatformFile);
    WritePlatformFile("10");
    EXPECT_EQ(Platform::Current(), Platform::WebGL);
    EXPECT_EQ(Platform::CurrentPlatformName(), "WebGL");
    // Once known, the value stays until it is reloaded.
    WritePlatformFile("1");
    EXPECT_EQ(Platform::Current(), Platform::WebGL);
    Platform::ReloadCurrentPlatformFile();
    EXPECT_EQ(Platform::Current(), Platform::iOS);
}

TEST(PlatformNameTest, EveryPlatformNumberHasItsName) {
    struct Case {
        int platform;
        const char* name;
    };
    // Numbers without a platform, such as 6, 13 or -2, give "Unknown" and no failure.
    const Case cases[] = {
        {1, "iOS"},     {2, "tvOS"},          {3, "Android"},  {4, "Amazon"},        {5, "WSAPlayer"},
        {6, "Unknown"}, {7, "macOS"},         {8, "WindowsStandalone"}, {9, "Linux"}, {10, "WebGL"},
        {11, "SamsungTV"}, {12, "Nintendo Switch"}, {13, "Unknown"}, {0, "Unknown"}, {-2, "Unknown"},
    };
    for (const Case& c : cases) EXPECT_EQ(Platform::GetPlatformName(c.platform), c.name) << c.platform;
    EXPECT_EQ(Platform::WSAPlayer, Platform::Windows);
}

TEST(PlatformNameTest, TheShippedBuildIsLinux) {
    // This test has no fixture, so it selects the shipped folder itself.
    Engine::Resources::SetRootFolder({});
    Platform::ReloadCurrentPlatformFile();
    EXPECT_EQ(Platform::Current(), Platform::Linux);
}

}  // namespace
