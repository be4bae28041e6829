/*
 * Feeds badge texts of the form background;icon;text;position to the shipped badge widget and
 * checks what it draws and what it writes back. Reading normalizes the input, so the written text
 * can differ from the one read but stands for the same drawn badge. Further tests cover the empty
 * text, stepping through ids past their ends, a widget without sprites and random badges. The
 * random test reads its results back with a second, bare widget, so the one from the template
 * keeps its state.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "meta/badges/BadgesTypes.h"
#include "meta/badges/ClubBadge.h"
#include "meta/widgets/WidgetEngine.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Random.h"
#include "platform/engine/Template.h"
#include "platform/ui/RectTransform.h"
#include "support/LogCapture.h"

namespace ClubBadgeTests {
namespace {

using Game::ClubBadge;

// The shipped badge template: six backgrounds, eight icons, text and icon at 0, 28 and -28.
class ClubBadgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        WidgetTests::StartWidgetEngine();
        Game::RegisterBadgesTypes(Halvoran::Utility::ReflectionUtility::Registry());
        const auto loaded = Engine::Templates::Load("UI/Badges/ClubBadge");
        ASSERT_TRUE(loaded) << loaded.error;
        root = Engine::Templates::Instantiate(*loaded.value, nullptr);
        ASSERT_TRUE(root);
        badge = root->GetComponent<ClubBadge>();
        ASSERT_TRUE(badge);
        // The tests and helpers dereference these parts without a check, so a template that lacks
        // one must stop here.
        ASSERT_TRUE(badge->textLabel && badge->iconImage && badge->backgroundImage && badge->noClubImage);
    }
    void TearDown() override { Engine::PlayerLoop::Reset(); }

    static float Y(const Engine::UI::Graphic& graphic) { return graphic.GetRectTransform()->AnchoredPosition().y; }
    static float Scale(const Engine::UI::Graphic& graphic) { return graphic.GetRectTransform()->LocalScale().x; }
    bool IconShown() const { return badge->iconImage->GetGameObject().ActiveSelf(); }
    bool TextShown() const { return badge->textLabel->GetGameObject().ActiveSelf(); }

    TestSupport::LogCapture log;
    Engine::Ref<Engine::GameObject> root;
    Engine::Ref<ClubBadge> badge;
};

TEST_F(ClubBadgeTest, TheShippedTemplateHoldsSixBackgroundsAndEightIcons) {
    EXPECT_EQ(badge->badgeBackgroundSprites.size(), 6U);
    EXPECT_EQ(badge->badgeIconsSprites.size(), 8U);
    EXPECT_FLOAT_EQ(badge->positionMiddleValue, 0.0F);
    EXPECT_FLOAT_EQ(badge->positionTopValue, 28.0F);
    EXPECT_FLOAT_EQ(badge->positionBotValue, -28.0F);
    EXPECT_FLOAT_EQ(badge->scaleValue, 0.6F);
}

// The text is the input and written the normalized form expected back. The icon's y and scale are
// compared only if an icon is shown, the text's only if the label isn't empty; the zeros in other
// rows are fillers.
struct BadgeCase {
    std::string name;
    std::string text;
    int background;
    int icon;  // -1: no icon shown
    std::string label;
    int position;
    float textY, textScale, iconY, iconScale;
    std::string written;
};

// Uses WithParamInterface because ClubBadgeTest already derives from testing::Test; TestWithParam
// would bring in a second copy of that base.
class ReadBadgeTest : public ClubBadgeTest, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(ReadBadgeTest, DrawsTheFieldsItReads) {
    const auto& c = GetParam();
    badge->SetBadge(c.text);
    EXPECT_EQ(badge->GetBackgroundTypeId(), c.background);
    // Indexes with the expected id, so a row's background must lie within the template's six
    // sprites.
    EXPECT_EQ(badge->backgroundImage->Sprite(), badge->badgeBackgroundSprites[static_cast<std::size_t>(c.background)]);
    EXPECT_EQ(badge->GetIconTypeId(), c.icon);
    EXPECT_EQ(IconShown(), c.icon != ClubBadge::NoIcon);
    if (c.icon != ClubBadge::NoIcon) {
        EXPECT_EQ(badge->iconImage->Sprite(), badge->badgeIconsSprites[static_cast<std::size_t>(c.icon)]);
        EXPECT_FLOAT_EQ(Y(*badge->iconImage), c.iconY);
        EXPECT_FLOAT_EQ(Scale(*badge->iconImage), c.iconScale);
    }
    EXPECT_EQ(badge->GetBadgeText(), c.label);
    EXPECT_EQ(TextShown(), !c.label.empty());
    if (!c.label.empty()) {
        EXPECT_EQ(badge->textLabel->GetText(), c.label);
        EXPECT_FLOAT_EQ(Y(*badge->textLabel), c.textY);
        EXPECT_FLOAT_EQ(Scale(*badge->textLabel), c.textScale);
    }
    EXPECT_EQ(badge->GetBadgeTextPosition(), c.position);
    EXPECT_FALSE(badge->noClubImage->GetGameObject().ActiveSelf());
    EXPECT_EQ(badge->GetBadge(), c.written);
    // The stored string is normalized too, not kept as it was read.
    EXPECT_EQ(badge->badgeString, c.written);
}

// Text and icon share the badge only when both are present: position 1 puts the text at 28 and the
// icon at -28, position 0 the reverse, both at scale 0.6. Alone, either sits at 0 in full size. An
// id past the end becomes 0, not a remainder: background 9 of 6 gives 0 rather than 3. In the last
// row the space before the 2 is enough to make that field 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadBadgeTest,
    ::testing::Values(
        BadgeCase{"TextWithoutIconInTheMiddle", "5;-1;AB;1", 5, -1, "AB", 1, 0, 1, 0, 0, "5;-1;AB;1"},
        BadgeCase{"IconAloneInTheMiddle", "0;1;;0", 0, 1, "", 0, 0, 0, 0, 1, "0;1;;0"},
        BadgeCase{"TwoFieldsAreTheDefault", "3;4", 0, 1, "", 0, 0, 0, 0, 1, "0;1;;0"},
        BadgeCase{"IdsPastTheSpritesWrapToTheFirst", "9;9;X;1", 0, 0, "X", 1, 28, 0.6F, -28, 0.6F, "0;0;X;1"},
        BadgeCase{"PositionTwoIsBelow", "2;3;Q;2", 2, 3, "Q", 0, -28, 0.6F, 28, 0.6F, "2;3;Q;0"},
        BadgeCase{"FieldsAfterTheFourthAreIgnored", "1;2;Z;0;7;8", 1, 2, "Z", 0, -28, 0.6F, 28, 0.6F, "1;2;Z;0"},
        // A badge text is another player's data: what is not a whole number in range is 0.
        BadgeCase{"NegativeFieldsAreZeroAndAnIconBelowNoneIsNone", "-3;-5;K;-1", 0, -1, "K", 0, 0, 1, 0, 0, "0;-1;K;0"},
        BadgeCase{"FieldsThatAreNoWholeNumbersAreZero", "1.5;abc;W;x", 0, 0, "W", 0, -28, 0.6F, 28, 0.6F, "0;0;W;0"},
        BadgeCase{"NumbersPastIntAreZero", "99999999999; 2;;1", 0, 0, "", 1, 0, 0, 0, 1, "0;0;;1"}),
    [](const auto& testCase) { return testCase.param.name; });

TEST_F(ClubBadgeTest, AnEmptyTextShowsNoClubUntilABadgeComes) {
    badge->SetBadge("");
    EXPECT_TRUE(badge->noClubImage->GetGameObject().ActiveSelf());
    EXPECT_FALSE(badge->backgroundImage->GetGameObject().ActiveSelf());
    EXPECT_FALSE(IconShown());
    // The next badge must undo what the empty text did: hide the no-club image and bring the
    // background back.
    badge->SetBadge("4;6;;0");
    EXPECT_FALSE(badge->noClubImage->GetGameObject().ActiveSelf());
    EXPECT_TRUE(badge->backgroundImage->GetGameObject().ActiveSelf());
    EXPECT_EQ(badge->iconImage->Sprite().name, "club_badge_icon_6");
}

TEST_F(ClubBadgeTest, SteppingWrapsBackgroundsAndPassesThroughNoIcon) {
    // The flag picks the setter: true steps the icon, false the background.
    struct Step {
        bool icon;
        int value;
        int expected;
    };
    // Backgrounds run from 0 to 5 and wrap at both ends. Icons have one more stop, -1 for none,
    // between the last and the first: 8 leads to -1, and -2 leads to 7. The final steps leave
    // background 3 and icon 0, which the written badge below relies on.
    for (const auto& step : {Step{false, -1, 5}, Step{false, 6, 0}, Step{false, 3, 3}, Step{true, 8, -1},
                             Step{true, -2, 7}, Step{true, -1, -1}, Step{true, 0, 0}}) {
        if (step.icon) {
            badge->SetIconTypeId(step.value);
            EXPECT_EQ(badge->GetIconTypeId(), step.expected) << "icon " << step.value;
            EXPECT_EQ(IconShown(), step.expected != ClubBadge::NoIcon) << "icon " << step.value;
        } else {
            badge->SetBackgroundTypeId(step.value);
            EXPECT_EQ(badge->GetBackgroundTypeId(), step.expected) << "background " << step.value;
        }
    }
    badge->SetBadgeText("GO");
    badge->SetBadgeTextPosition(1);
    EXPECT_EQ(badge->GetBadge(), "3;0;GO;1");
    // Position 1 takes effect because icon 0 is still shown; without an icon the text would stay
    // at 0.
    EXPECT_FLOAT_EQ(Y(*badge->textLabel), 28.0F);
}

TEST_F(ClubBadgeTest, WithoutSpritesNothingIsDrawnAndNoIdPointsOutside) {
    badge->badgeBackgroundSprites.clear();
    badge->badgeIconsSprites.clear();
    // With empty lists the ids collapse to background 0 and no icon, and because the icon is
    // missing the text stays in the middle although position 1 was asked for.
    badge->SetBadge("3;2;A;1");
    EXPECT_EQ(badge->GetBackgroundTypeId(), 0);
    EXPECT_FALSE(badge->backgroundImage->Enabled());
    EXPECT_FALSE(badge->backgroundImage->Sprite().IsSet());
    EXPECT_FALSE(IconShown());
    EXPECT_FLOAT_EQ(Y(*badge->textLabel), 0.0F) << "the text stands alone";
    badge->SetBackgroundTypeId(-1);
    EXPECT_EQ(badge->GetBackgroundTypeId(), 0);
    badge->SetIconTypeId(5);
    EXPECT_EQ(badge->GetIconTypeId(), ClubBadge::NoIcon);
    badge->SetIconTypeId(-4);
    EXPECT_EQ(badge->GetIconTypeId(), ClubBadge::NoIcon);
    // With no sprites to draw from, the random ids must be the same two fallbacks, which gives the
    // fixed start "0;-1;".
    const std::string random = badge->RandomBadge(1);
    EXPECT_EQ(random.substr(0, 5), "0;-1;") << random;
}

TEST_F(ClubBadgeTest, RandomBadgesAreRepeatableStayInRangeAndParseBack) {
    // A known state that the last check compares with, to show that RandomBadge only returns a
    // text and doesn't apply it.
    badge->SetBadge("1;1;;0");
    Engine::Random::InitState(42);
    const std::string first = badge->RandomBadge(7);
    // The result depends on the generator's state as well as on the argument, so the state is
    // reset before the repeat.
    Engine::Random::InitState(42);
    EXPECT_EQ(badge->RandomBadge(7), first) << "the same seeds give the same badge";

    std::set<int> icons;
    std::set<std::size_t> lengths;
    for (std::uint32_t i = 0; i < 300; ++i) {
        const std::string random = badge->RandomBadge(i);
        // Has no label or images, so this also relies on SetBadge working with those unset. The
        // sprite lists are copied because ids are checked against their sizes; with empty lists
        // each badge would read back as background 0 without an icon.
        ClubBadge parsed;
        parsed.badgeBackgroundSprites = badge->badgeBackgroundSprites;
        parsed.badgeIconsSprites = badge->badgeIconsSprites;
        parsed.SetBadge(random);
        const std::string text = parsed.GetBadgeText();
        // Taken from the text itself because the parsed widget no longer tells 0 and 2 apart:
        // "2;3;Q;2" reads back with position 0. The expected string below therefore swaps the last
        // field for 1 or 0.
        const int written = std::stoi(random.substr(random.rfind(';') + 1));
        EXPECT_EQ(parsed.GetBadge(), random.substr(0, random.rfind(';') + 1) + (written == 1 ? "1" : "0")) << random;
        EXPECT_LE(text.size(), 2U);
        for (const char ch : text) EXPECT_NE(std::string(ClubBadge::RandomCharacters).find(ch), std::string::npos);
        // A position is drawn only when there are two things to arrange; with the text or the icon
        // missing it stays 0.
        if (text.empty() || parsed.GetIconTypeId() == ClubBadge::NoIcon) {
            EXPECT_EQ(written, 0) << random;
        } else {
            EXPECT_TRUE(written == 1 || written == 2) << random;
        }
        icons.insert(parsed.GetIconTypeId());
        lengths.insert(text.size());
    }
    // Eight icons plus none make nine outcomes. The generator was seeded above and the arguments
    // are fixed, so the 300 draws don't vary between runs.
    EXPECT_EQ(icons.size(), 9U) << "no icon is one outcome among the icons";
    EXPECT_EQ(lengths, (std::set<std::size_t>{0, 1, 2}));
    EXPECT_EQ(badge->GetBadge(), "1;1;;0") << "drawing a badge leaves the widget as it was";
}

}  // namespace
}  // namespace ClubBadgeTests
