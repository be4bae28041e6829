#include "ui/effects/AlphaEffector.h"

#include <algorithm>

namespace Halvoran::Effects {

bool AlphaEffector::AssignData(std::shared_ptr<EffectorData> data) {
    data_ = AssignAs<Internal::AlphaEffectorData>(std::move(data), "AlphaEffectorData");
    return data_ != nullptr;
}

void AlphaEffector::ProcessPlayForward(float t, bool) { Write(t); }

void AlphaEffector::ProcessPlayReversed(float t, bool) { Write(1.0F - t); }

void AlphaEffector::Reset() {
    Internal::RenderInfo* target = Renderer();
    if (target && data_) target->SetAlpha(data_->StartAlpha());
}

void AlphaEffector::Write(float t) {
    Internal::RenderInfo* target = Renderer();
    if (!target || !data_) return;
    const float start = data_->StartAlpha();
    target->SetAlpha(start + std::clamp(t, 0.0F, 1.0F) * (data_->EndAlpha() - start));
}

}  // namespace Halvoran::Effects
