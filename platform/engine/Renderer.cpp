/*
 * Tracks which renderers are running and which materials each one holds. The first material sits
 * in its own field beside a list of extras, and one flag tells whether that first one belongs to
 * the renderer and so is destroyed with it. Each change of material ends by rebuilding the list of
 * names, so the names follow the materials.
 */
#include "platform/engine/Renderer.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/engine/NamedMaterials.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/RunningList.h"
#include "platform/engine/Transform.h"

namespace Engine {

namespace {

RunningList<Renderer>& Running() {
    static RunningList<Renderer> running;
    static const bool resettable = [] {
        PlayerLoop::AddResetHook([] { running = RunningList<Renderer>{}; });
        return true;
    }();
    (void)resettable;
    return running;
}

}  // namespace

std::vector<Ref<Renderer>> Renderer::AllRenderers() { return Running().All(); }

void Renderer::OnEnable() { Running().Add(this); }

void Renderer::OnDisable() { Running().Remove(this); }

void Renderer::OnDestroy() {
    if (ownsMaterial_) Object::Destroy(sharedMaterial_);
}

void Renderer::SetSharedMaterial(Ref<Material> material) {
    sharedMaterial_ = std::move(material);
    ownsMaterial_ = false;
    RememberNames();
}

Ref<Material> Renderer::GetMaterial() {
    // A renderer that already owns its material returns it at once, so repeated calls share one
    // copy instead of copying the copy.
    if (!sharedMaterial_ || ownsMaterial_) return sharedMaterial_;
    auto copy = Material::CreateCopy(*sharedMaterial_);
    copy->SetName(sharedMaterial_->Name() + " (Instance)");
    sharedMaterial_ = copy;
    ownsMaterial_ = true;
    RememberNames();
    return copy;
}

void Renderer::SetMaterial(Ref<Material> material) {
    // Setting the material already owned must not destroy it, as it stays in use.
    if (ownsMaterial_ && sharedMaterial_ != material) Object::Destroy(sharedMaterial_);
    sharedMaterial_ = std::move(material);
    ownsMaterial_ = static_cast<bool>(sharedMaterial_);
    RememberNames();
}

std::vector<Ref<Material>> Renderer::SharedMaterials() const {
    // With extras present the first slot is kept even when empty, so index i still means part i.
    if (!sharedMaterial_ && extraMaterials_.empty()) return {};
    std::vector<Ref<Material>> materials{sharedMaterial_};
    materials.insert(materials.end(), extraMaterials_.begin(), extraMaterials_.end());
    return materials;
}

void Renderer::SetSharedMaterials(std::vector<Ref<Material>> materials) {
    sharedMaterial_ = materials.empty() ? Ref<Material>() : materials.front();
    ownsMaterial_ = false;
    // For {A, B, C}, A becomes the shared material and B, C the extras; an empty list must not
    // step past its own end.
    extraMaterials_.assign(materials.begin() + (materials.empty() ? 0 : 1), materials.end());
    RememberNames();
}

void Renderer::SetMaterialNames(std::vector<std::string> names) {
    // An empty name leaves its part without a material, as a copy of a renderer writes a
    // material that was not read by name.
    std::vector<Ref<Material>> materials;
    materials.reserve(names.size());
    // Every name is looked up before any member changes, so a throwing name leaves the renderer as
    // it was.
    for (const std::string& name : names)
        materials.push_back(name.empty() ? Ref<Material>() : NamedMaterials::Require(name));
    SetSharedMaterials(std::move(materials));
}

void Renderer::RememberNames() {
    materialNames_.clear();
    for (const Ref<Material>& material : SharedMaterials())
        materialNames_.push_back(material ? NamedMaterials::PathOf(*material) : std::string());
}

Bounds Renderer::GetBounds() const {
    const glm::mat4 toWorld = GetTransform().LocalToWorldMatrix();
    glm::vec3 lo(std::numeric_limits<float>::max());
    glm::vec3 hi(std::numeric_limits<float>::lowest());
    // The three low bits of corner choose the side on each axis: 5 is binary 101, giving +x, -y,
    // +z. All eight corners are transformed because a rotation can make any of them the outermost.
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
        const glm::vec3 world = glm::vec3(toWorld * glm::vec4(localBounds_.center + sign * localBounds_.extents, 1.0f));
        lo = glm::min(lo, world);
        hi = glm::max(hi, world);
    }
    return Bounds::FromMinMax(lo, hi);
}

}  // namespace Engine
