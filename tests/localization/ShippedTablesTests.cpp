#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Resources.h"

namespace LocalizationTests {
namespace {

// The screens write "{0} {1}" with the localized "level" and the level number ("Level 3"), so
// the word itself takes no argument: a "{0}" in it would be shown as it stands.
TEST(ShippedTablesTest, TheLevelWordTakesNoArgumentOfItsOwnInAnyLanguage) {
    const std::string previous = Engine::Resources::RootFolder();
    Engine::Resources::SetRootFolder({});
    const auto text = Engine::Resources::LoadText("Core/config");
    Engine::Resources::SetRootFolder(previous);
    ASSERT_TRUE(text.has_value());
    const auto tables = nlohmann::json::parse(*text)["localization"]["languageTranslationsCollection"];
    for (const char* language : {"english", "arabic", "japanese", "korean"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(tables.contains(language));
        const auto& level = tables[language]["level"];
        ASSERT_TRUE(level.is_string());
        EXPECT_FALSE(level.get<std::string>().empty());
        EXPECT_EQ(level.get<std::string>().find('{'), std::string::npos) << level.get<std::string>();
    }
}

}  // namespace
}  // namespace LocalizationTests
