#include "platform/engine/Material.h"

#include <memory>

namespace Engine {

Material::Material(CreationKey, std::string shaderName) : shaderName_(std::move(shaderName)) {}

Ref<Material> Material::Create(std::string shaderName) {
    return KeepAsset(std::make_shared<Material>(CreationKey{}, std::move(shaderName)));
}

Ref<Material> Material::CreateCopy(const Material& source) {
    auto copy = std::make_shared<Material>(CreationKey{}, source.shaderName_);
    copy->SetName(source.Name());
    copy->color_ = source.color_;
    copy->vectors_ = source.vectors_;
    copy->floats_ = source.floats_;
    copy->textures_ = source.textures_;
    return KeepAsset(std::move(copy));
}

bool Material::HasProperty(const std::string& name) const {
    return vectors_.contains(name) || floats_.contains(name) || textures_.contains(name);
}

glm::vec4 Material::GetVector(const std::string& name) const {
    auto found = vectors_.find(name);
    return found == vectors_.end() ? glm::vec4(0.0f) : found->second;
}

void Material::SetVector(const std::string& name, const glm::vec4& value) { vectors_[name] = value; }

float Material::GetFloat(const std::string& name) const {
    auto found = floats_.find(name);
    return found == floats_.end() ? 0.0f : found->second;
}

void Material::SetFloat(const std::string& name, float value) { floats_[name] = value; }

Ref<Texture2D> Material::GetTexture(const std::string& name) const {
    auto found = textures_.find(name);
    return found == textures_.end() ? Ref<Texture2D>{} : found->second;
}

void Material::SetTexture(const std::string& name, Ref<Texture2D> texture) { textures_[name] = std::move(texture); }

}  // namespace Engine
