/*
 * Drives the app's `--screen`, `--tap`, `--gallery` and `--player` options and checks what each
 * run prints and leaves on disk. Tests that start the app twice on one root folder rely on the
 * first run's stored state reaching the second. Pictures are decoded with stb_image, and the
 * title's records are read straight from its SQLite database after the app has ended. Refused runs
 * are a table of cases, each with its exit code and the start of its message.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <stb/stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/AppRunSupport.h"
#include "support/LogCapture.h"
#include "support/CaseNames.h"

namespace {

using AppTests::AppRun;
using AppTests::RunApp;

constexpr const char* Picker = "AvatarSelectionWindow";
// Ends in a slash so that a child's name can be appended: Row + "Avatar3" is
// "AvatarSelectionWindow/Scroll/Content/Avatar3".
const std::string Row = std::string(Picker) + "/Scroll/Content/";

class ScreenRunTest : public ::testing::Test {
protected:
    // The same path for the whole test, so a second RunApp with it is a restart on the same
    // device.
    std::string Root() const { return folder.Path() + "/appdata"; }

    static std::string Fixture(const std::string& name) {
        // getenv gives null when the variable is unset, and a std::string must not be built from
        // null. The current folder then stands in, so "veteran" becomes
        // "./tests/fixtures/players/veteran.json".
        const char* source = std::getenv("HALVORAN_SOURCE_DIR");
        return std::string(source ? source : ".") + "/tests/fixtures/players/" + name + ".json";
    }

    TestSupport::TempFolder folder;
};

// The picker on a fresh device: the tap on avatar 3 chooses it, pushes it to the title's profile,
// saves, closes the picker; the next start shows 3 marked.
TEST_F(ScreenRunTest, ATapOnAnAvatarChoosesItAndTheNextRunShowsItMarked) {
    const std::string picture = folder.Path() + "/avatars.png";
    const AppRun run = RunApp({"--root", Root(), "--screen", Picker, "--tap", Row + "Avatar3", "--snapshot", picture});
    ASSERT_EQ(run.exitCode, 0) << run.Joined();
    EXPECT_TRUE(run.Has("Screen AvatarSelectionWindow")) << run.Joined();
    EXPECT_TRUE(run.Has("  " + Row + "Avatar0/Selected active sprite=\"Avatar_Frame_Premium\"")) << run.Joined();
    EXPECT_TRUE(run.Has("  " + Row + "Avatar3/Selected inactive sprite=\"Avatar_Frame_Premium\""));
    EXPECT_TRUE(run.Has("  Avatar: chosen 0; the title's profile avatar \"0\""));
    EXPECT_TRUE(run.Has("Tap " + Row + "Avatar3 at (625, 1180)")) << run.Joined();
    EXPECT_TRUE(run.Has("  calls: UpdateAvatarUrl"));
    EXPECT_TRUE(run.Has("  window 'AvatarSelectionWindow' hidden")) << "the choice closes the picker";
    EXPECT_TRUE(run.Has("  Avatar: chosen 3; the title's profile avatar \"3\""));
    EXPECT_TRUE(run.Has("  save requested (1)"));
    // The whole line is compared, so a further call listed after UpdateUserData would fail here.
    EXPECT_EQ(run.StartingWith("Saves after the taps: calls "), "Saves after the taps: calls UpdateUserData");
    EXPECT_TRUE(run.Has("Snapshot of the screen (1080 x 2340) written to " + picture));
    // file_size throws when the file does not exist, so this covers a missing picture as well as
    // an empty one.
    EXPECT_TRUE(std::filesystem::file_size(picture) > 0);

    // No tap this time: avatar 3 can be marked only if the first run stored the choice under the
    // shared root.
    const AppRun next = RunApp({"--root", Root(), "--screen", Picker});
    ASSERT_EQ(next.exitCode, 0) << next.Joined();
    EXPECT_TRUE(next.Has("  " + Row + "Avatar3/Selected active sprite=\"Avatar_Frame_Premium\"")) << next.Joined();
    EXPECT_TRUE(next.Has("  " + Row + "Avatar0/Selected inactive sprite=\"Avatar_Frame_Premium\""));
    EXPECT_TRUE(next.Has("  Avatar: chosen 3; the title's profile avatar \"3\""));
}

struct RefusedCase {
    std::string name;
    std::vector<std::string> arguments;
    // 2 when the arguments name something unknown or unaccepted, 1 when the object exists but
    // cannot be tapped.
    int exitCode;
    // The start of the message without the "halvoran_app: " in front, which the test adds. It may
    // stop early where the rest is not fixed, as UnknownKey does after "(nearest: '".
    std::string line;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RefusedCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class RefusedScreenRun : public ::testing::TestWithParam<RefusedCase> {
protected:
    TestSupport::TempFolder folder;
};

// What cannot be opened or tapped ends the run with one line (beginning with the case's text)
// naming the nearest good one.
TEST_P(RefusedScreenRun, EndsWithItsCodeAndOneLine) {
    std::vector<std::string> arguments = {"--root", folder.Path() + "/appdata"};
    arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    const AppRun run = RunApp(arguments, true);
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.Joined();
    EXPECT_FALSE(run.StartingWith("halvoran_app: " + GetParam().line).empty()) << run.Joined();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedScreenRun,
    ::testing::Values(
        // The nearest of the whole table, whichever it is.
        RefusedCase{"UnknownKey", {"--screen", "Nope"}, 2, "unknown screen 'Nope' (nearest: '"},
        RefusedCase{"MisspeltKey", {"--screen", "AvatarSelectionWindw"}, 2,
                    "unknown screen 'AvatarSelectionWindw' (nearest: 'AvatarSelectionWindow')"},
        RefusedCase{"ArgumentsTheScreenDoesNotTake", {"--screen", "AvatarSelectionWindow:3"}, 2,
                    "the screen 'AvatarSelectionWindow' takes no arguments"},
        RefusedCase{"PathThatNamesNothing", {"--screen", Picker, "--tap", Row + "Avatar9"}, 2,
                    "the path '" + Row + "Avatar9' names nothing on the screen (nearest: '" + Row + "Avatar0')"},
        RefusedCase{"CoveredObject", {"--screen", Picker, "--tap", std::string(Picker) + "/Panel"}, 1,
                    "'AvatarSelectionWindow/Panel' is covered at (540, 1170) by 'Core UI/Canvas main (Shrank)/SafeArea/"
                    "AvatarSelectionWindow/Scroll'"},
        RefusedCase{"UnknownGallery", {"--gallery", "avatar"}, 2, "unknown gallery 'avatar' (nearest: 'avatars')"}),
    TestSupport::NameField());

// A gallery writes each state's picture and tree under gallery/<name>/ of the working folder.
TEST_F(ScreenRunTest, AGalleryWritesEveryStatePictureAndTree) {
    // The last argument is the working folder. The gallery is written relative to it, so the files
    // land in the test's own folder.
    const AppRun run = RunApp({"--root", Root(), "--gallery", "avatars"}, false, folder.Path());
    ASSERT_EQ(run.exitCode, 0) << run.Joined();
    const std::string gallery = folder.Path() + "/gallery/avatars/";
    for (const char* state : {"AvatarButton-chosen", "AvatarButton-other"}) {
        EXPECT_TRUE(run.Has(std::string("Gallery avatars: ") + state + " written")) << run.Joined();
        EXPECT_TRUE(std::filesystem::file_size(gallery + state + ".png") > 0) << state;
    }
    std::ifstream tree(gallery + "AvatarButton-chosen.txt");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(tree)), std::istreambuf_iterator<char>());
    // The full text is compared, so an added object, another order or another spelling of a sprite
    // name fails.
    EXPECT_EQ(text,
              "AvatarButton active\n"
              "AvatarButton/Frame inactive sprite=\"Avatar_Frame_Nornal\"\n"
              "AvatarButton/Selected active sprite=\"Avatar_Frame_Premium\"\n"
              "AvatarButton/Picture active sprite=\"Avatars/avatar_0\"\n");
}

// A gallery's picture holds the widget alone: no world and none of the main state's windows
// behind it, only the plain black backdrop around the widget in the middle.
TEST_F(ScreenRunTest, AGalleryPictureShowsTheWidgetAloneOnAPlainBackdrop) {
    const AppRun run = RunApp({"--root", Root(), "--gallery", "avatars"}, false, folder.Path());
    ASSERT_EQ(run.exitCode, 0) << run.Joined();
    int width = 0, height = 0, channels = 0;
    std::ifstream file(folder.Path() + "/gallery/avatars/AvatarButton-chosen.png", std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The final 4 asks for four channels per pixel whatever the PNG holds. The stride used below
    // is therefore 4, not `channels`.
    unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(png.data()),
                                                  static_cast<int>(png.size()), &width, &height, &channels, 4);
    ASSERT_TRUE(pixels);
    // Sums red, green and blue and ignores alpha, so an opaque black pixel counts as unlit. The
    // cast makes the index arithmetic std::size_t before it is multiplied.
    const auto lit = [&](int x, int y) {
        const unsigned char* at = pixels + (static_cast<std::size_t>(y) * width + x) * 4;
        return at[0] + at[1] + at[2] > 0;
    };
    int litOutsideTheMiddle = 0;
    bool middleLit = false;
    // Every eighth pixel in both directions is enough to find a window or a world behind the
    // widget.
    for (int y = 0; y < height; y += 8)
        for (int x = 0; x < width; x += 8) {
            // The middle is half the width and a quarter of the height. At 1080 x 2340 that is x
            // from 271 to 809 and y from 879 to 1461, as 2340 / 8 is cut to 292.
            const bool middle = std::abs(x - width / 2) < width / 4 && std::abs(y - height / 2) < height / 8;
            if (middle) middleLit = middleLit || lit(x, y);
            else if (lit(x, y)) ++litOutsideTheMiddle;
        }
    // `lit` reads through `pixels`, so it must not be called after this.
    stbi_image_free(pixels);
    // Without this check an entirely black picture would pass the one below.
    EXPECT_TRUE(middleLit) << "the widget is drawn";
    EXPECT_EQ(litOutsideTheMiddle, 0) << "nothing but the backdrop around it";
}

// One text value the embedded title's database answers for the query; empty when none.
std::string TitleValue(const std::string& root, const std::string& query) {
    // Opened read-only, so a missing database is an error and not a new empty file; the answer is
    // then empty, as it is for a query that fails or finds no row. Only the first column of the
    // first row is read, and SQLite turns a number into text, which is why balances are compared
    // as strings.
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open_v2((root + "/persistent/PlayFabLocalTitle/LOCAL.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, query.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // The text belongs to the statement, so it is copied into `value` before this. Finalizing
        // a null statement does nothing.
        sqlite3_finalize(statement);
    }
    // Must follow the finalize, since sqlite3_close refuses while a statement is open. A handle
    // from a failed open needs closing too.
    sqlite3_close(db);
    return value;
}

// A prepared player's records are the title's from his first start on, his profile before the
// game's login reads it.
TEST_F(ScreenRunTest, APlayerFileGivesTheTitleItsRecords) {
    const std::vector<std::string> arguments = {"--root", Root(), "--player", Fixture("veteran"), "--screen", Picker};
    const AppRun first = RunApp(arguments);
    ASSERT_EQ(first.exitCode, 0) << first.Joined();
    // The two numbers differ on purpose of the check: the title's profile already has the player's
    // avatar 4 while the game's own choice is still 0.
    EXPECT_TRUE(first.Has("  Avatar: chosen 0; the title's profile avatar \"4\"")) << first.Joined();
    EXPECT_EQ(TitleValue(Root(), "SELECT balance FROM user_currencies WHERE code = 'SC'"), "12000");
    EXPECT_EQ(TitleValue(Root(), "SELECT balance FROM user_currencies WHERE code = 'HC'"), "250");
    const std::string inventory = TitleValue(Root(), "SELECT value FROM server_records WHERE key = 'inventoryUserData'");
    // These are searches in the stored JSON text, so key order and the absence of spaces matter as
    // much as the values.
    EXPECT_NE(inventory.find(R"({"amount":5,"itemId":"character_1","level":3})"), std::string::npos) << inventory;
    EXPECT_NE(inventory.find(R"("0":["character_2","hat_2","glove_1","shoes_3","heavy_ball_2","fast_ball_1","accurate_ball_1"])"),
              std::string::npos)
        << inventory;
    EXPECT_NE(TitleValue(Root(), "SELECT value FROM server_records WHERE key = 'matchmakingUserData'").find(R"("totalTrophies":850)"),
              std::string::npos);
    EXPECT_EQ(TitleValue(Root(), "SELECT value FROM server_records WHERE key = 'PlayerProfileServerData'"),
              R"({"matchesDraw":6,"matchesLost":70,"matchesWon":120,"maxTrophies":850})");
    EXPECT_EQ(TitleValue(Root(), "SELECT display_name FROM player_profiles"), "Veteran");

    const std::string bad = folder.Path() + "/bad.json";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the app reads it.
    std::ofstream(bad) << R"({"wallet": {"SC": -5}})";
    const AppRun refused = RunApp({"--root", Root(), "--player", bad, "--screen", Picker}, true);
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.Has("halvoran_app: --player " + bad + ": 'wallet.SC' is not a whole number of 0 or more"))
        << refused.Joined();
}

}  // namespace
