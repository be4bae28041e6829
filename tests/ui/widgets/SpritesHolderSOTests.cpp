/*
 * Checks the lookups of a sprite catalogue on the holder itself, with no provider or resource file
 * involved. Catalogue fills a holder and then runs OnLoaded, the step that builds the dictionary
 * when cacheInDictionary is set. The sprite tests go through it, the key test once for each lookup
 * mode. The colour and string tests fill the lists of a bare holder and query it without loading.
 */
#include "ui/widgets/SpritesHolderSO.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CaseNames.h"
#include "support/LogCapture.h"

namespace {

using Halvoran::UI::Widgets::SpritesHolderSO;

SpritesHolderSO::SpriteData Entry(std::string id, std::string pictureName) {
    return {std::move(id), {std::move(pictureName), glm::vec2(64.0f)}};
}

SpritesHolderSO Catalogue(bool cacheInDictionary, std::vector<SpritesHolderSO::SpriteData> sprites) {
    SpritesHolderSO holder;
    holder.cacheInDictionary = cacheInDictionary;
    holder.spritesList = std::move(sprites);
    // Must come after both fields are set: with cacheInDictionary on, this call builds the
    // dictionary from spritesList, and the path given here is the one a duplicate-key error names.
    holder.OnLoaded("Tests/Catalogue");
    return holder;
}

struct LookupMode {
    std::string name;
    bool cacheInDictionary;
};

class SpriteKeyTest : public ::testing::TestWithParam<LookupMode> {};

// The list scan and the dictionary agree on what a key finds.
TEST_P(SpriteKeyTest, AnEntryIsKnownByItsIdOrWithoutIdByItsPictureName) {
    const auto holder = Catalogue(GetParam().cacheInDictionary, {Entry("", "coins"), Entry("gems", "gems_large")});
    EXPECT_EQ(holder.GetSprite("coins").name, "coins");
    EXPECT_EQ(holder.GetSprite("gems").name, "gems_large");
    // An id replaces the picture name as the key, so gems_large, whose entry has the id gems, is
    // not found by its picture name. Case counts too.
    EXPECT_FALSE(holder.GetSprite("gems_large").IsSet());
    EXPECT_FALSE(holder.GetSprite("Coins").IsSet());
}

INSTANTIATE_TEST_SUITE_P(Modes, SpriteKeyTest,
                         ::testing::Values(LookupMode{"list scan", false}, LookupMode{"dictionary", true}),
                         TestSupport::NameField{});

TEST(SpritesHolderSOTest, BuildsItsDictionaryOnlyWhenAsked) {
    EXPECT_FALSE(Catalogue(false, {Entry("", "coins")}).dictionaryCache.has_value());
    const auto cached = Catalogue(true, {Entry("", "coins"), Entry("gems", "gems_large")});
    ASSERT_TRUE(cached.dictionaryCache.has_value());
    EXPECT_EQ(cached.dictionaryCache->size(), 2u);
}

TEST(SpritesHolderSOTest, TheFirstEntryOfAKeyWinsAndADuplicateInTheDictionaryIsReported) {
    TestSupport::LogCapture log;
    // Both entries have the key coins, the first through its picture name and the second through
    // its id.
    const auto scanned = Catalogue(false, {Entry("", "coins"), Entry("coins", "coins_second")});
    EXPECT_EQ(scanned.GetSprite("coins").name, "coins");
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());

    // The log holds no error up to here, so the single one expected below comes from building this
    // dictionary.
    const auto cached = Catalogue(true, {Entry("", "coins"), Entry("coins", "coins_second")});
    EXPECT_EQ(cached.GetSprite("coins").name, "coins");
    EXPECT_EQ(log.Messages(Engine::LogType::Error),
              std::vector<std::string>{"[SpritesProvider] Duplicate sprite key: coins in holder: Tests/Catalogue"});
}

TEST(SpritesHolderSOTest, APictureByIndexIsThereOnlyInsideTheList) {
    const auto holder = Catalogue(true, {Entry("", "tier_0"), Entry("", "tier_1")});
    EXPECT_EQ(holder.GetSprite(0).name, "tier_0");
    EXPECT_EQ(holder.GetSprite(1).name, "tier_1");
    for (int outside : {-1, 2, 100}) EXPECT_FALSE(holder.GetSprite(outside).IsSet()) << outside;
}

TEST(SpritesHolderSOTest, AColourItLacksIsMagentaByIdAndByIndex) {
    SpritesHolderSO holder;
    // Two colours share an id: the lookup by id gives the first, while index 1 still reaches the
    // second.
    holder.colorsList = {{"bar_blue", {0.0F, 0.0F, 1.0F, 1.0F}}, {"bar_blue", {1.0F, 1.0F, 0.0F, 1.0F}}};
    EXPECT_EQ(holder.GetColor("bar_blue"), (Engine::Color{0.0F, 0.0F, 1.0F, 1.0F}));
    EXPECT_EQ(holder.GetColor(1), (Engine::Color{1.0F, 1.0F, 0.0F, 1.0F}));
    const Engine::Color magenta{1.0F, 0.0F, 1.0F, 1.0F};
    EXPECT_EQ(holder.GetColor("Bar_Blue"), magenta);
    EXPECT_EQ(holder.GetColor(-1), magenta);
    EXPECT_EQ(holder.GetColor(2), magenta);
}

TEST(SpritesHolderSOTest, AStringIsFoundByItsExactId) {
    SpritesHolderSO holder;
    holder.stringsList = {{"Trophies", "<sprite name=\"trophies\">"}, {"Trophies", "second"}};
    EXPECT_EQ(holder.GetString("Trophies"), "<sprite name=\"trophies\">");
    EXPECT_EQ(holder.GetString("trophies"), "");
}

}  // namespace
