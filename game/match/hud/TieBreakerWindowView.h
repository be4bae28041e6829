#pragma once

#include "framework/reflection/FieldList.h"
#include "game/ui/BaseWindowView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace Game {

// The tie-break notice's two variants: the explanation a player sees the first time and the
// short notice with an info button afterwards, each with its countdown.
class TieBreakerWindowView : public BaseWindowView {
public:
    // Template fields.
    ::Engine::Ref<::Engine::UI::Slider> timeSlider;
    ::Engine::Ref<::Engine::UI::CanvasGroup> firstTimeGroup;
    ::Engine::Ref<::Engine::UI::CanvasGroup> nextTimeGroup;
    ::Engine::Ref<::Engine::UI::Text> firstCounterLabel;
    ::Engine::Ref<::Engine::UI::Text> nextCounterLabel;
    ::Engine::Ref<::Engine::GameObject> infoContainer;
    ::Engine::Ref<::Engine::GameObject> infoButton;

    HALVORAN_FIELDS(TieBreakerWindowView) {
        HALVORAN_FIELD(timeSlider);
        HALVORAN_FIELD(firstTimeGroup);
        HALVORAN_FIELD(nextTimeGroup);
        HALVORAN_FIELD(firstCounterLabel);
        HALVORAN_FIELD(nextCounterLabel);
        HALVORAN_FIELD(infoContainer);
        HALVORAN_FIELD(infoButton);
    }

    // Only the variant asked for is visible and takes touches; the info panel starts hidden and
    // only the later variant offers its button.
    void ShowProperContainer(bool showFirstTime);
    void SetCounterText(const std::string& text);
};

}  // namespace Game
