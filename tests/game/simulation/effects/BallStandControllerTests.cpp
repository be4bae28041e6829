/*
 * Runs the ball rack and the controller that hides renderers against an initialized project
 * container. Fill calls put instances of a parsed ball template under the rack's slot transforms,
 * and the tests then inspect the meshes, names and rotations found there. Both controllers
 * register themselves in the container when added, the newest replacing the one before, so the
 * container has to be set up first. Destroyed objects are given a frame to go before anything is
 * counted.
 */
#include "game/simulation/effects/BallStandController.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/framework/injection/DIContainer.h"
#include "game/simulation/effects/AccuracyObjectHideController.h"
#include "game/simulation/effects/EffectsTestSupport.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SpriteRenderer.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"

namespace EffectsTests {
namespace {

using Engine::Ref;
using Engine::Renderer;
using Game::AccuracyObjectHideController;
using Game::BallStandController;

// A ball model as the factory hands it: a mesh with its renderer, and a smaller mesh inside.
constexpr const char* BallModel = R"({"objects": [{"name": "Ball", "components": [{"type": "Engine.Renderer"}],
    "children": [{"name": "Logo", "components": [{"type": "Engine.Renderer"}]}]}]})";

// The project's container, made and initialized for the test.
class ProjectContainerTest : public EffectsSceneTest {
protected:
    // The base class resets the engine, so its SetUp must run before the container's object is
    // created. Initialize then makes this container the one that Instance returns, which is
    // checked before a controller is added.
    void SetUp() override {
        EffectsSceneTest::SetUp();
        auto object = Engine::GameObject::Create("ProjectDIContainer");
        container = object->AddComponent<Dalvo::ProjectDIContainer>();
        container->Initialize();
        ASSERT_EQ(Dalvo::ProjectDIContainer::Instance(), container.Get());
    }
    // Deinitializes while the container's object still exists, as the base class resets the engine
    // afterwards. The check covers a SetUp that stopped early, because GoogleTest runs TearDown
    // even then.
    void TearDown() override {
        if (container) container->Deinitialize();
        EffectsSceneTest::TearDown();
    }

    // Gives a plain pointer for comparing with Ref::Get; it is null once the registered controller
    // has taken itself out.
    template <typename T>
    T* Registered() const {
        return container->GetReference<T>().get();
    }

    // Of two registered in turn, the older one going leaves the newer registered, and the newer
    // one going takes itself out.
    template <typename T>
    void ExpectOnlyTheRegisteredOneTakesItselfOut(const Ref<T>& older, const Ref<T>& newer) {
        // The older one has to go first. If its teardown cleared the entry without checking whose
        // it is, the newer one would be lost here.
        Engine::Object::Destroy(&older->GetGameObject());
        Engine::PlayerLoop::RunFrame();
        EXPECT_EQ(Registered<T>(), newer.Get());

        // Both objects are gone after this call, so a caller must not use either reference again.
        Engine::Object::Destroy(&newer->GetGameObject());
        Engine::PlayerLoop::RunFrame();
        EXPECT_EQ(Registered<T>(), nullptr) << "the registered one takes itself out";
    }

    Ref<Dalvo::ProjectDIContainer> container;
};

class BallStandControllerTest : public ProjectContainerTest {
protected:
    void SetUp() override {
        ProjectContainerTest::SetUp();
        ball = Parse("Tests/BallModel", BallModel);
        other = Parse("Tests/OtherBallModel", R"({"objects": [{"name": "Other", "components": [{"type": "Engine.Renderer"}]}]})");
        auto rack = Engine::GameObject::Create("Rack");
        stand = rack->AddComponent<BallStandController>();
        // Each list receives its right slot and then its left one, so index 0 is right and index 1
        // is left throughout these tests. That makes six slots on the rack, two for each list.
        for (auto* slots : {&stand->heavyBallTrs, &stand->fastBallTrs, &stand->accuracyBallTrs})
            for (const char* side : {"R", "L"}) {
                auto slot = Child(*rack, std::string("Slot") + side);
                // The rack's own look sits on the slot; it is not a ball.
                slot->AddComponent<Renderer>();
                slots->push_back(Ref<Engine::Transform>::From(&slot->GetTransform()));
            }
    }

    // The balls' meshes under the slot (the slot's own renderer left out).
    static std::vector<Ref<Renderer>> BallMeshes(const Ref<Engine::Transform>& slot) {
        std::vector<Ref<Renderer>> meshes;
        // The search starts at the slot itself and includes inactive objects, so the slot's own
        // renderer is found as well and is dropped by comparing object addresses.
        for (auto& renderer : slot->GetGameObject().GetComponentsInChildren<Renderer>(true))
            if (&renderer->GetGameObject() != &slot->GetGameObject()) meshes.push_back(renderer);
        return meshes;
    }

    // Looks at direct children only: one name for each ball standing in the slot, taken from the
    // template's root object. The Logo inside a ball is not counted.
    static std::vector<std::string> BallNames(const Ref<Engine::Transform>& slot) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < slot->ChildCount(); ++i) names.push_back(slot->GetChild(i).GetGameObject().Name());
        return names;
    }

    std::shared_ptr<const Engine::ObjectTemplate> ball;
    std::shared_ptr<const Engine::ObjectTemplate> other;
    Ref<BallStandController> stand;
};

// One fill method with the list it should touch and the result expected for each of its two slots.
struct FillCase {
    const char* name;
    // A pointer to a member function fits in here and is called with the stand as its first
    // argument, so all nine fill methods share one test body.
    std::function<void(BallStandController&, const BallStandController::BallTemplate&)> fill;
    // A pointer to member, because the cases are built before a stand exists; the test applies it
    // to its own stand.
    BallStandController::Slots BallStandController::*slots;
    std::vector<bool> filled;  // right slot, left slot
    bool blocked;              // shadows and light probes off
};

class BallStandFillTest : public BallStandControllerTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(BallStandFillTest, FillsItsSlotsOfTheType) {
    const FillCase& fill = GetParam();
    // No frame is run afterwards: the new balls are expected under their slots as soon as the call
    // returns.
    fill.fill(*stand, ball);
    const auto& slots = (*stand).*fill.slots;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const auto meshes = BallMeshes(slots[i]);
        if (!fill.filled[i]) {
            EXPECT_TRUE(meshes.empty()) << "slot " << i;
            continue;
        }
        // Two meshes make one ball, the Ball object and the Logo inside it. Four would mean that
        // the slot was filled twice.
        ASSERT_EQ(meshes.size(), 2U) << "slot " << i;
        for (const auto& mesh : meshes) {
            // A fill of one side leaves the renderers at On and BlendProbes. Checking the Logo too
            // shows that blocking reaches the nested meshes and not just the root.
            EXPECT_EQ(mesh->ShadowCasting(), fill.blocked ? Engine::ShadowCastingMode::Off : Engine::ShadowCastingMode::On);
            EXPECT_EQ(mesh->LightProbes(), fill.blocked ? Engine::LightProbeUsage::Off : Engine::LightProbeUsage::BlendProbes);
        }
        // BallMeshes leaves this renderer out, so it is checked separately: blocking must stop at
        // the ball and not climb to the slot.
        EXPECT_EQ(slots[i]->GetGameObject().GetComponent<Renderer>()->ShadowCasting(), Engine::ShadowCastingMode::On)
            << "the slot's own look is left alone";
    }
    // Goes through the other two lists, where a ball would mean that a fill method is wired to the
    // wrong type.
    for (BallStandController::Slots BallStandController::*type :
         {&BallStandController::heavyBallTrs, &BallStandController::fastBallTrs, &BallStandController::accuracyBallTrs}) {
        if (type == fill.slots) continue;
        for (const auto& slot : (*stand).*type) EXPECT_TRUE(BallMeshes(slot).empty()) << "another type's slot got a ball";
    }
}

using Stand = BallStandController;
// The methods that fill both slots turn shadows and light probes off, while those for one side do
// not. For example, "heavy left" expects nothing at index 0 and, at index 1, a ball whose
// rendering settings are untouched.
INSTANTIATE_TEST_SUITE_P(
    Fills, BallStandFillTest,
    ::testing::Values(FillCase{"heavy all", &Stand::FillHeavyAll, &Stand::heavyBallTrs, {true, true}, true},
                      FillCase{"fast all", &Stand::FillFastAll, &Stand::fastBallTrs, {true, true}, true},
                      FillCase{"accuracy all", &Stand::FillAccuracyAll, &Stand::accuracyBallTrs, {true, true}, true},
                      FillCase{"heavy left", &Stand::FillHeavyL, &Stand::heavyBallTrs, {false, true}, false},
                      FillCase{"fast left", &Stand::FillFastL, &Stand::fastBallTrs, {false, true}, false},
                      FillCase{"accuracy left", &Stand::FillAccuracyL, &Stand::accuracyBallTrs, {false, true}, false},
                      FillCase{"heavy right", &Stand::FillHeavyR, &Stand::heavyBallTrs, {true, false}, false},
                      FillCase{"fast right", &Stand::FillFastR, &Stand::fastBallTrs, {true, false}, false},
                      FillCase{"accuracy right", &Stand::FillAccuracyR, &Stand::accuracyBallTrs, {true, false}, false}),
    TestSupport::NameField{});

TEST_F(BallStandControllerTest, ASlotThatHoldsABallGetsItReplacedNotDoubled) {
    stand->FillHeavyR(ball);
    Engine::PlayerLoop::RunFrame();
    stand->FillHeavyR(other);
    // Without this frame the replaced ball might still be a child of the slot and be counted next
    // to the new one.
    Engine::PlayerLoop::RunFrame();
    EXPECT_EQ(BallNames(stand->heavyBallTrs[0]), std::vector<std::string>{"Other"});
    // Filling with the template already standing there also ends with one ball, so repeated calls
    // do not pile up.
    stand->FillHeavyR(other);
    Engine::PlayerLoop::RunFrame();
    EXPECT_EQ(BallNames(stand->heavyBallTrs[0]).size(), 1U);
}

TEST_F(BallStandControllerTest, ABallStandsAtItsSlotTurnedAtRandom) {
    stand->FillHeavyAll(ball);
    const auto& right = stand->heavyBallTrs[0]->GetChild(0);
    const auto& left = stand->heavyBallTrs[1]->GetChild(0);
    // The position is local, so zero means the ball stands exactly on its slot, wherever the rack
    // is.
    EXPECT_EQ(right.LocalPosition(), glm::vec3(0.0F));
    // A quaternion has to have length 1 to be a pure rotation; the tolerance allows for float
    // rounding.
    EXPECT_NEAR(glm::length(glm::vec4(right.LocalRotation().x, right.LocalRotation().y, right.LocalRotation().z,
                                      right.LocalRotation().w)),
                1.0F, 1e-5F);
    // Random rotations could in theory coincide, but the fixture seeds the random source with 7,
    // so the outcome repeats from run to run.
    EXPECT_NE(right.LocalRotation(), left.LocalRotation()) << "each ball is turned its own way";
    // glm takes w first, so this is the identity, meaning no turn at all.
    EXPECT_NE(right.LocalRotation(), glm::quat(1.0F, 0.0F, 0.0F, 0.0F));
}

TEST_F(BallStandControllerTest, NoTemplateOrAMissingSlotIsLoggedAndLeavesTheRackAsItWas) {
    // Puts balls in the fast slots first, so that a failed fill which cleared its slots would be
    // noticed.
    stand->FillFastAll(ball);
    // Leaves the right slot at index 0 and removes the left one, so FillAccuracyL asks for index 1
    // and finds nothing.
    stand->accuracyBallTrs.resize(1);
    TestSupport::LogCapture log;
    stand->FillFastAll(nullptr);
    stand->FillAccuracyL(ball);
    Engine::PlayerLoop::RunFrame();
    // One call gives two errors, one for each slot that FillFastAll tries. FillAccuracyL has a
    // template and adds none to this count.
    EXPECT_EQ(log.Count(Engine::LogType::Error, "BallStandController: no ball template"), 2);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "BallStandController: the rack has no slot 1"), 1);
    EXPECT_EQ(BallMeshes(stand->fastBallTrs[0]).size(), 2U) << "the ball it held stays";
    // A ball meant for the missing left slot must not end up in the right one instead.
    EXPECT_TRUE(BallMeshes(stand->accuracyBallTrs[0]).empty());
}

TEST_F(BallStandControllerTest, TheNewestRackIsTheRegisteredOneAndAnOlderOneGoingLeavesIt) {
    EXPECT_EQ(Registered<BallStandController>(), stand.Get());
    // The new rack replaces the fixture's one in the container without a frame being run in
    // between.
    auto newer = Engine::GameObject::Create("NewerRack")->AddComponent<BallStandController>();
    EXPECT_EQ(Registered<BallStandController>(), newer.Get());
    ExpectOnlyTheRegisteredOneTakesItselfOut(stand, newer);
}

class AccuracyObjectHideControllerTest : public ProjectContainerTest {
protected:
    // The renderers sit on child objects named Prop0, Prop1 and so on. The registration test needs
    // none, hence the default of 0.
    Ref<AccuracyObjectHideController> Create(const std::string& name, int renderers = 0) {
        auto object = Engine::GameObject::Create(name);
        auto hide = object->AddComponent<AccuracyObjectHideController>();
        for (int i = 0; i < renderers; ++i)
            hide->objetsToHide.push_back(Child(*object, "Prop" + std::to_string(i))->AddComponent<Renderer>());
        return hide;
    }

    // Collects the flags in list order, so one comparison covers the whole list, including its
    // length.
    static std::vector<bool> Enabled(const AccuracyObjectHideController& hide) {
        std::vector<bool> enabled;
        for (const auto& renderer : hide.objetsToHide) enabled.push_back(renderer->Enabled());
        return enabled;
    }
};

TEST_F(AccuracyObjectHideControllerTest, HidesAndShowsEveryListedRenderer) {
    auto hide = Create("Arena", 3);
    hide->HideAllInstantly();
    EXPECT_EQ(Enabled(*hide), std::vector<bool>(3, false));
    // A second hide must leave the renderers hidden; an implementation that toggled them would
    // show them again here.
    hide->HideAllInstantly();
    EXPECT_EQ(Enabled(*hide), std::vector<bool>(3, false));
    hide->ShowAllInstantly();
    EXPECT_EQ(Enabled(*hide), std::vector<bool>(3, true));
}

TEST_F(AccuracyObjectHideControllerTest, TheNewestIsRegisteredAndAnOlderOneGoingLeavesIt) {
    auto older = Create("MenuArena");
    EXPECT_EQ(Registered<AccuracyObjectHideController>(), older.Get());
    auto newer = Create("MatchArena");
    EXPECT_EQ(Registered<AccuracyObjectHideController>(), newer.Get());
    ExpectOnlyTheRegisteredOneTakesItselfOut(older, newer);
}

}  // namespace
}  // namespace EffectsTests
