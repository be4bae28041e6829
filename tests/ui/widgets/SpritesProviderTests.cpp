/*
 * Runs the sprites provider against small JSON catalogues that each test writes into a resource
 * folder of its own. Catalogues gathers the entries and Ship writes them as files; CreateProvider
 * then puts a provider into the fresh world, and a lookup loads its catalogue on the first request
 * and keeps it cached. The tests judge a lookup by the picture name or colour it returns, and
 * loading, release and failure by the captured log and the cached holders. Two parameterized
 * tables pin which catalogue and key each typed lookup turns its argument into.
 */
#include "ui/widgets/SpritesProvider.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "support/CaseNames.h"
#include "ui/widgets/SpritesTestSupport.h"

namespace {

using Halvoran::UI::Widgets::SpritesProvider;
using Engine::UI::SpriteReference;

// What a colour lookup gives when the catalogue or the entry is missing. The decoy in the colour
// table has the same value, so a lookup that lands on the wrong entry fails just like one that
// finds nothing.
constexpr Engine::Color Magenta{1.0F, 0.0F, 1.0F, 1.0F};

// Catalogues written for one test: entries by catalogue path. A picture is named after its
// catalogue and key ("SpritesProvider/ChestIconsSO:gold"), so a result shows where it came from.
class Catalogues {
public:
    // Stores the key alone; the picture name is made from path and key in WriteAll. Repeated calls
    // for one path append, and that order is the index order that lookups by index see.
    Catalogues& Sprite(const std::string& path, const std::string& key) {
        sprites_[path].push_back(key);
        return *this;
    }
    // Alpha is left out of the JSON, so a colour compares equal after loading only if its alpha is
    // 1, the value the colour tests expect back.
    Catalogues& Colour(const std::string& path, const std::string& key, Engine::Color color) {
        colours_[path].push_back("{\"id\": \"" + key + "\", \"color\": {\"r\": " + std::to_string(color.r) +
                                 ", \"g\": " + std::to_string(color.g) + ", \"b\": " + std::to_string(color.b) + "}}");
        return *this;
    }
    // Key and value go into the JSON as they stand, so neither may hold a quote or a backslash.
    // The inline icon test therefore uses <sprite name=trophies>, with no quotes around the name.
    Catalogues& Text(const std::string& path, const std::string& key, const std::string& value) {
        strings_[path].push_back("{\"id\": \"" + key + "\", \"value\": \"" + value + "\"}");
        return *this;
    }
    // The mark alone ships nothing: WriteAll takes its paths from the sprite, colour and text
    // entries, so a marked path needs at least one of those to become a file.
    Catalogues& CleanWhileSwitchingState(const std::string& path) {
        clean_[path] = true;
        return *this;
    }

    template <typename WriteFile>
    void WriteAll(WriteFile write) const {
        // The union of the paths in the three entry maps. A path with both sprites and colours
        // must give one file holding both, since a second write to the same path would not carry
        // the first one's entries.
        std::map<std::string, bool> paths;
        for (const auto* part : {&sprites_, &colours_, &strings_})
            for (const auto& [path, entries] : *part) paths[path] = true;
        for (const auto& [path, unused] : paths) {
            (void)unused;
            // Turns each key into an object with an id and a picture name. For the key gold under
            // SpritesProvider/ChestIconsSO the name is "SpritesProvider/ChestIconsSO:gold". The
            // separator is skipped while the text is still empty, so no comma leads the array.
            std::string sprites;
            if (auto found = sprites_.find(path); found != sprites_.end())
                for (const auto& key : found->second)
                    sprites += std::string(sprites.empty() ? "" : ", ") + "{\"id\": \"" + key +
                               "\", \"sprite\": {\"name\": \"" + path + ":" + key + "\"}}";
            // All three lists are written for every path, and one without entries becomes an empty
            // array. A catalogue shipped with just a text entry therefore still loads, and a
            // sprite asked of it is a missing entry, not a missing holder.
            write(path, "{\"cleanWhileSwitchingState\": " + std::string(clean_.contains(path) ? "true" : "false") +
                            ", \"spritesList\": [" + sprites + "], \"colorsList\": [" + Join(colours_, path) +
                            "], \"stringsList\": [" + Join(strings_, path) + "]}");
        }
    }

private:
    // Joins ready-made JSON objects with ", ". A path without entries gives an empty string, which
    // becomes "[]" in the caller's text.
    static std::string Join(const std::map<std::string, std::vector<std::string>>& entries, const std::string& path) {
        std::string joined;
        if (auto found = entries.find(path); found != entries.end())
            for (const auto& entry : found->second) joined += (joined.empty() ? "" : ", ") + entry;
        return joined;
    }

    // Sprites are kept as bare keys, while the colour and string maps hold finished JSON objects
    // that Join can paste together.
    std::map<std::string, std::vector<std::string>> sprites_;
    std::map<std::string, std::vector<std::string>> colours_;
    std::map<std::string, std::vector<std::string>> strings_;
    std::map<std::string, bool> clean_;
};

class SpritesProviderTest : public SpritesTests::SpritesTest {
protected:
    void SetUp() override {
        SpritesTest::SetUp();
        // Has to follow the base SetUp, which prepares the fresh world. From here on lookups read
        // the test's own folder, so a catalogue from the shipped folder can't satisfy a request by
        // accident; the base TearDown clears the setting again.
        UseOwnResources();
    }

    void Ship(const Catalogues& catalogues) {
        catalogues.WriteAll([this](const std::string& path, const std::string& text) { Write(path, text); });
    }

    std::vector<std::string> Errors() const { return log.Messages(Engine::LogType::Error); }
};

TEST_F(SpritesProviderTest, ACatalogueIsLoadedOnceOnItsFirstRequest) {
    Ship(Catalogues().Sprite(SpritesProvider::ChestIconsHolderPath, "gold").Sprite(SpritesProvider::ChestIconsHolderPath, "wood"));
    auto provider = CreateProvider();
    // Creating the provider loads nothing; the first lookup below does.
    EXPECT_TRUE(provider->CachedHolders().Empty());
    EXPECT_EQ(provider->GetChestIconSprite("gold").name, "SpritesProvider/ChestIconsSO:gold");
    EXPECT_EQ(provider->GetChestIconSprite("wood").name, "SpritesProvider/ChestIconsSO:wood");
    // The third request for the same catalogue. It reports success from the cache, which is why
    // the load message is still counted once.
    EXPECT_TRUE(provider->CacheHolderIfNeeded(SpritesProvider::ChestIconsHolderPath));
    EXPECT_EQ(log.Count("[SpritesProvider] holder loaded: SpritesProvider/ChestIconsSO"), 1);
    EXPECT_EQ(provider->CachedHolders().Count(), 1u);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SpritesProviderTest, AMissingCatalogueIsReportedOnEveryRequestAndGivesNothing) {
    auto provider = CreateProvider();
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(provider->GetChestIconSprite("gold").IsSet());
        EXPECT_FALSE(provider->GetTierImages(0).IsSet());
        EXPECT_EQ(provider->GetSkillshotColor("bar_blue"), Magenta);
        EXPECT_EQ(provider->GetColor(SpritesProvider::PremiumSpritesHolderPath, 0), Magenta);
        EXPECT_EQ(provider->GetInlineIconString("Trophies"), "");
    }
    // Each pass asks the chest catalogue once, through GetChestIconSprite, and the common one
    // once, through GetInlineIconString. Two passes therefore give two reports for each of them; a
    // failure remembered after the first pass would give one.
    EXPECT_EQ(log.Count(Engine::LogType::Error, "[SpritesProvider] Missing holder: SpritesProvider/ChestIconsSO"), 2);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "[SpritesProvider] Missing holder: SpritesProvider/CommonSpritesSO"), 2);
    // A missing holder ends the lookup with its own report. No second message about the sprite or
    // string may follow, as nothing was there to search.
    EXPECT_EQ(log.Count("Missing sprite"), 0);
    EXPECT_EQ(log.Count("Missing string"), 0);
    EXPECT_TRUE(provider->CachedHolders().Empty());

    // Nothing was remembered of the failure: a catalogue shipped since is found.
    Ship(Catalogues().Sprite(SpritesProvider::ChestIconsHolderPath, "gold"));
    EXPECT_TRUE(provider->GetChestIconSprite("gold").IsSet());
}

TEST_F(SpritesProviderTest, AnUnreadableCatalogueIsReportedWithItsFaultAndTreatedAsMissing) {
    // Two different faults: this text breaks off and is not valid JSON, while the next is valid
    // but has an array at its top level where an object is needed.
    Write(SpritesProvider::ChestIconsHolderPath, "{\"spritesList\": [");
    Write(SpritesProvider::UpsellingSpritesHolderPath, "[1, 2]");
    auto provider = CreateProvider();
    EXPECT_FALSE(provider->CacheHolderIfNeeded(SpritesProvider::ChestIconsHolderPath));
    EXPECT_FALSE(provider->CacheHolderIfNeeded(SpritesProvider::UpsellingSpritesHolderPath));
    const auto errors = Errors();
    // Each catalogue gives two errors, the fault first and then the same missing-holder report
    // that an absent file gets. The assertion ends the test on another count, because the lines
    // below index into the list.
    ASSERT_EQ(errors.size(), 4u);
    // The parser's own wording follows the colon, so only the start is compared: rfind with
    // position 0 can match nowhere but at the beginning, and then returns 0.
    EXPECT_EQ(errors[0].rfind("[SpritesProvider] Unreadable holder: SpritesProvider/ChestIconsSO: ", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1], "[SpritesProvider] Missing holder: SpritesProvider/ChestIconsSO");
    EXPECT_EQ(errors[2],
              "[SpritesProvider] Unreadable holder: SpritesProvider/UpsellingSpritesSO: it does not hold a JSON object");
    EXPECT_EQ(errors[3], "[SpritesProvider] Missing holder: SpritesProvider/UpsellingSpritesSO");
}

TEST_F(SpritesProviderTest, AMissingEntryIsNamedWithItsCatalogue) {
    Ship(Catalogues()
             .Sprite(SpritesProvider::TierImagesHolderPath, "tier_0")
             .Text(SpritesProvider::CommonSpritesHolderPath, "Empty", "")
             .Colour(SpritesProvider::PremiumSpritesHolderPath, "Avatar_Frame_Color_Normal", {0.5F, 0.5F, 0.5F, 1.0F}));
    auto provider = CreateProvider();
    // The common catalogue is shipped with a string but no sprite, so it loads and the report is
    // about the entry.
    EXPECT_FALSE(provider->GetCommonSpritesSprite("btn_green").IsSet());
    EXPECT_FALSE(provider->GetTierImages(3).IsSet());
    EXPECT_FALSE(provider->GetTierImages(-1).IsSet());
    EXPECT_EQ(provider->GetInlineIconString("Gems"), "");
    // An entry whose text is empty counts as missing: the caller gets the same "" as for Gems, and
    // the log names it in the same way.
    EXPECT_EQ(provider->GetInlineIconString("Empty"), "");
    // A missing colour shows itself on screen; it is not logged.
    EXPECT_EQ(provider->GetPremiumColor(SpritesProvider::PREMIUM_FRAME_COLOR), Magenta);
    // The premium catalogue holds one colour, at index 0, so index 1 is just past its end.
    EXPECT_EQ(provider->GetColor(SpritesProvider::PremiumSpritesHolderPath, 1), Magenta);
    // Seven lookups fail above but five are listed, in call order: two colours come back as
    // magenta without a log line, and comparing the whole list proves that silence.
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "[SpritesProvider] Missing sprite: btn_green in holder: SpritesProvider/CommonSpritesSO",
                            "[SpritesProvider] Missing sprite with index: 3 in holder: SpritesProvider/TierImagesSO",
                            "[SpritesProvider] Missing sprite with index: -1 in holder: SpritesProvider/TierImagesSO",
                            "[SpritesProvider] Missing string: Gems in holder: SpritesProvider/CommonSpritesSO",
                            "[SpritesProvider] Missing string: Empty in holder: SpritesProvider/CommonSpritesSO",
                        }));
}

// One row of the table below: call makes the typed lookup, and catalogue and key say where it must
// end up. The catalogue path is spelled out in the rows instead of taken from the provider's
// constants, so a changed constant fails its row.
struct SpriteLookup {
    std::string name;
    std::function<SpriteReference(SpritesProvider&)> call;
    std::string catalogue;
    std::string key;
};

class TypedSpriteLookupTest : public SpritesProviderTest, public ::testing::WithParamInterface<SpriteLookup> {};

TEST_P(TypedSpriteLookupTest, AsksItsCatalogueForTheKeyTheArgumentBecomes) {
    const auto& lookup = GetParam();
    // The expected key is the sole entry in the sole catalogue shipped, so a lookup that converts
    // its argument differently or asks elsewhere finds no picture. For Ball_VorTex with premium
    // set, the name must come back as "SpritesProvider/ComponentsIconsSO:ball_vortex_premium".
    Ship(Catalogues().Sprite(lookup.catalogue, lookup.key));
    // Needed even by rows that ignore their parameter: the ball icon and rarity label lookups are
    // static and reach the provider through its instance.
    auto provider = CreateProvider();
    EXPECT_EQ(lookup.call(*provider).name, lookup.catalogue + ":" + lookup.key);
    EXPECT_TRUE(Errors().empty());
}

// Mixed-case arguments show which lookups convert their key. Component, set, character and
// skillshot sprites are lower-cased, so Set_Aztec becomes set_aztec, while Boost_X or luckyWheel
// must pass unchanged. Premium adds a suffix to the vortex ball but not to Heavy_Ball, which stays
// heavy_ball. Rarity names are matched exactly: "Epic" is not "epic" and falls back to
// common_label_bg. The tier row looks up index 0, so its key can be any name.
INSTANTIATE_TEST_SUITE_P(
    Lookups, TypedSpriteLookupTest,
    ::testing::Values(
        SpriteLookup{"common sprite unchanged", [](SpritesProvider& p) { return p.GetCommonSpritesSprite("btn_Green"); },
                     "SpritesProvider/CommonSpritesSO", "btn_Green"},
        SpriteLookup{"heavy ball icon", [](SpritesProvider&) { return SpritesProvider::GetBallIcon("heavy_ball"); },
                     "SpritesProvider/CommonSpritesSO", "heavy_icon"},
        SpriteLookup{"fast ball icon", [](SpritesProvider&) { return SpritesProvider::GetBallIcon("fast_ball"); },
                     "SpritesProvider/CommonSpritesSO", "fast_icon"},
        SpriteLookup{"accurate ball icon", [](SpritesProvider&) { return SpritesProvider::GetBallIcon("accurate_ball"); },
                     "SpritesProvider/CommonSpritesSO", "accuracy_icon"},
        SpriteLookup{"common label", [](SpritesProvider&) { return SpritesProvider::GerRarityLabelBg("common"); },
                     "SpritesProvider/CommonSpritesSO", "common_label_bg"},
        SpriteLookup{"rare label", [](SpritesProvider&) { return SpritesProvider::GerRarityLabelBg("rare"); },
                     "SpritesProvider/CommonSpritesSO", "rare_label_bg"},
        SpriteLookup{"epic label", [](SpritesProvider&) { return SpritesProvider::GerRarityLabelBg("epic"); },
                     "SpritesProvider/CommonSpritesSO", "epic_label_bg"},
        SpriteLookup{"legendary label", [](SpritesProvider&) { return SpritesProvider::GerRarityLabelBg("legendary"); },
                     "SpritesProvider/CommonSpritesSO", "legendary_label_bg"},
        SpriteLookup{"other rarity label", [](SpritesProvider&) { return SpritesProvider::GerRarityLabelBg("Epic"); },
                     "SpritesProvider/CommonSpritesSO", "common_label_bg"},
        SpriteLookup{"premium frame", [](SpritesProvider& p) { return p.GetPremiumSprite(SpritesProvider::FRAME_ICON); },
                     "SpritesProvider/PremiumSpritesSO", "Avatar_Frame_Nornal"},
        SpriteLookup{"rarity part", [](SpritesProvider& p) { return p.GetRarityPartSprite("card_2"); },
                     "SpritesProvider/RarityPartSpritesSO", "card_2"},
        SpriteLookup{"vortex icon premium", [](SpritesProvider& p) { return p.GetComponentIconSprite("Ball_VorTex", true); },
                     "SpritesProvider/ComponentsIconsSO", "ball_vortex_premium"},
        SpriteLookup{"vortex icon free", [](SpritesProvider& p) { return p.GetComponentIconSprite("Ball_VorTex", false); },
                     "SpritesProvider/ComponentsIconsSO", "ball_vortex"},
        SpriteLookup{"other icon premium", [](SpritesProvider& p) { return p.GetComponentIconSprite("Heavy_Ball", true); },
                     "SpritesProvider/ComponentsIconsSO", "heavy_ball"},
        SpriteLookup{"set icon", [](SpritesProvider& p) { return p.GetSetIconSprite("Set_Aztec"); },
                     "SpritesProvider/ComponentsIconsSO", "set_aztec"},
        SpriteLookup{"consumable", [](SpritesProvider& p) { return p.GetConsumableIconSprite("Boost_X"); },
                     "SpritesProvider/ConsumableIconsSO", "Boost_X"},
        SpriteLookup{"perk", [](SpritesProvider& p) { return p.GetPerkIconSprite("Perk_Aim"); },
                     "SpritesProvider/ConsumableIconsSO", "Perk_Aim"},
        SpriteLookup{"chest", [](SpritesProvider& p) { return p.GetChestIconSprite("Chest_Gold"); },
                     "SpritesProvider/ChestIconsSO", "Chest_Gold"},
        SpriteLookup{"custom offer", [](SpritesProvider& p) { return p.GetCustomOfferSprite("luckyWheel"); },
                     "SpritesProvider/CustomOfferSO", "luckyWheel"},
        SpriteLookup{"currency pack", [](SpritesProvider& p) { return p.GetCurrencyPacksSprite("coins_3"); },
                     "SpritesProvider/CurrencyPacksSpritesSO", "coins_3"},
        SpriteLookup{"upselling", [](SpritesProvider& p) { return p.GetUpsellingSprite("backgroundClaim"); },
                     "SpritesProvider/UpsellingSpritesSO", "backgroundClaim"},
        SpriteLookup{"special offer", [](SpritesProvider& p) { return p.GetSpecialOfferIconSprite("Offer_A"); },
                     "SpritesProvider/SpecialOfferIconsSO", "Offer_A"},
        SpriteLookup{"special event", [](SpritesProvider& p) { return p.GetSpecialEventIconSprite("Event_A"); },
                     "SpritesProvider/SpecialEventIconsSO", "Event_A"},
        SpriteLookup{"tier additional", [](SpritesProvider& p) { return p.GetTierAdditionalImages("League_Box_1"); },
                     "SpritesProvider/TierAdditionalImagesSO", "League_Box_1"},
        SpriteLookup{"character", [](SpritesProvider& p) { return p.GetCharactersSprite("Hero_Big_Tile"); },
                     "SpritesProvider/CharactersSpritesSO", "hero_big_tile"},
        SpriteLookup{"skillshot", [](SpritesProvider& p) { return p.GetSkillshotSprite("BG_Free"); },
                     "SpritesProvider/SkillshotSpritesSO", "bg_free"},
        SpriteLookup{"tier by index", [](SpritesProvider& p) { return p.GetTierImages(0); },
                     "SpritesProvider/TierImagesSO", "any_name"}),
    TestSupport::NameField{});

// The colour counterpart of SpriteLookup. A colour carries no trace of its catalogue, so the test
// recognises the right entry by its value.
struct ColourLookup {
    std::string name;
    std::function<Engine::Color(SpritesProvider&)> call;
    std::string catalogue;
    std::string key;
};

class TypedColourLookupTest : public SpritesProviderTest, public ::testing::WithParamInterface<ColourLookup> {};

TEST_P(TypedColourLookupTest, AsksItsCatalogueForTheKeyTheArgumentBecomes) {
    const auto& lookup = GetParam();
    // Multiples of a quarter are written exactly by std::to_string (0.25 as 0.250000) and read
    // back without rounding, so the result can be compared with plain equality.
    const Engine::Color wanted{0.25F, 0.5F, 0.75F, 1.0F};
    // A decoy under the unchanged argument shows a lookup that skipped the key's conversion.
    Ship(Catalogues().Colour(lookup.catalogue, lookup.key, wanted).Colour(lookup.catalogue, "decoy", Magenta));
    auto provider = CreateProvider();
    EXPECT_EQ(lookup.call(*provider), wanted);
}

// The four rarity names map to rarity_0 up to rarity_3, and the match is exact: "Legendary" with a
// capital falls back to rarity_0. Skillshot colours are lower-cased, but character colours keep
// their case although character sprites do not. The row by index relies on the wanted colour being
// shipped before the decoy, which puts it at index 0.
INSTANTIATE_TEST_SUITE_P(
    Lookups, TypedColourLookupTest,
    ::testing::Values(
        ColourLookup{"premium", [](SpritesProvider& p) { return p.GetPremiumColor(SpritesProvider::OPPONENT_FRAME_COLOR); },
                     "SpritesProvider/PremiumSpritesSO", "Opponent_Avatar_Color_Frame_premium"},
        ColourLookup{"rarity part", [](SpritesProvider& p) { return p.GetRarityPartColor("rarity_2"); },
                     "SpritesProvider/RarityPartSpritesSO", "rarity_2"},
        ColourLookup{"common rarity", [](SpritesProvider& p) { return p.GetRarityColor("common"); },
                     "SpritesProvider/RarityPartSpritesSO", "rarity_0"},
        ColourLookup{"rare rarity", [](SpritesProvider& p) { return p.GetRarityColor("rare"); },
                     "SpritesProvider/RarityPartSpritesSO", "rarity_1"},
        ColourLookup{"epic rarity", [](SpritesProvider& p) { return p.GetRarityColor("epic"); },
                     "SpritesProvider/RarityPartSpritesSO", "rarity_2"},
        ColourLookup{"legendary rarity", [](SpritesProvider& p) { return p.GetRarityColor("legendary"); },
                     "SpritesProvider/RarityPartSpritesSO", "rarity_3"},
        ColourLookup{"unknown rarity", [](SpritesProvider& p) { return p.GetRarityColor("Legendary"); },
                     "SpritesProvider/RarityPartSpritesSO", "rarity_0"},
        ColourLookup{"character unchanged", [](SpritesProvider& p) { return p.GetCharactersColor("Preview_Character_main"); },
                     "SpritesProvider/CharactersSpritesSO", "Preview_Character_main"},
        ColourLookup{"skillshot lower-cased", [](SpritesProvider& p) { return p.GetSkillshotColor("Bar_Blue"); },
                     "SpritesProvider/SkillshotSpritesSO", "bar_blue"},
        ColourLookup{"by index", [](SpritesProvider& p) { return p.GetColor("SpritesProvider/SkillshotSpritesSO", 0); },
                     "SpritesProvider/SkillshotSpritesSO", "first"}),
    TestSupport::NameField{});

TEST_F(SpritesProviderTest, InlineIconStringsComeFromTheCommonCatalogue) {
    Ship(Catalogues().Text(SpritesProvider::CommonSpritesHolderPath, "Trophies", "<sprite name=trophies>"));
    EXPECT_EQ(CreateProvider()->GetInlineIconString("Trophies"), "<sprite name=trophies>");
}

TEST_F(SpritesProviderTest, AnotherBallTypeHasNoIconAndAsksNoCatalogue) {
    // No catalogue is shipped, so any request made by the calls below would leave a missing-holder
    // error. The empty log at the end thus shows that an unknown ball type, or an empty one,
    // returns before a catalogue is asked.
    auto provider = CreateProvider();
    EXPECT_FALSE(SpritesProvider::GetBallIcon("curve_ball").IsSet());
    EXPECT_FALSE(SpritesProvider::GetBallIcon("").IsSet());
    EXPECT_TRUE(provider->CachedHolders().Empty());
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(SpritesProviderTest, TheStaticLookupsWithoutAProviderGiveNothingAndSaySo) {
    // No provider is created in this test, and the world was reset in SetUp, so there is no
    // instance to find.
    EXPECT_FALSE(SpritesProvider::Instance());
    EXPECT_FALSE(SpritesProvider::GetBallIcon("heavy_ball").IsSet());
    EXPECT_FALSE(SpritesProvider::GerRarityLabelBg("rare").IsSet());
    // The messages carry the converted keys, heavy_icon for heavy_ball and rare_label_bg for rare:
    // the key is chosen before the provider is found to be missing.
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "[SpritesProvider] Missing provider for sprite: heavy_icon in holder: "
                            "SpritesProvider/CommonSpritesSO",
                            "[SpritesProvider] Missing provider for sprite: rare_label_bg in holder: "
                            "SpritesProvider/CommonSpritesSO",
                        }));
}

TEST_F(SpritesProviderTest, APartialCleanUpReleasesOnlyTheMarkedCatalogues) {
    Ship(Catalogues()
             .Sprite(SpritesProvider::ChestIconsHolderPath, "gold")
             .Sprite(SpritesProvider::UpsellingSpritesHolderPath, "rainbow")
             .CleanWhileSwitchingState(SpritesProvider::UpsellingSpritesHolderPath)
             .Sprite(SpritesProvider::CustomOfferHolderPath, "luckyWheel"));
    auto provider = CreateProvider();
    // These requests are made to fill the cache, and their order of chest, upselling, custom offer
    // is the order the checks on keys and releases rely on.
    provider->GetChestIconSprite("gold");
    provider->GetUpsellingSprite("rainbow");
    provider->GetCustomOfferSprite("luckyWheel");
    // Drops the load messages, so the release messages can be compared as the whole log.
    log.Clear();

    provider->CleanCachedHolders(false);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"[SpritesProvider] holder released: SpritesProvider/UpsellingSpritesSO"});
    ASSERT_EQ(provider->CachedHolders().Count(), 2u);
    // Taking out the middle catalogue keeps the order of the others, so the custom offers move
    // from position 2 to 1.
    EXPECT_EQ(provider->CachedHolders().KeyAt(0), SpritesProvider::ChestIconsHolderPath);
    EXPECT_EQ(provider->CachedHolders().KeyAt(1), SpritesProvider::CustomOfferHolderPath);

    // A released catalogue is read again when it is next asked for.
    EXPECT_TRUE(provider->GetUpsellingSprite("rainbow").IsSet());
    // The first load was cleared from the log, so this one is the reload.
    EXPECT_EQ(log.Count("[SpritesProvider] holder loaded: SpritesProvider/UpsellingSpritesSO"), 1);
    log.Clear();

    provider->CleanCachedHolders(true);
    // Releases follow the order of loading. The upselling catalogue was second at first but comes
    // last now, because its reload put it at the end.
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{
                                  "[SpritesProvider] holder released: SpritesProvider/ChestIconsSO",
                                  "[SpritesProvider] holder released: SpritesProvider/CustomOfferSO",
                                  "[SpritesProvider] holder released: SpritesProvider/UpsellingSpritesSO",
                              }));
    EXPECT_TRUE(provider->CachedHolders().Empty());
}

TEST_F(SpritesProviderTest, TheFirstProviderStaysAndASecondOneDestroysItsObjectAtOnce) {
    auto first = CreateProvider("First");
    EXPECT_EQ(SpritesProvider::Instance(), first);
    auto second = CreateProvider("Second");
    // The returned reference is already empty: the second provider and its object are gone by the
    // time CreateProvider returns, with no frame run in between.
    EXPECT_FALSE(second);
    EXPECT_FALSE(Engine::GameObject::Find("Second"));
    EXPECT_EQ(SpritesProvider::Instance(), first);
    // The provider outlives scene loads.
    EXPECT_EQ(first->GetGameObject().GetScene().Name(), "DontDestroyOnLoad");
}

TEST_F(SpritesProviderTest, ADestroyedProviderReleasesItsCataloguesAndIsNoLongerTheInstance) {
    Ship(Catalogues().Sprite(SpritesProvider::ChestIconsHolderPath, "gold"));
    auto provider = CreateProvider();
    provider->GetChestIconSprite("gold");
    // The immediate form destroys the object within this call, so the release message and the
    // empty instance can be checked on the next lines.
    Engine::Object::DestroyImmediate(&provider->GetGameObject());
    EXPECT_EQ(log.Count("[SpritesProvider] holder released: SpritesProvider/ChestIconsSO"), 1);
    EXPECT_FALSE(SpritesProvider::Instance());
    // The next provider becomes the instance.
    auto next = CreateProvider("Next");
    EXPECT_EQ(SpritesProvider::Instance(), next);
}

// Asks for the instance before the provider beside it has come to life.
class EarlyAsker : public Engine::Behaviour {
public:
    Engine::Ref<SpritesProvider> found;

protected:
    // Keeps what Instance gave at this moment; asking again later would prove nothing, as the
    // provider would have come to life by then.
    void Awake() override { found = SpritesProvider::Instance(); }
};

TEST_F(SpritesProviderTest, InstanceFindsAndInitializesAProviderInTheScene) {
    auto object = Engine::GameObject::Create("Holder");
    // While the object is inactive, adding components does not wake them. Both can be in place
    // before either Awake runs.
    object->SetActive(false);
    // Added before the provider so that its Awake comes first when the object is activated.
    auto asker = object->AddComponent<EarlyAsker>();
    auto provider = object->AddComponent<SpritesProvider>();
    object->SetActive(true);
    EXPECT_EQ(asker->found, provider);
    // The provider was set up early by the asker's call and then goes through its own start. It
    // must not take itself for a second provider there, since that would destroy the object.
    EXPECT_EQ(SpritesProvider::Instance(), provider);
    EXPECT_EQ(object->GetScene().Name(), "DontDestroyOnLoad");
}

}  // namespace
