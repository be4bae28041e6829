#pragma once

#include <memory>

#include "ui/effects/Effector.h"
#include "ui/effects/RenderInfo.h"

namespace Halvoran::Effects {

// An effector that writes through whatever draws its object.
class RendererEffector : public Effector {
public:
    // The render target, resolved on first use: the object's canvas group, else its UI graphic,
    // else its renderer. An object with none logs an error at every attempt and has none.
    Internal::RenderInfo* Renderer();

protected:
    RendererEffector() = default;

private:
    void ResolveRenderer();

    std::unique_ptr<Internal::RenderInfo> renderer_;
};

}  // namespace Halvoran::Effects
