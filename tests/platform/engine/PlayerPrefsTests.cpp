/*
 * Runs the PlayerPrefs key-value store against real SQLite files and checks what is on disk after
 * saves, damage, failures, a crash and concurrent writes. The fixture points the runtime at a
 * temporary root folder; closing the store makes the next access load the file, which is how a
 * test tells saved values from values merely held in memory. A second SQLite connection plants
 * rows, takes locks, installs a trigger or reads rows back without going through PlayerPrefs.
 * Captured log lines are counted, so a missing error fails a test just as a repeated one does.
 */
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Runtime.h"
#include "platform/engine/PlayerPrefs.h"
#include "support/LogCapture.h"

namespace EngineTests {
namespace {

using Engine::PlayerPrefs;

// Every test works on a store of its own under a fresh root folder, and ends with the store
// closed, so the next test reads from disk.
class PreferenceStore : public ::testing::Test {
protected:
    // Closing comes first, so a store left open earlier is finished under its old root before the
    // root changes.
    void SetUp() override {
        PlayerPrefs::Close();
        Engine::Runtime::SetRootFolder(root.Path());
    }
    // gtest calls TearDown before it destroys the fixture's members, so the database is closed
    // while the temporary folder object still exists.
    void TearDown() override { PlayerPrefs::Close(); }

    // Closes and reopens the database: what follows reads the file.
    static void Reopen() { PlayerPrefs::Close(); }

    TestSupport::TempFolder root;
    TestSupport::LogCapture log;
};

// A second connection to the store's file, as another process (or a crash inspector) sees it.
class RawConnection {
public:
    // sqlite3_open creates a database when there is no file at the path; the WrongSchema damage
    // relies on that.
    explicit RawConnection(const std::string& path) { EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK); }
    // Closing rolls back a transaction that is still open, so a lock taken through Exec ends with
    // this object even when a failed ASSERT leaves the test early.
    ~RawConnection() { sqlite3_close(db_); }
    // Reports only success or failure; SQLite's error text is dropped because no message pointer
    // is passed.
    bool Exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }
    // The stored text of one key, as the file holds it.
    std::string StoredText(const std::string& key) {
        std::string text = "<none>";
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1", -1, &statement, nullptr);
        // The length -1 makes SQLite read the key up to its first NUL, so a key with a NUL inside
        // cannot be looked up here. SQLITE_TRANSIENT has SQLite take its own copy.
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_ROW)
            text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // The column pointer is valid only until the statement is finalized, so the text is copied
        // into the string before this. The statement must also be gone before the destructor calls
        // sqlite3_close, which refuses to close while one is left.
        sqlite3_finalize(statement);
        return text;
    }

private:
    sqlite3* db_ = nullptr;
};

TEST_F(PreferenceStore, ValuesOfEveryKindSurviveAReopenExactly) {
    // The explicit length keeps all three bytes; built from the literal alone, the string would
    // stop at the NUL and be just "a".
    const std::string nul("a\0b", 3);
    // The leading quote would end a quoted SQL literal if keys or values were pasted into the
    // statement text. Used as both key and value, it must come back as plain data.
    const std::string tricky = "'); DROP TABLE prefs; --";
    struct StringCase {
        std::string key;
        std::string value;
    };
    const StringCase strings[] = {
        {"plain", "value"}, {"empty", ""}, {nul, nul}, {tricky, tricky}, {"unicode", "Kegel \xE2\x9C\x93 \xF0\x9F\x8E\xB3"},
        {"", "empty key"},
    };
    for (auto& c : strings) PlayerPrefs::SetString(c.key, c.value);
    PlayerPrefs::SetInt("int.max", 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would not be an int expression.
    PlayerPrefs::SetInt("int.min", -2147483647 - 1);
    PlayerPrefs::SetFloat("float", 0.1f);
    // This lies below the smallest normal float, about 1.18e-38, so it is a subnormal that would
    // read back as 0 if small values were flushed.
    PlayerPrefs::SetFloat("float.tiny", 1e-38f);
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();

    // The default "missing" differs from each stored value, the empty one included, so a lost key
    // cannot pass for a stored empty string.
    for (auto& c : strings) EXPECT_EQ(PlayerPrefs::GetString(c.key, "missing"), c.value) << c.key;
    EXPECT_EQ(PlayerPrefs::GetInt("int.max"), 2147483647);
    EXPECT_EQ(PlayerPrefs::GetInt("int.min"), -2147483647 - 1);
    // Compared for exact equality: 0.1f has no exact binary form, so a round trip through a
    // shortened decimal text could return a neighbouring float.
    EXPECT_EQ(PlayerPrefs::GetFloat("float"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("float.tiny"), 1e-38f);
    EXPECT_TRUE(std::filesystem::exists(PlayerPrefs::FilePath()));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PreferenceStore, AValueReadAsAnotherTypeOrMissingGivesTheDefault) {
    // The text looks like a number on purpose: reading it as an int must give the default -1, not
    // a parsed 12.
    PlayerPrefs::SetString("text", "12");
    PlayerPrefs::SetInt("number", 12);
    EXPECT_EQ(PlayerPrefs::GetInt("text", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("number", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("number", "default"), "default");
    EXPECT_EQ(PlayerPrefs::GetString("absent", "default"), "default");
    // HasKey ignores the type, so a key can exist while two of the three getters return their
    // default for it.
    EXPECT_TRUE(PlayerPrefs::HasKey("number"));
    EXPECT_FALSE(PlayerPrefs::HasKey("absent"));

    PlayerPrefs::SetFloat("number", 1.5f);  // a new type replaces the old value
    EXPECT_EQ(PlayerPrefs::GetInt("number", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("number"), 1.5f);
}

// A store file damaged between two runs: the first run finds it unreadable, keeps it aside and
// starts afresh; what it then saves reads back in the run after, with no error left.
struct DamagedStore {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    void (*damage)(const std::string& path);
};

// The stream is a temporary, so the bytes are flushed and the file closed when the statement ends,
// before the store looks at it again.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The damages fail in different ways: half a database that still begins with a valid header, bytes
// that are no database, a valid database with the wrong columns, and a path that is no file at
// all.
const DamagedStore DamagedStores[] = {
    {"Truncated",
     [](const std::string& path) { std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2); }},
    {"RandomBytes",
     [](const std::string& path) {
         std::string bytes(8192, '\0');
         // The fixed seed gives the same bytes on each run, so a failure can be repeated. The
         // shift takes higher bits, since the low bits of such a generator repeat after very few
         // steps.
         unsigned state = 12345;
         for (auto& byte : bytes) byte = static_cast<char>((state = state * 1103515245u + 12345u) >> 16);
         WriteBytes(path, bytes);
     }},
    {"WrongSchema",
     [](const std::string& path) {
         // The old file has to go first, or CREATE TABLE would fail on the prefs table already
         // there.
         std::filesystem::remove(path);
         RawConnection other(path);
         EXPECT_TRUE(other.Exec("CREATE TABLE prefs(name TEXT, data BLOB)"));
     }},
    {"Directory",
     [](const std::string& path) {
         std::filesystem::remove(path);
         // The inner folder makes the directory non-empty, so a plain remove of the path would
         // fail; moving it aside still works.
         std::filesystem::create_directories(path + "/inside");
     }},
};

// Takes WithParamInterface and not TestWithParam, because PreferenceStore already derives from
// ::testing::Test and a second such base would be ambiguous.
class DamagedStoreFile : public PreferenceStore, public ::testing::WithParamInterface<DamagedStore> {};

TEST_P(DamagedStoreFile, IsMovedAsideAndAFreshStoreKeepsValuesAgain) {
    PlayerPrefs::SetInt("before", 7);
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string path = PlayerPrefs::FilePath();
    // The store is closed before the damage, so no open connection or later write can cover up
    // what is done to the file.
    PlayerPrefs::Close();
    GetParam().damage(path);

    // First run on the damaged file.
    EXPECT_EQ(PlayerPrefs::GetInt("before", -1), -1);
    // The GetInt above is the first access since Close, so it is what opens the file and reports
    // the damage.
    EXPECT_EQ(log.Count(Engine::LogType::Error, "' is not readable ("), 1);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "moved to '" + path + ".corrupt-1'"), 1);
    EXPECT_TRUE(std::filesystem::exists(path + ".corrupt-1"));
    PlayerPrefs::SetInt("after", 8);
    EXPECT_TRUE(PlayerPrefs::Save());

    // Second run: the fresh store reads back and nothing is moved again.
    Reopen();
    // Drops the first run's error lines, so the check below sees only what the reopened store
    // reports.
    log.Clear();
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 8);
    // The fresh store takes nothing over from the damaged one; the old value is not merged back
    // later.
    EXPECT_FALSE(PlayerPrefs::HasKey("before"));
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
    EXPECT_FALSE(std::filesystem::exists(path + ".corrupt-2"));
}

INSTANTIATE_TEST_SUITE_P(EachDamage, DamagedStoreFile, ::testing::ValuesIn(DamagedStores),
                         [](const auto& each) { return std::string(each.param.name); });

// Another writer (an older build, a repair by hand, a bad write) left rows whose value does not
// fit the row's own type: each reads as absent, with one error line, never as a silent 0.
TEST_F(PreferenceStore, AStoredValueOfTheWrongKindReadsAsTheDefaultWithAnErrorLine) {
    // The fields type and value are pasted unquoted into the INSERT below, so they must be valid
    // SQL as written, with quotes included for text.
    struct Case {
        const char* key;
        const char* type;    // 0 text, 1 int, 2 float
        const char* value;   // SQL literal as another writer left it
        const char* why;     // what the line says after the key
    };
    // The value column has to keep what was inserted: '12' must stay text and 7 an integer, or the
    // expected wording would not match. The integers would slip through a plain 32-bit cast:
    // 5000000000 would become 705032704, and 1099511627776, which is 2 to the 40th, would become
    // 0. 1e300 is beyond the range of a float.
    const Case cases[] = {
        {"textForInt", "1", "'12'", ": it should hold a 32-bit integer but holds text"},
        {"wordForInt", "1", "'abc'", ": it should hold a 32-bit integer but holds text"},
        {"digitTextForInt", "1", "'3'", ": it should hold a 32-bit integer but holds text"},
        {"blobForInt", "1", "x'0c000000'", ": it should hold a 32-bit integer but holds bytes"},
        {"int64ForInt", "1", "5000000000", ": it should hold a 32-bit integer but holds the integer 5000000000"},
        {"twoToTheFortyForInt", "1", "1099511627776",
         ": it should hold a 32-bit integer but holds the integer 1099511627776"},
        {"hugeRealForInt", "1", "1e300", ": it should hold a 32-bit integer but holds the number 1.0000000000000001e+300"},
        {"smallRealForInt", "1", "2.5", ": it should hold a 32-bit integer but holds the number 2.5"},
        {"textForFloat", "2", "'1.5'", ": it should hold a float but holds text"},
        {"blobForFloat", "2", "x'00'", ": it should hold a float but holds bytes"},
        {"hugeRealForFloat", "2", "1e300", ": it should hold a float but holds the number 1.0000000000000001e+300"},
        {"numberForText", "0", "7", ": it should hold text but holds the integer 7"},
        {"unknownType", "9", "1", " of an unknown type"},
    };
    // This valid row shows that bad neighbours do not stop the rest from loading. Saving it also
    // creates the table that the raw inserts need.
    PlayerPrefs::SetInt("good", 5);
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string path = PlayerPrefs::FilePath();
    PlayerPrefs::Close();
    {
        RawConnection other(path);
        for (const auto& c : cases)
            ASSERT_TRUE(other.Exec("INSERT INTO prefs(key, type, value) VALUES('" + std::string(c.key) + "', " + c.type +
                                   ", " + c.value + ")"));
    }
    // The second pass shows that reading did not repair or remove the rows: the same errors must
    // come again after a reopen.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first read" : "read again after a reopen");
        log.Clear();
        EXPECT_EQ(PlayerPrefs::GetInt("good"), 5);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.key);
            EXPECT_FALSE(PlayerPrefs::HasKey(c.key));
            EXPECT_EQ(PlayerPrefs::GetInt(c.key, -7), -7);
            EXPECT_EQ(PlayerPrefs::GetFloat(c.key, -7.0f), -7.0f);
            EXPECT_EQ(PlayerPrefs::GetString(c.key, "none"), "none");
            const std::string said = "PlayerPrefs: skipped the entry '" + std::string(c.key) + "'" + c.why;
            // Each key is asked for four times above but may be reported once only, so the line
            // belongs to loading the file, not to each read.
            EXPECT_EQ(log.Count(Engine::LogType::Error, said), 1) << said;
        }
        // One error per case and no more, so the valid row "good" causes none.
        EXPECT_EQ(log.Messages(Engine::LogType::Error).size(), std::size(cases));
        EXPECT_TRUE(log.Messages(Engine::LogType::Warning).empty());
        Reopen();
    }
    // The file itself is left as it is: only a new value of the key replaces the row.
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".corrupt-1"));
    PlayerPrefs::SetInt("wordForInt", 4);
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    // The other bad rows are still in the file and are reported again, so the check below counts
    // only lines that name this key.
    log.Clear();
    EXPECT_EQ(PlayerPrefs::GetInt("wordForInt"), 4);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "'wordForInt'"), 0);
}

TEST_F(PreferenceStore, DeletionsAreSavedLikeWrites) {
    for (const char* key : {"a", "b", "c"}) PlayerPrefs::SetInt(key, 1);
    PlayerPrefs::Save();
    PlayerPrefs::DeleteKey("a");
    // No Save follows the DeleteKey, so closing has to write the pending deletion.
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));

    // On saving, the wipe must be applied before the later write; the other way round, "after"
    // would be lost too.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("after", 2);  // a write after DeleteAll stays
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 2);
}

TEST_F(PreferenceStore, FollowsTheRootFolderWithoutMixingStores) {
    PlayerPrefs::SetString("where", "first");  // not saved: the switch saves it
    TestSupport::TempFolder other;
    Engine::Runtime::SetRootFolder(other.Path());
    EXPECT_FALSE(PlayerPrefs::HasKey("where"));
    PlayerPrefs::SetString("where", "second");
    EXPECT_EQ(PlayerPrefs::FilePath(), other.Path() + "/persistent/PlayerPrefs.db");

    Engine::Runtime::SetRootFolder(root.Path());
    // No Save was called for this root, so finding the value proves that the switch wrote it to
    // the first root's file.
    EXPECT_EQ(PlayerPrefs::GetString("where"), "first");
    Engine::Runtime::SetRootFolder(other.Path());
    EXPECT_EQ(PlayerPrefs::GetString("where"), "second");
    // The local folder is destroyed before TearDown runs, so the store inside it must be closed
    // here already.
    PlayerPrefs::Close();
}

TEST_F(PreferenceStore, AFailedSaveReportsFalseAndKeepsBothTheFileAndThePendingChange) {
    PlayerPrefs::SetInt("score", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("score", 2);
    {
        RawConnection other(PlayerPrefs::FilePath());
        // An exclusive transaction blocks other writers until it ends. It is released only after
        // Save returns, so a Save that waited without limit would hang the test.
        ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE"));  // another writer holds the file
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_EQ(log.Count(Engine::LogType::Error, "The changes stay pending."), 1);
        // Read while the file is still locked, so the 2 comes from memory; the file was last saved
        // with 1.
        EXPECT_EQ(PlayerPrefs::GetInt("score"), 2);
        other.Exec("ROLLBACK");
    }
    // Nothing is set again before this retry, so it succeeds in storing 2 only if the failed save
    // kept the change pending.
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("score"), 2);
}

TEST_F(PreferenceStore, ASaveFailingHalfwayLeavesThePreviousValuesWhole) {
    PlayerPrefs::SetString("chunk_0", "old");
    PlayerPrefs::SetString("chunk_1", "old");
    ASSERT_TRUE(PlayerPrefs::Save());
    {
        // Fails the second write of the next save, after the first went in.
        RawConnection other(PlayerPrefs::FilePath());
        // The trigger is stored in the database file, so it outlives this connection. RAISE(ABORT)
        // undoes only the failing statement and leaves earlier ones in the transaction; chunk_0
        // therefore returns to "old" only if the save rolls back as a whole.
        ASSERT_TRUE(other.Exec("CREATE TRIGGER fail_second BEFORE INSERT ON prefs WHEN NEW.key = 'chunk_1' "
                               "BEGIN SELECT RAISE(ABORT, 'disk trouble'); END"));
    }
    PlayerPrefs::SetString("chunk_0", "new");
    PlayerPrefs::SetString("chunk_1", "new");
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(log.Count(Engine::LogType::Error, "disk trouble"), 1);
    {
        // Read through a separate connection, because PlayerPrefs itself would answer with the
        // pending "new" values.
        RawConnection other(PlayerPrefs::FilePath());
        EXPECT_EQ(other.StoredText("chunk_0"), "old");
        EXPECT_EQ(other.StoredText("chunk_1"), "old");
        ASSERT_TRUE(other.Exec("DROP TRIGGER fail_second"));
    }
    ASSERT_TRUE(PlayerPrefs::Save());
    // The store is still open here, so these values reached the file through Save and not through
    // Close.
    RawConnection after(PlayerPrefs::FilePath());
    EXPECT_EQ(after.StoredText("chunk_0"), "new");
    EXPECT_EQ(after.StoredText("chunk_1"), "new");
}

TEST_F(PreferenceStore, ASaveThatReturnedSurvivesACrashAndAnUnsavedSetDoesNot) {
    // The "fast" style forks at this point and runs the statement in the child with the root
    // folder already set; the "threadsafe" style would start the test program again and repeat the
    // test from its beginning.
    GTEST_FLAG_SET(death_test_style, "fast");
    PlayerPrefs::SetInt("kept", 1);
    PlayerPrefs::Close();  // the child opens its own connection, as a fresh process would
    EXPECT_EXIT(
        {
            PlayerPrefs::SetInt("kept", 2);
            const bool saved = PlayerPrefs::Save();
            PlayerPrefs::SetInt("kept", 3);
            PlayerPrefs::SetInt("lost", 1);
            _exit(saved ? 0 : 1);  // no quit, no flush, no destructors
        },
        ::testing::ExitedWithCode(0), "");
    // The child stored 2, then set 3 without saving, so 2 is the last value that reached the file.
    // Exit code 0 above shows that Save had returned true.
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 2);
    EXPECT_FALSE(PlayerPrefs::HasKey("lost"));
}

TEST_F(PreferenceStore, ConcurrentWritersLoseNothing) {
    constexpr int Threads = 4;
    constexpr int KeysEach = 50;
    std::vector<std::thread> writers;
    for (int t = 0; t < Threads; ++t)
        writers.emplace_back([t] {
            for (int i = 0; i < KeysEach; ++i) {
                // Each thread writes its own keys, such as "t2.17", so a wrong or missing value
                // means a lost write and not one thread overwriting another.
                PlayerPrefs::SetInt("t" + std::to_string(t) + "." + std::to_string(i), i);
                // Saves at i = 0, 10, 20, 30 and 40, so saves overlap with sets from other
                // threads. A thread's last nine keys come after its own last save and may depend
                // on the Close in Reopen.
                if (i % 10 == 0) PlayerPrefs::Save();
            }
        });
    for (auto& writer : writers) writer.join();
    Reopen();
    // The default -1 is not among the written values, so a missing key cannot pass for i = 0.
    for (int t = 0; t < Threads; ++t)
        for (int i = 0; i < KeysEach; ++i)
            EXPECT_EQ(PlayerPrefs::GetInt("t" + std::to_string(t) + "." + std::to_string(i), -1), i);
}

}  // namespace
}  // namespace EngineTests
