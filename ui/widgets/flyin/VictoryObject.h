#pragma once

#include "ui/widgets/flyin/CurrencyObject.h"

namespace Halvoran::UI::Widgets {

// A 3D icon of a fly-in: it keeps its colours, spreads by the radius in world units, and spins
// one whole turn about its own up axis over its whole way.
class VictoryObject : public CurrencyObject {
public:
    // The part that spins.
    ::Engine::Ref<::Engine::Transform> child;

    HALVORAN_FIELDS(VictoryObject) { HALVORAN_FIELD(child); }

    ::Engine::Tweening::Sequence Play(const glm::vec3& startPosition, const glm::vec3& endPosition, float startDelay,
                                      float spreadRange, float flightDelay, float flightTime, float spreadTime,
                                      const std::shared_ptr<CurrencyObjectPool>& objectPool) override;
};

}  // namespace Halvoran::UI::Widgets
