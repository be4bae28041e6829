#pragma once

#include <cstdint>
#include <memory>

#include "framework/reflection/FieldList.h"
#include "ui/windows/Window.h"

namespace Halvoran::UI {

// An overlay on one of three layers, never focused: it shows and hides with the element's own
// steps. Without useQueue its calls bypass the command queue.
class HudWindow : public Window {
public:
    enum class HudLayer : std::int32_t { Default = 0, OverStandard = 1, OverModal = 2 };

    // Template fields.
    HudLayer hudLayer = HudLayer::Default;
    // Order within the HUD layer.
    std::int32_t renderOffset = 0;
    bool useQueue = false;

    using Window::Disable;
    using Window::Enable;
    using Window::Hide;
    using Window::Show;

    std::int32_t HierarchyPower() const override { return 1; }
    // Show and hide skip the queue unless useQueue says otherwise.
    void Show(std::shared_ptr<Internal::ShowCallArgs> args) override;
    void Hide(std::shared_ptr<Internal::HideCallArgs> args) override;
    // An OverModal HUD ignores the modal lock: it stays interactive over dialogs.
    void Enable(std::shared_ptr<Internal::EnableCallArgs> args) override;
    void Disable(std::shared_ptr<Internal::DisableCallArgs> args) override;
    // Default above plain windows and below standard ones, OverStandard between standard and
    // modal windows, OverModal above modal windows.
    std::int32_t RenderLayer() const override { return static_cast<std::int32_t>(hudLayer) * 2 + 1; }
    std::int32_t RenderOffset() const override { return renderOffset; }

    HALVORAN_FIELDS(HudWindow) {
        HALVORAN_FIELD(hudLayer);
        HALVORAN_FIELD(renderOffset);
        HALVORAN_FIELD(useQueue);
    }

};

}  // namespace Halvoran::UI
