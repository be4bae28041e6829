/*
 * Checks how a material stores named properties and what a copy shares with its source. Reading a
 * property that was not set yields zero or an empty texture handle, so HasProperty is the way to
 * tell an unset value from a stored zero.
 */
#include <gtest/gtest.h>

#include "platform/engine/EngineTest.h"
#include "platform/engine/Material.h"

namespace {

using Engine::Material;

class MaterialTests : public EngineTests::EngineTest {};

TEST_F(MaterialTests, UnsetPropertiesReadAsZeroAndAreNotReportedAsSet) {
    auto material = Material::Create("UI/AtlasRoll");
    EXPECT_FALSE(material->HasProperty("_AnimVec"));
    EXPECT_EQ(material->GetVector("_AnimVec"), glm::vec4(0.0f));
    EXPECT_EQ(material->GetFloat("_Speed"), 0.0f);
    EXPECT_FALSE(material->GetTexture("_FaceTex"));

    material->SetVector("_AnimVec", {1.0f, 2.0f, 0.5f, 0.0f});
    EXPECT_TRUE(material->HasProperty("_AnimVec"));
    EXPECT_EQ(material->GetVector("_AnimVec"), glm::vec4(1.0f, 2.0f, 0.5f, 0.0f));
}

TEST_F(MaterialTests, ACopyStartsWithTheSourceValuesAndThenGoesItsOwnWay) {
    auto shared = Material::Create("UI/AtlasRoll");
    shared->SetName("Roll");
    auto face = Engine::Texture2D::Create(4, 4, "Face");
    shared->SetTexture("_FaceTex", face);
    shared->SetFloat("_Speed", 2.0f);

    auto own = Material::CreateCopy(*shared);
    // From here on changes to the copy must not reach the source: its speed stays 2 and its
    // colour, which nobody has set, still reads as white.
    own->SetFloat("_Speed", 5.0f);
    own->SetColor(Engine::Color::Black());

    EXPECT_EQ(own->ShaderName(), "UI/AtlasRoll");
    EXPECT_EQ(own->Name(), "Roll");
    // The copy refers to the same texture and does not duplicate it.
    EXPECT_EQ(own->GetTexture("_FaceTex"), face);
    EXPECT_EQ(own->GetFloat("_Speed"), 5.0f);
    EXPECT_EQ(shared->GetFloat("_Speed"), 2.0f);
    EXPECT_EQ(shared->Color(), Engine::Color::White());
}

}  // namespace
