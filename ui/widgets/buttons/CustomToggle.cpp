/*
 * Makes pictures and a label's colour follow a stored state, for toggles of two states and of
 * several. SetState returns early when nothing changes, so Start draws the initial state itself.
 * UpdateGraphics draws the state it is given without storing it.
 */
#include "ui/widgets/buttons/CustomToggle.h"

#include <algorithm>

#include "framework/logging/Log.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/engine/GameObject.h"

namespace Halvoran::UI::Buttons {

namespace {

void SetShown(const ::Engine::Ref<::Engine::Transform>& picture, bool shown) {
    if (picture) picture->GetGameObject().SetActive(shown);
}

void Colour(const ::Engine::Ref<Localization::LocalizedUiText>& label, const ::Engine::Color& colour) {
    if (!label) return;
    // A label without a text component is passed over.
    if (const auto text = label->LabelComponent()) text->SetColor(colour);
}

}  // namespace

void CustomToggle::Start() {
    Behaviour::Start();
    UpdateGraphics(isOn);
}

void CustomToggle::ChangeState() {
    isOn = !isOn;
    UpdateGraphics(isOn);
}

void CustomToggle::SetState(bool on) {
    if (on == isOn) return;
    isOn = on;
    UpdateGraphics(isOn);
}

void CustomToggle::UpdateGraphics(bool on) {
    SetShown(onTransform, on);
    SetShown(offTransform, !on);
    Colour(label, on ? onLabelColor : offLabelColor);
}

void CustomToggleMany::Start() {
    Behaviour::Start();
    UpdateGraphics(stateNo);
}

// The shorter list sets the limit: with a label, 4 pictures and 3 colours make 3 states; without
// one they make 4.
std::int32_t CustomToggleMany::StateCount() const {
    std::size_t count = stateTransforms.size();
    if (label) count = std::min(count, labelColors.size());
    return static_cast<std::int32_t>(count);
}

// Not a silent test, as each refusal logs an error. With no pictures the count is 0 and even state
// 0 is refused.
bool CustomToggleMany::Accepts(std::int32_t state) const {
    if (state >= 0 && state < StateCount()) return true;
    Log::ErrorFormat("CustomToggleMany '{0}': state {1} is outside its {2} states; the state stays {3}.",
                     GetGameObject().Name(), state, StateCount(), stateNo);
    return false;
}

void CustomToggleMany::SetState(std::int32_t state) {
    if (state == stateNo || !Accepts(state)) return;
    stateNo = state;
    UpdateGraphics(stateNo);
}

void CustomToggleMany::UpdateGraphics(std::int32_t state) {
    // Checked here too because Start and outside callers come without SetState; it guards both
    // index reads below.
    if (!Accepts(state)) return;
    // All go off before one goes on, so a picture that serves several states still ends up shown.
    for (const auto& picture : stateTransforms) SetShown(picture, false);
    SetShown(stateTransforms[static_cast<std::size_t>(state)], true);
    if (label) Colour(label, labelColors[static_cast<std::size_t>(state)]);
}

}  // namespace Halvoran::UI::Buttons
