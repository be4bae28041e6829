#pragma once

#include "framework/reflection/FieldList.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "game/ui/BaseWindowView.h"

namespace Game {

// One screen for two messages: a forced update (with the store button) and maintenance (with
// the button that leaves the game).
class MaintenanceUpdateWindowView : public BaseWindowView {
public:
    static constexpr const char* UpdateTitleKey = "updateLabel";
    static constexpr const char* UpdateDescriptionKey = "differentGameVersions";
    static constexpr const char* MaintenanceTitleKey = "weWillBeBackSoon";
    static constexpr const char* MaintenanceDescriptionKey = "sorryForTheInconvenience";

    // Template fields.
    ::Engine::Ref<::Engine::GameObject> updateButton;
    ::Engine::Ref<::Engine::GameObject> maintenanceButton;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> titleText;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> descriptionText;

    void PrepareUpdateView();
    void PrepareMaintenanceView();

    HALVORAN_FIELDS(MaintenanceUpdateWindowView) {
        HALVORAN_FIELD(updateButton);
        HALVORAN_FIELD(maintenanceButton);
        HALVORAN_FIELD(titleText);
        HALVORAN_FIELD(descriptionText);
    }
};

}  // namespace Game
