#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "framework/pools/ObjectPool.h"
#include "framework/reflection/FieldList.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

namespace Halvoran::UI::Widgets {

class CurrencyObject;
using CurrencyObjectPool = ObjectPool<::Engine::Ref<CurrencyObject>>;

// One pooled icon of a currency fly-in: it appears at the start, spreads out in a random
// direction, waits, flies to the target and vanishes as it arrives, then goes back to its pool.
class CurrencyObject : public ::Engine::Behaviour {
public:
    // The icon's picture; may be empty, then colours are left alone.
    ::Engine::Ref<::Engine::UI::Image> particleRenderer;
    float fadeOutTime = 0.03F;
    ::Engine::Color startColor{1.0F, 1.0F, 1.0F, 0.0F};
    ::Engine::Color endColor{1.0F, 1.0F, 1.0F, 1.0F};
    // The last direction drawn; its z is kept for the next draw.
    glm::vec3 randomDirection{0.0F};

    HALVORAN_FIELDS(CurrencyObject) {
        HALVORAN_FIELD(particleRenderer);
        HALVORAN_FIELD(fadeOutTime);
        HALVORAN_FIELD(startColor);
        HALVORAN_FIELD(endColor);
        HALVORAN_FIELD(randomDirection);
    }

    // Places and shows the icon now and builds its own sequence (not started); at its end the
    // icon is hidden and released to the pool, if the pool is still there.
    virtual ::Engine::Tweening::Sequence Play(const glm::vec3& startPosition, const glm::vec3& endPosition,
                                              float startDelay, float spreadRange, float flightDelay, float flightTime,
                                              float spreadTime, const std::shared_ptr<CurrencyObjectPool>& objectPool);

protected:
    // A new direction in the plane, keeping the last z, normalised.
    glm::vec3 DrawDirection();
    // The callback that ends an icon's flight.
    std::function<void()> Finish(const std::shared_ptr<CurrencyObjectPool>& objectPool);
    ::Engine::Ref<::Engine::Transform> OwnTransform();

    ::Engine::Tweening::Sequence sequence_;
};

}  // namespace Halvoran::UI::Widgets
