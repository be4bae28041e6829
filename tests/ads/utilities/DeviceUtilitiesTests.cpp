/*
 * Checks the region lookup, the string splitting and the corner-drag unlock without an engine
 * loop. The region tests go from the plain code table to a query through an installed Android
 * plugin. The unlock tests first parse sequences, then feed points straight into the tracker,
 * which keeps its progress between calls until it is reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/utilities/DeviceRegionMechanism.h"
#include "ads/utilities/StringExtensions.h"
#include "ads/utilities/TesterUnlock.h"
#include "platform/android/plugins/DeviceUtilitiesPlugin.h"
#include "support/LogCapture.h"

namespace DeviceUtilitiesTests {
namespace {

using Tarvosk::Quillora::DeviceRegionMechanism;
using Tarvosk::Quillora::StringExtensions;
using Tarvosk::Quillora::TesterUnlock;

TEST(DeviceRegionTest, AlphaThreeCodesBecomeAlphaTwo) {
    // Matching ignores case but needs exactly three letters that the table knows: "Gbr" gives GB,
    // while "DE" and "DEUX" give an empty string.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"deu", "DE"}, {"DEU", "DE"}, {"Gbr", "GB"}, {"TAJ", "TJ"}, {"SCG", "CS"}, {"AFG", "AF"},
        {"ZWE", "ZW"}, {"MAC", "MO"}, {"SRB", "RS"}, {"USA", "US"},
        // Codes outside the table, and texts that are no code at all, are unknown.
        {"TJK", ""},   {"ATA", ""},   {"", ""},      {"DE", ""},    {"DEUX", ""}};
    for (const auto& [code, expected] : cases) EXPECT_EQ(DeviceRegionMechanism::ConvertISO3ToISO2(code), expected) << code;
}

TEST(DeviceRegionTest, TheDeviceIsAskedThroughItsPlugin) {
    TestSupport::LogCapture log;
    auto plugin = Android::Plugins::DeviceUtilitiesPlugin::Install();
    plugin->SetIsoCountry("fra");
    DeviceRegionMechanism mechanism;
    EXPECT_EQ(mechanism.GetDeviceLocalization(), "FR");
    plugin->SetFailing(true);
    EXPECT_EQ(mechanism.GetDeviceLocalization(), "");
    // The failing query is recorded too. Failure and a missing plugin both end in an empty string
    // and one warning each, hence two warnings for three queries.
    EXPECT_EQ(plugin->Calls(), (std::vector<std::string>{"getISOCountry", "getISOCountry"}));
    Android::Plugins::DeviceUtilitiesPlugin::Uninstall();
    EXPECT_EQ(mechanism.GetDeviceLocalization(), "");
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "DeviceRegionMechanism :: GetDeviceLocalization :: "), 2);
}

TEST(StringExtensionsTest, SplitsKeepOrDropEmptyParts) {
    // A separator at the end leaves an empty last part, so "a;;b;" has four parts here and two
    // once the empty ones are dropped.
    EXPECT_EQ(StringExtensions::Split("a;;b;", ';'), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(StringExtensions::SplitWithoutEmpty("a;;b;", ';'), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(StringExtensions::Split("a::b", "::"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(StringExtensions::ToUpperInvariant("tl;Br"), "TL;BR");
}

TEST(TesterUnlockTest, SequencesAreReadInTheirStandardForm) {
    TestSupport::LogCapture log;
    using Codes = std::vector<std::string>;
    EXPECT_EQ(TesterUnlock::ParseSequence("TL;BR;TR"), (Codes{"TL", "BR", "TR"}));
    // U and D are accepted for T and B in either case, and one trailing separator is allowed.
    EXPECT_EQ(TesterUnlock::ParseSequence("ul;dr;Ur;dl;"), (Codes{"TL", "BR", "TR", "BL"}));
    EXPECT_FALSE(TesterUnlock::ParseSequence(""));
    EXPECT_EQ(log.Count(Engine::LogType::Error, "Sequence is empty! You must enter a sequence!"), 1);
    // An empty part in the middle is refused, unlike one at the end, and a lone separator holds no
    // code. Five texts give five errors.
    for (const char* invalid : {"TL;XX", "TL;;BR", ";", "TLBR", "TL BR"}) EXPECT_FALSE(TesterUnlock::ParseSequence(invalid)) << invalid;
    EXPECT_EQ(log.Count(Engine::LogType::Error, "Sequence is invalid. Not possible to unlock screen with this sequence."), 5);
}

// A 1000 × 500 screen: the corner zones are 200 × 100 pixels; y grows upwards.
struct Point {
    float x, y;
};
const Point TL{10, 490}, TR{990, 490}, BL{10, 10}, BR{990, 10}, Middle{500, 250};

bool Drag(TesterUnlock& unlock, const std::vector<Point>& path) {
    unlock.Reset();
    bool toggled = false;
    // Track stands left of the || so that it runs for every point; the other way round, points
    // after a toggle would be skipped.
    for (const auto& point : path) toggled = unlock.Track(point.x, point.y) || toggled;
    return toggled;
}

TEST(TesterUnlockTest, OneDragThroughTheCornersInOrderUnlocks) {
    TesterUnlock unlock("TL;BR;TR");
    unlock.SetScreen(1000, 500);
    // The zone's edges belong to it: x up to 200 and y from 400 count as top left, while 201 is
    // outside.
    EXPECT_EQ(unlock.CornerOf(200, 400), TesterUnlock::Corner::TopLeft);
    EXPECT_EQ(unlock.CornerOf(201, 400), TesterUnlock::Corner::None);
    EXPECT_EQ(unlock.CornerOf(800, 100), TesterUnlock::Corner::BottomRight);

    EXPECT_TRUE(Drag(unlock, {TL, Middle, BR, Middle, TR}));
    // Moving inside one corner enters its code once.
    unlock.Reset();
    unlock.Track(TL.x, TL.y);
    unlock.Track(TL.x + 5, TL.y - 5);
    EXPECT_EQ(unlock.Entered(), (std::vector<std::string>{"TL"}));
    // Another corner between two of the sequence breaks it; a wrong start is forgotten.
    EXPECT_FALSE(Drag(unlock, {TL, BL, BR, TR}));
    EXPECT_TRUE(Drag(unlock, {BL, TL, BR, TR}));
    // Two separate touches do not add up.
    EXPECT_FALSE(Drag(unlock, {TL, BR}));
    // Drag resets first, so the TL and BR of the previous drag are forgotten and TR alone is not
    // enough.
    EXPECT_FALSE(Drag(unlock, {TR}));
    // An invalid sequence never unlocks.
    TestSupport::LogCapture log;
    TesterUnlock locked("TL;XX");
    locked.SetScreen(1000, 500);
    EXPECT_FALSE(Drag(locked, {TL, BR, TR, BL, TL}));
}

}  // namespace
}  // namespace DeviceUtilitiesTests
