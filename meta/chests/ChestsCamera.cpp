/*
 * Keeps a single chest camera alive across scenes and switches the main camera in and out of the
 * chest view. Instance can find the object before it has woken, and Awake then settles which one
 * stays. Initialize has to run before Show or Hide has an effect, since both return early without
 * a main camera.
 */
#include "meta/chests/ChestsCamera.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace Game {

namespace {

::Engine::Ref<ChestsCamera>& Kept() {
    static ::Engine::Ref<ChestsCamera> kept;
    return kept;
}

}  // namespace

::Engine::Ref<ChestsCamera> ChestsCamera::Instance() {
    auto& kept = Kept();
    // The break leaves just the inner loop; the test of kept ends the outer one.
    for (int index = 0; !kept && index < ::Engine::SceneManager::SceneCount(); ++index) {
        const auto* scene = ::Engine::SceneManager::GetSceneAt(index);
        if (!scene) continue;
        for (const auto& root : scene->GetRootGameObjects()) {
            if ((kept = root->GetComponentInChildren<ChestsCamera>())) break;
        }
    }
    return kept;
}

void ChestsCamera::Awake() {
    auto& kept = Kept();
    // Instance may already have stored this very object, so it must not take itself for a
    // duplicate.
    if (kept && kept.Get() != this) {
        ::Engine::Object::Destroy(&GetGameObject());
        return;
    }
    kept = ::Engine::Ref<ChestsCamera>::From(this);
    ::Engine::Object::DontDestroyOnLoad(&GetGameObject());
}

void ChestsCamera::Initialize(Dalvo::IDIContainer& container) {
    container_ = &container;
    mainCamera_ = container.GetReference<GameMainCameraController>();
    arenaHolder_ = container.GetReference<LoadedArenaDataHolder>();
    sessionData_ = container.GetReference<ProjectSessionData>();
    cameraPresets_ = container.GetReference<AspectRatioCameraService>();
}

void ChestsCamera::ShowChestCamera() {
    if (!mainCamera_) return;
    // Without a cameraTransform the object's own transform gives the pose.
    mainCamera_->SetChestOpenCameraPosition(cameraTransform ? *cameraTransform : GetTransform());
}

void ChestsCamera::HideChestCamera() {
    if (!mainCamera_) return;
    mainCamera_->StopChestOpenCamera();
    // The chest view has been stopped by now, and a match returns before the idle flight can
    // start.
    if (sessionData_ && sessionData_->IsGameState) {
        mainCamera_->BackToCameraDataSetup();
        return;
    }
    if (!cameraPresets_) return;
    if (const auto& config = cameraPresets_->GetCameraConfig())
        mainCamera_->StartIdleAnimation(glm::vec3(0.0F), config->menuPointsData);
}

}  // namespace Game
