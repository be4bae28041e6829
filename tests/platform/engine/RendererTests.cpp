/*
 * Checks how renderers hold materials, property blocks and bounds, using real game objects. A
 * material reaches a renderer as a shared reference, by a resource name that NamedMaterials
 * resolves, or as the own copy that GetMaterial makes, and the tests follow its identity, name and
 * lifetime along these ways. A reference to a destroyed object tests false, which is how the
 * lifetime test sees that a material is gone.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "base/ExceptionTypes.h"
#include "platform/engine/EngineTest.h"
#include "platform/engine/Material.h"
#include "platform/engine/MaterialPropertyBlock.h"
#include "platform/engine/NamedMaterials.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Texture.h"
#include "support/ResourceFolder.h"

namespace {

using Engine::Material;
using Engine::MaterialPropertyBlock;
using Engine::Renderer;

class RendererTests : public EngineTests::EngineTest {};

// Renderers given their materials by resource name, from a folder of the test's own.
class NamedRendererMaterialsTest : public EngineTests::EngineTest {
protected:
    // The files have to exist before a test names them, since a name without a file is refused.
    void SetUp() override {
        EngineTest::SetUp();
        folder.WriteResource("Materials/Wood", R"({"shader": "Game/Lit", "color": {"r": 0.9, "g": 0.7, "b": 0.5}})");
        folder.WriteResource("Materials/Stripe", R"({"shader": "Game/Lit", "color": {"r": 1, "g": 0, "b": 0}})");
    }

    // As a member it exists before SetUp writes to it and lasts until after TearDown.
    TestSupport::ResourceFolder folder;
};

TEST_F(NamedRendererMaterialsTest, NamesGiveTheSharedMaterialsOnePerPartTheFirstBeingTheSharedMaterial) {
    auto renderer = Engine::GameObject::Create("Lane")->AddComponent<Renderer>();
    renderer->SetMaterialNames({"Materials/Wood", "Materials/Stripe"});
    const auto wood = Engine::NamedMaterials::Get("Materials/Wood");
    const auto stripe = Engine::NamedMaterials::Get("Materials/Stripe");
    // The look-up hands out the same objects the renderer holds, so a name stands for one material
    // however it is reached.
    EXPECT_EQ(renderer->SharedMaterials(), (std::vector<Engine::Ref<Material>>{wood, stripe}));
    EXPECT_EQ(renderer->SharedMaterial(), wood);
    EXPECT_EQ(renderer->MaterialNames(), (std::vector<std::string>{"Materials/Wood", "Materials/Stripe"}));

    // The names follow the materials: an own copy and a material made in code were not read by name.
    renderer->GetMaterial()->SetColor(Engine::Color::Black());
    EXPECT_EQ(renderer->MaterialNames(), (std::vector<std::string>{"", "Materials/Stripe"}));
    // The file gives no alpha, which reads as 1. The colour being otherwise unchanged shows that
    // the black went to the renderer's copy and not to the material that other renderers share.
    EXPECT_EQ(wood->Color(), (Engine::Color{0.9f, 0.7f, 0.5f, 1.0f}));
    renderer->SetSharedMaterials({stripe});
    EXPECT_EQ(renderer->MaterialNames(), std::vector<std::string>{"Materials/Stripe"});
    // An empty list removes the parts themselves, unlike an empty name, which keeps a part without
    // a material.
    renderer->SetSharedMaterials({});
    EXPECT_TRUE(renderer->SharedMaterials().empty());
    EXPECT_TRUE(renderer->MaterialNames().empty());
}

TEST_F(NamedRendererMaterialsTest, ANameThatGivesNoMaterialIsRefusedAndChangesNothingWhileAnEmptyOneLeavesItsPartBare) {
    auto renderer = Engine::GameObject::Create("Pin")->AddComponent<Renderer>();
    renderer->SetMaterialNames({"Materials/Wood"});
    try {
        // The first name is good and the second is not. The list is taken whole or not at all, so
        // the renderer must still have "Materials/Wood" afterwards instead of a half-applied list.
        renderer->SetMaterialNames({"Materials/Stripe", "Materials/Missing"});
        ADD_FAILURE() << "the names were taken";
    } catch (const Halvoran::ArgumentException& error) {
        EXPECT_NE(error.Message().find("'Materials/Missing'"), std::string::npos) << error.Message();
    }
    EXPECT_EQ(renderer->MaterialNames(), std::vector<std::string>{"Materials/Wood"});
    // The missing material is logged once in addition to the exception, and the good names log
    // nothing.
    EXPECT_EQ(log.Messages(Engine::LogType::Error), std::vector<std::string>{"Material 'Materials/Missing': not found."});

    // The empty name keeps its place in the list, so the stripe stays at index 1 and
    // SharedMaterial, which reads the first part, gives null.
    renderer->SetMaterialNames({"", "Materials/Stripe"});
    ASSERT_EQ(renderer->SharedMaterials().size(), 2u);
    EXPECT_FALSE(renderer->SharedMaterial());
    EXPECT_EQ(renderer->MaterialNames(), (std::vector<std::string>{"", "Materials/Stripe"}));
}

TEST_F(RendererTests, TheRunningRenderersAreListedInTheOrderTheyStartedRunning) {
    auto lane = Engine::GameObject::Create("Lane")->AddComponent<Renderer>();
    auto sprite = Engine::GameObject::Create("Arrow")->AddComponent<Engine::SpriteRenderer>();
    auto hidden = Engine::GameObject::Create("Hidden");
    hidden->SetActive(false);
    hidden->AddComponent<Renderer>();
    // The renderer on the inactive object is left out, while a SpriteRenderer counts as a
    // Renderer.
    EXPECT_EQ(Renderer::AllRenderers(), (std::vector<Engine::Ref<Renderer>>{lane, sprite}));

    lane->SetEnabled(false);
    EXPECT_EQ(Renderer::AllRenderers(), std::vector<Engine::Ref<Renderer>>{sprite});
    lane->SetEnabled(true);
    // DestroyImmediate takes the sprite off the list at once, with no frame run in between.
    Engine::Object::DestroyImmediate(&sprite->GetGameObject());
    EXPECT_EQ(Renderer::AllRenderers(), std::vector<Engine::Ref<Renderer>>{lane});
}

TEST_F(RendererTests, TheOwnMaterialIsACopyMadeOnceAndLeavesTheSharedOneAlone) {
    auto shared = Material::Create("Standard");
    shared->SetName("Pin");
    shared->SetFloat("_Alpha", 1.0f);
    auto first = Engine::GameObject::Create("First")->AddComponent<Renderer>();
    auto second = Engine::GameObject::Create("Second")->AddComponent<Renderer>();
    first->SetSharedMaterial(shared);
    second->SetSharedMaterial(shared);

    // The first ask makes the copy and puts it in the place of the shared material. From here on
    // SharedMaterial of this renderer gives the copy as well, while the second renderer still
    // draws with the original.
    auto own = first->GetMaterial();
    own->SetFloat("_Alpha", 0.25f);
    own->SetColor("_Color", Engine::Color::Black());

    EXPECT_NE(own, shared);
    EXPECT_EQ(own->Name(), "Pin (Instance)");
    EXPECT_EQ(first->GetMaterial(), own) << "later asks return the same copy";
    EXPECT_EQ(first->SharedMaterial(), own);
    EXPECT_EQ(second->SharedMaterial(), shared);
    EXPECT_EQ(shared->GetFloat("_Alpha"), 1.0f);
    EXPECT_EQ(shared->Color(), Engine::Color::White());
    EXPECT_EQ(own->Color(), Engine::Color::Black()) << "\"_Color\" is the main colour";

    // Without a shared material there is nothing to copy, so callers get a null reference and not
    // a default material.
    EXPECT_FALSE(Engine::GameObject::Create("Bare")->AddComponent<Renderer>()->GetMaterial());
}

// A pin made for every throw takes its renderer's own material: it has to go with the pin, or
// every throw leaves ten materials behind.
TEST_F(RendererTests, TheOwnMaterialGoesWithTheRendererOrWhenAnotherOwnOneTakesItsPlace) {
    auto shared = Material::Create("Standard");
    auto renderer = Engine::GameObject::Create("AimingLine")->AddComponent<Renderer>();
    renderer->SetSharedMaterial(shared);
    auto copy = renderer->GetMaterial();
    auto given = Material::CreateCopy(*copy);
    // The first call replaces the renderer's copy, which is then destroyed. The second passes the
    // material the renderer already owns; destroying the old one without comparing it to the new
    // one would destroy the material just given.
    renderer->SetMaterial(given);
    renderer->SetMaterial(given);
    Engine::PlayerLoop::RunFrame();
    EXPECT_FALSE(copy) << "the copy it made was put aside for the one it was given";
    EXPECT_TRUE(given) << "giving the same material again keeps it";

    // SetMaterial made the renderer the owner of the given material, so that one goes with the
    // game object. The shared one was only referred to and stays.
    Engine::Object::Destroy(&renderer->GetGameObject());
    Engine::PlayerLoop::RunFrame();
    EXPECT_FALSE(given);
    EXPECT_TRUE(shared) << "a shared material outlives the renderers that draw with it";
}

TEST_F(RendererTests, PropertyBlocksAreCopiedInAndOutAndAnEmptyOneClearsTheOverrides) {
    auto renderer = Engine::GameObject::Create("Ball")->AddComponent<Renderer>();
    MaterialPropertyBlock block;
    block.SetFloat("_Alpha", 0.5f);
    block.SetColor(Engine::Shader::PropertyToID("_Color"), {1.0f, 0.0f, 0.0f, 1.0f});
    renderer->SetPropertyBlock(block);
    // Changed after the block was handed over, so 0.9 must not show up in the renderer, which
    // still gives 0.5 below.
    block.SetFloat("_Alpha", 0.9f);

    MaterialPropertyBlock read;
    // Filled beforehand to tell replacing from merging: a merge would leave this value in the
    // block.
    read.SetFloat("_Other", 3.0f);
    renderer->GetPropertyBlock(read);
    EXPECT_TRUE(renderer->HasPropertyBlock());
    EXPECT_EQ(read.GetFloat("_Alpha"), 0.5f) << "the renderer kept its own copy";
    EXPECT_EQ(read.GetColor("_Color"), (Engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_FALSE(read.HasFloat(Engine::Shader::PropertyToID("_Other"))) << "reading replaces what the block held";
    // A property that was never set reads as 0 and raises no error.
    EXPECT_EQ(read.GetFloat("_Unset"), 0.0f);

    renderer->SetPropertyBlock(MaterialPropertyBlock{});
    EXPECT_FALSE(renderer->HasPropertyBlock());
}

TEST_F(RendererTests, ShaderPropertyIdsAreStableAndNameTheirProperty) {
    const int alpha = Engine::Shader::PropertyToID("_Alpha");
    EXPECT_EQ(Engine::Shader::PropertyToID("_Alpha"), alpha);
    EXPECT_NE(Engine::Shader::PropertyToID("_Color"), alpha);
    EXPECT_EQ(Engine::Shader::PropertyName(alpha), "_Alpha");
    // An id that was never given out yields an empty name and does not throw.
    EXPECT_EQ(Engine::Shader::PropertyName(-4), "");

    auto material = Material::Create("Standard");
    // Written by id and read by name, so both ways must lead to the same stored value.
    material->SetFloat(alpha, 0.3f);
    EXPECT_EQ(material->GetFloat("_Alpha"), 0.3f);
}

TEST_F(RendererTests, WorldBoundsFollowTheTransform) {
    auto object = Engine::GameObject::Create("Crate");
    auto renderer = object->AddComponent<Renderer>();
    renderer->SetLocalBounds({glm::vec3(0.0f), glm::vec3(1.0f, 2.0f, 0.5f)});
    object->GetTransform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    object->GetTransform().SetLocalScale(glm::vec3(2.0f));
    object->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f)));

    // Extents are half sizes. The local (1, 2, 0.5) scaled by 2 gives (2, 4, 1), and the quarter
    // turn about z makes that (4, 2, 1). Around the centre at x = 10 the box therefore spans x
    // from 6 to 14 and y from -2 to 2, which is why 13.9 lies inside and 14.1 outside.
    const Engine::Bounds bounds = renderer->GetBounds();
    EXPECT_NEAR(bounds.center.x, 10.0f, 1e-4f);
    EXPECT_NEAR(bounds.extents.x, 4.0f, 1e-4f) << "a quarter turn swaps x and y";
    EXPECT_NEAR(bounds.extents.y, 2.0f, 1e-4f);
    EXPECT_NEAR(bounds.extents.z, 1.0f, 1e-4f);
    EXPECT_TRUE(bounds.Contains({13.9f, 1.9f, 0.0f}));
    EXPECT_FALSE(bounds.Contains({14.1f, 0.0f, 0.0f}));
}

TEST_F(RendererTests, ASpriteCoversItsPictureInWorldUnits) {
    auto sprite = Engine::GameObject::Create("Arrow")->AddComponent<Engine::SpriteRenderer>();
    sprite->SetTexture(Engine::Texture2D::Create(200, 50, "Arrow"));
    // No scale has been set yet: 200 by 50 pixels measuring 2 by 0.5 units means a default of 100
    // pixels per unit. A sprite is flat, so its depth is 0.
    EXPECT_EQ(sprite->GetBounds().Size(), glm::vec3(2.0f, 0.5f, 0.0f));
    sprite->SetTextureRect({0.0f, 0.0f, 100.0f, 50.0f});
    sprite->SetPixelsPerUnit(50.0f);
    // The size now comes from the rectangle and not from the whole texture: 100 / 50 = 2 and 50 /
    // 50 = 1.
    EXPECT_EQ(sprite->GetBounds().Size(), glm::vec3(2.0f, 1.0f, 0.0f));
    // The size is pixels divided by this value, so zero has no meaning.
    EXPECT_THROW(sprite->SetPixelsPerUnit(0.0f), Halvoran::ArgumentOutOfRangeException);
}

}  // namespace
