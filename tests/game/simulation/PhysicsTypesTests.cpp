/*
 * Parses a JSON template with the physics types registered, instantiates it, and reads the
 * rigidbody and both colliders back to check that the fields given in the text reached their
 * components.
 */
#include "game/simulation/PhysicsTypes.h"

#include <gtest/gtest.h>

#include "game/simulation/TemplateTypesTest.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Template.h"
#include "platform/physics/Physics.h"

namespace {

using PhysicsTypesTest = SimulationTests::TemplateTypesTest<&Game::RegisterPhysicsTypes>;

TEST_F(PhysicsTypesTest, TemplatesPlaceBodiesCollidersAndMaterials) {
    auto loaded = Engine::Templates::Parse("Tests/Pin", R"({"objects": [{"name": "Pin", "components": [
        {"type": "Engine.Rigidbody", "fields": {"mass": 1.5, "useGravity": false}},
        {"type": "Engine.SphereCollider", "fields": {"radius": 0.06, "isTrigger": true,
            "center": {"x": 0, "y": 0.1, "z": 0}, "material": {"bounciness": 0.5}}},
        {"type": "Engine.BoxCollider", "fields": {"size": {"x": 0.1, "y": 0.4, "z": 0.1}}}]}]})");
    // A failed parse shows up only in the result, so the test has to stop here before loaded.value
    // is dereferenced below.
    ASSERT_TRUE(loaded) << loaded.error;
    auto pin = Engine::Templates::Instantiate(*loaded.value);
    auto body = pin->GetComponent<Engine::Rigidbody>();
    ASSERT_TRUE(body);
    EXPECT_FLOAT_EQ(body->Mass(), 1.5f);
    EXPECT_FALSE(body->UseGravity());
    auto sphere = pin->GetComponent<Engine::SphereCollider>();
    ASSERT_TRUE(sphere);
    EXPECT_FLOAT_EQ(sphere->Radius(), 0.06f);
    EXPECT_TRUE(sphere->IsTrigger());
    EXPECT_EQ(sphere->Center(), glm::vec3(0.0f, 0.1f, 0.0f));
    EXPECT_FLOAT_EQ(sphere->Material().bounciness, 0.5f);
    // The template's material gives bounciness alone, so 0.6 shows that a field left out keeps its
    // default instead of becoming zero.
    EXPECT_FLOAT_EQ(sphere->Material().dynamicFriction, 0.6f);
    EXPECT_EQ(pin->GetComponent<Engine::BoxCollider>()->Size(), glm::vec3(0.1f, 0.4f, 0.1f));
}

}  // namespace
