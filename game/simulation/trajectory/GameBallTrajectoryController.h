#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "framework/reflection/FieldList.h"
#include "game/data/arenas/ArenasConfig.h"
#include "game/framework/injection/DIContext.h"
#include "game/framework/injection/IDIContainer.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Gradient.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Material.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Renderer.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplinePoint.h"
#include "platform/spline/SplineTubeRenderer.h"
#include "platform/tween/Tween.h"

namespace Dalvo {
class IEventBus;
}

namespace Game {

class BowlingBallBase;
class GameplayBallsConfig;
class GameplayParametersConfig;
class GameplayTrajectoryConfig;
class MaterialOffsetController;

// The aiming line drawn down the lane while the thrower aims, the hidden real path the
// released ball follows (the same line moved sideways by the release's imprecision), the two
// short guides of the balls that aim at a pin, and the pull line between ball and shadow.
// Materials are authored by shader name: the engine has no material assets to point at.
class GameBallTrajectoryController : public ::Engine::Behaviour {
public:
    // Control point size of every line this component writes, the from-pin guide aside.
    static constexpr float LinePointSize = 0.1F;
    // How far the sphere casts towards the pins reach.
    static constexpr float PinCastDistance = 20.0F;

    ::Engine::Ref<::Engine::Spline> splineVisual;
    ::Engine::Ref<::Engine::SplineTubeRenderer> splineRendererVisual;
    ::Engine::Ref<::Engine::Renderer> splineRendVisual;
    ::Engine::Ref<::Engine::Spline> splineReal;
    ::Engine::Ref<::Engine::SplineTubeRenderer> splineRendererReal;
    ::Engine::Ref<::Engine::Renderer> splineRendReal;
    ::Engine::Ref<::Engine::Spline> splineVisualAccuracyToPin;
    ::Engine::Ref<::Engine::SplineTubeRenderer> splineRendererVisualAccuracyToPin;
    ::Engine::Ref<::Engine::Renderer> splineRendVisualAccuracyToPin;
    ::Engine::Ref<::Engine::Spline> splineVisualAccuracyFromPin;
    ::Engine::Ref<::Engine::SplineTubeRenderer> splineRendererVisualAccuracyFromPin;
    ::Engine::Ref<::Engine::Renderer> splineRendVisualAccuracyFromPin;
    ::Engine::Ref<::Engine::GameObject> pointerCircle;
    ::Engine::Ref<::Engine::Spline> pullSplineVisual;
    ::Engine::Ref<::Engine::SplineTubeRenderer> pullSplineRendererVisual;
    ::Engine::Ref<::Engine::Renderer> pullSplineRendVisual;
    ::Engine::Ref<MaterialOffsetController> pullMaterialOffsetController;
    ::Engine::Ref<MaterialOffsetController> materialOffsetController;
    ::Engine::Ref<::Engine::Material> splineMatDefault;
    ::Engine::Ref<::Engine::Material> splineMatCrossed;
    ::Engine::Ref<::Engine::Material> splinePullMat;
    ::Engine::Ref<::Engine::Material> splinePullMatOP;
    ::Engine::LayerMask lm;
    glm::vec2 animSpeedMinMax{0.0F, 1.0F};
    glm::vec2 wideMinMax{1.0F, 1.0F};
    ::Engine::Gradient colorGrad;
    glm::vec2 pullWideMinMax{0.1F, 0.1F};
    bool useRealShadow = false;

    // Run time.
    std::shared_ptr<GameplayTrajectoryConfig> gameplayTrajectory;
    std::shared_ptr<GameplayParametersConfig> gameplayParameters;
    std::shared_ptr<GameplayBallsConfig> ballsConfig;
    ArenaData arenaData;
    ::Engine::Tweening::Sequence accuracyFromPinSequence;
    float pointSize = 0.22F;
    bool hasSplineCrossedFloorBounds = false;
    bool pullSplineOP = false;
    std::vector<::Engine::SplinePoint> splinePoints;
    std::vector<::Engine::SplinePoint> splinePullPoints = std::vector<::Engine::SplinePoint>(2);
    // Where the every-frame rebuild requests go: the match's bus, taken at Initialize.
    Dalvo::IEventBus* eventBus = nullptr;

    HALVORAN_FIELDS(GameBallTrajectoryController);

    ~GameBallTrajectoryController() override;

    // From the match's context: the three gameplay nodes from the configuration provider, the
    // loaded arena and the match's bus; then as below.
    void Initialize(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext);
    // With the nodes at hand (a rig or a test hands them over): the arena's lane edge; hidden.
    void Initialize(const ArenaData& arena);
    void SetActive(bool active);
    void SetSplineVisualActive(bool active);
    void SetAccuracyToPinSplineActive(bool active);
    void SetAccuracyFromPinSplineActive(bool active);
    void SetRealSplineActive(bool active);
    void SetSplineParams(float power);
    // The visible line through points, the real path shifted by the release's imprecision.
    void UpdateTrajectory(const std::vector<glm::vec3>& points, BowlingBallBase& ball, float precisionFactor);
    // Whether the visible line leaves the lane; clips its tube where it does.
    bool SplineCrossedBounds();
    void DetermineSplineColor(bool crossed);
    void SplineBallHitPin(BowlingBallBase& ball);
    void StartAccuracyTrajectoryAnimation();
    glm::vec3 GetTrajectoryDir() const;
    bool CanHitAnyPin(float ballRadius) const;
    void UpdatePullTrajectory(const glm::vec3& start, const glm::vec3& end, float power);
    const ::Engine::Ref<::Engine::Spline>& GetRealTrajectory() const { return splineReal; }
    void ForceUpdate();

protected:
    void Update() override;

private:
    // The visible line's start and its end as the accuracy rules see it (Algorithms: the point
    // pointsToEvaluate - 1, or the end).
    void AccuracyLineEnds(glm::vec3& start, glm::vec3& end) const;
};

}  // namespace Game
