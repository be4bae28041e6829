#pragma once

#include <string>

#include "framework/reflection/FieldList.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/engine/Ref.h"
#include "game/ui/BaseWindowView.h"

namespace Game {

// The short notice's label and how long it stays.
class ShortInfoWindowView : public BaseWindowView {
public:
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> notFoundLabel;
    // Seconds of scaled time the notice stays up.
    float visibilityTime = 0.75F;

    // Sets the label to the already translated text.
    void Show(const std::string& text);

    HALVORAN_FIELDS(ShortInfoWindowView) {
        HALVORAN_FIELD(notFoundLabel);
        HALVORAN_FIELD(visibilityTime);
    }
};

}  // namespace Game
