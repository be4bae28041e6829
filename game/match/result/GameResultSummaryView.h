#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/reflection/FieldList.h"
#include "game/framework/injection/DIContext.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteReference.h"
#include "platform/ui/Text.h"

namespace Dalvo {
class IDIContainer;
}  // namespace Dalvo

namespace Game {

class GameplayStateData;
struct GameplayMatchData;
struct GameplayRoundRulesConfigData;

// One row of the result window's round table: both sides' scores (or throw times), each with a
// medal for the side ahead or behind.
class GameResultSummaryRoundRow : public ::Engine::Behaviour {
public:
    // A score that never came: the row hides when both sides have none, one shows "N/A".
    static constexpr int NoScore = std::numeric_limits<int>::max();
    static constexpr const char* NoScoreText = "N/A";
    // Throw times are shown this much lower for the faster side.
    static constexpr float FasterTimeBonus = 0.05F;
    static constexpr ::Engine::Color HighlightColor{1.0F, 0.92156863F, 0.015686275F, 1.0F};
    static constexpr ::Engine::Color PlainColor{1.0F, 1.0F, 1.0F, 1.0F};

    // Template fields.
    ::Engine::Ref<::Engine::GameObject> panel;
    ::Engine::Ref<::Engine::UI::Image> playerPrizeImage;
    ::Engine::Ref<::Engine::UI::Image> opponentPrizeImage;
    ::Engine::Ref<::Engine::UI::Text> playerRoundScore;
    ::Engine::Ref<::Engine::UI::Text> opponentRoundScore;

    HALVORAN_FIELDS(GameResultSummaryRoundRow) {
        HALVORAN_FIELD(panel);
        HALVORAN_FIELD(playerPrizeImage);
        HALVORAN_FIELD(opponentPrizeImage);
        HALVORAN_FIELD(playerRoundScore);
        HALVORAN_FIELD(opponentRoundScore);
    }

    void SetShown(bool shown);
    bool IsShown() const;
    // Each score is highlighted unless it is below the other; the medals show only when the
    // scores differ.
    void SetScore(int playerScore, int opponentScore, const ::Engine::UI::SpriteReference& playerMedal,
                  const ::Engine::UI::SpriteReference& opponentMedal);
    // The faster side's time is shown FasterTimeBonus lower and highlighted; a player who was not
    // faster leaves the opponent the faster one. Two decimals and "s".
    void SetTimeScore(float playerThrowTime, float opponentThrowTime, const ::Engine::UI::SpriteReference& playerMedal,
                      const ::Engine::UI::SpriteReference& opponentMedal);
    // The opponent's column, off in a solo match.
    void SetOpponentShown(bool shown);
};

// The round table of the result window: the regular rounds, the tie-break round and, when throw
// times decided a draw, the two times.
class GameResultSummaryView : public ::Engine::Behaviour {
public:
    enum Row { RegularRounds = 0, TieBreakRound = 1, ThrowTimes = 2 };
    // The medal sprites by index.
    enum Medal { PlayerAhead = 0, OpponentAhead = 1, PlayerBehind = 2, OpponentBehind = 3 };

    // Template fields.
    ::Engine::Ref<::Engine::UI::CanvasGroup> canvasGroup;
    std::vector<::Engine::Ref<GameResultSummaryRoundRow>> summaryScoreTables;
    std::vector<::Engine::UI::SpriteReference> medalSprites;
    ::Engine::Ref<::Engine::GameObject> rowsLine;

    // From the match context at Initialize.
    std::shared_ptr<GameplayStateData> stateData;
    std::shared_ptr<GameplayRoundRulesConfigData> roundRulesConfigData;
    std::shared_ptr<GameplayMatchData> gameMatchData;

    // The field list is described with the injected types at hand (GameResultSummaryView.cpp).
    HALVORAN_FIELDS(GameResultSummaryView);

    void Initialize(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext);
    void SetScores();
    void SetShown(bool shown);
    bool IsShown() const;
    // Shows the table and fades it in.
    ::Engine::Tweening::Tween AnimateShow(float duration);
    void Clear();

    ::Engine::Ref<GameResultSummaryRoundRow> RowAt(Row row) const;

private:
    const ::Engine::UI::SpriteReference& MedalSprite(Medal medal) const;
};

}  // namespace Game
