#pragma once

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "platform/engine/Camera.h"
#include "platform/engine/EngineTest.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Light.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Texture.h"
#include "platform/engine/Transform.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/ui/CanvasSnapshot.h"
#include "support/CanvasSnapshotOnFailure.h"
#include "support/LogCapture.h"

namespace RenderTests {

// The colours the scenes are made of, far enough apart to tell at a glance.
namespace Colors {
constexpr Engine::Color Red{0.9f, 0.1f, 0.1f, 1.0f};
constexpr Engine::Color Blue{0.1f, 0.2f, 0.9f, 1.0f};
constexpr Engine::Color Green{0.1f, 0.8f, 0.2f, 1.0f};
constexpr Engine::Color Grey{0.3f, 0.3f, 0.3f, 1.0f};
constexpr Engine::Color Black{0.0f, 0.0f, 0.0f, 1.0f};
}  // namespace Colors

// A small screen with a camera's worth of helpers. The ambient light is a fifth and the lights
// the tests add four fifths, so that a face turned straight to the light shows its colour as it
// is. Every case needs the offscreen context: without one it fails (CI has OSMesa).
class RenderTest : public EngineTests::EngineTest {
protected:
    static constexpr int Width = 160;
    static constexpr int Height = 120;
    static constexpr Engine::Color Ambient{0.2f, 0.2f, 0.2f, 1.0f};
    static constexpr float LightIntensity = 0.8f;

    void SetUp() override {
        EngineTest::SetUp();
        Engine::Screen::SetResolution(Width, Height);
        Engine::RenderSettings::SetAmbientLight(Ambient);
        ASSERT_TRUE(Engine::Render::ScreenRenderer::IsAvailable()) << Engine::Render::ScreenRenderer::Description();
    }

    void TearDown() override {
        if (Engine::Render::ScreenRenderer::IsAvailable())
            TestSupport::WriteCanvasIfFailed([] { return Engine::Render::ScreenRenderer::DrawScreen(); });
        EngineTest::TearDown();
    }

    // A camera looking along +z from `position`, turned by Euler angles in degrees.
    static Engine::Ref<Engine::Camera> MakeCamera(const std::string& name, const glm::vec3& position,
                                                  const Engine::Color& background,
                                                  const glm::vec3& degrees = glm::vec3(0.0f)) {
        auto object = Engine::GameObject::Create(name);
        object->GetTransform().SetPosition(position);
        object->GetTransform().SetRotation(Engine::EulerRotation(degrees));
        auto camera = object->AddComponent<Engine::Camera>();
        camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(background);
        return camera;
    }

    // A drawn object: the mesh by resource name ("Primitives/Box") with a material of that colour.
    static Engine::Ref<Engine::Renderer> MakeShape(const std::string& name, const glm::vec3& position,
                                                   const Engine::Color& color,
                                                   const glm::vec3& scale = glm::vec3(1.0f),
                                                   const std::string& mesh = "Primitives/Box") {
        auto object = Engine::GameObject::Create(name);
        object->GetTransform().SetPosition(position);
        object->GetTransform().SetLocalScale(scale);
        object->AddComponent<Engine::MeshFilter>()->SetMeshName(mesh);
        auto renderer = object->AddComponent<Engine::Renderer>();
        auto material = Engine::Material::Create("Standard");
        material->SetColor(color);
        renderer->SetSharedMaterial(material);
        return renderer;
    }

    // A directional light shining along the object's forward axis turned by Euler angles.
    static Engine::Ref<Engine::Light> MakeLight(const glm::vec3& degrees,
                                                const Engine::Color& color = Engine::Color::White(),
                                                float intensity = LightIntensity) {
        auto object = Engine::GameObject::Create("Light");
        object->GetTransform().SetRotation(Engine::EulerRotation(degrees));
        auto light = object->AddComponent<Engine::Light>();
        light->SetColor(color);
        light->SetIntensity(intensity);
        return light;
    }

    // A texture of these pixels (RGBA, rows from the top), decoded from a PNG file as a game's
    // textures are.
    static Engine::Ref<Engine::Texture2D> MakeTexture(int width, int height, std::vector<std::uint8_t> pixels) {
        TestSupport::TempFolder folder;
        const std::string path = folder.Path() + "/texture.png";
        std::string error;
        EXPECT_TRUE(Engine::UI::CanvasSnapshot::WritePng({width, height, std::move(pixels)}, path, error)) << error;
        std::ifstream in(path, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        return Engine::Texture2D::FromEncodedImage(bytes, "Texture");
    }

    // The colour of the pixel that holds a screen point (pixels from the lower left).
    static Engine::Color ColorAt(const Engine::UI::SnapshotImage& image, const glm::vec2& screenPoint) {
        const int x = static_cast<int>(std::floor(screenPoint.x));
        const int y = image.height - 1 - static_cast<int>(std::floor(screenPoint.y));
        const std::uint32_t pixel = image.GetPixel(x, y);
        const auto channel = [pixel](int shift) { return static_cast<float>((pixel >> shift) & 0xFFu) / 255.0f; };
        return {channel(24), channel(16), channel(8), channel(0)};
    }

    static Engine::Color ColorAt(const Engine::UI::SnapshotImage& image, const Engine::Camera& camera,
                                 const glm::vec3& worldPoint) {
        return ColorAt(image, glm::vec2(camera.WorldToScreenPoint(worldPoint)));
    }

    // Within a couple of steps of 255 in each of red, green and blue.
    static ::testing::AssertionResult Near(const Engine::Color& actual, const Engine::Color& expected,
                                           float tolerance = 2.5f / 255.0f) {
        const float worst = std::max({std::abs(actual.r - expected.r), std::abs(actual.g - expected.g),
                                      std::abs(actual.b - expected.b)});
        if (worst <= tolerance) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "(" << actual.r << ", " << actual.g << ", " << actual.b
                                             << ") is not near (" << expected.r << ", " << expected.g << ", "
                                             << expected.b << ")";
    }
};

}  // namespace RenderTests
