/*
 * Checks materials that are read from JSON files by name and shared between those who ask for
 * them. Get returns nothing on failure and logs one error that says what is wrong, while Require
 * throws. Textures named by a material are loaded from PNG files and shared in the same way,
 * across materials and across properties. Each test writes its files into the fixture's folder
 * before it asks for the material, and reads the engine log to see what was reported.
 */
#include "platform/engine/NamedMaterials.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ExceptionTypes.h"
#include "platform/engine/EngineTest.h"
#include "platform/engine/Texture.h"
#include "support/CaseNames.h"
#include "support/ResourceFolder.h"

namespace {

using Engine::NamedMaterials;

// Two pixels: opaque red, then half-transparent blue.
const std::string TwoPixelPng{
    "\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01\x08\x06"
    "\x00\x00\x00\xF4\x22\x7F\x8A\x00\x00\x00\x0E\x49\x44\x41\x54\x78\xDA\x63\xF8\xCF\xC0\x00\x42\x0D\x00\x0F"
    "\x7A\x03\x7E\x6A\x81\x31\xE1\x00\x00\x00\x00\x49\x45\x4E\x44\xAE\x42\x60\x82",
    71};

// Write takes a resource path without an extension, the form in which materials are asked for.
// WriteFile takes the full file name, as the PNG files need.
class NamedMaterialsTest : public EngineTests::EngineTest {
protected:
    void Write(const std::string& path, const std::string& text) const { folder.WriteResource(path, text); }
    void WriteFile(const std::string& name, const std::string& bytes) const { folder.WriteFile(name, bytes); }

    TestSupport::ResourceFolder folder;
};

TEST_F(NamedMaterialsTest, ReadsTheShaderColourAndPropertiesOfTheFile) {
    Write("UI/Materials/Gold",
          R"({"shader": "Text/Outline", "color": {"r": 1, "g": 0.5, "b": 0.25}, "floats": {"_Width": 0.2},
              "vectors": {"_OutlineColor": [0.5, 0.25, 0, 1]}})");
    const auto material = NamedMaterials::Get("UI/Materials/Gold");
    ASSERT_TRUE(material);
    EXPECT_EQ(material->ShaderName(), "Text/Outline");
    // The material's own name is the last part of the path, while PathOf gives back the whole path
    // it was asked for by.
    EXPECT_EQ(material->Name(), "Gold");
    // The file gives no "a" channel, and the missing alpha is expected to be 1.
    EXPECT_EQ(material->Color(), (Engine::Color{1.0F, 0.5F, 0.25F, 1.0F}));
    EXPECT_FLOAT_EQ(material->GetFloat("_Width"), 0.2F);
    EXPECT_EQ(material->GetVector("_OutlineColor"), glm::vec4(0.5F, 0.25F, 0.0F, 1.0F));
    EXPECT_EQ(NamedMaterials::PathOf(*material), "UI/Materials/Gold");
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
}

TEST_F(NamedMaterialsTest, EveryAskerOfANameSharesOneMaterial) {
    Write("Grey", R"({"shader": "UI/Grayscale"})");
    const auto first = NamedMaterials::Get("Grey");
    // The value is set through the first reference and read through the second, so the test would
    // notice two separate materials even if both came from the same file.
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
    // The first reference stays in scope after the destruction, so the comparison below can tell a
    // newly read material from the old one.
    Engine::Object::DestroyImmediate(first);
    const auto second = NamedMaterials::Get("Grey");
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
}

TEST_F(NamedMaterialsTest, AFailureIsNotRememberedSoAFixedFileIsReadOnTheNextAsk) {
    // This ask fails because nothing has been written yet. If the failure were kept, the last ask
    // would return nothing although the file is there by then.
    EXPECT_FALSE(NamedMaterials::Get("Later"));
    Write("Later", R"({"shader": "UI/Fast"})");
    EXPECT_TRUE(NamedMaterials::Get("Later"));
}

TEST_F(NamedMaterialsTest, ReadsTheTexturesItNamesOnceForEveryMaterialThatNamesThem) {
    WriteFile("Textures/Wood.png", TwoPixelPng);
    Write("Lane", R"({"shader": "Game/Lit", "textures": {"_MainTex": "Textures/Wood"}})");
    // Deck names the same image under two properties, which tests sharing inside one material as
    // well as between two.
    Write("Deck", R"({"shader": "Game/Lit", "textures": {"_MainTex": "Textures/Wood", "_Detail": "Textures/Wood"}})");
    const auto lane = NamedMaterials::Get("Lane");
    const auto deck = NamedMaterials::Get("Deck");
    ASSERT_TRUE(lane && deck);
    const auto wood = lane->GetTexture("_MainTex");
    ASSERT_TRUE(wood);
    EXPECT_EQ(wood->Name(), "Wood");
    EXPECT_EQ(wood->Width(), 2);
    EXPECT_EQ(wood->Height(), 1);
    // Pixels are packed with red in the highest byte and alpha in the lowest: 0xFF0000FF is opaque
    // red. In 0x0000FF80 blue is full and alpha is 0x80, which is 128 of 255.
    EXPECT_EQ(wood->GetPixel(0, 0), 0xFF0000FFU);
    EXPECT_EQ(wood->GetPixel(1, 0), 0x0000FF80U);
    // Comparing references shows that the image was not loaded again for another material or
    // another property.
    EXPECT_EQ(deck->GetTexture("_MainTex"), wood);
    EXPECT_EQ(deck->GetTexture("_Detail"), wood);
}

// The error holds just the part that differs between cases; the test puts "Material 'Broken': "
// before it and a full stop after it.
struct BrokenMaterial {
    std::string name;
    const char* text;  // null: no file
    std::string error;
};

class BrokenMaterialTest : public NamedMaterialsTest, public ::testing::WithParamInterface<BrokenMaterial> {};

TEST_P(BrokenMaterialTest, GivesNoneAndSaysWhatIsWrong) {
    const auto& param = GetParam();
    if (param.text) Write("Broken", param.text);
    // This file is written for all cases, but just the last one names it: it exists, so the
    // failure has to come from decoding and not from a missing file.
    WriteFile("Textures/Text.png", "not an image");
    EXPECT_FALSE(NamedMaterials::Get("Broken"));
    // The whole list of errors is compared, so a second message would fail the test too. The check
    // stands before Require, whose own attempt could add to the log.
    EXPECT_EQ(log.Messages(Engine::LogType::Error), std::vector<std::string>{"Material 'Broken': " + param.error + "."});
    EXPECT_THROW(NamedMaterials::Require("Broken"), Halvoran::ArgumentException) << "data that must name one is refused";
}

// The malformed text is 11 characters long, so the parser runs out at column 12. Keys and channels
// that are not known are refused, not skipped, which turns a misspelt "colour" into an error.
// Problems with a property name both its group and the property, so the message leads to the right
// line of the file.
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
                       "\"floats\" property \"_F\" is not a number"},
        BrokenMaterial{"textures as list", "{\"shader\": \"S\", \"textures\": [\"T\"]}",
                       "\"textures\" is not an object of property names"},
        BrokenMaterial{"texture as number", "{\"shader\": \"S\", \"textures\": {\"_MainTex\": 1}}",
                       "\"textures\" property \"_MainTex\" is not an image resource path"},
        BrokenMaterial{"missing texture", "{\"shader\": \"S\", \"textures\": {\"_MainTex\": \"Textures/None\"}}",
                       "\"textures\" property \"_MainTex\" names no image: there is no Textures/None.png"},
        BrokenMaterial{"texture path climbing out", "{\"shader\": \"S\", \"textures\": {\"_MainTex\": \"../secret\"}}",
                       "\"textures\" property \"_MainTex\" names no image: there is no ../secret.png"},
        BrokenMaterial{"texture not an image", "{\"shader\": \"S\", \"textures\": {\"_MainTex\": \"Textures/Text\"}}",
                       "\"textures\" property \"_MainTex\": Textures/Text.png is not a readable PNG image"}),
    TestSupport::NameField{});

}  // namespace
