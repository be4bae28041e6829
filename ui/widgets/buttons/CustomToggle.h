#pragma once

#include <cstdint>
#include <vector>

#include "framework/reflection/FieldList.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace Halvoran::Localization {
class LocalizedUiText;
}

namespace Halvoran::UI::Buttons {

// A two-state toggle that only switches its pictures and its label's colour; screens call it
// from a button, it takes no input of its own.
class CustomToggle : public ::Engine::Behaviour {
public:
    bool isOn = false;
    ::Engine::Ref<::Engine::Transform> onTransform;
    ::Engine::Ref<::Engine::Transform> offTransform;
    ::Engine::Ref<Localization::LocalizedUiText> label;
    ::Engine::Color onLabelColor = ::Engine::Color::White();
    ::Engine::Color offLabelColor = ::Engine::Color::White();

    const ::Engine::Ref<Localization::LocalizedUiText>& Label() const { return label; }
    bool IsOn() const { return isOn; }

    void ChangeState();
    void SetState(bool on);
    void UpdateGraphics(bool on);

    HALVORAN_FIELDS(CustomToggle) {
        HALVORAN_FIELD(isOn);
        HALVORAN_FIELD(onTransform);
        HALVORAN_FIELD(offTransform);
        HALVORAN_FIELD(label);
        HALVORAN_FIELD(onLabelColor);
        HALVORAN_FIELD(offLabelColor);
    }

protected:
    void Start() override;
};

// A toggle of several states, one picture and one label colour per state. Stepping on a tap is
// left to the screens: ChangeState does nothing.
class CustomToggleMany : public ::Engine::Behaviour {
public:
    std::int32_t stateNo = 0;
    std::vector<::Engine::Ref<::Engine::Transform>> stateTransforms;
    ::Engine::Ref<Localization::LocalizedUiText> label;
    std::vector<::Engine::Color> labelColors;

    const ::Engine::Ref<Localization::LocalizedUiText>& Label() const { return label; }
    std::int32_t StateNo() const { return stateNo; }

    void ChangeState() {}
    // A state outside the toggle's states is refused with an error and changes nothing.
    void SetState(std::int32_t state);
    void UpdateGraphics(std::int32_t state);
    // How many states there are: a picture each, and a colour each when there is a label.
    std::int32_t StateCount() const;

    HALVORAN_FIELDS(CustomToggleMany) {
        HALVORAN_FIELD(stateNo);
        HALVORAN_FIELD(stateTransforms);
        HALVORAN_FIELD(label);
        HALVORAN_FIELD(labelColors);
    }

protected:
    void Start() override;

private:
    bool Accepts(std::int32_t state) const;
};

}  // namespace Halvoran::UI::Buttons
