/*
 * Checks how the application's root folder is set and how the data, persistent, cache and
 * streaming folders are derived from it. SetRootFolder normalises the path and creates the
 * folders, or throws and keeps the previous root.
 */
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "base/ExceptionTypes.h"
#include "platform/engine/Application.h"
#include "support/LogCapture.h"

namespace EngineTests {
namespace {

using Engine::Application;

TEST(ApplicationPaths, LieUnderTheRootFolderWhichIsCreatedWithThem) {
    TestSupport::TempFolder temp;
    // Neither nested nor app exists yet, so the parents must be created too, and the trailing
    // slash must vanish from the stored root.
    const std::string root = temp.Path() + "/nested/app/";
    Application::SetRootFolder(root);

    EXPECT_EQ(Application::RootFolder(), temp.Path() + "/nested/app");
    const std::pair<const std::string&, const char*> folders[] = {
        {Application::DataPath(), "data"},
        {Application::PersistentDataPath(), "persistent"},
        {Application::TemporaryCachePath(), "cache"},
        {Application::StreamingAssetsPath(), "streaming"},
    };
    for (const auto& [path, name] : folders) {
        EXPECT_EQ(path, Application::RootFolder() + "/" + name);
        EXPECT_TRUE(std::filesystem::is_directory(path)) << path;
    }
}

TEST(ApplicationPaths, ARelativeRootIsHeldAbsoluteAndBadRootsAreRefused) {
    TestSupport::TempFolder temp;
    const auto previous = std::filesystem::current_path();
    // The working directory is changed only around the call. The root is resolved at that moment,
    // so moving back does not alter it, and the relative/.. part cancels out.
    std::filesystem::current_path(temp.Path());
    Application::SetRootFolder("./relative/../app");
    std::filesystem::current_path(previous);
    EXPECT_EQ(Application::RootFolder(), temp.Path() + "/app");
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() + "/app/persistent"));

    EXPECT_THROW(Application::SetRootFolder(""), Halvoran::ArgumentException);
    std::filesystem::create_directories(temp.Path() + "/blocked");
    // Without write permission no folder can be created inside, which must surface as an
    // IOException.
    std::filesystem::permissions(temp.Path() + "/blocked", std::filesystem::perms::owner_read);
    if (::access((temp.Path() + "/blocked").c_str(), W_OK) != 0) {  // root may write anywhere
        EXPECT_THROW(Application::SetRootFolder(temp.Path() + "/blocked/app"), Halvoran::IOException);
    }
    std::filesystem::permissions(temp.Path() + "/blocked", std::filesystem::perms::owner_all);
    EXPECT_EQ(Application::RootFolder(), temp.Path() + "/app");  // a refused root changes nothing
}

}  // namespace
}  // namespace EngineTests
