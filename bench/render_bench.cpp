// One picture of the screen at a phone's 1080 x 2340, as `--snapshot` and `--film` take it: the
// thrower's view of a lane with its ten pins and the ball, lit by the arena's light, under a
// HUD-like canvas, drawn and written as PNG. The same canvases alone through the former writer
// (stb's PNG at its default level) are the baseline. CPU is the whole process's processor time:
// the software rasteriser draws on threads of its own (LP_NUM_THREADS sets how many).

#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "RatioReporter.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Light.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/NamedMaterials.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSnapshot.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using Engine::Color;
using Engine::UI::CanvasSnapshot;
using Engine::UI::SnapshotImage;

const std::string OutputPath = "/tmp/halvoran_render_bench.png";

// Where a primitive stands in for a mesh the resources do not have.
struct Stand {
    std::string mesh;
    glm::vec3 offset{0.0f};
    glm::vec3 scale{1.0f};
};

// A drawn object from the arena's mesh and material at `position`, or the stand-in of that
// colour where the resources do not have them.
void Place(const std::string& mesh, const Stand& stand, const std::string& material, const Color& fallback,
           const glm::vec3& position = glm::vec3(0.0f)) {
    auto object = Engine::GameObject::Create(mesh);
    object->GetTransform().SetPosition(position);
    auto filter = object->AddComponent<Engine::MeshFilter>();
    try {
        filter->SetMeshName(mesh);
    } catch (const std::exception&) {
        filter->SetMeshName(stand.mesh);
        object->GetTransform().SetPosition(position + stand.offset);
        object->GetTransform().SetLocalScale(stand.scale);
    }
    auto renderer = object->AddComponent<Engine::Renderer>();
    auto named = Engine::NamedMaterials::Get(material);
    if (!named) {
        named = Engine::Material::Create("Standard");
        named->SetColor(fallback);
    }
    renderer->SetSharedMaterial(named);
}

void BuildArena() {
    auto camera = Engine::GameObject::Create("Camera");
    camera->SetTag(std::string(Engine::Camera::MainCameraTag));
    camera->GetTransform().SetPosition({0.0f, 1.2f, -1.8f});
    camera->GetTransform().SetRotation(Engine::EulerRotation({10.0f, 0.0f, 0.0f}));
    auto lens = camera->AddComponent<Engine::Camera>();
    lens->SetFieldOfView(48.0f);
    lens->SetNearClipPlane(0.1f);
    lens->SetFarClipPlane(750.0f);
    lens->SetClearFlags(Engine::CameraClearFlags::SolidColor);
    lens->SetBackgroundColor({0.08f, 0.09f, 0.12f, 1.0f});
    auto light = Engine::GameObject::Create("DirectionalLight");
    light->GetTransform().SetRotation(Engine::EulerRotation({40.0f, 10.0f, 0.0f}));
    light->AddComponent<Engine::Light>()->SetColor({1.0f, 0.96f, 0.9f, 1.0f});

    Place("Meshes/Lane", {"Primitives/Box", {0.0f, -0.05f, 9.2f}, {1.05f, 0.1f, 24.4f}}, "Materials/Lane",
          {0.8f, 0.6f, 0.4f, 1.0f});
    Place("Meshes/ArenaSurroundings", {"Primitives/Box", {0.0f, -0.3f, 6.4f}, {10.0f, 0.1f, 31.0f}},
          "Materials/ArenaSurroundings", {0.2f, 0.2f, 0.25f, 1.0f});
    // The shipped default layout, head pin first.
    const glm::vec2 pins[] = {{0.0f, 18.0f},       {-0.1524f, 18.264f}, {0.1524f, 18.264f}, {-0.3048f, 18.528f},
                              {0.0f, 18.528f},     {0.3048f, 18.528f},  {-0.4572f, 18.792f}, {-0.1524f, 18.792f},
                              {0.1524f, 18.792f},  {0.4572f, 18.792f}};
    for (const glm::vec2& pin : pins)
        Place("Meshes/Pin", {"Primitives/Capsule", {0.0f, 0.19f, 0.0f}, {0.12f, 0.19f, 0.12f}}, "Materials/Pin",
              Color::White(), {pin.x, 0.0f, pin.y});
    Place("Meshes/Ball", {"Primitives/Sphere", glm::vec3(0.0f), glm::vec3(0.216f)}, "Materials/BallHeavy",
          {0.7f, 0.1f, 0.1f, 1.0f}, {0.0f, 0.108f, 0.4f});
}

Engine::UI::RectTransform& AddRect(const std::string& name, Engine::Transform& parent, glm::vec2 lowerLeft,
                                   glm::vec2 size) {
    auto object = Engine::GameObject::Create(name);
    auto rect = object->AddComponent<Engine::UI::RectTransform>();
    rect->SetParent(&parent, false);
    rect->SetAnchorMin(glm::vec2(0.0f));
    rect->SetAnchorMax(glm::vec2(0.0f));
    rect->SetPivot(glm::vec2(0.0f));
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(lowerLeft);
    return *rect;
}

void Panel(const std::string& name, Engine::Transform& parent, glm::vec2 lowerLeft, glm::vec2 size, const Color& color,
           const std::string& sprite = {}) {
    auto image = AddRect(name, parent, lowerLeft, size).GetGameObject().AddComponent<Engine::UI::Image>();
    image->SetColor(color);
    if (!sprite.empty()) image->SetSprite({sprite, size});
}

void Label(const std::string& name, Engine::Transform& parent, glm::vec2 lowerLeft, glm::vec2 size, int fontSize,
           const std::string& text) {
    auto label = AddRect(name, parent, lowerLeft, size).GetGameObject().AddComponent<Engine::UI::Text>();
    label->SetFontSize(fontSize);
    label->SetText(text);
}

// The match HUD's parts: the two players' bars with names and scores, the round, the ball
// buttons, the precision gauge and a hint.
void BuildHud() {
    auto canvas = Engine::GameObject::Create("HUD")->AddComponent<Engine::UI::Canvas>();
    Engine::Transform& root = canvas->GetTransform();
    const Color bar{0.05f, 0.05f, 0.1f, 0.7f};
    Panel("TopBar", root, {0, 2040}, {1080, 200}, bar);
    Panel("LeftAvatar", root, {30, 2070}, {140, 140}, Color::White(), "avatar_player");
    Panel("RightAvatar", root, {910, 2070}, {140, 140}, Color::White(), "avatar_opponent");
    Label("LeftName", root, {190, 2160}, {300, 50}, 40, "Player");
    Label("RightName", root, {590, 2160}, {300, 50}, 40, "Opponent");
    Label("LeftScore", root, {190, 2080}, {200, 70}, 64, "127");
    Label("RightScore", root, {690, 2080}, {200, 70}, 64, "98");
    Label("Round", root, {440, 1960}, {200, 60}, 48, "3 / 5");
    Panel("Gauge", root, {90, 300}, {900, 60}, {0.2f, 0.2f, 0.2f, 0.8f});
    Panel("GaugeFill", root, {95, 305}, {540, 50}, {1.0f, 0.75f, 0.2f, 1.0f});
    for (int ball = 0; ball < 3; ++ball)
        Panel("BallButton" + std::to_string(ball), root, {150.0f + 300.0f * static_cast<float>(ball), 80.0f},
              {180, 180}, {0.9f, 0.9f, 0.9f, 1.0f}, "ball_icon");
    Label("Hint", root, {140, 420}, {800, 60}, 44, "Pull back and let go to throw");
}

void Setup() {
    Engine::PlayerLoop::Reset();
    Engine::Screen::SetResolution(1080, 2340);
    BuildArena();
    BuildHud();
}

void WriteOrFail(benchmark::State& state, const SnapshotImage& image) {
    std::string error;
    if (!CanvasSnapshot::WritePng(image, OutputPath, error)) state.SkipWithError(error.c_str());
}

void CanvasesOnlyStbBaseline(benchmark::State& state) {
    Setup();
    for (auto _ : state) {
        const SnapshotImage image = CanvasSnapshot::DrawScreen();
        if (!stbi_write_png(OutputPath.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4))
            state.SkipWithError("stb could not write the file");
    }
    Engine::PlayerLoop::Reset();
}

void CanvasesOnly(benchmark::State& state) {
    Setup();
    for (auto _ : state) WriteOrFail(state, CanvasSnapshot::DrawScreen());
    Engine::PlayerLoop::Reset();
}

void WorldOnlyNoPng(benchmark::State& state) {
    Setup();
    if (!Engine::Render::ScreenRenderer::IsAvailable()) state.SkipWithError("no offscreen context");
    for (auto _ : state) benchmark::DoNotOptimize(Engine::Render::ScreenRenderer::DrawWorld());
    Engine::PlayerLoop::Reset();
}

void WorldAndCanvases(benchmark::State& state) {
    Setup();
    if (!Engine::Render::ScreenRenderer::IsAvailable()) state.SkipWithError("no offscreen context");
    for (auto _ : state) WriteOrFail(state, Engine::Render::ScreenRenderer::DrawScreen());
    Engine::PlayerLoop::Reset();
}

}  // namespace

// Every thread's processor time, and iterations timed by the wall clock, since the rasteriser's
// threads work while the main thread waits.
#define HALVORAN_PICTURE_BENCHMARK(function, name) \
    BENCHMARK(function)->Name(name)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond)
HALVORAN_PICTURE_BENCHMARK(CanvasesOnlyStbBaseline, "Snapshot/CanvasesOnlyStbPngBaseline");
HALVORAN_PICTURE_BENCHMARK(CanvasesOnly, "Snapshot/CanvasesOnly");
HALVORAN_PICTURE_BENCHMARK(WorldOnlyNoPng, "Snapshot/WorldOnlyNoPng");
HALVORAN_PICTURE_BENCHMARK(WorldAndCanvases, "Snapshot/WorldAndCanvases");

int main(int argc, char** argv) {
    return BenchSupport::RunWithRatios(argc, argv,
                                       {{"Snapshot/CanvasesOnly", "Snapshot/CanvasesOnlyStbPngBaseline"},
                                        {"Snapshot/WorldAndCanvases", "Snapshot/CanvasesOnlyStbPngBaseline"}});
}
