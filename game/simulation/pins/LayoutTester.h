#pragma once

#include <vector>

#include "framework/reflection/FieldList.h"
#include "game/simulation/pins/PinBase.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace Game {

class PinsController;

// A rig for trying pin layouts in a scene with the rack: the pins placed under it by hand take
// the place of the rack's own, each standing where it was put.
class LayoutTester : public ::Engine::Behaviour {
public:
    std::vector<::Engine::Ref<PinBase>> pins;

    HALVORAN_FIELDS(LayoutTester) {}

    // Stands every held pin again.
    void Reset();

protected:
    void Awake() override;
    void Start() override;

private:
    // Destroys the rack's present pins and gives it this rig's.
    void TakeOverPins();
};

}  // namespace Game
