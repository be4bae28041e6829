/*
 * Puts a throw's result or a given text on the large label and plays the matching animation, whose
 * end calls back to the waiting caller. StartGame comes first, to fetch the configs and services;
 * the code copes with any of them being absent. Both show methods then keep one order: store the
 * callback, count the run, activate the label, set its text, start the animation. The run count
 * stays in a member because the strike sound is requested later, through PlayResultAudio.
 */
#include "game/match/hud/GameScoreView.h"

#include <cmath>

#include "framework/facade/audio/IAudioService.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/gameplay/GameplayGradientsConfig.h"
#include "game/data/gameplay/ThrowFeedbackConfigs.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/framework/injection/DIInject.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/services/GameplayScoreAnnouncerService.h"
#include "platform/engine/GameObject.h"

namespace Game {

namespace {

struct ResultText {
    const char* key;
    const char* animation;
};

// The key and the animation of each result but a strike's (whose key depends on its run) and
// an ordinary hit's (which shows its points).
ResultText TextOf(ThrowResult result) {
    switch (result) {
        case ThrowResult::SPARE: return {"spare", "spare"};
        case ThrowResult::SPLIT: return {"split", "split"};
        case ThrowResult::FOUL: return {"foulTimeIsUp", "foul"};
        case ThrowResult::MISS: return {"miss", "miss"};
        // JUST_HIT takes its animation from here, while ShowScoreText sets its text from the
        // points and handles a strike's text and animation itself.
        default: return {"", "correctHit"};
    }
}

}  // namespace

void GameScoreView::HalvoranDescribeFields(Halvoran::Reflection::FieldListBuilder<GameScoreView>& fields) {
    HALVORAN_FIELD(scoreText);
    HALVORAN_FIELD(resultAnimationsView);
    HALVORAN_FIELD(scoreTextFontSize);
    HALVORAN_FIELD(stateData).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(tutorialData).NonPublic().Mark<Dalvo::DIInject>();
}

GameScoreView::GameScoreView() {
    // The handler captures this, so it is bound to this very object and would have to be set again
    // on another one.
    resultAnimationsView.SetAudioHandler([this](const std::string& name) { PlayResultAudio(name); });
}

GameScoreView::~GameScoreView() = default;

void GameScoreView::StartGame(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext) {
    diContainer.Fetch(*this, diContext, true);
    // Cleared first, so that a new start without the provider does not keep the configs of an
    // earlier one.
    scoreAnnouncerConfig = nullptr;
    gradientsConfig = nullptr;
    if (const auto configs = diContainer.GetReference<GameplayConfigsProviderService>(diContext)) {
        scoreAnnouncerConfig = configs->ScoreAnnouncerConfig();
        gradientsConfig = configs->GradientsConfig();
    }
    scoreAnnouncerService = diContainer.GetReference<GameplayScoreAnnouncerService>(diContext);
    audioService = diContainer.GetReference<Halvoran::Audio::IAudioService>(diContext);
    if (scoreText) scoreText->GetGameObject().SetActive(false);
}

void GameScoreView::ShowScoreText(ThrowResult result, int throwPoints, std::function<void()> onDone) {
    // Returns before any member changes, so the previous result, its run and a stored callback
    // stay as they were.
    if (result == ThrowResult::None) {
        if (onDone) onDone();
        return;
    }
    throwResult = result;
    points = throwPoints;
    callback = std::move(onDone);
    // Reads throwResult, so it has to follow the assignment above; the strike text and the strike
    // sound both use the count.
    CountResultsInRow();
    // Takes the real result, not the one shown: in the spare-only tutorial step a split keeps its
    // own gradient under the spare's text and animation.
    Activate(result, scoreTextFontSize);

    const bool spareOnly = tutorialData && tutorialData->IsCurrentStep(SpareOnlyTutorialStep);
    const ThrowResult shown = spareOnly ? ThrowResult::SPARE : result;
    if (scoreText) {
        auto& text = scoreText->Text();
        if (shown == ThrowResult::STRIKE) {
            const auto key = scoreAnnouncerConfig ? scoreAnnouncerConfig->GetStrikeText(resultsInRow)
                                                  : ScoreAnnouncerConfig().GetStrikeText(resultsInRow);
            // A run without a key of its own leaves the label without one.
            text.SetLocalizedStringKey(key.value_or(std::string()));
        } else if (shown == ThrowResult::JUST_HIT) {
            // Points are no localization key, so 7 goes in as the raw string "7".
            text.SetRawString(std::to_string(throwPoints));
        } else {
            text.SetLocalizedStringKey(TextOf(shown).key);
        }
    }
    // Runs even without a label, because the callback the match's queue waits for comes from this
    // call.
    resultAnimationsView.PlayAnimationSequence(shown == ThrowResult::STRIKE ? "strike" : TextOf(shown).animation,
                                               callback);
}

void GameScoreView::ShowText(const std::string& text, float fontSize, const std::string& animationKey,
                             std::function<void()> onDone) {
    callback = std::move(onDone);
    // throwResult still holds the last throw shown, so the run is counted for that result, whereas
    // the gradient below is an ordinary hit's.
    CountResultsInRow();
    Activate(ThrowResult::JUST_HIT, fontSize);
    if (scoreText) scoreText->Text().SetLocalizedStringKey(text);
    resultAnimationsView.PlayAnimationSequence(animationKey, callback);
}

// Killing the sequence skips its callbacks, so nothing that waits for the stored callback is told
// of the end.
void GameScoreView::Clear() { resultAnimationsView.KillAnimationSequence(); }

void GameScoreView::PlayStrikeAudio() {
    if (scoreAnnouncerService) scoreAnnouncerService->PlayStrikeAudio(resultsInRow, 0.0F);
}

void GameScoreView::PlayResultAudio(const std::string& name) {
    // A strike's sound depends on the length of the run, so it goes through the announcer with
    // resultsInRow instead of being played by name.
    if (name == GameplayScoreAnnouncerService::StrikeSoundKey) {
        PlayStrikeAudio();
        return;
    }
    if (audioService) audioService->Play(name);
}

void GameScoreView::Activate(ThrowResult gradientOf, float fontSize) {
    if (!scoreText) return;
    scoreText->GetGameObject().SetActive(true);
    // Without a gradient for the result the label keeps the colour it had, since the tint below is
    // skipped.
    textGradient = gradientsConfig ? gradientsConfig->GetTextGradient(gradientOf) : std::nullopt;
    if (const auto label = scoreText->LabelComponent()) {
        // The label takes whole sizes; lround takes halves away from zero, so 197.5 becomes 198.
        label->SetFontSize(static_cast<int>(std::lround(fontSize)));
        if (textGradient) label->SetColor(textGradient->Evaluate(0.0F));
    }
}

void GameScoreView::CountResultsInRow() {
    // Counts for whoever throws at this moment, so it has to run before the turn passes on;
    // without state data the run is 0.
    resultsInRow = stateData ? stateData->GetResultsNumberInRow(stateData->WhoThrowsNow, throwResult) : 0;
}

}  // namespace Game
