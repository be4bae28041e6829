/*
 * Copies small object trees with Instantiate and checks what the copy carries over, where it is
 * placed and when it wakes. Components take part by implementing ICloneableComponent: CloneTo
 * receives the new object and adds a twin to it. The two helper components here do that, one as an
 * ordinary behaviour that logs its calls and one as a replacement for the object's transform.
 */
#include "platform/engine/Instantiate.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/EngineTest.h"

namespace EngineTests {
namespace {

// A recorder that knows how to put its twin on a copy.
class CloneableRecorder : public Recorder, public Engine::ICloneableComponent {
public:
    // The base is initialised first and must get a copy of the pointer; moving it there would
    // leave log_ empty. Original and twins share one log this way.
    CloneableRecorder(std::shared_ptr<CallLog> log, int initial) : Recorder(log, false), log_(std::move(log)), value(initial) {}
    void CloneTo(Engine::GameObject& copy) const override {
        auto twin = copy.AddComponent<CloneableRecorder>(log_, value);
        // The enabled state is no constructor argument, so it has to be carried over separately.
        twin->SetEnabled(Enabled());
    }

    std::shared_ptr<CallLog> log_;
    int value;
};

// A transform of its own kind (as a UI rect is) that puts its twin on a copy.
class SizedTransform : public Engine::Transform, public Engine::ICloneableComponent {
public:
    explicit SizedTransform(float initial) : size(initial) {}
    // Passes on the size alone; place, scale and children of the copy must survive the change of
    // transform without help from here.
    void CloneTo(Engine::GameObject& copy) const override { copy.AddComponent<SizedTransform>(size); }

    float size;
};

class InstantiateTest : public EngineTest {};

TEST_F(InstantiateTest, ASpecialisedTransformIsCopiedAndKeepsTheCopysPlaceAndChildren) {
    auto original = Engine::GameObject::Create("Panel");
    original->AddComponent<SizedTransform>(40.0f);
    original->GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    auto label = CreateChild(original, "Label");
    label->AddComponent<SizedTransform>(10.0f);
    // In the copy this offset is scaled by the parent's 2 and added to its place: (5, 0, 0) + 2 *
    // (0, 1, 0) = (5, 2, 0).
    label->GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});

    // The rotation is the identity, as glm's constructor takes w first.
    auto copy = Engine::Instantiate(*original, {5.0f, 0.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto* panel = dynamic_cast<SizedTransform*>(&copy->GetTransform());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->size, 40.0f);
    EXPECT_EQ(panel->Position(), glm::vec3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(panel->LocalScale(), glm::vec3(2.0f));
    ASSERT_EQ(panel->ChildCount(), 1u);
    auto* copiedLabel = dynamic_cast<SizedTransform*>(&panel->GetChild(0));
    ASSERT_NE(copiedLabel, nullptr);
    EXPECT_EQ(copiedLabel->size, 10.0f);
    EXPECT_EQ(copiedLabel->Parent(), panel);
    EXPECT_EQ(copiedLabel->Position(), glm::vec3(5.0f, 2.0f, 0.0f));
}

TEST_F(InstantiateTest, CopiesTheHierarchyAndWakesItOnlyWhenComplete) {
    auto original = Engine::GameObject::Create("Pin");
    original->SetTag("Pin");
    original->SetLayer(3);
    original->GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    original->GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    original->AddComponent<CloneableRecorder>(calls, 5);
    auto head = CreateChild(original, "Head");
    head->AddComponent<CloneableRecorder>(calls, 6);
    auto hidden = CreateChild(original, "Hidden");
    hidden->SetActive(false);
    // Discards what the originals logged while being built, so the final comparison sees the
    // copy's calls alone.
    TakeCalls();

    auto copy = Engine::Instantiate(*original);
    // The suffix goes to the root; the child below is still "Head". The log shows
    // "Pin(Clone).Awake", so the name is already set when Awake runs.
    EXPECT_EQ(copy->Name(), "Pin(Clone)");
    EXPECT_EQ(copy->Tag(), "Pin");
    EXPECT_EQ(copy->Layer(), 3);
    EXPECT_EQ(copy->GetTransform().Position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(copy->GetTransform().LocalScale(), glm::vec3(2.0f));
    ASSERT_EQ(copy->GetTransform().ChildCount(), 2u);
    EXPECT_EQ(copy->GetTransform().GetChild(0).GetGameObject().Name(), "Head");
    EXPECT_FALSE(copy->GetTransform().GetChild(1).GetGameObject().ActiveSelf());
    EXPECT_EQ(copy->GetComponentInChildren<CloneableRecorder>()->value, 5);
    EXPECT_EQ(copy->GetTransform().GetChild(0).GetGameObject().GetComponent<CloneableRecorder>()->value, 6);
    // Awake runs only after every part of the copy exists: parents before children.
    EXPECT_EQ(TakeCalls(), (CallLog{"Pin(Clone).Awake", "Pin(Clone).OnEnable", "Head.Awake", "Head.OnEnable"}));
}

TEST_F(InstantiateTest, PlacesTheCopyAndLeavesOutComponentsThatCannotBeCopied) {
    auto original = Engine::GameObject::Create("Ball");
    // A plain Recorder has no CloneTo, so the copy lacks it and one warning is logged instead of
    // the copying failing.
    original->AddComponent<Recorder>(calls);
    auto copy = Engine::Instantiate(*original, {4.0f, 0.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(copy->GetTransform().Position(), glm::vec3(4.0f, 0.0f, 0.0f));
    EXPECT_FALSE(copy->GetComponent<Recorder>());
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "cannot be copied"), 1);
}

}  // namespace
}  // namespace EngineTests
