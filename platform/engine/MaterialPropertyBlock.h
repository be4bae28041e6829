#pragma once

#include <map>
#include <string_view>

#include "platform/engine/Color.h"

namespace Engine {

// Per-renderer overrides of material values, addressed by shader property id (Shader). A plain
// value: a renderer keeps a copy of the block it is given, and hands out copies of its own.
class MaterialPropertyBlock {
public:
    bool IsEmpty() const { return floats_.empty() && colors_.empty(); }
    void Clear();

    bool HasFloat(int propertyId) const { return floats_.contains(propertyId); }
    // An unset value reads as zero.
    float GetFloat(int propertyId) const;
    float GetFloat(std::string_view name) const;
    void SetFloat(int propertyId, float value) { floats_[propertyId] = value; }
    void SetFloat(std::string_view name, float value);

    bool HasColor(int propertyId) const { return colors_.contains(propertyId); }
    // An unset colour reads as transparent black.
    Color GetColor(int propertyId) const;
    Color GetColor(std::string_view name) const;
    void SetColor(int propertyId, const Color& color) { colors_[propertyId] = color; }
    void SetColor(std::string_view name, const Color& color);

    friend bool operator==(const MaterialPropertyBlock&, const MaterialPropertyBlock&) = default;

private:
    std::map<int, float> floats_;
    std::map<int, Color> colors_;
};

}  // namespace Engine
