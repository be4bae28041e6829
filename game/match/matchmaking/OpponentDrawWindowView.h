#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "framework/reflection/FieldList.h"
#include "framework/routines/Routine.h"
#include "game/match/matchmaking/OpponentDrawEnvironment.h"
#include "game/match/matchmaking/VersusStatsNode.h"
#include "game/match/matchmaking/VersusUserNode.h"
#include "game/ui/BaseWindowView.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture.h"
#include "platform/tween/Tween.h"
#include "platform/ui/SpriteReference.h"
#include "platform/ui/Text.h"
#include "ui/widgets/pictures/AtlasImageScrollController.h"

namespace Halvoran::Audio {
class ICoreAudioSource;
}  // namespace Halvoran::Audio

namespace Game {

// The matchmaking screen's drawing: the two player plates, the rolling avatar with its sound,
// the search estimate, and once the opponent is known the found pose, the entry fees flowing
// into the prize pot and the countdown to the match. Its countdowns run on the frame host.
class OpponentDrawWindowView : public BaseWindowView {
public:
    static constexpr const char* DrawingLoopSound = "drawing_loop";
    static constexpr const char* DrawingEndSound = "drawing_end";
    static constexpr const char* WaitingForFriendKey = "waitingForFriendResponse";
    // A zero amount, with a plain space.
    static constexpr const char* ZeroCoins = "0 <sprite=0>";
    // After a no-break space: the inline coin icon.
    static constexpr const char* CoinsSuffix = "\u00A0<sprite=0>";
    // Seconds the entry fees take to flow into the pot.
    static constexpr float PotFillTime = 0.8F;

    // Template fields.
    ::Engine::Ref<::Engine::UI::Text> prizeLabel;
    ::Engine::Ref<::Engine::GameObject> estimatedQueueNode;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> estimatedQueueLabel;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> matchStartInLabel;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> versusLabel;
    ::Engine::Ref<VersusUserNode> leftUserNode;
    ::Engine::Ref<VersusUserNode> rightUserNode;
    ::Engine::Ref<::Engine::GameObject> leftBetValueNode;
    ::Engine::Ref<::Engine::GameObject> rightBetValueNode;
    ::Engine::Ref<::Engine::UI::Text> leftBetCoinsValueLabel;
    ::Engine::Ref<::Engine::UI::Text> rightBetCoinsValueLabel;
    ::Engine::Ref<::Engine::GameObject> prizeMainNode;
    // Hidden by every Show and not shown again.
    ::Engine::Ref<::Engine::GameObject> statsMainNode;
    // Not filled by the screen.
    std::vector<::Engine::Ref<VersusStatsNode>> statsNodes;
    ::Engine::Ref<Halvoran::UI::Widgets::AtlasImageScrollController> drawingAnimation;
    ::Engine::Ref<::Engine::GameObject> cancelButton;
    // Scale of both plates once the opponent is found, and the moves up of the plates and of
    // the versus sign.
    float userFoundScale = 1.0F;
    float userFoundPositionOffset = 0.0F;
    float versusFoundPositionOffset = 0.0F;
    // Seconds: the countdown to the match, the pause before it, the lowest search estimate
    // shown and the found tweens.
    float waitForGameStartTime = 3.0F;
    float statsNodeAnimTime = 0.3F;
    float minDisplayedSearchTime = 4.0F;
    float animationFound = 0.5F;

    HALVORAN_FIELDS(OpponentDrawWindowView) {
        HALVORAN_FIELD(prizeLabel);
        HALVORAN_FIELD(estimatedQueueNode);
        HALVORAN_FIELD(estimatedQueueLabel);
        HALVORAN_FIELD(matchStartInLabel);
        HALVORAN_FIELD(versusLabel);
        HALVORAN_FIELD(leftUserNode);
        HALVORAN_FIELD(rightUserNode);
        HALVORAN_FIELD(leftBetValueNode);
        HALVORAN_FIELD(rightBetValueNode);
        HALVORAN_FIELD(leftBetCoinsValueLabel);
        HALVORAN_FIELD(rightBetCoinsValueLabel);
        HALVORAN_FIELD(prizeMainNode);
        HALVORAN_FIELD(statsMainNode);
        HALVORAN_FIELD(statsNodes);
        HALVORAN_FIELD(drawingAnimation);
        HALVORAN_FIELD(cancelButton);
        HALVORAN_FIELD(userFoundScale);
        HALVORAN_FIELD(userFoundPositionOffset);
        HALVORAN_FIELD(versusFoundPositionOffset);
        HALVORAN_FIELD(waitForGameStartTime);
        HALVORAN_FIELD(statsNodeAnimTime);
        HALVORAN_FIELD(minDisplayedSearchTime);
        HALVORAN_FIELD(animationFound);
    }

    // The window hands its environment over before it initializes the view.
    OpponentDrawEnvironment environment;

    Halvoran::Routine routineCountdownEnumerator;
    Halvoran::Routine routineEstimationEnumerator;
    std::shared_ptr<Halvoran::Audio::ICoreAudioSource> drawingLoop;
    glm::vec2 leftUserNodeAnchoredPosition{0.0F};
    glm::vec2 rightUserNodeAnchoredPosition{0.0F};
    glm::vec2 versusFoundAnchoredPosition{0.0F};
    bool isFriendlyBattle = false;
    bool isSpecialEvent = false;

    // Records the layout positions of the plates and the versus sign.
    void Initialize() override;
    // Ends every routine of the screen: none of them may outlive the window that holds it.
    void Deinitialize() override;

    // A fresh search: layout, labels and plates reset, then the roll, its sound and the estimate.
    void Show(int arenaId, bool noHighScore, bool friendlyBattle, bool specialEvent, bool isFirstMatch,
              float searchingOpponentTime);
    // The cancel button goes in every case; the estimate and the sound stop unless blocked.
    void Cancel(bool isCancelBlocked);
    // Lands the roll on the opponent's avatar (avatar 0 when the id has none).
    void OnOpponentFound();
    void SetOpponentAvatar(::Engine::UI::SpriteReference sprite, bool friendlyBattle);
    void UpdateUiWhenOpponentFound();
    void SetEstimationCountdown(float time);
    void StartCountdown(float time);
    void UpdateCountdownLabel(float time);
    void StopDrawingLoop();

    // The amount with the coin sign, or the literal zero.
    static std::string CoinsText(int amount);
    // The seconds rounded up, never below 0, "N0" in the invariant culture.
    static std::string SecondsText(float time);

private:
    Halvoran::Routine EstimationCountdownRoutine(float time);
    Halvoran::Routine CountdownRoutine(float time);
    Halvoran::Routine GetCoinsRoutine(int entryFee, int coinsReward);
    Halvoran::Routine StartAfterDelay();
    Halvoran::Routine ShowStatsComparasion();

    Halvoran::Routine Start(Halvoran::Routine routine);
    void Stop(Halvoran::Routine& routine);
    void StopFoundPresentation();
    void SetStakes(const std::string& text);
    void SetStakeNodesActive(bool active);
    // The roll's final picture: a texture named after the sprite, replacing the last one made.
    ::Engine::Ref<::Engine::Texture2D> FaceTexture(const ::Engine::UI::SpriteReference& sprite);

    // The found presentation's own routines, ended by Show and Deinitialize.
    Halvoran::Routine coinsRoutine_;
    Halvoran::Routine startAfterDelayRoutine_;
    std::vector<::Engine::Tweening::Tween> foundTweens_;
    ::Engine::Ref<::Engine::Texture2D> faceTexture_;
};

}  // namespace Game
