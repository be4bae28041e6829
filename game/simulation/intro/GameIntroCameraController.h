#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/reflection/FieldList.h"
#include "game/framework/injection/DIContext.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"

namespace Dalvo {
class IDIContainer;
}

namespace Halvoran::UI {
class IUIService;
}

namespace Game {

class BowlingBallsController;
class GameMainCameraController;
class GameplayStateData;
class PinsController;
struct CameraAnimStruct;
struct GameIntroAnimationConfig;

// The second camera of a match: it flies over the arena when the match opens and lands on the
// main camera's pose, where the main camera takes over; on the way the balls are set up for the
// first thrower. At the end of the match it leaves the main camera's pose for a close shot of the
// two bowlers. One flight runs at a time: a new one replaces the one in flight.
class GameIntroCameraController : public ::Engine::Behaviour {
public:
    using Callback = std::function<void()>;

    static constexpr const char* AllBallsInfoWindowKey = "GameAllBallsInfoPaneWindow";

    // Authored: the object shown and hidden as a whole, its camera, and the rig the flights move
    // and turn, which carries the camera.
    ::Engine::Ref<::Engine::Transform> animationCameraTransform;
    ::Engine::Ref<::Engine::Camera> animationCamera;
    ::Engine::Ref<::Engine::Transform> animationCameraRootTransform;

    // From the match's context.
    std::shared_ptr<GameMainCameraController> mainCam;
    std::shared_ptr<BowlingBallsController> _ballsController;
    std::shared_ptr<PinsController> pinsController;
    std::shared_ptr<GameplayStateData> stateData;
    // From the gameplay configuration.
    std::shared_ptr<GameIntroAnimationConfig> animationParameters;
    // Asked for the all-balls pane, which the flight hides; none hides nothing.
    std::shared_ptr<Halvoran::UI::IUIService> uiService;

    // The flight in progress.
    ::Engine::Tweening::Sequence sequence;

    HALVORAN_FIELDS(GameIntroCameraController);

    ~GameIntroCameraController() override;

    // The match's objects and the intro's points, when the match initializes.
    void Initialize(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext = {});
    void SetState(bool enable);
    void SetClipping(float farPlane);

    // The short flight (the accuracy tutorial's points with isAccuracy, which keep the all-balls
    // pane shown); callback (may be empty) when it has landed.
    void StartArenaIntroAnimation(Callback callback, bool isAccuracy);
    // The long flight, with the pins glowing once on the way.
    void StartLongArenaIntroAnimation(Callback callback);
    // The closing shot of the bowlers; callback at charAnimTriggerTime, whether or not the move
    // has ended. The camera stays shown afterwards.
    void StartFinalCharacterAnimation(Callback callback);

protected:
    void OnDestroy() override;

private:
    void StartFlight(const std::vector<CameraAnimStruct>& points, bool hideBallsInfo, bool glowPins, Callback callback);
    // The balls for the first thrower, and the all-balls pane hidden when asked.
    void SetUpBalls(bool hideBallsInfo);
    // Appends one move of the rig and its camera: position, shortest turn and field of view
    // together, over one time and ease.
    void AppendMove(const glm::vec3& position, const glm::vec3& rotation, float fov, float duration,
                    std::int32_t easeId);
    void PlaceRig(const glm::vec3& position, const glm::quat& rotation, float fov);
    void StopFlight();
};

}  // namespace Game
