#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Material.h"
#include "platform/engine/MaterialPropertyBlock.h"
#include "platform/engine/Ref.h"

namespace Engine {

// Whether a renderer's object throws shadows.
enum class ShadowCastingMode {
    Off = 0,
    On = 1,
};

// Whether a renderer's object is lit by the scene's light probes.
enum class LightProbeUsage {
    Off = 0,
    BlendProbes = 1,
};

// What draws a 3D object: a material, per-renderer overrides in a property block, and the box
// it covers. Headless nothing is drawn; the values are kept for the code and tests that read
// them. Switching it off (SetEnabled) hides the object without stopping anything else on it.
class Renderer : public Behaviour {
public:
    Renderer() = default;

    // The material as assigned, possibly shared with other renderers.
    const Ref<Material>& SharedMaterial() const { return sharedMaterial_; }
    void SetSharedMaterial(Ref<Material> material);
    // The renderer's own material. On the first ask after a shared one was assigned, a copy of
    // it (named "<name> (Instance)") takes its place, so that changing it leaves the other
    // renderers as they were; later asks return that copy. None while no material is assigned.
    // The renderer's own material is destroyed with the renderer (or when SetMaterial puts
    // another in its place), so objects made again and again leave no materials behind.
    Ref<Material> GetMaterial();
    // Assigns a material as the renderer's own, without copying it.
    void SetMaterial(Ref<Material> material);
    // The material it draws with: its own copy once made, else the shared one.
    const Ref<Material>& RenderingMaterial() const { return sharedMaterial_; }

    // Every material, one per part of the mesh (the first is the shared material above); a mesh
    // with one part draws with the first. Templates name them by resource path through
    // SetMaterialNames ("Materials/Lane" is Materials/Lane.json, in the named-material format);
    // a name that gives no material is an ArgumentException saying which, and changes nothing.
    std::vector<Ref<Material>> SharedMaterials() const;
    void SetSharedMaterials(std::vector<Ref<Material>> materials);
    const std::vector<std::string>& MaterialNames() const { return materialNames_; }
    void SetMaterialNames(std::vector<std::string> names);

    // The running renderers, in the order they started running.
    static std::vector<Ref<Renderer>> AllRenderers();

    bool HasPropertyBlock() const { return !block_.IsEmpty(); }
    // Fills the block with the renderer's overrides, replacing what it held.
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }
    // Keeps a copy of the block; an empty one removes every override.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }

    // The box in the object's own space; the world box follows its transform.
    const Bounds& LocalBounds() const { return localBounds_; }
    void SetLocalBounds(const Bounds& bounds) { localBounds_ = bounds; }
    // The world-space box around the local box's eight corners.
    Bounds GetBounds() const;

    ShadowCastingMode ShadowCasting() const { return shadowCasting_; }
    void SetShadowCasting(ShadowCastingMode mode) { shadowCasting_ = mode; }
    LightProbeUsage LightProbes() const { return lightProbes_; }
    void SetLightProbeUsage(LightProbeUsage usage) { lightProbes_ = usage; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Keeps MaterialNames in step with the materials: a material not read by name has none.
    void RememberNames();

    Ref<Material> sharedMaterial_;
    std::vector<Ref<Material>> extraMaterials_;
    std::vector<std::string> materialNames_;
    bool ownsMaterial_ = false;
    MaterialPropertyBlock block_;
    Bounds localBounds_{glm::vec3(0.0f), glm::vec3(0.5f)};
    ShadowCastingMode shadowCasting_ = ShadowCastingMode::On;
    LightProbeUsage lightProbes_ = LightProbeUsage::BlendProbes;
};

}  // namespace Engine
