/*
 * Draws the aiming lines: the plain aim, the focus guide to the first pin and onward from it, the
 * deviated real path and the pull line. Initialize supplies the configuration and the arena, and
 * SetActive shows or hides the set. UpdateTrajectory then does the main work: it fills the
 * splines, shifts the real path by the throw's precision, tests the lane bounds and picks which
 * lines are visible. The direction and hint queries read the aim spline, so they reflect the last
 * points given to it.
 */
#include "game/simulation/trajectory/GameBallTrajectoryController.h"

#include <algorithm>
#include <cmath>

#include "framework/framehost/MaterialField.h"
#include "framework/logging/Log.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/project/LoadedArenaDataHolder.h"
#include "game/framework/bus/IEventBus.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/trajectory/MaterialOffsetController.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace Game {

namespace {

// Extra reach of the guide's cast beyond the ball, and of the idle hint's.
constexpr float GuideCastMargin = 0.00345F;
// Wider than the guide's margin, so the hint can report a pin that the guide's cast narrowly
// misses.
constexpr float HintCastMargin = 0.01F;
constexpr float PulseSmallestSize = 0.1F;
constexpr float PulseSeconds = 0.75F;
constexpr float Tiny = 1e-5F;

// Direction on the floor plane, height ignored. Points closer than Tiny give a zero vector instead
// of a division by almost zero, so callers can receive a direction of length 0.
glm::vec3 FlatUnit(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 flat(to.x - from.x, 0.0F, to.z - from.z);
    const float length = glm::length(flat);
    return length <= Tiny ? glm::vec3(0.0F) : flat / length;
}

// The renderer and the tube are switched together, and either may be absent.
void ShowLine(const ::Engine::Ref<::Engine::Renderer>& renderer, const ::Engine::Ref<::Engine::SplineTubeRenderer>& tube,
              bool active) {
    if (renderer) renderer->SetEnabled(active);
    if (tube) tube->SetEnabled(active);
}

}  // namespace

void GameBallTrajectoryController::HalvoranDescribeFields(
    [[maybe_unused]] ::Halvoran::Reflection::FieldListBuilder<GameBallTrajectoryController>& fields) {
    HALVORAN_FIELD(splineVisual);
    HALVORAN_FIELD(splineRendererVisual);
    HALVORAN_FIELD(splineRendVisual);
    HALVORAN_FIELD(splineReal);
    HALVORAN_FIELD(splineRendererReal);
    HALVORAN_FIELD(splineRendReal);
    HALVORAN_FIELD(splineVisualAccuracyToPin);
    HALVORAN_FIELD(splineRendererVisualAccuracyToPin);
    HALVORAN_FIELD(splineRendVisualAccuracyToPin);
    HALVORAN_FIELD(splineVisualAccuracyFromPin);
    HALVORAN_FIELD(splineRendererVisualAccuracyFromPin);
    HALVORAN_FIELD(splineRendVisualAccuracyFromPin);
    HALVORAN_FIELD(pointerCircle);
    HALVORAN_FIELD(pullSplineVisual);
    HALVORAN_FIELD(pullSplineRendererVisual);
    HALVORAN_FIELD(pullSplineRendVisual);
    HALVORAN_FIELD(pullMaterialOffsetController);
    HALVORAN_FIELD(materialOffsetController);
    using Halvoran::Engine::AddMaterialField;
    AddMaterialField(fields, "splineMatDefault", &GameBallTrajectoryController::splineMatDefault);
    AddMaterialField(fields, "splineMatCrossed", &GameBallTrajectoryController::splineMatCrossed);
    AddMaterialField(fields, "splinePullMat", &GameBallTrajectoryController::splinePullMat);
    AddMaterialField(fields, "splinePullMatOP", &GameBallTrajectoryController::splinePullMatOP);
    HALVORAN_FIELD(lm);
    HALVORAN_FIELD(animSpeedMinMax);
    HALVORAN_FIELD(wideMinMax);
    HALVORAN_FIELD(colorGrad);
    HALVORAN_FIELD(pullWideMinMax);
    HALVORAN_FIELD(useRealShadow);
}

GameBallTrajectoryController::~GameBallTrajectoryController() {
    // The pulse writes into this component on every update.
    if (accuracyFromPinSequence) accuracyFromPinSequence.Kill();
}

// Looks up the services, then hands over to the other overload. Missing configs leave the pointers
// as they were, which that overload logs.
void GameBallTrajectoryController::Initialize(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext) {
    if (const auto configs = diContainer.GetReference<GameplayConfigsProviderService>(diContext)) {
        gameplayTrajectory = configs->TrajectoryParameters();
        gameplayParameters = configs->GameplayParameters();
        ballsConfig = configs->BallsConfig();
    }
    // Only a raw pointer is kept, so this component holds no share in the bus, and the bus has to
    // live as long as Update may fire on it.
    eventBus = diContainer.GetReference<Dalvo::IEventBus>(diContext).get();
    const auto holder = diContainer.GetReference<LoadedArenaDataHolder>(diContext);
    // Without a holder the arena's default values apply, including the bound used by
    // SplineCrossedBounds.
    Initialize(holder ? holder->Data : ArenaData{});
}

void GameBallTrajectoryController::Initialize(const ArenaData& arena) {
    if (!gameplayTrajectory || !gameplayParameters || !ballsConfig)
        Halvoran::Log::Error("The aiming line has no gameplay configuration: the gameplay configuration is not loaded.");
    arenaData = arena;
    // The engine's templates place no material on a renderer: the lines start on their default
    // materials here, as a designer would have set them.
    if (materialOffsetController && !materialOffsetController->material)
        materialOffsetController->SetNewMaterial(splineMatDefault);
    // A material already in place is kept, so initializing again does not replace it.
    if (pullMaterialOffsetController && !pullMaterialOffsetController->material)
        pullMaterialOffsetController->SetNewMaterial(splinePullMat);
    SetActive(false);
}

void GameBallTrajectoryController::SetActive(bool active) {
    SetEnabled(active);
    SetSplineVisualActive(active);
    // Both guide lines start hidden even on activation; SplineBallHitPin shows them once an update
    // has found something to draw.
    SetAccuracyToPinSplineActive(false);
    SetAccuracyFromPinSplineActive(false);
    SetRealSplineActive(active && useRealShadow);
    SetSplineParams(0.0F);
}

void GameBallTrajectoryController::SetSplineVisualActive(bool active) {
    ShowLine(splineRendVisual, splineRendererVisual, active);
}

void GameBallTrajectoryController::SetAccuracyToPinSplineActive(bool active) {
    ShowLine(splineRendVisualAccuracyToPin, splineRendererVisualAccuracyToPin, active);
}

void GameBallTrajectoryController::SetAccuracyFromPinSplineActive(bool active) {
    ShowLine(splineRendVisualAccuracyFromPin, splineRendererVisualAccuracyFromPin, active);
    if (pointerCircle) pointerCircle->SetActive(active);
}

void GameBallTrajectoryController::SetRealSplineActive(bool active) { ShowLine(splineRendReal, splineRendererReal, active); }

void GameBallTrajectoryController::SetSplineParams(float power) {
    // Width and animation speed use the clamped power, while the gradient receives the raw value.
    // With widths 0.1 to 0.3, a power of 0.5 gives 0.2 and a power of 1.4 still gives 0.3.
    const float a = std::clamp(power, 0.0F, 1.0F);
    const float width = std::lerp(wideMinMax.x, wideMinMax.y, a);
    const ::Engine::Color color = colorGrad.Evaluate(power);
    if (splineRendererVisual) {
        splineRendererVisual->SetSize(width);
        splineRendererVisual->SetColor(color);
    }
    if (splineRendererVisualAccuracyToPin) {
        splineRendererVisualAccuracyToPin->SetSize(width);
        splineRendererVisualAccuracyToPin->SetColor(color);
    }
    if (materialOffsetController) materialOffsetController->SetSpeed(std::lerp(animSpeedMinMax.x, animSpeedMinMax.y, a));
}

// Expects the path's points from the ball onward and a precision factor that is compared with the
// perfect throw point. Without the full configuration nothing changes and the old lines stay.
void GameBallTrajectoryController::UpdateTrajectory(const std::vector<glm::vec3>& points, BowlingBallBase& ball,
                                                    float precisionFactor) {
    if (!gameplayTrajectory || !gameplayParameters || !ballsConfig) return;
    const BallParameters* parameters = ballsConfig->GetBallParameters(ball.type);
    const bool canFocus = parameters && parameters->canFocus;
    const float mult = canFocus ? gameplayTrajectory->precisionFactorMultAccuracy : gameplayTrajectory->precisionFactorMult;
    const int power = canFocus ? gameplayTrajectory->precisionPowAccuracy : gameplayTrajectory->precisionPow;

    // Reallocated only when the count changes; the loop below overwrites each element anyway.
    if (splinePoints.size() != points.size()) splinePoints.assign(points.size(), ::Engine::SplinePoint{});
    for (std::size_t i = 0; i < points.size(); ++i) splinePoints[i] = ::Engine::SplinePoint(points[i], LinePointSize);
    // Handed over before the points are altered, so the aim lines show the intended path and only
    // splineReal carries the precision shift.
    if (splineVisual) splineVisual->SetPoints(splinePoints);
    if (splineVisualAccuracyToPin) splineVisualAccuracyToPin->SetPoints(splinePoints);

    // Measured from 0.5, whereas the side of the shift is decided against the perfect point.
    const float badness = std::fabs(0.5F - precisionFactor);
    // With a multiplier of 2 and a power of 2, a precision of 0.8 gives 0.3 squared times 2, a
    // shift of 0.18.
    const float shift = mult * std::pow(badness, static_cast<float>(power));
    const float perfect = gameplayParameters->PerfectThrowPoint;
    const bool bad = badness > gameplayParameters->BadThrowThreshold;
    const float radius = ball.GetRadius();
    for (std::size_t i = 0; i < splinePoints.size(); ++i) {
        glm::vec3& position = splinePoints[i].position;
        position.y = radius;
        // The first point stays under the ball; the others all move by the same amount, so the
        // line bends once, right after its start.
        if (i == 0) continue;
        // A great throw counts as perfect and gets no shift. Otherwise a factor above the perfect
        // point moves the path towards negative x and one below it towards positive x, with an
        // extra step for a bad throw.
        if (std::fabs(perfect - precisionFactor) < gameplayParameters->GreatThrowThreshold) {
            precisionFactor = perfect;
        } else if (precisionFactor > perfect) {
            if (bad) position.x -= gameplayTrajectory->badThresholdAdd;
            position.x -= shift;
        } else if (precisionFactor < perfect) {
            if (bad) position.x += gameplayTrajectory->badThresholdAdd;
            position.x += shift;
        }
    }
    if (splineReal) splineReal->SetPoints(splinePoints);

    const bool crossed = SplineCrossedBounds();
    // The material is exchanged only when the state flips, not on each update.
    if (crossed != hasSplineCrossedFloorBounds) {
        DetermineSplineColor(crossed);
        hasSplineCrossedFloorBounds = crossed;
    }
    // A line that leaves the lane falls back to the plain aim without any pin guide, but only
    // while the component is enabled, so an update cannot bring back a hidden line.
    if (crossed) {
        SetAccuracyToPinSplineActive(false);
        SetAccuracyFromPinSplineActive(false);
        if (Enabled()) SetSplineVisualActive(true);
    } else if (canFocus) {
        // The guide to the pin takes the place of the plain aim for balls that can focus; other
        // balls keep the visibility set before.
        SetSplineVisualActive(false);
        SplineBallHitPin(ball);
    }
    // Runs last, so the ball's power decides the final width, colour and speed, whatever the steps
    // above have set.
    SetSplineParams(ball.PowerFactor());
}

// Walks the aim spline from its start and clips the tube at the first sample beyond either side.
// With no configuration there are no samples, and the line counts as inside.
bool GameBallTrajectoryController::SplineCrossedBounds() {
    const int samples = gameplayTrajectory ? gameplayTrajectory->pointsToEvaluate : 0;
    const float edge = arenaData.trajectoryHideThreshold;
    if (splineVisual) {
        for (int i = 0; i < samples; ++i) {
            // The cast comes before the division, which would otherwise be integer and give 0 each
            // time. With 20 samples, i = 5 gives 0.25, and the last sample is 0.95, not the very
            // end.
            const double t = static_cast<double>(i) / samples;
            const float x = splineVisual->EvaluatePosition(t).x;
            if (x > edge || x < -edge) {
                if (splineRendererVisual) splineRendererVisual->SetClipTo(t);
                return true;
            }
        }
    }
    // Removes the clip left by an earlier crossing, so the whole line shows again.
    if (splineRendererVisual) splineRendererVisual->SetClipTo(1.0);
    return false;
}

void GameBallTrajectoryController::DetermineSplineColor(bool crossed) {
    if (!crossed) {
        if (materialOffsetController) materialOffsetController->SetNewMaterial(splineMatDefault);
        return;
    }
    if (materialOffsetController) materialOffsetController->SetNewMaterial(splineMatCrossed);
    SetSplineParams(1.0F);
}

// Both ends are zero without a spline. The far end is the point with index pointsToEvaluate - 1,
// held at 0 or above, so without configuration both ends coincide and FlatUnit gives a zero
// direction.
void GameBallTrajectoryController::AccuracyLineEnds(glm::vec3& start, glm::vec3& end) const {
    start = end = glm::vec3(0.0F);
    if (!splineVisual) return;
    const int last = gameplayTrajectory ? gameplayTrajectory->pointsToEvaluate - 1 : 0;
    start = splineVisual->EvaluatePosition(splineVisual->PointPercent(0));
    end = splineVisual->EvaluatePosition(splineVisual->PointPercent(static_cast<std::size_t>(std::max(last, 0))));
}

// Casts a ball-sized sphere along the aim and redraws the guide around the first thing it meets.
void GameBallTrajectoryController::SplineBallHitPin(BowlingBallBase& ball) {
    if (!Enabled()) return;
    SetAccuracyToPinSplineActive(true);
    const float r = ball.GetRadius();
    glm::vec3 start;
    glm::vec3 end;
    AccuracyLineEnds(start, end);
    const glm::vec3 direction = FlatUnit(start, end);
    const glm::vec3 origin(start.x, r, start.z);

    ::Engine::RaycastHit hit;
    // On a miss the line to the pin keeps the full path from UpdateTrajectory, and only the onward
    // line and the circle are hidden.
    if (!::Engine::Physics::SphereCast(origin, r + GuideCastMargin, direction, hit, PinCastDistance, lm.value)) {
        SetAccuracyFromPinSplineActive(false);
        return;
    }
    const float h = hit.distance;
    // The hit distance is how far the ball's centre travels, so the line ends one radius before
    // that centre: with a distance of 5 and a radius of 0.1 it stops at 4.9, while the circle sits
    // at 5.
    if (splineVisualAccuracyToPin)
        splineVisualAccuracyToPin->SetPoints(
            {::Engine::SplinePoint(origin, LinePointSize), ::Engine::SplinePoint(origin + direction * (h - r), LinePointSize)});
    if (splineReal) splineReal->SetPoints(splinePoints);

    const glm::vec3 contact(start.x + direction.x * h, r, start.z + direction.z * h);
    // The rigid body's position is preferred over the collider's, since a collider may sit on a
    // child object; the hit point is the last resort.
    const glm::vec3 pin = hit.rigidbody ? hit.rigidbody->GetTransform().Position()
                                        : (hit.collider ? hit.collider->GetTransform().Position() : hit.point);
    // The pin is taken to leave along the line from the ball's centre at contact to its own. A
    // contact at x 0, z 4 and a pin at x 0.3, z 4.4 give the direction 0.6, 0.8; a range of 2 ends
    // the line at x 1.5, z 6.
    const glm::vec3 onward = FlatUnit(contact, pin);
    const float range = ball.AccuracyTrajectoryRange();
    // Uses the current pulse size, so redrawing the line during an update does not make the pulse
    // jump.
    if (splineVisualAccuracyFromPin)
        splineVisualAccuracyFromPin->SetPoints(
            {::Engine::SplinePoint(glm::vec3(pin.x, r, pin.z), pointSize),
             ::Engine::SplinePoint(glm::vec3(pin.x + onward.x * range, r, pin.z + onward.z * range), pointSize)});
    if (pointerCircle) pointerCircle->GetTransform().SetPosition(contact);
    SetAccuracyFromPinSplineActive(true);
    StartAccuracyTrajectoryAnimation();
}

void GameBallTrajectoryController::StartAccuracyTrajectoryAnimation() {
    // One sequence serves for good: each hit calls this, and a second pulse would write the same
    // size in competition. Hiding the line does not stop it.
    if (accuracyFromPinSequence) return;
    auto pulse = ::Engine::Tweening::To<float>(
        [this] { return pointSize; },
        [this](float size) {
            pointSize = size;
            if (!splineVisualAccuracyFromPin) return;
            // Positions are read back and kept, since SplineBallHitPin owns them; only the sizes
            // change here.
            auto points = splineVisualAccuracyFromPin->Points();
            for (auto& point : points) point.size = pointSize;
            splineVisualAccuracyFromPin->SetPoints(std::move(points));
        },
        PulseSmallestSize, PulseSeconds);
    accuracyFromPinSequence = ::Engine::Tweening::NewSequence();
    accuracyFromPinSequence.Append(pulse);
    // Yoyo plays every second pass backwards, so the size shrinks to 0.1 and grows back over 1.5 s
    // instead of snapping to full size.
    accuracyFromPinSequence.SetLoops(-1, ::Engine::Tweening::LoopType::Yoyo);
}

// Returns a zero vector when the aim line has no length, so the result is not always a unit
// vector.
glm::vec3 GameBallTrajectoryController::GetTrajectoryDir() const {
    glm::vec3 start;
    glm::vec3 end;
    AccuracyLineEnds(start, end);
    return FlatUnit(start, end);
}

// Runs the same kind of cast as the guide but changes no line, so it also answers while the lines
// are hidden.
bool GameBallTrajectoryController::CanHitAnyPin(float ballRadius) const {
    glm::vec3 start;
    glm::vec3 end;
    AccuracyLineEnds(start, end);
    ::Engine::RaycastHit hit;
    return ::Engine::Physics::SphereCast(glm::vec3(start.x, ballRadius, start.z), ballRadius + HintCastMargin,
                                         FlatUnit(start, end), hit, PinCastDistance, lm.value);
}

void GameBallTrajectoryController::UpdatePullTrajectory(const glm::vec3& start, const glm::vec3& end, float power) {
    const float a = std::clamp(power, 0.0F, 1.0F);
    const float width = std::lerp(pullWideMinMax.x, pullWideMinMax.y, a);
    // A straight line of two points with one width for both ends; the power is clamped for the
    // width only.
    splinePullPoints.resize(2);
    splinePullPoints[0] = ::Engine::SplinePoint(start, width);
    splinePullPoints[1] = ::Engine::SplinePoint(end, width);
    if (pullSplineVisual) pullSplineVisual->SetPoints(splinePullPoints);
    // At exactly the threshold the line keeps its material, so a power resting there never flickers.
    constexpr float OverPower = 0.99F;
    // The flag remembers which material is in place, so SetNewMaterial runs once per crossing of
    // the threshold: 0.98, 1.0, 1.0 changes it once, on the second value.
    if (power > OverPower && !pullSplineOP) {
        if (pullMaterialOffsetController) pullMaterialOffsetController->SetNewMaterial(splinePullMatOP);
        pullSplineOP = true;
    } else if (power < OverPower && pullSplineOP) {
        if (pullMaterialOffsetController) pullMaterialOffsetController->SetNewMaterial(splinePullMat);
        pullSplineOP = false;
    }
}

// Gives each spline its own points again, which repeats the work of SetPoints without moving the
// line.
void GameBallTrajectoryController::ForceUpdate() {
    if (splineVisual) splineVisual->SetPoints(splineVisual->Points());
    if (splineReal) splineReal->SetPoints(splineReal->Points());
}

void GameBallTrajectoryController::Update() {
    // Without the real path shown, no event is sent each frame. The refresh goes through the bus
    // because UpdateTrajectory needs the points, the ball and the precision, which are not kept
    // here.
    if (!useRealShadow) return;
    if (eventBus) eventBus->Fire(std::make_shared<GameUpdateTrajectoryEvent>());
}

}  // namespace Game
