#pragma once

#include <memory>

#include "ui/effects/EffectorDataTypes.h"
#include "ui/effects/RendererEffector.h"

namespace Halvoran::Effects {

// Fades its object between two alphas.
class AlphaEffector final : public RendererEffector {
public:
    AlphaEffector() = default;

    bool AssignData(std::shared_ptr<EffectorData> data) override;
    void ProcessPlayForward(float t, bool isTransition) override;
    void ProcessPlayReversed(float t, bool isTransition) override;
    void Reset() override;

    const std::shared_ptr<Internal::AlphaEffectorData>& Data() const { return data_; }

private:
    void Write(float t);

    std::shared_ptr<Internal::AlphaEffectorData> data_;
};

}  // namespace Halvoran::Effects
