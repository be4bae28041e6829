/*
 * Gives the renderer its own material copy and advances that copy's texture offset every frame by
 * direction, speed and frame time.
 */
#include "game/simulation/trajectory/MaterialOffsetController.h"

#include "platform/engine/Time.h"

namespace Game {

void MaterialOffsetController::Start() {
    if (rend) SetNewMaterial(rend->GetMaterial());
}

void MaterialOffsetController::SetNewMaterial(const ::Engine::Ref<::Engine::Material>& newMaterial) {
    if (!rend) return;
    // A null material leaves the renderer with an empty reference instead of a copy.
    rend->SetMaterial(newMaterial ? ::Engine::Material::CreateCopy(*newMaterial) : ::Engine::Ref<::Engine::Material>{});
    material = rend->GetMaterial();
}

glm::vec2 MaterialOffsetController::TextureOffset() const {
    if (!material) return glm::vec2(0.0F);
    const glm::vec4 transform = material->GetVector(MainTextureTransformName);
    return {transform.z, transform.w};
}

void MaterialOffsetController::Update() {
    if (!rend || !rend->Enabled() || !material) return;
    // A material without the property starts at scale 1 and offset 0. Direction (0, 1) at speed 2
    // over 0.5 s adds 1 to w.
    glm::vec4 transform = material->HasProperty(MainTextureTransformName) ? material->GetVector(MainTextureTransformName)
                                                                          : glm::vec4(1.0F, 1.0F, 0.0F, 0.0F);
    const glm::vec2 step = offsetDir * offsetSpeed * ::Engine::Time::DeltaTime();
    transform.z += step.x;
    transform.w += step.y;
    material->SetVector(MainTextureTransformName, transform);
}

}  // namespace Game
