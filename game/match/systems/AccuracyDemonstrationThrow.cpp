/*
 * Builds the demonstration as one tween sequence: the ball's roll, with the pin push at 1.15 s and
 * the result at 1.3 s, both inside the 1.5 s roll. Play stores its arguments, spawns the model and
 * fills the sequence; ShowResult then leads to UnlockAccuracyBall, which ends by running done. The
 * steps after Play are callbacks wrapped by guard_, and a step whose collaborator is absent passes
 * straight on to the next.
 */
#include "game/match/systems/AccuracyDemonstrationThrow.h"

#include <utility>
#include <vector>

#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/match/ThrowResult.h"
#include "game/match/hud/GameAllBallsInfoPaneWindow.h"
#include "game/match/hud/GameScoreView.h"
#include "game/match/hud/GameplayWindow.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "game/simulation/factories/BowlingBallFactory.h"
#include "game/simulation/pins/PinsController.h"
#include "platform/engine/Template.h"

namespace Game {

namespace {

// The rack's middle groups: with them down, the outer pins stand as a split.
const std::vector<int> SplitGroups = {2, 3, 4};

}  // namespace

// The sequence's callbacks use this object, so the sequence is killed before the members go.
AccuracyDemonstrationThrow::~AccuracyDemonstrationThrow() { std::exchange(sequence_, {}).Kill(); }

void AccuracyDemonstrationThrow::Play(Collaborators collaborators, std::function<void()> done) {
    parts_ = std::move(collaborators);
    done_ = std::move(done);
    SpawnModel();
    std::exchange(sequence_, {}).Kill();
    sequence_ = ::Engine::Tweening::NewSequence();
    if (model_) {
        const auto transform = ::Engine::Ref<::Engine::Transform>::From(&model_->GetTransform());
        sequence_.Append(::Engine::Tweening::MoveAxis(transform, ::Engine::Tweening::Axis::Z, EndZ, RollSeconds,
                                                      ::Engine::Space::Self)
                             .SetEase(::Engine::Tweening::Ease::Linear));
        // 3600 degrees in 1.5 s make ten full turns. Joined to the move and linear like it, so the
        // ball spins evenly for as long as it travels.
        sequence_.Join(::Engine::Tweening::Rotate(transform, {RollTurnsDegrees, 0.0F, 0.0F}, RollSeconds,
                                                  ::Engine::Tweening::RotateMode::LocalAxisAdd, ::Engine::Space::Self)
                           .SetEase(::Engine::Tweening::Ease::Linear));
    }
    // Inserted at fixed times rather than appended, so the push and the result keep their moments
    // even when no model was loaded and the sequence holds no roll.
    sequence_.InsertCallback(PinsPushAt, guard_.Guard([this] {
        if (parts_.pins) parts_.pins->AddForceToPinsGroups(PinsPushForce, SplitGroups);
    }));
    sequence_.InsertCallback(ResultAt, guard_.Guard([this] { ShowResult(); }));
}

void AccuracyDemonstrationThrow::SpawnModel() {
    if (!parts_.configs || !parts_.balls) return;
    BowlingBallFactory factory(*parts_.configs);
    const auto loaded = factory.SpawnBallSync(BallModelName);
    factory.Clear();
    if (!loaded) return;
    model_ = ::Engine::Templates::Instantiate(*loaded.source, &parts_.balls->GetTransform());
    if (!model_) return;
    model_->GetTransform().SetLocalPosition({0.0F, StartHeight, 0.0F});
    model_->GetTransform().SetLocalRotation(glm::quat(1.0F, 0.0F, 0.0F, 0.0F));
}

void AccuracyDemonstrationThrow::ShowResult() {
    const auto& hud = parts_.hud;
    // Without a score view there is no text whose end could open the lock, so the unlock follows
    // at once.
    if (!hud || !hud->view.scoreView) {
        UnlockAccuracyBall();
        return;
    }
    hud->Show();
    hud->CheckTutorialVisibility();
    hud->view.scoreView->ShowScoreText(ThrowResult::SPLIT, SplitPoints, guard_.Guard([this] { UnlockAccuracyBall(); }));
}

void AccuracyDemonstrationThrow::UnlockAccuracyBall() {
    auto finish = guard_.Guard([this] {
        // done_ is emptied before the call, so a second finish finds nothing left to run.
        if (const auto done = std::exchange(done_, {})) done();
    });
    if (!parts_.ballsPane) {
        finish();
        return;
    }
    parts_.ballsPane->PlayLockAnim(finish);
}

}  // namespace Game
