/*
 * Replaces the pins of the scene's rack with those placed under this rig. Awake hands over
 * whatever the list holds by then, and Start collects the child pins, inactive ones too, and hands
 * over again.
 */
#include "game/simulation/pins/LayoutTester.h"

#include "game/framework/FirstActiveComponent.h"
#include "game/simulation/pins/PinsController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace Game {

void LayoutTester::Awake() { TakeOverPins(); }

void LayoutTester::Start() {
    pins = GetGameObject().GetComponentsInChildren<PinBase>(/*includeInactive=*/true);
    for (std::size_t i = 0; i < pins.size(); ++i) {
        PinBase& pin = *pins[i];
        // The present position becomes the starting position, so a later Reset puts the pin back
        // where it was placed by hand.
        pin.Initialize(pin.GetTransform().Position(), static_cast<int>(i), 0, PinPositionTypes::MID, pin.specialPin);
    }
    TakeOverPins();
}

void LayoutTester::TakeOverPins() {
    PinsController* rack = Dalvo::FindFirstActiveComponent<PinsController>();
    if (!rack) return;
    for (const auto& pin : rack->GetAllPins()) {
        // The rig's own pins stay; only those the rack had before go.
        bool ours = false;
        for (const auto& own : pins) ours = ours || own == pin;
        if (pin && !ours) ::Engine::Object::Destroy(&pin->GetGameObject());
    }
    rack->FeedPins(pins);
}

void LayoutTester::Reset() {
    for (const auto& pin : pins)
        if (pin) pin->Reset();
}

}  // namespace Game
