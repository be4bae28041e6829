/*
 * Checks how pins are laid out on the lane: the weighted choice of a fixed layout, and generic
 * layouts built from static pins followed by pins spread along a curve. GenericFixture joins one
 * layout to one preset of each kind by name, and ExpectPins compares the result pin by pin in
 * order. Random choices draw on the engine's global generator, so the fixture reseeds it around
 * each test and the mirroring test predicts its draws from known seeds.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/GameTestSupport.h"
#include "game/data/arenas/ArenasConfig.h"
#include "game/data/arenas/GenericPinsLayoutConfig.h"
#include "game/data/arenas/PinsLayoutConfig.h"
#include "platform/engine/Random.h"

namespace GameTests {
namespace {

using Game::LayoutType;
using Game::PinsInfo;

// The lane's extent along z, from its start at 0 to its end at 18. Across gives the x of its left
// and right edges.
constexpr glm::vec2 Lane{0.0F, 18.0F};
constexpr glm::vec2 Across{-0.5F, 0.5F};

class PinsLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterTypes(); }
    // The generator is global state. Seeding before a test makes the counted draws repeatable, and
    // seeding again afterwards keeps the seeds set by the mirroring test from reaching later
    // tests.
    void SetUp() override { Engine::Random::InitState(Engine::Random::DefaultSeed); }
    void TearDown() override { Engine::Random::InitState(Engine::Random::DefaultSeed); }

    TestSupport::LogCapture log;
};

// A layout that is never drawn gets no entry, so comparing the whole map also proves that nothing
// else was chosen.
std::map<LayoutType, int> Draw(const std::vector<Game::PinsLayoutData>& layouts, int times) {
    std::map<LayoutType, int> counts;
    for (int i = 0; i < times; ++i) ++counts[Game::ChooseWeightedPinsLayout(layouts)];
    return counts;
}

TEST_F(PinsLayoutTest, TheArenaWeightsChooseTheFixedLayout) {
    using L = LayoutType;
    // The zero-weight entry stands first here, where a comparison that accepts equality could pick
    // it when the draw is exactly zero. Many draws are made because such a slip would show only
    // rarely.
    EXPECT_EQ(Draw({{L::Default, 0, false}, {L::Heart, 1, false}}, 2000), (std::map<L, int>{{L::Heart, 2000}}));
    // With no weight to share out the answer is Default, even though this list does not contain
    // it.
    EXPECT_EQ(Draw({{L::Side, 0, false}, {L::Heart, 0, false}}, 50), (std::map<L, int>{{L::Default, 50}}));
    EXPECT_EQ(Draw({}, 5), (std::map<L, int>{{L::Default, 5}}));
    // A zero weight after the last weighted entry is never taken either.
    EXPECT_EQ(Draw({{L::House, 3, false}, {L::Eight, 0, false}}, 2000), (std::map<L, int>{{L::House, 2000}}));

    const auto even = Draw({{L::Default, 1, false}, {L::Heart, 1, false}}, 4000);
    // For 4000 even draws the standard deviation is about 32, so a margin of 200 leaves ample room
    // for chance while still catching a skewed choice.
    EXPECT_NEAR(even.at(L::Default), 2000, 200);
    EXPECT_NEAR(even.at(L::Heart), 2000, 200);
    const auto weighted = Draw({{L::Default, 3, false}, {L::Side, 1, false}}, 4000);
    // Side holds 1 of 4 shares, which makes 4000 / 4 = 1000 draws.
    EXPECT_NEAR(weighted.at(L::Side), 1000, 150);
}

// One generic layout over the whole lane (start 0, end 1, left -1, right 1) with the presets
// named "static" and "curve", which each case fills.
struct GenericFixture {
    Game::GenericPinsLayoutConfig config;

    // Both presets are taken by value because they are renamed here. The names must match those
    // the layout refers to, whatever the caller had set.
    GenericFixture(Game::StaticPinsInfoPreset staticPins, Game::LayoutCurvePreset curve) {
        Game::GenericPinsLayout layout;
        layout.name = "whole";
        layout.startAlleyNormalizedPoint = 0.0F;
        layout.endAlleyNormalizedPoint = 1.0F;
        layout.leftAlleyNormalizedPoint = -1.0F;
        layout.rightAlleyNormalizedPoint = 1.0F;
        layout.staticPinsName = "static";
        layout.layoutCurveName = "curve";
        config.genericPins.push_back(layout);
        staticPins.name = "static";
        curve.name = "curve";
        config.staticPinsInfoPresets.push_back(staticPins);
        config.layoutCurvePresets.push_back(curve);
    }
};

PinsInfo Pin(float x, float y, float z, std::int32_t group = 0, bool special = false) {
    PinsInfo pin;
    pin.position = {x, y, z};
    pin.groupID = group;
    pin.specialPin = special;
    return pin;
}

// The pin count is drawn between 0 and 0.9, and a count below one gives no pins. A test of static
// pins still needs such a preset, because a missing curve name would be logged as an error.
Game::LayoutCurvePreset NoCurvePins() {
    Game::LayoutCurvePreset curve;
    curve.minMaxPinsCount = {0.0F, 0.9F};
    curve.layoutCurve.keys = {{0.0F, 0.0F, 0.0F, 0.0F}, {1.0F, 0.0F, 0.0F, 0.0F}};
    return curve;
}

// Equal limits fix the drawn pin count, and zero slopes hold the curve at one value up to
// lastTime, so the expected positions can be worked out by hand.
Game::LayoutCurvePreset FlatCurve(float value, float lastTime, float pins) {
    Game::LayoutCurvePreset curve;
    curve.minMaxPinsCount = {pins, pins};
    curve.layoutCurve.keys = {{0.0F, value, 0.0F, 0.0F}, {lastTime, value, 0.0F, 0.0F}};
    return curve;
}

void ExpectPins(const std::vector<PinsInfo>& actual, const std::vector<PinsInfo>& expected) {
    // The loop indexes both lists by the same counter, so unequal sizes must end the helper here.
    // The ASSERT returns from this function only; the calling test carries on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(actual[i].position.x, expected[i].position.x, 1e-5F);
        EXPECT_NEAR(actual[i].position.y, expected[i].position.y, 1e-5F);
        EXPECT_NEAR(actual[i].position.z, expected[i].position.z, 1e-5F);
        EXPECT_EQ(actual[i].groupID, expected[i].groupID);
        EXPECT_EQ(actual[i].specialPin, expected[i].specialPin);
    }
}

TEST_F(PinsLayoutTest, StaticPinsAreStretchedOverTheLayoutRectangle) {
    Game::StaticPinsInfoPreset preset;
    preset.staticPins = {Pin(0.0F, 0.25F, 0.0F, 3, true), Pin(-1.0F, 0.0F, -1.0F, 0), Pin(1.0F, 0.0F, 1.0F, 6),
                         // Beyond the rectangle a pin is held at its edge.
                         Pin(3.0F, 0.0F, -3.0F, 6)};
    GenericFixture fixture(preset, NoCurvePins());
    // Positions run from -1 to 1 in both directions: z 0 lands in the middle of the lane at 9, and
    // x -1 lands on the left edge at -0.5. The height, group and special mark pass through
    // unchanged.
    ExpectPins(fixture.config.GetGenericPinsLayout("whole", Lane, Across, false),
               {Pin(0.0F, 0.25F, 9.0F, 3, true), Pin(-0.5F, 0.0F, 0.0F, 0), Pin(0.5F, 0.0F, 18.0F, 6),
                Pin(0.5F, 0.0F, 0.0F, 6)});
    EXPECT_EQ(log.Messages(Engine::LogType::Log), std::vector<std::string>{"GenericPinsLayout with whole name get"});
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());

    // The offset moves every pin in x and z, never in y.
    fixture.config.staticPinsInfoPresets[0].normalizedPinsOffset = {0.5F, 7.0F, -0.5F};
    // The offset is added before the pin is held at the edge. The first pin's z becomes -0.5, a
    // quarter of the way along, which is 4.5. The third pin's x becomes 1.5 and is held at 1,
    // giving 0.5; holding it first would have let it leave the lane.
    ExpectPins(fixture.config.GetGenericPinsLayout("whole", Lane, Across, false),
               {Pin(0.25F, 0.25F, 4.5F, 3, true), Pin(-0.25F, 0.0F, 0.0F, 0), Pin(0.5F, 0.0F, 13.5F, 6),
                Pin(0.5F, 0.0F, 0.0F, 6)});
}

TEST_F(PinsLayoutTest, TheNarrowedRectangleOfALayoutScalesItsPins) {
    Game::StaticPinsInfoPreset preset;
    preset.staticPins = {Pin(-1.0F, 0.0F, -1.0F), Pin(1.0F, 0.0F, 1.0F)};
    GenericFixture fixture(preset, NoCurvePins());
    auto& layout = fixture.config.genericPins[0];
    layout.startAlleyNormalizedPoint = 0.5F;
    layout.endAlleyNormalizedPoint = 2.0F;  // held at the end of the lane
    layout.leftAlleyNormalizedPoint = -0.5F;
    layout.rightAlleyNormalizedPoint = 0.0F;
    // The layout's rectangle now runs from x -0.25 to 0 and from z 9 to 18, so pins at the corners
    // -1 and 1 land exactly on its corners.
    ExpectPins(fixture.config.GetGenericPinsLayout("whole", Lane, Across, false),
               {Pin(-0.25F, 0.0F, 9.0F), Pin(0.0F, 0.0F, 18.0F)});
}

// Whether the engine's next draw mirrors a layout, found by drawing once from the same seed.
bool MirrorsFromSeed(std::uint32_t seed) {
    Engine::Random::InitState(seed);
    const bool mirrors = Engine::Random::Range(0, 100) < 50;
    // Seeding again puts the spent draw back, so the layout call sees the same number. This
    // prediction holds only while mirroring is the first thing that call draws, with the same
    // range and limit.
    Engine::Random::InitState(seed);
    return mirrors;
}

TEST_F(PinsLayoutTest, MirroringNegatesStaticPinsAndCurvedPinsTheOtherWay) {
    Game::StaticPinsInfoPreset preset;
    preset.staticPins = {Pin(-1.0F, 0.0F, 0.0F)};
    // A curve at its right edge throughout: x is rightX before its sign is applied.
    GenericFixture fixture(preset, FlatCurve(1.0F, 1.0F, 1.0F));

    std::vector<bool> seen;
    // The search runs until one mirrored and one plain seed have been tried. The bound of 100 ends
    // it if one outcome never turns up, and the size check after the loop then fails.
    for (std::uint32_t seed = 1; seen.size() < 2 && seed < 100; ++seed) {
        const bool mirrors = MirrorsFromSeed(seed);
        if (!seen.empty() && seen[0] == mirrors) continue;
        seen.push_back(mirrors);
        SCOPED_TRACE(mirrors ? "mirrored" : "not mirrored");
        const float sign = mirrors ? -1.0F : 1.0F;
        // Static pins come first in the result, then curved ones. Unmirrored, both pins stand at x
        // -0.5, because the curved one is negated; mirrored, both stand at 0.5.
        ExpectPins(fixture.config.GetGenericPinsLayout("whole", Lane, Across, true),
                   {Pin(sign * -0.5F, 0.0F, 9.0F), Pin(-sign * 0.5F, 0.0F, 0.0F)});
    }
    ASSERT_EQ(seen.size(), 2u);

    // Not allowed, nothing is mirrored whatever the draws.
    for (std::uint32_t seed = 1; seed < 20; ++seed) {
        Engine::Random::InitState(seed);
        ExpectPins(fixture.config.GetGenericPinsLayout("whole", Lane, Across, false),
                   {Pin(-0.5F, 0.0F, 9.0F), Pin(-0.5F, 0.0F, 0.0F)});
    }
}

TEST_F(PinsLayoutTest, CurvedPinsAreSpreadFromTheStartToTheCurvesEnd) {
    // Each case gives the curve, the normalized start and end of the layout, and the pins expected
    // from them. The step is the run divided by the pin count, so four pins over 18 stand 4.5
    // apart and the last one at 13.5, short of the end.
    struct Case {
        const char* name;
        Game::LayoutCurvePreset curve;
        float start;
        float end;
        std::vector<PinsInfo> pins;
    };
    // Unmirrored, a curved pin's x is negated: a curve at -1 (the left edge) stands on the right.
    const std::vector<Case> cases{
        {"four pins over the lane", FlatCurve(-1.0F, 1.0F, 4.0F), 0.0F, 1.0F,
         {Pin(0.5F, 0, 0.0F), Pin(0.5F, 0, 4.5F), Pin(0.5F, 0, 9.0F), Pin(0.5F, 0, 13.5F)}},
        {"a count drawn as 2.5 is two pins", FlatCurve(0.0F, 1.0F, 2.5F), 0.0F, 1.0F,
         {Pin(0.0F, 0, 0.0F), Pin(0.0F, 0, 9.0F)}},
        {"a curve ending at 0.5 ends at half of the end", FlatCurve(1.0F, 0.5F, 3.0F), 0.0F, 1.0F,
         {Pin(-0.5F, 0, 0.0F), Pin(-0.5F, 0, 3.0F), Pin(-0.5F, 0, 6.0F)}},
        {"fewer than one pin is none", NoCurvePins(), 0.0F, 1.0F, {}},
        {"a curve ending before the start walks back to its end", FlatCurve(0.0F, 0.25F, 3.0F), 0.5F, 1.0F,
         {Pin(0.0F, 0, 9.0F), Pin(0.0F, 0, 7.5F), Pin(0.0F, 0, 6.0F)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The empty static preset still receives its name from the fixture, so its look-up
        // succeeds and only curved pins appear.
        GenericFixture fixture({}, c.curve);
        fixture.config.genericPins[0].startAlleyNormalizedPoint = c.start;
        fixture.config.genericPins[0].endAlleyNormalizedPoint = c.end;
        // The curve's last time scales the layout's end. In the last case 0.25 * 18 = 4.5 lies
        // before the start at 9, so the step is (4.5 - 9) / 3 = -1.5 and the pins fall at 9, 7.5
        // and 6.
        ExpectPins(fixture.config.GetGenericPinsLayout("whole", Lane, Across, false), c.pins);
    }

    // The curve is read over 0..1 of the run: a ramp from -1 to 1 puts the pins from right to left.
    Game::LayoutCurvePreset ramp;
    ramp.minMaxPinsCount = {2.0F, 2.0F};
    ramp.layoutCurve.keys = {{0.0F, -1.0F, 2.0F, 2.0F}, {1.0F, 1.0F, 2.0F, 2.0F}};
    GenericFixture fixture({}, ramp);
    // Two pins read the ramp at 0 and at one half, where it gives -1 and 0. After the negation
    // they stand at x 0.5 and 0.
    ExpectPins(fixture.config.GetGenericPinsLayout("whole", Lane, Across, false),
               {Pin(0.5F, 0, 0.0F), Pin(0.0F, 0, 9.0F)});
}

TEST_F(PinsLayoutTest, UnknownNamesAreLoggedAndAddNoPins) {
    Game::StaticPinsInfoPreset preset;
    preset.staticPins = {Pin(0.0F, 0.0F, 0.0F)};
    // The static pin would stand at z 9 and the curved one at z 0, so the position of a remaining
    // pin tells which half of the layout was built.
    GenericFixture fixture(preset, FlatCurve(0.0F, 1.0F, 1.0F));

    EXPECT_TRUE(fixture.config.GetGenericPinsLayout("missing", Lane, Across, true).empty());
    EXPECT_EQ(log.Messages(Engine::LogType::Error),
              std::vector<std::string>{"There's no genericPinsLayout with missing name"});
    // The message about a layout being fetched must not appear when the name is unknown.
    EXPECT_TRUE(log.Messages(Engine::LogType::Log).empty());
    // The checks compare the complete list of errors, so earlier messages have to be removed
    // before the next case.
    log.Clear();

    fixture.config.genericPins[0].staticPinsName = "gone";
    // A missing static preset costs only the static pins. The curved pin is still laid out.
    ExpectPins(fixture.config.GetGenericPinsLayout("whole", Lane, Across, false), {Pin(0.0F, 0, 0.0F)});
    EXPECT_EQ(log.Messages(Engine::LogType::Error),
              std::vector<std::string>{"There's no staticPinsPreset with gone name"});
    log.Clear();

    fixture.config.genericPins[0].staticPinsName = "static";
    fixture.config.genericPins[0].layoutCurveName = "bent";
    // Here the static name is restored and the curve is missing instead, so the static pin
    // remains.
    ExpectPins(fixture.config.GetGenericPinsLayout("whole", Lane, Across, false), {Pin(0.0F, 0, 9.0F)});
    EXPECT_EQ(log.Messages(Engine::LogType::Error), std::vector<std::string>{"There's no layoutPreset with bent name"});
}

TEST_F(PinsLayoutTest, ARandomLayoutIsOneOfTheListOrNoneWithoutAList) {
    Game::GenericPinsLayoutConfig config;
    for (const char* name : {"a", "b", "c"}) {
        Game::GenericPinsLayout layout;
        layout.name = name;
        layout.staticPinsName = name;
        layout.layoutCurveName = "none";
        config.genericPins.push_back(layout);
        Game::StaticPinsInfoPreset preset;
        preset.name = name;
        // The list size is read after the layout was added, which gives the three pins the groups
        // 1, 2 and 3. The group later identifies the layout that was chosen.
        preset.staticPins = {Pin(0.0F, 0.0F, 0.0F, static_cast<std::int32_t>(config.genericPins.size()))};
        config.staticPinsInfoPresets.push_back(preset);
    }
    auto curve = NoCurvePins();
    curve.name = "none";
    config.layoutCurvePresets.push_back(curve);

    std::map<std::int32_t, int> chosen;
    // With no curved pins the first pin is the static one of the chosen layout. An empty result
    // would make at(0) throw instead of being miscounted.
    for (int i = 0; i < 900; ++i) ++chosen[config.GetRandomGenericPinsLayout(Lane, Across, false).at(0).groupID];
    ASSERT_EQ(chosen.size(), 3u);
    // An even choice gives 900 / 3 = 300 draws each, with a standard deviation of about 14, so 60
    // is a wide margin.
    for (const auto& [group, count] : chosen) EXPECT_NEAR(count, 300, 60) << group;

    EXPECT_TRUE(Game::GenericPinsLayoutConfig{}.GetRandomGenericPinsLayout(Lane, Across, true).empty());
    EXPECT_EQ(log.Count(Engine::LogType::Error, "There's no genericPinsLayout to choose from"), 1);
}

}  // namespace
}  // namespace GameTests
