/*
 * Checks how the camera service turns a screen's aspect ratio into a camera pose. The static steps
 * are tested first on plain values: GetClosest picks one preset or a pair with a blend factor, and
 * Blend mixes two poses. The fixture tests then run the whole path, from the JSON node through
 * Initialize and the current screen resolution to the returned pose. They also cover ownership: a
 * request near a preset returns the configured pose itself, one between presets returns a new
 * pose, and a pose stays usable after the service has dropped its configuration.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "game/GameTestSupport.h"
#include "game/data/camera/AspectRatioCameraService.h"
#include "game/data/camera/CameraConfig.h"
#include "game/data/camera/CameraConfigurationData.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Screen.h"
#include "support/CaseNames.h"

namespace GameTests {
namespace {

using Game::AspectRatioCameraConfigurationData;
using Game::AspectRatioCameraService;
using Game::CameraConfigurationData;

// Sets just the ratio, the one value the choice of presets is tested on.
AspectRatioCameraConfigurationData Preset(float aspectRatio) {
    AspectRatioCameraConfigurationData preset;
    preset.aspectRatio = aspectRatio;
    return preset;
}

CameraConfigurationData Pose(glm::vec3 position, glm::vec3 rotation, float fieldOfView) {
    CameraConfigurationData pose;
    pose.Position = position;
    pose.Rotation = rotation;
    pose.FoV = fieldOfView;
    return pose;
}

// Angles are compared as plain numbers, so 360 does not match 0: expected rotations must be
// written in the range that Blend returns.
void ExpectPose(const CameraConfigurationData& actual, const CameraConfigurationData& expected) {
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(actual.Position[axis], expected.Position[axis], 1e-4) << "position " << axis;
        EXPECT_NEAR(actual.Rotation[axis], expected.Rotation[axis], 1e-4) << "rotation " << axis;
    }
    EXPECT_NEAR(actual.FoV, expected.FoV, 1e-4);
}

// Stands for a null preset pointer where the cases hold list indexes.
constexpr int None = -1;

// One list of presets and one screen ratio, with the choice expected for them.
struct ClosestCase {
    std::string name;
    std::vector<float> ratios;
    float screen;
    float threshold;
    // Indexes into the list; None for no preset.
    int lower;
    // None when a single preset is used as it is; that preset is then in lower, even if it is the
    // wider one.
    int upper;
    // The position of the screen ratio between the two presets, from 0 at lower to 1 at upper; not
    // checked when upper is None.
    float blend;
};

class GetClosestTest : public ::testing::TestWithParam<ClosestCase> {};

TEST_P(GetClosestTest, ChoosesThePresetsThatFrameTheScreen) {
    const auto& param = GetParam();
    std::vector<AspectRatioCameraConfigurationData> presets;
    for (const float ratio : param.ratios) presets.push_back(Preset(ratio));
    // Subtracting the pointers gives an index because GetClosest returns pointers into the list it
    // was given. The list must therefore stay unchanged while the choice is in use.
    const auto indexOf = [&](const AspectRatioCameraConfigurationData* preset) {
        return preset == nullptr ? None : static_cast<int>(preset - presets.data());
    };

    const auto choice = AspectRatioCameraService::GetClosest(presets, param.screen, param.threshold);

    EXPECT_EQ(indexOf(choice.lower), param.lower);
    EXPECT_EQ(indexOf(choice.upper), param.upper);
    if (param.upper != None) {
        EXPECT_NEAR(choice.blend, param.blend, 1e-5);
    }
}

// In the unsorted list, 1.6 lies between 1.5 (index 1) and 1.8 (index 2), and 0.1 / 0.3 gives the
// blend of one third. In the equal distance cases both presets are exactly 0.25 from the screen
// ratio, values a float holds exactly, so they also show that the threshold itself still counts as
// near.
INSTANTIATE_TEST_SUITE_P(
    Presets, GetClosestTest,
    ::testing::Values(ClosestCase{"halfway between two presets", {1.5f, 2.0f}, 1.75f, 0.02f, 0, 1, 0.5f},
                      ClosestCase{"within the threshold of the lower", {1.5f, 2.0f}, 1.51f, 0.02f, 0, None, 0.0f},
                      ClosestCase{"within the threshold of the upper", {1.5f, 2.0f}, 1.99f, 0.02f, 1, None, 0.0f},
                      ClosestCase{"wider than every preset", {1.5f, 2.0f}, 2.4f, 0.02f, 1, None, 0.0f},
                      ClosestCase{"narrower than every preset", {1.5f, 2.0f}, 1.2f, 0.02f, 0, None, 0.0f},
                      ClosestCase{"unsorted list", {2.0f, 1.5f, 1.8f}, 1.6f, 0.02f, 1, 2, 1.0f / 3.0f},
                      ClosestCase{"one preset far away", {2.0f}, 0.5f, 0.02f, 0, None, 0.0f},
                      ClosestCase{"equal distance takes the first listed", {1.25f, 1.75f}, 1.5f, 0.25f, 0, None, 0.0f},
                      ClosestCase{"equal distance listed the other way", {1.75f, 1.25f}, 1.5f, 0.25f, 0, None, 0.0f},
                      ClosestCase{"equal upper ratios take the first listed", {1.5f, 2.0f, 2.0f}, 1.75f, 0.02f, 0, 1, 0.5f},
                      ClosestCase{"equal lower ratios take the last listed", {1.5f, 1.5f, 2.0f}, 1.75f, 0.02f, 1, 2, 0.5f},
                      ClosestCase{"empty list", {}, 1.75f, 0.02f, None, None, 0.0f}),
    TestSupport::NameField{});

// Two poses, a factor and the pose expected between them.
struct BlendCase {
    std::string name;
    CameraConfigurationData lower;
    CameraConfigurationData upper;
    float t;
    CameraConfigurationData expected;
};

class CameraBlendTest : public ::testing::TestWithParam<BlendCase> {};

TEST_P(CameraBlendTest, BlendsEachComponentTheShortWay) {
    const auto& param = GetParam();
    ExpectPose(AspectRatioCameraService::Blend(param.lower, param.upper, param.t), param.expected);
}

// From 350 to 10 the short way is +20 degrees, so halfway is 360, which comes out as 0. From 10 to
// 350 it is -20, and a quarter of that leads to 5. Halfway from -30 to -10 is -20, returned as
// 340, and 370 to 30 counts as 10 to 30, giving 20. Factors outside 0 to 1 are clamped, for the
// field of view as well.
INSTANTIATE_TEST_SUITE_P(
    Poses, CameraBlendTest,
    ::testing::Values(
        BlendCase{"halfway is the mean of every component", Pose({0, 2, -4}, {10, 20, 0}, 40),
                  Pose({2, 4, -8}, {30, 60, 0}, 60), 0.5f, Pose({1, 3, -6}, {20, 40, 0}, 50)},
        BlendCase{"yaw across north turns the short way", Pose({0, 0, 0}, {0, 350, 0}, 60),
                  Pose({0, 0, 0}, {0, 10, 0}, 60), 0.5f, Pose({0, 0, 0}, {0, 0, 0}, 60)},
        BlendCase{"backwards across north", Pose({0, 0, 0}, {10, 0, 0}, 60), Pose({0, 0, 0}, {350, 0, 0}, 60),
                  0.25f, Pose({0, 0, 0}, {5, 0, 0}, 60)},
        BlendCase{"negative angles come out in range", Pose({0, 0, 0}, {0, 0, -30}, 60),
                  Pose({0, 0, 0}, {0, 0, -10}, 60), 0.5f, Pose({0, 0, 0}, {0, 0, 340}, 60)},
        BlendCase{"angles beyond a full turn", Pose({0, 0, 0}, {370, 0, 0}, 60), Pose({0, 0, 0}, {30, 0, 0}, 60),
                  0.5f, Pose({0, 0, 0}, {20, 0, 0}, 60)},
        BlendCase{"factor above one stops at the upper", Pose({0, 0, 0}, {0, 0, 0}, 40),
                  Pose({4, 0, 0}, {0, 90, 0}, 60), 1.5f, Pose({4, 0, 0}, {0, 90, 0}, 60)},
        BlendCase{"factor below zero stops at the lower", Pose({0, 0, 0}, {0, 0, 0}, 40),
                  Pose({4, 0, 0}, {0, 90, 0}, 60), -1.0f, Pose({0, 0, 0}, {0, 0, 0}, 40)}),
    TestSupport::NameField{});

// Presets at 1.5 and 2.0 for each use, two lobby windows, and a window key listed twice.
const char* const CameraConfigJson = R"({
    "CameraConfig": {
        "aspectRatioThreshold": 0.02,
        "throwerCameraData": [
            {"aspectRatio": 1.5, "Position": {"x": 0, "y": 2, "z": -4}, "Rotation": {"x": 10, "y": 350, "z": 0}, "FoV": 40},
            {"aspectRatio": 2.0, "Position": {"x": 0, "y": 4, "z": -8}, "Rotation": {"x": 30, "y": 10, "z": 0}, "FoV": 60}
        ],
        "ballAnimationCameraData": [
            {"aspectRatio": 2.0, "Position": {"x": 1, "y": 1, "z": 1}, "Rotation": {"x": 0, "y": 0, "z": 0}, "FoV": 50}
        ],
        "menuPointsData": [
            {"AnimationTime": 3, "Position": {"x": 1, "y": 0, "z": 0}, "Rotation": {"x": 0, "y": 0, "z": 0}, "FoV": 45},
            {"AnimationTime": 4, "Position": {"x": -1, "y": 0, "z": 0}, "Rotation": {"x": 0, "y": 0, "z": 0}, "FoV": 45}
        ],
        "menuTransitionCameraData": [
            {"windowKey": "Shop", "cameraData": [
                {"aspectRatio": 0.5, "Position": {"x": 5, "y": 0, "z": 0}, "Rotation": {"x": 0, "y": 0, "z": 0}, "FoV": 30}
            ]},
            {"windowKey": "Inventory", "cameraData": [
                {"aspectRatio": 0.5, "Position": {"x": 6, "y": 0, "z": 0}, "Rotation": {"x": 0, "y": 0, "z": 0}, "FoV": 30}
            ]},
            {"windowKey": "Shop", "cameraData": [
                {"aspectRatio": 0.5, "Position": {"x": 7, "y": 0, "z": 0}, "Rotation": {"x": 0, "y": 0, "z": 0}, "FoV": 30}
            ]}
        ]
    }
})";

// Creates the service without initializing it, so that a test can look at the state before
// Initialize.
class AspectRatioCameraServiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterTypes(); }
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        service = std::make_shared<AspectRatioCameraService>(
            AspectRatioCameraService::Environment{ConfigFromJson(CameraConfigJson)});
    }
    void TearDown() override {
        // Tests that deinitialize the service themselves leave nothing to do here.
        if (service->IsInitialized()) service->Deinitialize();
        Engine::PlayerLoop::Reset();
    }

    std::shared_ptr<AspectRatioCameraService> service;
    TestSupport::LogCapture log;
};

TEST_F(AspectRatioCameraServiceTest, InitializeReadsTheNodeAndDeinitializeDropsIt) {
    // Before Initialize the getters answer with null instead of failing.
    EXPECT_EQ(service->GetCameraConfig(), nullptr);
    EXPECT_EQ(service->GetThrowerCameraConfigurationData(), nullptr);

    service->Initialize();
    ASSERT_TRUE(service->IsInitialized());
    const auto config = service->GetCameraConfig();
    ASSERT_NE(config, nullptr);
    ASSERT_EQ(config->throwerCameraData.size(), 2u);
    EXPECT_FLOAT_EQ(config->throwerCameraData[1].aspectRatio, 2.0f);
    EXPECT_FLOAT_EQ(config->throwerCameraData[1].Position.z, -8.0f);
    EXPECT_FLOAT_EQ(config->throwerCameraData[1].FoV, 60.0f);
    ASSERT_EQ(config->menuPointsData.size(), 2u);
    EXPECT_FLOAT_EQ(config->menuPointsData[1].AnimationTime, 4.0f);
    EXPECT_FLOAT_EQ(config->menuPointsData[1].Position.x, -1.0f);
    // The node has no such key, which reads as an empty list and not as an error.
    EXPECT_TRUE(config->pinsCollectorAnimationCameraData.empty());

    service->Deinitialize();
    EXPECT_FALSE(service->IsInitialized());
    EXPECT_EQ(service->GetCameraConfig(), nullptr);
    EXPECT_EQ(service->GetThrowerCameraConfigurationData(), nullptr);
}

TEST_F(AspectRatioCameraServiceTest, ScreenBetweenTwoPresetsGetsANewBlendedPose) {
    service->Initialize();
    // 1750 / 1000 is 1.75, halfway between the presets at 1.5 and 2.0.
    Engine::Screen::SetResolution(1750, 1000);

    const auto pose = service->GetThrowerCameraConfigurationData();

    ASSERT_NE(pose, nullptr);
    // Each value is the mean of the two presets, such as 40 and 60 giving a field of view of 50;
    // the yaw goes from 350 to 10 across north and ends at 0.
    ExpectPose(*pose, Pose({0, 3, -6}, {20, 0, 0}, 50));
    // Comparing addresses shows that the blend was written to a pose of its own and not into a
    // configured preset, which would spoil later requests.
    for (const auto& preset : service->GetCameraConfig()->throwerCameraData) EXPECT_NE(pose.get(), &preset);
}

TEST_F(AspectRatioCameraServiceTest, ScreenNearAPresetGetsTheConfiguredPoseItself) {
    service->Initialize();
    // A ratio of 1.51 is within the 0.02 threshold of the preset at 1.5.
    Engine::Screen::SetResolution(1510, 1000);
    // The addresses are compared, not the values: no copy is made when one preset is enough.
    EXPECT_EQ(service->GetThrowerCameraConfigurationData().get(), &service->GetCameraConfig()->throwerCameraData[0]);

    // The screen is read at every request.
    Engine::Screen::SetResolution(2400, 1000);
    // 2.4 is wider than both presets, so the widest is used without going beyond it.
    EXPECT_EQ(service->GetThrowerCameraConfigurationData().get(), &service->GetCameraConfig()->throwerCameraData[1]);
    EXPECT_EQ(service->GetBallAnimationCameraConfigurationData().get(),
              &service->GetCameraConfig()->ballAnimationCameraData[0]);
}

TEST_F(AspectRatioCameraServiceTest, PoseOutlivesTheServiceThatGaveIt) {
    service->Initialize();
    // Exactly 1.5, so the pose is the configured one and not a blend. It lives in the
    // configuration that Deinitialize drops, and the returned pointer has to keep it alive.
    Engine::Screen::SetResolution(1500, 1000);
    const auto pose = service->GetThrowerCameraConfigurationData();
    service->Deinitialize();

    ASSERT_NE(pose, nullptr);
    EXPECT_FLOAT_EQ(pose->FoV, 40.0f);
}

TEST_F(AspectRatioCameraServiceTest, EmptyPresetListGivesNoPose) {
    // Without this the null below would prove nothing, since an uninitialized service also gives
    // no pose.
    service->Initialize();
    EXPECT_EQ(service->GetPinsCollectorCameraConfigurationData(), nullptr);
}

// A window key and the x position that tells which entry answered.
struct WindowCase {
    std::string name;
    std::string windowKey;
    // 0 for no pose.
    float positionX;
};

// The base fixture is already a gtest Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in Test a second time.
class TransitionCameraTest : public AspectRatioCameraServiceTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(TransitionCameraTest, WindowKeyTakesItsFirstEntry) {
    service->Initialize();
    // The screen size needs no setting here: each entry holds one preset, which is chosen for
    // whatever ratio the screen has.
    const auto pose = service->GetTransitionCameraConfigurationData(GetParam().windowKey);
    // Zero can mark the missing pose because no window entry in the node has its x at 0.
    if (GetParam().positionX == 0.0f) {
        EXPECT_EQ(pose, nullptr);
    } else {
        ASSERT_NE(pose, nullptr);
        EXPECT_FLOAT_EQ(pose->Position.x, GetParam().positionX);
    }
}

// "Shop" is listed twice, with x at 5 and at 7, and the earlier entry wins. Keys must match
// exactly, including case.
INSTANTIATE_TEST_SUITE_P(WindowKeys, TransitionCameraTest,
                         ::testing::Values(WindowCase{"first of two entries", "Shop", 5.0f},
                                           WindowCase{"second window", "Inventory", 6.0f},
                                           WindowCase{"key differs in case", "shop", 0.0f},
                                           WindowCase{"unknown key", "Clubs", 0.0f},
                                           WindowCase{"empty key", "", 0.0f}),
                         TestSupport::NameField{});

}  // namespace
}  // namespace GameTests
