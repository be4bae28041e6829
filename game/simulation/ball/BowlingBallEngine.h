#pragma once

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "framework/reflection/FieldList.h"
#include "game/framework/injection/DIContext.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/simulation/ball/IMovable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace Dalvo {
class IEventBus;
}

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

    // From the match context (Init).
    std::shared_ptr<GameplayTutorialData> tutorialData;
    std::shared_ptr<GameplayStateData> stateData;
    // Taken at Init: the configuration provider's nodes, the defaults of each without one; the
    // match's bus.
    std::shared_ptr<GameplayParametersConfig> gameplayParameters;
    std::shared_ptr<TutorialConfig> tutorialConfig;
    Dalvo::IEventBus* eventBus = nullptr;

    // From the ball's set-up, in the ball's context.
    void Init(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext, bool canMove);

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
    template <typename Event, typename... Args>
    void Fire(Args&&... args) const;

    bool dragEnabled = false;
    bool rollingToPos = false;
    bool isMovingX = false;
    bool isMovingYZ = false;
    bool canMove = false;
    glm::vec3 modelWantedPos{0.0F};
    glm::vec3 preHoldPos_{0.0F};
};

}  // namespace Game
