#pragma once

#include <glm/glm.hpp>

#include "framework/reflection/FieldList.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Material.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Renderer.h"

namespace Game {

// Scrolls the main texture of its renderer's own material, so that a line drawn with it seems
// to run. The material is the renderer's copy: swapping it never touches the shared asset.
class MaterialOffsetController : public ::Engine::Behaviour {
public:
    // The shader property whose z and w carry the main texture's offset (x and y its scale).
    static constexpr const char* MainTextureTransformName = "_MainTex_ST";

    ::Engine::Ref<::Engine::Renderer> rend;
    glm::vec2 offsetDir{0.0F};
    float offsetSpeed = 0.0F;
    // The renderer's material, once started or given one.
    ::Engine::Ref<::Engine::Material> material;

    HALVORAN_FIELDS(MaterialOffsetController) {
        HALVORAN_FIELD(rend);
        HALVORAN_FIELD(offsetDir);
        HALVORAN_FIELD(offsetSpeed);
    }

    // The renderer takes a copy of newMaterial; the scroll goes on on that copy.
    void SetNewMaterial(const ::Engine::Ref<::Engine::Material>& newMaterial);
    void SetSpeed(float speed) { offsetSpeed = speed; }
    // The main texture's offset on the current material; zero without one.
    glm::vec2 TextureOffset() const;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Game
