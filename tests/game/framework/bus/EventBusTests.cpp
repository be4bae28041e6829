/*
 * Pins down how the event bus delivers events and what its collector keeps. Listeners are filed by
 * the type an event is fired under and are identified by a target and a method name, while the
 * collector files events by their run-time type. Most tests register listeners that append their
 * name to one shared list, fire, and compare that list, so both the order and the absence of calls
 * are checked. The others look at the collector, at the effect of changing listeners during a
 * fire, and at which bus holds the static instance.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/ExceptionTypes.h"
#include "game/framework/bus/EventBus.h"
#include "support/CaseNames.h"

namespace {

using Dalvo::EventData;
using Dalvo::ListenerKey;
using Dalvo::ProjectEventBus;

// The number tells one ping from another in the nested fires and in the collector's order.
struct PingEvent : EventData {
    int value = 0;
};
struct PongEvent : EventData {};
// Adds nothing to its base, so only the type can decide who hears it and where it is stored.
struct DerivedPingEvent : PingEvent {};
// Stands for the one event the game reads back from the collector: it asks to be stored.
struct ReadBackEvent : EventData {
    // Set in the constructor, so that an event the bus creates itself, as in
    // Fire<ReadBackEvent>(), asks for storage too.
    ReadBackEvent() { StoreInCollector = true; }
};

class EventBusTest : public ::testing::Test {
protected:
    ProjectEventBus bus;
    std::vector<std::string> calls;
    int owner = 0;  // the listeners' target object

    // Calls with the same name give equal keys, so a test can unregister a listener without having
    // kept the key it registered.
    ListenerKey Key(const char* method) { return ListenerKey{&owner, method}; }

    // Registers a listener that appends its own method name to calls. The lambda keeps the bare
    // pointer, so the name must be a string literal or otherwise outlive the registration.
    template <typename T>
    void Record(const char* method) {
        bus.Register<T>(Key(method), [this, method](const std::shared_ptr<T>&) { calls.emplace_back(method); });
    }
};

TEST_F(EventBusTest, TheSameKeyListensOnceAndOneUnregisterRemovesIt) {
    Record<PingEvent>("OnPing");
    // Registrations are not counted: the repeat adds no second call, and the single Unregister
    // below empties the list.
    Record<PingEvent>("OnPing");
    bus.Fire<PingEvent>();
    EXPECT_EQ(calls, (std::vector<std::string>{"OnPing"}));

    bus.Unregister<PingEvent>(Key("OnPing"));
    bus.Fire<PingEvent>();
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(bus.ListenerCount<PingEvent>(), 0u);
}

TEST_F(EventBusTest, ASubscriptionUnregistersItsKeyWhenItEndsAndOutlivesItsBus) {
    {
        // The handle owns the registration, so leaving this block removes the listener and the
        // fire after it reaches nobody.
        const auto subscription = bus.Subscribe<PingEvent>(
            Key("OnPing"), [this](const std::shared_ptr<PingEvent>&) { calls.emplace_back("OnPing"); });
        bus.Fire<PingEvent>();
    }
    bus.Fire<PingEvent>();
    EXPECT_EQ(calls, (std::vector<std::string>{"OnPing"}));
    EXPECT_EQ(bus.ListenerCount<PingEvent>(), 0u);

    auto own = std::make_unique<ProjectEventBus>();
    auto outliving = own->Subscribe<PingEvent>(Key("OnPing"), [](const std::shared_ptr<PingEvent>&) {});
    own.reset();
    outliving.Reset();  // the bus went first: nothing left to unregister
    EXPECT_FALSE(outliving);
}

TEST_F(EventBusTest, AnotherMethodOrAnotherTargetIsAnotherListener) {
    int otherOwner = 0;
    Record<PingEvent>("OnPing");
    Record<PingEvent>("OnPingAgain");
    // The same method name on a different target makes a different key, so this listener joins the
    // first one instead of being taken for a repeat.
    bus.Register<PingEvent>(ListenerKey{&otherOwner, "OnPing"},
                            [this](const std::shared_ptr<PingEvent>&) { calls.emplace_back("other.OnPing"); });
    bus.Unregister<PongEvent>(Key("OnPing"));  // another type's list: nothing happens
    bus.Fire<PingEvent>();
    // Listeners run in the order in which they were registered.
    EXPECT_EQ(calls, (std::vector<std::string>{"OnPing", "OnPingAgain", "other.OnPing"}));
}

TEST_F(EventBusTest, NestedFiresRunToCompletionBeforeTheNextListener) {
    bus.Register<PingEvent>(Key("First"), [this](const std::shared_ptr<PingEvent>& ping) {
        calls.push_back("First " + std::to_string(ping->value));
        bus.Fire<PongEvent>();
        // Ends the nesting at value 2. Ping 0 fires ping 1 from inside First, and ping 1 fires
        // ping 2. Second then hears 2, 1 and 0 as the fires unwind, because each outer fire is
        // still held inside its first listener.
        if (ping->value < 2) {
            auto again = std::make_shared<PingEvent>();
            again->value = ping->value + 1;
            bus.Fire(again);
        }
    });
    Record<PongEvent>("Pong");
    bus.Register<PingEvent>(Key("Second"), [this](const std::shared_ptr<PingEvent>& ping) {
        calls.push_back("Second " + std::to_string(ping->value));
    });

    bus.Fire(std::make_shared<PingEvent>());

    EXPECT_EQ(calls, (std::vector<std::string>{"First 0", "Pong", "First 1", "Pong", "First 2", "Pong", "Second 2",
                                                "Second 1", "Second 0"}));
}

TEST_F(EventBusTest, ListenersOfABaseTypeDoNotHearADerivedEvent) {
    Record<PingEvent>("OnPing");
    Record<DerivedPingEvent>("OnDerived");
    // Only the list for the fired type is consulted; there is no walk up to the base type.
    bus.Fire<DerivedPingEvent>();
    EXPECT_EQ(calls, (std::vector<std::string>{"OnDerived"}));
}

TEST_F(EventBusTest, FiringNoneDeliversAFreshDefaultEvent) {
    std::vector<std::shared_ptr<PingEvent>> heard;
    bus.Register<PingEvent>(Key("OnPing"), [&heard](const std::shared_ptr<PingEvent>& ping) { heard.push_back(ping); });
    bus.Fire<PingEvent>();
    // An empty pointer counts as no event: the bus makes a new one, so listeners need not expect
    // null and two such fires do not share an object.
    bus.Fire(std::shared_ptr<PingEvent>());
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_NE(heard[0], nullptr);
    EXPECT_NE(heard[0], heard[1]);
    EXPECT_EQ(heard[1]->value, 0);
}

TEST_F(EventBusTest, ChangingTheFiredTypesListenersStopsThatFireButTheChangeStands) {
    bus.Register<PingEvent>(Key("Joiner"), [this](const std::shared_ptr<PingEvent>&) {
        calls.emplace_back("Joiner");
        // Adding to the list that is being fired does not throw here. The Pong registration after
        // it still happens, and the error is raised only once this listener has returned, before
        // Next is reached.
        Record<PingEvent>("Late");
        Record<PongEvent>("OtherType");
    });
    Record<PingEvent>("Next");

    EXPECT_THROW(bus.Fire<PingEvent>(), Halvoran::InvalidOperationException);
    EXPECT_EQ(calls, (std::vector<std::string>{"Joiner"}));
    // Joiner, Next and Late: the failed fire does not roll the registration back.
    EXPECT_EQ(bus.ListenerCount<PingEvent>(), 3u);
    EXPECT_EQ(bus.ListenerCount<PongEvent>(), 1u);
}

TEST_F(EventBusTest, AListenerRemovingItselfStopsTheFireWithAnError) {
    bus.Register<PingEvent>(Key("Once"), [this](const std::shared_ptr<PingEvent>&) {
        calls.emplace_back("Once");
        // The error comes even though this was the only listener and none was left to call. The
        // second fire finds an empty list and passes quietly.
        bus.Unregister<PingEvent>(Key("Once"));
    });
    EXPECT_THROW(bus.Fire<PingEvent>(), Halvoran::InvalidOperationException);
    bus.Fire<PingEvent>();
    EXPECT_EQ(calls, (std::vector<std::string>{"Once"}));
}

TEST_F(EventBusTest, AListenerErrorEndsTheFireAndTheEventStaysStored) {
    bus.Register<ReadBackEvent>(Key("Fails"),
                                [](const std::shared_ptr<ReadBackEvent>&) { throw std::runtime_error("listener failed"); });
    Record<ReadBackEvent>("After");
    EXPECT_THROW(bus.Fire<ReadBackEvent>(), std::runtime_error);
    EXPECT_TRUE(calls.empty());
    // The event was stored before the listeners ran, so the throw does not take it out again.
    EXPECT_EQ(bus.GetCollector().GetEventsWithType<ReadBackEvent>().size(), 1u);

    // The list is usable again once the failed fire has unwound.
    bus.Unregister<ReadBackEvent>(Key("Fails"));
    bus.Fire<ReadBackEvent>();
    EXPECT_EQ(calls, (std::vector<std::string>{"After"}));
}

// One row of the truth table: stored is true when storeAll or storeInCollector is, and the four
// rows below cover every combination.
struct StoringCase {
    std::string name;
    bool storeAll;
    bool storeInCollector;
    bool stored;
};

class EventBusStoringTest : public ::testing::TestWithParam<StoringCase> {};

TEST_P(EventBusStoringTest, AnEventIsStoredOnlyWhenTheBusOrTheEventAsks) {
    const auto& c = GetParam();
    ProjectEventBus bus;
    bus.SetStoreAllEventsInCollector(c.storeAll);
    auto ping = std::make_shared<PingEvent>();
    ping->StoreInCollector = c.storeInCollector;
    // Nobody listens: storing does not depend on listeners.
    bus.Fire(ping);
    const auto& stored = bus.GetCollector().GetEventsWithType<PingEvent>();
    EXPECT_EQ(stored.size(), c.stored ? 1u : 0u);
    if (c.stored) {
        // The collector holds the very object that was fired, not a copy.
        EXPECT_EQ(stored.front(), ping);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EventBusStoringTest,
                         ::testing::Values(StoringCase{"NeitherAsks", false, false, false},
                                           StoringCase{"TheEventAsks", false, true, true},
                                           StoringCase{"TheBusStoresAll", true, false, true},
                                           StoringCase{"BothAsk", true, true, true}),
                         TestSupport::NameField());

TEST_F(EventBusTest, TheProjectBusKeepsOnlyTheEventsThatAskToBeReadBack) {
    Record<PingEvent>("OnPing");
    // The bus is left at its defaults here, so a listener hears the ping but the collector does
    // not keep it.
    bus.Fire<PingEvent>();
    bus.Fire<ReadBackEvent>();
    EXPECT_TRUE(bus.GetCollector().GetEventsWithType<PingEvent>().empty());
    ASSERT_NE(bus.GetCollector().GetFirstEventWithType<ReadBackEvent>(), nullptr);
}

TEST_F(EventBusTest, AStoredEventIsInTheCollectorBeforeTheFirstListenerRuns) {
    // Starts at 0, so the final 1 proves both that the listener ran and that the event was already
    // stored by then.
    std::size_t storedWhenHeard = 0;
    bus.Register<ReadBackEvent>(Key("OnReadBack"), [this, &storedWhenHeard](const std::shared_ptr<ReadBackEvent>&) {
        storedWhenHeard = bus.GetCollector().GetEventsWithType<ReadBackEvent>().size();
    });
    bus.Fire<ReadBackEvent>();
    EXPECT_EQ(storedWhenHeard, 1u);
}

TEST_F(EventBusTest, TheCollectorFilesAnEventUnderItsRunTimeType) {
    bus.SetStoreAllEventsInCollector(true);
    Record<PingEvent>("OnPing");
    // The explicit type argument turns the pointer into one to the base, so Ping listeners hear an
    // object whose run-time type is the derived one.
    bus.Fire<PingEvent>(std::make_shared<DerivedPingEvent>());
    EXPECT_EQ(calls.size(), 1u);  // heard as the type it was fired under
    EXPECT_TRUE(bus.GetCollector().GetEventsWithType<PingEvent>().empty());
    EXPECT_EQ(bus.GetCollector().GetEventsWithType<DerivedPingEvent>().size(), 1u);
}

TEST(EventCollectorTest, ClearDestroyedKeepsTheSurvivorsInTheirOrder) {
    Dalvo::EventCollector collector;
    std::vector<std::shared_ptr<PingEvent>> pings;
    for (int i = 0; i < 4; ++i) {
        pings.push_back(std::make_shared<PingEvent>());
        pings.back()->value = i;
        collector.AddEvent(pings.back());
    }
    // This reference is kept across ClearDestroyed, which must therefore change the list in place
    // rather than replace it.
    const auto& live = collector.GetEventsWithType<PingEvent>();
    pings[0]->IsDestroyed = true;
    pings[2]->IsDestroyed = true;
    // Destroyed but not yet cleaned: still the oldest.
    EXPECT_EQ(collector.GetFirstEventWithType<PingEvent>(), pings[0]);

    // Lowered first, so that a raised flag afterwards can only come from the clearing. The second
    // round below lowers it again and expects it to stay down, as nothing was removed.
    collector.SetSomethingChanged(false);
    collector.ClearDestroyed();
    EXPECT_TRUE(collector.SomethingChanged());
    ASSERT_EQ(live.size(), 2u);
    EXPECT_EQ(live[0], pings[1]);
    EXPECT_EQ(live[1], pings[3]);
    EXPECT_EQ(collector.GetFirstEventWithType<PingEvent>(), pings[1]);

    collector.SetSomethingChanged(false);
    collector.ClearDestroyed();  // nothing to drop
    EXPECT_FALSE(collector.SomethingChanged());

    collector.RemoveEvent(std::make_shared<PingEvent>());  // not stored: the list stays
    collector.RemoveEvent(pings[1]);
    EXPECT_EQ(collector.GetFirstEventWithType<PingEvent>(), pings[3]);
    // For a type that was never added, the first event is null and the list is empty, with no
    // error.
    EXPECT_EQ(collector.GetFirstEventWithType<PongEvent>(), nullptr);
    EXPECT_TRUE(collector.GetEventsWithType<PongEvent>().empty());
}

TEST_F(EventBusTest, AfterDeinitializeNoListenerHearsAndNothingIsStored) {
    bus.SetStoreAllEventsInCollector(true);
    Record<PingEvent>("OnPing");
    bus.Fire<PingEvent>();
    bus.Deinitialize();
    // Read before the next fire, so the empty list shows that Deinitialize dropped the ping stored
    // earlier.
    EXPECT_TRUE(bus.GetCollector().GetEventsWithType<PingEvent>().empty());
    bus.Fire<PingEvent>();
    EXPECT_EQ(calls.size(), 1u);
}

TEST(EventBusSingletonTest, TheFirstInitializedBusStaysTheInstance) {
    // The instance is static and shared by the whole process, so this holds only if each bus used
    // by earlier tests has given it up.
    ASSERT_EQ(ProjectEventBus::Instance(), nullptr);
    {
        ProjectEventBus first;
        EXPECT_EQ(ProjectEventBus::Instance(), nullptr);
        first.Initialize();
        EXPECT_EQ(ProjectEventBus::Instance(), &first);
        {
            ProjectEventBus second;
            // While the place is taken, initializing another bus changes nothing, and
            // deinitializing that other bus must not clear the first one's claim.
            second.Initialize();
            EXPECT_EQ(ProjectEventBus::Instance(), &first);
            second.Deinitialize();
            EXPECT_EQ(ProjectEventBus::Instance(), &first);
        }
        EXPECT_EQ(ProjectEventBus::Instance(), &first);
        first.Deinitialize();
        EXPECT_EQ(ProjectEventBus::Instance(), nullptr);
        // Claimed again and left initialized on purpose, so that the end of the block tests the
        // destructor and not Deinitialize.
        first.Initialize();
    }
    // A destroyed bus gives the instance up too.
    EXPECT_EQ(ProjectEventBus::Instance(), nullptr);
}

}  // namespace
