/*
 * Tests that two raw images can share a material until one is given its own copy, after which a
 * property set on the copy leaves the shared one alone.
 */
#include <gtest/gtest.h>

#include "platform/engine/Material.h"
#include "platform/ui/RawImage.h"
#include "UiTest.h"

namespace {

using Engine::Material;
using Engine::UI::RawImage;

class RawImageTests : public UiTests::UiTest {};

TEST_F(RawImageTests, AnImageWithItsOwnCopyAnimatesAloneAndStillTakesRays) {
    auto shared = Material::Create("UI/AtlasRoll");
    auto first = Engine::GameObject::Create("First")->AddComponent<RawImage>();
    auto second = Engine::GameObject::Create("Second")->AddComponent<RawImage>();
    first->SetMaterial(shared);
    second->SetMaterial(shared);

    // Only the first image changes over to the copy; the second keeps the shared material.
    first->SetMaterial(Material::CreateCopy(*first->GetMaterial()));
    first->GetMaterial()->SetVector("_AnimVec", {3.0f, 4.0f, 0.25f, 0.0f});

    EXPECT_EQ(second->GetMaterial(), shared);
    // The property was never set on the shared material, so finding it there would mean the copy
    // still wrote through.
    EXPECT_FALSE(shared->HasProperty("_AnimVec"));
    EXPECT_EQ(first->GetMaterial()->GetVector("_AnimVec").y, 4.0f);
    EXPECT_TRUE(first->RaycastTarget());
    // An image that was never told otherwise has the full 0 to 1 range as its UV rectangle.
    EXPECT_EQ(first->UvRect(), (Engine::Rect{0.0f, 0.0f, 1.0f, 1.0f}));
}

}  // namespace
