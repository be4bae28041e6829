#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/facade/localization/ILocalizationService.h"
#include "framework/reflection/FieldList.h"
#include "game/framework/injection/DIInject.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace Game {

// The 3D labels over the match's balls while the thrower chooses one: each names its ball's type
// and level in the ball's colour. They pop in and out together.
class GameBallInfoController : public ::Engine::Behaviour {
public:
    // The localization key of the level line; its text takes the level as {0}.
    static constexpr const char* BallLevelKey = "ballLvl";
    // The localization keys naming the ball types on the labels and the HUD's ball panes, and
    // what a pane shows for a value that names no type.
    static constexpr const char* HeavyTypeKey = "heavyType";
    static constexpr const char* AccuracyTypeKey = "accuracyType";
    static constexpr const char* FastTypeKey = "fastType";
    static constexpr const char* BallLabelKey = "ballLabel";
    static const char* TypeKey(int ballType);
    // Runs alongside the scaling, so a sequence never ends sooner than this.
    static constexpr float MinimumSequenceTime = 0.1F;

    // Set on the template: one label per ball index.
    std::vector<::Engine::Ref<Halvoran::Localization::LocalizedSceneText>> infoTexts;
    // The eases stay as they are here: the templates cannot name an ease.
    ::Engine::Tweening::Ease animationEaseShow = ::Engine::Tweening::Ease::InBounce;
    ::Engine::Tweening::Ease animationEaseHide = ::Engine::Tweening::Ease::OutBack;
    float animationShowTime = 1.0F;
    float animationHideTime = 0.5F;
    float animationShowDelay = 0.5F;
    float animationHideDelay = 0.1F;
    // The running show or hide.
    ::Engine::Tweening::Sequence animationSequence;
    // From the injection context of the ball that shows its info. None, or one not yet
    // initialized: the keys show themselves, as the labels do.
    std::shared_ptr<Halvoran::Localization::ILocalizationService> localization;

    HALVORAN_FIELDS(GameBallInfoController) {
        HALVORAN_FIELD(infoTexts);
        HALVORAN_FIELD(animationShowTime);
        HALVORAN_FIELD(animationHideTime);
        HALVORAN_FIELD(animationShowDelay);
        HALVORAN_FIELD(animationHideDelay);
        HALVORAN_FIELD(localization).NonPublic().Mark<Dalvo::DIInject>();
    }

    // Clears every label and hides them (animated).
    void Initialize();
    // Without animation the labels' object is shown or hidden at once.
    void SetActive(bool active, bool withAnimation);
    // Label `no` shows the translation of `info`, a line break and the level line with `lvl`,
    // in `color`. An index without a label is logged and changes nothing.
    void SetBallInfo(int no, const std::string& info, int lvl, const ::Engine::Color& color);
    // Ends the running show or hide where it stands and starts an empty sequence.
    void KillAndCreateAnimationSequence();

protected:
    void OnDestroy() override;
};

}  // namespace Game
