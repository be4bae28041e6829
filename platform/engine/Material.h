#pragma once

#include <map>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/Color.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture.h"

namespace Engine {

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

    const Engine::Color& Color() const { return color_; }
    void SetColor(const Engine::Color& color) { color_ = color; }

    // An unset property reads as zero (or none); HasProperty tells which were set.
    bool HasProperty(const std::string& name) const;
    glm::vec4 GetVector(const std::string& name) const;
    void SetVector(const std::string& name, const glm::vec4& value);
    float GetFloat(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    Ref<Texture2D> GetTexture(const std::string& name) const;
    void SetTexture(const std::string& name, Ref<Texture2D> texture);

private:
    std::string shaderName_;
    Engine::Color color_ = Engine::Color::White();
    std::map<std::string, glm::vec4, std::less<>> vectors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Ref<Texture2D>, std::less<>> textures_;
};

}  // namespace Engine
