/*
 * Declares a button-derived tile that carries label, image and colour members and lists them for
 * reflection. Its two operations have empty bodies, so calling them leaves the labels, images and
 * marker as they were. Both colours start as white, which is what they hold until something
 * assigns them.
 */
#pragma once

#include "framework/reflection/FieldList.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "ui/widgets/buttons/CustomButton.h"

namespace Game {

// The inventory's consumable tile. Consumables are not sold in this version: the tile keeps its
// widgets for its templates, and filling it draws nothing.
class ConsumableInventoryPanel : public Halvoran::UI::Buttons::CustomButton {
public:
    using CustomButton::CustomButton;

    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> nameLabel;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> ballLabel;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> countLabel;
    ::Engine::Ref<::Engine::UI::Image> image;
    ::Engine::Ref<::Engine::UI::Image> frameImage;
    ::Engine::Color starterColor = ::Engine::Color::White();
    ::Engine::Color notStarterColor = ::Engine::Color::White();
    ::Engine::Ref<::Engine::GameObject> newItemMarker;

    // Callers need no check before calling this or the next method: neither takes an argument,
    // touches a member or can fail.
    void SetConsumable() {}
    void CheckForNewNotification() {}

    // The entries follow the declaration order and cover each member declared above.
    HALVORAN_FIELDS(ConsumableInventoryPanel) {
        HALVORAN_FIELD(nameLabel);
        HALVORAN_FIELD(ballLabel);
        HALVORAN_FIELD(countLabel);
        HALVORAN_FIELD(image);
        HALVORAN_FIELD(frameImage);
        HALVORAN_FIELD(starterColor);
        HALVORAN_FIELD(notStarterColor);
        HALVORAN_FIELD(newItemMarker);
    }
};

}  // namespace Game
