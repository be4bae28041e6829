#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "server/economy/EconomyContent.h"
#include "server/title/TitleTables.h"
#include "support/LogCapture.h"

namespace {

using Server::TitleTables;
using namespace std::chrono_literals;

// The shipped content copied into a folder of its own, whose files the test dates itself: the
// title trusts a file's stamp only once its time has settled, and no test waits for that.
class TitleTablesContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Write(TitleTables::ConfigPath, ServerTests::ShippedResource(TitleTables::ConfigPath).value(), -1h);
        Write(TitleTables::SeedPath, SeedWithMinMatchSeconds(20), -1h);
    }
    void TearDown() override { TitleTables::SetContentSource({}); }

    std::filesystem::path File(std::string_view path) const {
        return std::filesystem::path(folder_.Path()) / (std::string(path) + ".json");
    }
    // Writes the text and dates the file that long from now.
    void Write(std::string_view path, const std::string& text, std::filesystem::file_time_type::duration fromNow) const {
        folder_.WriteResource(std::string(path), text);
        Date(path, fromNow);
    }
    void Date(std::string_view path, std::filesystem::file_time_type::duration fromNow) const {
        std::filesystem::last_write_time(File(path), std::filesystem::file_time_type::clock::now() + fromNow);
    }
    // The shipped seed with its minimum match time, of one length for every two-digit time.
    static std::string SeedWithMinMatchSeconds(int seconds) {
        auto seed = nlohmann::json::parse(ServerTests::ShippedResource(TitleTables::SeedPath).value());
        seed["matchmaking"]["minMatchSeconds"] = seconds;
        return seed.dump(2);
    }
    // The folder as the title's content, each text read counted, each path stamped by its file.
    void UseCountedFolder() {
        TitleTables::SetContentSource(
            [this](std::string_view path) {
                ++reads_[std::string(path)];
                std::ifstream file(File(path), std::ios::binary);
                return std::optional<std::string>(std::string(std::istreambuf_iterator<char>(file), {}));
            },
            [this](std::string_view path) { return TitleTables::FileStamp(File(path)); });
    }
    int Reads(std::string_view path) { return reads_[std::string(path)]; }

    TestSupport::TempFolder folder_;
    std::map<std::string, int> reads_;
};

TEST_F(TitleTablesContentTest, AnUnchangedContentIsNotReadAgainAndAChangedOneReloads) {
    UseCountedFolder();
    const auto first = TitleTables::Current();
    EXPECT_EQ(first->matchmaking.minMatchSeconds, 20);
    EXPECT_EQ(TitleTables::Current(), first);
    EXPECT_EQ(TitleTables::Current(), first);
    EXPECT_EQ(Reads(TitleTables::ConfigPath), 1) << "the files did not change";
    EXPECT_EQ(Reads(TitleTables::SeedPath), 1);

    // Of the same length, so only the file's time tells it changed.
    Write(TitleTables::SeedPath, SeedWithMinMatchSeconds(30), -30min);
    const auto changed = TitleTables::Current();
    EXPECT_EQ(changed->matchmaking.minMatchSeconds, 30);
    EXPECT_NE(changed->hash, first->hash);
    EXPECT_EQ(TitleTables::Current(), changed);
    // A change of either text reads both (the hash is of the two).
    EXPECT_EQ(Reads(TitleTables::ConfigPath), 2);
    EXPECT_EQ(Reads(TitleTables::SeedPath), 2);

    // A file touched without a change is read once more and keeps the tables it had.
    Date(TitleTables::ConfigPath, -20min);
    EXPECT_EQ(TitleTables::Current(), changed);
    EXPECT_EQ(TitleTables::Current(), changed);
    EXPECT_EQ(Reads(TitleTables::ConfigPath), 3);
}

TEST_F(TitleTablesContentTest, AFileWrittenTooLatelyForItsTimeIsReadOnEveryCall) {
    // Dated ahead, as a file written within its file system's last tick reads: a second write of
    // the same length in that tick would leave the stamp as it was.
    Date(TitleTables::SeedPath, 1h);
    EXPECT_FALSE(TitleTables::FileStamp(File(TitleTables::SeedPath)));
    EXPECT_TRUE(TitleTables::FileStamp(File(TitleTables::ConfigPath)));
    UseCountedFolder();
    TitleTables::Current();
    TitleTables::Current();
    EXPECT_EQ(Reads(TitleTables::SeedPath), 2);

    Write(TitleTables::SeedPath, SeedWithMinMatchSeconds(30), 1h);
    EXPECT_EQ(TitleTables::Current()->matchmaking.minMatchSeconds, 30);
}

TEST_F(TitleTablesContentTest, AFolderServesItsJsonFilesAndABrokenChangeKeepsTheLastTables) {
    TitleTables::SetContentFolder(folder_.Path());
    EXPECT_EQ(TitleTables::Current()->matchmaking.minMatchSeconds, 20);
    Write(TitleTables::SeedPath, SeedWithMinMatchSeconds(30), -30min);
    EXPECT_EQ(TitleTables::Current()->matchmaking.minMatchSeconds, 30);
    Write(TitleTables::SeedPath, "{ broken", -20min);
    EXPECT_EQ(TitleTables::Current()->matchmaking.minMatchSeconds, 30);

    TitleTables::SetContentFolder(std::filesystem::path(folder_.Path()) / "none");
    EXPECT_TRUE(TitleTables::Current()->hash.empty()) << "a folder without the content has empty tables";
}

}  // namespace
