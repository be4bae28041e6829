#pragma once

#include <map>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/engine/Color.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture.h"

namespace Engine {

// Shader property names as the numbers renderers and property blocks are addressed by. An id
// stands for its name for the life of the process; the same name always gives the same id.
class Shader {
public:
    static int PropertyToID(std::string_view name);
    // The name an id was made from; empty for a number no name gave.
    static const std::string& PropertyName(int id);
};

// A shader by name with the values handed to it by property name. No GPU stands behind it: the
// values are kept for the code and tests that read them. Materials are assets, kept until they
// are destroyed. Main thread only.
class Material final : public Object {
    struct CreationKey {
        explicit CreationKey() = default;
    };

public:
    Material(CreationKey, std::string shaderName);

    static Ref<Material> Create(std::string shaderName);
    // A new material with the source's shader, values and name; changing one leaves the other
    // as it was, which is how an object gets a material of its own.
    static Ref<Material> CreateCopy(const Material& source);

    const std::string& ShaderName() const { return shaderName_; }

    // The main colour, the shader's "_Color".
    const Engine::Color& Color() const { return color_; }
    void SetColor(const Engine::Color& color) { color_ = color; }
    static constexpr std::string_view MainColorName = "_Color";

    // An unset property reads as zero (or none); HasProperty tells which were set.
    bool HasProperty(const std::string& name) const;
    glm::vec4 GetVector(const std::string& name) const;
    void SetVector(const std::string& name, const glm::vec4& value);
    float GetFloat(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    Ref<Texture2D> GetTexture(const std::string& name) const;
    void SetTexture(const std::string& name, Ref<Texture2D> texture);
    // Colours share the vector slots, as the shader sees them; "_Color" is the main colour.
    Engine::Color GetColor(const std::string& name) const;
    void SetColor(const std::string& name, const Engine::Color& color);
    float GetFloat(int propertyId) const { return GetFloat(Shader::PropertyName(propertyId)); }
    void SetFloat(int propertyId, float value) { SetFloat(Shader::PropertyName(propertyId), value); }
    Engine::Color GetColor(int propertyId) const { return GetColor(Shader::PropertyName(propertyId)); }
    void SetColor(int propertyId, const Engine::Color& color) { SetColor(Shader::PropertyName(propertyId), color); }

private:
    std::string shaderName_;
    Engine::Color color_ = Engine::Color::White();
    std::map<std::string, glm::vec4, std::less<>> vectors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Ref<Texture2D>, std::less<>> textures_;
};

}  // namespace Engine
