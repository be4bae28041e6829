#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/reflection/FieldList.h"
#include "game/framework/injection/DIContext.h"
#include "game/match/hud/PitcherThrowTypeView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Dalvo {
class IDIContainer;
}  // namespace Dalvo

namespace Halvoran::Localization {
class LocalizedUiText;
}  // namespace Halvoran::Localization

namespace Game {

class BowlingBallsController;
class GameplayBallsConfig;
class GameplayStateData;
class GameplayTutorialData;
class PitcherPowerSelectorView;

// The fan of throw-type targets around the power circle. Which targets are offered follows the
// chosen ball and the tutorial step, recomputed at every show; the aim lights the one or two
// nearest, in proportion to how near each stands. A plain record held by the throw overlay.
class PitcherThrowTypeSelectorView {
public:
    // The centre target and its two neighbours, by template index.
    static constexpr int CentreTarget = 2;
    static constexpr int LeftOfCentre = 1;
    static constexpr int RightOfCentre = 3;

    // Template fields.
    ::Engine::Ref<::Engine::UI::CanvasGroup> canvasGroup;
    ::Engine::Ref<::Engine::GameObject> rootObject;
    float showingAnimationTime = 0.5F;
    std::vector<::Engine::Ref<PitcherThrowTypeView>> pitcherThrowTypeViews;

    // From the match context at Initialize.
    std::shared_ptr<GameplayStateData> stateData;
    std::shared_ptr<GameplayTutorialData> tutorialData;
    std::shared_ptr<BowlingBallsController> ballsController;
    // From the gameplay configuration service at Initialize.
    std::shared_ptr<GameplayBallsConfig> ballsConfig;

    // The two targets found by the last selection.
    ::Engine::Ref<PitcherThrowTypeView> nearestThrowTypeView;
    ::Engine::Ref<PitcherThrowTypeView> secondNearestThrowTypeView;
    float nearestDistance = std::numeric_limits<float>::max();
    float secondNearestDistance = std::numeric_limits<float>::max();
    ::Engine::Tweening::Tween showTween;

    HALVORAN_FIELDS(PitcherThrowTypeSelectorView);

    // Start of a match; the power selector is the overlay's, which shows the aiming images that
    // go with the offered targets.
    void Initialize(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext, PitcherPowerSelectorView* powerSelector);
    void Show(bool withAnimation);
    void HideImmediately();
    void Clear();
    // One hold of the chosen ball: the aim lights the nearest targets.
    void UpdateSelection(float powerFactor, float positionAngle, float overPower);
    ::Engine::Ref<::Engine::UI::RectTransform> GetThrowTypeRect(int index) const;
    void RefreshAvailableThrows();

private:
    void UpdateThrowTypeViews();
    void Evaluate(const ::Engine::Ref<PitcherThrowTypeView>& view, float angle, float aim);
    bool IsValidForSecond(const ::Engine::Ref<PitcherThrowTypeView>& candidate, float aim) const;
    void OnlyTarget(int index);

    PitcherPowerSelectorView* powerSelector_ = nullptr;
};

// The throw-type description bubble of the overlay. A match never reveals it: the overlay only
// keeps it at scale 0 and hides it after each throw.
class PitcherThrowTypeInfoView {
public:
    ::Engine::Ref<::Engine::Transform> throwInfoTransform;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> throwInfoLabel;
    float throwInfoTransformFadeTime = 0.3F;
    float throwTypeChangeFadeTime = 0.1F;
    ::Engine::Tweening::Sequence changeThrowTypeSequence;
    ::Engine::Tweening::Tween transitionTween;
    std::string currentThrowLabel;

    HALVORAN_FIELDS(PitcherThrowTypeInfoView);

    void Initialize() {}
    void HideImmediately();
    void Clear();
    void Show();
    void Hide();
    // The label key is the throw type's name.
    void UpdateInfo(const std::string& bowlingBallThrowType);

private:
    void ScaleTo(float target, float seconds);
};

}  // namespace Game
