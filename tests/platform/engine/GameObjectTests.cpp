/*
 * Checks the life of game objects and their components: the order of engine calls, destruction,
 * activation through the hierarchy, lookups and handles. Recorders append the calls they receive
 * to a list shared with the fixture, and a test runs frames or changes objects and then compares
 * that list with the expected order. Deferred destruction needs a frame to run before its effect
 * can be seen, while immediate destruction shows at once. Callbacks hooked into a recorder make
 * changes from inside a running engine call, where the order is easiest to get wrong.
 */
#include <algorithm>
#include <functional>

#include "EngineTest.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

namespace EngineTests {
namespace {

using Engine::GameObject;
using Engine::Object;
using Engine::PlayerLoop;
using Engine::Ref;

using Lifecycle = EngineTest;

struct LifecycleCase {
    const char* name;
    // Builds objects and drives the loop; the recorder's object is named "A".
    std::function<void(EngineTest&)> script;
    // The complete list in order, so a missing call, an extra one or a swapped pair fails the case
    // alike.
    CallLog expected;
};

TEST_F(Lifecycle, FollowsTheEngineOrderInEachSituation) {
    const LifecycleCase cases[] = {
        {"added to an active object, then one frame",
         [](EngineTest& t) {
             t.AddRecorder(GameObject::Create("A"));
             PlayerLoop::RunFrame();
         },
         {"A.Awake", "A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}},
        {"added to an inactive object: nothing until it is activated",
         [](EngineTest& t) {
             auto a = GameObject::Create("A");
             a->SetActive(false);
             t.AddRecorder(a);
             PlayerLoop::RunFrame();
             // No frame follows the activation, so the list ends at OnEnable: Start waits for the
             // next frame.
             a->SetActive(true);
         },
         {"A.Awake", "A.OnEnable"}},
        {"disabled before its object was active: Awake only",
         [](EngineTest& t) {
             auto a = GameObject::Create("A");
             a->SetActive(false);
             // The component is switched off while its object is still inactive. Activation then
             // brings Awake, which does not depend on the enabled state, and leaves out OnEnable,
             // Start and the frame calls.
             t.AddRecorder(a)->SetEnabled(false);
             a->SetActive(true);
             PlayerLoop::RunFrame();
         },
         {"A.Awake"}},
        {"deactivated and reactivated: no second Awake or Start",
         [](EngineTest& t) {
             auto a = GameObject::Create("A");
             // Frame calls are left out of the record, so the second frame would add a line only
             // if Awake or Start ran again.
             t.AddRecorder(a, false);
             PlayerLoop::RunFrame();
             a->SetActive(false);
             a->SetActive(true);
             PlayerLoop::RunFrame();
         },
         {"A.Awake", "A.OnEnable", "A.Start", "A.OnDisable", "A.OnEnable"}},
        {"destroyed during Update: still gets LateUpdate, gone at the end of the frame",
         [](EngineTest& t) {
             auto a = GameObject::Create("A");
             auto recorder = t.AddRecorder(a);
             PlayerLoop::RunFrame();
             // Drops the calls of the first frame, so the expected list begins with the frame in
             // which the destruction is requested.
             t.TakeCalls();
             recorder->onUpdate = [a] { Object::Destroy(a); };
             // The second frame shows that nothing more is called once the object is gone.
             PlayerLoop::RunFrames(2);
         },
         {"A.FixedUpdate", "A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}},
        {"destroyed at once",
         [](EngineTest& t) {
             auto a = GameObject::Create("A");
             t.AddRecorder(a);
             // Start is absent from the expected list because the object is gone before its first
             // frame begins.
             Object::DestroyImmediate(a);
             PlayerLoop::RunFrame();
         },
         {"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnDestroy"}},
        {"destruction requested before the first frame: that frame still runs",
         [](EngineTest& t) {
             auto a = GameObject::Create("A");
             t.AddRecorder(a, false);
             // The request waits for the end of the frame, so Start still runs in between, unlike
             // with the immediate destruction above.
             Object::Destroy(a);
             PlayerLoop::RunFrame();
         },
         {"A.Awake", "A.OnEnable", "A.Start", "A.OnDisable", "A.OnDestroy"}},
        {"never active, then destroyed: no call at all",
         [](EngineTest& t) {
             auto a = GameObject::Create("A");
             a->SetActive(false);
             t.AddRecorder(a);
             // Its Awake never ran, so there is nothing to undo and OnDisable and OnDestroy are
             // left out as well.
             Object::DestroyImmediate(a);
         },
         {}},
        {"the component alone destroyed: its object stays",
         [](EngineTest& t) {
             auto a = GameObject::Create("A");
             auto recorder = t.AddRecorder(a, false);
             Object::Destroy(recorder);
             PlayerLoop::RunFrame();
             EXPECT_TRUE(a);
             EXPECT_FALSE(recorder);
             EXPECT_FALSE(a->GetComponent<Recorder>());
         },
         {"A.Awake", "A.OnEnable", "A.Start", "A.OnDisable", "A.OnDestroy"}},
        {"disabling itself in OnEnable: back out at once and never updated",
         [](EngineTest& t) {
             auto a = GameObject::Create("A");
             a->SetActive(false);
             auto recorder = t.AddRecorder(a);
             // The recorder owns the callback that uses this pointer, so the callback runs from
             // within the object it points to.
             Recorder* raw = recorder.Get();
             recorder->onEnable = [raw] { raw->SetEnabled(false); };
             a->SetActive(true);
             PlayerLoop::RunFrame();
         },
         {"A.Awake", "A.OnEnable", "A.OnDisable"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the world is reset between them. The reset puts the
        // frame time in doubt, so it is set again, and the list is cleared last so that calls
        // recorded during the reset do not count for the next case.
        PlayerLoop::Reset();
        PlayerLoop::SetFrameTime(0.02);
        calls->clear();
        c.script(*this);
        EXPECT_EQ(*calls, c.expected);
        // Exceptions thrown in component calls end up in the log rather than in the test, so an
        // empty log shows that the script ran without one.
        EXPECT_EQ(log.Entries().size(), 0u);
    }
}

// The phases go across objects: both components finish one phase before either enters the next. An
// Update may therefore rely on the Start of other components that were present when the frame
// began.
TEST_F(Lifecycle, StartRunsForEveryComponentBeforeAnyFirstUpdate) {
    AddRecorder(GameObject::Create("A"));
    AddRecorder(GameObject::Create("B"));
    PlayerLoop::RunFrame();
    EXPECT_EQ(*calls, (CallLog{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "A.Start", "B.Start",
                               "A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update", "A.LateUpdate",
                               "B.LateUpdate"}));
}

TEST_F(Lifecycle, AComponentAddedDuringUpdateStartsBeforeLateUpdateAndIsUpdatedNextFrame) {
    auto a = GameObject::Create("A");
    auto adder = AddRecorder(a, false);
    auto b = GameObject::Create("B");
    // The adder's Update runs in both frames. The flag keeps it from adding a second recorder to
    // B, which would double the calls expected in the second frame.
    adder->onUpdate = [this, b, done = false]() mutable {
        if (done) return;
        done = true;
        AddRecorder(b);
    };
    TakeCalls();
    PlayerLoop::RunFrame();
    // B joins after FixedUpdate has passed and while Update is under way, so it misses both in
    // this frame. The adder records no frame calls, which leaves its Start as the only line from
    // A.
    EXPECT_EQ(TakeCalls(), (CallLog{"A.Start", "B.Awake", "B.OnEnable", "B.Start", "B.LateUpdate"}));
    PlayerLoop::RunFrame();
    EXPECT_EQ(TakeCalls(), (CallLog{"B.FixedUpdate", "B.Update", "B.LateUpdate"}));
}

// Disabling goes through the whole hierarchy before the first OnDestroy, so a component that is
// being destroyed finds the others already disabled.
TEST_F(Lifecycle, HierarchyIsDisabledParentFirstAndDestroyedAfterAllDisables) {
    auto parent = GameObject::Create("P");
    auto child = CreateChild(parent, "C");
    AddRecorder(parent, false);
    AddRecorder(child, false);
    TakeCalls();
    Object::DestroyImmediate(parent);
    EXPECT_EQ(*calls, (CallLog{"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
    EXPECT_FALSE(child);
}

class Destruction : public EngineTest {};

TEST_F(Destruction, HandlesStayValidUntilTheEndOfTheFrameAndThenTestFalse) {
    auto parent = GameObject::Create("Parent");
    auto child = CreateChild(parent, "Child");
    auto component = AddRecorder(child, false);
    Ref<Engine::Transform> childTransform = Ref<Engine::Transform>::From(&child->GetTransform());

    bool aliveDuringLateUpdate = false;
    // The request comes in the Update phase and the handles are tested in the later LateUpdate
    // phase of the same frame, which is the span they must survive.
    Engine::PlayerLoop::UpdateEvent().Add([&] { Object::Destroy(parent); });
    Engine::PlayerLoop::LateUpdateEvent().Add([&] { aliveDuringLateUpdate = parent && child && component; });
    PlayerLoop::RunFrame();

    EXPECT_TRUE(aliveDuringLateUpdate);
    for (bool alive : {static_cast<bool>(parent), static_cast<bool>(child), static_cast<bool>(component),
                       static_cast<bool>(childTransform)})
        EXPECT_FALSE(alive);
    // A dead handle compares equal to null and gives a null pointer, and reaching through it
    // throws instead of touching freed memory.
    EXPECT_TRUE(parent == nullptr);
    EXPECT_EQ(parent.Get(), nullptr);
    EXPECT_THROW(parent->Name(), Halvoran::NullReferenceException);
    EXPECT_FALSE(GameObject::Find("Child"));
    // The counts catch leftovers that the handles cannot show: a root still listed in the scene,
    // an object still registered or a behaviour still scheduled.
    EXPECT_EQ(Engine::World::Instance().ActiveScene().RootCount(), 0u);
    EXPECT_EQ(Engine::World::Instance().ObjectCount(), 0u);
    EXPECT_EQ(Engine::World::Instance().RunningBehaviourCount(), 0u);
}

TEST_F(Destruction, RequestedBetweenFramesTakesEffectAtTheEndOfTheNextFrame) {
    auto object = GameObject::Create("A");
    Object::Destroy(object);
    Object::Destroy(object);  // twice is harmless
    EXPECT_TRUE(object);
    PlayerLoop::RunFrame();
    EXPECT_FALSE(object);
}

TEST_F(Destruction, AnObjectDestroyingItselfImmediatelyInUpdateLeavesTheOthersRunning) {
    auto self = GameObject::Create("A");
    auto recorder = AddRecorder(self);
    AddRecorder(GameObject::Create("B"));
    // This removes a component while the loop is going through the components in Update. B comes
    // right after A, so it is the one that would be skipped if the removal shifted the list.
    recorder->onUpdate = [self] { Object::DestroyImmediate(self); };
    PlayerLoop::RunFrame();
    EXPECT_FALSE(self);
    EXPECT_EQ(*calls, (CallLog{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "A.Start", "B.Start",
                               "A.FixedUpdate", "B.FixedUpdate", "A.Update", "A.OnDisable", "A.OnDestroy",
                               "B.Update", "B.LateUpdate"}));
}

TEST_F(Destruction, ObjectsDestroyedFromOnDestroyGoInTheSameFrame) {
    auto first = GameObject::Create("A");
    auto second = GameObject::Create("B");
    // The second request is made while the end-of-frame destruction is already running. It has to
    // be picked up by that same pass, since no second frame follows.
    AddRecorder(first, false)->onDestroy = [second] { Object::Destroy(second); };
    Object::Destroy(first);
    PlayerLoop::RunFrame();
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
}

TEST_F(Destruction, RefusesTheTransformAndComponentsOnDyingObjects) {
    auto object = GameObject::Create("A");
    EXPECT_THROW(Object::Destroy(&object->GetTransform()), Halvoran::InvalidOperationException);
    EXPECT_THROW(Object::DestroyImmediate(&object->GetTransform()), Halvoran::InvalidOperationException);

    // The refusal comes before a component is made. A recorder created with this null list would
    // fail in its Awake, where it appends to the list.
    AddRecorder(object, false)->onDestroy = [object] { object->AddComponent<Recorder>(nullptr); };
    Object::DestroyImmediate(object);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "is being destroyed"), 1);
}

TEST_F(Destruction, DontDestroyOnLoadMovesRootsOnlyAndSurvivesAsARoot) {
    auto& world = Engine::World::Instance();
    auto root = GameObject::Create("Root");
    auto child = CreateChild(root, "Child");

    // A child is refused with a warning and stays in the active scene, because its parent would be
    // left behind.
    Object::DontDestroyOnLoad(child);
    EXPECT_EQ(&child->GetScene(), &world.ActiveScene());
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "DontDestroyOnLoad only works for root game objects"), 1);

    // Passing a component stands for its object. The root moves to the separate scene with its
    // child, so the active scene ends up with no roots.
    Object::DontDestroyOnLoad(root->GetComponent<Engine::Transform>());
    EXPECT_EQ(&root->GetScene(), world.FindScene(Engine::World::DontDestroyOnLoadSceneName));
    EXPECT_TRUE(root->GetScene().IsLoaded());
    EXPECT_EQ(&child->GetScene(), &root->GetScene());
    EXPECT_EQ(world.ActiveScene().RootCount(), 0u);
    EXPECT_TRUE(GameObject::Find("Root/Child"));
}

class Activation : public EngineTest {};

// An object is active in the hierarchy when it and its ancestors are switched on. Its components
// are told when that combined state changes, not when a single switch does.
TEST_F(Activation, FollowsTheParentChainAndNotifiesOnlyOnChange) {
    auto grandparent = GameObject::Create("G");
    auto parent = CreateChild(grandparent, "P");
    auto child = CreateChild(parent, "C");
    AddRecorder(child, false);
    TakeCalls();

    struct Step {
        Ref<GameObject> object;
        bool active;
        bool childActiveInHierarchy;
        CallLog calls;
    };
    // The steps build on each other and must stay in this order. The child is switched off while
    // its parent is off, so turning the parent on changes nothing for it, and OnEnable arrives
    // with the child's own switch.
    const Step steps[] = {
        {parent, false, false, {"C.OnDisable"}},
        {child, false, false, {}},               // already inactive in the hierarchy
        {parent, true, false, {}},               // the child itself is still off
        {child, true, true, {"C.OnEnable"}},
        {grandparent, false, false, {"C.OnDisable"}},
        {grandparent, true, true, {"C.OnEnable"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.object->Name() + (step.active ? " on" : " off"));
        step.object->SetActive(step.active);
        EXPECT_EQ(step.object->ActiveSelf(), step.active);
        EXPECT_EQ(child->ActiveInHierarchy(), step.childActiveInHierarchy);
        // Taking the calls also empties the list, so a step is compared with its own calls alone.
        EXPECT_EQ(TakeCalls(), step.calls);
    }
}

TEST_F(Activation, ReparentingUnderAnInactiveParentDisablesAndDefersAwake) {
    auto inactive = GameObject::Create("Off");
    inactive->SetActive(false);
    auto moved = GameObject::Create("M");
    AddRecorder(moved, false);
    // Moving the object changes its state in the hierarchy without touching its own switch, and
    // that alone triggers OnDisable.
    moved->GetTransform().SetParent(&inactive->GetTransform());
    EXPECT_FALSE(moved->ActiveInHierarchy());
    EXPECT_EQ(TakeCalls(), (CallLog{"M.Awake", "M.OnEnable", "M.OnDisable"}));

    auto fresh = CreateChild(inactive, "F");
    AddRecorder(fresh, false);
    EXPECT_TRUE(TakeCalls().empty());
    inactive->SetActive(true);
    // M was awake before it was moved and gets OnEnable alone, whereas F was added under an
    // inactive parent and has its Awake still to come. M was parented first, so it is called
    // first.
    EXPECT_EQ(TakeCalls(), (CallLog{"M.OnEnable", "F.Awake", "F.OnEnable"}));
}

TEST_F(Activation, ASiblingDestroyedByAnOnEnableDuringActivationIsSkipped) {
    auto parent = GameObject::Create("P");
    auto first = CreateChild(parent, "A");
    auto second = CreateChild(parent, "B");
    parent->SetActive(false);
    // The callback removes B while the activation of their parent is on its way from A to B, so
    // the walk must notice that its next child is gone.
    AddRecorder(first, false)->onEnable = [second] { Object::DestroyImmediate(second); };
    AddRecorder(second, false);

    parent->SetActive(true);
    // B gets no call of either kind: it was never active before its destruction, so there is no
    // Awake, OnEnable or OnDestroy to expect.
    EXPECT_EQ(*calls, (CallLog{"A.Awake", "A.OnEnable"}));
    EXPECT_FALSE(second);
    EXPECT_EQ(parent->GetTransform().ChildCount(), 1u);
}

class Lookup : public EngineTest {};

// A distinct type that is also a Recorder, so lookups can tell an exact type from a base type.
class Special : public Recorder {
public:
    using Recorder::Recorder;
};

TEST_F(Lookup, ComponentsAreFoundByTypeInTheirOrderAndAcrossTheHierarchy) {
    auto root = GameObject::Create("Root");
    auto hidden = CreateChild(root, "Hidden");
    auto leaf = CreateChild(hidden, "Leaf");
    hidden->SetActive(false);
    // The order of adding matters: a lookup by the base type matches both components on the root
    // and returns this one, being the first.
    auto plain = root->AddComponent<Recorder>(calls, false);
    auto special = root->AddComponent<Special>(calls, false);
    auto deep = leaf->AddComponent<Special>(calls, false);

    EXPECT_EQ(root->GetComponent<Recorder>(), plain);
    EXPECT_EQ(root->GetComponent<Special>(), special);
    EXPECT_EQ(root->GetComponents<Recorder>().size(), 2u);
    // The Transform counts as a component, so the two recorders make three.
    EXPECT_EQ(root->GetComponents().size(), 3u);  // the Transform first
    EXPECT_TRUE(root->GetComponents().front().As<Engine::Transform>());
    // Leaf is switched on itself but sits under the inactive Hidden, so its component appears only
    // when inactive objects are asked for: one match without them, two with them.
    EXPECT_EQ(root->GetComponentsInChildren<Special>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Special>(true).size(), 2u);
    EXPECT_FALSE(hidden->GetComponentInChildren<Special>());
    EXPECT_EQ(hidden->GetComponentInChildren<Special>(true), deep);
    // The search upwards begins at the object itself, so the leaf's own component is found before
    // the one on the root.
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(true), deep);
    // Without inactive objects the walk skips the leaf and its parent and ends at the root.
    EXPECT_EQ(leaf->GetComponentInParent<Engine::Behaviour>(), plain);
}

TEST_F(Lookup, FindsActiveObjectsByNamePathAndTag) {
    auto lane = GameObject::Create("Lane");
    auto pins = CreateChild(lane, "Pins");
    auto pin = CreateChild(pins, "Pin");
    pin->SetTag("Pin");
    // Shares name and tag with the pin under the lane, so a search has two candidates and its
    // order and its treatment of inactive objects become visible.
    auto spare = GameObject::Create("Pin");
    spare->SetTag("Pin");

    EXPECT_EQ(GameObject::Find("Pin"), pin);  // depth first: the lane's comes first
    EXPECT_EQ(GameObject::Find("Lane/Pins/Pin"), pin);
    EXPECT_EQ(GameObject::Find("/Lane/Pins"), pins);
    EXPECT_FALSE(GameObject::Find("Pins/Pin"));  // a path starts at a root
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Pin").size(), 2u);
    EXPECT_EQ(lane->GetTransform().Find("Pins/Pin"), &pin->GetTransform());

    // Switching off the parent hides the first pin from the global searches, which then fall
    // through to the spare one. The search from a transform ignores the active state and still
    // finds it.
    pins->SetActive(false);
    EXPECT_EQ(GameObject::Find("Pin"), spare);
    EXPECT_FALSE(GameObject::Find("Lane/Pins/Pin"));
    EXPECT_EQ(GameObject::FindWithTag("Pin"), spare);
    EXPECT_EQ(lane->GetTransform().Find("Pins/Pin"), &pin->GetTransform());  // inactive ones too
}

TEST_F(Lookup, RefusesBadLayersAndTags) {
    auto object = GameObject::Create();
    EXPECT_EQ(object->Name(), GameObject::DefaultName);
    EXPECT_EQ(object->Tag(), GameObject::UntaggedTag);
    // Layers run from 0 to 31, so 31 is the last one accepted, and 32 and -1 lie just outside. A
    // refused value leaves the earlier layer in place, as the final check shows.
    object->SetLayer(31);
    EXPECT_EQ(object->Layer(), 31);
    EXPECT_THROW(object->SetLayer(32), Halvoran::ArgumentOutOfRangeException);
    EXPECT_THROW(object->SetLayer(-1), Halvoran::ArgumentOutOfRangeException);
    EXPECT_THROW(object->SetTag(""), Halvoran::ArgumentException);
    EXPECT_EQ(object->Layer(), 31);
}

// Converting to a base type is implicit and keeps the identity, so handles of different types to
// one object are equal. Going back down needs As, which gives an empty handle when the object is
// not of that type.
TEST_F(Lookup, HandlesCompareByObjectAndConvertToBaseTypes) {
    auto object = GameObject::Create("A");
    auto recorder = AddRecorder(object, false);
    Ref<Engine::Component> asComponent = recorder;
    Ref<Object> asObject = recorder;
    EXPECT_EQ(asComponent, recorder);
    EXPECT_EQ(asObject->GetInstanceID(), recorder->GetInstanceID());
    EXPECT_EQ(asComponent.As<Recorder>(), recorder);
    EXPECT_FALSE(asComponent.As<Special>());
    EXPECT_EQ(recorder->Name(), "A");  // a component is named after its object
    EXPECT_NE(object->GetInstanceID(), recorder->GetInstanceID());
    EXPECT_FALSE(Ref<GameObject>());
}

TEST_F(Lifecycle, AnExceptionInOneComponentIsLoggedWithItsContextAndTheOthersRun) {
    auto failing = GameObject::Create("Failing");
    // The throw happens again in the second frame, since an exception does not switch the
    // component off. That is why two errors are expected for two frames.
    AddRecorder(failing, false)->onUpdate = [] { throw Halvoran::InvalidOperationException("lane blocked"); };
    auto other = GameObject::Create("Other");
    AddRecorder(other);
    PlayerLoop::RunFrames(2);

    auto errors = log.Entries();
    // Stops the test when the count is off, because the lines below read the first entry.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].type, Engine::LogType::Error);
    EXPECT_EQ(errors[0].message, "System.InvalidOperationException: lane blocked");
    EXPECT_EQ(errors[0].contextName, "Failing");
    // One LateUpdate per frame shows that the other object ran both frames through to their last
    // phase in spite of the exceptions.
    EXPECT_EQ(std::count(calls->begin(), calls->end(), "Other.LateUpdate"), 2);
}

}  // namespace
}  // namespace EngineTests
