/*
 * Drives two overlay windows through fixtures built on OverlayWindowTest: the forced-click window,
 * whose fade hole has to follow a target for a set number of frames, and the in-match settings
 * window, whose switches write through to the audio and haptics services. Each fixture loads its
 * window in SetUp and releases it before the base tears down. A test shows the window, moves the
 * target or clicks a button, runs frames with Frames or Settle, and then reads the view, the
 * services or the events recorded on the bus.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include <glm/vec3.hpp>

#include "audio/AudioTypes.h"
#include "audio/service/AudioService.h"
#include "data/DataTypes.h"
#include "data/saving/SavingTypes.h"
#include "data/service/DataService.h"
#include "framework/facade/audio/IAudioService.h"
#include "framework/serialization/json/Json.h"
#include "game/data/events/ProjectEvents.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/tutorial/TutorialStepData.h"
#include "game/match/OverlayWindowTestSupport.h"
#include "support/CaseNames.h"
#include "game/match/hud/ForceClickWindow.h"
#include "game/match/hud/GameplaySettingsWindow.h"
#include "game/services/HapticsControllerService.h"
#include "platform/android/plugins/HapticsPlugin.h"
#include "ui/widgets/tutorial/ConfigurableScreenFade.h"

namespace OverlayWindowTests::Settings {
namespace {

using Game::ForceClickWindow;
using Game::GameModeNames;
using Game::GameplaySettingsWindow;
using Halvoran::Audio::SoundType;

// ---- forced click ----

class ForceClickTest : public OverlayWindowTest {
protected:
    void SetUp() override {
        OverlayWindowTest::SetUp();
        window = Load<ForceClickWindow>();
        ASSERT_TRUE(window);
        target = AddRect(window->GetGameObject(), "MenuButton", {200.0F, 100.0F});
        // Taken once, so MoveTarget always counts from this spot and moves do not add up: moving
        // by 100 and then by 200 leaves the target at 200, not 300.
        placed = target->Position();
    }
    void TearDown() override {
        // Released first, so the test's own pointer does not keep the window alive through the
        // base's tear-down.
        window.reset();
        OverlayWindowTest::TearDown();
    }

    // The hole's frame follows the target while the window applies the step again.
    float FrameX() const { return window->view.screenFade->frame->Position().x; }
    // Moves the target x across the screen from where it was placed (on the window's own spot, the
    // target being its child), so the frame's expected place is its place at show plus x.
    void MoveTarget(float x) { target->SetPosition(placed + glm::vec3(x, 0.0F, 0.0F)); }

    // The steps built here differ only in the count: 0 applies the overlay once, and a negative
    // number reapplies it every frame until the window hides.
    static Game::MenuTutorialStepData StepWithFrames(std::int32_t frames) {
        Game::MenuTutorialStepData step;
        step.ScreenFade = true;
        step.forceLateFrameFadeFrames = frames;
        return step;
    }

    std::shared_ptr<ForceClickWindow> window;
    Ref<Engine::UI::RectTransform> target;
    glm::vec3 placed{};
};

// Reads the step from JSON instead of using StepWithFrames, so the key's spelling is tested
// together with the behaviour.
TEST_F(ForceClickTest, TheStepsStoredFrameCountReappliesTheOverlayInTheFramesAfterShow) {
    // The shipped menu steps carry the count under forceLateFrameFadeFrames.
    const auto step = Halvoran::Serialization::Json::Json::DeserializeFromString<Game::MenuTutorialStepData>(
        R"({"ID": "MenuShop", "ScreenFade": true, "forceLateFrameFadeFrames": 3})");
    ASSERT_TRUE(step);
    // Fatal, because a key that did not bind would otherwise show up below as a frame that failed
    // to follow.
    ASSERT_EQ(step->forceLateFrameFadeFrames, 3);
    window->Show(*step, target);
    // The place after the first application is the zero point for all the distances below.
    const float shownAt = FrameX();
    for (int frame = 1; frame <= 3; ++frame) {
        // The target moves before the frame runs, so each frame has a new place to pick up: 100,
        // 200, then 300.
        MoveTarget(100.0F * static_cast<float>(frame));
        Frames(1);
        EXPECT_NEAR(FrameX(), shownAt + 100.0F * static_cast<float>(frame), 1e-3F) << "frame " << frame;
    }
    // The count of 3 is used up, so with the target at 900 the hole stays at the 300 of the third
    // frame.
    MoveTarget(900.0F);
    Frames(1);
    EXPECT_NEAR(FrameX(), shownAt + 300.0F, 1e-3F) << "the fourth frame leaves it";
    EXPECT_FALSE(window->IsReapplying());
}

TEST_F(ForceClickTest, ANegativeFrameCountReappliesEveryFrameUntilTheWindowHides) {
    window->Show(StepWithFrames(-1), target);
    Settle();
    MoveTarget(250.0F);
    Frames(1);
    // No expected place is checked for this value; it is what the frame must still read once the
    // window has hidden.
    const float followed = FrameX();
    EXPECT_TRUE(window->IsReapplying());
    window->Hide();
    Settle();
    EXPECT_FALSE(window->IsReapplying());
    // The target goes 500 units away from where the frame last followed it, so a single further
    // reapply would be seen.
    MoveTarget(-250.0F);
    Frames(2);
    EXPECT_FLOAT_EQ(FrameX(), followed);
}

TEST_F(ForceClickTest, NoFrameCountAppliesOnceAndTheSkipFiresTheEvent) {
    const auto skips = bus.Record<Game::MenuTutorialForceSkipEvent>();
    window->Show(StepWithFrames(0), target);
    // Checked before any frame has run: a count of 0 never starts the reapplying.
    EXPECT_FALSE(window->IsReapplying());
    Settle();
    EXPECT_TRUE(window->view.skipButton->ActiveSelf());
    EXPECT_FLOAT_EQ(window->view.screenFade->fadeCanvasGroup->Alpha(), 1.0F);
    Click(window->GetGameObject(), ForceClickWindow::SkipButtonName);
    EXPECT_EQ(skips->size(), 1u);

    // Hiding the fade takes away its look and the skip button but not its block: alpha falls to 0
    // while raycasts are still caught. The block ends with the separate SetFadeInteractability
    // call.
    window->HideFadeAndKeepInputBlocking();
    Settle();
    EXPECT_FLOAT_EQ(window->view.screenFade->fadeCanvasGroup->Alpha(), 0.0F);
    EXPECT_TRUE(window->view.screenFade->fadeCanvasGroup->BlocksRaycasts());
    EXPECT_FALSE(window->view.skipButton->ActiveSelf());
    window->SetFadeInteractability(false);
    EXPECT_FALSE(window->view.screenFade->fadeCanvasGroup->BlocksRaycasts());
}

// ---- in-match settings ----

// The settings over the running audio service and a haptics service on the player data, both in
// the project's context, with a match of the case's mode named by the contexts holder.
class SettingsTest : public OverlayWindowTest {
protected:
    // The leading comma joins the empty audio node to the text of the data node.
    std::string ExtraNodes() const override { return GameTests::DataNode() + R"(, "audio": {})"; }

    void AddServices() override {
        OverlayWindowTest::AddServices();
        // The types go into the registry that ReflectionUtility hands out, the services into the
        // fixture's own registry_.
        auto& global = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::Data::RegisterDataTypes(global);
        Halvoran::Data::RegisterSavingTypes(global);
        Halvoran::Audio::RegisterAudioTypes(global);
        registry_.Add<Halvoran::Data::DataService>();
        registry_.Add<Halvoran::Audio::AudioService>();
    }

    void SetUp() override {
        // Installed before the base set-up and the haptics service, so the device is there when
        // they start; TearDown removes it last.
        device = Android::Plugins::HapticsPlugin::Install();
        OverlayWindowTest::SetUp();
        // The bus callback captures this fixture, so the service must not be used after the
        // fixture is gone.
        haptics = std::make_shared<Game::HapticsControllerService>(Game::HapticsControllerService::Environment{
            .dataService = Core::Data(), .frameHost = Core::FrameHost(), .projectBus = [this] { return &bus.bus; }});
        haptics->Initialize();
        // Both services are registered before the window is loaded, so they can already be
        // resolved at that point.
        container->Register(Core::Audio());
        container->Register(haptics);
        window = Load<GameplaySettingsWindow>();
        ASSERT_TRUE(window);
    }

    // Undoes SetUp from the window back to the plugin. gtest calls it even when SetUp stopped
    // early, so haptics may still be null here.
    void TearDown() override {
        window.reset();
        if (haptics) haptics->Deinitialize();
        haptics.reset();
        OverlayWindowTest::TearDown();
        Android::Plugins::HapticsPlugin::Uninstall();
    }

    // A running match of that mode.
    void InMatch(GameModeNames mode) {
        // The holder is registered without a context and points to the match context; the state
        // carrying the mode is registered under that context.
        auto holder = std::make_shared<Game::GameplayContextsHolder>();
        holder->GameContext = MatchContext();
        container->Register(holder);
        auto state = std::make_shared<Game::GameplayStateData>();
        state->gameMode = mode;
        container->Register(state, MatchContext());
    }

    void ShowSettings() {
        window->Show();
        Settle();
    }

    bool ExitShown() const { return window->view.exitButton->ActiveSelf(); }

    std::shared_ptr<Android::Plugins::HapticsPlugin> device;
    std::shared_ptr<Game::HapticsControllerService> haptics;
    std::shared_ptr<GameplaySettingsWindow> window;
};

struct ModeCase {
    std::string name;
    GameModeNames mode;
    bool exitShown;
};

// gtest finds this by argument-dependent lookup, so it stays in the struct's namespace; without it
// a failure would print the raw bytes.
void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.name; }

// Uses WithParamInterface because SettingsTest already derives from ::testing::Test, and
// TestWithParam would bring in a second copy.
class ExitByModeTest : public SettingsTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ExitByModeTest, OnlyAPracticeOrLocalMatchOffersTheWayOut) {
    InMatch(GetParam().mode);
    ShowSettings();
    EXPECT_EQ(ExitShown(), GetParam().exitShown);
}

INSTANTIATE_TEST_SUITE_P(Modes, ExitByModeTest,
                         ::testing::Values(ModeCase{"Practice", GameModeNames::Practice, true},
                                           ModeCase{"LocalPVP", GameModeNames::LocalPVP, true},
                                           ModeCase{"Standard", GameModeNames::Standard, false},
                                           ModeCase{"Skillshot", GameModeNames::Skillshot, false},
                                           ModeCase{"FriendlyBattle", GameModeNames::FriendlyBattle, false},
                                           ModeCase{"Tutorial", GameModeNames::Tutorial, false}),
                         TestSupport::NameField());

TEST_F(SettingsTest, WithoutAMatchTheExitButtonKeepsItsState) {
    // Switched on by hand, so the result does not depend on the template's state and a hide during
    // Show would be noticed.
    window->view.SetExitButtonActive(true);
    ShowSettings();
    EXPECT_TRUE(ExitShown());
}

TEST_F(SettingsTest, TheSwitchesShowAndChangeTheStoredSettingsAtOnce) {
    const auto saves = bus.Record<Game::DataSaveAllRequestEvent>();
    const auto audio = Core::Audio();
    // Muted before the window shows, so the two sound switches start differently. A switch reads
    // on when its sound is not muted.
    audio->SetMute(true, SoundType::Music);
    ShowSettings();
    EXPECT_TRUE(window->view.sfxToggle->IsOn());
    EXPECT_FALSE(window->view.musicToggle->IsOn());
    // Compared with the service, so the test does not depend on the stored default.
    EXPECT_EQ(window->view.vibrationsToggle->IsOn(), haptics->HapticsEnabled());

    // No frames run between a click and its checks: the service and the switch must both have
    // changed within the click.
    Click(window->GetGameObject(), GameplaySettingsWindow::SfxButtonName);
    EXPECT_TRUE(audio->IsMuted(SoundType::Sfx));
    EXPECT_FALSE(window->view.sfxToggle->IsOn());
    Click(window->GetGameObject(), GameplaySettingsWindow::MusicButtonName);
    EXPECT_FALSE(audio->IsMuted(SoundType::Music));
    EXPECT_TRUE(window->view.musicToggle->IsOn());

    const bool vibrations = haptics->HapticsEnabled();
    Click(window->GetGameObject(), GameplaySettingsWindow::VibrationsButtonName);
    EXPECT_EQ(haptics->HapticsEnabled(), !vibrations);
    EXPECT_EQ(window->view.vibrationsToggle->IsOn(), !vibrations);
    // The recording covers all three clicks, so a save request from each switch would give 3 here.
    EXPECT_EQ(saves->size(), 1u) << "a vibration switch asks for a save of all player data";
}

TEST_F(SettingsTest, LeavingTheMatchAsksForTheWayBackAndLeavesTheWindowAsItIs) {
    const auto endRequests = bus.Record<Game::EndGameRequestEvent>();
    InMatch(GameModeNames::Practice);
    ShowSettings();
    Click(window->GetGameObject(), GameplaySettingsWindow::ExitButtonName);
    Settle();
    EXPECT_EQ(endRequests->size(), 1u);
    // Checked after Settle, so a hide started by the click would have had time to run.
    EXPECT_TRUE(window->IsVisible());
}

}  // namespace
}  // namespace OverlayWindowTests::Settings
