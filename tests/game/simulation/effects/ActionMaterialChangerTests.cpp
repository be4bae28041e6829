/*
 * Checks that a changer paints the materials in its records in one side's colours. A test gets its
 * changer from Create, or from a parsed template, then calls Change with a side number and reads
 * the colours back from the materials by property name. A record either brings its own material
 * or, with cloning on, receives the renderer's copy while the changer wakes. The fields therefore
 * have to be in place before the object becomes active.
 */
#include "game/simulation/effects/ActionMaterialChanger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/simulation/effects/EffectsTestSupport.h"
#include "platform/engine/Material.h"
#include "platform/engine/Renderer.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"

namespace EffectsTests {
namespace {

using Engine::Color;
using Engine::Material;
using Engine::Ref;
using Game::ActionMaterialChanger;
using Game::MaterialChangerData;

// The four values all differ, so a swapped side or a plain colour written to a glow property shows
// up in the comparisons. The glows go above 1 because they stand for HDR colours.
const Color PlayerColor(0.0F, 0.4F, 1.0F, 1.0F);
const Color PlayerGlow(0.0F, 2.0F, 4.0F, 1.0F);
const Color EnemyColor(1.0F, 0.2F, 0.0F, 1.0F);
const Color EnemyGlow(4.0F, 1.0F, 0.0F, 1.0F);

// Fills both sides, so a test picks the colours by the argument of Change alone. A null material
// is allowed: the cloning test passes one and expects the changer to put the renderer's copy
// there.
MaterialChangerData Record(const Ref<Material>& material, int matNo = 0) {
    MaterialChangerData data;
    data.mat = material;
    data.matNo = matNo;
    data.playerColorData = {PlayerColor, PlayerGlow};
    data.enemyColorData = {EnemyColor, EnemyGlow};
    // Two plain names and one HDR name: a changer that stopped after the first name of a list
    // would leave _RimColor unpainted.
    data.colorProps = {"_Color", "_RimColor"};
    data.colorPropsHDR = {"_EmissionColor"};
    return data;
}

class ActionMaterialChangerTest : public EffectsSceneTest {
protected:
    // The changer on a renderer drawn with `shared`; its fields are set before it wakes.
    Ref<ActionMaterialChanger> Create(const Ref<Material>& shared, bool cloneMaterials,
                                      std::vector<MaterialChangerData> records) {
        object = Engine::GameObject::Create("Sign");
        // On an active object the changer would wake inside AddComponent, with cloneMaterials and
        // the records still unset.
        object->SetActive(false);
        renderer = object->AddComponent<Engine::Renderer>();
        renderer->SetSharedMaterial(shared);
        auto changer = object->AddComponent<ActionMaterialChanger>();
        changer->cloneMaterials = cloneMaterials;
        changer->materialData = std::move(records);
        // Waking happens here, so the records are already resolved when Create returns and tests
        // may read materialData before any call of Change.
        object->SetActive(true);
        return changer;
    }

    Ref<Engine::GameObject> object;
    Ref<Engine::Renderer> renderer;
};

struct SideCase {
    const char* name;
    int playerType;
    Color color;
    Color glow;
};

class ActionMaterialChangerSideTest : public ActionMaterialChangerTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(ActionMaterialChangerSideTest, PaintsEveryColourPropertyInTheSidesColours) {
    auto first = Material::Create("Standard");
    auto second = Material::Create("Standard");
    // The renderer draws with the first material only. The second one being painted too shows
    // that, without cloning, a record's own material is used and not the one found on the
    // renderer.
    auto changer = Create(first, false, {Record(first), Record(second)});
    changer->Change(GetParam().playerType);
    // For side 1 both materials must end with (1, 0.2, 0, 1) in _Color and _RimColor and (4, 1, 0,
    // 1) in _EmissionColor.
    for (const auto& material : {first, second}) {
        EXPECT_EQ(material->GetColor("_Color"), GetParam().color);
        EXPECT_EQ(material->GetColor("_RimColor"), GetParam().color);
        EXPECT_EQ(material->GetColor("_EmissionColor"), GetParam().glow);
    }
}

// The value 2 pins down that the choice is 0 against the rest: a side number that is neither 0 nor
// 1 still gets the enemy colours.
INSTANTIATE_TEST_SUITE_P(Sides, ActionMaterialChangerSideTest,
                         ::testing::Values(SideCase{"the player", 0, PlayerColor, PlayerGlow},
                                           SideCase{"the opponent", 1, EnemyColor, EnemyGlow},
                                           SideCase{"any other side", 2, EnemyColor, EnemyGlow}),
                         TestSupport::NameField{});

TEST_F(ActionMaterialChangerTest, ClonedMaterialsLeaveTheSharedOneAsItWas) {
    auto shared = Material::Create("Standard");
    // White is neither side's colour, so finding it again at the end proves that Change did not
    // reach the shared material.
    shared->SetColor("_Color", Color::White());
    // The record starts without a material; index 0 on the renderer is where the changer finds the
    // one to fill in.
    auto changer = Create(shared, true, {Record(nullptr)});
    ASSERT_TRUE(changer->materialData[0].mat);
    EXPECT_NE(changer->materialData[0].mat, shared);
    EXPECT_EQ(changer->materialData[0].mat, renderer->GetMaterial()) << "the record paints the renderer's own copy";

    changer->Change(1);
    EXPECT_EQ(renderer->GetMaterial()->GetColor("_Color"), EnemyColor);
    EXPECT_EQ(shared->GetColor("_Color"), Color::White());
}

TEST_F(ActionMaterialChangerTest, AMaterialIndexTheRendererLacksIsLoggedAndKeepsItsRecord) {
    auto shared = Material::Create("Standard");
    auto own = Material::Create("Standard");
    // The capture has to start before Create, because the error is logged while the changer wakes.
    TestSupport::LogCapture log;
    // The renderer holds one material, at index 0, so index 1 is the first one it lacks.
    auto changer = Create(shared, true, {Record(own, 1)});
    EXPECT_EQ(log.Count(Engine::LogType::Error, "ActionMaterialChanger on 'Sign': no material 1 on its renderer."), 1);
    EXPECT_EQ(changer->materialData[0].mat, own);
    // The failed lookup must not disable the record: the material it brought along is still
    // painted.
    changer->Change(0);
    EXPECT_EQ(own->GetColor("_Color"), PlayerColor);
}

// The JSON gives property names and no ids, so the ids compared below can only have been worked
// out from the names. They must keep the order of the names, in separate lists for plain and HDR.
TEST_F(ActionMaterialChangerTest, TemplatesGiveTheRecordsAndThePropertyIdsFollowTheNames) {
    auto loaded = Parse("Tests/Sign", R"({"objects": [{"name": "Sign", "components": [
        {"type": "Engine.Renderer"},
        {"type": "Game.ActionMaterialChanger", "fields": {"cloneMaterials": true, "materialData": [
            {"matNo": 0, "colorProps": ["_Color"], "colorPropsHDR": ["_EmissionColor", "_GlowColor"],
             "playerColorData": {"color": {"r": 0, "g": 0, "b": 1, "a": 1}, "colorHDR": {"r": 0, "g": 0, "b": 3, "a": 1}},
             "enemyColorData": {"color": {"r": 1, "g": 0, "b": 0, "a": 1}, "colorHDR": {"r": 3, "g": 0, "b": 0, "a": 1}}}]}}]}]})");
    ASSERT_TRUE(loaded);
    auto sign = Engine::Templates::Instantiate(*loaded);
    auto changer = sign->GetComponent<ActionMaterialChanger>();
    ASSERT_TRUE(changer);
    EXPECT_TRUE(changer->cloneMaterials);
    // Stops the test on a wrong count, since the next line takes element 0 by reference.
    ASSERT_EQ(changer->materialData.size(), 1U);
    const auto& data = changer->materialData[0];
    EXPECT_EQ(data.enemyColorData.colorHDR, Color(3.0F, 0.0F, 0.0F, 1.0F));
    EXPECT_EQ(data.colorIDs, std::vector<int>{Engine::Shader::PropertyToID("_Color")});
    EXPECT_EQ(data.colorIDsHDR, (std::vector<int>{Engine::Shader::PropertyToID("_EmissionColor"),
                                                  Engine::Shader::PropertyToID("_GlowColor")}));
}

}  // namespace
}  // namespace EffectsTests
