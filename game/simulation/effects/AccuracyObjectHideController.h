#pragma once

#include <vector>

#include "framework/reflection/FieldList.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Renderer.h"

namespace Game {

// The arena objects that would stand in the way of the accuracy ball's aim: hidden while that
// ball is chosen. The newest one is the one reached through the project container (global
// context).
class AccuracyObjectHideController : public ::Engine::Behaviour {
public:
    // Set on the scene (the field's name is part of the scene format).
    std::vector<::Engine::Ref<::Engine::Renderer>> objetsToHide;

    HALVORAN_FIELDS(AccuracyObjectHideController) { HALVORAN_FIELD(objetsToHide); }

    void HideAllInstantly();
    void ShowAllInstantly();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Game
