#pragma once

#include <memory>

#include "framework/reflection/FieldList.h"
#include "game/data/camera/AspectRatioCameraService.h"
#include "game/data/project/LoadedArenaDataHolder.h"
#include "game/data/project/ProjectSessionData.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/simulation/camera/GameMainCameraController.h"
#include "game/ui/chests/IChestsCamera.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace Game {

// The chest view's place in the scene: the pose the main camera takes for it and the parent of
// the chest models. One per application: the first one to wake is kept across scene changes and
// any later one removes itself.
class ChestsCamera : public ::Engine::Behaviour, public IChestsCamera {
public:
    // Template fields.
    ::Engine::Ref<::Engine::Transform> cameraTransform;
    ::Engine::Ref<::Engine::Transform> chestsParent;

    HALVORAN_FIELDS(ChestsCamera) {
        HALVORAN_FIELD(cameraTransform);
        HALVORAN_FIELD(chestsParent);
    }

    // The kept one; none kept yet: the first one found among the active objects of the loaded
    // scenes.
    static ::Engine::Ref<ChestsCamera> Instance();

    // Takes the main camera, the arena holder, the session data and the camera presets from the
    // container, which it keeps.
    void Initialize(Dalvo::IDIContainer& container) override;
    // The main camera takes the chest view.
    void ShowChestCamera();
    // The main camera leaves the chest view: back to the match's camera in a match, to the
    // lobby's idle flight otherwise.
    void HideChestCamera();

    Dalvo::IDIContainer* Container() const { return container_; }

protected:
    void Awake() override;

private:
    Dalvo::IDIContainer* container_ = nullptr;
    std::shared_ptr<GameMainCameraController> mainCamera_;
    std::shared_ptr<LoadedArenaDataHolder> arenaHolder_;
    std::shared_ptr<ProjectSessionData> sessionData_;
    std::shared_ptr<AspectRatioCameraService> cameraPresets_;
};

}  // namespace Game
