/*
 * Steers the engine's global time scale from slow-motion events, with one tween held at a time,
 * and counts the slow-downs in the match state.
 */
#include "game/match/systems/GameSlowMotionReactSystem.h"

#include "game/data/matchstate/GameplayStateData.h"
#include "platform/engine/Time.h"

namespace Game {

void GameSlowMotionReactSystem::Initialize() { stateData_ = FromMatch<GameplayStateData>(); }

void GameSlowMotionReactSystem::Execute(Events& events) {
    Dalvo::MarkDestroyed(events);
    if (events.empty()) return;
    // Earlier events of the pass are dropped entirely: targets 0.3 and then 1.0 go to 1.0, and
    // slowMoApplied does not rise.
    const GameSlowMotionEvent& last = *events.back();
    if (last.targetTimeScale < SlowMotionBelow && stateData_) ++stateData_->slowMoApplied;
    // Killed first, or the old and new tweens would both write the time scale.
    if (timeScaleTween_) timeScaleTween_.Kill();
    timeScaleTween_ = ::Engine::Tweening::To<float>([] { return ::Engine::Time::TimeScale(); },
                                                    [](float scale) { ::Engine::Time::SetTimeScale(scale); },
                                                    last.targetTimeScale, last.duration);
    timeScaleTween_.SetEase(last.ease).SetIgnoreTimeScale(true);
}

}  // namespace Game
