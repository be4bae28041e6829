#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "framework/reflection/EnumDescription.h"
#include "framework/reflection/FieldList.h"
#include "game/data/gameplay/GameplayBallsConfig.h"
#include "game/framework/injection/DIContext.h"
#include "game/framework/injection/IDIContainer.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

namespace Dalvo {
class IEventBus;
}

namespace Services {
class TutorialProgressionService;
}

namespace Game {

class BowlingBallsController;
class GameplayTrajectoryConfig;
class GameplayTutorialData;

enum class BallRotateMode : std::int32_t { SWIPE = 0, CLICK = 1, HYBRID = 2 };
HALVORAN_ENUM(BallRotateMode, SWIPE, CLICK, HYBRID)

// The aim control of the match HUD: turns the throw direction with two arrow buttons (held, a
// press speeds up along rotateSpeedCurve), with a swipe, or with both (arrows, and a drag along
// them speeds the turn up). Its angle feeds the aiming path and turns the match camera.
class BallRotator : public ::Engine::Behaviour, public ::Engine::UI::IDragHandler {
public:
    // The aim speed of a ball without parameters.
    static constexpr float DefaultRotateSpeedMult = 2.4F;

    // Design time.
    BallRotateMode rotateMode = BallRotateMode::CLICK;
    ::Engine::Ref<::Engine::UI::RectTransform> rightArrow;
    ::Engine::Ref<::Engine::UI::RectTransform> leftArrow;
    // Press progress (0 to 1) to speed factor.
    ::Engine::AnimationCurve rotateSpeedCurve;
    float swipeRotMult = 0.001F;

    // From the match context (StartGame).
    std::shared_ptr<GameplayTutorialData> tutorialData;
    std::shared_ptr<BowlingBallsController> ballsController;
    std::shared_ptr<Services::TutorialProgressionService> tutorialProgressionService;
    // The match's bus: the aim's changes and the tutorial's rotation steps go there.
    Dalvo::IEventBus* eventBus = nullptr;

    // The design-time fields, described in BallRotator.cpp.
    HALVORAN_FIELDS(BallRotator);

    // From the HUD's start of a match, in the match's context: its records, its balls, the
    // gameplay configuration and its bus.
    void StartGame(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext);
    void SetActive(bool active);
    void Reset();
    void SwitchRotateMode();
    ::Engine::Ref<::Engine::UI::RectTransform> GetRightArrowRectTransform() const { return rightArrow; }
    ::Engine::Ref<::Engine::UI::RectTransform> GetLeftArrowRectTransform() const { return leftArrow; }

    // Wired to the control.
    void OnDrag(::Engine::UI::PointerEventData& eventData) override;
    void OnLeftDown();
    void OnLeftUp();
    void OnRightDown();
    void OnRightUp();
    void OnPointerLeft();
    void OnPointerRight();

    // The throw direction (sin Δ, 0, cos Δ); the computer opponent writes it when it aims.
    const glm::vec3& Rot() const { return rot_; }
    void SetRot(const glm::vec3& value) { rot_ = value; }
    // The aim angle Δ in degrees.
    float Delta() const { return delta_; }

    bool LeftPressed() const { return leftPressed; }
    bool RightPressed() const { return rightPressed; }
    float PressedTime() const { return pressedTime; }

    // Configuration taken at StartGame; tests may set their own.
    void SetConfigs(std::shared_ptr<GameplayBallsConfig> balls, std::shared_ptr<GameplayTrajectoryConfig> trajectory);

protected:
    void Update() override;

private:
    void UpdateRot(float direction, float rotateSpeedMult);
    // The chosen ball's parameters; none without a controller or a configured entry.
    const BallParameters* ChosenBallParameters() const;
    float RotateSpeedMult() const;
    bool ClickModes() const { return rotateMode == BallRotateMode::CLICK || rotateMode == BallRotateMode::HYBRID; }
    bool IsTutorial() const;
    template <typename Event, typename... Args>
    void Fire(Args&&... args) const;

    std::shared_ptr<GameplayBallsConfig> ballConfig;
    std::shared_ptr<GameplayTrajectoryConfig> trajectoryConfig;
    bool leftPressed = false;
    bool rightPressed = false;
    float pressedTime = 0.0F;
    glm::vec3 rot_{0.0F, 0.0F, 1.0F};
    float delta_ = 0.0F;
    bool fetched_ = false;
};

// Sits on an arrow of the aim control and hands its pointer to the rotator: a press and a lift
// on the arrow, and the finger sliding onto it while the other one is held.
class BallRotatorArrow : public ::Engine::Behaviour,
                         public ::Engine::UI::IPointerDownHandler,
                         public ::Engine::UI::IPointerUpHandler,
                         public ::Engine::UI::IPointerEnterHandler {
public:
    ::Engine::Ref<BallRotator> rotator;
    bool isRight = false;

    HALVORAN_FIELDS(BallRotatorArrow) {
        HALVORAN_FIELD(rotator);
        HALVORAN_FIELD(isRight);
    }

    void OnPointerDown(::Engine::UI::PointerEventData& eventData) override;
    void OnPointerUp(::Engine::UI::PointerEventData& eventData) override;
    void OnPointerEnter(::Engine::UI::PointerEventData& eventData) override;
};

}  // namespace Game
