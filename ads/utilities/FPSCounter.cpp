/*
 * Keeps an exponentially smoothed frame rate and shows it, rounded, on a button. Start draws the
 * button with the initial 0; Update averages over the frames but rewrites the label only at
 * intervals.
 */
#include "ads/utilities/FPSCounter.h"

#include <cmath>
#include <string>

#include "ads/utilities/PanelDrawing.h"
#include "platform/engine/Object.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"

namespace Tarvosk::Quillora {

void FPSCounter::Start() { Draw(); }

void FPSCounter::Update() {
    // From the initial 1, a first frame of 0.02 s gives about 0.9 * 1 + 0.1 / 0.02 = 5.9, so the
    // rate climbs over the first frames.
    const float frameTime = Engine::Time::UnscaledDeltaTime();
    // A frame that took no time says nothing about the rate.
    if (frameTime > 0.0f) averageFps_ = _expSmoothingFactor * averageFps_ + (1.0f - _expSmoothingFactor) / frameTime;
    // The timer is tested before it grows: with frames of 0.25 s it reads 0, 0.25, then 0.5, so
    // the third frame refreshes.
    if (timeSinceUpdate_ < _refreshFrequency) {
        timeSinceUpdate_ += frameTime;
        return;
    }
    // Halves to even, as the default rounding mode does.
    fps_ = static_cast<int>(std::nearbyint(averageFps_));
    timeSinceUpdate_ = 0.0f;
    if (display_) PanelDrawing::SetLabel(*display_, std::to_string(fps_));
}

void FPSCounter::Draw() {
    if (canvas_) Engine::Object::Destroy(canvas_);
    canvas_ = PanelDrawing::OpenCanvas("fpsCounter Canvas", GetTransform(), SortingOrder);
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    const auto button = PanelDrawing::AddButton(canvas_->GetTransform(), std::to_string(fps_), 0.8f * width,
                                                0.9f * height, 0.2f * width, 0.1f * height);
    display_ = Engine::Ref<Engine::GameObject>::From(&button->GetGameObject());
}

}  // namespace Tarvosk::Quillora
