#pragma once

#include <string_view>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Tarvosk::Quillora {

// The frame rate, smoothed, shown as a button in the lower right corner of the screen and
// refreshed every 0.4 seconds. On the object "fpsCounter" (QLSDK::ShowFPSCounter).
class FPSCounter final : public Engine::Behaviour {
public:
    static constexpr std::string_view ObjectName = "fpsCounter";
    static constexpr float _expSmoothingFactor = 0.9f;
    static constexpr float _refreshFrequency = 0.4f;
    static constexpr int SortingOrder = 32600;

    // The rate shown.
    int fps() const { return fps_; }
    float AverageFps() const { return averageFps_; }
    // The button that shows it.
    Engine::Ref<Engine::GameObject> Display() const { return display_; }

protected:
    void Start() override;
    void Update() override;

private:
    void Draw();

    int fps_ = 0;
    float timeSinceUpdate_ = 0.0f;
    float averageFps_ = 1.0f;
    Engine::Ref<Engine::GameObject> canvas_;
    Engine::Ref<Engine::GameObject> display_;
};

}  // namespace Tarvosk::Quillora
