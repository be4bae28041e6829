/*
 * Checks the folders that Runtime derives from its root folder and the record it keeps of opened
 * URLs. Setting a root creates the folders on disk, so the path tests work below temporary
 * folders. The URL record is shared by the process, so its test empties it before adding entries.
 */
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/ExceptionTypes.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Runtime.h"
#include "support/LogCapture.h"

namespace EngineTests {
namespace {

using Engine::Runtime;

TEST(RuntimePaths, LieUnderTheRootFolderWhichIsCreatedWithThem) {
    TestSupport::TempFolder temp;
    // Neither "nested" nor "app" exists yet, so missing parents have to be created too, and the
    // slash at the end must be dropped from the stored root.
    const std::string root = temp.Path() + "/nested/app/";
    Runtime::SetRootFolder(root);

    EXPECT_EQ(Runtime::RootFolder(), temp.Path() + "/nested/app");
    const std::pair<const std::string&, const char*> folders[] = {
        {Runtime::DataPath(), "data"},
        {Runtime::PersistentDataPath(), "persistent"},
        {Runtime::TemporaryCachePath(), "cache"},
        {Runtime::StreamingAssetsPath(), "streaming"},
    };
    for (const auto& [path, name] : folders) {
        EXPECT_EQ(path, Runtime::RootFolder() + "/" + name);
        EXPECT_TRUE(std::filesystem::is_directory(path)) << path;
    }
}

TEST(RuntimePaths, ARelativeRootIsHeldAbsoluteAndBadRootsAreRefused) {
    TestSupport::TempFolder temp;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(temp.Path());
    Runtime::SetRootFolder("./relative/../app");
    // The working folder is put back before the root is read, so the path must have been made
    // absolute during the call. "./relative/../app" comes out as "app" below the temporary folder,
    // although "relative" never existed.
    std::filesystem::current_path(previous);
    EXPECT_EQ(Runtime::RootFolder(), temp.Path() + "/app");
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() + "/app/persistent"));

    EXPECT_THROW(Runtime::SetRootFolder(""), Halvoran::ArgumentException);
    std::filesystem::create_directories(temp.Path() + "/blocked");
    // Without write and search permission no folder can be created inside, which makes the root
    // below it fail with an IOException.
    std::filesystem::permissions(temp.Path() + "/blocked", std::filesystem::perms::owner_read);
    if (::access((temp.Path() + "/blocked").c_str(), W_OK) != 0) {  // root may write anywhere
        EXPECT_THROW(Runtime::SetRootFolder(temp.Path() + "/blocked/app"), Halvoran::IOException);
    }
    std::filesystem::permissions(temp.Path() + "/blocked", std::filesystem::perms::owner_all);
    EXPECT_EQ(Runtime::RootFolder(), temp.Path() + "/app");  // a refused root changes nothing
}

TEST(RuntimeUrls, OpenedUrlsAreKeptInOrderLoggedAndForgottenWithTheLoop) {
    TestSupport::LogCapture log;
    Runtime::ResetOpenedURLs();
    Runtime::OpenURL("market://details?id=com.example");
    Runtime::OpenURL("https://example.org/help");
    EXPECT_EQ(Runtime::OpenedURLs(),
              (std::vector<std::string>{"market://details?id=com.example", "https://example.org/help"}));
    // The count of 1 shows that each URL gets a message of its own with the address in it.
    EXPECT_EQ(log.Count(Engine::LogType::Log, "[Runtime] OpenURL: https://example.org/help"), 1);
    Engine::PlayerLoop::Reset();
    EXPECT_TRUE(Runtime::OpenedURLs().empty());
}

}  // namespace
}  // namespace EngineTests
