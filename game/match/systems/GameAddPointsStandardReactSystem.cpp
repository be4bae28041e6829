/*
 * Turns the end of a throw into booked points. Execute reads the rack once through ReadPins, has
 * ThrowScoring judge it, writes the outcome into the shared GameplayStateData, and then refreshes
 * the HUD from that state. The rack is touched last: Present queues the commands and either leaves
 * the pins to the collector or has ClearPins move them, so scoring sees them as the throw left
 * them. An override leaves this path early through BookOverride.
 */
#include "game/match/systems/GameAddPointsStandardReactSystem.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/text/Format.h"
#include "framework/facade/ui/IUIService.h"
#include "framework/logging/Log.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/gameplay/GameplayParametersConfig.h"
#include "game/data/matchstate/GameplayRoundRulesConfigData.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/match/commands/GameDecideCrowdSoundCommand.h"
#include "game/match/commands/GamePinsCollectorStartCommand.h"
#include "game/match/commands/GameShowCustomTextOnScoreViewCommand.h"
#include "game/match/commands/GameShowResultTextCommand.h"
#include "game/match/commands/PushMatchCommand.h"
#include "game/match/hud/GameHudView.h"
#include "game/match/hud/GameTutorialWindow.h"
#include "game/match/hud/GameplayWindow.h"
#include "game/simulation/pins/PinBase.h"
#include "game/simulation/pins/PinsController.h"
#include "game/ui/UIExtensions.h"
#include "platform/tween/Tween.h"

namespace Game {

namespace {

constexpr const char* TimeBonusText = "Time bonus points: {0}";
constexpr float TimeBonusFontSize = 120.0F;
constexpr const char* TimeBonusAnimation = "finalRound";

const char* SideName(PlayerType side) { return side == PlayerType::Player ? "the player" : "the opponent"; }

}  // namespace

// Only the state and the round rules are required, and Execute stops without them. The others may
// be absent: no pins reads as nothing knocked, no window means no redraw.
void GameAddPointsStandardReactSystem::Initialize() {
    stateData_ = FromMatch<GameplayStateData>();
    roundRules_ = FromMatch<GameplayRoundRulesConfigData>();
    tutorialData_ = FromMatch<GameplayTutorialData>();
    pins_ = FromMatch<PinsController>();
    configs_ = FromMatch<GameplayConfigsProviderService>();
    window_ = FromMatch<GameplayWindow>();
    ui_ = FromMatch<Halvoran::UI::IUIService>();
}

void GameAddPointsStandardReactSystem::Execute(Events& events) {
    if (events.empty()) return;
    // Copied before the events are marked destroyed, because its points are read further down. If
    // several events arrive together, only the last one is scored.
    const GameAddPointsEvent last = *events.back();
    Dalvo::MarkDestroyed(events);
    if (!stateData_ || !roundRules_) return;
    GameplayStateData& state = *stateData_;
    const GameRoundBaseConfigData& base = roundRules_->CurrentRoundBaseConfigData;
    const GameRoundScoringConfigData& scoring = roundRules_->CurrentRoundScoringConfigData;

    const PlayerType thrower = state.WhoThrowsNow;
    const ThrowPins pins = ReadPins();
    const ThrowResult result = ThrowScoring::Classify(pins, state);
    const int pinPoints = ThrowScoring::PinPoints(pins, scoring);
    const int timeBonus = ThrowScoring::TimeBonus(state.PossessionTimer, scoring);
    const int r = state.GetRound(thrower);

    // One value other than zero on either side makes the event an override; 0 and 0 is an ordinary
    // throw. This comes before the round check because BookOverride can work without a started
    // round.
    if (last.enemyPoints != 0 || last.playerPoints != 0) {
        BookOverride(last, r);
        return;
    }
    if (r < 1) {
        Halvoran::Log::Error(Halvoran::Text::FormatWith(
            "GameAddPointsStandardReactSystem: {0} has started no round; the throw is not scored.", SideName(thrower)));
        return;
    }

    const int throwPoints = pinPoints + timeBonus;
    state.lastThrowResult = result;
    if (thrower == PlayerType::Player) {
        if (result == ThrowResult::STRIKE) ++state.totalStrikes;
        if (result == ThrowResult::SPARE) ++state.totalSpares;
        if (result == ThrowResult::SPLIT) ++state.totalSplits;
        // The total takes the time bonus as well as the pin points, and the points before a forced
        // draw sets them to 0.
        state.totalPins += throwPoints;
    }
    state.lastScore = throwPoints;

    // AddPoints takes an index from 0 while r counts from 1, so round r has to exist before its
    // index r - 1 is booked.
    ThrowScoring::AppendMissingRounds(state, thrower, r, base.IsTieBreaker);
    // A forced draw changes only what is booked and shown as the throw's points. With 7 pin points
    // and a time bonus of 2, lastScore is 9 while the round gets 0.
    const int points = configs_ && configs_->forceDrawInRound ? 0 : throwPoints;
    state.AddPoints(thrower, r - 1, points, result, base.ThrowWaitTime - state.PossessionTimer);
    CountTutorialPoints(points);

    const int turn = state.GetTurn(thrower);
    // Must follow AddPoints, since the bonuses for earlier rounds are worked out on a state that
    // already holds this throw. The returned rounds are those whose tiles need drawing again.
    std::vector<BoardRound> redraw = ThrowScoring::CreditBonuses(state, thrower, r, turn, points);
    // The last round's tile is complete after its second throw unless that one earned a third.
    const bool earnedThird = result == ThrowResult::STRIKE || result == ThrowResult::SPARE;
    if (r == state.NumberOfRounds && ((!earnedThird && turn == 2) || turn == 3))
        redraw.push_back({r, state.GetPointsSumFromRound(thrower, r - 1)});
    if (GameHudView* hud = Hud()) {
        for (const BoardRound& round : redraw) hud->RecalculateBoard(round.roundNumber, round.points, thrower);
        hud->RefreshFullScoreLabel(thrower, state.GetPointsSum(thrower, true));
    }

    Present(pins, points, pinPoints, timeBonus, result);
}

// Takes the booked points, so a forced draw adds nothing here. The overlay is given the running
// total, not the points of this throw.
void GameAddPointsStandardReactSystem::CountTutorialPoints(int points) {
    if (!tutorialData_ || !tutorialData_->IsCurrentStep(TutorialStepIds::PitcherWaitForPoints)) return;
    tutorialData_->tutorialPoints += points;
    if (const auto overlay = ui_ ? UIExtensions::GetOrLoadWindow<GameTutorialWindow>(*ui_) : nullptr)
        overlay->ScorePoints(tutorialData_->tutorialPoints);
}

// Collects the facts that the scoring needs, so ThrowScoring never has to touch the pins
// controller. An index without a pin still counts as knocked but cannot count as special.
ThrowPins GameAddPointsStandardReactSystem::ReadPins() const {
    ThrowPins facts;
    if (!pins_) return facts;
    facts.knocked = pins_->GetIndexesToCollect();
    for (const int index : facts.knocked)
        if (const auto pin = pins_->GetPin(index); pin && pin->specialPin) ++facts.knockedSpecial;
    for (const auto& pin : pins_->GetPinsToStay()) facts.standingGroups.push_back(pin->GroupIndex);
    return facts;
}

// Needs stateData_ and roundRules_, which Execute has checked. The booking carries no throw result
// and no throw time, and lastThrowResult and lastScore keep their values. A thrower's round of 3
// gives index 2, and a round of 0 also lands in index 0, the first round.
void GameAddPointsStandardReactSystem::BookOverride(const GameAddPointsEvent& override, int r) {
    GameplayStateData& state = *stateData_;
    // Booked in the thrower's round on both sides. The other side may not have reached that round
    // yet (or no round was started at all), so the rounds it lacks come first: booking into a
    // round that is not there would end the match's loop.
    const int index = std::max(r, 1) - 1;
    const bool isTieBreaker = roundRules_->CurrentRoundBaseConfigData.IsTieBreaker;
    const std::pair<PlayerType, int> bookings[] = {{PlayerType::Opponent, override.enemyPoints},
                                                   {PlayerType::Player, override.playerPoints}};
    for (const auto& [side, points] : bookings) {
        // The count passed is index + 1, the number of rounds the side must have for the index to
        // exist. For index 2 that is three rounds, so a side with two gets one more and the
        // addition is logged.
        const int added = ThrowScoring::AppendMissingRounds(state, side, index + 1, isTieBreaker);
        if (added > 0)
            Halvoran::Log::Error(Halvoran::Text::FormatWith(
                "GameAddPointsStandardReactSystem: {0} had no round {1} for the booked points; {2} round(s) added.",
                SideName(side), index + 1, added));
        state.AddPoints(side, index, points, ThrowResult::None, 0.0F);
    }
}

void GameAddPointsStandardReactSystem::Present(const ThrowPins& pins, int points, int pinPoints, int timeBonus,
                                               ThrowResult result) {
    PushMatchCommand<GameDecideCrowdSoundCommand>(eventBus, Container(), Context());
    PushMatchCommand<GameShowResultTextCommand>(eventBus, Container(), Context(), pins.knocked, points, pinPoints,
                                                result);
    // A bonus below 1 gets no text, so the player is not shown a line announcing 0 points.
    if (timeBonus >= 1)
        PushMatchCommand<GameShowCustomTextOnScoreViewCommand>(eventBus, Container(), Context(),
                                                               Halvoran::Text::FormatWith(TimeBonusText, timeBonus),
                                                               TimeBonusFontSize, std::string(TimeBonusAnimation));
    const auto parameters = configs_ ? configs_->GameplayParameters() : nullptr;
    // Without a parameters config the struct's own default decides, so the fallback stays the same
    // as the config's default.
    const bool useCollector = parameters ? parameters->UsePinsCollector : GameplayParametersConfig{}.UsePinsCollector;
    // The collector is started only if it has a pin to deal with, and not in Tutorial mode. In the
    // other cases ClearPins tidies the rack directly, without a command.
    if (pins_ && useCollector && stateData_->gameMode != GameModeNames::Tutorial &&
        (pins_->AnyPinDisposable() || pins_->AnyPinMoved())) {
        PushMatchCommand<GamePinsCollectorStartCommand>(eventBus, Container(), Context());
        return;
    }
    ClearPins();
}

// Disposed pins are dissolved first, then the moved ones slide home together: every move is
// joined, so the whole slide takes 0.87 s however many pins there are.
void GameAddPointsStandardReactSystem::ClearPins() {
    if (!pins_) return;
    pins_->DissolveAllDisposed();
    const PinsController::PinList moved = pins_->GetMovedPins();
    if (moved.empty()) return;
    // Off while they slide, so a pin on its way back does not push the others out of place.
    auto sequence = ::Engine::Tweening::NewSequence();
    for (const auto& pin : moved) {
        pin->SetCollidersActive(false);
        sequence.Join(pin->MoveToStartingPos(MovePinsBackDuration));
    }
    // Appended after the joined moves, so no collider comes back before all pins have arrived.
    // Each callback holds its own copy of the pin and not this system, because it runs after this
    // method has returned; the check covers a pin that has gone by then.
    for (const auto& pin : moved)
        sequence.AppendCallback([pin] {
            if (pin) pin->SetCollidersActive(true);
        });
}

// Looked up anew on each call instead of being kept, so a missing view gives null and the caller
// skips the redraw while the points stay booked.
GameHudView* GameAddPointsStandardReactSystem::Hud() const {
    return window_ && window_->view.hudView ? window_->view.hudView.Get() : nullptr;
}

}  // namespace Game
