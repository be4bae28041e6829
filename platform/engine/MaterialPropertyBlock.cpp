/*
 * Keeps float and colour overrides in two separate maps keyed by property id. The overloads that
 * take a name turn it into an id with Shader::PropertyToID and go on through the id versions.
 */
#include "platform/engine/MaterialPropertyBlock.h"

#include "platform/engine/Material.h"

namespace Engine {

void MaterialPropertyBlock::Clear() {
    floats_.clear();
    colors_.clear();
}

float MaterialPropertyBlock::GetFloat(int propertyId) const {
    // Uses find because a read must not insert an entry: that would change HasFloat, IsEmpty and
    // operator==.
    auto found = floats_.find(propertyId);
    return found == floats_.end() ? 0.0f : found->second;
}

float MaterialPropertyBlock::GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }

void MaterialPropertyBlock::SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }

Color MaterialPropertyBlock::GetColor(int propertyId) const {
    auto found = colors_.find(propertyId);
    return found == colors_.end() ? Color{0.0f, 0.0f, 0.0f, 0.0f} : found->second;
}

Color MaterialPropertyBlock::GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }

void MaterialPropertyBlock::SetColor(std::string_view name, const Color& color) {
    SetColor(Shader::PropertyToID(name), color);
}

}  // namespace Engine
