#pragma once

#include <vector>

#include "platform/engine/Color.h"

namespace Engine {

// A colour at a position (0 to 1) of a gradient; its alpha is not used.
struct GradientColorKey {
    Color color;
    float time = 0.0F;

    friend bool operator==(const GradientColorKey&, const GradientColorKey&) = default;
};

// An opacity at a position (0 to 1) of a gradient.
struct GradientAlphaKey {
    float alpha = 1.0F;
    float time = 0.0F;

    friend bool operator==(const GradientAlphaKey&, const GradientAlphaKey&) = default;
};

// Colour and opacity along 0..1, each blended linearly between its neighbouring keys and held
// at the end keys outside them. Without colour keys the colour is white, without alpha keys
// the gradient is opaque.
struct Gradient {
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;

    friend bool operator==(const Gradient&, const Gradient&) = default;

    // Keys read from data need not be in time order; they are taken in time order here.
    Color Evaluate(float time) const;
};

}  // namespace Engine
