#include "platform/engine/Renderer.h"

#include <algorithm>
#include <limits>

#include "platform/engine/Transform.h"

namespace Engine {

void Renderer::SetSharedMaterial(Ref<Material> material) {
    sharedMaterial_ = std::move(material);
    ownsMaterial_ = false;
}

Ref<Material> Renderer::GetMaterial() {
    if (!sharedMaterial_ || ownsMaterial_) return sharedMaterial_;
    auto copy = Material::CreateCopy(*sharedMaterial_);
    copy->SetName(sharedMaterial_->Name() + " (Instance)");
    sharedMaterial_ = copy;
    ownsMaterial_ = true;
    return copy;
}

void Renderer::SetMaterial(Ref<Material> material) {
    sharedMaterial_ = std::move(material);
    ownsMaterial_ = static_cast<bool>(sharedMaterial_);
}

Bounds Renderer::GetBounds() const {
    const glm::mat4 toWorld = GetTransform().LocalToWorldMatrix();
    glm::vec3 lo(std::numeric_limits<float>::max());
    glm::vec3 hi(std::numeric_limits<float>::lowest());
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
        const glm::vec3 world = glm::vec3(toWorld * glm::vec4(localBounds_.center + sign * localBounds_.extents, 1.0f));
        lo = glm::min(lo, world);
        hi = glm::max(hi, world);
    }
    return Bounds::FromMinMax(lo, hi);
}

}  // namespace Engine
