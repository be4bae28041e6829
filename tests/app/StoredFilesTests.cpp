/*
 * Damages or replaces what the app stored and checks that later runs report it, exit 0 and keep
 * going. Each test first runs the app once so that the files exist, alters them while no app run
 * is active, then runs it again on the same root. Files are damaged through the filesystem, the
 * run count is set through Engine::PlayerPrefs, and the cloud record is rewritten with SQLite.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "app/AppRunSupport.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Runtime.h"
#include "support/LogCapture.h"

namespace StoredFiles {
namespace {

using AppOutput = AppTests::AppRun;

AppOutput RunAppOn(const std::string& root) { return AppTests::RunApp({"--frames", "120", "--root", root}, true); }

std::string Joined(const AppOutput& run) { return run.Joined(); }

// A stored file of the player damaged between two runs: the run after says what it found and
// starts anyway, and the run after that finds everything in order again.
struct Damage {
    const char* name;
    const char* file;  // under the root folder
    // Gets the full path of a file that exists and leaves something unusable in its place.
    void (*damage)(const std::string& path);
    const char* said;  // the line the first run after the damage logs
};

void RandomBytes(const std::string& path) {
    std::string bytes(8192, '\0');
    // The fixed start value makes the damage the same in every run. The unsigned product wraps,
    // and bits 16 to 23 of each state become the byte: the first state is 1873839200, which gives
    // 0xB0.
    unsigned state = 99;
    for (auto& byte : bytes) byte = static_cast<char>((state = state * 1103515245u + 12345u) >> 16);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The beginning survives, so the file still starts as a database but lacks its later part.
void Halve(const std::string& path) { std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2); }

void Directory(const std::string& path) {
    // The file has to go first, as a directory cannot be created over it. The inner folder keeps
    // the new directory from being empty, so a plain remove cannot clear it away.
    std::filesystem::remove(path);
    std::filesystem::create_directories(path + "/inside");
}

void NotAnId(const std::string& path) { std::ofstream(path, std::ios::trunc) << "not an id\n"; }

// The texts are fragments of the logged line, since the path before and the reason after them
// vary.
const Damage Damages[] = {
    {"PreferencesTruncated", "persistent/PlayerPrefs.db", Halve, "' is not readable ("},
    {"PreferencesRandomBytes", "persistent/PlayerPrefs.db", RandomBytes, "' is not readable ("},
    {"PreferencesDirectory", "persistent/PlayerPrefs.db", Directory, "' is not readable ("},
    {"DeviceIdNotAnId", "device_id", NotAnId, "is not a device id; a new id is made"},
};

class DamagedStoredFile : public ::testing::TestWithParam<Damage> {
protected:
    TestSupport::TempFolder folder;
};

TEST_P(DamagedStoredFile, TheNextRunSaysSoAndTheRunAfterIsWhole) {
    const std::string root = folder.Path() + "/appdata";
    const AppOutput before = RunAppOn(root);
    ASSERT_EQ(before.exitCode, 0) << Joined(before);
    const std::string path = root + "/" + GetParam().file;
    // Guards against a stored file that has moved: the damage would otherwise be done to nothing.
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    GetParam().damage(path);

    const AppOutput damaged = RunAppOn(root);
    EXPECT_EQ(damaged.exitCode, 0) << Joined(damaged);
    EXPECT_NE(Joined(damaged).find(GetParam().said), std::string::npos) << Joined(damaged);

    const AppOutput after = RunAppOn(root);
    EXPECT_EQ(after.exitCode, 0) << Joined(after);
    // The message must be gone, which shows that the run before left a usable file behind and did
    // not just tolerate the damage.
    EXPECT_EQ(Joined(after).find(GetParam().said), std::string::npos) << Joined(after);
    EXPECT_NE(after.StartingWith("Preference \"halvoran.app.runCount\": run "), "");
}

// The names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(EachDamage, DamagedStoredFile, ::testing::ValuesIn(Damages),
                         [](const auto& each) { return std::string(each.param.name); });

TEST(RunCounter, StopsAtTheLargestCountWithAWarningInsteadOfWrapping) {
    TestSupport::TempFolder folder;
    const std::string root = folder.Path() + "/appdata";
    ASSERT_EQ(RunAppOn(root).exitCode, 0);
    // Points this process at the app's own folder, so it has to come before the first use of
    // PlayerPrefs.
    Engine::Runtime::SetRootFolder(root);
    Engine::PlayerPrefs::SetInt("halvoran.app.runCount", std::numeric_limits<int>::max());
    ASSERT_TRUE(Engine::PlayerPrefs::Save());
    // Closes this process's preferences before the app opens the same store.
    Engine::PlayerPrefs::Close();

    // The first run shows that the count is not raised past 2147483647, the second that the value
    // stored by the first is still that one.
    for (int run = 0; run < 2; ++run) {
        const AppOutput saturated = RunAppOn(root);
        EXPECT_EQ(saturated.exitCode, 0) << Joined(saturated);
        EXPECT_EQ(saturated.StartingWith("Preference \"halvoran.app.runCount\""),
                  "Preference \"halvoran.app.runCount\": run 2147483647 (the run before left 2147483647); read "
                  "back from disk: 2147483647");
        EXPECT_NE(Joined(saturated).find("The run count \"halvoran.app.runCount\" has reached its largest value "
                                         "2147483647; it is not counted further."),
                  std::string::npos)
            << Joined(saturated);
    }
}

// The player's cloud record on the local title replaced between two runs by one that holds only
// the run count's entry, stored as the given text, uncompressed.
void ReplaceCloudRecord(const std::string& root, const std::string& runsEntry) {
    sqlite3* db = nullptr;
    const std::string path = root + "/persistent/PlayFabLocalTitle/LOCAL.db";
    // Without SQLITE_OPEN_CREATE a wrong path fails here and does not produce an empty database.
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK) << path;
    // Escapes quotes and backslashes only, which is enough for texts without control characters.
    auto quotedJson = [](const std::string& text) {
        std::string quoted = "\"";
        for (char c : text) quoted += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
        return quoted + "\"";
    };
    // The entry is JSON text inside JSON text inside JSON text, so it is quoted twice. A quote in
    // the entry is \" in `data` and \\\" in `record`. This also keeps the record itself well
    // formed when the entry is broken.
    const std::string data = "{\"CloudDataRun-Runs\":" + quotedJson(runsEntry) + "}";
    const std::string record = "{\"ENC\":\"False\",\"DATA\":" + quotedJson(data) + "}";
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE user_data SET value = ? WHERE key = 'CombinedData'", -1, &statement,
                                 nullptr),
              SQLITE_OK);
    // Parameters count from 1. SQLITE_TRANSIENT makes SQLite take its own copy of the bytes.
    sqlite3_bind_blob(statement, 1, record.data(), static_cast<int>(record.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
    // An UPDATE that matches no row also ends with SQLITE_DONE, so only this count proves that the
    // record was there and was replaced.
    EXPECT_EQ(sqlite3_changes(db), 1);
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

// The cloud container after a damaged or extreme record: each run after says what it found, keeps
// running and ends well; an unreadable record stays as it is.
struct CloudRecordCase {
    const char* name;
    const char* runsEntry;
    const char* said;  // the cloud line every later run prints
};

const CloudRecordCase CloudRecordCases[] = {
    {"UnreadableEntry", R"({"property":{broken)",
     "Cloud data: container \"Cloud\" holds data that cannot be read; it is kept as stored and not saved over, and "
     "this run goes on without it"},
    {"CountAtItsLargestValue",
     R"({"property":{"core_InstanceType":"Halvoran.SmartProperty`1[[System.Int32, mscorlib]], Halvoran.Framework","storedValue":2147483647},"version":0})",
     "Cloud data: \"CloudDataRun-Runs\" = 2147483647, its largest value: not counted further"},
};

class CloudRecord : public ::testing::TestWithParam<CloudRecordCase> {
protected:
    TestSupport::TempFolder folder;
};

TEST_P(CloudRecord, LaterRunsSaySoAndGoOn) {
    const std::string root = folder.Path() + "/appdata";
    ASSERT_EQ(RunAppOn(root).exitCode, 0);
    ReplaceCloudRecord(root, GetParam().runsEntry);
    // The second run must find the same record again, which fails if the first one saved over it.
    for (int run = 0; run < 2; ++run) {
        const AppOutput after = RunAppOn(root);
        EXPECT_EQ(after.exitCode, 0) << Joined(after);
        EXPECT_TRUE(after.Has(GetParam().said)) << Joined(after);
        // The space after the 1 keeps a longer number that begins with 1 from matching. A count
        // started afresh would show up here.
        EXPECT_EQ(after.StartingWith("Cloud data: \"CloudDataRun-Runs\" = 1 "), "");  // nothing saved over it
        // The count in the preferences is reported even when the cloud's cannot be read or raised.
        EXPECT_NE(after.StartingWith("Preference \"halvoran.app.runCount\": run "), "");
    }
}

INSTANTIATE_TEST_SUITE_P(EachRecord, CloudRecord, ::testing::ValuesIn(CloudRecordCases),
                         [](const auto& each) { return std::string(each.param.name); });

}  // namespace
}  // namespace StoredFiles
