/*
 * Runs FileUtility against real folders: reading, writing, moving, deleting, and reading packaged
 * assets. The fixture points the engine at a fresh root and then has Application cache the
 * resulting paths, from which FileUtility works. Tests mostly prepare and inspect files with the
 * standard library instead of FileUtility itself, so that two of its methods cannot agree on a
 * wrong result. Failures are judged by the return value or exception together with the captured
 * log, and several tests list the folder afterwards to show that nothing extra was left in it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "base/ExceptionTypes.h"
#include "framework/utility/Application.h"
#include "framework/utility/FileUtility.h"
#include "platform/engine/Runtime.h"
#include "support/LogCapture.h"

using Halvoran::Utility::FileUtility;
using Halvoran::Utility::TargetDirectory;
namespace fs = std::filesystem;

namespace {

constexpr auto kPersistent = TargetDirectory::PersistentDataPath;
constexpr auto kStreaming = TargetDirectory::StreamingAssets;

// Binary mode gives back line ends and byte order marks exactly as stored. A file that cannot be
// opened gives an empty string, so compare against content that is not empty.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary that closes at the end of its statement, so the content is in the file
// before the next call reads it.
void Put(const fs::path& path, std::string_view content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

FileUtility::Bytes BytesOf(std::string_view text) { return FileUtility::Bytes(text.begin(), text.end()); }

// Real folders for every storage root, below a fresh temporary folder.
class FileUtilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The root has to be set before the values are cached; in the reverse order FileUtility
        // would go on working with the paths of an earlier root.
        Engine::Runtime::SetRootFolder(temp_.Path());
        Halvoran::Application::CacheRuntimeValues();
        persistent_ = Engine::Runtime::PersistentDataPath();
        streaming_ = Engine::Runtime::StreamingAssetsPath();
    }

    // The text may be a part of the line: the failed writes below look up one line first by its
    // cause and then by its path.
    int ErrorCount(const std::string& text) const { return log_.Count(Engine::LogType::Error, text); }

    TestSupport::TempFolder temp_;
    TestSupport::LogCapture log_;
    fs::path persistent_;
    fs::path streaming_;
};

TEST_F(FileUtilityTest, ReadingAMissingFileGivesNothingQuietly) {
    EXPECT_FALSE(FileUtility::ReadBinaryFile("missing.bin", kPersistent).has_value());
    EXPECT_FALSE(FileUtility::ReadTextFile("missing.txt", kPersistent).has_value());
    EXPECT_FALSE(FileUtility::ReadBinaryFile("no/such/folder/missing.bin", kPersistent).has_value());
    // A folder under the requested name is treated like a missing file: no value, and no error
    // line.
    fs::create_directories(persistent_ / "folder");
    EXPECT_FALSE(FileUtility::ReadBinaryFile("folder", kPersistent).has_value());
    EXPECT_TRUE(log_.Messages(Engine::LogType::Error).empty());
}

TEST_F(FileUtilityTest, WriteCreatesTheFolderAndReplacesTheWholeFile) {
    ASSERT_TRUE(FileUtility::WriteTextFile("a/b/c.txt", "a longer first text", kPersistent));
    EXPECT_TRUE(FileUtility::DirectoryExists("a/b", kPersistent));
    // The second text is shorter on purpose. Writing over the old bytes without cutting the file
    // would leave "shortger first text".
    ASSERT_TRUE(FileUtility::WriteTextFile("a/b/c.txt", "short", kPersistent));
    EXPECT_EQ(FileUtility::ReadTextFile("a/b/c.txt", kPersistent), "short");

    // Zeros inside and at the end, and a byte above 0x7F, would show up any treatment of the data
    // as text.
    const FileUtility::Bytes bytes{0, 1, 2, 0xFF, 0};
    ASSERT_TRUE(FileUtility::WriteBinaryFile("a/b/c.bin", bytes, kPersistent));
    EXPECT_EQ(FileUtility::ReadBinaryFile("a/b/c.bin", kPersistent), bytes);
    // An empty file reads as a value with no bytes, which is different from the missing value that
    // an absent file gives.
    ASSERT_TRUE(FileUtility::WriteBinaryFile("a/b/empty.bin", {}, kPersistent));
    EXPECT_EQ(FileUtility::ReadBinaryFile("a/b/empty.bin", kPersistent), FileUtility::Bytes{});

    // Nothing of the writing is left beside the files.
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(persistent_ / "a/b")) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"c.bin", "c.txt", "empty.bin"}));
}

TEST_F(FileUtilityTest, ReplacedFileKeepsItsPermissions) {
    Put(persistent_ / "secret.txt", "old");
    // If a write puts a new file in the place of the old one, the mode has to be carried over, or
    // a private file would come back with the default permissions.
    fs::permissions(persistent_ / "secret.txt", fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(FileUtility::WriteTextFile("secret.txt", "new", kPersistent));
    EXPECT_EQ(fs::status(persistent_ / "secret.txt").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Slurp(persistent_ / "secret.txt"), "new");
}

TEST_F(FileUtilityTest, WriteThroughALinkReplacesTheLinkedFile) {
    Put(persistent_ / "real.txt", "old");
    // Renaming a new file onto the link's own path would replace the link and leave real.txt with
    // "old"; the write has to follow the link first.
    fs::create_symlink(persistent_ / "real.txt", persistent_ / "link.txt");
    ASSERT_TRUE(FileUtility::WriteTextFile("link.txt", "new", kPersistent));
    EXPECT_TRUE(fs::is_symlink(persistent_ / "link.txt"));
    EXPECT_EQ(Slurp(persistent_ / "real.txt"), "new");
}

// Failures that the error rule ends quietly are still failed writes: false and an error line
// that names the path and the cause.
TEST_F(FileUtilityTest, FailedWriteIsReportedToTheCaller) {
    // The child makes this folder non-empty, and it must still be there after a write to the
    // folder's own path was refused.
    fs::create_directories(persistent_ / "occupied" / "child");
    struct Case {
        std::string path;
        TargetDirectory target;
        std::string expectedLog;
    };
    // /dev/full can be opened but fails when data is written, while /proc refuses to create the
    // file at all. The third path is an existing folder, the fourth target is read-only, and the
    // last path ends in a slash and so names no file.
    const Case cases[] = {
        {"/dev/full", TargetDirectory::Global, "No space left on device"},
        {"/proc/halvoran-utility-test.txt", TargetDirectory::Global, "/proc/halvoran-utility-test.txt"},
        {(persistent_ / "occupied").string(), TargetDirectory::Global, "Access to the path"},
        {"x.txt", kStreaming, "You can't write to Streaming assets in runtime!"},
        {"folder/", kPersistent, "Can't get parent directory of target path " + (persistent_ / "folder/").string()},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that the count of 1 belongs to this write alone.
        log_.Clear();
        EXPECT_FALSE(FileUtility::WriteTextFile(c.path, "data", c.target)) << c.path;
        EXPECT_EQ(ErrorCount(c.expectedLog), 1) << c.path;
        // A Global path is used as given, so the log line must contain the same text that was
        // passed in.
        if (c.target == TargetDirectory::Global) {
            EXPECT_EQ(ErrorCount(c.path), 1) << c.path;
        }
    }
    EXPECT_TRUE(fs::is_directory(persistent_ / "occupied" / "child"));
    // Just "occupied" may be left: none of the refused writes created its file, its folder or a
    // temporary file here.
    EXPECT_EQ(std::distance(fs::directory_iterator(persistent_), fs::directory_iterator()), 1);
}

TEST_F(FileUtilityTest, WriteBelowAFileThrowsAndChangesNothing) {
    Put(persistent_ / "plain", "keep");
    // Unlike the failures above, this one reaches the caller as an exception: the folder needed
    // for child.txt cannot be created because a file already has its name.
    EXPECT_THROW(FileUtility::WriteTextFile("plain/child.txt", "data", kPersistent), Halvoran::IOException);
    EXPECT_EQ(Slurp(persistent_ / "plain"), "keep");
}

// A write that breaks off half-way (here at the process's file size limit) leaves the
// previous file whole.
TEST_F(FileUtilityTest, WriteThatBreaksOffKeepsThePreviousFile) {
    Put(persistent_ / "state.bin", "previous content");
    const FileUtility::Bytes large(64 * 1024, 0x5A);

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the size limit raises SIGXFSZ, which ends the process by default. Ignored, it
    // lets the write call fail with an error that FileUtility can report.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // The 64 KiB of content run into this limit after 4096 bytes. The hard limit stays untouched,
    // because an ordinary process may raise the soft limit again only up to the hard one.
    limited.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    bool threw = false;
    try {
        FileUtility::WriteBinaryFile("state.bin", large, kPersistent);
    } catch (const Halvoran::IOException&) {
        threw = true;
    }
    // Limit and handler are restored before the checks below, since a failure report written to a
    // file would fall under the limit too.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_TRUE(threw);
    EXPECT_EQ(Slurp(persistent_ / "state.bin"), "previous content");
    // The single entry is state.bin, so the half-written data was removed and not left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(persistent_), fs::directory_iterator()), 1);
}

TEST_F(FileUtilityTest, AsyncWriteReportsOnTheWritingThread) {
    struct Outcome {
        bool success;
        std::thread::id thread;
    };
    auto write = [](std::string path, TargetDirectory target) {
        // get() can return while set_value() is still finishing on the writing thread. Shared
        // ownership keeps the promise alive until the callback is done with it too.
        auto promise = std::make_shared<std::promise<Outcome>>();
        auto result = promise->get_future();
        FileUtility::WriteTextFileAsync(path, "async text", target, [promise](bool success) {
            promise->set_value({success, std::this_thread::get_id()});
        });
        EXPECT_EQ(result.wait_for(std::chrono::seconds(30)), std::future_status::ready) << path;
        return result.get();
    };

    auto written = write("deep/folder/async.txt", kPersistent);
    EXPECT_TRUE(written.success);
    EXPECT_NE(written.thread, std::this_thread::get_id());
    EXPECT_EQ(Slurp(persistent_ / "deep/folder/async.txt"), "async text");

    auto full = write("/dev/full", TargetDirectory::Global);
    EXPECT_FALSE(full.success);
    // Read as soon as the callback has reported, so the error line must be logged before the
    // callback is called.
    EXPECT_EQ(ErrorCount("No space left on device"), 1);

    auto refused = write("x.txt", kStreaming);
    EXPECT_FALSE(refused.success);
    // A refused target is reported on the calling thread, before WriteTextFileAsync returns.
    // Callers must therefore be ready for the callback to run inside the call, for instance while
    // they hold a lock.
    EXPECT_EQ(refused.thread, std::this_thread::get_id());
    EXPECT_EQ(ErrorCount("You can't write to Streaming assets in runtime!"), 1);
}

TEST_F(FileUtilityTest, TextIsDecodedAsUtf8) {
    // A leading byte order mark is dropped, and bytes that are not valid UTF-8 become U+FFFD (EF
    // BF BD). A sequence cut off at the end gives one replacement, the overlong C0 AF gives two,
    // and the encoded surrogate ED A0 80 gives three. The literals around "b" are split because b
    // is a hex digit and would otherwise be read as part of the escape.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"\xEF\xBB\xBFwith mark", "with mark"},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"a\xFF" "b", "a\xEF\xBF\xBD" "b"},
        {"cut \xE2\x82", "cut \xEF\xBF\xBD"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& [bytes, expected] : cases) {
        Put(persistent_ / "text.txt", bytes);
        EXPECT_EQ(FileUtility::ReadTextFile("text.txt", kPersistent), expected) << expected;
    }
}

TEST_F(FileUtilityTest, MoveRefusesAnOccupiedPathAndCreatesTheNewFolder) {
    Put(persistent_ / "old.txt", "old");
    Put(persistent_ / "taken.txt", "taken");
    EXPECT_FALSE(FileUtility::MoveFile("old.txt", "taken.txt", kPersistent));
    EXPECT_EQ(ErrorCount("Cannot move file to the occupied path."), 1);
    EXPECT_EQ(Slurp(persistent_ / "old.txt"), "old");
    EXPECT_EQ(Slurp(persistent_ / "taken.txt"), "taken");

    // A missing source gives false without an error line; the total of one error at the end of the
    // test belongs to the occupied path.
    EXPECT_FALSE(FileUtility::MoveFile("absent.txt", "anywhere.txt", kPersistent));
    EXPECT_FALSE(fs::exists(persistent_ / "anywhere.txt"));

    EXPECT_TRUE(FileUtility::MoveFile("old.txt", "new/place/moved.txt", kPersistent));
    EXPECT_FALSE(fs::exists(persistent_ / "old.txt"));
    EXPECT_EQ(Slurp(persistent_ / "new/place/moved.txt"), "old");
    EXPECT_EQ(log_.Messages(Engine::LogType::Error).size(), 1u);
}

TEST_F(FileUtilityTest, DirectoriesAndDeletion) {
    EXPECT_TRUE(FileUtility::CreateDirectory("x/y/z", kPersistent));
    // Creating a folder that exists succeeds, and so does deleting a file or folder that is gone:
    // the result tells whether the wanted state holds, not whether this call changed something.
    EXPECT_TRUE(FileUtility::CreateDirectory("x/y/z", kPersistent));
    EXPECT_TRUE(FileUtility::DirectoryExists("x/y/z", kPersistent));
    EXPECT_FALSE(FileUtility::FileExists("x/y/z", kPersistent));
    Put(persistent_ / "x/y/z/file.txt", "content");
    EXPECT_TRUE(FileUtility::FileExists("x/y/z/file.txt", kPersistent));

    EXPECT_TRUE(FileUtility::DeleteFile("x/y/z/file.txt", kPersistent));
    EXPECT_FALSE(FileUtility::FileExists("x/y/z/file.txt", kPersistent));
    EXPECT_TRUE(FileUtility::DeleteFile("x/y/z/file.txt", kPersistent));

    Put(persistent_ / "x/y/other.txt", "content");
    // Deletion takes the whole tree; x still holds y/other.txt and the empty folder y/z here.
    EXPECT_TRUE(FileUtility::DeleteDirectory("x", kPersistent));
    EXPECT_FALSE(fs::exists(persistent_ / "x"));
    EXPECT_TRUE(FileUtility::DeleteDirectory("x", kPersistent));
    EXPECT_TRUE(log_.Messages(Engine::LogType::Error).empty());
}

TEST_F(FileUtilityTest, StreamingAssetsCannotBeModified) {
    Put(streaming_ / "shipped.txt", "shipped");
    EXPECT_FALSE(FileUtility::CreateDirectory("folder", kStreaming));
    EXPECT_FALSE(FileUtility::DeleteFile("shipped.txt", kStreaming));
    // The empty path names the assets root itself, which must be refused like any entry below it.
    // Each of the four refusals logs one line.
    EXPECT_FALSE(FileUtility::DeleteDirectory("", kStreaming));
    EXPECT_FALSE(FileUtility::MoveFile("shipped.txt", "moved.txt", kStreaming));
    EXPECT_EQ(ErrorCount("You can't modify Streaming Assets in runtime!"), 4);
    EXPECT_EQ(Slurp(streaming_ / "shipped.txt"), "shipped");
    EXPECT_FALSE(fs::exists(streaming_ / "folder"));
}

TEST_F(FileUtilityTest, StreamingAssetsAreReadFromThePackage) {
    std::string binary(10000, '\0');
    // Multiples of 7 modulo 256 pass through all 256 byte values, so the data contains zeros and
    // line end characters that a binary read must leave alone.
    for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>(i * 7);
    Put(streaming_ / "data/blob.bin", binary);
    Put(streaming_ / "data/lines.txt", "one\r\ntwo\rthree\nfour");
    Put(streaming_ / "data/empty.txt", "");

    EXPECT_TRUE(FileUtility::FileExists("data/blob.bin", kStreaming));
    // FileExists cannot tell an empty packaged file from a missing one. ReadTextFile can: it gives
    // "" for the first and no value for the second.
    EXPECT_FALSE(FileUtility::FileExists("data/empty.txt", kStreaming));
    EXPECT_FALSE(FileUtility::FileExists("data/missing.txt", kStreaming));
    EXPECT_EQ(FileUtility::ReadBinaryFile("data/blob.bin", kStreaming), BytesOf(binary));
    // Text from the package is read line by line: "\r\n", "\r" and "\n" each end a line and come
    // back as "\n", and the last line gains one it did not have. Text from the persistent folder
    // gets no such extra line end.
    EXPECT_EQ(FileUtility::ReadTextFile("data/lines.txt", kStreaming), "one\ntwo\nthree\nfour\n");
    EXPECT_EQ(FileUtility::ReadTextFile("data/empty.txt", kStreaming), "");
    EXPECT_FALSE(FileUtility::ReadBinaryFile("data/missing.txt", kStreaming).has_value());
    EXPECT_FALSE(FileUtility::ReadTextFile("data/missing.txt", kStreaming).has_value());
}

// Entry paths come from data; none of them may reach files outside the package's assets.
TEST_F(FileUtilityTest, StreamingAssetsRefuseEntriesOutsideThePackage) {
    // The file really exists, so a refusal cannot be mistaken for a plain missing file.
    Put(persistent_ / "secret.txt", "secret");
    const std::string cases[] = {
        "../persistent/secret.txt",
        "data/../../persistent/secret.txt",
        (persistent_ / "secret.txt").string(),
    };
    for (const auto& path : cases) {
        EXPECT_FALSE(FileUtility::FileExists(path, kStreaming)) << path;
        EXPECT_FALSE(FileUtility::ReadBinaryFile(path, kStreaming).has_value()) << path;
        // The text read answers with an exception where the other two calls give false or no
        // value, so code that reads text by a name from data has to handle both outcomes.
        EXPECT_THROW(FileUtility::ReadTextFile(path, kStreaming), Halvoran::ArgumentException) << path;
    }
}

}  // namespace
