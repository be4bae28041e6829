// One frame of the match HUD while the player pulls the ball: both panels with the possession
// timer running, the throw overlay's gauge and throw types following the pull, and the force
// meter, beside the same frame loop with the HUD's window switched off, the baseline. The HUD's
// share is the difference; allocations are counted per frame once the HUD is warm.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "AllocationCounter.h"
#include "RatioReporter.h"
#include "game/data/matchstate/GameplayStates.h"
#include "game/match/HudTestSupport.h"
#include "game/match/hud/ForceMeterView.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"

namespace {

// The shipped HUD as the match tests place it: started for a match, the first possession begun
// and the heavy ball pulled.
class HudRig : public HudTests::HudTest {
public:
    HudRig() {
        Engine::Resources::SetRootFolder(HALVORAN_SOURCE_DIR "/resources");
        Engine::Debug::SetEcho(false);
        SetUp();
        stateData->PossessionLength = 30.0F;
        stateData->PossessionTimer = 30.0F;
        StartAndChoose();
        window->OnPossessionStarted(Game::PlayerType::Player, true);
        window->OnTurnStarted(Game::PlayerType::Player, Game::GameModeNames::Practice);
        stateData->gameplayStates = Game::GameplayStates::BALL_THROWING;
        window->SetPitcherViewActive(true);
        window->SetPowerMeterViewActive(true);
        // Past the panels' and the overlay's own fades.
        Engine::PlayerLoop::RunFrames(90);
    }
    ~HudRig() override {
        TearDown();
        Engine::Debug::SetEcho(true);
    }
    void TestBody() override {}

    // One frame of the pull: the finger has moved on (back and forth between a weak and a full
    // pull, so the gauge stays up), the timer has run down a frame's worth.
    void PullFrame() {
        step_ = (step_ + 1) % 120;
        pull_ = 0.5F + 0.007F * static_cast<float>(step_ < 60 ? step_ : 120 - step_);
        // Down from 30 s to 10 s and again: the last seconds' alarm is not the pull's work.
        stateData->PossessionTimer -= static_cast<float>(HudTests::FrameTime);
        if (stateData->PossessionTimer < 10.0F) stateData->PossessionTimer = 30.0F;
        Hold(pull_);
        if (const auto& meter = window->view.forceMeterView) {
            meter->SetForce(pull_);
            meter->SetForceText(20.0F + 10.0F * pull_);
        }
    }

    void SetHudActive(bool active) { windowObject->SetActive(active); }

private:
    int step_ = 0;
    float pull_ = 0.5F;
};

void BM_HudFrameDuringAPull(benchmark::State& state) {
    HudRig rig;
    BenchSupport::MeasureSteadyState(state, "allocs/frame", [&rig] { rig.PullFrame(); });
}
BENCHMARK(BM_HudFrameDuringAPull);

void BM_EmptyFrame(benchmark::State& state) {
    HudRig rig;
    rig.SetHudActive(false);
    BenchSupport::MeasureSteadyState(state, "allocs/frame", [] { Engine::PlayerLoop::RunFrames(1); });
}
BENCHMARK(BM_EmptyFrame);

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunWithRatios(argc, argv, {{"BM_HudFrameDuringAPull", "BM_EmptyFrame"}});
}
