/*
 * Keeps RGBA pixels in memory and fills them from PNG or JPEG bytes through stb_image, whose
 * implementation is compiled here. FromEncodedImage relies on LoadImage, which checks the
 * signature, decodes, and only then replaces pixels and size. Both factories hand the finished
 * texture to KeepAsset.
 */
#include "platform/engine/Texture.h"

#include <cstring>
#include <memory>

#include "base/ExceptionTypes.h"

#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 8192
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace Engine {
namespace {

// The decoder's limit and the header's constant are written separately; changing just one stops
// the build.
static_assert(STBI_MAX_DIMENSIONS == Texture2D::MaximumDimension);

// The image formats a texture accepts, told by their signatures, so that other formats are
// refused even where the decoder could read them.
bool IsPngOrJpeg(std::span<const std::uint8_t> data) {
    static constexpr std::uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (data.size() >= sizeof(png) && std::memcmp(data.data(), png, sizeof(png)) == 0) return true;
    return data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

}  // namespace

// The pixel count uses the clamped members, so width_ and height_ must stay declared before
// pixels_. A 2 x 3 texture takes 24 zero bytes.
Texture2D::Texture2D(CreationKey, int width, int height, std::string name)
    : Object(std::move(name)),
      width_(width < 0 ? 0 : width),
      height_(height < 0 ? 0 : height),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0) {}

Ref<Texture2D> Texture2D::Create(int width, int height, std::string name) {
    return KeepAsset(std::make_shared<Texture2D>(CreationKey{}, width, height, std::move(name)));
}

Ref<Texture2D> Texture2D::FromEncodedImage(std::span<const std::uint8_t> data, std::string name) {
    // Decoded before the engine takes it, so a refused image leaves nothing behind.
    auto texture = std::make_shared<Texture2D>(CreationKey{}, 0, 0, std::move(name));
    if (!texture->LoadImage(data)) return {};
    return KeepAsset(std::move(texture));
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> data) {
    // The decoder takes its length as an int, so larger data is refused before the cast below.
    if (data.empty() || data.size() > static_cast<std::size_t>(INT32_MAX) || !IsPngOrJpeg(data)) return false;
    int width = 0;
    int height = 0;
    int channels = 0;
    // STBI_rgb_alpha makes the output four channels whatever the file holds, which the size
    // computed below depends on.
    stbi_uc* decoded =
        stbi_load_from_memory(data.data(), static_cast<int>(data.size()), &width, &height, &channels, STBI_rgb_alpha);
    if (!decoded) return false;
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    pixels_.assign(decoded, decoded + size);
    stbi_image_free(decoded);
    width_ = width;
    height_ = height;
    return true;
}

std::uint32_t Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        throw Halvoran::ArgumentOutOfRangeException(x < 0 || x >= width_ ? "x" : "y");
    // Rows follow each other without padding: with width 4, pixel (1, 2) starts at (2 * 4 + 1) * 4
    // = 36.
    const std::size_t offset =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    return (static_cast<std::uint32_t>(pixels_[offset]) << 24) |
           (static_cast<std::uint32_t>(pixels_[offset + 1]) << 16) |
           (static_cast<std::uint32_t>(pixels_[offset + 2]) << 8) | static_cast<std::uint32_t>(pixels_[offset + 3]);
}

}  // namespace Engine
