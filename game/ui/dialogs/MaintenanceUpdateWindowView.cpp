/*
 * Switches the shared screen between its two messages. Each method sets both buttons and both
 * label keys, so either can follow the other without leaving anything of the previous message
 * behind.
 */
#include "game/ui/dialogs/MaintenanceUpdateWindowView.h"

#include "localization/components/LocalizedTextExtensions.h"

namespace Game {

using Halvoran::Localization::LocalizedTextExtensions;

namespace {

void SetActive(const ::Engine::Ref<::Engine::GameObject>& object, bool active) {
    // A widget the template leaves unset is skipped, and the rest of the screen is still prepared.
    if (object) object->SetActive(active);
}

void SetKey(const ::Engine::Ref<Halvoran::Localization::LocalizedUiText>& label, const char* key) {
    if (label) LocalizedTextExtensions::SetText(*label, key);
}

}  // namespace

void MaintenanceUpdateWindowView::PrepareUpdateView() {
    SetActive(updateButton, true);
    SetActive(maintenanceButton, false);
    SetKey(titleText, UpdateTitleKey);
    SetKey(descriptionText, UpdateDescriptionKey);
}

void MaintenanceUpdateWindowView::PrepareMaintenanceView() {
    SetActive(updateButton, false);
    SetActive(maintenanceButton, true);
    SetKey(titleText, MaintenanceTitleKey);
    SetKey(descriptionText, MaintenanceDescriptionKey);
}

}  // namespace Game
