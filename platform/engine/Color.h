#pragma once

namespace Engine {

// A linear RGBA colour, each channel from 0 to 1.
struct Color {
    float r = 1.0F;
    float g = 1.0F;
    float b = 1.0F;
    float a = 1.0F;

    friend bool operator==(const Color&, const Color&) = default;

    static constexpr Color White() { return {1.0F, 1.0F, 1.0F, 1.0F}; }
    static constexpr Color Black() { return {0.0F, 0.0F, 0.0F, 1.0F}; }
};

}  // namespace Engine
