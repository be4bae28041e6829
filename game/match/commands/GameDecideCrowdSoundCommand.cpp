/*
 * Turns the last scored throw into at most one crowd sound and one announcer line, and starts
 * both. PerformCommand reads result, turn and points from the shared match state, and SoundsFor,
 * which touches no state of its own, maps them to two sound keys. The command is ready in the same
 * call, so it does not wait for the sounds to end.
 */
#include "game/match/commands/GameDecideCrowdSoundCommand.h"

#include "framework/facade/audio/IAudioService.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/services/BackgroundMusicService.h"

namespace Game {

GameDecideCrowdSoundCommand::Sounds GameDecideCrowdSoundCommand::SoundsFor(ThrowResult result, int turn, int points) {
    // The limit itself counts: a split worth 6 gets "oughh", one worth 5 gets neither crowd nor
    // announcer.
    const bool announced = points >= AnnouncedFromPoints;
    // The second throw of a round that still leaves pins is a near miss to the crowd.
    const bool secondThrow = turn == 2;
    switch (result) {
        case ThrowResult::STRIKE: return {"crowd_positive", "perfectHit"};
        case ThrowResult::SPARE: return {"crowd_positive", "greatHit"};
        case ThrowResult::SPLIT: return {"", announced ? "oughh" : ""};
        case ThrowResult::FOUL: return {"crowd_negative", ""};
        case ThrowResult::MISS: return {secondThrow ? "crowd_almost" : "crowd_negative", ""};
        // A first throw worth 7 gives no crowd sound but "goodHit"; a second throw worth 3 gives
        // "crowd_almost" and no announcer.
        case ThrowResult::JUST_HIT: return {secondThrow ? "crowd_almost" : "", announced ? "goodHit" : ""};
        default: return {};
    }
}

GameDecideCrowdSoundCommand::GameDecideCrowdSoundCommand(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer,
                                                         Dalvo::DIContext diContext)
    : MatchCommand(bus, diContainer, diContext),
      stateData_(FromMatch<GameplayStateData>()),
      crowd_(FromMatch<BackgroundMusicService>()),
      audio_(FromMatch<Halvoran::Audio::IAudioService>()) {}

void GameDecideCrowdSoundCommand::PerformCommand() {
    if (stateData_) {
        const Sounds sounds = SoundsFor(stateData_->lastThrowResult, stateData_->GetTurn(stateData_->WhoThrowsNow),
                                        stateData_->lastScore);
        // Each service is checked on its own, so a missing one silences only its own half.
        if (!sounds.crowd.empty() && crowd_) crowd_->Play(sounds.crowd);
        if (!sounds.announcer.empty() && audio_) audio_->Play(sounds.announcer);
    }
    // Outside the state check, so the command also becomes ready when there is no match state.
    MakeReady();
}

}  // namespace Game
