#pragma once

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "framework/reflection/FieldList.h"
#include "game/simulation/ball/IMovable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Transform;
}

namespace Game {

class BallAutoRotator;
class BowlingBallBase;
class GameplayParametersConfig;
class GameplayStateData;
class GameplayTutorialData;
class TutorialConfig;

// The drag state machine of a ball: decides between a sideways move and a pull from the
// finger's drag and drives the ball's arithmetic. A sideways move and a pull exclude each other
// until the finger lifts.
class BowlingBallEngine : public ::Engine::Behaviour, public IMovable {
public:
    // Design time.
    ::Engine::Ref<BallAutoRotator> autoRotator;
    ::Engine::Ref<BowlingBallBase> ballBase;
    ::Engine::Ref<::Engine::Transform> model;

    // The field list is described with the companions' types at hand (BowlingBallEngine.cpp).
    HALVORAN_FIELDS(BowlingBallEngine);

    // From the ball's set-up. The tutorial config is the progression service's when one is
    // registered; a match without it uses the config's defaults.
    void Init(std::shared_ptr<GameplayTutorialData> tutorialData,
              std::shared_ptr<GameplayParametersConfig> gameplayParameters, std::shared_ptr<GameplayStateData> stateData,
              bool canMove);
    void SetTutorialConfig(std::shared_ptr<TutorialConfig> config);

    void EnableBallInput(bool active);
    void SetBallRollingToPos(bool active);
    void ResetState();
    // From the ball's per-frame step: the hold event every frame while the ball may be dragged.
    void UpdateEngine();

    void OnPickUp() override;
    void OnRelease() override;
    void OnMove(const glm::vec2& screenDelta, const glm::vec2& screenDeltaSum, const glm::vec3& worldPos) override;
    void OnHighlight() override {}

    // The model position when the pull began; zero after a release.
    const glm::vec3& PreHoldPos() const { return preHoldPos_; }

    bool DragEnabled() const { return dragEnabled; }
    bool RollingToPos() const { return rollingToPos; }
    bool IsMovingX() const { return isMovingX; }
    bool IsMovingYZ() const { return isMovingYZ; }
    bool CanMove() const { return canMove; }
    const glm::vec3& ModelWantedPos() const { return modelWantedPos; }

protected:
    void Update() override;

private:
    bool IsTutorialStep(const char* stepName) const;
    void FireTrajectoryUpdate() const;

    std::shared_ptr<GameplayTutorialData> tutorialData;
    std::shared_ptr<GameplayParametersConfig> gameplayParameters;
    std::shared_ptr<TutorialConfig> tutorialConfig;
    std::shared_ptr<GameplayStateData> stateData;
    bool dragEnabled = false;
    bool rollingToPos = false;
    bool isMovingX = false;
    bool isMovingYZ = false;
    bool canMove = false;
    glm::vec3 modelWantedPos{0.0F};
    glm::vec3 preHoldPos_{0.0F};
};

}  // namespace Game
