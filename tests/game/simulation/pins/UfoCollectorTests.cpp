/*
 * Sends a saucer over a rack of three pins and checks the sweep at chosen moments: the callback,
 * the camera's poses, the lifting of fallen pins and the return of displaced ones. The fixture
 * loads rack, camera and saucer, links them through a container and freezes the pins. Each test
 * then starts a sweep and steps whole frames to just before and just after an expected event. Both
 * start methods used here run the same kind of sweep, one with a callback and one without.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/data/arenas/PinsLayoutConfig.h"
#include "framework/framehost/TemplateTypeHook.h"
#include "framework/utility/ReflectionUtility.h"
#include "game/framework/injection/DIContainer.h"
#include "game/simulation/PhysicsLayers.h"
#include "game/simulation/SimulationTypes.h"
#include "game/simulation/SceneTypesSupport.h"
#include "game/simulation/camera/GameMainCameraController.h"
#include "game/simulation/pins/PinBase.h"
#include "game/simulation/pins/PinsController.h"
#include "game/simulation/pins/UfoCollectorController.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tween.h"

namespace {

using Engine::Ref;
using Game::PinBase;
using Game::UfoCollectorController;

// The frame counts in the tests are worked out from this value; 2.4 s, for instance, is 144
// frames.
constexpr double UfoFrame = 1.0 / 60.0;

// The shipped saucer and main camera over a rack of three shipped pins on a deck, all found in
// a match context of the test's own. The rack is frozen where the test leaves it, so that what
// moves is what the sweep moves.
class UfoCollectorTest : public ::testing::Test {
protected:
    // The scene types are registered before the hook that is built on their registry, and the hook
    // is installed before any template is loaded. Rack and camera are in the container before the
    // saucer is initialized from it.
    void SetUp() override {
        SimulationTests::RegisterSceneTypes();
        Engine::PlayerLoop::Reset();
        Engine::Templates::SetTypeHook(
            std::make_shared<Halvoran::Engine::TemplateTypeHook>(Halvoran::Utility::ReflectionUtility::Registry()));
        Engine::PlayerLoop::SetFrameTime(UfoFrame);
        Engine::Time::SetFixedDeltaTime(static_cast<float>(UfoFrame));
        Engine::Time::SetTimeScale(1.0F);
        Engine::Tweening::SetTimeScale(1.0F);
        Game::PhysicsLayers::Apply();

        auto deck = Engine::GameObject::Create("Deck");
        // The box is 0.1 high and centred at -0.05, so its top is at y = 0, where the pins stand.
        // It reaches from z = 16.9 to 19.9 and 0.53 to each side.
        deck->GetTransform().SetPosition({0.0F, -0.05F, 18.4F});
        deck->AddComponent<Engine::BoxCollider>()->SetSize({1.06F, 0.1F, 3.0F});

        rack = Instantiate("Game/BowlingPinsController")->GetComponent<Game::PinsController>();
        Game::PinsController::PinList pins;
        std::vector<Game::PinsInfo> layout;
        for (int i = 0; i < 3; ++i) {
            pins.push_back(Instantiate("Bundles/Pins/DefaultPin")->GetComponent<PinBase>());
            Game::PinsInfo info;
            info.groupID = i;
            info.position = {-0.3F + 0.3F * static_cast<float>(i), 0.0F, 18.0F};
            layout.push_back(info);
        }
        rack->FeedPins(pins);
        rack->PositionPins(layout);

        camera = Instantiate("Scenes/MainScene")->GetComponent<Game::GameMainCameraController>();
        ufo = Instantiate("Bundles/PinsCollectors/UFOCollector")->GetComponent<UfoCollectorController>();
        ASSERT_TRUE(rack && camera && ufo);

        auto container = Engine::GameObject::Create("Container")->AddComponent<Dalvo::ProjectDIContainer>();
        container->Register(Shared(rack), context);
        container->Register(Shared(camera), context);
        ufo->Initialize(*container, context);
        Engine::PlayerLoop::RunFrames(1);
        rack->SetPinsRbActive(false);
    }

    void TearDown() override {
        Engine::Templates::SetTypeHook(nullptr);
        Engine::PlayerLoop::Reset();
    }

    // Lets the set-up go on after a failed load, with the loader's own error in the test report
    // and an empty Ref as the result.
    Ref<Engine::GameObject> Instantiate(const std::string& path) {
        const auto loaded = Engine::Templates::Load(path);
        EXPECT_TRUE(loaded) << loaded.error;
        return loaded ? Engine::Templates::Instantiate(*loaded.value, nullptr) : Ref<Engine::GameObject>{};
    }

    template <typename T>
    static std::shared_ptr<T> Shared(const Ref<T>& component) {
        return std::shared_ptr<T>(component->shared_from_this(), component.Get());
    }

    PinBase& Pin(int index) const { return *rack->GetPin(index); }

    // The first pin lies on the deck, the second stands a little off its spot and turned.
    void KnockFirstAndNudgeSecond() {
        // A quarter turn about z lays the pin flat, which is what makes it disposable.
        Pin(0).GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0F), glm::vec3(0.0F, 0.0F, 1.0F)));
        Pin(0).GetTransform().SetPosition({-0.45F, 0.06F, 18.1F});
        // The pin's spot is (0, 0, 18), so it ends up 5 cm away. The turn of 8 degrees is about
        // the vertical axis, so the pin stays upright: moved, but not disposable.
        Pin(1).GetTransform().SetPosition({0.04F, 0.0F, 17.97F});
        Pin(1).GetTransform().SetRotation(glm::angleAxis(glm::radians(8.0F), glm::vec3(0.0F, 1.0F, 0.0F)));
        ASSERT_TRUE(Pin(0).IsDisposable());
        ASSERT_TRUE(Pin(1).IsMoved() && !Pin(1).IsDisposable());
    }

    // Rounds to the nearest frame, so that 0.05 s is three frames even if the division gives
    // slightly less than 3.
    static void Seconds(double seconds) { Engine::PlayerLoop::RunFrames(static_cast<int>(seconds / UfoFrame + 0.5)); }

    static void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance, const char* what) {
        EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
        EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
        EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
    }

    // Only the identity of this object matters as the context; the number in it is not read.
    const std::shared_ptr<int> context = std::make_shared<int>(0);
    Ref<Game::PinsController> rack;
    Ref<Game::GameMainCameraController> camera;
    Ref<UfoCollectorController> ufo;
};

TEST_F(UfoCollectorTest, TheCallbackFiresAt3Point27WhileTheSaucerLeavesAndTheCameraTakesBothPoses) {
    // The frame counts below fit only this value, so the test stops here if the template carries
    // another.
    ASSERT_FLOAT_EQ(ufo->callbackInsert, 3.27F);
    int calls = 0;
    glm::vec3 saucerAtCallback{0.0F};
    ufo->CreateCollectSequence([&] {
        ++calls;
        // Copied inside the callback, because by the time the test can look the saucer may have
        // flown on.
        saucerAtCallback = ufo->GetTransform().Position();
    });
    // After 144 frames the camera should be holding its first pose; the second is checked once the
    // sweep is over.
    Seconds(2.4);
    ExpectNear(camera->Camera->GetTransform().Position(), ufo->startingCamData.cameraStartOffset, 1e-3F,
               "the camera over the rack");
    EXPECT_NEAR(camera->Camera->FieldOfView(), ufo->startingCamData.cameraFOV, 1e-3F);
    // Frame 196 is 196 / 60 = 3.267 s, just short of 3.27. The next frame is 3.283 s, so the
    // callback is pinned to a single frame.
    Engine::PlayerLoop::RunFrames(196 - 144);  // 3.267 s
    EXPECT_EQ(calls, 0);
    Engine::PlayerLoop::RunFrames(1);  // 3.283 s
    EXPECT_EQ(calls, 1);
    // The way out runs toward larger z, so a position between midPos and endPos means the saucer
    // is under way and not yet gone.
    EXPECT_GT(saucerAtCallback.z, ufo->midPos.z) << "the saucer had started to leave";
    EXPECT_LT(saucerAtCallback.z, ufo->endPos.z);
    Seconds(1.0);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ufo->IsSweeping());
    ExpectNear(ufo->GetTransform().Position(), ufo->endPos, 1e-4F, "the saucer at its end");
    ExpectNear(camera->Camera->GetTransform().Position(), ufo->midCamData.cameraStartOffset, 1e-3F,
               "the camera back");
}

TEST_F(UfoCollectorTest, AFallenPinRisesDissolvingAndIsHiddenWhileANudgedOneStandsBackWithItsColliders) {
    KnockFirstAndNudgeSecond();
    // Kept as a copy to compare with later, since the pin itself is about to be lifted.
    const glm::vec3 lying = Pin(0).GetTransform().Position();
    ufo->CreateAnimSequenceButton();
    Seconds(1.5);
    EXPECT_TRUE(ufo->maskRend->Enabled()) << "the mask shows while pins are lifted";
    EXPECT_FALSE(Pin(1).colliders.front()->Enabled()) << "the nudged pin glides without colliders";
    Seconds(1.3);  // 2.8 s: the lift is nearly up
    EXPECT_TRUE(Pin(0).IsShown());
    EXPECT_GT(Pin(0).GetTransform().Position().y, lying.y + 1.8F);
    EXPECT_GT(Pin(0).DissolveValue(), 0.0F) << "dissolving on the way up";
    // Total time is now 186 frames, by which the lifted pin must be hidden, the mask off and the
    // nudged pin free to move again.
    Seconds(0.3);  // 3.1 s
    EXPECT_FALSE(Pin(0).IsShown());
    EXPECT_FALSE(ufo->maskRend->Enabled());

    PinBase& nudged = Pin(1);
    // Dynamic again, it settles on the deck by a fraction of a millimetre.
    ExpectNear(nudged.GetTransform().Position(), nudged.startingPos, 1e-3F, "the nudged pin on its spot");
    EXPECT_FALSE(nudged.IsMoved()) << "and upright as it was stood";
    EXPECT_TRUE(nudged.IsShown());
    for (const auto& collider : nudged.colliders) EXPECT_TRUE(collider->Enabled());
    for (const auto& collider : nudged.headColliders) EXPECT_TRUE(collider->Enabled());
    EXPECT_FALSE(nudged.GetRigidbody()->IsKinematic());
    // This pin was neither fallen nor moved, so the sweep must leave it frozen as the fixture set
    // it.
    EXPECT_TRUE(Pin(2).GetRigidbody()->IsKinematic()) << "the others wait for the next turn";
    EXPECT_TRUE(Pin(2).IsShown());
    // The lists hold pin indices. Pin 2 belongs in neither, and comparing whole lists also rules
    // out duplicates.
    EXPECT_EQ(ufo->liftedPins, std::vector<int>{0});
    EXPECT_EQ(ufo->putBackPins, std::vector<int>{1});
}

// In the first case the earlier sweep is cut off at 1 s, before its callback at 3.27 s, so
// starting the second must pay it. In the second case it has already been paid at 3.5 s and must
// not be paid again. Either way the count is 1.
TEST_F(UfoCollectorTest, ASecondSweepEndsTheFirstPayingWhatItStillOwedOnce) {
    struct Case {
        const char* name;
        double secondAfter;
        int firstCallsAtSecond;
    };
    const Case cases[] = {{"before the first callback", 1.0, 1}, {"after the first callback", 3.5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Seconds(5.0);
        int first = 0;
        int second = 0;
        ufo->CreateCollectSequence([&] { ++first; });
        Seconds(c.secondAfter);
        ufo->CreateCollectSequence([&] { ++second; });
        // No frame runs between the start call and this check, so an owed callback has to be made
        // inside that call.
        EXPECT_EQ(first, c.firstCallsAtSecond);
        ExpectNear(ufo->GetTransform().Position(), ufo->startingPos, 1e-4F, "the second starts from the start");
        // 3.25 s is 195 frames, still before the callback at 3.27 s; three more frames make 3.3 s,
        // just past it.
        Seconds(3.25);
        EXPECT_EQ(second, 0);
        Seconds(0.05);
        EXPECT_EQ(second, 1);
        // Runs the second sweep to 5.3 s. A first sweep left running would have called back about
        // 2.27 s after the second began, so a double payment would show by now.
        Seconds(2.0);
        EXPECT_EQ(first, 1);
        EXPECT_EQ(second, 1);
        ExpectNear(ufo->GetTransform().Position(), ufo->endPos, 1e-4F, "one route flown to its end");
    }
}

}  // namespace
