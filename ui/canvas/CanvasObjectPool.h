#pragma once

#include <memory>

#include "framework/pools/BaseObjectPool.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "ui/config/CanvasConfiguration.h"

namespace Halvoran::UI {
class UIConfigNode;
}

namespace Halvoran::UI::Internal {

// Ready canvases of one configuration, so that a window on a new drawing level takes a canvas
// instead of building one. Idle canvases keep sorting order -1.
class CanvasObjectPool : public BaseObjectPool<::Engine::Ref<::Engine::UI::Canvas>> {
public:
    static constexpr int IdleSortingOrder = -1;
    static constexpr const char* ShrankSuffix = " (Shrank)";

    CanvasObjectPool(CanvasConfiguration configuration, ::Engine::Ref<::Engine::Transform> parent,
                     ::Engine::Ref<::Engine::Camera> camera, std::shared_ptr<const UIConfigNode> uiConfigNode);

    const CanvasConfiguration& Configuration() const { return configuration; }

protected:
    ::Engine::Ref<::Engine::UI::Canvas> CreateElement() override;
    void DestroyElement(::Engine::Ref<::Engine::UI::Canvas> element) override;
    void OnObjectReturned(const ::Engine::Ref<::Engine::UI::Canvas>& element) override;

private:
    CanvasConfiguration configuration;
    ::Engine::Ref<::Engine::Transform> parent;
    ::Engine::Ref<::Engine::Camera> camera;
    std::shared_ptr<const UIConfigNode> uiConfigNode;
};

}  // namespace Halvoran::UI::Internal
