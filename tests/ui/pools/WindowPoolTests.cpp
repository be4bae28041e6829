/*
 * Checks pooled windows through the UI service: a dialog marked useWindowPool is loaded as an
 * origin, and each show of it brings up a clone with its own numbered key. Hiding the origin hides
 * the newest clone, which is unregistered and goes back to the pool for a later show. Tests read
 * the registered keys, the pool's list of instances in use and the object tree. Shows and hides
 * need Settle() in between, and destroyed objects need a frame before their handles turn false.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/ExceptionTypes.h"
#include "framework/facade/ui/IWindowPool.h"
#include "framework/facade/ui/IWindowsPools.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "ui/pools/WindowsPools.h"
#include "ui/service/UIServiceTestSupport.h"
#include "ui/windows/ModalWindow.h"
#include "ui/windows/Window.h"

namespace UIServiceTests {
namespace {

using Halvoran::UI::IWindow;
using Halvoran::UI::Window;
using Strings = std::vector<std::string>;

// A message dialog whose every show takes a clone from its pool.
class WindowPoolTest : public UIServiceTest {
protected:
    // The resource is written before the service starts and loads it. The assert stops a test
    // whose origin did not load, as the test bodies dereference it.
    void SetUp() override {
        UIServiceTest::SetUp();
        WriteResource("Windows/MessageDialog",
                      WindowTemplate("MessageDialog", "Halvoran.UI.ModalWindow", "MessageDialog", R"("useWindowPool": true)"));
        Start();
        origin = service->LoadAndRegisterWindow("Windows/MessageDialog");
        ASSERT_TRUE(origin);
    }
    // The origin is let go before the base fixture tears down, so the test holds no window beyond
    // that.
    void TearDown() override {
        origin.reset();
        UIServiceTest::TearDown();
    }

    // An unknown key gives a false handle, since the cast of a null pointer is null. The handle
    // also turns false once the object is destroyed, so tests can use it to follow an instance's
    // lifetime.
    Engine::Ref<Window> Instance(const std::string& key) {
        return Engine::Ref<Window>::From(dynamic_cast<Window*>(service->GetWindow(key).get()));
    }
    // Needs an origin that still has a pool, because the pool is dereferenced without a check.
    // Keys come in the order in which the instances were taken.
    Strings InUse() {
        Strings keys;
        for (const auto& instance : service->WindowsPools()->GetWindowPool(*origin)->InstancesInUse())
            keys.push_back(instance->Key());
        return keys;
    }

    std::shared_ptr<IWindow> origin;
};

TEST_F(WindowPoolTest, OriginWaitsUnderItsPoolAndIsNeverDrawn) {
    auto& originObject = dynamic_cast<Window&>(*origin).GetGameObject();
    const Engine::Transform* holder = originObject.GetTransform().Parent();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->GetGameObject().Name(), "MessageDialog Pool");
    ASSERT_NE(holder->Parent(), nullptr);
    EXPECT_EQ(holder->Parent()->GetGameObject().Name(), "CoreWindowsPools");
    // The origin stays inactive under the pool's holder, which keeps it from being drawn.
    EXPECT_FALSE(originObject.ActiveInHierarchy());
    ASSERT_TRUE(service->WindowsPools()->GetWindowPool(*origin));
}

TEST_F(WindowPoolTest, EachShowTakesANumberedInstanceAndTheOriginHidesTheNewest) {
    origin->Show();
    origin->Show();
    Settle();
    EXPECT_EQ(Keys(), (Strings{"MessageDialog", "MessageDialog1", "MessageDialog2"}));
    EXPECT_EQ(InUse(), (Strings{"MessageDialog1", "MessageDialog2"}));
    auto first = Instance("MessageDialog1");
    auto second = Instance("MessageDialog2");
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_TRUE(first->IsVisible());
    EXPECT_TRUE(second->IsVisible());
    EXPECT_TRUE(first->IsInstance());
    EXPECT_FALSE(origin->IsVisible()) << "the origin itself is never shown";

    // The origin passes the hide on to the instance shown last: with 1 and 2 in use, 2 goes and 1
    // stays.
    origin->Hide();
    Settle();
    EXPECT_TRUE(second->IsHidden());
    EXPECT_TRUE(first->IsVisible());
    EXPECT_EQ(InUse(), (Strings{"MessageDialog1"}));
    EXPECT_EQ(Keys(), (Strings{"MessageDialog", "MessageDialog1"})) << "a returned instance is unregistered";
    // A returned instance loses its initialization and moves back under the pool's object, but it
    // is not destroyed.
    EXPECT_FALSE(second->IsInitialized());
    ASSERT_NE(second->GetTransform().Parent(), nullptr);
    EXPECT_EQ(second->GetTransform().Parent()->GetGameObject().Name(), "MessageDialog Pool");
}

TEST_F(WindowPoolTest, NextShowReusesTheInstanceReturnedLastWithItsKey) {
    origin->Show();
    origin->Show();
    Settle();
    origin->Hide();  // MessageDialog2 returns first
    Settle();
    origin->Hide();  // then MessageDialog1
    Settle();
    EXPECT_EQ(InUse(), Strings{});
    // The instance is idle in the pool, yet its key is no longer registered, so the lookup finds
    // nothing.
    auto first = Instance("MessageDialog1");
    EXPECT_FALSE(first);
    // Idle instances form a stack: 2 went in first and 1 on top of it, so this show takes 1 and
    // registers it under its old key.
    origin->Show();
    Settle();
    EXPECT_EQ(InUse(), (Strings{"MessageDialog1"}));
    ASSERT_TRUE(Instance("MessageDialog1"));
    EXPECT_TRUE(Instance("MessageDialog1")->IsVisible());
    EXPECT_TRUE(Instance("MessageDialog1")->IsInitialized()) << "a reused instance is initialized again";
}

TEST_F(WindowPoolTest, InstanceNumbersNeverRepeatAfterAnIdleInstanceIsLost) {
    origin->Show();
    origin->Show();
    Settle();
    // The handle is taken while the instance is in use, because its key cannot be looked up after
    // the return.
    auto first = Instance("MessageDialog1");
    origin->Hide();
    Settle();
    origin->Hide();
    Settle();
    // MessageDialog1 is on top of the idle stack; it goes, so the next show reuses
    // MessageDialog2 and the one after makes a new instance.
    Engine::Object::Destroy(&first->GetGameObject());
    Frames(1);
    origin->Show();
    Settle();
    // One instance is left here, so a number taken from the count would be 1 + 1 = 2 and clash
    // with the one in use. Numbering goes on from the highest number given out, which makes 3.
    origin->Show();
    Settle();
    const Strings inUse = InUse();
    ASSERT_EQ(inUse.size(), 2U);
    EXPECT_EQ(inUse[0], "MessageDialog2");
    EXPECT_EQ(inUse[1], "MessageDialog3") << "not the key of the instance still in use";
    EXPECT_EQ(Keys(), (Strings{"MessageDialog", "MessageDialog2", "MessageDialog3"}));
}

TEST_F(WindowPoolTest, UnregisteringTheOriginReleasesItsInstancesAndDestroysThePool) {
    origin->Show();
    origin->Show();
    Settle();
    // Handles are taken first because the keys are gone after the unregistration. They show
    // whether the objects were destroyed, which origin, a shared_ptr, does not tell.
    auto first = Instance("MessageDialog1");
    auto second = Instance("MessageDialog2");
    auto originHandle = Engine::Ref<Window>::From(dynamic_cast<Window*>(origin.get()));
    service->UnregisterWindow(origin);
    EXPECT_EQ(Keys(), Strings{});
    EXPECT_FALSE(service->WindowsPools()->GetWindowPool(*origin));
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_FALSE(originHandle) << "the origin goes with its pool";
    EXPECT_FALSE(Engine::GameObject::Find("MessageDialog Pool"));
}

TEST_F(WindowPoolTest, OneWindowHasOnePoolAndStrangersAreIgnored) {
    // The concrete type is needed for creating pools and releasing windows by hand.
    auto& pools = dynamic_cast<Halvoran::UI::WindowsPools&>(*service->WindowsPools());
    auto object = Engine::GameObject::Create("Plain");
    auto plain = object->AddComponent<Halvoran::UI::ModalWindow>();
    plain->SetKeyInternal("Plain");
    // A window that has no pool yet gets one; one that has a pool gets the same.
    const auto pool = pools.GetOrCreateWindowPool(*plain);
    EXPECT_EQ(pools.GetOrCreateWindowPool(*plain), pool);
    // Releasing a window no pool knows changes nothing.
    auto other = Engine::GameObject::Create("Other")->AddComponent<Halvoran::UI::ModalWindow>();
    // Neither Other nor its pool exists for the service, so the call has to pass without an error
    // and leave the pool of Plain in place.
    pools.ReleasePooledWindow(*other);
    EXPECT_EQ(pools.GetWindowPool(*plain), pool);
}

}  // namespace
}  // namespace UIServiceTests
