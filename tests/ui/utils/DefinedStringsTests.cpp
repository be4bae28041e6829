/*
 * Checks the fixed tables that sort item texts and turn rarities and ball numbers into indexes and
 * locale keys. The functions are static and need no setup. Texts match only in their exact case,
 * and lookups that must return something fall back to a set value.
 */
#include "ui/utils/DefinedStrings.h"

#include <gtest/gtest.h>

#include "ui/utils/DefinedLocaleKeys.h"

namespace {

using Halvoran::UI::Utils::DefinedLocaleKeys;
using Halvoran::UI::Utils::DefinedStrings;

TEST(DefinedStringsTest, ClassifiesItemTextsExactly) {
    for (const char* rarity : {"common", "rare", "epic", "legendary"}) EXPECT_TRUE(DefinedStrings::IsTextRarity(rarity));
    EXPECT_FALSE(DefinedStrings::IsTextRarity("Common"));
    EXPECT_FALSE(DefinedStrings::IsTextRarity("starter"));

    EXPECT_TRUE(DefinedStrings::IsTextSet("set"));
    EXPECT_FALSE(DefinedStrings::IsTextSet("Set"));

    for (const char* type : {"heavy_ball", "accurate_ball", "fast_ball", "glove", "hat", "shoes"})
        EXPECT_TRUE(DefinedStrings::IsTextItemType(type)) << type;
    // The groups do not overlap here: "set" is accepted by IsTextSet() but is no item type.
    EXPECT_FALSE(DefinedStrings::IsTextItemType("set"));
    EXPECT_FALSE(DefinedStrings::IsTextItemType("Hat"));
}

TEST(DefinedStringsTest, RaritiesGiveTheirSetIndex) {
    EXPECT_EQ(DefinedStrings::GetRandomSetFromRarity("common"), 0);
    EXPECT_EQ(DefinedStrings::GetRandomSetFromRarity("rare"), 1);
    EXPECT_EQ(DefinedStrings::GetRandomSetFromRarity("epic"), 2);
    EXPECT_EQ(DefinedStrings::GetRandomSetFromRarity("legendary"), 3);
    // A text in the wrong case gives 0, the same as "common", so a caller can't tell a miss from
    // that rarity.
    EXPECT_EQ(DefinedStrings::GetRandomSetFromRarity("Legendary"), 0);
}

TEST(DefinedLocaleKeysTest, BallTypesByNumberGiveTheirKeys) {
    EXPECT_EQ(DefinedLocaleKeys::GetBallTypeLocaleByType(0), "heavyType");
    EXPECT_EQ(DefinedLocaleKeys::GetBallTypeLocaleByType(1), "accuracyType");
    EXPECT_EQ(DefinedLocaleKeys::GetBallTypeLocaleByType(2), "fastType");
    EXPECT_EQ(DefinedLocaleKeys::GetBallNameLocaleByType(0), "heavyBall");
    EXPECT_EQ(DefinedLocaleKeys::GetBallNameLocaleByType(1), "accuracyBall");
    EXPECT_EQ(DefinedLocaleKeys::GetBallNameLocaleByType(2), "fastBall");
    // The numbers just outside 0 to 2 give one general key in both lookups.
    for (int other : {-1, 3}) {
        EXPECT_EQ(DefinedLocaleKeys::GetBallTypeLocaleByType(other), "ballLabel");
        EXPECT_EQ(DefinedLocaleKeys::GetBallNameLocaleByType(other), "ballLabel");
    }
}

}  // namespace
