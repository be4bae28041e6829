/*
 * Instantiates the ball and controller templates and checks that they arrive correctly wired:
 * components, layers, colliders, model hierarchy, colours and shadow. It guards data more than
 * code, since a renamed child or a lost reference in a template shows up here before gameplay
 * meets a null. Each ball template goes through the same checks in a loop and is destroyed before
 * the next is loaded. The colour test also carries the colours already seen from one pass to the
 * next, to compare the types with each other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/simulation/PhysicsLayers.h"
#include "game/simulation/balls/BallTestTypes.h"
#include "game/simulation/TemplateTypesTest.h"
#include "game/simulation/ball/BallAudioController.h"
#include "game/simulation/ball/BallAutoRotator.h"
#include "game/simulation/ball/BallEffectController.h"
#include "game/simulation/ball/BallSplineController.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/ball/BowlingBallEngine.h"
#include "game/simulation/ball/BowlingBallInputController.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Template.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace {

using Engine::Ref;
using Game::BowlingBallBase;
using Game::BowlingBallType;
using Game::PhysicsLayers;

class BallTemplatesTest : public SimulationTests::TemplateTypesTest<&SimulationTests::RegisterBallTestTypes> {
protected:
    // A failed load is recorded without ending the test, because the ASSERT macros need a function
    // returning void. The result is then an empty Ref, so callers assert on it before going on.
    static Ref<Engine::GameObject> Instantiate(const std::string& path) {
        const auto loaded = Engine::Templates::Load(path);
        EXPECT_TRUE(loaded) << loaded.error;
        return loaded ? Engine::Templates::Instantiate(*loaded.value) : Ref<Engine::GameObject>{};
    }
};

TEST_F(BallTemplatesTest, EachBallBaseCarriesItsCompanionsBodyAndDragBox) {
    struct Case {
        const char* name;
        const char* path;
        BowlingBallType type;
    };
    const std::array cases = {
        Case{"heavy", "Bundles/Balls/TypeBase/DefaultHeavy_Ball_Controller", BowlingBallType::HEAVY},
        Case{"accurate", "Bundles/Balls/TypeBase/DefaultAccurate_Ball_Controller", BowlingBallType::ACCURACY},
        Case{"fast", "Bundles/Balls/TypeBase/DefaultFast_Ball_Controller", BowlingBallType::FAST},
    };
    for (const auto& c : cases) {
        // The trace adds the case name to each failure inside the loop, which the individual
        // checks do not mention.
        SCOPED_TRACE(c.name);
        auto root = Instantiate(c.path);
        ASSERT_TRUE(root);
        auto ball = root->GetComponent<BowlingBallBase>();
        ASSERT_TRUE(ball);
        EXPECT_EQ(ball->type, c.type);
        EXPECT_EQ(root->Layer(), PhysicsLayers::Ball);

        // The companions on the root, found by the ball and wired to each other.
        EXPECT_EQ(ball->ballEngine, root->GetComponent<Game::BowlingBallEngine>());
        EXPECT_EQ(ball->inputController, root->GetComponent<Game::BowlingBallInputController>());
        EXPECT_EQ(ball->ballSplineController, root->GetComponent<Game::BallSplineController>());
        EXPECT_EQ(ball->ballAudioController, root->GetComponent<Game::BallAudioController>());
        EXPECT_EQ(ball->effectController, root->GetComponent<Game::BallEffectController>());
        // The comparisons above would also hold if both sides were empty, so this is what proves
        // that the companions exist. It is fatal because the lines below dereference them.
        ASSERT_TRUE(ball->ballEngine && ball->inputController && ball->ballSplineController && ball->ballAudioController &&
                    ball->effectController);
        ASSERT_TRUE(ball->autoRotator);
        EXPECT_EQ(ball->autoRotator, root->GetComponent<Game::BallAutoRotator>());
        // The links must point back to this very instance; a reference left on another copy would
        // make the engine drive the wrong ball.
        EXPECT_EQ(ball->ballEngine->ballBase, ball);
        EXPECT_EQ(ball->ballEngine->autoRotator, ball->autoRotator);

        // A continuous sphere body of the ball's radius.
        ASSERT_TRUE(ball->rb && ball->col);
        EXPECT_EQ(ball->rb, root->GetComponent<Engine::Rigidbody>());
        // A kinematic body ignores forces and gravity, so a freshly created ball stays where it is
        // put until something releases it.
        EXPECT_TRUE(ball->rb->IsKinematic());
        // Continuous detection sweeps the sphere along its path, which keeps a fast ball from
        // passing through thin colliders between two physics steps.
        EXPECT_EQ(ball->rb->DetectionMode(), Engine::CollisionDetectionMode::Continuous);
        EXPECT_FLOAT_EQ(ball->GetRadius(), 0.108F);
        EXPECT_FALSE(ball->col->IsTrigger());

        // The drag box the pointer's ray meets, on its own layer.
        const auto drag = Engine::GameObject::Find(std::string(root->Name()) + "/BallDrag");
        ASSERT_TRUE(drag);
        EXPECT_EQ(drag->Layer(), PhysicsLayers::BallDrag);
        const auto box = drag->GetComponent<Engine::BoxCollider>();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->Size().x, 2.0F);
        EXPECT_EQ(box->Size().z, 3.0F);
        // A mask holds one bit per layer, so the layer number has to be shifted. Equality also
        // shows that no other layer is in the mask and the pointer's ray can meet nothing but drag
        // boxes.
        EXPECT_EQ(ball->inputController->colliderMask, 1 << PhysicsLayers::BallDrag);

        // The model and its holders, the shadow hidden until a pull.
        ASSERT_TRUE(ball->model && ball->playerModel && ball->opponentModel && ball->shadowParent);
        EXPECT_EQ(ball->model->Parent(), &root->GetTransform());
        EXPECT_EQ(ball->ballEngine->model, ball->model);
        // The ball, its engine and its rotator must share one model transform; otherwise one would
        // move a model that another never turns.
        EXPECT_EQ(ball->autoRotator->model, ball->model);
        EXPECT_EQ(ball->playerModel->GetTransform().Parent(), ball->model.Get());
        EXPECT_EQ(ball->opponentModel->GetTransform().Parent(), ball->model.Get());
        EXPECT_FALSE(ball->shadowParent->ActiveSelf());
        EXPECT_TRUE(ball->effectController->powerParticles && ball->effectController->perfectParticles);
        ASSERT_TRUE(ball->effectController->shadowModel);
        // The shadow's renderer sits directly under shadowParent, the object found inactive above.
        EXPECT_EQ(ball->effectController->shadowModel->GetTransform().Parent(), &ball->shadowParent->GetTransform());

        // The drag box is a trigger, so the ball's body is the sphere alone: its centre of mass
        // stays at the sphere's centre.
        Engine::Physics::Simulate(1.0F / 60.0F);
        const glm::vec3 center = ball->rb->CenterOfMass();
        // Measured in the body's own space, a solid drag box would shift this away from zero and
        // make the ball roll unevenly.
        EXPECT_NEAR(glm::length(center), 0.0F, 1e-5F);
        // The loop runs no frames, so the ball is removed at once; the next pass then looks up and
        // simulates its own ball alone.
        Engine::Object::DestroyImmediate(root);
    }
}

TEST_F(BallTemplatesTest, EachBallTypeIsDrawnInAColourOfItsOwnOverADimShadow) {
    const std::array paths = {"Bundles/Balls/TypeBase/DefaultHeavy_Ball_Controller",
                              "Bundles/Balls/TypeBase/DefaultAccurate_Ball_Controller",
                              "Bundles/Balls/TypeBase/DefaultFast_Ball_Controller"};
    // Holds one colour for each type already checked. It is empty in the first pass, so the
    // comparison starts to matter with the second template.
    std::vector<Engine::Color> colours;
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        auto root = Instantiate(path);
        ASSERT_TRUE(root);
        auto ball = root->GetComponent<BowlingBallBase>();
        ASSERT_TRUE(ball && ball->playerModel && ball->opponentModel);
        std::vector<Engine::Color> sides;
        // The player's model comes first and the opponent's second, which fixes the meaning of
        // sides[0] and sides[1] below. A missing renderer ends the test, so both entries exist by
        // then.
        for (const auto& model : {ball->playerModel, ball->opponentModel}) {
            const auto filter = model->GetComponent<Engine::MeshFilter>();
            ASSERT_TRUE(filter);
            EXPECT_EQ(filter->MeshName(), "Meshes/Ball");
            const auto renderer = model->GetComponent<Engine::Renderer>();
            ASSERT_TRUE(renderer && renderer->SharedMaterial());
            sides.push_back(renderer->SharedMaterial()->Color());
        }
        EXPECT_EQ(sides[0], sides[1]) << "the player's and the opponent's model of a type look alike";
        // Colours are compared exactly: any difference in a channel counts as a colour of its own.
        EXPECT_EQ(std::count(colours.begin(), colours.end(), sides[0]), 0) << "another type has this colour";
        colours.push_back(sides[0]);

        const auto& shadow = ball->effectController->shadowModel;
        ASSERT_TRUE(shadow && shadow->SharedMaterial());
        EXPECT_TRUE(shadow->GetGameObject().GetComponent<Engine::MeshFilter>()->SharedMesh());
        // An alpha below 1 together with a low red value stands for a dark, see-through shadow.
        EXPECT_LT(shadow->SharedMaterial()->Color().a, 1.0F) << "the lane shows through the shadow";
        EXPECT_LT(shadow->SharedMaterial()->Color().r, 0.2F);
        Engine::Object::DestroyImmediate(root);
    }
}

TEST_F(BallTemplatesTest, TheControllerTemplateHoldsTheBallParent) {
    auto root = Instantiate("Controllers/BowlingBallsController");
    ASSERT_TRUE(root);
    auto controller = root->GetComponent<Game::BowlingBallsController>();
    ASSERT_TRUE(controller && controller->bowlingBallParent);
    // Balls are placed under this transform, so it has to be the template's own child and not a
    // reference to something outside it.
    EXPECT_EQ(controller->bowlingBallParent->Parent(), &root->GetTransform());
    // -1 means that no ball is chosen, the state expected straight after instantiation.
    EXPECT_EQ(controller->ChosenBallIndex(), -1);
}

}  // namespace
