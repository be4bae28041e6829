/*
 * Gives shader property names lasting numbers and stores each material's values by name. The name
 * table is shared by the whole process, while vectors, floats and textures sit in separate maps
 * per material, with the main colour in a field of its own. Access by id first turns the number
 * back into its name and then takes the same path as access by name.
 */
#include "platform/engine/Material.h"

#include <memory>
#include <vector>

namespace Engine {

namespace {

// The two members mirror each other: the name with id n is names[n - 1], so entries are only
// appended, never removed or reordered.
struct PropertyNames {
    std::map<std::string, int, std::less<>> ids;
    std::vector<std::string> names;
};

// Ids outlive engine resets on purpose: a renderer effect keeps the ids it resolved once.
PropertyNames& Names() {
    static PropertyNames names;
    return names;
}

}  // namespace

int Shader::PropertyToID(std::string_view name) {
    auto& names = Names();
    if (auto found = names.ids.find(name); found != names.ids.end()) return found->second;
    // Ids start at 1: the first name gets 1, the second 2, and 0 never stands for a name.
    const int id = static_cast<int>(names.names.size()) + 1;
    names.names.emplace_back(name);
    names.ids.emplace(std::string(name), id);
    return id;
}

const std::string& Shader::PropertyName(int id) {
    static const std::string none;
    const auto& names = Names().names;
    if (id < 1 || static_cast<std::size_t>(id) > names.size()) return none;
    // The reference leads into the vector, so registering another name may invalidate it; use it
    // at once or copy it.
    return names[static_cast<std::size_t>(id) - 1];
}

Material::Material(CreationKey, std::string shaderName) : shaderName_(std::move(shaderName)) {}

Ref<Material> Material::Create(std::string shaderName) {
    return KeepAsset(std::make_shared<Material>(CreationKey{}, std::move(shaderName)));
}

// Values are copied member by member, so a new field in Material must be added here too. Textures
// are not duplicated: both materials refer to the same ones.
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
    // Looked up with find, because operator[] would insert the name and make HasProperty true
    // after a mere read.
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

namespace Engine {

Color Material::GetColor(const std::string& name) const {
    if (name == MainColorName) return color_;
    auto found = vectors_.find(name);
    // An unset colour reads as black with zero alpha, matching the zero vector GetVector gives.
    if (found == vectors_.end()) return {0.0f, 0.0f, 0.0f, 0.0f};
    return {found->second.x, found->second.y, found->second.z, found->second.w};
}

void Material::SetColor(const std::string& name, const Engine::Color& color) {
    if (name == MainColorName) {
        color_ = color;
        return;
    }
    // Stored as red, green, blue, alpha in x, y, z, w, so a colour of (1, 0.5, 0, 1) reads back
    // through GetVector as the same four numbers.
    vectors_[name] = glm::vec4(color.r, color.g, color.b, color.a);
}

}  // namespace Engine
