/*
 * Shows a download's progress as text and as a slider position.
 */
#include "game/ui/downloads/RemoteContentDownloadView.h"

#include <cmath>

#include "base/text/Format.h"
#include "localization/components/LocalizedTextExtensions.h"

namespace Game {

std::string WholePercentText(float fraction) {
    // Nothing is clamped: 1.25 gives 125%, and -0.004 gives 0% because the cut is toward zero.
    const auto percent = static_cast<long long>(std::trunc(static_cast<double>(fraction) * 100.0));
    return Halvoran::Text::FormatWith("{0}%", percent);
}

void RemoteContentDownloadView::UpdateProgress(float value) {
    // Label and slider are each optional.
    if (progressLabel) Halvoran::Localization::LocalizedTextExtensions::SetTextDirectly(*progressLabel, WholePercentText(value));
    if (progressSlider) progressSlider->SetValue(value);
}

}  // namespace Game
