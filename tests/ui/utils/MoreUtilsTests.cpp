/*
 * Checks the small helpers for colours, picture tags, epoch seconds, player names and object
 * layers. The first three run over tables of named cases, and the bad colours have a test of their
 * own because they must throw. Only the layer tests create engine objects, so they have a fixture
 * that resets the player loop around each test.
 */
#include "ui/utils/MoreUtils.h"

#include <gtest/gtest.h>

#include <string>

#include "base/ExceptionTypes.h"
#include "base/time/DateTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"

namespace {

using Halvoran::DateTime;
using Halvoran::DateTimeKind;
using Halvoran::UI::Utils::MoreUtils;

struct ColorCase {
    const char* name;
    const char* hex;
    Engine::Color color;
};

class HexToColorTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(HexToColorTest, ReadsTheFirstThreeBytesWithFullAlpha) {
    const Engine::Color color = MoreUtils::HexToColor(GetParam().hex);
    EXPECT_FLOAT_EQ(color.r, GetParam().color.r);
    EXPECT_FLOAT_EQ(color.g, GetParam().color.g);
    EXPECT_FLOAT_EQ(color.b, GetParam().color.b);
    // Alpha is compared with 1, not with the case's value, since it must not depend on the input.
    EXPECT_FLOAT_EQ(color.a, 1.0F);
}

// Two digits make one byte, which is divided by 255: "Ff8000" is 255, 128 and 0, so green is
// 128/255. In "10203000" the bytes 16, 32 and 48 count, and the last pair, 00, does not make the
// colour transparent.
INSTANTIATE_TEST_SUITE_P(
    Colours, HexToColorTest,
    ::testing::Values(ColorCase{"White", "ffffff", {1.0F, 1.0F, 1.0F, 1.0F}},
                      ColorCase{"Black", "000000", {0.0F, 0.0F, 0.0F, 1.0F}},
                      ColorCase{"MixedCase", "Ff8000", {1.0F, 128.0F / 255.0F, 0.0F, 1.0F}},
                      ColorCase{"AlphaDigitsAreIgnored", "10203000", {16.0F / 255.0F, 32.0F / 255.0F, 48.0F / 255.0F, 1.0F}}),
    [](const ::testing::TestParamInfo<ColorCase>& testCase) { return std::string(testCase.param.name); });

// Two kinds of error are kept apart: a text too short for three bytes is out of range, while one
// that is long enough but has a character that is no hex digit is a format error.
TEST(MoreUtilsTest, MalformedColoursAreRefused) {
    EXPECT_THROW(MoreUtils::HexToColor("fff"), Halvoran::ArgumentOutOfRangeException);
    EXPECT_THROW(MoreUtils::HexToColor(""), Halvoran::ArgumentOutOfRangeException);
    EXPECT_THROW(MoreUtils::HexToColor("#ffffff"), Halvoran::FormatException);
    EXPECT_THROW(MoreUtils::HexToColor("ff00zz"), Halvoran::FormatException);
}

struct PictureTagCase {
    const char* name;
    const char* url;
    bool sd;
    const char* tag;
};

class PictureTagTest : public ::testing::TestWithParam<PictureTagCase> {};

TEST_P(PictureTagTest, TakesTheLastSegmentOfTheAddress) {
    EXPECT_EQ(MoreUtils::GetPictureTagFromUrl(GetParam().url, GetParam().sd), GetParam().tag);
}

// The tag is what follows the last slash, so ".../avatars/player42" gives "player42", and the flag
// adds "_sd". A text without a slash is taken whole.
INSTANTIATE_TEST_SUITE_P(
    Addresses, PictureTagTest,
    ::testing::Values(PictureTagCase{"FullAddress", "https://cdn.example.com/avatars/player42", false, "player42"},
                      PictureTagCase{"LowResolution", "https://cdn.example.com/avatars/player42", true, "player42_sd"},
                      PictureTagCase{"NoSlashIsTheWholeText", "player42", false, "player42"},
                      PictureTagCase{"TrailingSlashGivesEmpty", "https://cdn.example.com/avatars/", false, ""},
                      PictureTagCase{"EmptyLowResolution", "", true, "_sd"}),
    [](const ::testing::TestParamInfo<PictureTagCase>& testCase) { return std::string(testCase.param.name); });

struct EpochCase {
    const char* name;
    DateTime dateTime;
    std::int64_t seconds;
};

class TotalSecondsTest : public ::testing::TestWithParam<EpochCase> {};

TEST_P(TotalSecondsTest, CountsWholeSecondsFromTheEpoch) {
    EXPECT_EQ(MoreUtils::TotalSeconds(GetParam().dateTime), GetParam().seconds);
}

// A tick is 100 ns, so a second has 10,000,000. 19,999,999 ticks are just under two seconds and
// count as 1. 15,000,000 ticks before the epoch are -1.5 s and count as -1, where rounding down
// would give -2.
INSTANTIATE_TEST_SUITE_P(
    Dates, TotalSecondsTest,
    ::testing::Values(EpochCase{"Epoch", DateTime(1970, 1, 1), 0},
                      EpochCase{"UtcDate", DateTime(2021, 3, 4, 5, 6, 7, DateTimeKind::Utc), 1614834367},
                      // The clock value counts as it stands: a local date is not converted.
                      EpochCase{"LocalDateIsNotConverted", DateTime(2021, 3, 4, 5, 6, 7, DateTimeKind::Local), 1614834367},
                      EpochCase{"FractionIsCut", DateTime(DateTime::UnixEpochTicks + 19'999'999), 1},
                      EpochCase{"BeforeTheEpochCutsTowardZero", DateTime(DateTime::UnixEpochTicks - 15'000'000), -1}),
    [](const ::testing::TestParamInfo<EpochCase>& testCase) { return std::string(testCase.param.name); });

TEST(MoreUtilsTest, StripsEmotesAsTheNameScreenDoes) {
    // The four escaped bytes are one emoji in UTF-8 and must go as a whole. The three-byte Korean
    // letters in the next check must stay, so not every character beyond ASCII is removed.
    EXPECT_EQ(MoreUtils::StripEmotesFromString("Bo\xF0\x9F\x8E\xB3wler"), "Bowler");
    EXPECT_EQ(MoreUtils::StripEmotesFromString("\xED\x95\x9C\xEA\xB8\x80"), "\xED\x95\x9C\xEA\xB8\x80");
}

class SetLayerTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::PlayerLoop::Reset(); }
    void TearDown() override { Engine::PlayerLoop::Reset(); }

    static Engine::Ref<Engine::GameObject> Child(const Engine::Ref<Engine::GameObject>& parent, const char* name) {
        auto child = Engine::GameObject::Create(name);
        child->GetTransform().SetParent(&parent->GetTransform(), false);
        return child;
    }
};

TEST_F(SetLayerTest, SetsTheWholeSubtreeAndNothingAbove) {
    auto top = Engine::GameObject::Create("top");
    auto root = Child(top, "root");
    auto first = Child(root, "first");
    auto grandChild = Child(first, "grandChild");
    auto second = Child(root, "second");
    // An inactive object must get the layer too, so the walk can't be limited to active children.
    second->SetActive(false);

    MoreUtils::SetLayerRecursively(root->GetTransform(), 5);
    // The call starts at "root", so its parent has to keep layer 0.
    EXPECT_EQ(top->Layer(), 0);
    for (const auto& object : {root, first, grandChild, second}) EXPECT_EQ(object->Layer(), 5) << object->Name();
}

// Valid layers run from 0 to 31, so 32 and -1 are the nearest wrong values.
TEST_F(SetLayerTest, RefusesALayerOutOfRangeBeforeChangingAnything) {
    auto root = Engine::GameObject::Create("root");
    auto child = Child(root, "child");
    // The child starts on a layer other than the root's, so a change to either object before the
    // exception would show.
    child->SetLayer(3);
    EXPECT_THROW(MoreUtils::SetLayerRecursively(root->GetTransform(), 32), Halvoran::ArgumentOutOfRangeException);
    EXPECT_THROW(MoreUtils::SetLayerRecursively(root->GetTransform(), -1), Halvoran::ArgumentOutOfRangeException);
    EXPECT_EQ(root->Layer(), 0);
    EXPECT_EQ(child->Layer(), 3);
}

}  // namespace
