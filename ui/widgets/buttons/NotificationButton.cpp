/*
 * Switches a button and its count badge on or off; references left empty are skipped, and the
 * label keeps its old text while the badge is hidden.
 */
#include "ui/widgets/buttons/NotificationButton.h"

#include <string>

#include "localization/components/LocalizedLabels.h"
#include "localization/components/LocalizedTextExtensions.h"

namespace Halvoran::UI::Buttons {

void NotificationButton::SetActive(bool shouldBeActive) {
    if (buttonObject) buttonObject->SetActive(shouldBeActive);
}

void NotificationButton::RefreshNotifications(int completed) {
    const bool shown = completed > 0;
    if (completionIndicator) completionIndicator->SetActive(shown);
    if (shown && completedLabel)
        Localization::LocalizedTextExtensions::SetTextDirectly(*completedLabel, std::to_string(completed));
}

}  // namespace Halvoran::UI::Buttons
