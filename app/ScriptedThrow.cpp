#include "app/ScriptedThrow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <set>
#include <utility>

#include "app/HudReport.h"
#include "app/ReportText.h"
#include "base/text/Format.h"
#include "framework/reflection/EnumDescription.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/arenas/ArenasConfig.h"
#include "game/data/gameplay/GameplayParametersConfig.h"
#include "game/data/matchstate/GameplayRoundRulesConfigData.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/data/project/LoadedArenaDataHolder.h"
#include "game/framework/bus/EventBus.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/match/hud/GameHudView.h"
#include "game/match/hud/GameScoreView.h"
#include "game/match/hud/GameplayWindow.h"
#include "game/match/systems/GameplayReleaseData.h"
#include "game/simulation/SplitLogic.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/ball/BowlingBallEngine.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "game/simulation/camera/GameMainCameraController.h"
#include "game/simulation/characters/CharacterControllerBase.h"
#include "game/simulation/characters/CharacterViewType.h"
#include "game/simulation/intro/GameIntroCameraController.h"
#include "game/simulation/pins/PinBase.h"
#include "game/simulation/pins/PinCollectorController.h"
#include "game/simulation/pins/PinsController.h"
#include "game/simulation/pins/UfoCollectorController.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"
#include "platform/tween/Tween.h"

namespace App {

namespace {

using Halvoran::Text::FormatWith;

// A finger moves this far per frame at most, as a quick but smooth swipe does.
constexpr float SwipeStepPixels = 8.0F;
// Frames a tapped ball may take to be chosen before the finger gives up.
constexpr int TapTimeoutFrames = 300;
// Frames a sideways slide may take before the finger gives up moving further (the ball is at
// the lane's limit).
constexpr int MaxSlideFrames = 480;
constexpr float SlideTolerance = 1e-4F;

double ProcessorSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// A scene component the match registered, as the engine's reference to it.
template <typename T>
::Engine::Ref<T> Find(Dalvo::IDIContainer& container, Dalvo::DIContext match) {
    return ::Engine::Ref<T>::From(container.GetReference<T>(match).get());
}

}  // namespace

const char* BallTypeName(Game::BowlingBallType type) {
    switch (type) {
        case Game::BowlingBallType::HEAVY: return "heavy";
        case Game::BowlingBallType::ACCURACY: return "accuracy";
        case Game::BowlingBallType::FAST: return "fast";
    }
    return "?";
}

ScriptedThrow::ScriptedThrow(Script script, Dalvo::IDIContainer& container, Dalvo::DIContext match)
    : script_(script), container_(container), match_(match) {}

ScriptedThrow::~ScriptedThrow() = default;

bool ScriptedThrow::Fail(std::string why) {
    error_ = std::move(why);
    finished_ = true;
    phase_ = Phase::Done;
    return false;
}

bool ScriptedThrow::Build() {
    if (script_.freshStart) {
        // A throw rolls the same whatever the process drew and simulated before it.
        ::Engine::Random::InitState(static_cast<std::uint32_t>(script_.seed));
        ::Engine::Physics::ResetSimulation();
        // A slow motion of an earlier match leaves the fixed steps off the frames by part of a
        // step, which moves every later physics step against the frames' updates.
        ::Engine::Time::ResetFixedStepPhase();
    }
    bus_ = container_.GetReference<Dalvo::ProjectEventBus>(match_).get();
    camera_ = Find<Game::GameMainCameraController>(container_, match_);
    balls_ = Find<Game::BowlingBallsController>(container_, match_);
    pins_ = Find<Game::PinsController>(container_, match_);
    collector_ = Find<Game::PinCollectorController>(container_, match_).As<Game::UfoCollectorController>();
    stateData_ = container_.GetReference<Game::GameplayStateData>(match_);
    tutorial_ = container_.GetReference<Game::GameplayTutorialData>(match_);
    release_ = container_.GetReference<Game::GameplayReleaseData>(match_);
    window_ = container_.GetReference<Game::GameplayWindow>(match_);
    const auto arena = container_.GetReference<Game::LoadedArenaDataHolder>(match_);
    if (arena) result_.arenaScene = arena->Data.SceneName;
    std::string missing;
    const std::pair<bool, const char*> needed[] = {
        {bus_ != nullptr, "bus"},        {bool(camera_), "main camera"}, {bool(balls_), "balls"},
        {bool(pins_), "pins"},           {bool(collector_), "collector"}, {bool(stateData_), "state"},
        {bool(tutorial_), "tutorial state"}, {bool(release_), "release"}, {bool(arena), "arena"},
        {bool(window_), "HUD"}};
    for (const auto& [present, name] : needed)
        if (!present) missing += (missing.empty() ? "" : ", ") + std::string(name);
    if (!missing.empty()) return Fail("the match holds no " + missing);
    if (!ScriptedBall()) return Fail("the match has no ball of the scripted type");
    hud_ = std::make_unique<HudReport>(*window_);
    if (script_.freshStart) {
        // The main camera outlives the matches: each match takes it over with the last one's
        // stage, target, rig offset and running moves cleared, before anything of this throw
        // listens.
        camera_->ReleaseTarget();
        camera_->ResetParentPosition(false);
        camera_->ChangeBallPositionStage(Game::BallPositionStages::WAITING);
        ::Engine::Tweening::KillByTarget(*camera_->Camera);
        ::Engine::Tweening::KillByTarget(camera_->Camera->GetTransform());
    }
    subscriptions_.push_back(bus_->Subscribe<Game::GameUpdateBallStateEvent>(
        {this, "ScriptedThrow.BallStates"},
        [this](const std::shared_ptr<Game::GameUpdateBallStateEvent>& fired) {
            if (!turnEnded_) result_.ballStates.push_back(fired->newStates);
        }));
    subscriptions_.push_back(camera_->OnBallPositionChanged.Subscribe([this](Game::BallPositionStages stage) {
        if (phase_ >= Phase::Released && !turnEnded_) result_.cameraStages.push_back(Halvoran::Reflection::EnumMemberName(stage));
    }));
    // What the ball and the camera do after the turn's end is the next turn's.
    subscriptions_.push_back(bus_->Subscribe<Game::GameTurnEndedEvent>({this, "ScriptedThrow.TurnEnded"}, [this](const auto&) {
        if (phase_ >= Phase::Released) turnEnded_ = true;
    }));
    subscriptions_.push_back(bus_->Subscribe<Game::GameArenaIntroCompletedEvent>(
        {this, "ScriptedThrow.IntroLanded"}, [this](const auto&) {
            if (!introLanded_) result_.introFrames = result_.frames;
            introLanded_ = true;
        }));
    // The pins as the scoring counts them, should they still be moving when it does.
    subscriptions_.push_back(bus_->Subscribe<Game::GameAddPointsEvent>({this, "ScriptedThrow.Scored"}, [this](const auto&) {
        if (phase_ < Phase::Released || scored_) return;
        scored_ = true;
        if (phase_ <= Phase::Rolling) Settle();
        phase_ = Phase::Scoring;
    }));
    const auto over = [this](const auto&) {
        if (phase_ >= Phase::Released) OnTurnOver();
    };
    subscriptions_.push_back(bus_->Subscribe<Game::GameTurnStartedEvent>({this, "ScriptedThrow.NextTurn"}, over));
    subscriptions_.push_back(bus_->Subscribe<Game::GameEndedEvent>({this, "ScriptedThrow.MatchEnded"}, over));
    cpuStart_ = ProcessorSeconds();
    return true;
}

glm::vec2 ScriptedThrow::BallOnScreen() const {
    const auto ball = ScriptedBall();
    const glm::vec3 point = camera_->Camera->WorldToScreenPoint(ball->model->Position());
    return {point.x, point.y};
}

::Engine::Ref<Game::BowlingBallBase> ScriptedThrow::ScriptedBall() const {
    return balls_->GetBall(static_cast<int>(script_.type));
}

bool ScriptedThrow::Step() {
    if (finished_) return false;
    if (release_->launched && phase_ < Phase::Rolling) {
        result_.swingFrames = phaseFrames_;
        phase_ = Phase::Rolling;
    }
    if (release_->released && !releaseSeen_) {
        releaseSeen_ = true;
        Hud(hud_->Release());
        Hud(hud_->ThrowLevel(release_->level));
    }
    if (std::exchange(resultTextShown_, false)) Hud(hud_->ResultText());
    if (phase_ == Phase::Scoring) WatchScoring();
    if (turnOver_) {
        Hud(hud_->TurnEnd());
        Report();
        return false;
    }
    ++phaseFrames_;
    if (!Touch()) return false;
    if (++result_.frames >= MaxFrames) {
        if (phase_ <= Phase::Rolling) Settle();
        Report();
        return false;
    }
    return true;
}

// The finger's part of the frame; false once the throw has ended.
bool ScriptedThrow::Touch() {
    const int fingerId = ::Engine::Input::PrimaryFingerId;
    auto ball = ScriptedBall();
    switch (phase_) {
        case Phase::Waiting:
            if (stateData_->gameplayStates != Game::GameplayStates::BALL_CHOOSING || stateData_->WhoThrowsNow != script_.side)
                break;
            phase_ = Phase::Choosing;
            phaseFrames_ = 0;
            break;
        case Phase::Choosing:
            // The panels' timers redraw in the frame after the turn's start.
            if (phaseFrames_ == 1) Hud(hud_->TurnStart(script_.side));
            if (phaseFrames_ < script_.waitFrames || (script_.guide && !script_.guide->MayTap())) break;
            if (script_.guide) {
                script_.guide->Reshape({script_.type, script_.move, script_.pull});
                ball = ScriptedBall();
                if (!ball) return Fail("the match has no ball of the scripted type");
                // A guided finger waits for the ball to come to rest in its place.
                if (ball->ballEngine && ball->ballEngine->RollingToPos()) break;
            }
            finger_ = BallOnScreen();
            ::Engine::Input::PressPointer(finger_);
            ::Engine::Input::ReleasePointer(finger_);
            phase_ = Phase::Tapping;
            phaseFrames_ = 0;
            break;
        case Phase::Tapping:
            if (stateData_->gameplayStates == Game::GameplayStates::BALL_POSITIONING && ball->ballEngine->DragEnabled()) {
                Hud(hud_->BallChosen());
                phase_ = Phase::Positioning;
                phaseFrames_ = 0;
            } else if (phaseFrames_ > (script_.guide ? MaxGuidedHoldFrames : TapTimeoutFrames)) {
                return Fail("the tapped ball was not chosen");
            }
            break;
        case Phase::Positioning:
            if (!started_) {
                result_.ballStart = ball->GetTransform().Position();
                Hud(hud_->Positioning());
            }
            started_ = true;
            result_.slid = ball->GetTransform().Position().x - result_.ballStart.x;
            if (const bool slide = !slideDone_ && std::abs(script_.move) > SlideTolerance; script_.guide) {
                // The finger is off the ball while it waits, and while the aim turns.
                if (slide ? !script_.guide->MaySlide() : script_.guide->Turning() || !script_.guide->MayPull()) break;
            }
            finger_ = BallOnScreen();
            ::Engine::Input::BeginTouch(fingerId, finger_);
            phase_ = !slideDone_ && std::abs(script_.move) > SlideTolerance ? Phase::Sliding : Phase::Pulling;
            phaseFrames_ = 0;
            pulled_ = 0.0F;
            break;
        case Phase::Sliding: {
            // A touch is seen by the next frame: every other frame the finger rests, so the ball's
            // place answers the last move before the next is measured.
            if (phaseFrames_ % 2 == 1) break;
            const float moved = ball->GetTransform().Position().x - result_.ballStart.x;
            const float remaining = script_.move - moved;
            if (std::abs(remaining) <= SlideTolerance || phaseFrames_ > MaxSlideFrames ||
                (script_.guide && script_.guide->SlideOver())) {
                ::Engine::Input::EndTouch(fingerId, finger_);
                phase_ = Phase::Positioning;
                slideDone_ = true;
                break;
            }
            // Until the slide has begun the finger has to cross the sideways threshold; after it, a
            // pixel moves the ball by the roll gain over the screen width.
            const float width = static_cast<float>(::Engine::Screen::Width());
            const float gain = ball->gameplayParameters ? ball->gameplayParameters->ballRollMult : 1.3F;
            float step = ball->ballEngine->IsMovingX() ? remaining * width / gain : std::copysign(SwipeStepPixels, remaining);
            step = std::clamp(step, -SwipeStepPixels, SwipeStepPixels);
            finger_.x += step;
            ::Engine::Input::MoveTouch(fingerId, finger_);
            break;
        }
        case Phase::Pulling: {
            const float step = std::min(SwipeStepPixels, script_.pull - pulled_);
            if (step <= 0.0F || (script_.guide && script_.guide->PulledEnough())) {
                Hud(hud_->Pull());
                phase_ = Phase::Holding;
                phaseFrames_ = 0;
                break;
            }
            pulled_ += step;
            finger_.y -= step;
            ::Engine::Input::MoveTouch(fingerId, finger_);
            break;
        }
        case Phase::Holding:
            if (phaseFrames_ > script_.hold &&
                (!script_.guide || script_.guide->MayRelease() || phaseFrames_ > MaxGuidedHoldFrames)) {
                ::Engine::Input::EndTouch(fingerId, finger_);
                phase_ = Phase::Released;
                phaseFrames_ = 0;
            }
            break;
        case Phase::Released:
            // A pull too weak to throw returns the ball; the run reports it unthrown.
            if (!release_->released && phaseFrames_ > 2) {
                Settle();
                Report();
                return false;
            }
            break;
        case Phase::Rolling:
            if (!ball->HasStopped() || !pins_->HavePinsStopped()) break;
            result_.settled = true;
            Settle();
            phase_ = Phase::Scoring;
            phaseFrames_ = 0;
            break;
        case Phase::Scoring:
            // The match scores the turn, shows its result and clears the lane on its own.
            if (collector_->IsSweeping()) result_.swept = true;
            break;
        case Phase::Done:
            return false;
    }
    return true;
}

void ScriptedThrow::Hud(std::vector<std::string> lines) {
    if (script_.hud) result_.hudLines.insert(result_.hudLines.end(), lines.begin(), lines.end());
}

// The board's cell and the result text show once the result-text command has run.
void ScriptedThrow::WatchScoring() {
    if (scoreShown_) return;
    const auto& score = window_->view.scoreView;
    if (!score || !score->scoreText || !score->scoreText->GetGameObject().ActiveInHierarchy()) return;
    scoreShown_ = true;
    const Game::PlayerType thrower = script_.side;
    Hud(hud_->PinsScored(thrower, stateData_->GetRound(thrower) - 1, stateData_->GetTurn(thrower) - 1));
    // The label shows its text from the next frame on.
    resultTextShown_ = true;
}

// The next turn or the match's end: the collector's work is read before anything clears it.
void ScriptedThrow::OnTurnOver() {
    if (turnOver_) return;
    turnOver_ = true;
    if (phase_ <= Phase::Rolling) Settle();
    if (result_.swept || !collector_->liftedPins.empty() || !collector_->putBackPins.empty()) {
        result_.swept = true;
        result_.liftedPins = collector_->liftedPins;
        result_.putBackPins = collector_->putBackPins;
    }
}

// The throw as it ended, before anything clears the lane.
void ScriptedThrow::Settle() {
    result_.settleFrames = result_.frames;
    result_.thrown = release_->released;
    result_.powerFactor = release_->powerFactor;
    result_.overPower = release_->overPower;
    result_.angle = release_->angle;
    result_.precision = release_->precision;
    result_.level = release_->level;
    const auto& pins = pins_;
    result_.fallenPins = pins->KnockedIndexes();
    std::set<std::int32_t> groups;
    for (const auto& pin : pins->GetPinsToStay()) groups.insert(pin->GroupIndex);
    result_.standingGroups.assign(groups.begin(), groups.end());
    result_.split = Game::SplitLogic::IsSplitGroup(result_.standingGroups);
}

void ScriptedThrow::Report() {
    if (cpuStart_ >= 0.0) result_.cpuSeconds = ProcessorSeconds() - cpuStart_;
    finished_ = true;
    phase_ = Phase::Done;
}

std::vector<std::string> ScriptedThrow::Describe() const {
    if (Failed()) return {"Throw: " + error_};
    std::vector<std::string> lines;
    lines.push_back(FormatWith("Throw: {0} ball from x {1:F3} m down {2}, slid {3:F3} m, pulled {4:F0} px, held {5} frames, seed {6}",
                               BallTypeName(script_.type), result_.ballStart.x, result_.arenaScene, result_.slid, pulled_,
                               script_.hold, script_.seed));
    // The HUD at each of the throw's moments, under the script it followed.
    lines.insert(lines.end(), result_.hudLines.begin(), result_.hudLines.end());
    if (!result_.thrown) {
        lines.push_back("Throw: the pull was too weak; the ball went back to its spot");
        return lines;
    }
    lines.push_back(FormatWith("Throw: power {0:F3}, over-power {1:F3}, angle {2:F3}, precision {3:F3}",
                               result_.powerFactor, result_.overPower, result_.angle, result_.precision));
    lines.push_back(std::string("Throw: level ") + Halvoran::Reflection::EnumMemberName(result_.level));
    lines.push_back(FormatWith("Throw: intro flew {0} frames; the bowler swung {1} frames before the ball left",
                               result_.introFrames, result_.swingFrames));
    std::string states;
    for (Game::BallStates state : result_.ballStates)
        states += (states.empty() ? "" : ", ") + Halvoran::Reflection::EnumMemberName(state);
    lines.push_back("Throw: ball states " + (states.empty() ? std::string("none") : states));
    std::string stages;
    for (const auto& stage : result_.cameraStages) stages += (stages.empty() ? "" : ", ") + stage;
    lines.push_back("Throw: camera stages " + (stages.empty() ? std::string("none") : stages));
    lines.push_back(result_.settled ? FormatWith("Throw: pins at rest after {0} frames", result_.settleFrames)
                                    : FormatWith("Throw: still moving after {0} frames; counted as it lies", result_.settleFrames));
    lines.push_back(FormatWith("Throw: fallen pins {0} ({1} of {2})", JoinNumbers(result_.fallenPins),
                               result_.fallenPins.size(), pins_->GetAllPins().size()));
    lines.push_back("Throw: standing groups " + JoinNumbers(result_.standingGroups));
    lines.push_back(std::string("Throw: split ") + (result_.split ? "yes" : "no"));
    if (result_.swept)
        lines.push_back("Throw: the collector lifted " + JoinNumbers(result_.liftedPins) + " and put back " +
                        JoinNumbers(result_.putBackPins));
    else if (result_.settled)
        lines.push_back("Throw: the collector stayed away");
    return lines;
}

}  // namespace App
