/*
 * Keeps a value inside a range: each setter ends in Assign, which clamps, ignores a set that
 * changes nothing, stores, and only then raises the event if asked.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

namespace Engine::UI {

float Slider::Clamped(float value) const {
    // A range given upside down still holds the value between its two ends.
    return std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
}

void Slider::Assign(float value, bool notify) {
    const float clamped = Clamped(value);
    if (clamped == value_) return;
    value_ = clamped;
    if (notify) onValueChanged_.Invoke(value_);
}

void Slider::SetMinValue(float value) {
    minValue_ = value;
    // Brings the held value into the moved range: a value of 0.2 with the minimum raised to 0.5
    // becomes 0.5 and is reported.
    Assign(value_, true);
}

void Slider::SetMaxValue(float value) {
    maxValue_ = value;
    Assign(value_, true);
}

void Slider::SetValue(float value) { Assign(value, true); }

void Slider::SetValueWithoutNotify(float value) { Assign(value, false); }

float Slider::NormalizedValue() const {
    if (maxValue_ == minValue_) return 0.0F;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0F, 1.0F);
}

}  // namespace Engine::UI
