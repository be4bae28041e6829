/*
 * Exercises the list helpers on empty lists, bad indexes, seeded generators and repeated keys, and
 * the component search on a small object tree. Results are compared as whole lists, so a change of
 * order fails a test just as a missing element does. The tree test resets the shared player loop
 * at both ends.
 */
#include "framework/collections/ListExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Transform.h"

using Halvoran::ExtensionMethods;
using Strings = std::vector<std::string>;

namespace {

TEST(CollectionHelpers, EmptyAndOutOfRangeInputsAreHarmless) {
    std::vector<int> empty;
    EXPECT_EQ(ExtensionMethods::PickRandom(empty), 0);
    EXPECT_EQ(ExtensionMethods::Last(empty), 0);
    std::vector<int> one{7};
    ExtensionMethods::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
    std::vector<int> list{1, 2, 3};
    // With three elements the valid indexes are 0 to 2. Each pair has one index outside them, and
    // the swap must then do nothing at all.
    for (auto [a, b] : {std::pair{-1, 0}, std::pair{0, 3}, std::pair{5, 1}}) ExtensionMethods::Swap(list, a, b);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
    ExtensionMethods::Swap(list, 0, 2);
    EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(ExtensionMethods::Last(list), 1);
}

TEST(CollectionHelpers, ShuffleAndPickUseTheGivenGeneratorAndKeepEveryElement) {
    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    // Two generators with the same seed produce the same numbers, so the two shuffles can be
    // compared with each other without fixing a particular order.
    std::mt19937 first(42);
    std::mt19937 second(42);
    auto a = list;
    auto b = list;
    ExtensionMethods::Shuffle(a, first);
    ExtensionMethods::Shuffle(b, second);
    EXPECT_EQ(a, b) << "the same generator state gives the same order";
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, list);
    std::mt19937 random(7);
    for (int i = 0; i < 100; ++i) {
        const int picked = ExtensionMethods::PickRandom(list, random);
        EXPECT_GE(picked, 1);
        EXPECT_LE(picked, 8);
    }
}

TEST(CollectionHelpers, DistinctByKeepsTheFirstOfEachKeyInOrder) {
    // The words are grouped by first letter, and the first word of each group is kept: five words
    // become three.
    const Strings words{"apple", "avocado", "banana", "blueberry", "cherry"};
    EXPECT_EQ(ExtensionMethods::DistinctBy(words, [](const std::string& w) { return w.front(); }),
              (Strings{"apple", "banana", "cherry"}));
    auto single = ExtensionMethods::Yield(std::string("only"));
    EXPECT_EQ(Strings(single.begin(), single.end()), Strings{"only"});
}

class Tag : public Engine::Behaviour {};

TEST(CollectionHelpers, GetFirstComponentsTakesTheNearestPerBranch) {
    Engine::PlayerLoop::Reset();
    // A null parent makes a root object. The tag is optional because the search must also pass
    // through objects without one.
    auto make = [](const char* name, Engine::GameObject* parent, bool tagged) {
        auto object = Engine::GameObject::Create(name);
        if (parent) object->GetTransform().SetParent(&parent->GetTransform(), false);
        if (tagged) object->AddComponent<Tag>();
        return object;
    };
    auto root = make("root", nullptr, true);
    auto a = make("a", root.Get(), true);
    make("a1", a.Get(), true);  // below a tagged child: not taken
    auto b = make("b", root.Get(), false);
    make("b1", b.Get(), true);
    make("b2", b.Get(), true);
    make("c", root.Get(), false);
    Strings names;
    // The root's own tag only marks the starting point. "a" hides "a1", while the untagged "b"
    // lets the search reach "b1" and "b2".
    for (auto& tag : ExtensionMethods::GetFirstComponents<Tag>(*root->GetComponent<Tag>())) names.push_back(tag->Name());
    EXPECT_EQ(names, (Strings{"a", "b1", "b2"}));
    Engine::PlayerLoop::Reset();
}

}  // namespace
