#pragma once

#include "framework/reflection/FieldList.h"
#include "game/ui/BaseWindowView.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Game {

// The skillshot's pin points before the first throw of a player's first run: what a pin pays in
// a free run and in a premium run, and the button that starts the run.
class SkillshotInfoWindowView : public BaseWindowView {
public:
    // Template fields; the two labels' keys take the points as {0}.
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> normalPinPointsLabel;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> premiumPinPointsLabel;
    ::Engine::Ref<::Engine::GameObject> continueButton;

    HALVORAN_FIELDS(SkillshotInfoWindowView) {
        HALVORAN_FIELD(normalPinPointsLabel);
        HALVORAN_FIELD(premiumPinPointsLabel);
        HALVORAN_FIELD(continueButton);
    }

    void SetPinPoints(int normalPinPoints, int premiumPinPoints);
};

}  // namespace Game
