/*
 * Checks the `--snapshot` option: a good run must write a PNG of the screen's size, an unwritable
 * path must fail the run with 1, and a bad option must be refused with 2. The PNG is checked by
 * its first 24 bytes alone, with no image library.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/AppRunSupport.h"
#include "support/LogCapture.h"

namespace {

using AppTests::AppRun;
using AppTests::RunApp;

class SnapshotRunTest : public ::testing::Test {
protected:
    std::string Root() const { return folder.Path() + "/appdata"; }

    static std::vector<std::uint8_t> ReadBytes(const std::string& path) {
        // A file that cannot be opened yields an empty vector, which the size check in the test
        // then reports.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // A whole number stored big-endian at the offset, as PNG headers hold them.
    static std::uint32_t BigEndian(const std::vector<std::uint8_t>& bytes, std::size_t at) {
        // Each byte is widened before the shift, because a plain byte would become a signed int
        // and could overflow at 24 bits. The bytes 00 00 04 38 give 4 * 256 + 56 = 1080. The
        // caller must make sure that at + 3 lies inside the vector.
        return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
               (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
    }

    TestSupport::TempFolder folder;
};

TEST_F(SnapshotRunTest, WritesTheScreenAsAPngAtTheScreensSize) {
    const std::string path = folder.Path() + "/screen.png";
    const AppRun run = RunApp({"--frames", "60", "--root", Root(), "--snapshot", path});

    ASSERT_EQ(run.exitCode, 0) << run.Joined();
    EXPECT_TRUE(run.Has("Snapshot of the screen (1080 x 2340) written to " + path)) << run.Joined();
    const auto bytes = ReadBytes(path);
    // Stops the test before the reads below, the last of which takes bytes 20 to 23.
    ASSERT_GT(bytes.size(), 24u);
    const std::array<std::uint8_t, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), bytes.begin()));
    // After the 8 signature bytes come 4 of chunk length, then the chunk type at 12, the width at
    // 16 and the height at 20.
    EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
    EXPECT_EQ(BigEndian(bytes, 16), 1080u);
    EXPECT_EQ(BigEndian(bytes, 20), 2340u);
}

TEST_F(SnapshotRunTest, AFileThatCannotBeWrittenIsAnErrorAndFailsTheRun) {
    // The folder "missing" is never created, so opening the file fails.
    const std::string path = folder.Path() + "/missing/screen.png";
    const AppRun run = RunApp({"--frames", "30", "--root", Root(), "--snapshot", path}, true);

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.Has("halvoran_app: cannot write the snapshot to '" + path + "': No such file or directory"))
        << run.Joined();
    EXPECT_TRUE(run.StartingWith("Snapshot of the screen").empty());
}

struct BadOptionCase {
    std::string name;
    std::vector<std::string> arguments;
    std::string error;
};

class SnapshotOptionTest : public ::testing::TestWithParam<BadOptionCase> {};

TEST_P(SnapshotOptionTest, IsRefusedInOneLine) {
    const AppRun run = RunApp(GetParam().arguments, true);

    EXPECT_EQ(run.exitCode, 2);
    // Comparing all lines proves that the error is the only output captured.
    EXPECT_EQ(run.lines, std::vector<std::string>{"halvoran_app: " + GetParam().error});
}

INSTANTIATE_TEST_SUITE_P(Cases, SnapshotOptionTest,
                         ::testing::Values(BadOptionCase{"WithoutAValue", {"--snapshot"}, "--snapshot: 1 required FILE missing"},
                                           BadOptionCase{"WithAnEmptyFile", {"--snapshot", ""}, "--snapshot: needs a file"}),
                         [](const auto& each) { return each.param.name; });

}  // namespace
