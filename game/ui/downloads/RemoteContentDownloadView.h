#pragma once

#include <string>

#include "framework/reflection/FieldList.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Slider.h"

namespace Game {

// "{0}%" with the whole percent of a fraction, cut toward zero (0.999 shows 99%): a download
// never looks finished before it is.
std::string WholePercentText(float fraction);

// The progress bar of a download on the lobby and skillshot screens.
class RemoteContentDownloadView : public ::Engine::Behaviour {
public:
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> progressLabel;
    ::Engine::Ref<::Engine::UI::Slider> progressSlider;

    void UpdateProgress(float value);

    HALVORAN_FIELDS(RemoteContentDownloadView) {
        HALVORAN_FIELD(progressLabel);
        HALVORAN_FIELD(progressSlider);
    }
};

}  // namespace Game
