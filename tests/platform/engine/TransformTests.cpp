/*
 * Checks the arithmetic and the bookkeeping of the transform hierarchy. The first fixture uses one
 * parent with simple values, so that expected results can be worked out by hand; the second builds
 * a chain of three with mixed rotations and uneven scales and compares the results with a plain
 * recursive calculation. Between them the tests cover conversion between local and world values,
 * reparenting, sibling order, values cached before an ancestor changes, change flags, and the
 * replacement of an object's transform by a derived class.
 */
#include <functional>
#include <memory>
#include <string>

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
    // For unit quaternions the dot product is the cosine of half the angle between the rotations,
    // so 1 or -1 means the same one. The tolerance of 1e-4 lets a difference of about 1.6 degrees
    // pass.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, Tolerance);
}

// The tests speak in degrees, while glm::angleAxis takes radians.
glm::quat AboutY(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

class TransformTest : public EngineTest {
protected:
    // A parent at (1, 2, 3), turned 90 degrees about Y (+X becomes -Z) and scaled by 2.
    void SetUp() override {
        // The base set-up comes before any object is created. The child starts as a scene root of
        // its own; tests attach it in the way they need.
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

    // The local (1, 0, 0) is scaled by 2 to (2, 0, 0), turned to (0, 0, -2) and moved by the
    // parent's (1, 2, 3), which gives (1, 2, 1).
    ExpectNear(C().Position(), {1, 2, 1});
    // The two quarter turns share an axis, so they add up to 180 degrees, which also reverses
    // forward and right below.
    ExpectSameRotation(C().Rotation(), AboutY(180));
    ExpectNear(C().LossyScale(), {2, 6, 2});
    ExpectNear(C().Forward(), {0, 0, -1});
    ExpectNear(C().Right(), {-1, 0, 0});
    // glm matrices are stored by column, and the fourth column holds the translation.
    ExpectNear(glm::vec3(C().LocalToWorldMatrix()[3]), C().Position());

    // Points and directions in and out of the child's space.
    const glm::vec3 points[] = {{0, 0, 0}, {1, 1, 1}, {-3, 0.5f, 7}};
    for (const auto& point : points) {
        // The child's scale is uneven, so the round trip holds only if the inverse undoes scale,
        // rotation and translation in the reverse order.
        ExpectNear(C().InverseTransformPoint(C().TransformPoint(point)), point);
        ExpectNear(C().InverseTransformDirection(C().TransformDirection(point)), point);
    }
    ExpectNear(C().TransformPoint({0, 1, 0}), {1, 8, 1});  // local Y is scaled by 3, then by 2
}

TEST_F(TransformTest, SettingWorldValuesUnderAParentStoresTheMatchingLocalOnes) {
    C().SetParent(&P(), false);
    C().SetPosition({1, 2, 1});
    // Worked backwards: (1, 2, 1) less the parent's position is (0, 0, -2), turned back it is (2,
    // 0, 0), and divided by the scale of 2 it is (1, 0, 0).
    ExpectNear(C().LocalPosition(), {1, 0, 0});
    C().SetRotation(AboutY(0));
    // The parent is turned by 90 degrees, so the child needs -90 of its own to stand at 0 in the
    // world.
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
    // The parent doubles everything below it, so the local scale must halve for the world scale to
    // stay 1.
    ExpectNear(C().LocalScale(), {0.5f, 0.5f, 0.5f});

    // Without a parent the local values are the world values, so keeping the place brings back the
    // numbers from before the first SetParent.
    C().SetParent(nullptr, true);
    ExpectNear(C().LocalPosition(), {5, 0, 0});
    ExpectNear(C().LocalScale(), {1, 1, 1});

    C().SetParent(&P(), false);
    ExpectNear(C().LocalPosition(), {5, 0, 0});
    // With the local values kept, (5, 0, 0) becomes (10, 0, 0) by the scale and (0, 0, -10) by the
    // turn; adding (1, 2, 3) gives (1, 2, -7).
    ExpectNear(C().Position(), {1, 2, -7});
}

TEST_F(TransformTest, TranslateAndRotateWorkInTheChosenSpace) {
    C().SetParent(&P(), false);
    // The child's local position is still zero, so it starts at the parent's (1, 2, 3) and the
    // step goes along the world's X.
    C().Translate({1, 0, 0}, Engine::Space::World);
    ExpectNear(C().Position(), {2, 2, 3});
    C().Translate({1, 0, 0}, Engine::Space::Self);  // the child's right is the parent's: -Z
    // The step is one world unit, although the parent is scaled by 2: moving in the object's own
    // space follows its rotation but not its scale.
    ExpectNear(C().Position(), {2, 2, 2});
    C().Rotate(AboutY(90), Engine::Space::World);
    ExpectSameRotation(C().Rotation(), AboutY(180));
    // Without a space given, the turn is in the object's own space. The local rotation was 180 -
    // 90 = 90 degrees, so -90 brings it to 0.
    C().Rotate(AboutY(-90));
    ExpectSameRotation(C().LocalRotation(), AboutY(0));
}

TEST_F(TransformTest, HierarchyMovesBetweenSceneRootsAndChildrenInOrder) {
    auto& scene = Engine::World::Instance().ActiveScene();
    auto second = GameObject::Create("Second");
    // The fixture's parent and child and the new object are all roots until they are attached.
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

    // Moving one child shifts the others: Second takes place 0 and Child moves to place 1.
    second->GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(&P().GetChild(0), &second->GetTransform());
    second->GetTransform().SetSiblingIndex(99);  // clamped to the last place
    EXPECT_EQ(second->GetTransform().GetSiblingIndex(), 1u);
    EXPECT_THROW(P().GetChild(2), Halvoran::ArgumentOutOfRangeException);

    C().SetParent(nullptr);
    EXPECT_EQ(scene.RootCount(), 2u);
    // A detached object joins the scene's roots at the end, behind Parent.
    EXPECT_EQ(C().GetSiblingIndex(), 1u);
    EXPECT_EQ(P().ChildCount(), 1u);
}

TEST_F(TransformTest, RefusesCyclesAndLeavesTheHierarchyUnchanged) {
    C().SetParent(&P());
    // A transform may go neither under its own descendant nor under itself: walking up from the
    // child would then never reach a root.
    EXPECT_THROW(P().SetParent(&C()), Halvoran::InvalidOperationException);
    EXPECT_THROW(P().SetParent(&P()), Halvoran::InvalidOperationException);
    EXPECT_EQ(P().Parent(), nullptr);
    EXPECT_EQ(C().Parent(), &P());
    EXPECT_EQ(Engine::World::Instance().ActiveScene().RootCount(), 1u);
}

// A chain Root -> Middle -> Leaf, with a Sibling beside Middle, each with its own position,
// rotation and scale, so that every world value depends on every ancestor.
class TransformChainTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = GameObject::Create("Root");
        middle = CreateChild(root, "Middle");
        sibling = CreateChild(root, "Sibling");
        leaf = CreateChild(middle, "Leaf");
        float step = 1.0f;
        // Parents come before children, with step at 1, 2 and 3. The root thus gets position (1,
        // 2, -1), a turn of 30 degrees about the diagonal of X and Y, and scale (2, 1, 2). The
        // sibling is not in the list and keeps its default values.
        for (auto* object : {&root, &middle, &leaf}) {
            Transform& t = (*object)->GetTransform();
            t.SetLocalPosition({step, 2 * step, -step});
            // glm::angleAxis expects an axis of unit length, so the axis is normalised first.
            t.SetLocalRotation(glm::angleAxis(glm::radians(30.0f * step), glm::normalize(glm::vec3(1, step, 0))));
            t.SetLocalScale({1 + step, 1, 2});
            step += 1.0f;
        }
    }

    // What the leaf's world values must be, worked out from the local values alone.
    static glm::mat4 ExpectedLocalToWorld(const Transform& transform) {
        // The parent's matrix stands on the left, so a point passes through the local matrix first
        // and through the topmost ancestor last.
        return transform.Parent() ? ExpectedLocalToWorld(*transform.Parent()) * transform.LocalMatrix()
                                  : transform.LocalMatrix();
    }
    static glm::quat ExpectedRotation(const Transform& transform) {
        // Rotations are multiplied on their own and not read from the matrix: uneven scales
        // combined with turns shear the matrix, and its columns are then no longer a pure
        // rotation.
        return transform.Parent() ? ExpectedRotation(*transform.Parent()) * transform.LocalRotation()
                                  : transform.LocalRotation();
    }

    // Compares what the leaf reports with the recursive calculation, which goes by the local
    // values and so cannot be misled by a stale cached world value.
    void ExpectLeafUpToDate() {
        const Transform& t = leaf->GetTransform();
        const glm::mat4 expected = ExpectedLocalToWorld(t);
        for (int column = 0; column < 4; ++column) {
            // Taking the columns as three-part vectors leaves out the bottom row, which is
            // constant for such matrices.
            ExpectNear(glm::vec3(t.LocalToWorldMatrix()[column]), glm::vec3(expected[column]));
            ExpectNear(glm::vec3(t.WorldToLocalMatrix()[column]), glm::vec3(glm::inverse(expected)[column]));
        }
        ExpectNear(t.Position(), glm::vec3(expected[3]));
        ExpectSameRotation(t.Rotation(), ExpectedRotation(t));
        ExpectNear(t.InverseTransformPoint(t.TransformPoint({1, 2, 3})), {1, 2, 3});
    }

    // New transforms start out flagged as changed, so a test must clear the flags before it can
    // see what a single step sets.
    void ClearChangeFlags() {
        for (auto* object : {&root, &middle, &sibling, &leaf}) (*object)->GetTransform().SetHasChanged(false);
    }

    Engine::Ref<GameObject> root, middle, sibling, leaf;
};

TEST_F(TransformChainTest, WorldValuesFollowAChangeAnywhereUpTheChain) {
    struct Change {
        std::string name;
        std::function<void()> apply;
    };
    // The changes pile up, since nothing is restored between them, so their order matters: once
    // middle has become a root, the leaf no longer depends on the old root.
    const Change changes[] = {
        {"root moved", [&] { root->GetTransform().SetLocalPosition({-4, 0, 9}); }},
        {"root turned", [&] { root->GetTransform().SetLocalRotation(AboutY(-70)); }},
        {"root scaled", [&] { root->GetTransform().SetLocalScale({0.5f, 3, 1}); }},
        {"middle moved in the world", [&] { middle->GetTransform().SetPosition({7, 7, 7}); }},
        {"middle turned in the world", [&] { middle->GetTransform().SetRotation(AboutY(15)); }},
        {"middle translated", [&] { middle->GetTransform().Translate({0, 1, 0}); }},
        {"middle rotated", [&] { middle->GetTransform().Rotate(AboutY(10), Engine::Space::World); }},
        {"middle moved to the sibling", [&] { middle->GetTransform().SetParent(&sibling->GetTransform(), false); }},
        {"middle made a root, keeping its place", [&] { middle->GetTransform().SetParent(nullptr); }},
        {"leaf moved", [&] { leaf->GetTransform().SetLocalPosition({0, 0, 1}); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        ExpectLeafUpToDate();  // reads, and so caches, the world values before the change
        change.apply();
        ExpectLeafUpToDate();
    }
}

TEST_F(TransformChainTest, HasChangedIsSetByTheTransformAndItsAncestorsOnly) {
    EXPECT_TRUE(GameObject::Create("New")->GetTransform().HasChanged());
    struct Case {
        std::string name;
        std::function<void()> apply;
        // The expected flags after the step; a change is meant to reach the transform itself and
        // everything below it, and nothing above or beside it.
        bool rootChanged, middleChanged, siblingChanged, leafChanged;
    };
    // These steps also build on each other. Setting middle to the position it already has still
    // counts as a change, because the flag follows the call and not the value. After middle has
    // moved under the sibling, the sibling is above it and stays unflagged.
    const Case cases[] = {
        {"root scaled", [&] { root->GetTransform().SetLocalScale({1, 1, 1}); }, true, true, true, true},
        {"middle moved to its own place",
         [&] { middle->GetTransform().SetPosition(middle->GetTransform().Position()); }, false, true, false, true},
        {"middle moved under the sibling", [&] { middle->GetTransform().SetParent(&sibling->GetTransform()); }, false,
         true, false, true},
        {"leaf turned", [&] { leaf->GetTransform().Rotate(AboutY(5)); }, false, false, false, true},
        {"world values read", [&] {
             (void)leaf->GetTransform().Position();
             (void)leaf->GetTransform().WorldToLocalMatrix();
         },
         false, false, false, false},
        {"sibling order changed", [&] { sibling->GetTransform().SetSiblingIndex(0); }, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearChangeFlags();
        c.apply();
        EXPECT_EQ(root->GetTransform().HasChanged(), c.rootChanged);
        EXPECT_EQ(middle->GetTransform().HasChanged(), c.middleChanged);
        EXPECT_EQ(sibling->GetTransform().HasChanged(), c.siblingChanged);
        EXPECT_EQ(leaf->GetTransform().HasChanged(), c.leafChanged);
    }
}

// What a UI rect transform would be: a transform with its own data that hears of the hierarchy.
class PanelTransform : public Transform {
public:
    // The log is shared with the fixture, so calls recorded here can be read by the test. The
    // arguments after the type in AddComponent end up in this constructor.
    explicit PanelTransform(std::shared_ptr<CallLog> log, glm::vec2 panelSize = {100, 50})
        : size(panelSize), log_(std::move(log)) {}

    glm::vec2 size;

protected:
    // The entries start with the name of the object that holds the transform, as in
    // "Middle.Awake".
    void Awake() override { log_->push_back(Name() + ".Awake"); }
    void OnTransformParentChanged() override { log_->push_back(Name() + ".ParentChanged"); }
    void OnTransformChildrenChanged() override { log_->push_back(Name() + ".ChildrenChanged"); }

private:
    std::shared_ptr<CallLog> log_;
};

TEST_F(TransformChainTest, ASpecialisedTransformTakesThePlaceOfThePlainOne) {
    // Middle was created first and stood at place 0. At place 1, a replacement put in front of its
    // siblings would be noticed.
    middle->GetTransform().SetSiblingIndex(1);
    const glm::vec3 leafPosition = leaf->GetTransform().Position();
    const glm::vec3 middleLocal = middle->GetTransform().LocalPosition();
    // Watches the old transform, so that the test can tell when it is gone.
    const auto plain = Engine::Ref<Transform>::From(&middle->GetTransform());
    const std::size_t components = middle->ComponentCount();
    ClearChangeFlags();

    // Every object has exactly one transform, so adding a derived one replaces the plain one in
    // its place and takes over its parent, children and local values.
    auto panel = middle->AddComponent<PanelTransform>(calls, glm::vec2(320, 200));

    ASSERT_TRUE(panel);
    EXPECT_FALSE(plain);
    EXPECT_EQ(&middle->GetTransform(), panel.Get());
    EXPECT_EQ(middle->GetComponent<Transform>(), panel);
    // The count stays the same because one component went as another came.
    EXPECT_EQ(middle->ComponentCount(), components);
    EXPECT_EQ(panel->size, glm::vec2(320, 200));
    // Awake is the one callback: taking over the parent and children is not reported as a change
    // of the hierarchy.
    EXPECT_EQ(*calls, CallLog{"Middle.Awake"});
    // Its place in the hierarchy and its values are the plain one's.
    EXPECT_EQ(panel->Parent(), &root->GetTransform());
    EXPECT_EQ(&root->GetTransform().GetChild(1), panel.Get());
    EXPECT_EQ(panel->GetSiblingIndex(), 1u);
    EXPECT_EQ(leaf->GetTransform().Parent(), panel.Get());
    EXPECT_EQ(panel->LocalPosition(), middleLocal);
    ExpectNear(leaf->GetTransform().Position(), leafPosition);
    // The replacement counts as a change for the new transform and those below it, but not for the
    // parent.
    EXPECT_TRUE(panel->HasChanged());
    EXPECT_TRUE(leaf->GetTransform().HasChanged());
    EXPECT_FALSE(root->GetTransform().HasChanged());
    EXPECT_EQ(GameObject::Find("Root/Middle/Leaf"), leaf);

    // It keeps working as a transform and hears of the hierarchy.
    TakeCalls();
    panel->SetParent(&sibling->GetTransform());
    CreateChild(middle, "Extra");
    // Moving the panel tells it of its new parent, and the child created under it tells it of its
    // children. TakeCalls also empties the log, so the next check sees later calls alone.
    EXPECT_EQ(TakeCalls(), (CallLog{"Middle.ParentChanged", "Middle.ChildrenChanged"}));
    Engine::Object::DestroyImmediate(leaf);
    EXPECT_EQ(TakeCalls(), CallLog{"Middle.ChildrenChanged"});

    // A second specialised transform is refused, and so is destroying the transform on its own,
    // since the object would be left without one. Neither attempt changes which transform is in
    // use.
    EXPECT_THROW(middle->AddComponent<PanelTransform>(calls), Halvoran::InvalidOperationException);
    EXPECT_THROW(Engine::Object::Destroy(panel), Halvoran::InvalidOperationException);
    EXPECT_EQ(&middle->GetTransform(), panel.Get());
}

TEST_F(TransformChainTest, ASpecialisedTransformOnAnInactiveObjectAwakesWithIt) {
    middle->SetActive(false);
    auto panel = middle->AddComponent<PanelTransform>(calls);
    // The object was switched off before the component was added, so Awake waits until the object
    // is first active.
    EXPECT_TRUE(calls->empty());
    middle->SetActive(true);
    EXPECT_EQ(*calls, CallLog{"Middle.Awake"});
    // The replacement keeps its place under the root on an inactive object too.
    EXPECT_TRUE(middle->GetTransform().IsChildOf(root->GetTransform()));
}

}  // namespace
}  // namespace EngineTests
