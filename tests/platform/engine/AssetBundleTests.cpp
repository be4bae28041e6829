/*
 * Tests writing, loading and unloading asset bundles, and when a bundle counts as loaded. Files
 * are written to a temporary folder and read back either at once or through a request that
 * completes on the next frame. Loaded bundles sit in a static list keyed by bundle name, so the
 * fixture empties it after every test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/engine/AssetBundle.h"
#include "EngineTest.h"

namespace {

using Engine::AssetBundle;

class AssetBundleTest : public EngineTests::EngineTest {
protected:
    void TearDown() override {
        // Bundles are unloaded before the base fixture is torn down.
        AssetBundle::UnloadAllAssetBundles();
        EngineTest::TearDown();
    }
    std::string Path(const std::string& name) const { return folder.Path() + "/" + name; }
    TestSupport::TempFolder folder;
};

TEST_F(AssetBundleTest, AsyncLoadCompletesOnTheNextFrame) {
    ASSERT_TRUE(AssetBundle::WriteFile(Path("arena"), "arena_01", {{"assets/Sounds/Hit.txt", "boom"}}));
    auto request = AssetBundle::LoadFromFileAsync(Path("arena"));
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(request->Progress(), 0.0f);
    // Until the frame has run, the request gives no bundle and its progress stays at 0.
    EXPECT_FALSE(request->GetAssetBundle());
    Engine::PlayerLoop::RunFrame();
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Progress(), 1.0f);
    auto bundle = request->GetAssetBundle();
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->Name(), "arena_01");
    // The listed name keeps the case it was written in, while the lookups below ignore case.
    EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"assets/Sounds/Hit.txt"}));
    ASSERT_TRUE(bundle->LoadAsset("ASSETS/sounds/hit.txt"));
    EXPECT_EQ(bundle->LoadAsset("assets/sounds/hit.txt")->Text(), "boom");
    EXPECT_FALSE(bundle->Contains("assets/other.txt"));
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 1u);
}

TEST_F(AssetBundleTest, ABundleOfTheSameNameCannotBeLoadedTwice) {
    ASSERT_TRUE(AssetBundle::WriteFile(Path("a"), "shared", {}));
    ASSERT_TRUE(AssetBundle::WriteFile(Path("b"), "shared", {}));
    auto first = AssetBundle::LoadFromFile(Path("a"));
    ASSERT_TRUE(first);
    // The clash is decided by the name stored in the bundle, not by the file: a and b are
    // different files that both say shared.
    EXPECT_FALSE(AssetBundle::LoadFromFile(Path("b")));
    EXPECT_EQ(log.Count(Engine::LogType::Error, "another AssetBundle with the same files is already loaded"), 1);

    first->Unload();
    // Unloading destroys the bundle, so the reference still held here tests false, and the name is
    // free for the second file.
    EXPECT_FALSE(first);
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
    EXPECT_TRUE(AssetBundle::LoadFromFile(Path("b")));
}

TEST_F(AssetBundleTest, UnreadableFilesGiveNoBundle) {
    // Each stream is a temporary that closes at the end of its statement, so the contents are on
    // disk before loading starts.
    std::ofstream(Path("garbage")) << "not a bundle";
    std::ofstream(Path("noname")) << R"({"assets": {}})";
    std::ofstream(Path("badasset")) << R"({"name": "x", "assets": {"a": 1}})";
    for (const char* name : {"missing", "garbage", "noname", "badasset"})
        EXPECT_FALSE(AssetBundle::LoadFromFile(Path(name))) << name;
    // One error per bad file: absent, not JSON, without a name, and with an asset that is a number
    // instead of text.
    EXPECT_EQ(log.Messages(Engine::LogType::Error).size(), 4u);
}

TEST_F(AssetBundleTest, TakenAssetsOutliveTheBundle) {
    ASSERT_TRUE(AssetBundle::WriteFile(Path("a"), "keep", {{"assets/a.txt", "kept"}}));
    auto bundle = AssetBundle::LoadFromFile(Path("a"));
    auto asset = bundle->LoadAsset("assets/a.txt");
    bundle->Unload();
    // The asset taken earlier keeps its text although its bundle is gone.
    EXPECT_EQ(asset->Text(), "kept");
    EXPECT_FALSE(bundle);
}

TEST_F(AssetBundleTest, ABundleDestroyedWithoutUnloadingLeavesTheLoadedList) {
    ASSERT_TRUE(AssetBundle::WriteFile(Path("a"), "gone", {}));
    auto bundle = AssetBundle::LoadFromFile(Path("a"));
    ASSERT_TRUE(bundle);
    // Destroy takes effect only at the end of the frame; the bundle then leaves the list by itself
    // and its name can be loaded again.
    Engine::Object::Destroy(bundle);
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 1u);  // destroyed at the end of the frame
    Engine::PlayerLoop::RunFrame();
    EXPECT_FALSE(bundle);
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
    EXPECT_TRUE(AssetBundle::LoadFromFile(Path("a")));
}

}  // namespace
