/*
 * Checks that a settings object is filled from a JSON resource and falls back to its defaults when
 * that resource cannot be used. Each test writes its assets into a temporary folder that serves as
 * the resource root, loads them by path and then looks at both the object and the captured error
 * log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/GameTestSupport.h"
#include "game/data/camera/GameIntroAnimationConfig.h"
#include "game/data/config/SettingsAsset.h"
#include "platform/engine/Resources.h"

namespace GameTests {
namespace {

// Assets written into a resource folder of the test's own.
class SettingsAssetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterTypes(); }
    void SetUp() override {
        // The root folder is shared by the whole process, so the old value is kept and put back in
        // TearDown; otherwise later tests would look for their resources here.
        previous = Engine::Resources::RootFolder();
        Engine::Resources::SetRootFolder(resources.Path());
    }
    void TearDown() override { Engine::Resources::SetRootFolder(previous); }

    // Takes the name without its folder, whereas Load expects the path including "Settings/".
    void Write(const std::string& name, const std::string& text) {
        resources.WriteResource("Settings/" + name, text);
    }

    TestSupport::TempFolder resources;
    std::string previous;
    TestSupport::LogCapture log;
};

TEST_F(SettingsAssetTest, AnAssetFillsTheFieldsItNamesAndLeavesTheRest) {
    Write("Intro Config", R"({"initialWait": 2.5, "animParams": [{"foV": 40, "ease": 7}, {"targetPos": {"x": 1, "y": 2, "z": 3}}]})");

    const auto intro = Game::SettingsAsset::Load<Game::GameIntroAnimationConfig>("Settings/Intro Config");

    ASSERT_NE(intro, nullptr);
    EXPECT_FLOAT_EQ(intro->initialWait, 2.5F);
    ASSERT_EQ(intro->animParams.size(), 2u);
    EXPECT_FLOAT_EQ(intro->animParams[0].foV, 40.0F);
    EXPECT_EQ(intro->animParams[0].ease, 7);
    EXPECT_EQ(intro->animParams[1].targetPos, glm::vec3(1.0F, 2.0F, 3.0F));
    // The JSON does not mention this field, so it keeps its default of 1.
    EXPECT_FLOAT_EQ(intro->charAnimTime, 1.0F);
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
}

TEST_F(SettingsAssetTest, ABrokenAssetIsLoggedWithItsPathAndGivesTheDefaults) {
    struct Case {
        const char* name;
        const char* text;  // null: no file
        // Text to look for in the log. The malformed case stops at the colon, leaving out whatever
        // detail follows it.
        const char* error;
    };
    const Case cases[] = {
        {"Missing", nullptr, "Settings asset 'Settings/Missing' not found; its default values are used."},
        {"Empty", "  \n", "Settings asset 'Settings/Empty' is empty; its default values are used."},
        {"Malformed", "{\"initialWait\": ", "Settings asset 'Settings/Malformed' is not valid JSON; its default values are used:"},
        {"List", "[1, 2]", "Settings asset 'Settings/List' does not hold a JSON object; its default values are used."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is shared by the cases, and each one must find exactly one error of its own.
        log.Clear();
        if (c.text) Write(c.name, c.text);

        const auto intro = Game::SettingsAsset::Load<Game::GameIntroAnimationConfig>(std::string("Settings/") + c.name);

        // A failed load still yields an object and not null, so the caller gets usable defaults.
        ASSERT_NE(intro, nullptr);
        EXPECT_FLOAT_EQ(intro->initialWait, 1.0F);
        EXPECT_TRUE(intro->animParams.empty());
        EXPECT_EQ(log.Count(Engine::LogType::Error, c.error), 1);
    }
}

}  // namespace
}  // namespace GameTests
