/*
 * Checks decoding of PNG and JPEG bytes into a Texture2D, the refusal of other input, and the
 * lifetime of textures owned by the engine. The helpers encode one small pixel array in memory
 * with stb_image_write, so no image files are needed and the expected pixels are known. References
 * to a texture turn false once it is destroyed, so a texture stays until DestroyImmediate.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/ExceptionTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Texture.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

using Engine::Texture2D;
using Bytes = std::vector<std::uint8_t>;

// The encoder may deliver its output in several pieces, so each call adds to the end of the Bytes
// passed as context.
void Append(void* context, void* data, int size) {
    auto* bytes = static_cast<Bytes*>(context);
    bytes->insert(bytes->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

// A 3x2 image: red, green, blue on top, then white, black and half-transparent grey.
const std::uint8_t kPixels[] = {255, 0,   0,   255, 0, 255, 0, 255, 0,   0,   255, 255,
                                255, 255, 255, 255, 0, 0,   0, 255, 128, 128, 128, 128};

Bytes Png() {
    Bytes bytes;
    // The last argument is the length of a row in bytes: 3 pixels of 4 channels make 12, with no
    // padding.
    stbi_write_png_to_func(&Append, &bytes, 3, 2, 4, kPixels, 3 * 4);
    return bytes;
}

Bytes Jpeg() {
    Bytes bytes;
    stbi_write_jpg_to_func(&Append, &bytes, 3, 2, 4, kPixels, 100);
    return bytes;
}

// A well-formed image in a format the texture does not accept, to show that refusal is not just a
// matter of damage.
Bytes Bmp() {
    Bytes bytes;
    stbi_write_bmp_to_func(&Append, &bytes, 3, 2, 4, kPixels);
    return bytes;
}

TEST(TextureTest, PngDecodesExactly) {
    auto texture = Texture2D::FromEncodedImage(Png(), "icon");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Name(), "icon");
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    // Red is in the highest byte and alpha in the lowest, so opaque red (255, 0, 0, 255) reads as
    // 0xFF0000FF. Row 0 is the top one.
    EXPECT_EQ(texture->GetPixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(texture->GetPixel(2, 0), 0x0000FFFFu);
    EXPECT_EQ(texture->GetPixel(2, 1), 0x80808080u);
    EXPECT_THROW(texture->GetPixel(3, 0), Halvoran::ArgumentOutOfRangeException);
}

TEST(TextureTest, JpegDecodesToItsSizeOpaque) {
    auto texture = Texture2D::FromEncodedImage(Jpeg());
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    // JPEG is lossy and has no alpha, so colours are not compared; the source pixel has alpha 128
    // and must come back as 255.
    EXPECT_EQ(texture->GetPixel(2, 1) & 0xFF, 0xFFu);
}

TEST(TextureTest, OtherOrDamagedBytesAreRefusedAndLeaveTheTextureAlone) {
    Bytes truncated = Png();
    truncated.resize(truncated.size() / 2);
    const Bytes cases[] = {{}, Bmp(), truncated, {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}};
    for (const auto& bytes : cases) EXPECT_FALSE(Texture2D::FromEncodedImage(bytes));

    auto texture = Texture2D::Create(4, 4);
    EXPECT_FALSE(texture->LoadImage(Bmp()));
    EXPECT_EQ(texture->Width(), 4);
    // 4 x 4 pixels of 4 bytes make 64: the refused image has not replaced the pixels either.
    EXPECT_EQ(texture->Pixels().size(), 64u);
    EXPECT_TRUE(texture->LoadImage(Png()));
    EXPECT_EQ(texture->Width(), 3);
}

TEST(TextureTest, TheEngineKeepsATextureUntilItIsDestroyed) {
    Engine::Ref<Texture2D> texture = Texture2D::Create(2, 1, "blank");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetPixel(1, 0), 0u);
    // Handles only watch: nobody else holds it, and more assets come and go meanwhile.
    Engine::Object::DestroyImmediate(Texture2D::FromEncodedImage(Png()));
    auto other = Texture2D::Create(1, 1);
    EXPECT_TRUE(texture);
    Engine::Object::DestroyImmediate(texture);
    EXPECT_FALSE(texture);
    EXPECT_THROW(texture->Width(), Halvoran::NullReferenceException);
    EXPECT_TRUE(other);
    Engine::Object::DestroyImmediate(other);
}

TEST(TextureTest, OversizedHeadersAreRefusedBeforeDecoding) {
    // A PNG header that claims 100000 x 1 pixels.
    Bytes bytes = Png();
    // A PNG's width is stored big-endian in bytes 16 to 19, after the 8-byte signature and the
    // header chunk's 4-byte length and 4-byte type. 0x000186A0 is 65536 + 34304 + 160 = 100000.
    bytes[16] = 0x00;
    bytes[17] = 0x01;
    bytes[18] = 0x86;
    bytes[19] = 0xA0;
    EXPECT_FALSE(Texture2D::FromEncodedImage(bytes));
}

}  // namespace
