#pragma once

#include "base/Event.h"
#include "platform/engine/Behaviour.h"

namespace Engine::UI {

// A value between a minimum and a maximum (0 and 1 unless the template says otherwise), shown
// as a filled bar. The value always lies within the range: setting one outside it, or moving
// the range past it, clamps it. OnValueChanged reports each change of the value, not a set to
// the value it already has.
class Slider final : public Engine::Behaviour {
public:
    Slider() = default;

    float MinValue() const { return minValue_; }
    void SetMinValue(float value);
    float MaxValue() const { return maxValue_; }
    void SetMaxValue(float value);

    float Value() const { return value_; }
    void SetValue(float value);
    // The same without OnValueChanged, for code that fills a screen.
    void SetValueWithoutNotify(float value);
    // Where the value lies in the range, 0 to 1; 0 for an empty range.
    float NormalizedValue() const;

    Halvoran::Event<float>& OnValueChanged() { return onValueChanged_; }

private:
    float Clamped(float value) const;
    void Assign(float value, bool notify);

    float minValue_ = 0.0F;
    float maxValue_ = 1.0F;
    float value_ = 0.0F;
    Halvoran::Event<float> onValueChanged_;
};

}  // namespace Engine::UI
