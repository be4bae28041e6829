/*
 * Pins down an ordered event list and the handle that ends a subscription on its own. A pass works
 * on the handlers present when it starts: removals, clearing and additions made by a running
 * handler show in the count at once but affect only passes started afterwards. Many tests let
 * handlers act on their own event mid-pass, then compare a list of names to prove who ran and in
 * which order. ScopedSubscription ends its subscription when destroyed, reset or assigned over,
 * and does nothing once its source is gone.
 */
#include "base/Event.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using Halvoran::Event;
using Halvoran::EventToken;
using Halvoran::ScopedSubscription;

namespace {

using Calls = std::vector<std::string>;

// The handler owns its name but refers to the list, so the list must outlive every call of the
// handler.
std::function<void()> Record(Calls& calls, std::string name) {
    return [&calls, text = std::move(name)] { calls.push_back(text); };
}

}  // namespace

TEST(EventTest, HandlersRunInRegistrationOrderWithTheArgumentsAndGoByToken) {
    Event<int, const std::string&> event;
    std::vector<std::string> calls;
    const auto first = event.Add([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
    event += [&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); };
    event.Add([&](int n, const std::string& s) { calls.push_back("c" + std::to_string(n) + s); });
    event.Invoke(1, "x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a1x", "b1x", "c1x"}));

    EXPECT_TRUE(event.Remove(first));
    EXPECT_FALSE(event.Remove(first)) << "a token ends its subscription once";
    EXPECT_FALSE(event.Remove(EventToken{})) << "the empty token names nothing";
    EXPECT_FALSE(event.Add(nullptr)) << "an empty handler is not subscribed";
    EXPECT_EQ(event.Count(), 2u);
    calls.clear();
    event(2, "y");
    EXPECT_EQ(calls, (std::vector<std::string>{"b2y", "c2y"}));
}

TEST(EventTest, EqualHandlersAreDistinctSubscriptions) {
    Event<> event;
    int calls = 0;
    const auto handler = [&] { ++calls; };
    const auto one = event.Add(handler);
    event.Add(handler);
    // This line also adds: three subscriptions of one handler, less the one removed, give two
    // calls. Identity lies in the token, not in the callable.
    EXPECT_NE(one, event.Add(handler));
    event.Remove(one);
    event.Invoke();
    EXPECT_EQ(calls, 2);
}

TEST(EventTest, AHandlerRemovedDuringAPassStillRunsInItAndNotInTheNext) {
    Event<> event;
    Calls calls;
    EventToken earlier, self, later;
    earlier = event.Add(Record(calls, "earlier"));
    self = event.Add([&] {
        calls.push_back("self");
        event.Remove(earlier);
        event.Remove(self);
        event.Remove(later);
    });
    later = event.Add(Record(calls, "later"));
    event.Add(Record(calls, "last"));

    event.Invoke();
    EXPECT_EQ(calls, (Calls{"earlier", "self", "later", "last"}));
    EXPECT_EQ(event.Count(), 1u) << "the removals count at once";
    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"last"}));
}

TEST(EventTest, ClearDuringAPassLetsThePassFinish) {
    Event<> event;
    Calls calls;
    event.Add([&] {
        calls.push_back("clear");
        event.Clear();
        EXPECT_FALSE(event.HasHandlers());
    });
    event.Add(Record(calls, "after"));
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"clear", "after"}));
}

TEST(EventTest, HandlersAddedDuringAPassRunFromTheNextOneInOrder) {
    struct Scene {
        Event<> event;
        Calls calls;
        bool added = false;
    } scene;
    // A handler small enough to live inside its std::function, adding enough handlers to
    // outgrow any room the list had: it reads its capture after the additions, so it must not
    // have moved.
    scene.event.Add([at = &scene] {
        // Adds in the first pass only; otherwise the second pass would append another hundred
        // handlers.
        if (!std::exchange(at->added, true)) {
            for (int i = 0; i < 100; ++i) at->event.Add(Record(at->calls, "added" + std::to_string(i)));
        }
        at->calls.push_back("first");
    });
    scene.event.Add(Record(scene.calls, "second"));

    scene.event.Invoke();
    EXPECT_EQ(scene.calls, (Calls{"first", "second"}));
    // Two handlers plus 100 added. In the next pass the additions follow "second", so added0 sits
    // at index 2 and added99 at 101.
    EXPECT_EQ(scene.event.Count(), 102u);
    scene.calls.clear();
    scene.event.Invoke();
    ASSERT_EQ(scene.calls.size(), 102u);
    EXPECT_EQ(scene.calls[1], "second");
    EXPECT_EQ(scene.calls[2], "added0");
    EXPECT_EQ(scene.calls[101], "added99");
}

TEST(EventTest, AReentrantPassRunsTheHandlersPresentAtItsOwnStart) {
    Event<int> event;
    Calls calls;
    EventToken second;
    event.Add([&](int depth) {
        calls.push_back("first" + std::to_string(depth));
        // Only the pass at depth 0 changes the list and starts a nested one; without this return
        // the recursion would not end.
        if (depth > 0) return;
        event.Remove(second);
        event.Add([&](int d) { calls.push_back("added" + std::to_string(d)); });
        event.Invoke(1);
    });
    second = event.Add([&](int d) { calls.push_back("second" + std::to_string(d)); });

    event.Invoke(0);
    // The inner pass began after the removal and the addition; the outer one before both.
    EXPECT_EQ(calls, (Calls{"first0", "first1", "added1", "second0"}));
    calls.clear();
    event.Invoke(1);
    EXPECT_EQ(calls, (Calls{"first1", "added1"}));
}

TEST(EventTest, AHandlerMayDestroyTheEventsOwnerAndThePassFinishes) {
    struct Owner {
        Event<> changed;
    };
    auto owner = std::make_unique<Owner>();
    Calls calls;
    // The handler takes over the only strong reference, so the weak one shows when its captures
    // are destroyed.
    auto kept = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = kept;
    owner->changed.Add([&owner, &calls, held = std::move(kept)] {
        // Destroys the event from inside its own Invoke. The pass must keep its handlers alive by
        // itself, or this line would free the closure that is running.
        owner.reset();
        calls.push_back("destroyer");
        EXPECT_TRUE(held) << "the running handler keeps its captures";
    });
    owner->changed.Add(Record(calls, "after"));
    auto subscription = owner->changed.Subscribe(Record(calls, "subscribed"));

    owner->changed.Invoke();
    EXPECT_EQ(calls, (Calls{"destroyer", "after", "subscribed"}));
    EXPECT_TRUE(watch.expired()) << "the handlers go with the last pass";
    subscription.Reset();  // outlives its event: nothing to end
    EXPECT_FALSE(subscription);
}

TEST(EventTest, ARemovedHandlerIsReleasedWhenThePassEnds) {
    Event<> event;
    auto capture = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = capture;
    EventToken self;
    bool aliveAfterRemoval = false;
    self = event.Add([&, held = std::move(capture)] {
        // Removing must not destroy the closure being run, which still reads its captures on the
        // next line. Release waits until the pass is done.
        event.Remove(self);
        aliveAfterRemoval = !watch.expired();
    });
    event.Invoke();
    EXPECT_TRUE(aliveAfterRemoval);
    EXPECT_TRUE(watch.expired());
}

TEST(EventTest, AThrowingHandlerLeavesTheEventUsable) {
    Event<> event;
    Calls calls;
    EventToken removed;
    event.Add([&] {
        event.Remove(removed);
        throw std::runtime_error("handler failed");
    });
    removed = event.Add(Record(calls, "removed"));
    EXPECT_THROW(event.Invoke(), std::runtime_error);
    // The removal made before the throw holds; the one handler left is the thrower itself, which
    // Clear takes out before the next pass.
    EXPECT_EQ(event.Count(), 1u);
    event.Clear();
    event.Add(Record(calls, "next"));
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"next"}));
}

TEST(EventTest, ACopyHasItsOwnHandlersAndAMovedEventKeepsItsSubscriptions) {
    Event<> original;
    Calls calls;
    const auto token = original.Add(Record(calls, "shared"));
    auto subscription = original.Subscribe(Record(calls, "scoped"));

    Event<> copy = original;
    // A token taken from the original also names the copied handler; removing it there leaves the
    // original's list whole.
    copy.Remove(token);
    original.Invoke();
    EXPECT_EQ(calls, (Calls{"shared", "scoped"}));

    Event<> moved = std::move(original);
    // The subscription followed the handlers into the moved event, so this removes "scoped" there.
    // The moved event then yields "shared", and the copy, which lost that handler above, yields
    // "scoped".
    subscription.Reset();
    calls.clear();
    moved.Invoke();
    copy.Invoke();
    EXPECT_EQ(calls, (Calls{"shared", "scoped"})) << "the moved event lost its scoped handler, the copy kept it";
}

TEST(ScopedSubscriptionTest, EndsWhenDestroyedResetOrAssignedOver) {
    Event<> event;
    Calls calls;
    {
        const auto scoped = event.Subscribe(Record(calls, "scope"));
        EXPECT_TRUE(scoped);
        event.Invoke();
    }
    auto reset = event.Subscribe(Record(calls, "reset"));
    reset.Reset();
    EXPECT_FALSE(reset);
    auto assigned = event.Subscribe(Record(calls, "assigned"));
    assigned = event.Subscribe(Record(calls, "replacement"));
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"scope", "replacement"}));
    EXPECT_EQ(event.Count(), 1u);
    EXPECT_FALSE(event.Subscribe(nullptr));
}

TEST(ScopedSubscriptionTest, AMoveHandsTheSubscriptionOver) {
    Event<> event;
    Calls calls;
    auto first = event.Subscribe(Record(calls, "handler"));
    ScopedSubscription second = std::move(first);
    EXPECT_FALSE(first);
    // A moved-from subscription holds nothing, so resetting it must leave the handler in place;
    // the pass below still reaches it.
    first.Reset();
    event.Invoke();
    std::vector<ScopedSubscription> kept;
    kept.push_back(std::move(second));
    kept.emplace_back(event.Subscribe(Record(calls, "other")));
    event.Invoke();
    kept.clear();
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"handler", "handler", "other"}));
    EXPECT_FALSE(event.HasHandlers());
}

TEST(ScopedSubscriptionTest, EndingDuringAPassFollowsTheSnapshotRule) {
    Event<> event;
    Calls calls;
    ScopedSubscription later;
    // Held by pointer so that the handler can destroy its own subscription while it runs.
    auto self = std::make_unique<ScopedSubscription>();
    *self = event.Subscribe([&] {
        calls.push_back("self");
        self.reset();
        later.Reset();
    });
    later = event.Subscribe(Record(calls, "later"));
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"self", "later"}));
}

TEST(ScopedSubscriptionTest, ASourceOfAnotherKindIsEndedOnceAndOnlyWhileItLives) {
    Calls calls;
    auto source = std::make_shared<int>(0);
    {
        // Here the callable is the ending action, not an event handler: it runs once, when the
        // subscription ends. Moving hands it over, so resetting watched does nothing and the
        // action runs as moved leaves the scope.
        ScopedSubscription watched(source, Record(calls, "watched"));
        ScopedSubscription moved = std::move(watched);
        watched.Reset();
        EXPECT_TRUE(moved);
    }
    // Without a source there is no lifetime to check; the first Reset runs the action and the
    // second finds it spent.
    ScopedSubscription lasting(Record(calls, "lasting"));
    lasting.Reset();
    lasting.Reset();
    {
        const ScopedSubscription outlived(source, Record(calls, "outlived"));
        // The subscription does not keep its source alive, so the source ends here and the action
        // is skipped on leaving the scope.
        source.reset();
    }
    EXPECT_EQ(calls, (Calls{"watched", "lasting"})) << "the source that went first has nothing left to end";
}
