#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "framework/reflection/FieldList.h"
#include "framework/routines/Routine.h"
#include "framework/routines/RoutineBehaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/widgets/flyin/CurrencyObject.h"

namespace Halvoran::UI::Widgets {

// Builds a currency fly-in as one tween sequence: a burst of pooled icons that spread around a
// start point and fly one after another to a target, while a label with the amount pops up,
// rises and fades. The number of icons and the spread come from amount bands. The controller's
// object is inactive at rest; each sequence shows it for as long as it runs.
class CurrencyAnimationController : public RoutineBehaviour {
public:
    // How many icons an amount brings, and how far they spread.
    struct Band {
        int count = 0;
        float spreadRange = 0.0F;
    };

    ::Engine::Ref<::Engine::Transform> particlesParent;
    std::uint32_t objectPoolSize = 0;
    ::Engine::Ref<CurrencyObject> objectTemplate;
    // The window over which the icons' starts are staggered.
    float allSpreadTime = 0.0F;
    float flightTime = 0.0F;
    float spreadTime = 0.0F;
    ::Engine::Ref<::Engine::UI::Text> amountLabel;
    ::Engine::Ref<::Engine::UI::Image> amountFadeRenderer;
    ::Engine::Ref<::Engine::Transform> amountTransform;
    // Band n: amounts from x up to (not including) y, icons from x to y, a spread radius.
    std::vector<glm::vec2> amountRanges;
    std::vector<glm::vec2> particlestRanges;
    std::vector<float> spreadRanges;
    std::string amountFormat = "+{0:N0}";
    ::Engine::Color startFadeColor{0.0F, 0.0F, 0.0F, 0.0F};
    ::Engine::Color endFadeColor{0.0F, 0.0F, 0.0F, 0.5F};
    ::Engine::Color startTextColor{1.0F, 1.0F, 1.0F, 0.0F};
    ::Engine::Color endTextColor{1.0F, 1.0F, 1.0F, 1.0F};
    glm::vec3 startScale{0.0F};
    glm::vec3 endScale{1.0F};

    HALVORAN_FIELDS(CurrencyAnimationController) {
        HALVORAN_FIELD(particlesParent);
        HALVORAN_FIELD(objectPoolSize);
        HALVORAN_FIELD(objectTemplate);
        HALVORAN_FIELD(allSpreadTime);
        HALVORAN_FIELD(flightTime);
        HALVORAN_FIELD(spreadTime);
        HALVORAN_FIELD(amountLabel);
        HALVORAN_FIELD(amountFadeRenderer);
        HALVORAN_FIELD(amountTransform);
        HALVORAN_FIELD(amountRanges);
        HALVORAN_FIELD(particlestRanges);
        HALVORAN_FIELD(spreadRanges);
        HALVORAN_FIELD(amountFormat);
        HALVORAN_FIELD(startFadeColor);
        HALVORAN_FIELD(endFadeColor);
        HALVORAN_FIELD(startTextColor);
        HALVORAN_FIELD(endTextColor);
        HALVORAN_FIELD(startScale);
        HALVORAN_FIELD(endScale);
    }

    // Icons prepared per frame after waking.
    static constexpr std::uint32_t PoolFillStep = 5;

    // A sequence, not started, that the caller joins its own updates to and plays; earlier
    // sequences keep running.
    ::Engine::Tweening::Sequence GetSequence(const glm::vec3& startPosition, int count, float timeDelay,
                                             const ::Engine::Ref<::Engine::Transform>& target);
    ::Engine::Tweening::Sequence GetSequence(const glm::vec3& startPosition, int count, float timeDelay,
                                             const ::Engine::Ref<::Engine::Transform>& target,
                                             float overrideAllSpreadTime, bool showLabel, float overrideFlightTime,
                                             float overrideSpreadTime, bool spreadEnabled);
    // Completes the sequence an earlier Play started, starts a new one and returns its full
    // duration.
    float Play(const glm::vec3& startPosition, int count, float timeDelay, const ::Engine::Ref<::Engine::Transform>& target);
    float Play(const glm::vec3& startPosition, int count, float timeDelay, const ::Engine::Ref<::Engine::Transform>& target,
               float overrideAllSpreadTime, bool showLabel, float overrideFlightTime, float overrideSpreadTime,
               bool spreadEnabled);

    // The band an amount falls in; the shortest of the three band lists counts, and an amount
    // in no band takes the first.
    Band BandFor(int count) const;
    // The amount label's text.
    std::string AmountText(int count) const;

    const std::shared_ptr<CurrencyObjectPool>& ObjectPool() const { return objectPool_; }
    const ::Engine::Tweening::Sequence& CurrentSequence() const { return sequence_; }

protected:
    void Awake() override;

private:
    void EnsurePool();
    Routine PreparePool();
    ::Engine::Ref<CurrencyObject> CreateIcon();
    ::Engine::Tweening::Sequence LabelSequence(const glm::vec3& startPosition, int count, float timeDelay,
                                              const glm::vec3& targetPosition, float spreadRange,
                                              float overrideFlightTime, float overrideSpreadTime, bool spreadEnabled);

    std::shared_ptr<CurrencyObjectPool> objectPool_;
    ::Engine::Tweening::Sequence sequence_;
    bool played_ = false;
    // The malformed amount format last reported.
    mutable std::string reportedFormat_;
};

}  // namespace Halvoran::UI::Widgets
