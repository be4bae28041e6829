/*
 * Checks how Engine::Resources finds a file from a path without extension, and which root folder
 * it looks in. Each test starts with the root set to its own temporary folder and with
 * HALVORAN_RESOURCES_DIR unset. Both are shared by the whole process, so TearDown clears the root
 * and restores a variable that was set before.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/engine/Resources.h"
#include "support/LogCapture.h"

namespace {

// Creates the parent folders first, since an ofstream does not, and writes in binary mode so that
// the content reaches the disk byte for byte.
void WriteFile(const std::filesystem::path& file, const std::string& content) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied into a string before the variable is removed, because the pointer from getenv may
        // not stay valid after unsetenv.
        if (const char* value = std::getenv("HALVORAN_RESOURCES_DIR")) savedEnvironment_ = value;
        unsetenv("HALVORAN_RESOURCES_DIR");
        Engine::Resources::SetRootFolder(folder_.Path());
    }
    void TearDown() override {
        Engine::Resources::SetRootFolder({});
        if (savedEnvironment_) setenv("HALVORAN_RESOURCES_DIR", savedEnvironment_->c_str(), 1);
    }
    std::filesystem::path Root() const { return folder_.Path(); }

    TestSupport::TempFolder folder_;
    TestSupport::LogCapture log_;
    std::optional<std::string> savedEnvironment_;
};

TEST_F(ResourcesTest, LoadsByPathWithoutExtensionPreferringJsonThenTxtThenBytes) {
    WriteFile(Root() / "A/only.bytes", "bytes");
    WriteFile(Root() / "A/two.txt", "txt");
    WriteFile(Root() / "A/two.bytes", "bytes");
    WriteFile(Root() / "A/three.json", "json");
    WriteFile(Root() / "A/three.txt", "txt");

    EXPECT_EQ(Engine::Resources::LoadText("A/only"), "bytes");
    EXPECT_EQ(Engine::Resources::LoadText("A/two"), "txt");
    EXPECT_EQ(Engine::Resources::LoadText("A/three"), "json");
    auto asset = Engine::Resources::LoadTextAsset("A/three");
    ASSERT_TRUE(asset);
    // The asset is named by the full path it was asked for, not by its last part "three".
    EXPECT_EQ(asset->Name(), "A/three");
}

TEST_F(ResourcesTest, KeepsTheFileBytesUnchanged) {
    // A byte order mark and mixed line endings, which a reader that tidies up text would change.
    const std::string content = "\xEF\xBB\xBF{\r\n\"a\":1}\n";
    WriteFile(Root() / "bom.json", content);
    auto asset = Engine::Resources::LoadTextAsset("bom");
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->Text(), content);
    EXPECT_EQ(asset->Bytes().size(), content.size());
}

TEST_F(ResourcesTest, MissingOrRefusedPathsGiveNothing) {
    WriteFile(Root() / "inside.json", "{}");
    struct Case {
        const char* path;
        bool refused;
    };
    // The refused paths are absolute, contain a backslash or climb out of the root.
    // "a/../../outside" does so without starting with "..": one step down, then two up.
    const Case cases[] = {
        {"", false},
        {"missing", false},
        {"inside.json", false},  // the extension is not part of the path
        {"/etc/passwd", true},
        {"../outside", true},
        {"a/../../outside", true},
        {"a\\b", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        log_.Clear();
        EXPECT_FALSE(Engine::Resources::LoadTextAsset(c.path));
        EXPECT_FALSE(Engine::Resources::Exists(c.path));
        // A refused path logs a warning, while one that is merely missing stays silent, so the log
        // is the only thing that tells them apart.
        EXPECT_EQ(log_.Count(Engine::LogType::Warning, "refused resource path") > 0, c.refused);
    }
    // The same file is found once the extension is left off.
    EXPECT_TRUE(Engine::Resources::Exists("inside"));
}

TEST_F(ResourcesTest, FolderPrecedenceIsExplicitThenEnvironmentThenBuiltIn) {
    TestSupport::TempFolder environmentFolder;
    WriteFile(std::filesystem::path(environmentFolder.Path()) / "where.txt", "environment");
    WriteFile(Root() / "where.txt", "explicit");

    setenv("HALVORAN_RESOURCES_DIR", environmentFolder.Path().c_str(), 1);
    EXPECT_EQ(Engine::Resources::LoadText("where"), "explicit");

    Engine::Resources::SetRootFolder({});
    EXPECT_EQ(Engine::Resources::RootFolder(), environmentFolder.Path());
    EXPECT_EQ(Engine::Resources::LoadText("where"), "environment");

    // The explicit root is not touched again after this, yet the built-in folder applies at once,
    // so the variable has to be read at each use and not kept from an earlier one.
    unsetenv("HALVORAN_RESOURCES_DIR");
    // The built-in folder is the source tree's, which ships the configuration.
    EXPECT_TRUE(Engine::Resources::Exists("Core/config"));
}

}  // namespace
