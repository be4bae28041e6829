#pragma once

#include <string>

#include "backend/records/InventoryUserData.h"

namespace Game {

// What an item card asks of the windows its taps open. The windows live in the screens above
// this folder; the card finds them by key and talks to them through these contracts, so it never
// includes them. A key with no window behind it costs a warning line, nothing else.
namespace ComponentWindowKeys {
inline constexpr const char* ComponentInfo = "ComponentInfoWindow";
inline constexpr const char* ChooseComponent = "ChooseComponentWindow";
inline constexpr const char* ChooseCharacter = "ChooseCharacterWindow";
inline constexpr const char* Skillshot = "SkillshotWindow";
}  // namespace ComponentWindowKeys

// The component info window.
class IComponentInfoWindow {
public:
    virtual ~IComponentInfoWindow() = default;
    // The item with the player's own record; inventory mode adds the equip and upgrade buttons.
    virtual void Show(const std::string& itemId, bool isInventory) = 0;
    // The item with the given record (none: not owned), as an event's equipment shows it.
    virtual void Show(const std::string& itemId, const Halvoran::GameBackend::OwnedItemData* ownedItemData,
                      bool isInventory, bool eventOnly) = 0;
};

// The choose component window.
class IChooseComponentWindow {
public:
    virtual ~IChooseComponentWindow() = default;
    virtual void Show(const std::string& componentType) = 0;
};

}  // namespace Game
