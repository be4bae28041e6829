/*
 * Checks the UI extension settings of the configuration the game ships, read from resources
 * without starting the framework. The text is used twice: parsed into the settings object, and
 * searched as plain text to see that each loading tip is translated.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/config/Config.h"
#include "framework/serialization/json/Json.h"
#include "platform/engine/Resources.h"
#include "game/ui/GameWindowTestSupport.h"
#include "game/ui/UIExtensionConfig.h"

namespace GameWindowTests {
namespace {

using Strings = std::vector<std::string>;

// Counts matches that do not overlap, as each search resumes behind the last match: "aa" occurs
// twice in "aaaa". The part must not be empty, or the search would not advance.
int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

TEST(ShippedUiExtensionTest, TheNodeListsTheMenuPagesTheFadelessWaitingWindowAndTranslatedTips) {
    RegisterTestWindows();
    const auto text = Engine::Resources::LoadText("Core/config");
    ASSERT_TRUE(text);
    const auto tree = Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(*text);
    const auto node = Halvoran::Config::Config(*tree).GetDeserializedPropertyTree<Game::UIExtensionConfig>(
        Game::UIExtensionConfig::ConfigKey);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->menuWindows, (Strings{"ShopWindow", "InventoryWindow", "MainWindow", "EventsWindow", "ClubsWindow"}));
    EXPECT_EQ(node->ignoredByFadeWindows, (Strings{"WaitingWindow"}));
    ASSERT_EQ(node->loadingTipKeys.size(), 4U);
    // A key known to be translated stands in for the number of languages. The quotes and colon
    // limit the count to property names.
    const int languages = Occurrences(*text, "\"upsellingDescription\":");
    // With a count of 0, tips without any translation would pass.
    ASSERT_GT(languages, 0);
    for (const auto& key : node->loadingTipKeys)
        EXPECT_EQ(Occurrences(*text, "\"" + key + "\":"), languages) << key << " is not translated in every language";
}

}  // namespace
}  // namespace GameWindowTests
