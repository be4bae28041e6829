/*
 * Checks how a Language settles on its culture, what a configuration node holds before and after
 * loading, and how translations turn into a property tree. The culture cases build a Language
 * directly under a chosen process locale. The default node and the collection are also built by
 * hand, while the loaded node is read back from a booted service, so that test covers the reading
 * of the JSON too.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "localization/LocalizationTestSupport.h"
#include "localization/config/Language.h"
#include "localization/config/LocalizationConfigNode.h"
#include "support/CaseNames.h"

namespace LocalizationTests {
namespace {

using Halvoran::Localization::Language;
using Halvoran::Localization::LanguageTranslations;
using Halvoran::Localization::LanguageTranslationsCollection;
using Halvoran::Localization::LocalizationConfigNode;

struct CultureCase {
    std::string name;
    std::string language;
    // Three states matter: a name is taken unless it is rejected, an empty string asks the
    // language table, and nullopt asks the device.
    std::optional<std::string> cultureInfoName;
    std::string culture;
};

class LanguageCultureTest : public ::testing::TestWithParam<CultureCase> {
protected:
    LocaleEnvironment environment_;
};

TEST_P(LanguageCultureTest, TakesTheConfiguredTheTablesOrTheDevicesCulture) {
    LocaleEnvironment::Set("pt_BR.UTF-8");
    const auto& c = GetParam();
    const Language language(c.language, c.language, false, c.cultureInfoName);
    EXPECT_EQ(language.CultureInfo(), c.culture);
    // Kept from the first use on.
    LocaleEnvironment::Set("ja_JP.UTF-8");
    // The case without a name is the one that reads the device: under pt_BR.UTF-8 it gave pt-BR,
    // and a fresh lookup here would follow the Japanese locale instead.
    EXPECT_EQ(language.CultureInfo(), c.culture);
}

INSTANTIATE_TEST_SUITE_P(
    Cultures, LanguageCultureTest,
    ::testing::Values(CultureCase{"Configured", "English", "en-GB", "en-GB"},
                      CultureCase{"EmptyNameTakesTheTable", "Hindi", "", "hi-IN"},
                      CultureCase{"NoNameTakesTheDevice", "Hindi", std::nullopt, "pt-BR"},
                      CultureCase{"RejectedNameIsInvariant", "English", "not a culture!", ""},
                      CultureCase{"UnknownLanguageIsInvariant", "Klingon", "", ""}),
    TestSupport::NameField());

TEST_F(LocalizationTest, TheNodeDefaultsToEnglishAndTheArialFont) {
    const LocalizationConfigNode node;
    EXPECT_EQ(node.Key(), "localization");
    EXPECT_FALSE(node.SupportsGoogleSheets());
    EXPECT_FALSE(node.WantsExternalUpdates());
    // A fatal check, as the lines below index the first element.
    ASSERT_EQ(node.languages.size(), 1U);
    EXPECT_EQ(node.languages[0]->Name(), "English");
    EXPECT_EQ(node.languages[0]->CultureInfo(), "en-US");
    ASSERT_EQ(node.fontsConfiguration.size(), 1U);
    EXPECT_EQ(node.fontsConfiguration[0].fontName, "Arial");
    EXPECT_FLOAT_EQ(node.fontsConfiguration[0].lineHeightOffset, 0.94873F);
    EXPECT_EQ(node.languageTranslationsCollection, nullptr);
}

TEST_F(LocalizationTest, TheLoadedNodeReplacesTheDefaultsAndKeepsNoTranslations) {
    Boot(LocalizationNode(R"("defaultLanguage": "Arabic", )"));
    const auto& node = *Service()->ConfigNode();
    EXPECT_EQ(node.defaultLanguage, "Arabic");
    ASSERT_EQ(node.languages.size(), 4U);
    EXPECT_TRUE(node.languages[1]->RightToLeft());
    // An unsupported language stays in the node with its flag cleared; it is not dropped on
    // loading.
    EXPECT_FALSE(node.languages[3]->isSupported);
    // Once loaded, the collection exists but is empty; in the default node it is null.
    ASSERT_NE(node.languageTranslationsCollection, nullptr);
    EXPECT_TRUE(node.languageTranslationsCollection->languageTranslations.empty());
}

TEST(LanguageTranslationsCollection, WritesOneLowerCasedSubTreePerNamedLanguage) {
    LanguageTranslationsCollection collection;
    collection.languageTranslations = {
        LanguageTranslations{"ChineseSimplified", {{"play", "开始"}, {"", "dropped"}}},
        LanguageTranslations{"", {{"play", "dropped"}}},
    };
    const auto tree = collection.Serialize();
    // Two languages go in and one sub-tree comes out: the entry without a name is left out, as is
    // the text with an empty key below.
    ASSERT_EQ(tree->PropertyTrees().Count(), 1U);
    const auto chinese = tree->GetPropertyTree("chinesesimplified");
    ASSERT_NE(chinese, nullptr);
    ASSERT_EQ(chinese->Properties().Count(), 1U);
    EXPECT_EQ(chinese->GetProperty("play")->Value(), "开始");
    EXPECT_EQ(LanguageTranslationsCollection::ConverLanguageToConfigString("English"), "english");
}

}  // namespace
}  // namespace LocalizationTests
