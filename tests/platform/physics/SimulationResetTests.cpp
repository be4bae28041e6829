#include <vector>

#include "PhysicsTestSupport.h"

namespace PhysicsTests {
namespace {

// A ball rolled into a triangle of tall blocks on a floor: every block's pose after two seconds.
// Each build adds its objects after whatever the world held before, as a scene loaded a second
// time in one process does.
std::vector<glm::vec3> RollIntoBlocks(PhysicsTest& test) {
    std::vector<Engine::Ref<Engine::GameObject>> built;
    auto floor = test.Object("Floor", {0.0f, -0.05f, 2.0f});
    test.Box(*floor, {3.0f, 0.1f, 8.0f});
    built.push_back(floor);
    std::vector<Engine::Ref<Engine::Rigidbody>> blocks;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column <= row; ++column) {
            auto block = test.Object("Block", {0.15f * (static_cast<float>(column) - 0.5f * static_cast<float>(row)), 0.2f,
                                               3.0f + 0.15f * static_cast<float>(row)});
            test.Box(*block, {0.08f, 0.4f, 0.08f});
            blocks.push_back(test.Body(*block, 1.5f));
            built.push_back(block);
        }
    auto ball = test.Object("Ball", {0.02f, 0.11f, 0.0f});
    test.Sphere(*ball, 0.108f);
    test.Body(*ball, 6.0f)->SetVelocity({0.0f, 0.0f, 6.0f});
    built.push_back(ball);
    test.Steps(120);
    std::vector<glm::vec3> poses;
    for (const auto& block : blocks) poses.push_back(block->GetTransform().Position());
    for (auto& object : built) Engine::Object::DestroyImmediate(object);
    test.Steps(1);
    return poses;
}

TEST_F(PhysicsTest, AResetSimulationRollsASceneBuiltAgainExactlyAsTheFirstTime) {
    const auto first = RollIntoBlocks(*this);
    Engine::Physics::ResetSimulation();
    const auto again = RollIntoBlocks(*this);
    ASSERT_EQ(again.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(i);
        // Bit for bit, not merely close.
        EXPECT_EQ(again[i].x, first[i].x);
        EXPECT_EQ(again[i].y, first[i].y);
        EXPECT_EQ(again[i].z, first[i].z);
    }
}

TEST_F(PhysicsTest, AResetSimulationKeepsEveryBodyWhereItIsAndAsFastAsItWas) {
    auto floor = Object("Floor", {0.0f, -0.05f, 0.0f});
    Box(*floor, {4.0f, 0.1f, 4.0f});
    auto ball = Object("Ball", {0.0f, 0.5f, 0.0f});
    Sphere(*ball, 0.1f);
    auto body = Body(*ball);
    body->SetVelocity({1.0f, 0.0f, 0.0f});
    Steps(10);
    const glm::vec3 at = ball->GetTransform().Position();
    const glm::vec3 velocity = body->Velocity();
    Engine::Physics::ResetSimulation();
    EXPECT_EQ(ball->GetTransform().Position(), at);
    EXPECT_EQ(body->Velocity(), velocity);
    // Still falling onto the floor, which is still there.
    Steps(60);
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.1f, 0.01f);
    EXPECT_GT(ball->GetTransform().Position().x, at.x + 0.5f);
}

TEST_F(PhysicsTest, AResetSimulationLetsContactsInProgressCarryOnUnreported) {
    auto floor = Object("Floor", {0.0f, -0.05f, 0.0f});
    Box(*floor, {4.0f, 0.1f, 4.0f});
    auto ball = Object("Ball", {0.0f, 0.1f, 0.0f});
    Sphere(*ball, 0.1f);
    Body(*ball);
    Steps(30);
    ASSERT_FALSE(journal->heard.empty());
    journal->heard.clear();
    Engine::Physics::ResetSimulation();
    Steps(3);
    // The ball still lies on the floor, and nobody heard it leave or land.
    EXPECT_TRUE(journal->heard.empty()) << journal->heard.size() << " notices, the first: " << journal->heard.front();
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.1f, 0.01f);
}

}  // namespace
}  // namespace PhysicsTests
