/*
 * Checks swapping list entries, finding a component among an object's parents, and finding the
 * service's type by an older name. Only the parent lookup needs engine objects, so that test alone
 * resets the player loop, before and after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/ui/CanvasGroup.h"
#include "framework/reflection/TypeOf.h"
#include "framework/utility/ReflectionUtility.h"
#include "ui/UiTypes.h"
#include "ui/service/UIService.h"
#include "ui/service/UiUtils.h"

namespace UIServiceTests {
namespace {

using Halvoran::UI::UiUtils;

TEST(UiUtilsTest, SwapExchangesOnlyEntriesInsideTheList) {
    struct Case {
        std::ptrdiff_t a, b;
        std::vector<int> expected;
    };
    // For three entries, 0 and 2 swap the ends, while -1 and 3 lie just outside and leave the list
    // untouched.
    for (const Case& c : {Case{0, 2, {3, 2, 1}}, Case{1, 1, {1, 2, 3}}, Case{-1, 0, {1, 2, 3}}, Case{0, 3, {1, 2, 3}}}) {
        std::vector<int> list{1, 2, 3};
        UiUtils::Swap(list, c.a, c.b);
        EXPECT_EQ(list, c.expected) << c.a << ", " << c.b;
    }
}

// "Middle" has no group, so the search from "Leaf" goes on to "Top". "Top" has no parent and finds
// nothing, despite its own group.
TEST(UiUtilsTest, ParentLookupSkipsTheComponentsOwnObject) {
    Engine::PlayerLoop::Reset();
    auto top = Engine::GameObject::Create("Top");
    auto topGroup = top->AddComponent<Engine::UI::CanvasGroup>();
    auto middle = Engine::GameObject::Create("Middle");
    middle->GetTransform().SetParent(&top->GetTransform());
    auto leaf = Engine::GameObject::Create("Leaf");
    leaf->GetTransform().SetParent(&middle->GetTransform());
    auto leafGroup = leaf->AddComponent<Engine::UI::CanvasGroup>();

    EXPECT_EQ(UiUtils::GetComponentInParentExcludingSelf<Engine::UI::CanvasGroup>(*leafGroup), topGroup);
    EXPECT_FALSE(UiUtils::GetComponentInParentExcludingSelf<Engine::UI::CanvasGroup>(*topGroup));
    Engine::PlayerLoop::Reset();
}

TEST(UIServiceTypeTest, TheServiceIsFoundUnderItsFormerName) {
    // The types must be registered before the name can be looked up.
    Halvoran::UI::RegisterUiTypes(Halvoran::Utility::ReflectionUtility::Registry());
    EXPECT_EQ(Halvoran::Utility::ReflectionUtility::GetTypeIncludingFormerNames("Halvoran.UI.UIModule"),
              &Halvoran::Reflection::TypeOf<Halvoran::UI::UIService>());
}

}  // namespace
}  // namespace UIServiceTests
