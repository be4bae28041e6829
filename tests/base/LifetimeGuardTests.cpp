/*
 * Checks callbacks and tokens tied to an owner's lifetime: a guarded callback turns into a no-op
 * once its owner is destroyed or its guard is revoked, and the tokens handed out report the same
 * end.
 */
#include "base/LifetimeGuard.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

using Halvoran::LifetimeGuard;
using Halvoran::LifetimeToken;

namespace {

// An owner that hands out a callback on itself, the way services answer requests in flight.
struct Owner {
    std::string received;
    LifetimeGuard lifetime;

    // Captures a bare this, so the guard's check is what keeps a late call from touching a
    // destroyed owner.
    std::function<void(const std::string&)> Callback() {
        return lifetime.Guard([this](const std::string& text) { received += text; });
    }
};

}  // namespace

TEST(LifetimeGuardTest, AGuardedCallbackRunsWhileItsOwnerLivesAndNotAfter) {
    auto owner = std::make_optional<Owner>();
    const auto callback = owner->Callback();
    const LifetimeToken token = owner->lifetime.Token();
    callback("a");
    EXPECT_EQ(owner->received, "a");
    EXPECT_TRUE(token.IsAlive());

    owner.reset();
    callback("b");  // would write into the destroyed owner
    EXPECT_FALSE(token.IsAlive());
    EXPECT_FALSE(token);
    EXPECT_FALSE(LifetimeToken{}) << "an empty token was never alive";
}

TEST(LifetimeGuardTest, ACopiedOwnerHasALifetimeOfItsOwn) {
    auto original = std::make_optional<Owner>();
    Owner copy = *original;
    const auto fromCopy = copy.Callback();
    const auto token = original->lifetime.Token();
    copy = *original;  // assigning keeps the copy's own guard
    original.reset();
    EXPECT_FALSE(token);
    // Made before the assignment, it still runs: neither the assignment nor the end of the
    // original touches the copy's guard.
    fromCopy("still");
    EXPECT_EQ(copy.received, "still");
}

TEST(LifetimeGuardTest, RevokeEndsWhatWasHandedOutSoFar) {
    Owner owner;
    const auto before = owner.Callback();
    const auto token = owner.lifetime.Token();
    const auto handle = owner.lifetime.Handle(&owner);
    EXPECT_EQ(handle.lock().get(), &owner);

    owner.lifetime.Revoke();
    before("before");
    EXPECT_FALSE(token);
    // The handle expires although the owner itself still exists; a callback made after Revoke
    // works again.
    EXPECT_TRUE(handle.expired());
    owner.Callback()("after");
    EXPECT_EQ(owner.received, "after");
}
