/*
 * Runs the input service against small JSON configurations and checks the event dispatcher it
 * makes, holds and gives up. Each service test builds a configuration, hands it to a service
 * through its environment and calls Initialize before looking at the result. The dispatcher is
 * also looked up through static engine calls, so the tests share engine state and reset it around
 * themselves. A separate test at the end covers an access token record and needs none of this
 * setup.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/config/Config.h"
#include "framework/config/ConfigTypes.h"
#include "framework/input/InputService.h"
#include "framework/input/InputTypes.h"
#include "framework/FrameworkTypes.h"
#include "framework/utility/ReflectionUtility.h"
#include "framework/serialization/json/Json.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

namespace {

using Halvoran::Input::InputService;

// The parsed tree is dereferenced without a check, so callers must pass well-formed JSON. An empty
// object is enough to get the defaults.
std::shared_ptr<Halvoran::Config::Config> ConfigOf(const std::string& json) {
    auto tree = Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(json);
    return std::make_shared<Halvoran::Config::Config>(*tree);
}

class InputServiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::RegisterFoundationTypes(registry);
        Halvoran::Config::RegisterConfigTypes(registry);
        Halvoran::Input::RegisterInputTypes(registry);
    }
    // The player loop is reached through static calls and so outlives a fixture. Resetting it on
    // both sides keeps work left by one test out of the next.
    void SetUp() override { Engine::PlayerLoop::Reset(); }
    void TearDown() override { Engine::PlayerLoop::Reset(); }
};

TEST_F(InputServiceTest, CreatesDispatcherThatSurvivesScenes) {
    // A configuration without the node gives the node's defaults: the dispatcher is made.
    auto service = std::make_shared<InputService>(InputService::Environment{ConfigOf("{}")});
    service->Initialize();
    ASSERT_TRUE(service->EventSystem());
    auto& object = service->EventSystem()->GetGameObject();
    EXPECT_EQ(object.Name(), InputService::EventSystemObjectName);
    // Survival is checked by the scene the object lives in; no other scene is loaded here.
    EXPECT_EQ(object.GetScene().Name(), Engine::World::DontDestroyOnLoadSceneName);
    auto module = object.GetComponent<Engine::StandaloneInputModule>();
    ASSERT_TRUE(module);
    EXPECT_EQ(module->GetEventSystem(), service->EventSystem());
    EXPECT_EQ(Engine::EventSystem::Current(), service->EventSystem());
}

TEST_F(InputServiceTest, WithoutCreateEventSystemNothingIsMadeOrDestroyed) {
    auto service = std::make_shared<InputService>(InputService::Environment{ConfigOf(R"({"inputConfig": {"createEventSystem": false}})")});
    service->Initialize();
    EXPECT_TRUE(service->IsInitialized());
    EXPECT_FALSE(service->EventSystem());
    service->Deinitialize();
    // The frame gives any destruction left pending by Deinitialize a chance to run before the
    // lookup by name.
    Engine::PlayerLoop::RunFrame();
    EXPECT_FALSE(Engine::GameObject::Find(InputService::EventSystemObjectName));
}

TEST_F(InputServiceTest, RestartReplacesTheDispatcher) {
    auto first = std::make_shared<InputService>(InputService::Environment{ConfigOf("{}")});
    first->Initialize();
    // This handle is taken before Deinitialize so that the test can later see the dispatcher
    // itself go, and not just the service's link to it.
    const auto firstSystem = first->EventSystem();
    first->Deinitialize();

    auto second = std::make_shared<InputService>(InputService::Environment{ConfigOf("{}")});
    second->Initialize();
    // The second service starts before any frame has run, so the old dispatcher's end and the new
    // one's start fall close together. After this frame the old handle must be empty, while the
    // name lookup and the current event system must both lead to the second dispatcher.
    Engine::PlayerLoop::RunFrame();

    EXPECT_FALSE(firstSystem);
    EXPECT_FALSE(first->EventSystem());
    ASSERT_TRUE(second->EventSystem());
    EXPECT_EQ(Engine::GameObject::Find(InputService::EventSystemObjectName).Get(), &second->EventSystem()->GetGameObject());
    EXPECT_EQ(Engine::EventSystem::Current(), second->EventSystem());
}

}  // namespace

#include <list>

#include "framework/input/records/FacebookAccessToken.h"

namespace {

TEST(FacadeRecordsTest, AccessTokenKeepsItsOwnPermissions) {
    std::list<std::string> permissions{"email", "public_profile"};
    const Halvoran::DateTime expires(2030, 1, 1);
    Halvoran::Plugins::Social::FacebookAccessToken token("t0k", "u1", expires, permissions);
    // Both an added and an overwritten entry are tried after construction. The token must still
    // give "email" and "public_profile", which shows that it holds its own copy of the list.
    permissions.push_back("user_friends");
    permissions.front() = "changed";
    EXPECT_EQ(token.Permissions(), (std::vector<std::string>{"email", "public_profile"}));
    EXPECT_EQ(token.TokenString(), "t0k");
    EXPECT_EQ(token.UserId(), "u1");
    EXPECT_EQ(token.ExpirationTime(), expires);
    EXPECT_TRUE(Halvoran::Plugins::Social::FacebookAccessToken().Permissions().empty());
}

}  // namespace
