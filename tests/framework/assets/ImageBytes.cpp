/*
 * Encodes one small constant pixel table as PNG or JPEG in memory, collecting the stb writer's
 * output in the returned vector.
 */
#include <cstdint>
#include <vector>

#include "AssetsTestSupport.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace AssetsTests {
namespace {

// Appends instead of assigning, since stb may deliver one image in several pieces.
void Append(void* context, void* data, int size) {
    auto* bytes = static_cast<Bytes*>(context);
    bytes->insert(bytes->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

const std::uint8_t kPixels[] = {255, 0,   0,   255, 0, 255, 0, 255, 0,   0,   255, 255,
                                255, 255, 255, 255, 0, 0,   0, 255, 128, 128, 128, 255};

}  // namespace

Bytes PngBytes() {
    Bytes bytes;
    // The stride is 3 * 4 = 12 bytes a row.
    stbi_write_png_to_func(&Append, &bytes, 3, 2, 4, kPixels, 3 * 4);
    return bytes;
}

Bytes JpegBytes() {
    Bytes bytes;
    stbi_write_jpg_to_func(&Append, &bytes, 3, 2, 4, kPixels, 100);
    return bytes;
}

}  // namespace AssetsTests
