/*
 * Tests reading a material by name from a file under the resource root. The fixture points that
 * root at a temporary folder, so a test first writes a file and then asks for it through
 * NamedMaterials::Get. The first tests cover the values read and the sharing of one material
 * between askers, including what happens after a destroy or a failed read. A table of broken files
 * then checks that each gives no material and exactly one logged error.
 */
#include "platform/ui/NamedMaterials.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/EngineTest.h"
#include "platform/engine/Resources.h"
#include "support/CaseNames.h"

namespace {

using Engine::UI::NamedMaterials;

class NamedMaterialsTest : public EngineTests::EngineTest {
protected:
    void SetUp() override {
        // The base fixture is set up before the root folder is changed, and TearDown undoes the
        // two in reverse order.
        EngineTest::SetUp();
        Engine::Resources::SetRootFolder(folder.Path());
    }
    void TearDown() override {
        // An empty root takes the place of this test's folder, so later tests don't look there.
        Engine::Resources::SetRootFolder({});
        EngineTest::TearDown();
    }

    void Write(const std::string& path, const std::string& text) const {
        folder.WriteResource(path, text);
    }

    // GoogleTest builds a new fixture object for each test, so no test sees the files another has
    // written.
    TestSupport::TempFolder folder;
};

TEST_F(NamedMaterialsTest, ReadsTheShaderColourAndPropertiesOfTheFile) {
    Write("UI/Materials/Gold",
          R"({"shader": "Text/Outline", "color": {"r": 1, "g": 0.5, "b": 0.25}, "floats": {"_Width": 0.2},
              "vectors": {"_OutlineColor": [0.5, 0.25, 0, 1]}})");
    const auto material = NamedMaterials::Get("UI/Materials/Gold");
    ASSERT_TRUE(material);
    EXPECT_EQ(material->ShaderName(), "Text/Outline");
    // The name is only the last part of the path; PathOf below gives back the whole path that was
    // asked for.
    EXPECT_EQ(material->Name(), "Gold");
    // The file gives no "a", and the alpha comes out as 1.
    EXPECT_EQ(material->Color(), (Engine::Color{1.0F, 0.5F, 0.25F, 1.0F}));
    EXPECT_FLOAT_EQ(material->GetFloat("_Width"), 0.2F);
    EXPECT_EQ(material->GetVector("_OutlineColor"), glm::vec4(0.5F, 0.25F, 0.0F, 1.0F));
    EXPECT_EQ(NamedMaterials::PathOf(*material), "UI/Materials/Gold");
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
}

TEST_F(NamedMaterialsTest, EveryAskerOfANameSharesOneMaterial) {
    Write("Grey", R"({"shader": "UI/Grayscale"})");
    const auto first = NamedMaterials::Get("Grey");
    // Changed through the first reference and read through the second, which shows both lead to
    // the same object and that asking again doesn't reset it from the file.
    first->SetFloat("_Amount", 0.5F);
    const auto second = NamedMaterials::Get("Grey");
    EXPECT_EQ(first, second);
    EXPECT_FLOAT_EQ(second->GetFloat("_Amount"), 0.5F);
    // A copy is the way to a material of one's own; it was not asked for by name.
    const auto own = Engine::Material::CreateCopy(*first);
    EXPECT_EQ(NamedMaterials::PathOf(*own), "");
}

TEST_F(NamedMaterialsTest, ADestroyedSharedMaterialIsReadAgain) {
    Write("Grey", R"({"shader": "UI/Grayscale"})");
    const auto first = NamedMaterials::Get("Grey");
    // The file is still there, so the second Get can succeed; it must come back with a new object
    // rather than the destroyed one.
    Engine::Object::DestroyImmediate(first);
    const auto second = NamedMaterials::Get("Grey");
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
}

TEST_F(NamedMaterialsTest, AFailureIsNotRememberedSoAFixedFileIsReadOnTheNextAsk) {
    EXPECT_FALSE(NamedMaterials::Get("Later"));
    Write("Later", R"({"shader": "UI/Fast"})");
    EXPECT_TRUE(NamedMaterials::Get("Later"));
}

struct BrokenMaterial {
    std::string name;
    const char* text;  // null: no file
    // Only the middle of the message: "not found" is compared as "Material 'Broken': not found."
    std::string error;
};

class BrokenMaterialTest : public NamedMaterialsTest, public ::testing::WithParamInterface<BrokenMaterial> {};

TEST_P(BrokenMaterialTest, GivesNoneAndSaysWhatIsWrong) {
    const auto& param = GetParam();
    if (param.text) Write("Broken", param.text);
    EXPECT_FALSE(NamedMaterials::Get("Broken"));
    // Comparing the whole list also fails on a second error, so a broken file must be reported
    // once.
    EXPECT_EQ(log.Messages(Engine::LogType::Error), std::vector<std::string>{"Material 'Broken': " + param.error + "."});
}

// Each text breaks one rule and is otherwise acceptable, so the message can only come from that
// rule. In the malformed case the text is eleven characters long, which puts the missing value at
// column 12.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenMaterialTest,
    ::testing::Values(
        BrokenMaterial{"missing file", nullptr, "not found"},
        BrokenMaterial{"malformed JSON", "{\"shader\": ", "line 1, column 12: unexpected end of the text where a value was expected"},
        BrokenMaterial{"not an object", "[1]", "the file holds no JSON object"},
        BrokenMaterial{"no shader", "{\"color\": {\"r\": 1}}", "\"shader\" must name the shader as a non-empty string"},
        BrokenMaterial{"empty shader", "{\"shader\": \"\"}", "\"shader\" must name the shader as a non-empty string"},
        BrokenMaterial{"unknown key", "{\"shader\": \"S\", \"colour\": {}}", "unknown key \"colour\""},
        BrokenMaterial{"unknown channel", "{\"shader\": \"S\", \"color\": {\"x\": 1}}",
                       "\"color\" has no channel \"x\""},
        BrokenMaterial{"channel as text", "{\"shader\": \"S\", \"color\": {\"r\": \"1\"}}",
                       "\"color\" channel \"r\" is not a number"},
        BrokenMaterial{"short vector", "{\"shader\": \"S\", \"vectors\": {\"_V\": [1, 2, 3]}}",
                       "\"vectors\" property \"_V\" is not an array of four numbers"},
        BrokenMaterial{"float as list", "{\"shader\": \"S\", \"floats\": {\"_F\": [1]}}",
                       "\"floats\" property \"_F\" is not a number"}),
    TestSupport::NameField{});

}  // namespace
