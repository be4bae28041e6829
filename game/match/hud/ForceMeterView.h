#pragma once

#include <memory>

#include "framework/reflection/FieldList.h"
#include "game/data/gameplay/ThrowFeedbackConfigs.h"
#include "game/ui/BaseWindowViewPart.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game {

class GameplayConfigsProviderService;

// The power meter of the match HUD: while the thrower pulls, a fill for the pull's power
// between the node's two fill marks, the blocked rest beyond the upper mark, and the speed the
// power gives the ball, in kilometres or miles an hour. The node decides whether it shows at all.
class ForceMeterView : public BaseWindowViewPart {
public:
    static constexpr const char* SpeedFormat = "{0:0.0} ";
    // Kilometres in a mile, as the meter rounds it.
    static constexpr float KilometersPerMile = 1.6F;

    // Template fields.
    ::Engine::Ref<::Engine::UI::Image> powerMeter;
    ::Engine::Ref<::Engine::UI::Text> powerMeterText;
    ::Engine::Ref<::Engine::UI::Image> blockedArea;

    // From the gameplay configuration at Initialize; the meter stays hidden without it.
    std::shared_ptr<ForceMeterParametersConfig> forceMeterParameters;

    HALVORAN_FIELDS(ForceMeterView) {
        HALVORAN_FIELD(powerMeter);
        HALVORAN_FIELD(powerMeterText);
        HALVORAN_FIELD(blockedArea);
    }

    void Initialize(const GameplayConfigsProviderService* configs);
    // Shown only when asked for and the node lets the meter into a match.
    void SetActiveForceMeterView(bool active);
    // A power outside 0..1 fills to the nearer mark.
    void SetForce(float force);
    void SetForceText(float speed);
};

}  // namespace Game
