#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/ScriptedThrow.h"
#include "base/Event.h"
#include "game/framework/injection/DIContext.h"

namespace Dalvo {
class IDIContainer;
}  // namespace Dalvo

namespace Game {
class GameTutorialWindow;
class GameplayTutorialData;
class GameplayWindow;
class TutorialConfig;
}  // namespace Game

namespace App {

// The scripted player of a tutorial match: it follows the current step as a new player follows
// the overlay. It reads the step's message and presses continue where the step offers it, picks
// the ball a choosing step names, slides the ball past the step's mark, turns the aim until the
// step is done, pulls until the pull is strong enough and lets go once the needle has locked on
// the perfect point; or it presses the skip button at the first step. It reports each step as it
// starts and finishes, and the tutorial points as they grow.
class TutorialPlayer : public ThrowGuide {
public:
    // Frames the player reads a step's message before it presses continue or taps a ball.
    static constexpr int ReadFrames = 45;
    // How far past the step's mark the finger slides the ball, in metres.
    static constexpr float SlidePastMark = 0.1F;
    // Screen pixels the finger pulls a tutorial throw back at most.
    static constexpr float TutorialPullPixels = 900.0F;

    TutorialPlayer(Dalvo::IDIContainer& container, Dalvo::DIContext match, bool skip);
    ~TutorialPlayer() override;
    TutorialPlayer(const TutorialPlayer&) = delete;
    TutorialPlayer& operator=(const TutorialPlayer&) = delete;

    // The match runs a tutorial scenario.
    bool Active() const;
    // Once a frame: the continue and skip presses, the points.
    void Step();
    // The turn's script for the step in force at the tap: the ball it names, the slide past its
    // mark, the pull of a guided throw.
    void Reshape(Shape script) override;
    std::vector<std::string> TakeLines() { return std::exchange(lines_, {}); }

    bool MayTap() override;
    bool MaySlide() override;
    bool SlideOver() override;
    bool Turning() override;
    bool MayPull() override;
    bool PulledEnough() override;
    bool MayRelease() override;

private:
    bool Is(const char* step) const;
    bool ComingThisTurn(const char* id) const;
    // The step's gates are up: the ball's input follows the step (all but the free throws for
    // the points).
    bool Gated() const;
    std::string StepName() const;
    void OnUpdated();
    void OnFinished();
    std::shared_ptr<Game::GameTutorialWindow> Window() const;

    Dalvo::IDIContainer& container_;
    Dalvo::DIContext match_;
    bool skip_;
    bool skipped_ = false;
    std::shared_ptr<Game::GameplayTutorialData> tutorial_;
    std::shared_ptr<Game::GameplayWindow> hud_;
    std::shared_ptr<const Game::TutorialConfig> config_;
    // The step last reported as started, and the frames it has been in force.
    std::string reported_;
    int stepFrames_ = 0;
    bool introOver_ = false;
    int points_ = 0;
    bool turning_ = false;
    std::vector<std::string> lines_;
    std::vector<Halvoran::ScopedSubscription> subscriptions_;
};

}  // namespace App
