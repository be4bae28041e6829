/*
 * Checks the real sprite catalogues and the provider object that ship with the game, not made-up
 * test data. The table lists, for each catalogue path, the keys that must be found; the provider
 * loads the catalogue first and then looks up each key. Further tests cover the league tier
 * pictures and the materials wired to the provider template. Each test ends by requiring an empty
 * error log, so a problem that is only logged fails it too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Template.h"
#include "support/CaseNames.h"
#include "ui/widgets/SpritesProvider.h"
#include "ui/widgets/SpritesTestSupport.h"

namespace {

using Halvoran::UI::Widgets::SpritesProvider;

struct ShippedCatalogue {
    // Some names contain spaces, which gtest does not accept in test names, so NameField has to
    // turn them into valid ones.
    std::string name;
    std::string path;
    // The three key lists may be empty; such a row only checks that the catalogue loads without
    // logging an error.
    std::vector<std::string> sprites;
    std::vector<std::string> colours;
    std::vector<std::string> strings;
};

class ShippedCatalogueTest : public SpritesTests::SpritesTest, public ::testing::WithParamInterface<ShippedCatalogue> {};

// The keys the game asks for must be in the catalogues it ships.
TEST_P(ShippedCatalogueTest, LoadsCleanlyAndHoldsTheKeysTheGameAsksFor) {
    const auto& catalogue = GetParam();
    auto provider = CreateProvider();
    // An assertion and not an expectation, because the lookups below mean nothing if the catalogue
    // did not load.
    ASSERT_TRUE(provider->CacheHolderIfNeeded(catalogue.path));
    for (const auto& key : catalogue.sprites) EXPECT_TRUE(provider->GetSprite(catalogue.path, key).IsSet()) << key;
    // Opaque magenta stands for a colour that was not found, so a listed key whose real colour is
    // exactly this would fail as well.
    const Engine::Color magenta{1.0F, 0.0F, 1.0F, 1.0F};
    for (const auto& key : catalogue.colours) EXPECT_NE(provider->GetColor(catalogue.path, key), magenta) << key;
    // An empty string counts as missing, so a listed key must have some text.
    for (const auto& key : catalogue.strings) EXPECT_NE(provider->GetString(catalogue.path, key), "") << key;
    // Checked last, so that it covers the load and all the lookups above.
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
}

// Keys go to the lookup exactly as written here, so spellings such as "Avatar_Frame_Nornal" and
// "title_baner" have to match the catalogue letter for letter. Changing one only in this table
// makes its row fail.
INSTANTIATE_TEST_SUITE_P(
    Catalogues, ShippedCatalogueTest,
    ::testing::Values(
        ShippedCatalogue{"common",
                         SpritesProvider::CommonSpritesHolderPath,
                         {"default_avatar", "btn_green", "btn_gray", "btn_orange", "watch", "claim", "coins", "gems",
                          "gems_small", "arrow_stat_small", "arrow_stat_equal", "arrow_stat_big", "heavy_icon",
                          "fast_icon", "accuracy_icon", "common_label_bg", "rare_label_bg", "epic_label_bg",
                          "legendary_label_bg", "lvl_diamond_gold", "lvl_diamond_blue", "preview_character_bg",
                          "common_stats_info_bg", "legendary_stats_info_bg", "default_component_bg",
                          "legendary_component_bg"},
                         {},
                         {"Trophies"}},
        ShippedCatalogue{"premium",
                         SpritesProvider::PremiumSpritesHolderPath,
                         {"Avatar_Frame_Nornal", "Avatar_Frame_Premium", "Club_Frame_Nornal", "Club_Frame_Premium",
                          "Nickname_Frame_Normal", "Nickname_Frame_Premium"},
                         {"Avatar_Frame_Color_Normal", "Avatar_Frame_Color_Premium", "Avatar_Frame_Color_Premium_Gold",
                          "Opponent_Avatar_Color_Frame_premium"},
                         {}},
        ShippedCatalogue{"rarity parts",
                         SpritesProvider::RarityPartSpritesHolderPath,
                         {"card_2", "card_bottomless_2", "card_legendary", "title_baner", "title_baner_legendary"},
                         {"rarity_0", "rarity_1", "rarity_2", "rarity_3"},
                         {}},
        ShippedCatalogue{"components icons",
                         SpritesProvider::ComponentsIconsHolderPath,
                         {"preview_character", "preview_character_premium"},
                         {},
                         {}},
        ShippedCatalogue{"consumable icons", SpritesProvider::ConsumableIconsHolderPath, {}, {}, {}},
        ShippedCatalogue{"chest icons", SpritesProvider::ChestIconsHolderPath, {}, {}, {}},
        ShippedCatalogue{"custom offer", SpritesProvider::CustomOfferHolderPath, {"luckyWheel"}, {}, {}},
        ShippedCatalogue{"currency packs",
                         SpritesProvider::CurrencyPacksSpritesHolderPath,
                         {"coins_0", "coins_3", "coins_4", "gems_1", "gems_3"},
                         {},
                         {}},
        ShippedCatalogue{"upselling",
                         SpritesProvider::UpsellingSpritesHolderPath,
                         {"background", "backgroundClaim", "rainbow"},
                         {},
                         {}},
        ShippedCatalogue{"tier images", SpritesProvider::TierImagesHolderPath, {}, {}, {}},
        ShippedCatalogue{"tier additional images", SpritesProvider::TierAdditionalImagesHolderPath, {}, {}, {}},
        ShippedCatalogue{"characters",
                         SpritesProvider::CharactersImagesHolderPath,
                         {"preview_character_big_tile"},
                         {"Preview_Character_main", "Preview_Character_dark", "Preview_Character_stats",
                          "Preview_Character_bottom"},
                         {}},
        ShippedCatalogue{"skillshot",
                         SpritesProvider::SkillshotSpritesHolderPath,
                         {"bg_free", "bg_premium", "top_bar_free", "top_bar_premium", "cross_button_free",
                          "cross_button_premium"},
                         {"bar_blue", "bar_gold"},
                         {}},
        ShippedCatalogue{"special event icons", SpritesProvider::SpecialEventIconsHolderPath, {}, {}, {}},
        ShippedCatalogue{"special offer icons", SpritesProvider::SpecialOfferIconsPath, {}, {}, {}}),
    TestSupport::NameField{});

using ShippedSpritesTest = SpritesTests::SpritesTest;

TEST_F(ShippedSpritesTest, EveryLeagueTierHasItsPictureByIndex) {
    auto provider = CreateProvider();
    // Both ends are included, so this covers 13 pictures, and the bound must follow if the number
    // of tiers changes. A missing picture does not stop the loop, and the message names its tier.
    for (int tier = 0; tier <= 12; ++tier) EXPECT_TRUE(provider->GetTierImages(tier).IsSet()) << tier;
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
}

TEST_F(ShippedSpritesTest, TheProviderObjectBecomesTheInstanceWithItsFiveMaterials) {
    const auto loaded = Engine::Templates::Load("SpritesProvider/SpritesProvider");
    // The template is dereferenced next, so a failed load must end the test here, with the
    // loader's own error as the message.
    ASSERT_TRUE(loaded) << loaded.error;
    const auto object = Engine::Templates::Instantiate(*loaded.value);
    const auto provider = SpritesProvider::Instance();
    ASSERT_TRUE(provider);
    // Creating the object must be enough to register the instance, and the instance must be the
    // one on this very object, not one left from elsewhere.
    EXPECT_EQ(&provider->GetGameObject(), object.Get());
    // The pairs point at the provider's own fields instead of copying the references, so the
    // provider must outlive this list.
    const std::vector<std::pair<const Engine::Ref<Engine::Material>*, std::string>> materials = {
        {&provider->GrayscaleMaterial, "GrayscaleMaterial"},
        {&provider->GrayscaleMaskableMaterial, "GrayscaleMaskableMaterial"},
        {&provider->LegendaryFontMaterial, "LegendaryFontMaterial"},
        {&provider->GoldFontMaterial, "GoldFontMaterial"},
        {&provider->FastUiMaterial, "FastUiMaterial"},
    };
    for (const auto& [material, name] : materials) {
        ASSERT_TRUE(*material) << name;
        // Each material must bear the name of the field that holds it, so two swapped references
        // in the template are caught.
        EXPECT_EQ((*material)->Name(), name);
        EXPECT_FALSE((*material)->ShaderName().empty()) << name;
    }
    EXPECT_NE(provider->GrayscaleMaterial, provider->GrayscaleMaskableMaterial);
    // A ball's name differs from its sprite key: "heavy_ball" must lead to "heavy_icon", one of
    // the keys required of the common catalogue above.
    EXPECT_EQ(provider->GetBallIcon("heavy_ball").name, "heavy_icon");
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
}

}  // namespace
