#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "platform/devtodev/DevToDevAnalytics.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Screen.h"
#include "game/quality/QualityTestSupport.h"

namespace QualityTests {
namespace {

using enum QualityLevelTypes;

// Each pass decides once, for the last change: the earlier one is handled, never applied.
TEST_F(QualityTest, TwoChangesInOnePassApplyOnlyTheSecond) {
    StartServices();
    StartSystem();
    const auto first = std::make_shared<PerformanceChangeEvent>(LOW, -1);
    const auto second = std::make_shared<PerformanceChangeEvent>(HIGH, -1);
    bus.bus.Fire(first);
    bus.bus.Fire(second);
    Pass();

    EXPECT_TRUE(first->IsDestroyed);
    EXPECT_TRUE(second->IsDestroyed);
    EXPECT_EQ(service->chosenQuality->Value(), HIGH);
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(Engine::Time::TargetFrameRate(), 90);
    // One decision, so one store of the forced level.
    EXPECT_EQ(saveRequests->size(), 1u);

    Pass();
    EXPECT_EQ(saveRequests->size(), 1u);
}

// Every store asks for a save on the system's bus; a change that stores nothing does not.
TEST_F(QualityTest, EachStoreOfAChangeAsksForASave) {
    struct Case {
        const char* name;
        QualityLevelTypes forced;
        int measured;
        std::size_t saves;
    };
    const Case cases[] = {
        {"nothing to store", NONE, -1, 0},
        {"a measurement", NONE, 40, 1},
        {"a forced level", Medium, -1, 1},
        {"both", LOW, 70, 2},
        {"a negative measurement", NONE, -7, 0},
    };
    StartServices();
    StartSystem();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = saveRequests->size();
        bus.bus.Fire(std::make_shared<PerformanceChangeEvent>(c.forced, c.measured));
        Pass();
        EXPECT_EQ(saveRequests->size() - before, c.saves);
    }
    EXPECT_EQ(service->measuredFPS->Value(), 70);
    EXPECT_EQ(service->chosenQuality->Value(), LOW);
}

// The record of an earlier cascade gives way to the new one, which follows every decision.
TEST_F(QualityTest, TheSystemReplacesPerformanceRelatedDataInTheGlobalContext) {
    const auto earlier = std::make_shared<PerformanceRelatedData>();
    earlier->DeviceId = "earlier";
    container.Register(earlier);
    Engine::SystemInfo::SetDeviceModel(ListedModel);
    StartServices();
    StartSystem();

    const auto related = Related();
    ASSERT_NE(related, nullptr);
    EXPECT_NE(related, earlier);
    EXPECT_EQ(related->DeviceId, ListedModel);
    EXPECT_EQ(related->DevicePlatform, Game::DevicePlatform::Android);
    EXPECT_EQ(related->MeasuredFPS, -1);
    ASSERT_TRUE(related->QualityData);
    EXPECT_EQ(related->QualityData->targetFPS, 45);

    bus.bus.Fire(std::make_shared<PerformanceChangeEvent>(HIGH, 33));
    Pass();
    EXPECT_EQ(Related(), related);
    EXPECT_EQ(related->MeasuredFPS, 33);
    EXPECT_EQ(related->QualityData->qualityLevelTypes, HIGH);
    EXPECT_EQ(log.Count(Engine::LogType::Error, ""), 0);
}

// Without its services the system chooses nothing and says so, and it still publishes its
// record for the screens.
TEST_F(QualityTest, WithoutItsServicesTheSystemChoosesNothingAndSaysSo) {
    StartServices();
    system = std::make_shared<PerformanceQualitySystem>(&bus.bus, &container);
    system->Initialize();
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "the quality services are not installed"), 1);
    ASSERT_NE(Related(), nullptr);
    EXPECT_FALSE(Related()->QualityData);
    const auto change = std::make_shared<PerformanceChangeEvent>(HIGH, 50);
    bus.bus.Fire(change);
    Pass();
    EXPECT_TRUE(change->IsDestroyed);
    EXPECT_FALSE(system->LastApplied());
}

// The benchmark's report: the application version, the configuration version, the average and
// the screen, its ratio as a float.
TEST_F(QualityTest, TheBenchmarkReportsItsResultToAnalytics) {
    const std::string previousVersion = Engine::Runtime::Version();
    Engine::Runtime::SetVersion("3.4.5");
    Engine::Screen::SetResolution(1080, 2340);
    StartServices(Node("7"));
    service->StartBenchmark(1.0f, 10);
    service->EndBenchmark(3.0f, 110);
    Engine::Runtime::SetVersion(previousVersion);

    ASSERT_EQ(analytics->SentEvents().size(), 1u);
    const auto& sent = analytics->SentEvents().front();
    EXPECT_EQ(sent.name, "benchmark_completed");
    using Value = Game::AnalyticsEventsWrapper::ParameterValue;
    const std::vector<std::pair<std::string, Value>> expected{
        {"game_version", std::string("3.4.5")}, {"config_no", std::string("7")},
        {"fps", std::int32_t{50}},              {"screen_width", std::int32_t{1080}},
        {"screen_height", std::int32_t{2340}},  {"screen_ratio", 2340.0f / 1080.0f},
    };
    std::vector<std::pair<std::string, Value>> parameters;
    for (const auto& [key, value] : sent.parameters) parameters.emplace_back(key, value);
    EXPECT_EQ(parameters, expected);
    EXPECT_TRUE(std::holds_alternative<float>(*sent.parameters.Find("screen_ratio")));
    ASSERT_FALSE(DevToDev::Analytics::Records().empty());
    EXPECT_EQ(DevToDev::Analytics::RecordText(DevToDev::Analytics::Records().back())
                  .rfind("customEvent benchmark_completed game_version=3.4.5(text) config_no=7(text) fps=50(int)", 0),
              0U);
}

}  // namespace
}  // namespace QualityTests
