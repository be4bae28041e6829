#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/reflection/FieldList.h"
#include "game/data/match/ThrowResult.h"
#include "game/framework/injection/DIContext.h"
#include "game/match/hud/GameResultAnimationsView.h"
#include "game/ui/BaseWindowViewPart.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/engine/Gradient.h"
#include "platform/engine/Ref.h"

namespace Dalvo {
class IDIContainer;
}  // namespace Dalvo

namespace Halvoran::Audio {
class IAudioService;
}  // namespace Halvoran::Audio

namespace Game {

class GameplayScoreAnnouncerService;
class GameplayStateData;
class GameplayTutorialData;
class ScoreAnnouncerConfig;
struct GameplayGradientsConfig;

// The large result text in the middle of the match screen: the word or the points of each
// throw, and the match flow's own texts, each with its authored animation. The match's queue
// waits for the callback at the animation's end.
class GameScoreView : public BaseWindowViewPart {
public:
    static constexpr float DefaultScoreTextFontSize = 198.0F;
    // While the tutorial stands at this step, every result reads as a spare.
    static constexpr const char* SpareOnlyTutorialStep = "PitcherPullAccuracy";

    // Template fields.
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> scoreText;
    GameResultAnimationsView resultAnimationsView;
    float scoreTextFontSize = DefaultScoreTextFontSize;

    // From the match context at StartGame.
    std::shared_ptr<GameplayStateData> stateData;
    std::shared_ptr<GameplayTutorialData> tutorialData;
    std::shared_ptr<ScoreAnnouncerConfig> scoreAnnouncerConfig;
    std::shared_ptr<GameplayGradientsConfig> gradientsConfig;
    std::shared_ptr<GameplayScoreAnnouncerService> scoreAnnouncerService;
    std::shared_ptr<Halvoran::Audio::IAudioService> audioService;

    ThrowResult throwResult = ThrowResult::None;
    int points = 0;
    int resultsInRow = 0;
    std::function<void()> callback;
    // The gradient the text took last; its top colour tints the label.
    std::optional<::Engine::Gradient> textGradient;

    // The field list is described with the injected types at hand (GameScoreView.cpp).
    HALVORAN_FIELDS(GameScoreView);

    GameScoreView();
    ~GameScoreView() override;

    void StartGame(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext = {});
    // None shows nothing and calls back at once, so a command waiting on it never hangs.
    void ShowScoreText(ThrowResult result, int throwPoints, std::function<void()> onDone);
    // The text as a localization key (a text that is no key shows as written).
    void ShowText(const std::string& text, float fontSize, const std::string& animationKey,
                  std::function<void()> onDone);
    void Clear();
    void PlayStrikeAudio();
    // "strike_result" is the announcer's strike; any other name is a sound key.
    void PlayResultAudio(const std::string& name);

private:
    void Activate(ThrowResult gradientOf, float fontSize);
    void CountResultsInRow();
};

}  // namespace Game
