#pragma once

namespace Engine {

// Padding or margins around a rectangle, in pixels, one value per side.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    friend bool operator==(const RectOffset&, const RectOffset&) = default;

    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
};

}  // namespace Engine
