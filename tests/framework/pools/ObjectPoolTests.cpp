/*
 * Drives ObjectPool through callbacks that count creations and resets and record the ids of
 * destroyed items, so a test can hold the pool's own counts against what really happened to its
 * elements. Elements are taken with Get and given back with Release, and the three counts are
 * compared together as one Counts value. The last two tests set up pools of their own, one with
 * weak handles whose object can die while stored and one without any callbacks.
 */
#include "framework/pools/ObjectPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Halvoran::ObjectPool;

namespace {

struct Item {
    int id = 0;
    bool reset = false;
};
using ItemPtr = std::shared_ptr<Item>;

// A pool of numbered items that records what it destroys and resets.
class ObjectPoolTest : public ::testing::Test {
protected:
    // The callbacks keep a pointer to the fixture and write to its members, so a pool made here
    // must not outlive the test object.
    ObjectPool<ItemPtr> MakePool(std::uint32_t initialSize = 0) {
        // The increment comes first, so ids start at 1 and the 0 that destroy records for a null
        // item cannot be taken for a real element.
        auto create = [this] { return std::make_shared<Item>(Item{++created}); };
        auto destroy = [this](ItemPtr item) { destroyed.push_back(item ? item->id : 0); };
        auto reset = [this](ItemPtr item) {
            if (item) item->reset = true;
            ++resets;
        };
        return initialSize ? ObjectPool<ItemPtr>(create, destroy, reset, initialSize)
                           : ObjectPool<ItemPtr>(create, destroy, reset);
    }

    struct Counts {
        int count, active, inactive;
        friend bool operator==(const Counts&, const Counts&) = default;
        friend std::ostream& operator<<(std::ostream& out, const Counts& c) {
            return out << "{count " << c.count << ", active " << c.active << ", inactive " << c.inactive << "}";
        }
    };
    static Counts CountsOf(const ObjectPool<ItemPtr>& pool) { return {pool.Count(), pool.Active(), pool.Inactive()}; }

    int created = 0;
    int resets = 0;
    std::vector<int> destroyed;
};

TEST_F(ObjectPoolTest, GetReusesTheLastReleasedElementAndCountsFollowEveryStep) {
    auto pool = MakePool();
    ItemPtr a = pool.Get();
    ItemPtr b = pool.Get();
    EXPECT_EQ(CountsOf(pool), (Counts{2, 2, 0}));
    pool.Release(a);
    pool.Release(b);
    EXPECT_EQ(CountsOf(pool), (Counts{2, 0, 2}));
    EXPECT_EQ(resets, 2);
    EXPECT_TRUE(a->reset);
    // Release put a into the store and then b, so b is on top.
    EXPECT_EQ(pool.Get(), b) << "last in, first out";
    EXPECT_EQ(pool.Get(), a);
    // Still 2: both of the last Gets were served from the store.
    EXPECT_EQ(created, 2);
    EXPECT_EQ(CountsOf(pool), (Counts{2, 2, 0}));
}

TEST_F(ObjectPoolTest, ReleasingAnElementThatIsNotOutChangesNothing) {
    auto pool = MakePool();
    ItemPtr taken = pool.Get();
    pool.Release(taken);
    pool.Release(taken);                       // twice
    pool.Release(std::make_shared<Item>());    // never taken
    pool.Release(nullptr);
    // Storing the same element twice would let two later Gets hand one object to two users.
    EXPECT_EQ(CountsOf(pool), (Counts{1, 0, 1}));
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(destroyed.empty());
}

TEST_F(ObjectPoolTest, ReleasingBeyondTheMaximumDestroysTheElementAndKeepsTheCountsTrue) {
    auto pool = MakePool();
    pool.SetMaximumInactiveElements(1);
    ItemPtr a = pool.Get();
    ItemPtr b = pool.Get();
    ItemPtr c = pool.Get();
    pool.Release(a);
    pool.Release(b);
    EXPECT_EQ(destroyed, std::vector<int>{b->id});
    EXPECT_EQ(resets, 2) << "the returned action runs for the destroyed element too";
    EXPECT_EQ(CountsOf(pool), (Counts{2, 1, 1})) << "b is gone: one stored, one (c) out";
    pool.Release(c);
    EXPECT_EQ(CountsOf(pool), (Counts{1, 0, 1}));
    // The store holds just a, so the first Get reuses it and the second creates a new item.
    pool.Get();
    pool.Get();
    EXPECT_EQ(CountsOf(pool), (Counts{2, 2, 0}));
}

TEST_F(ObjectPoolTest, PopulateFillsTheStoreUpToTheSizeWithoutResetting) {
    auto pool = MakePool(3);
    EXPECT_EQ(CountsOf(pool), (Counts{3, 0, 3}));
    // The argument is a target, not an amount: with 3 stored, 5 creates two more, and the later 2
    // creates none.
    pool.Populate(5);
    EXPECT_EQ(created, 5);
    pool.Populate(2);
    EXPECT_EQ(CountsOf(pool), (Counts{5, 0, 5}));
    EXPECT_EQ(resets, 0);
}

TEST_F(ObjectPoolTest, ClearDestroysTheStoredElementsAndForgetsTheOnesThatAreOut) {
    auto pool = MakePool(2);
    ItemPtr out = pool.Get();
    pool.Clear();
    EXPECT_EQ(destroyed.size(), 1u);
    EXPECT_EQ(CountsOf(pool), (Counts{0, 0, 0})) << "elements in use are not counted after Clear";
    // The element that was out still comes back, and counts again once stored.
    pool.Release(out);
    EXPECT_EQ(CountsOf(pool), (Counts{1, 0, 1}));
    EXPECT_EQ(pool.Get(), out);
    EXPECT_EQ(CountsOf(pool), (Counts{1, 1, 0}));
}

TEST_F(ObjectPoolTest, AnElementThatIsGoneIsDiscardedInsteadOfHandedOut) {
    // Elements as weak references: one whose object died is the empty value.
    std::vector<std::shared_ptr<Item>> owners;
    struct Handle {
        std::weak_ptr<Item> item;
        // An expired handle compares equal to nullptr, which is what makes the pool see it as
        // gone.
        bool operator==(std::nullptr_t) const { return item.expired(); }
        bool operator==(const Handle& other) const { return item.lock() == other.item.lock(); }
    };
    ObjectPool<Handle> pool(
        [&] {
            // owners holds the lasting strong reference, so resetting an entry kills the item
            // behind its handle.
            owners.push_back(std::make_shared<Item>(Item{static_cast<int>(owners.size()) + 1}));
            return Handle{owners.back()};
        },
        nullptr);
    Handle first = pool.Get();
    Handle second = pool.Get();
    pool.Release(first);
    // Released last, second is the first candidate for the next Get, so the pool has to meet the
    // dead one.
    pool.Release(second);
    owners[1].reset();  // second dies while stored
    EXPECT_EQ(pool.Get().item.lock(), owners[0]) << "the gone element is skipped, the next one taken";
    EXPECT_EQ(pool.Count(), 1);
}

TEST(ObjectPoolDefaults, WithoutACreatorAPoolMakesNewObjects) {
    ObjectPool<std::shared_ptr<std::vector<int>>> pool(nullptr, nullptr);
    auto a = pool.Get();
    auto b = pool.Get();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
}

}  // namespace
