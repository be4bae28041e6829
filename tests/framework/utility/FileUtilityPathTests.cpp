/*
 * Checks the text side of FileUtility: joining a relative path to a storage root, combining path
 * parts, adding the file protocol, renaming package files and converting error codes. The expected
 * results are written out as strings, and no file is opened. The path tests depend on the roots
 * cached in Application, which they replace for their duration, while the other tests are plain
 * tables of input and result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ExceptionTypes.h"
#include "framework/utility/Application.h"
#include "framework/utility/FileUtility.h"

using Halvoran::Application;
using Halvoran::Utility::FileUtility;
using Halvoran::Utility::TargetDirectory;

namespace {

// Fixed roots, so that the expected paths can be written out; the previous cache comes back
// afterwards for the tests that use real folders.
class FileUtilityPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        // TearDown() reads this vector by index, so the order data, persistent, cache has to stay
        // the same in both methods.
        saved_ = {Application::DataPath(), Application::PersistentDataPath(), Application::TemporaryCachePath()};
        Application::SetDataPath("/root/data");
        Application::SetPersistentDataPath("/root/persistent");
        // This root ends in a slash and the others do not, so the table covers joining with and
        // without an existing separator.
        Application::SetTemporaryCachePath("/root/cache/");
    }
    void TearDown() override {
        Application::SetDataPath(saved_[0]);
        Application::SetPersistentDataPath(saved_[1]);
        Application::SetTemporaryCachePath(saved_[2]);
    }

private:
    std::vector<std::string> saved_;
};

struct GlobalPathCase {
    std::string relative;
    TargetDirectory target;
    std::string expected;
};

TEST_F(FileUtilityPathTest, GlobalPathJoinsTheRootAsThePlatformCombinesPaths) {
    const GlobalPathCase cases[] = {
        {"a/b.txt", TargetDirectory::PersistentDataPath, "/root/persistent/a/b.txt"},
        {"a/b.txt", TargetDirectory::Global, "a/b.txt"},
        {"/abs/b.txt", TargetDirectory::PersistentDataPath, "/abs/b.txt"},
        {"", TargetDirectory::PersistentDataPath, "/root/persistent"},
        {"x.bin", TargetDirectory::DataPath, "/root/data/x.bin"},
        {"x.bin", TargetDirectory::Cache, "/root/cache/x.bin"},
        {"Core/config.json", TargetDirectory::StreamingAssets, "jar:file:///root/data!/assets/Core/config.json"},
        {"", TargetDirectory::StreamingAssets, "jar:file:///root/data!/assets"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileUtility::GetGlobalPathToFile(c.relative, c.target), c.expected) << c.relative;

    // With an empty root no separator may be added either, or "a.txt" would turn into "/a.txt" at
    // the top of the file system.
    Application::SetPersistentDataPath("");
    EXPECT_EQ(FileUtility::GetGlobalPathToFile("a.txt", TargetDirectory::PersistentDataPath), "a.txt");
}

TEST_F(FileUtilityPathTest, UnknownTargetDirectoryIsAnArgumentError) {
    try {
        // The cast produces a value the function has to refuse; FAIL() catches the case where it
        // returns a path instead.
        FileUtility::GetGlobalPathToFile("a", static_cast<TargetDirectory>(9));
        FAIL() << "no error";
    } catch (const Halvoran::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "targetDirectory");
    }
}

TEST(FileUtilityText, CombinePathSkipsEmptyPartsAndDoublesNoSeparator) {
    struct Case {
        std::vector<std::string_view> parts;
        std::string expected;
    };
    const Case cases[] = {
        {{"a", "", "b/", "c"}, "a/b/c"},
        {{}, ""},
        {{"", "x"}, "x"},
        {{"x", ""}, "x"},
        {{"file://", "/data/x"}, "file:///data/x"},
        {{"a/", "/b"}, "a//b"},
    };
    for (const auto& c : cases) EXPECT_EQ(FileUtility::CombinePath(c.parts), c.expected) << c.expected;
    EXPECT_EQ(FileUtility::CombinePath({"a", "b"}), "a/b");
}

TEST(FileUtilityText, FixPathFileProtocolLeavesUrlsAlone) {
    // The last case shows that a second call changes nothing, so a path that already went through
    // can be passed again.
    const std::pair<std::string, std::string> cases[] = {
        {"/data/x.png", "file:///data/x.png"},
        {"rel/x.png", "file://rel/x.png"},
        {"http://host/x.png", "http://host/x.png"},
        {"jar:file:///a.apk!/assets/x", "jar:file:///a.apk!/assets/x"},
        {"file:///x", "file:///x"},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(FileUtility::FixPathFileProtocol(path), expected);
}

TEST(FileUtilityText, BaseApkFormRenamesEveryPackageFileName) {
    // The replaced name runs from a slash to ".apk", may be empty, and need not end the path:
    // "bar.apk.txt" becomes "base.apk.txt". Without a slash before it "x.apk" stays, and a hyphen
    // in the name keeps "/my-app.apk" from matching, while dots, digits and underscores do match.
    const std::pair<std::string, std::string> cases[] = {
        {"jar:file:///data/app/com.x-1/split_config.arm64_v8a.apk!/assets/a.txt",
         "jar:file:///data/app/com.x-1/base.apk!/assets/a.txt"},
        {"/data/app/base.apk", "/data/app/base.apk"},
        {"/a/x.apk/y.apk", "/a/base.apk/base.apk"},
        {"/.apk", "/base.apk"},
        {"x.apk", "x.apk"},
        {"/a.apk.apk", "/base.apk"},
        {"/my-app.apk", "/my-app.apk"},
        {"/data/app/foo.apk!/assets/bar.apk.txt", "/data/app/base.apk!/assets/base.apk.txt"},
        {"jar:file:///tmp/data!/assets/a.txt", "jar:file:///tmp/data!/assets/a.txt"},
        {"", ""},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(FileUtility::GetFilePathInBaseApk(path), expected) << path;
}

TEST(FileUtilityText, HResultCarriesThePlatformCode) {
    // The code fills the low 16 bits, so 0xFFFF is the largest that survives the round trip. For
    // example 32 is 0x20 and gives 0x80070020, a negative int, hence the cast before masking.
    for (int code : {0, 2, 16, 28, 32, 112, 0xFFFF}) {
        int hResult = FileUtility::GetHResultFromErrorCode(code);
        EXPECT_EQ(static_cast<unsigned>(hResult) & 0xFFFF0000u, 0x80070000u);
        EXPECT_EQ(FileUtility::GetErrorCodeFromHresult(hResult), code);
    }
    EXPECT_EQ(FileUtility::GetHResultFromErrorCode(32), static_cast<int>(0x80070020u));
}

}  // namespace
