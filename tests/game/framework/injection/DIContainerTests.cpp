#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/reflection/TypeRegistry.h"
#include "game/framework/injection/DIContainer.h"
#include "game/framework/injection/DIInject.h"
#include "support/LogCapture.h"

namespace {

using Dalvo::DIInject;
using Dalvo::ProjectDIContainer;

struct Session {
    int id = 0;
};
class IService {
public:
    virtual ~IService() = default;
    virtual int Id() const = 0;
};
class Service : public IService {
public:
    int Id() const override { return 1; }
};
class SpecialService : public Service {
public:
    int Id() const override { return 2; }
};
// A match keeps its own context under an object of its own.
class MatchContext {
public:
    virtual ~MatchContext() = default;
};

class Consumer {
public:
    virtual ~Consumer() = default;
    std::shared_ptr<Session> session;
    std::shared_ptr<Session> notInjected;
    const std::shared_ptr<Service>& GetService() const { return service; }

protected:
    std::shared_ptr<Service> service;

    HALVORAN_FIELDS(Consumer) {
        HALVORAN_FIELD(session).Mark<DIInject>();
        HALVORAN_FIELD(notInjected);
        HALVORAN_FIELD(service).NonPublic().Mark<DIInject>();
    }
};
class DerivedConsumer : public Consumer {
public:
    std::shared_ptr<IService> anyService;

    HALVORAN_FIELDS(DerivedConsumer) { HALVORAN_FIELD(anyService).Mark<DIInject>(); }
};

class DIContainerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Halvoran::Reflection::TypeRegistry registry;
        registry.Class<Session>("Tests.Session", "Tests");
        registry.Interface<IService>("Tests.IService", "Tests");
        registry.Class<Service>("Tests.Service", "Tests").Implements<IService>();
        registry.Class<SpecialService>("Tests.SpecialService", "Tests").Base<Service>();
        registry.Class<MatchContext>("Tests.MatchContext", "Tests");
        registry.Class<Consumer>("Tests.Consumer", "Tests");
        registry.Class<DerivedConsumer>("Tests.DerivedConsumer", "Tests").Base<Consumer>();
    }

    ProjectDIContainer container;
    MatchContext match;
    std::shared_ptr<Session> globalSession = std::make_shared<Session>(Session{1});
    std::shared_ptr<Session> matchSession = std::make_shared<Session>(Session{2});
};

TEST_F(DIContainerTest, ObjectsAreFoundByTheirExactType) {
    auto special = std::make_shared<SpecialService>();
    container.Register(globalSession);
    container.Register(special);

    EXPECT_EQ(container.GetReference<Session>(), globalSession);
    EXPECT_EQ(container.GetReference<SpecialService>(), special);
    // Registered as its own class: not found as its base or its interface.
    EXPECT_EQ(container.GetReference<Service>(), nullptr);
    EXPECT_EQ(container.GetReference<IService>(), nullptr);

    // Registered under the interface, it is found as that and only that.
    container.Register(std::shared_ptr<IService>(special));
    EXPECT_EQ(container.GetReference<IService>(), special);
}

TEST_F(DIContainerTest, ASecondObjectOfATypeInOneContextIsRefusedWithTheConflictText) {
    TestSupport::LogCapture log;
    container.Register(globalSession);
    container.Register(std::make_shared<Session>());
    container.Register(matchSession, &match);
    container.Register(std::make_shared<Session>(), &match);
    container.Register(std::make_shared<Service>(), &match);  // another type: no conflict

    EXPECT_EQ(log.Count(Engine::LogType::Error,
                        "[DIContainer] dependencies conflict, object with specific type (Tests.Session) exists in "
                        "this context (null)"),
              1);
    EXPECT_EQ(log.Count(Engine::LogType::Error,
                        "[DIContainer] dependencies conflict, object with specific type (Tests.Session) exists in "
                        "this context (Tests.MatchContext)"),
              1);
    EXPECT_EQ(log.Messages(Engine::LogType::Error).size(), 2u);
    EXPECT_EQ(container.GetReference<Session>(), globalSession);
    EXPECT_EQ(container.GetReference<Session>(&match), matchSession);
}

TEST_F(DIContainerTest, AContextFallsBackToTheGlobalOneAndNeverTheOtherWay) {
    MatchContext unknown;
    auto service = std::make_shared<Service>();
    container.Register(globalSession);
    container.Register(matchSession, &match);
    container.Register(service, &match);

    EXPECT_EQ(container.GetReference<Session>(&match), matchSession);
    EXPECT_EQ(container.GetReference<Session>(), globalSession);
    EXPECT_EQ(container.GetReference<Session>(&unknown), globalSession);
    EXPECT_EQ(container.GetReference<Service>(&match), service);
    EXPECT_EQ(container.GetReference<Service>(), nullptr);

    container.ClearContext(&match);
    EXPECT_EQ(container.GetReference<Session>(&match), globalSession);
    EXPECT_EQ(container.GetReference<Session>(), globalSession);

    container.Unregister<Session>();
    container.Unregister<Session>();  // nothing left: nothing happens
    EXPECT_EQ(container.GetReference<Session>(&match), nullptr);
}

TEST_F(DIContainerTest, GetReferencesListsOneContextsObjectsOfAKindInRegistrationOrder) {
    auto service = std::make_shared<Service>();
    auto special = std::make_shared<SpecialService>();
    container.Register(service);
    container.Register(globalSession);
    container.Register(special);
    container.Register(std::make_shared<Service>(), &match);

    const auto services = container.GetReferences<IService>();
    ASSERT_EQ(services.size(), 2u);
    EXPECT_EQ(services[0]->Id(), 1);
    EXPECT_EQ(services[1]->Id(), 2);
    EXPECT_EQ(container.GetReferences<Service>().size(), 2u);
    EXPECT_EQ(container.GetReferences<Service>(&match).size(), 1u);
    EXPECT_TRUE(container.GetReferences<Session>(&match).empty());
    MatchContext unknown;
    EXPECT_TRUE(container.GetReferences<Service>(&unknown).empty());
}

TEST_F(DIContainerTest, FetchFillsOnlyEmptyMarkedFieldsUnlessForced) {
    auto service = std::make_shared<Service>();
    container.Register(globalSession);
    container.Register(service);
    container.Register(matchSession, &match);

    DerivedConsumer consumer;
    auto own = std::make_shared<Session>(Session{9});
    consumer.session = own;
    Consumer& asBase = consumer;  // filled as its run-time class
    container.Fetch(asBase, &match);
    EXPECT_EQ(consumer.session, own);
    EXPECT_EQ(consumer.GetService(), service);  // inherited, not public, from the global context
    EXPECT_EQ(consumer.notInjected, nullptr);
    EXPECT_EQ(consumer.anyService, nullptr);  // nobody registered the interface

    container.Unregister<Service>();
    container.Fetch(asBase, &match, true);
    EXPECT_EQ(consumer.session, matchSession);
    EXPECT_EQ(consumer.GetService(), nullptr);  // forced: no longer registered, so none

    container.Unfetch(asBase);
    EXPECT_EQ(consumer.session, nullptr);
}

TEST_F(DIContainerTest, AfterDeinitializeEveryLookupIsNone) {
    container.Initialize();
    container.Register(globalSession);
    container.Register(matchSession, &match);
    EXPECT_TRUE(container.SomethingChanged());
    container.Deinitialize();
    EXPECT_FALSE(container.SomethingChanged());
    EXPECT_EQ(container.GetReference<Session>(), nullptr);
    EXPECT_EQ(container.GetReference<Session>(&match), nullptr);
    EXPECT_EQ(ProjectDIContainer::Instance(), nullptr);
}

TEST(DIContainerSingletonTest, TheFirstInitializedContainerStaysTheInstance) {
    ASSERT_EQ(ProjectDIContainer::Instance(), nullptr);
    ProjectDIContainer first;
    first.Initialize();
    {
        ProjectDIContainer second;
        second.Initialize();
        EXPECT_EQ(ProjectDIContainer::Instance(), &first);
        second.Deinitialize();
    }
    EXPECT_EQ(ProjectDIContainer::Instance(), &first);
    first.Deinitialize();
    EXPECT_EQ(ProjectDIContainer::Instance(), nullptr);
}

}  // namespace
