#pragma once

#include <cstdint>

namespace Engine {

// A set of the 32 object layers, one bit per layer; physics queries and cameras filter by it.
struct LayerMask {
    std::int32_t value = 0;

    friend bool operator==(const LayerMask&, const LayerMask&) = default;
};

}  // namespace Engine
