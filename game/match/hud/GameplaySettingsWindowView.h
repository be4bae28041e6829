/*
 * Draws the settings it is given and keeps no state beyond its widget references; the presses are
 * handled by the window.
 */
#pragma once

#include "framework/reflection/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "ui/widgets/buttons/CustomToggle.h"
#include "game/ui/BaseWindowView.h"

namespace Game {

// The drawing half of the in-match settings: three switches and the button that leaves the match.
class GameplaySettingsWindowView : public BaseWindowView {
public:
    // Template fields.
    ::Engine::Ref<Halvoran::UI::Buttons::CustomToggle> sfxToggle;
    ::Engine::Ref<Halvoran::UI::Buttons::CustomToggle> musicToggle;
    ::Engine::Ref<Halvoran::UI::Buttons::CustomToggle> vibrationsToggle;
    ::Engine::Ref<::Engine::GameObject> exitButton;

    // Takes "on", not "muted": the window negates the service's value, so a muted sound arrives
    // here as false.
    void SetSfxActive(bool active) { SetToggle(sfxToggle, active); }
    void SetMusicActive(bool active) { SetToggle(musicToggle, active); }
    void SetVibrations(bool active) { SetToggle(vibrationsToggle, active); }
    void SetExitButtonActive(bool active) {
        // Deactivates the whole object, so an exit that is not offered cannot be pressed either.
        if (exitButton) exitButton->SetActive(active);
    }

    HALVORAN_FIELDS(GameplaySettingsWindowView) {
        HALVORAN_FIELD(sfxToggle);
        HALVORAN_FIELD(musicToggle);
        HALVORAN_FIELD(vibrationsToggle);
        HALVORAN_FIELD(exitButton);
    }

private:
    static void SetToggle(const ::Engine::Ref<Halvoran::UI::Buttons::CustomToggle>& toggle, bool on) {
        // A template without this toggle is tolerated, so the setters above can be called without
        // a test.
        if (toggle) toggle->SetState(on);
    }
};

}  // namespace Game
