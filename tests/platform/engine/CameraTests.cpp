/*
 * Checks how cameras are found, filtered by layer and stacked, and that the pipeline name is
 * cleared by a loop reset. The tests build tagged or untagged cameras through one helper, change
 * their state and ask the camera again, running a frame where a destruction has to take effect.
 */
#include <gtest/gtest.h>

#include "base/ExceptionTypes.h"
#include "platform/engine/Camera.h"
#include "platform/engine/EngineTest.h"
#include "platform/engine/Object.h"

namespace {

using Engine::Camera;
using Engine::CameraRenderType;

class CameraTests : public EngineTests::EngineTest {
protected:
    // The tag sits on the game object, not on the component, so it is set there before the camera
    // is added.
    static Engine::Ref<Camera> MakeCamera(const std::string& name, bool main = false) {
        auto object = Engine::GameObject::Create(name);
        if (main) object->SetTag(std::string(Camera::MainCameraTag));
        return object->AddComponent<Camera>();
    }
};

TEST_F(CameraTests, TheMainCameraIsTheFirstRunningOneWithTheTag) {
    auto other = MakeCamera("Other");
    EXPECT_FALSE(Camera::Main());

    auto first = MakeCamera("First", true);
    auto second = MakeCamera("Second", true);
    EXPECT_EQ(Camera::Main(), first);
    EXPECT_EQ(Camera::AllCameras().size(), 3u);

    // A disabled component and an inactive object both take a camera out of the search, so the
    // main camera passes to the second and then to none.
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    second->GetGameObject().SetActive(false);
    EXPECT_FALSE(Camera::Main());
}

TEST_F(CameraTests, DrawsOnlyTheLayersOfItsCullingMask) {
    auto camera = MakeCamera("Ui");
    EXPECT_TRUE(camera->Draws(0));
    EXPECT_TRUE(camera->Draws(31));

    // The mask holds one bit per layer: 1 << 5 admits layer 5 alone. Layer 32 lies past the last
    // bit and is never drawn.
    camera->SetCullingMask({1 << 5});
    EXPECT_TRUE(camera->Draws(5));
    EXPECT_FALSE(camera->Draws(0));
    EXPECT_FALSE(camera->Draws(32));
}

TEST_F(CameraTests, StacksOverlayCamerasOnceInOrderAndDropsDestroyedOnes) {
    auto base = MakeCamera("Main", true);
    auto ui = MakeCamera("Ui");
    auto hud = MakeCamera("Hud");
    ui->SetRenderType(CameraRenderType::Overlay);
    hud->SetRenderType(CameraRenderType::Overlay);

    base->AddToCameraStack(ui);
    base->AddToCameraStack(hud);
    // Adding the same camera again neither duplicates it nor moves it behind the other.
    base->AddToCameraStack(ui);
    EXPECT_EQ(base->CameraStack(), (std::vector<Engine::Ref<Camera>>{ui, hud}));

    Engine::Object::Destroy(&ui->GetGameObject());
    // Destroy takes effect at the end of a frame, so one must run before the stack loses the
    // camera.
    Engine::PlayerLoop::RunFrame();
    EXPECT_EQ(base->CameraStack(), (std::vector<Engine::Ref<Camera>>{hud}));
}

TEST_F(CameraTests, RefusesToStackABaseCameraOrItself) {
    auto base = MakeCamera("Main", true);
    auto other = MakeCamera("Other");
    EXPECT_THROW(base->AddToCameraStack(other), Halvoran::InvalidOperationException);
    // As an overlay camera it could be stacked on another, which leaves stacking onto itself as
    // the reason for the refusal.
    base->SetRenderType(CameraRenderType::Overlay);
    EXPECT_THROW(base->AddToCameraStack(base), Halvoran::InvalidOperationException);
    EXPECT_TRUE(base->CameraStack().empty());
}

TEST_F(CameraTests, ThePipelineNameIsEmptyUntilSetAndAfterReset) {
    EXPECT_EQ(Engine::GraphicsSettings::RenderPipelineAssetTypeName(), "");
    Engine::GraphicsSettings::SetRenderPipelineAssetTypeName("StackingPipelineAsset");
    EXPECT_EQ(Engine::GraphicsSettings::RenderPipelineAssetTypeName(), "StackingPipelineAsset");
    Engine::PlayerLoop::Reset();
    EXPECT_EQ(Engine::GraphicsSettings::RenderPipelineAssetTypeName(), "");
}

}  // namespace
