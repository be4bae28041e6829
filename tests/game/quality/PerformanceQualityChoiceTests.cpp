/*
 * Checks which quality entry ends up applied for a given device, stored measurement and forced
 * level. The cases establish the order: a forced level first, then the device list, then the
 * memory and frame rate limits, then the default. The tests describe the device, start the
 * services, store earlier results where needed and start the system last, since that start makes
 * the first decision. They then compare the engine's settings with what the system and the related
 * data report for the same entry. Further tests leave entries out to reach the fallbacks, and the
 * last one reads the shipped configuration.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/quality/QualityTestSupport.h"
#include "support/CaseNames.h"

namespace QualityTests {
namespace {

// A measured value of -1 stands for no measurement, and NONE for no forced level. The expected
// level is used twice: as the level of the applied entry and, cast to int, as the engine's index.
struct ChoiceCase {
    const char* name;
    int memory;
    int measured;
    const char* model;  // empty: the headless model
    QualityLevelTypes forced;
    QualityLevelTypes level;
    int targetFps;
    PerformanceQualityChoice choice;
};

// QualityTest also serves TEST_F as a plain fixture, so only the parameter interface is added
// here; TestWithParam would bring in a second ::testing::Test base.
class QualityChoiceTest : public QualityTest, public ::testing::WithParamInterface<ChoiceCase> {};

// The start of the cascade decides from what earlier runs stored, and applies the entry's
// target frame rate and its level as the engine's index, expensive changes at once.
TEST_P(QualityChoiceTest, TheStoredChoiceAndTheDeviceDecideTheAppliedEntry) {
    const auto& c = GetParam();
    Engine::SystemInfo::SetSystemMemorySize(c.memory);
    Engine::SystemInfo::SetDeviceModel(c.model);
    StartServices();
    // Comes before StartSystem, because the decision checked below is made there and would miss
    // values stored afterwards.
    Store(c.measured, c.forced);
    StartSystem();

    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), static_cast<int>(c.level));
    EXPECT_TRUE(Engine::QualitySettings::LastChangeAppliedExpensiveChanges());
    EXPECT_EQ(Engine::Time::TargetFrameRate(), c.targetFps);
    // Fatal, because the next line dereferences the result.
    ASSERT_TRUE(system->LastApplied());
    EXPECT_EQ(system->LastApplied()->choice, c.choice);
    const auto related = Related();
    ASSERT_NE(related, nullptr);
    ASSERT_TRUE(related->QualityData);
    EXPECT_EQ(related->QualityData->qualityLevelTypes, c.level);
    EXPECT_EQ(related->QualityData->targetFPS, c.targetFps);
    EXPECT_EQ(related->MeasuredFPS, c.measured);
    EXPECT_EQ(related->DeviceId, Engine::SystemInfo::DeviceModel());
    EXPECT_EQ(related->DevicePlatform, Game::DevicePlatform::Android);
    EXPECT_EQ(log.Count(Engine::LogType::Error, ""), 0);
}

using enum QualityLevelTypes;
using Choice = PerformanceQualityChoice;

// The first two rows apply the same entry, Medium at 60, so only the choice tells them apart: with
// 4096 MB, 40 fps falls short where 60 does not. A measurement of -1 does not count as slow: 4096
// MB then gets the default, and 2048 MB is judged by memory alone. The listed model's 45 fps
// differs from the 30 of the general LOW entry, which proves that its own entry was taken and not
// just the same level.
INSTANTIATE_TEST_SUITE_P(
    Cases, QualityChoiceTest,
    ::testing::Values(
        ChoiceCase{"4096 MB at 40 fps falls short of Medium", 4096, 40, "", NONE, Medium, 60, Choice::Limits},
        ChoiceCase{"4096 MB at 60 fps passes every limit and gets the default", 4096, 60, "", NONE, Medium, 60,
                   Choice::Default},
        ChoiceCase{"1536 MB at 60 fps falls short of LOW", 1536, 60, "", NONE, LOW, 30, Choice::Limits},
        ChoiceCase{"1536 MB at 10 fps falls short of LOW", 1536, 10, "", NONE, LOW, 30, Choice::Limits},
        ChoiceCase{"4096 MB before any measurement gets the default", 4096, -1, "", NONE, Medium, 60,
                   Choice::Default},
        ChoiceCase{"2048 MB before any measurement falls short of Medium by memory alone", 2048, -1, "", NONE,
                   Medium, 60, Choice::Limits},
        ChoiceCase{"a listed model gets its own entry whatever it measured", 4096, 60, ListedModel, NONE, LOW, 45,
                   Choice::DeviceList},
        ChoiceCase{"a listed model gets its own entry before any measurement", 1536, -1, ListedModel, NONE, LOW, 45,
                   Choice::DeviceList},
        ChoiceCase{"a forced level beats the device list", 4096, 60, ListedModel, HIGH, HIGH, 90, Choice::Forced},
        ChoiceCase{"a forced level beats a slow measurement", 1536, 10, "", HIGH, HIGH, 90, Choice::Forced},
        ChoiceCase{"a forced LOW beats a fast device", 8192, 120, "", LOW, LOW, 30, Choice::Forced}),
    TestSupport::NameField{});

// A decided level the node has no entry for takes the default level's entry.
TEST_F(QualityTest, ALevelWithoutAnEntryTakesTheDefaultLevelsEntry) {
    // 1536 MB is under LOW's limit of 2048, so the system starts at index 0 and the later move to
    // 1 has to come from the event.
    Engine::SystemInfo::SetSystemMemorySize(1536);
    StartServices(Node("1", Entry(0, 2048, 30, 30) + ", " + Entry(1, 3072, 50, 60)));
    StartSystem();
    ASSERT_EQ(Engine::QualitySettings::GetQualityLevel(), 0);

    // The -1 carries no measurement, so the event brings just the forced level. The checks wait
    // for Pass, where the system takes up the change.
    bus.bus.Fire(std::make_shared<PerformanceChangeEvent>(HIGH, -1));
    Pass();
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(Engine::Time::TargetFrameRate(), 60);
    // The choice tells where the entry came from, not what was asked for: HIGH was forced, yet the
    // default's entry was used.
    EXPECT_EQ(system->LastApplied()->choice, Choice::Default);
    ASSERT_TRUE(Related()->QualityData);
    EXPECT_EQ(Related()->QualityData->qualityLevelTypes, Medium);
    // The fallback changes what is applied, while the stored level stays HIGH and is not replaced
    // by Medium.
    EXPECT_EQ(service->chosenQuality->Value(), HIGH);
    EXPECT_EQ(log.Count(Engine::LogType::Error, ""), 0);
}

// Without the default level's entry either, nothing is applied and an error names both levels;
// what was in force stays, in the engine and in PerformanceRelatedData.
TEST_F(QualityTest, WithoutTheDefaultEntryEitherTheCurrentSettingsStayAndAnErrorNamesTheLevel) {
    // Too little memory for LOW's 2048 makes the start decide for LOW, the one entry present. With
    // enough memory it would decide for the missing default and log an error of its own before the
    // event is fired.
    Engine::SystemInfo::SetSystemMemorySize(1536);
    StartServices(Node("1", Entry(0, 2048, 30, 30)));
    StartSystem();
    ASSERT_EQ(Engine::QualitySettings::GetQualityLevel(), 0);

    bus.bus.Fire(std::make_shared<PerformanceChangeEvent>(HIGH, -1));
    Pass();
    EXPECT_EQ(log.Count(Engine::LogType::Error, "no usable entry for the level HIGH nor for its default level Medium"),
              1);
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(Engine::Time::TargetFrameRate(), 30);
    ASSERT_TRUE(Related()->QualityData);
    EXPECT_EQ(Related()->QualityData->qualityLevelTypes, LOW);
    EXPECT_EQ(system->LastApplied()->entry.qualityLevelTypes, LOW);
}

// At the start nothing is in force yet to keep: the nearest level that has an entry is applied,
// the lower of two as near, and an error names the levels.
struct NearestCase {
    const char* name;
    std::string entries;
    QualityLevelTypes forced;
    QualityLevelTypes applied;
    // A fragment of the expected message is enough; the second row gives only its end.
    const char* logged;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace.
// Without it a failure would print the struct's raw bytes.
void PrintTo(const NearestCase& c, std::ostream* out) { *out << c.name; }

class QualityNearestTest : public QualityTest, public ::testing::WithParamInterface<NearestCase> {};

TEST_P(QualityNearestTest, TheFirstDecisionWithoutTheDecidedAndTheDefaultEntryTakesTheNearestLevel) {
    const auto& c = GetParam();
    Engine::SystemInfo::SetSystemMemorySize(4096);
    // The rows' entries have -1 for both limits, which rules no level out, so the decision is the
    // default Medium unless a level is forced.
    StartServices(Node("1", c.entries));
    Store(-1, c.forced);
    StartSystem();

    ASSERT_TRUE(system->LastApplied());
    EXPECT_EQ(system->LastApplied()->entry.qualityLevelTypes, c.applied);
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), static_cast<int>(c.applied));
    ASSERT_TRUE(Related()->QualityData);
    EXPECT_EQ(Related()->QualityData->qualityLevelTypes, c.applied);
    EXPECT_EQ(log.Count(Engine::LogType::Error, c.logged), 1);
    EXPECT_EQ(log.Count(Engine::LogType::Error, ""), 1);
}

// LOW is index 0 and HIGH is 2, each one step from Medium at 1, so the second row is the tie that
// goes to LOW. In the third row LOW is two steps from the forced HIGH and is still taken, being
// the only entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, QualityNearestTest,
    ::testing::Values(
        NearestCase{"only HIGH for the default Medium", Entry(2, -1, -1, 90), NONE, HIGH,
                    "no usable entry for the level Medium nor for its default level Medium, so the entry of the "
                    "nearest level HIGH is applied"},
        NearestCase{"LOW and HIGH for the default Medium take the lower",
                    Entry(0, -1, -1, 30) + ", " + Entry(2, -1, -1, 90), NONE, LOW, "nearest level LOW is applied"},
        NearestCase{"only LOW for a forced HIGH", Entry(0, -1, -1, 30), HIGH, LOW,
                    "no usable entry for the level HIGH nor for its default level Medium"}),
    TestSupport::NameField{});

// The shipped node holds the three levels with their limits and one listed model.
TEST(ShippedQualityConfig, TheShippedNodeHoldsAnEntryPerLevelAndAListedTestDevice) {
    GameTests::RegisterTypes();
    Game::RegisterQualityTypes(Halvoran::Utility::ReflectionUtility::Registry());
    // Declared before the service, so it captures from construction on and is destroyed after it.
    TestSupport::LogCapture log;
    PerformanceQualityConfigProviderService shipped({.config = GameTests::ShippedConfig()});
    shipped.Initialize();
    EXPECT_EQ(shipped.GetConfigVersion(), "1");
    EXPECT_EQ(shipped.GetDefaultQuality(), Medium);
    for (const auto level : {LOW, Medium, HIGH}) {
        const auto entry = shipped.GetPerformanceQualityDataForQuality(level);
        // Leaves the test if a level has no entry, which the unchecked dereferences after the loop
        // rely on.
        ASSERT_TRUE(entry) << Game::QualityLevelName(level);
        EXPECT_GT(entry->targetFPS, 0);
    }
    EXPECT_EQ(shipped.GetPerformanceQualityDataForQuality(LOW)->limits.memory, 2048);
    EXPECT_EQ(shipped.GetPerformanceQualityDataForQuality(Medium)->limits.FPS, 50);
    EXPECT_EQ(shipped.GetPerformanceQualityDataForQuality(HIGH)->limits.memory, -1);
    ASSERT_EQ(shipped.Config()->deviceSpecifics.size(), 1u);
    // Calling front() on an empty container is undefined, so both sizes are asserted first.
    ASSERT_FALSE(shipped.Config()->deviceSpecifics.front().deviceIDs.empty());
    const auto model = shipped.Config()->deviceSpecifics.front().deviceIDs.front();
    EXPECT_TRUE(shipped.GetDeviceSpecificForDeviceId(model));
    EXPECT_FALSE(shipped.GetDeviceSpecificForDeviceId(Engine::SystemInfo::DeviceModel()));
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty()) << ::testing::PrintToString(log.Messages());
    shipped.Deinitialize();
}

}  // namespace
}  // namespace QualityTests
