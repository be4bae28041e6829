/*
 * Checks the life of native proxies: components found by type and name, each on its own object
 * under one parent that outlives scene changes. Every test starts the player loop afresh, and the
 * Bridge and Listener components note their start-up in a shared list, so the order of
 * initializer, Awake and Start can be compared. Frames are run by hand, because Start and deferred
 * destruction only happen when RunFrame is called.
 */
#include "framework/native/NativeProxyUtility.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace NativeProxyTests {

using Halvoran::Native::NativeProxyUtility;
using Strings = std::vector<std::string>;

// The list is static and outlives a test, which is why SetUp clears it.
Strings& Calls() {
    static Strings calls;
    return calls;
}

// A proxy that notes its start-up, so the tests see when the engine ran it.
class Bridge : public Engine::Behaviour {
public:
    std::string configuredBy;

protected:
    // Writes down configuredBy as it stands at this moment, so the entry shows whether the
    // initializer had already run.
    void Awake() override { Calls().push_back("Bridge.Awake(" + configuredBy + ")"); }
    void Start() override { Calls().push_back("Bridge.Start"); }
};

// Differs from Bridge in type alone, to show that the type is part of a proxy's key.
class OtherBridge : public Engine::Behaviour {};

class Listener : public Engine::Behaviour {
protected:
    void Awake() override { Calls().push_back("Listener.Awake"); }
};

class NativeProxyTest : public ::testing::Test {
protected:
    // The list is cleared last, so nothing noted while the loop is reset and started can reach a
    // test's expectations.
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Engine::PlayerLoop::Start();
        Calls().clear();
    }
    void TearDown() override { Engine::PlayerLoop::Reset(); }
};

TEST_F(NativeProxyTest, AProxyIsMadeOnceUnderTheParentThatSurvivesSceneChanges) {
    auto bridge = NativeProxyUtility::GetOrAddNativeProxy<Bridge>("AdsBridge");
    ASSERT_TRUE(bridge);
    auto parent = NativeProxyUtility::NativeProxyParent();
    EXPECT_EQ(parent->Name(), "NativeProxyParent");
    EXPECT_EQ(parent->GetScene().Name(), Engine::World::DontDestroyOnLoadSceneName);
    EXPECT_EQ(bridge->GetTransform().Parent(), &parent->GetTransform());
    EXPECT_EQ(bridge->GetTransform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(bridge->Name(), "AdsBridge");

    // Counted after the first creation: an unchanged number then proves that neither lookup made
    // another object.
    const auto objects = Engine::World::Instance().ObjectCount();
    EXPECT_EQ(NativeProxyUtility::GetOrAddNativeProxy<Bridge>("AdsBridge"), bridge);
    EXPECT_EQ(NativeProxyUtility::GetNativeProxy<Bridge>("AdsBridge"), bridge);
    EXPECT_EQ(Engine::World::Instance().ObjectCount(), objects);

    // The same name under another component type is another proxy.
    auto other = NativeProxyUtility::GetOrAddNativeProxy<OtherBridge>("AdsBridge");
    EXPECT_NE(&other->GetGameObject(), &bridge->GetGameObject());
    EXPECT_FALSE(NativeProxyUtility::GetNativeProxy<Bridge>("Unknown"));
}

// The object is held inactive while its components are added and the initializer runs. Activating
// it afterwards triggers Awake, and Start waits for the next frame, so Awake can rely on what the
// initializer set.
TEST_F(NativeProxyTest, TheInitializerRunsBeforeTheComponentsStartUp) {
    std::vector<std::string> seen;
    auto bridge = NativeProxyUtility::GetOrAddNativeProxy<Bridge>(
        "PushBridge", {NativeProxyUtility::Component<Listener>()},
        [&](Bridge& proxy, const std::vector<Engine::Ref<Engine::Component>>& components) {
            Calls().push_back("initializer");
            proxy.configuredBy = "initializer";
            // The typeid of the object behind the Ref, not of the Ref itself, gives the concrete
            // class and so tells the three components apart.
            for (const auto& component : components) seen.push_back(typeid(*component.Get()).name());
            EXPECT_FALSE(proxy.GetGameObject().ActiveSelf());
        });
    // The transform comes first because every object has one, then the proxy's own component, then
    // the extra ones asked for.
    EXPECT_EQ(seen, (Strings{typeid(Engine::Transform).name(), typeid(Bridge).name(), typeid(Listener).name()}));
    EXPECT_EQ(Calls(), (Strings{"initializer", "Bridge.Awake(initializer)", "Listener.Awake"}));
    EXPECT_TRUE(bridge->GetGameObject().ActiveSelf());
    Engine::PlayerLoop::RunFrame();
    EXPECT_EQ(Calls().back(), "Bridge.Start");
}

TEST_F(NativeProxyTest, AProxyWhoseObjectWasDestroyedIsMadeAgain) {
    auto first = NativeProxyUtility::GetOrAddNativeProxy<Bridge>("SocialBridge");
    Engine::Object::Destroy(&first->GetGameObject());
    // Destroy is deferred, so a frame has to pass before the lookup can find the object gone.
    Engine::PlayerLoop::RunFrame();
    EXPECT_FALSE(NativeProxyUtility::GetNativeProxy<Bridge>("SocialBridge"));

    auto second = NativeProxyUtility::GetOrAddNativeProxy<Bridge>("SocialBridge");
    ASSERT_TRUE(second);
    // first now refers to a destroyed object, so inequality with a live second shows that the
    // stale entry was not handed out.
    EXPECT_NE(second, first);
    EXPECT_EQ(NativeProxyUtility::GetNativeProxy<Bridge>("SocialBridge"), second);
}

TEST_F(NativeProxyTest, RemovingAProxyDestroysItsObjectWhileItIsAlive) {
    EXPECT_FALSE(NativeProxyUtility::RemoveNativeProxy<Bridge>("Never"));

    auto alive = NativeProxyUtility::GetOrAddNativeProxy<Bridge>("Alive");
    EXPECT_TRUE(NativeProxyUtility::RemoveNativeProxy<Bridge>("Alive"));
    // The entry goes at once, while the object itself lasts until the end of the frame; only then
    // does the alive reference turn false.
    EXPECT_FALSE(NativeProxyUtility::GetNativeProxy<Bridge>("Alive"));
    Engine::PlayerLoop::RunFrame();
    EXPECT_FALSE(alive);

    NativeProxyUtility::GetOrAddNativeProxy<Bridge>("Dead");
    // The second GetOrAdd returns the proxy made on the line above, and its object is destroyed
    // immediately, leaving an entry without a live object. Removal reports false for it because
    // there was nothing left to destroy.
    Engine::Object::DestroyImmediate(&NativeProxyUtility::GetOrAddNativeProxy<Bridge>("Dead")->GetGameObject());
    EXPECT_FALSE(NativeProxyUtility::RemoveNativeProxy<Bridge>("Dead"));
    // The dead entry is gone with that call.
    EXPECT_FALSE(NativeProxyUtility::RemoveNativeProxy<Bridge>("Dead"));
}

TEST_F(NativeProxyTest, AFailingInitializerLeavesNoProxyBehind) {
    const auto objects = Engine::World::Instance().ObjectCount();
    // Made after the count was taken, which accounts for the one extra object expected below.
    NativeProxyUtility::NativeProxyParent();
    EXPECT_THROW(NativeProxyUtility::GetOrAddNativeProxy<Bridge>(
                     "Broken", {}, [](Bridge&, const auto&) { throw std::runtime_error("plug-in not ready"); }),
                 std::runtime_error);
    EXPECT_FALSE(NativeProxyUtility::GetNativeProxy<Bridge>("Broken"));
    EXPECT_EQ(Engine::World::Instance().ObjectCount(), objects + 1);  // only the parent
    // The initializer threw while the object was still inactive, so Awake never ran.
    EXPECT_TRUE(Calls().empty());
}

// A reset destroys the objects of the world, the surviving parent included. References held from
// before turn false, and the next request has to build parent and proxy anew instead of using the
// remembered ones.
TEST_F(NativeProxyTest, TheParentIsMadeAgainAfterTheWorldWasReset) {
    auto parent = NativeProxyUtility::NativeProxyParent();
    auto bridge = NativeProxyUtility::GetOrAddNativeProxy<Bridge>("Bridge");
    Engine::PlayerLoop::Reset();
    EXPECT_FALSE(parent);
    auto again = NativeProxyUtility::GetOrAddNativeProxy<Bridge>("Bridge");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetTransform().Parent(), &NativeProxyUtility::NativeProxyParent()->GetTransform());
    EXPECT_TRUE(NativeProxyUtility::NativeProxyParent());
}

}  // namespace NativeProxyTests
