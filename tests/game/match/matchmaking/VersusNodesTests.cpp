/*
 * Checks the user plates and statistics rows of the shipped screen one at a time, without running
 * a search. The fixture inherits the window and the sprite catalogue from the screen tests; each
 * test calls the setup methods of a plate or row directly and reads back its texts, sprites,
 * colours and scales. Plates and rows keep their state between calls, so loops over several cases
 * set up the same object again and again, and the frame test resets the plate in between. Expected
 * colours and arrow sprites come from the same catalogue the screen uses.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/match/matchmaking/MatchmakingScreenTestSupport.h"
#include "game/match/matchmaking/VersusStatsNode.h"
#include "game/match/matchmaking/VersusUserNode.h"
#include "platform/engine/Transform.h"

namespace VersusNodesTests {
namespace {

using Game::VersusStatsNode;
using Game::VersusUserNode;
using Halvoran::UI::Widgets::SpritesProvider;

// The shipped screen's plates and statistics rows.
class VersusNodesTest : public MatchmakingScreenTests::OpponentDrawTest {
protected:
    VersusUserNode& Left() const { return *View().leftUserNode; }
    VersusUserNode& Right() const { return *View().rightUserNode; }
    // The checked access throws for a row that does not exist, which fails the test instead of
    // reading past the list.
    VersusStatsNode& Row(std::size_t index) const { return *View().statsNodes.at(index); }
    // Looks the colour up by name, so the tests compare against the catalogue and hold no colour
    // values of their own.
    Engine::Color Premium(const char* name) const { return sprites->GetPremiumColor(name); }
};

TEST_F(VersusNodesTest, NamesArePlainTextAndAnEmptyOrHiddenNameIsAQuestionMark) {
    // Inside this test the local type hides the fixture's Row function of the same name.
    struct Row {
        std::string name;
        bool hide;
        std::string shown;
    };
    // Hiding wins over a given name, so "Ada" becomes "?". The name with colour tags must come
    // back unchanged, as plain text.
    for (const auto& row : {Row{"", false, "?"}, Row{"Ada", true, "?"}, Row{"<color=red>Ada</color>", false, "<color=red>Ada</color>"},
                            Row{"Ada", false, "Ada"}}) {
        Right().SetupUserData(row.name, false, 0, row.hide, false);
        EXPECT_EQ(Right().userNameLabel->GetText(), row.shown) << row.name;
        EXPECT_FALSE(Right().userNameLabel->SupportRichText()) << row.name;
    }
    // The trophy label needs markup because its sign is a sprite tag; with rich text off the tag
    // itself would be readable. Names come from users, the trophy text from the program.
    EXPECT_TRUE(Right().trophiesLabel->SupportRichText()) << "the trophy sign is markup";
}

TEST_F(VersusNodesTest, TrophiesAreWrittenShortWhenBigAndEndWithTheTrophySign) {
    // Small numbers are written out with a thousands separator, as in 1,234. By 15000 the short
    // form is in use, and it keeps a fraction where there is one: 15500 gives 15.5K, while 15000
    // gives 15K without a decimal.
    for (const auto& [trophies, shown] : {std::pair{0, "0"}, std::pair{1234, "1,234"}, std::pair{15000, "15K"},
                                          std::pair{15500, "15.5K"}}) {
        Left().SetupUserData("Ada", false, trophies, false, true);
        EXPECT_EQ(Left().trophiesLabel->GetText(), std::string(shown) + "\u00A0<sprite=2>") << trophies;
    }
}

// Premium decides first: the premium row is not the local player, yet it gets the premium frame
// and not the opponent's colour. It is also the one row whose glow colour is named differently
// from its frame colour. Without premium the icon is the same for both sides and only the colour
// tells them apart.
TEST_F(VersusNodesTest, TheFrameFollowsPremiumAndTheSide) {
    struct Row {
        const char* name;
        bool premium;
        bool local;
        const char* frame;
        const char* frameColor;
        const char* glowColor;
    };
    for (const auto& row :
         {Row{"premium", true, false, SpritesProvider::FRAME_ICON_PREMIUM, SpritesProvider::PREMIUM_FRAME_COLOR,
              SpritesProvider::PREMIUM_FRAME_COLOR_GOLD},
          Row{"local", false, true, SpritesProvider::FRAME_ICON, SpritesProvider::FRAME_COLOR, SpritesProvider::FRAME_COLOR},
          Row{"opponent", false, false, SpritesProvider::FRAME_ICON, SpritesProvider::OPPONENT_FRAME_COLOR,
              SpritesProvider::OPPONENT_FRAME_COLOR}}) {
        // Clears what the previous row left, so a premium frame cannot carry over into the rows
        // without premium.
        Right().Reset(true);
        Right().SetupUserData("Ada", row.premium, 10, false, row.local);
        EXPECT_TRUE(Right().hiddenUserData->ActiveSelf()) << row.name;
        EXPECT_EQ(Right().avatarFrame->Sprite().name, row.frame) << row.name;
        EXPECT_EQ(Right().avatarFrame->Color(), Premium(row.frameColor)) << row.name;
        EXPECT_EQ(Right().glowImage->Color(), Premium(row.glowColor)) << row.name;
    }
    // If the two colours were equal in the catalogue, the table above could not tell the local
    // side from the opponent's.
    EXPECT_NE(Premium(SpritesProvider::FRAME_COLOR), Premium(SpritesProvider::OPPONENT_FRAME_COLOR));
    // The plate is made premium first so that the reset has a frame and a glow to undo.
    // Reset(false) must hide the user data and bring back the plain frame with the opponent's
    // glow.
    Right().SetupUserData("Ada", true, 10, false, false);
    Right().Reset(false);
    EXPECT_FALSE(Right().hiddenUserData->ActiveSelf());
    EXPECT_EQ(Right().avatarFrame->Sprite().name, SpritesProvider::FRAME_ICON);
    EXPECT_EQ(Right().glowImage->Color(), Premium(SpritesProvider::OPPONENT_FRAME_COLOR));
    Right().SetTrophiesNodeVisible(false);
    EXPECT_FALSE(Right().trophiesLabel->GetGameObject().ActiveSelf());
}

// Two values for one row and the arrow size expected on each side.
struct ArrowCase {
    const char* name;
    int left;
    int right;
    VersusStatsNode::ArrowSize leftArrow;
    VersusStatsNode::ArrowSize rightArrow;
};

class ArrowsTest : public VersusNodesTest, public ::testing::WithParamInterface<ArrowCase> {};

// The labels show the numbers as given, even where the slider has to stop at its maximum: a value
// of 150 is still written as "150".
TEST_P(ArrowsTest, TheHigherSideGetsTheBigArrow) {
    auto& row = Row(0);
    row.SetupValues(GetParam().left, GetParam().right);
    EXPECT_EQ(Shown(row.leftValueLabel), std::to_string(GetParam().left));
    EXPECT_EQ(Shown(row.rightValueLabel), std::to_string(GetParam().right));
    EXPECT_LE(row.leftSlider->Value(), row.leftSlider->MaxValue()) << "the slider itself stays in its range";
    // Compares the size of x without its sign, because the right arrow is mirrored by a negative x
    // scale. The signs are checked on their own below.
    const auto expect = [this](const Engine::Ref<Engine::UI::Image>& arrow, VersusStatsNode::ArrowSize size) {
        const float factor = VersusStatsNode::ScaleOf(size);
        const glm::vec3 scale = arrow->GetGameObject().GetTransform().LocalScale();
        EXPECT_FLOAT_EQ(std::abs(scale.x), factor);
        EXPECT_FLOAT_EQ(scale.y, factor);
        EXPECT_FLOAT_EQ(scale.z, factor);
        const char* sprite = size == VersusStatsNode::ArrowSize::Big     ? VersusStatsNode::BigArrowSprite
                             : size == VersusStatsNode::ArrowSize::Equal ? VersusStatsNode::EqualArrowSprite
                                                                         : VersusStatsNode::SmallArrowSprite;
        EXPECT_EQ(arrow->Sprite(), sprites->GetCommonSpritesSprite(sprite));
    };
    expect(row.arrowLeftIcon, GetParam().leftArrow);
    expect(row.arrowRightIcon, GetParam().rightArrow);
    EXPECT_GT(row.arrowLeftIcon->GetGameObject().GetTransform().LocalScale().x, 0.0F);
    // Setting a size must keep the sign of x. Writing the plain factor to all three axes would
    // turn the right arrow round.
    EXPECT_LT(row.arrowRightIcon->GetGameObject().GetTransform().LocalScale().x, 0.0F) << "a mirrored arrow stays mirrored";
}

using Size = VersusStatsNode::ArrowSize;
// The arrows compare the values themselves and not the slider positions. Had 150 and 120 been cut
// to a common maximum first, they would count as equal and both sides would get the equal arrow.
INSTANTIATE_TEST_SUITE_P(Values, ArrowsTest,
                         ::testing::Values(ArrowCase{"Equal", 30, 30, Size::Equal, Size::Equal},
                                           ArrowCase{"RightHigher", 20, 35, Size::Small, Size::Big},
                                           ArrowCase{"LeftHigher", 35, 20, Size::Big, Size::Small},
                                           ArrowCase{"BothPastTheMaximumStillCompare", 150, 120, Size::Big, Size::Small},
                                           ArrowCase{"OnePastTheMaximum", 160, 200, Size::Small, Size::Big}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Position ties the lists together: the row at index 0 must be named "speed" and show icon_Speed,
// and so on. Reordering the rows in the screen therefore means reordering both lists here.
TEST_F(VersusNodesTest, EachRowNamesItsStatisticAndShowsItsIcon) {
    const char* names[] = {"speed", "weight", "impact", "guide", "hook", "control"};
    const char* icons[] = {"icon_Speed", "icon_Weight", "icon_Impact", "icon_Guide", "icon_Hook", "icon_Control"};
    // Stops the test unless there are six rows, the number of entries that the loop reads from
    // both lists.
    ASSERT_EQ(View().statsNodes.size(), 6U);
    for (std::size_t i = 0; i < 6; ++i) {
        auto& row = Row(i);
        row.SetupBase();
        EXPECT_EQ(row.statNameLabel->Text().localizedEntry->localizedStringKey, names[i]);
        // A row without icons would pass the loop below unchecked, so an empty list ends the test.
        ASSERT_FALSE(row.statIcons.empty());
        for (const auto& icon : row.statIcons) EXPECT_EQ(icon->Sprite().name, icons[i]);
    }
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "[SpritesProvider]"), 0) << "every icon is in the catalogue";
}

}  // namespace
}  // namespace VersusNodesTests
