#include <glm/gtc/quaternion.hpp>

#include "EngineTest.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

namespace EngineTests {
namespace {

using Engine::GameObject;
using Engine::Transform;

constexpr float Tolerance = 1e-4f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, Tolerance);
    EXPECT_NEAR(actual.y, expected.y, Tolerance);
    EXPECT_NEAR(actual.z, expected.z, Tolerance);
}

// The same rotation, whichever sign the quaternion has.
void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected) {
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, Tolerance);
}

glm::quat AboutY(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

class TransformTest : public EngineTest {
protected:
    // A parent at (1, 2, 3), turned 90 degrees about Y (+X becomes -Z) and scaled by 2.
    void SetUp() override {
        EngineTest::SetUp();
        parent = GameObject::Create("Parent");
        child = GameObject::Create("Child");
        Transform& p = parent->GetTransform();
        p.SetLocalPosition({1, 2, 3});
        p.SetLocalRotation(AboutY(90));
        p.SetLocalScale({2, 2, 2});
    }

    Transform& P() { return parent->GetTransform(); }
    Transform& C() { return child->GetTransform(); }

    Engine::Ref<GameObject> parent;
    Engine::Ref<GameObject> child;
};

TEST_F(TransformTest, WorldValuesComposeThroughTheParent) {
    C().SetParent(&P(), false);
    C().SetLocalPosition({1, 0, 0});
    C().SetLocalRotation(AboutY(90));
    C().SetLocalScale({1, 3, 1});

    ExpectNear(C().Position(), {1, 2, 1});
    ExpectSameRotation(C().Rotation(), AboutY(180));
    ExpectNear(C().LossyScale(), {2, 6, 2});
    ExpectNear(C().Forward(), {0, 0, -1});
    ExpectNear(C().Right(), {-1, 0, 0});
    ExpectNear(glm::vec3(C().LocalToWorldMatrix()[3]), C().Position());

    // Points and directions in and out of the child's space.
    const glm::vec3 points[] = {{0, 0, 0}, {1, 1, 1}, {-3, 0.5f, 7}};
    for (const auto& point : points) {
        ExpectNear(C().InverseTransformPoint(C().TransformPoint(point)), point);
        ExpectNear(C().InverseTransformDirection(C().TransformDirection(point)), point);
    }
    ExpectNear(C().TransformPoint({0, 1, 0}), {1, 8, 1});  // local Y is scaled by 3, then by 2
}

TEST_F(TransformTest, SettingWorldValuesUnderAParentStoresTheMatchingLocalOnes) {
    C().SetParent(&P(), false);
    C().SetPosition({1, 2, 1});
    ExpectNear(C().LocalPosition(), {1, 0, 0});
    C().SetRotation(AboutY(0));
    ExpectSameRotation(C().LocalRotation(), AboutY(-90));
    ExpectSameRotation(C().Rotation(), AboutY(0));
}

TEST_F(TransformTest, ReparentingKeepsWorldOrLocalValuesAsAsked) {
    C().SetLocalPosition({5, 0, 0});
    C().SetLocalRotation(AboutY(45));

    C().SetParent(&P(), true);
    ExpectNear(C().Position(), {5, 0, 0});
    ExpectSameRotation(C().Rotation(), AboutY(45));
    ExpectNear(C().LossyScale(), {1, 1, 1});
    ExpectNear(C().LocalScale(), {0.5f, 0.5f, 0.5f});

    C().SetParent(nullptr, true);
    ExpectNear(C().LocalPosition(), {5, 0, 0});
    ExpectNear(C().LocalScale(), {1, 1, 1});

    C().SetParent(&P(), false);
    ExpectNear(C().LocalPosition(), {5, 0, 0});
    ExpectNear(C().Position(), {1, 2, -7});
}

TEST_F(TransformTest, TranslateAndRotateWorkInTheChosenSpace) {
    C().SetParent(&P(), false);
    C().Translate({1, 0, 0}, Engine::Space::World);
    ExpectNear(C().Position(), {2, 2, 3});
    C().Translate({1, 0, 0}, Engine::Space::Self);  // the child's right is the parent's: -Z
    ExpectNear(C().Position(), {2, 2, 2});
    C().Rotate(AboutY(90), Engine::Space::World);
    ExpectSameRotation(C().Rotation(), AboutY(180));
    C().Rotate(AboutY(-90));
    ExpectSameRotation(C().LocalRotation(), AboutY(0));
}

TEST_F(TransformTest, HierarchyMovesBetweenSceneRootsAndChildrenInOrder) {
    auto& scene = Engine::World::Instance().ActiveScene();
    auto second = GameObject::Create("Second");
    EXPECT_EQ(scene.RootCount(), 3u);

    C().SetParent(&P());
    second->GetTransform().SetParent(&P());
    EXPECT_EQ(scene.RootCount(), 1u);
    EXPECT_EQ(P().ChildCount(), 2u);
    EXPECT_EQ(&P().GetChild(1), &second->GetTransform());
    EXPECT_EQ(second->GetTransform().GetSiblingIndex(), 1u);
    EXPECT_EQ(&C().Root(), &P());
    EXPECT_TRUE(C().IsChildOf(P()));
    EXPECT_FALSE(P().IsChildOf(C()));

    second->GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(&P().GetChild(0), &second->GetTransform());
    second->GetTransform().SetSiblingIndex(99);  // clamped to the last place
    EXPECT_EQ(second->GetTransform().GetSiblingIndex(), 1u);
    EXPECT_THROW(P().GetChild(2), Halvoran::ArgumentOutOfRangeException);

    C().SetParent(nullptr);
    EXPECT_EQ(scene.RootCount(), 2u);
    EXPECT_EQ(C().GetSiblingIndex(), 1u);
    EXPECT_EQ(P().ChildCount(), 1u);
}

TEST_F(TransformTest, RefusesCyclesAndLeavesTheHierarchyUnchanged) {
    C().SetParent(&P());
    EXPECT_THROW(P().SetParent(&C()), Halvoran::InvalidOperationException);
    EXPECT_THROW(P().SetParent(&P()), Halvoran::InvalidOperationException);
    EXPECT_EQ(P().Parent(), nullptr);
    EXPECT_EQ(C().Parent(), &P());
    EXPECT_EQ(Engine::World::Instance().ActiveScene().RootCount(), 1u);
}

}  // namespace
}  // namespace EngineTests
