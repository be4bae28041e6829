#pragma once

#include "framework/reflection/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "ui/widgets/tutorial/ConfigurableScreenFade.h"
#include "game/ui/BaseWindowView.h"

namespace Game {

// The drawing half of the menu tutorial's forced click: the dark overlay with one hole and the
// skip button.
class ForceClickWindowView : public BaseWindowView {
public:
    // Template fields.
    ::Engine::Ref<Halvoran::UI::Widgets::ConfigurableScreenFade> screenFade;
    ::Engine::Ref<::Engine::GameObject> skipButton;

    HALVORAN_FIELDS(ForceClickWindowView) {
        HALVORAN_FIELD(screenFade);
        HALVORAN_FIELD(skipButton);
    }
};

}  // namespace Game
