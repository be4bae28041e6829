#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace Engine {

// A texture in memory: RGBA pixels, 8 bits a channel, rows from the top. There is no GPU
// behind it; what game code needs is the size and that decoding worked. Textures are assets:
// the engine keeps them until they are destroyed (Object::Destroy), across scene changes and
// world resets. Main thread only.
class Texture2D final : public Object {
    struct CreationKey {
        explicit CreationKey() = default;
    };

public:
    // The largest width or height accepted from encoded images; a larger header is refused
    // before any pixel memory is taken.
    static constexpr int MaximumDimension = 8192;

    Texture2D(CreationKey, int width, int height, std::string name);

    // An empty (transparent) texture of that size; negative sizes count as 0.
    static Ref<Texture2D> Create(int width, int height, std::string name = {});
    // A new texture decoded from PNG or JPEG bytes; none for anything else, for damaged data
    // and for images larger than MaximumDimension.
    static Ref<Texture2D> FromEncodedImage(std::span<const std::uint8_t> data, std::string name = {});

    // Replaces size and pixels with the decoded image; false (the texture unchanged) when the
    // bytes are not a readable PNG or JPEG.
    bool LoadImage(std::span<const std::uint8_t> data);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    // The pixel at (x, y) from the top-left corner as 0xRRGGBBAA; out of range is an
    // ArgumentOutOfRangeException.
    std::uint32_t GetPixel(int x, int y) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace Engine
