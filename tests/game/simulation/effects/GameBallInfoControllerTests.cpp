/*
 * Drives the three ball labels through showing, hiding and text changes, advancing the player loop
 * by a set number of frames to look at the animations midway. Most tests build the labels by hand
 * over a small string table, and the last fixture loads the labels template from the resources.
 * SetActive takes the wanted state and whether to animate. An animated hide switches the root
 * object off at its end, so several tests check that a newer call cancels it.
 */
#include "game/simulation/effects/GameBallInfoController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Core.h"
#include "game/simulation/effects/EffectsTestSupport.h"
#include "localization/LocalizationTestSupport.h"
#include "localization/LocalizedTextTestEnvironment.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/engine/TextMesh.h"
#include "support/LogCapture.h"

namespace EffectsTests {
namespace {

using Engine::Ref;
using Game::GameBallInfoController;
using Halvoran::Localization::LocalizedSceneText;

constexpr int FramesPerSecond = 60;

// The labels object as the match loads it: the controller over three labels, with the
// localization the ball's injection context hands it.
struct InfoLabels {
    Ref<Engine::GameObject> root;
    Ref<GameBallInfoController> controller;

    // Stands in for loading and injection: the controller gets its localization and its labels by
    // hand, so infoTexts[i] belongs to ball i.
    static InfoLabels Create() {
        InfoLabels labels;
        labels.root = Engine::GameObject::Create("BowlingBallsInfo");
        labels.controller = labels.root->AddComponent<GameBallInfoController>();
        labels.controller->localization = Core::Localization();
        for (int i = 0; i < 3; ++i) {
            auto label = Engine::GameObject::Create("BallInfo" + std::to_string(i));
            label->GetTransform().SetParent(&labels.root->GetTransform(), false);
            // The TextMesh goes on first, so the localized text added next has a label on its own
            // object to write to.
            label->AddComponent<Engine::TextMesh>();
            labels.controller->infoTexts.push_back(label->AddComponent<LocalizedSceneText>(LocalizationTests::CoreLocalizedTextEnvironment()));
        }
        return labels;
    }

    // The index is not checked here; the tests pass 0 to 2.
    std::string Text(int no) const { return controller->infoTexts[static_cast<std::size_t>(no)]->LabelComponent()->Text(); }
    Engine::Color Color(int no) const {
        return controller->infoTexts[static_cast<std::size_t>(no)]->LabelComponent()->Color();
    }
    // Reads x alone, which stands for the whole scale of a label.
    std::vector<float> Scales() const {
        std::vector<float> scales;
        for (const auto& label : controller->infoTexts) scales.push_back(label->GetGameObject().GetTransform().LocalScale().x);
        return scales;
    }
    bool Shown() const { return root->ActiveSelf(); }
};

// The product is cut to whole frames: 0.4 seconds gives 24 frames and 0.6 gives 36.
void RunSeconds(float seconds) { Engine::PlayerLoop::RunFrames(static_cast<int>(seconds * FramesPerSecond)); }

// The labels' components reach the localization service, so the framework runs for the test
// with a small table (the shipped one is not the subject).
class GameBallInfoControllerTest : public LocalizationTests::LocalizationTest {
protected:
    // Boot has to come before Create, which takes the localization service from Core. The frame at
    // the end lets the new components start before a test uses them.
    void SetUp() override {
        LocalizationTest::SetUp();
        Boot(std::string(R"({"languages": )") + LocalizationTests::ShippedLanguages +
             R"(, "languageTranslationsCollection": {"english": {"heavyType": "Heavy", "fastType": "Fast",
                 "ballLvl": "Ball level {0}"}}})");
        labels = InfoLabels::Create();
        Engine::PlayerLoop::RunFrame();
    }
    InfoLabels labels;
};

TEST_F(GameBallInfoControllerTest, ShowingPopsTheLabelsInTogetherAfterTheDelay) {
    // Hides without animation, so the test begins hidden and no earlier animation is still
    // running.
    labels.controller->SetActive(false, false);
    ASSERT_FALSE(labels.Shown());

    labels.controller->SetActive(true, true);
    EXPECT_TRUE(labels.Shown()) << "the object is shown at once";
    // The labels are set to zero in the same call that shows the object, so they do not flash at
    // full size before the delay.
    EXPECT_EQ(labels.Scales(), std::vector<float>(3, 0.0F));
    RunSeconds(0.4F);
    EXPECT_EQ(labels.Scales(), std::vector<float>(3, 0.0F)) << "nothing grows before the show delay";
    RunSeconds(0.6F);
    // Taken 1.0 second after the call, with 0.4 seconds already known to lie within the delay. The
    // exact size is left open; what counts is that growth has begun and is equal for all three.
    const auto growing = labels.Scales();
    EXPECT_GT(growing[0], 0.0F);
    EXPECT_EQ(growing, std::vector<float>(3, growing[0])) << "the labels grow together";
    RunSeconds(0.6F);
    EXPECT_EQ(labels.Scales(), std::vector<float>(3, 1.0F));
    EXPECT_TRUE(labels.Shown());
}

TEST_F(GameBallInfoControllerTest, HidingShrinksTheLabelsAndThenHidesTheObject) {
    labels.controller->SetActive(true, false);
    labels.controller->SetActive(false, true);
    // Looks at 0.3 seconds, when the object must still be active, and then at 0.7, when the hide
    // must be over.
    RunSeconds(0.3F);
    EXPECT_TRUE(labels.Shown()) << "the object stays while the labels shrink";
    RunSeconds(0.4F);
    EXPECT_FALSE(labels.Shown());
    EXPECT_EQ(labels.Scales(), std::vector<float>(3, 0.0F));
}

TEST_F(GameBallInfoControllerTest, AShowDuringAHideWins) {
    labels.controller->SetActive(true, false);
    labels.controller->SetActive(false, true);
    // The hide is still running at this point, since the test above finds the object active even
    // after 0.3 seconds.
    RunSeconds(0.2F);
    labels.controller->SetActive(true, true);
    // Long enough for the cancelled hide to have ended, by 0.7 seconds, and for the new show to
    // finish, by 1.6. A leftover step would have switched the object off by now.
    RunSeconds(2.0F);
    EXPECT_TRUE(labels.Shown()) << "the hide that was cut short never hides the object";
    EXPECT_EQ(labels.Scales(), std::vector<float>(3, 1.0F));
}

TEST_F(GameBallInfoControllerTest, AnImmediateShowStopsARunningHideAndShowsFullSizeLabels) {
    labels.controller->Initialize();
    RunSeconds(1.0F);
    ASSERT_FALSE(labels.Shown());

    // Starts a hide on an object that is already hidden, so the immediate show below has something
    // to stop.
    labels.controller->SetActive(false, true);
    labels.controller->SetActive(true, false);
    EXPECT_TRUE(labels.Shown());
    EXPECT_EQ(labels.Scales(), std::vector<float>(3, 1.0F));
    // Gives a hide that was not stopped time to finish, which would show up as a hidden object or
    // shrunken labels.
    RunSeconds(1.0F);
    EXPECT_TRUE(labels.Shown());
    EXPECT_EQ(labels.Scales(), std::vector<float>(3, 1.0F));
}

TEST_F(GameBallInfoControllerTest, InitializeEmptiesTheLabelsAndHidesThem) {
    // Puts text on a label first, otherwise finding it empty after Initialize would prove nothing.
    labels.controller->SetBallInfo(0, "heavyType", 1, Engine::Color::White());
    labels.controller->SetActive(true, false);
    labels.controller->Initialize();
    EXPECT_EQ(labels.Text(0), "");
    EXPECT_TRUE(labels.Shown()) << "hidden with the animation, not at once";
    RunSeconds(1.0F);
    EXPECT_FALSE(labels.Shown());
}

TEST_F(GameBallInfoControllerTest, ABallWithoutALabelIsLoggedAndChangesNothing) {
    TestSupport::LogCapture log;
    // With three labels the valid indices are 0 to 2, so 3 is the first one past the end and -1
    // the first below. Each call must log one error.
    labels.controller->SetBallInfo(3, "heavyType", 1, Engine::Color::White());
    labels.controller->SetBallInfo(-1, "heavyType", 1, Engine::Color::White());
    EXPECT_EQ(log.Count(Engine::LogType::Error, "GameBallInfoController: no label for ball"), 2);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(labels.Text(i), "");
}

TEST_F(GameBallInfoControllerTest, ALabelShowsTheTypeAndTheLevelInTheBallsColour) {
    const Engine::Color red(1.0F, 0.0F, 0.0F, 1.0F);
    labels.controller->SetBallInfo(1, "fastType", 1, red);
    // The first line is the translated type and the second is "Ball level {0}" with the number
    // filled in. The level appears as passed, whereas GameBallInfoPaneElement adds one to it.
    EXPECT_EQ(labels.Text(1), "Fast\nBall level 1");
    EXPECT_EQ(labels.Color(1), red);
    EXPECT_EQ(labels.Text(0), "") << "only the ball's own label changes";

    // The second call replaces both lines instead of adding to them.
    labels.controller->SetBallInfo(1, "heavyType", 4, Engine::Color::White());
    EXPECT_EQ(labels.Text(1), "Heavy\nBall level 4");
}

// A ball whose context has no localization still names its type, by the key.
TEST_F(GameBallInfoControllerTest, WithoutALocalizationTheKeysShowThemselves) {
    labels.controller->localization = nullptr;
    labels.controller->SetBallInfo(0, "heavyType", 2, Engine::Color::White());
    // The level 2 does not appear, because the bare key has no {0} to put it in.
    EXPECT_EQ(labels.Text(0), std::string("heavyType\n") + GameBallInfoController::BallLevelKey);
}

// The shipped labels template, with the shipped resources and the scene types.
class BallLabelsContentTest : public GameBallInfoControllerTest {
protected:
    // The base class boots with the test's own strings first; the root folder is changed after
    // that, so "Heavy" below still comes from the small table. The types are registered before the
    // hook is made from the registry.
    void SetUp() override {
        GameBallInfoControllerTest::SetUp();
        Engine::Resources::SetRootFolder({});
        RegisterSceneTypes();
        Engine::Templates::SetTypeHook(
            std::make_shared<Halvoran::Engine::TemplateTypeHook>(Halvoran::Utility::ReflectionUtility::Registry()));
    }
    void TearDown() override {
        Engine::Templates::SetTypeHook(nullptr);
        GameBallInfoControllerTest::TearDown();
    }
};

TEST_F(BallLabelsContentTest, TheShippedLabelsStandOneOverEachChooseSpot) {
    const auto loaded = Engine::Templates::Load("Game/BowlingBallsInfo");
    ASSERT_TRUE(loaded) << loaded.error;
    TestSupport::LogCapture log;
    auto info = Engine::Templates::Instantiate(*loaded.value);
    auto controller = info->GetComponent<GameBallInfoController>();
    ASSERT_TRUE(controller);
    ASSERT_EQ(controller->infoTexts.size(), 3U);
    // Each label must lie to the right of the one before it. The starting value also requires the
    // first label to be to the right of x = -1.
    float lastX = -1.0F;
    for (const auto& label : controller->infoTexts) {
        // Stops on an unset entry, because the lines below go through the label.
        ASSERT_TRUE(label);
        EXPECT_TRUE(label->LabelComponent());
        const float x = label->GetGameObject().GetTransform().Position().x;
        EXPECT_GT(x, lastX) << "ball index 0 is the leftmost spot";
        lastX = x;
    }
    // The localization is set by hand here as well, and before SetBallInfo, which would otherwise
    // show the keys.
    controller->localization = Core::Localization();
    controller->Initialize();
    // Has to follow Initialize, which empties the labels. The text set while the hide is running
    // must still be there once the object is hidden.
    controller->SetBallInfo(0, "heavyType", 1, Engine::Color::White());
    RunSeconds(1.0F);
    EXPECT_FALSE(info->ActiveSelf());
    EXPECT_EQ(controller->infoTexts[0]->LabelComponent()->Text(), "Heavy\nBall level 1");
    // The capture began before Instantiate, so this also covers errors logged while the template
    // was being built.
    EXPECT_EQ(log.Messages(Engine::LogType::Error), std::vector<std::string>{});
}

}  // namespace
}  // namespace EffectsTests
