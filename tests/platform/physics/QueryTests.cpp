/*
 * Checks layer names, the layer collision matrix, ray casts and sphere casts against small static
 * boxes along +z, with the casts starting at the origin. The fixture places a box by its front
 * face, so expected distances can be read from the arguments. No test steps the simulation: the
 * queries must see colliders as soon as they are added.
 */
#include <array>

#include "PhysicsTestSupport.h"

namespace PhysicsTests {
namespace {

using Engine::Physics;
using Engine::RaycastHit;

class QueryTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Physics::SetLayerName(8, "Ball");
        Physics::SetLayerName(9, "Pin");
    }

    // Static boxes along +z, each 0.2 m deep, front faces at the given distances from the origin.
    Engine::Ref<Engine::BoxCollider> Wall(const std::string& name, float front, float x = 0.0f, int layer = 0) {
        // The centre lies half the depth behind the front: front 1.0 puts it at z 1.1. With front
        // -0.1 the box is centred on the origin and so surrounds the start of a cast.
        auto wall = Object(name, {x, 0.0f, front + 0.1f}, layer);
        return Box(*wall, {0.2f, 0.2f, 0.2f});
    }
};

TEST_F(QueryTest, LayersAreFoundByName) {
    EXPECT_EQ(Physics::NameToLayer("Pin"), 9);
    EXPECT_EQ(Physics::NameToLayer("Default"), 0);
    EXPECT_EQ(Physics::NameToLayer("Nothing"), -1);
    EXPECT_EQ(Physics::LayerToName(8), "Ball");
    EXPECT_EQ(Physics::GetMask({"Ball", "Pin", "Nothing"}), (1 << 8) | (1 << 9));
}

TEST_F(QueryTest, TheMatrixIsSymmetric) {
    Physics::IgnoreLayerCollision(8, 8);
    Physics::IgnoreLayerCollision(10, 3);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 8));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(3, 10));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9));
    Physics::IgnoreLayerCollision(3, 10, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(10, 3));
}

TEST_F(QueryTest, ARayFindsTheNearestColliderInItsMaskTriggersIncluded) {
    Wall("Near", 1.0f, 0.0f, 9);
    Wall("Far", 3.0f);
    Wall("Finish", 2.0f)->SetIsTrigger(true);
    RaycastHit hit;
    // The direction has length 2, yet the distance is 1.0, so it is measured in world units and
    // not in multiples of the direction.
    ASSERT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f}, hit));
    EXPECT_EQ(hit.collider->Name(), "Near");
    EXPECT_NEAR(hit.distance, 1.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, hit, 10.0f, ~(1 << 9)));
    EXPECT_EQ(hit.collider->Name(), "Finish");
    EXPECT_FALSE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, hit, 0.5f));
}

TEST_F(QueryTest, ASphereCastMissesWhatItStartsIn) {
    Wall("Around", -0.1f);
    Wall("Ahead", 2.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0.0f, 0.0f, 0.0f}, 0.1f, {0.0f, 0.0f, 1.0f}, hit, 5.0f));
    EXPECT_EQ(hit.collider->Name(), "Ahead");
    // The distance is how far the sphere's centre travels: it stops one radius, 0.1, before the
    // face at 2.0.
    EXPECT_NEAR(hit.distance, 1.9f, 1e-3f);
    EXPECT_FALSE(Physics::SphereCast({0.0f, 0.0f, 0.0f}, 0.1f, {0.0f, 0.0f, 1.0f}, hit, 5.0f, 1 << 9));
}

TEST_F(QueryTest, ASphereCastIntoABufferOrdersByDistanceThenIdAndCaps) {
    Wall("Third", 2.0f, 0.05f);
    Wall("SecondA", 1.0f, -0.05f);
    Wall("First", 0.5f, 0.0f, 9);
    Wall("SecondB", 1.0f, 0.05f);
    Wall("Around", -0.1f);
    std::array<RaycastHit, 8> buffer;
    const std::size_t count = Physics::SphereCastNonAlloc({0.0f, 0.0f, 0.0f}, 0.1f, {0.0f, 0.0f, 1.0f}, buffer, 5.0f);
    ASSERT_EQ(count, 5u);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i) names.push_back(buffer[i].collider->Name());
    // Unlike the single cast, this one reports the box it starts in, with distance 0. SecondA and
    // SecondB are both touched at 0.9, and the one created first comes first.
    EXPECT_EQ(names, (std::vector<std::string>{"Around", "First", "SecondA", "SecondB", "Third"}));
    EXPECT_EQ(buffer[0].distance, 0.0f);

    std::array<RaycastHit, 2> small;
    // Without First, four boxes match; the two nearest are kept, whatever order they were made in.
    ASSERT_EQ(Physics::SphereCastNonAlloc({0.0f, 0.0f, 0.0f}, 0.1f, {0.0f, 0.0f, 1.0f}, small, 5.0f, ~(1 << 9)), 2u);
    EXPECT_EQ(small[0].collider->Name(), "Around");
    EXPECT_EQ(small[1].collider->Name(), "SecondA");
}

}  // namespace
}  // namespace PhysicsTests
