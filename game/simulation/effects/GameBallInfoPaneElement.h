#pragma once

#include <memory>

#include "backend/records/InventoryUserData.h"
#include "framework/reflection/FieldList.h"
#include "game/data/services/UserSaveDataService.h"
#include "game/framework/injection/DIInject.h"
#include "game/services/equipment/ComponentsService.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

namespace Game {

// One ball of a side in the HUD's ball information: the ball's picture with its level, the name
// of its type with the type's icon, the rarity's background, and a lock over a ball the side
// may not throw (its picture greyed out).
class GameBallInfoPaneElement : public ::Engine::Behaviour {
public:
    // Set on the template.
    ::Engine::Ref<::Engine::UI::Image> component;
    ::Engine::Ref<::Engine::UI::Image> componentLock;
    ::Engine::Ref<::Engine::UI::Image> componentTypeIcon;
    ::Engine::Ref<::Engine::UI::Image> typeBg;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> componentLabel;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> typeLabel;
    // Played by the window that unlocks a ball, not here.
    ::Engine::Ref<::Engine::ParticleSystem> lockParticle;
    // Fetched by the window that holds the pane. Without the catalogue the pane shows the level
    // and the type but no pictures; without the player's progress the icons are the common ones.
    std::shared_ptr<ComponentsService> componentsService;
    std::shared_ptr<::Services::UserSaveDataService> userSaveDataService;

    HALVORAN_FIELDS(GameBallInfoPaneElement) {
        HALVORAN_FIELD(component);
        HALVORAN_FIELD(componentLock);
        HALVORAN_FIELD(componentTypeIcon);
        HALVORAN_FIELD(typeBg);
        HALVORAN_FIELD(componentLabel);
        HALVORAN_FIELD(typeLabel);
        HALVORAN_FIELD(lockParticle);
        HALVORAN_FIELD(componentsService).NonPublic().Mark<Dalvo::DIInject>();
        HALVORAN_FIELD(userSaveDataService).NonPublic().Mark<Dalvo::DIInject>();
    }

    // Shows the side's owned ball (its level counted from 1 on the screen) as a ball of the type.
    void SetData(const Halvoran::GameBackend::OwnedItemData& ballData, int ballType, bool locked);
};

}  // namespace Game
