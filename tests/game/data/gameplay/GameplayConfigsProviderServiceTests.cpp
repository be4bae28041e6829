#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/GameTestSupport.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "platform/engine/Resources.h"

namespace GameTests {
namespace {

using Game::GameplayConfigsProviderService;
using Game::LayoutType;

class GameplayConfigsProviderServiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterTypes(); }
    // The check skips a service that was never started or that the test has already deinitialized
    // itself.
    void TearDown() override {
        if (service && service->IsInitialized()) service->Deinitialize();
    }

    // The configuration is handed over per test, because the service reads it through its
    // environment when it is initialized.
    void Start(const std::shared_ptr<Halvoran::Config::Config>& config) {
        service = std::make_shared<GameplayConfigsProviderService>(GameplayConfigsProviderService::Environment{config});
        service->Initialize();
    }

    std::shared_ptr<GameplayConfigsProviderService> service;
    TestSupport::LogCapture log;
};

TEST_F(GameplayConfigsProviderServiceTest, TheShippedTreeAndAssetsLoadWithoutAnError) {
    Start(ShippedConfig());

    EXPECT_TRUE(service->IsInitialized());
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty()) << ::testing::PrintToString(log.Messages());
    EXPECT_EQ(log.Count("Defaulting values"), 0);
    // A section can be present yet hold nothing, so the lists are checked for content in addition
    // to the clean log.
    EXPECT_FALSE(service->BallsConfig()->ballParametersList.empty());
    EXPECT_FALSE(service->TrajectoryParameters()->TrajectoryDatas.empty());
    EXPECT_FALSE(service->GameplayPinsConfig()->pinArenaParams.empty());
    EXPECT_FALSE(service->PinsLayoutConfig()->pins.empty());
    EXPECT_FALSE(service->GenericPinsLayoutConfig()->genericPins.empty());
    EXPECT_FALSE(service->GradientsConfig()->textGradients.empty());
    EXPECT_TRUE(service->ForceMeterParametersConfig()->isActiveInGame);
    EXPECT_NE(service->ScoreAnnouncerConfig(), nullptr);
    EXPECT_NE(service->GameplayParameters(), nullptr);
    // The balls are set up at the third point of a flight.
    const auto& intro = *service->IntroAnimationParameters();
    // The third point has index 2, so each of the three flights needs at least three entries.
    for (const auto* points : {&intro.animParams, &intro.longAnimParams, &intro.animParamsAcc})
        EXPECT_GE(points->size(), 3u);
    // The stages follow one another down the lane, and the skill-shot camera is its own.
    for (const auto& camera : {service->CameraParameters(), service->SkillshotCameraParameters()}) {
        EXPECT_LT(camera->CameraToBallStartZ, camera->CameraToBallMidZ);
        EXPECT_LT(camera->CameraToBallMidZ, camera->CameraToBallPinsZ);
    }
    EXPECT_NE(service->CameraParameters()->nearPinsCameraData.cameraRotation,
              service->SkillshotCameraParameters()->nearPinsCameraData.cameraRotation);
}

TEST_F(GameplayConfigsProviderServiceTest, OnlyTheSkillshotKeyTakesTheSkillshotCamera) {
    Start(ShippedConfig());
    struct Case {
        const char* key;
        bool skillshot;
    };
    // The key is compared exactly, including upper and lower case. Other keys, even the empty one,
    // give the regular camera without failing.
    for (const Case c : {Case{"skillshot", true}, Case{"default", false}, Case{"", false}, Case{"Skillshot", false},
                         Case{"arena_3", false}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(service->GetGameplayCameraConfig(c.key),
                  c.skillshot ? service->SkillshotCameraParameters() : service->CameraParameters());
    }
    // If both getters returned the same object, the loop above would pass for any key.
    EXPECT_NE(service->CameraParameters(), service->SkillshotCameraParameters());
}

TEST_F(GameplayConfigsProviderServiceTest, AMissingPinLayoutIsLoggedAndTheFirstStandsIn) {
    // Type 1 is Side and type 0 is Default. Default is listed twice, and the first entry with its
    // two pins must win over the later one without pins.
    Start(ConfigFromJson(R"({"PinsLayoutConfig": {"pins": [
        {"type": 1, "pins": [{"groupID": 2}]}, {"type": 0, "pins": [{"groupID": 3}, {"groupID": 4}]}, {"type": 0}]}})"));

    const auto side = service->GetPinLayoutData(LayoutType::Side);
    EXPECT_EQ(side.pins.size(), 1u);
    const auto standard = service->GetPinLayoutData(LayoutType::Default);
    EXPECT_EQ(standard.pins.size(), 2u);
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());

    const auto house = service->GetPinLayoutData(LayoutType::House);
    EXPECT_EQ(house.type, LayoutType::Side);
    ASSERT_EQ(house.pins.size(), 1u);
    EXPECT_EQ(house.pins[0].groupID, 2);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "No Pins Layout for type: House"), 1);
}

TEST_F(GameplayConfigsProviderServiceTest, WithoutAnyPinLayoutTheStandInIsEmpty) {
    Start(ConfigFromJson("{}"));
    const auto layout = service->GetPinLayoutData(LayoutType::Heart);
    EXPECT_EQ(layout.type, LayoutType::Heart);
    EXPECT_TRUE(layout.pins.empty());
    EXPECT_EQ(log.Count(Engine::LogType::Error, "No Pins Layout for type: Heart"), 1);
}

TEST_F(GameplayConfigsProviderServiceTest, DeinitializeDropsTheConfigurationButKeepsTheOverrides) {
    Start(ShippedConfig());
    // The overrides are plain fields set from outside. They are filled before the service stops,
    // so the checks at the end show that stopping does not reset them.
    service->forcePinLayout = true;
    service->forcedPinLayout = LayoutType::Eight;
    service->currentPinLayout = LayoutType::Heart;
    service->forcedArena = 2;

    service->Deinitialize();

    EXPECT_FALSE(service->IsInitialized());
    // After Deinitialize the getters return null, and the camera lookup does the same instead of
    // failing, so callers have to fetch the configuration again after a new start.
    EXPECT_EQ(service->GameplayParameters(), nullptr);
    EXPECT_EQ(service->PinsLayoutConfig(), nullptr);
    EXPECT_EQ(service->IntroAnimationParameters(), nullptr);
    EXPECT_EQ(service->GetGameplayCameraConfig("default"), nullptr);
    EXPECT_TRUE(service->forcePinLayout);
    EXPECT_EQ(service->forcedPinLayout, LayoutType::Eight);
    EXPECT_EQ(service->currentPinLayout, LayoutType::Heart);
    EXPECT_EQ(service->forcedArena, 2);
}

}  // namespace
}  // namespace GameTests
