#include "platform/ui/CanvasSnapshot.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#include <glm/glm.hpp>

#include <zlib.h>

#include "base/ExceptionTypes.h"
#include "base/text/Utf8.h"
#include "platform/engine/Font.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Texture.h"
#include "platform/ui/BitmapFont.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Engine::UI {

namespace {

// What a label without a font of its own is set in, like the engine's built-in font.
constexpr int BuiltInFontSize = FontMetrics{}.fontSize;
// The line height of a sprite placeholder's name, in screen pixels, at most.
constexpr float PlaceholderNamePixels = 20.0f;
// The width of the placeholder's frame and the period and width of its hatching, in pixels.
constexpr float PlaceholderFramePixels = 2.0f;
constexpr int HatchPeriod = 12;
constexpr int HatchWidth = 3;
// How much of its colour the placeholder's ground keeps between the hatching lines.
constexpr float PlaceholderGround = 0.55f;

// Where a screen pixel's centre falls in a graphic's rectangle: u and v from 0 at the left and
// bottom edges to 1 at the right and top ones, the distances to the edges in screen pixels, and
// the pixel itself (y up from the bottom of the screen).
struct Sample {
    float u = 0.0f;
    float v = 0.0f;
    float left = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;
    int x = 0;
    int y = 0;
};

Engine::Color Scaled(const Engine::Color& color, float factor) {
    return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

Engine::Color Multiplied(const Engine::Color& a, const Engine::Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Rounded half up, which for these non-negative values is the same as std::lround without its
// call for every channel of every pixel.
std::uint8_t Channel(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

SnapshotImage BlankScreen(int width, int height) {
    const std::uint8_t pixel[4] = {Channel(CanvasSnapshot::Background.r), Channel(CanvasSnapshot::Background.g),
                                   Channel(CanvasSnapshot::Background.b), 255};
    SnapshotImage image{width, height, {}};
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (auto at = image.pixels.begin(); at != image.pixels.end(); at += 4) std::copy(pixel, pixel + 4, at);
    return image;
}

bool HoldsItsPixels(const SnapshotImage& image) {
    return image.width >= 1 && image.height >= 1 &&
           image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
}

class Painter {
public:
    explicit Painter(SnapshotImage background) : image_(std::move(background)) {}

    SnapshotImage Take() { return std::move(image_); }

    // Shades every pixel whose centre lies in the quad of world corners (lower left, upper left,
    // upper right, lower right, as RectTransform gives them) and blends the shade over it.
    template <typename Shade>
    void FillQuad(const std::array<glm::vec3, 4>& corners, Shade&& shade) {
        const glm::vec2 origin(corners[0]);
        const glm::vec2 across = glm::vec2(corners[3]) - origin;
        const glm::vec2 up = glm::vec2(corners[1]) - origin;
        const float determinant = across.x * up.y - across.y * up.x;
        if (std::abs(determinant) < 1e-6f) return;
        const float width = glm::length(across);
        const float height = glm::length(up);
        float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
        for (const auto& corner : corners) {
            minX = std::min(minX, corner.x);
            maxX = std::max(maxX, corner.x);
            minY = std::min(minY, corner.y);
            maxY = std::max(maxY, corner.y);
        }
        const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
        const int x1 = std::min(image_.width - 1, static_cast<int>(std::ceil(maxX)));
        const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
        const int y1 = std::min(image_.height - 1, static_cast<int>(std::ceil(maxY)));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const glm::vec2 offset = glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - origin;
                const float u = (offset.x * up.y - offset.y * up.x) / determinant;
                const float v = (across.x * offset.y - across.y * offset.x) / determinant;
                // Half-open, so that rectangles that meet do not both take the pixels between them.
                if (u < 0.0f || u >= 1.0f || v < 0.0f || v >= 1.0f) continue;
                const Sample sample{u, v, u * width, (1.0f - u) * width, v * height, (1.0f - v) * height, x, y};
                Blend(x, y, shade(sample));
            }
        }
    }

private:
    void Blend(int x, int y, const Engine::Color& color) {
        const float alpha = std::clamp(color.a, 0.0f, 1.0f);
        if (alpha <= 0.0f) return;
        const std::size_t at =
            (static_cast<std::size_t>(image_.height - 1 - y) * static_cast<std::size_t>(image_.width) +
             static_cast<std::size_t>(x)) *
            4;
        const float source[3] = {color.r, color.g, color.b};
        for (std::size_t channel = 0; channel < 3; ++channel) {
            const float below = static_cast<float>(image_.pixels[at + channel]) / 255.0f;
            image_.pixels[at + channel] = Channel(source[channel] * alpha + below * (1.0f - alpha));
        }
    }

    SnapshotImage image_;
};

// A label's text as the dot font shows it: markup removed, broken into lines of at most
// `columns` characters at spaces (a longer word is cut), every line break kept.
class TextLayout {
public:
    TextLayout(std::string_view text, bool richText, int columns) {
        columns = std::max(columns, 1);
        std::u32string paragraph;
        auto flush = [&] {
            Wrap(paragraph, static_cast<std::size_t>(columns));
            paragraph.clear();
        };
        for (std::size_t at = 0; at < text.size();) {
            if (richText && text[at] == '<') {
                if (const std::size_t length = MarkupLength(text.substr(at)); length > 0) {
                    at += length;
                    continue;
                }
            }
            const auto decoded = Halvoran::Text::Utf8::Decode(text, at);
            at += decoded.length;
            if (decoded.value == U'\n') {
                flush();
            } else if (decoded.value == U'\t') {
                paragraph += U' ';
            } else if (decoded.value != U'\r') {
                paragraph += decoded.value;
            }
        }
        flush();
    }

    // Whether the dot at (column, row), counted in dots from the top left of the text, is set.
    bool Dot(int column, int row) const {
        if (column < 0 || row < 0) return false;
        const auto line = static_cast<std::size_t>(row / BitmapFont::LineHeight);
        if (line >= lines_.size()) return false;
        const auto cell = static_cast<std::size_t>(column / BitmapFont::Advance);
        if (cell >= lines_[line].size()) return false;
        // A dot of space above each glyph and one below its descender.
        return BitmapFont::Dot(lines_[line][cell], column % BitmapFont::Advance, row % BitmapFont::LineHeight - 1);
    }

private:
    // The tags the label reads as markup (an inline sprite is not drawn by the dot font); anything
    // else in angle brackets is shown as written.
    static std::size_t MarkupLength(std::string_view text) {
        const std::size_t close = text.find('>');
        if (close == std::string_view::npos) return 0;
        std::string_view tag = text.substr(1, close - 1);
        if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
        const std::string_view name = tag.substr(0, tag.find('='));
        for (std::string_view known : {"b", "i", "color", "size", "material", "sprite"})
            if (name == known) return close + 1;
        return 0;
    }

    void Wrap(const std::u32string& paragraph, std::size_t columns) {
        std::u32string line;
        std::size_t at = 0;
        while (at <= paragraph.size()) {
            std::size_t end = paragraph.find(U' ', at);
            if (end == std::u32string::npos) end = paragraph.size();
            std::u32string word = paragraph.substr(at, end - at);
            at = end + 1;
            if (word.empty()) continue;
            if (!line.empty() && line.size() + 1 + word.size() <= columns) {
                line += U' ';
                line += word;
                continue;
            }
            if (!line.empty()) lines_.push_back(std::move(line));
            line.clear();
            while (word.size() > columns) {
                lines_.push_back(word.substr(0, columns));
                word.erase(0, columns);
            }
            line = std::move(word);
        }
        lines_.push_back(std::move(line));
    }

    std::vector<std::u32string> lines_;
};

Engine::Color ContrastingTo(const Engine::Color& color) {
    const float luminance = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
    return luminance > 0.5f ? Engine::Color{0.0f, 0.0f, 0.0f, color.a} : Engine::Color{1.0f, 1.0f, 1.0f, color.a};
}

void DrawSpritePlaceholder(Painter& painter, const std::array<glm::vec3, 4>& corners, const SpriteReference& sprite,
                           const Engine::Color& color) {
    const float widthPixels = glm::length(glm::vec2(corners[3] - corners[0]));
    const float heightPixels = glm::length(glm::vec2(corners[1] - corners[0]));
    const float lineHeight = std::min(PlaceholderNamePixels, heightPixels);
    const float dot = lineHeight / static_cast<float>(BitmapFont::LineHeight);
    // Below a dot a pixel, the name would be noise; the hatching still shows the picture's place.
    const bool named = dot >= 1.0f;
    const TextLayout name(sprite.name, false,
                          named ? static_cast<int>((widthPixels - 2 * PlaceholderFramePixels) /
                                                   (dot * static_cast<float>(BitmapFont::Advance)))
                                : 1);
    const Engine::Color nameColor = ContrastingTo(color);
    painter.FillQuad(corners, [&](const Sample& at) {
        const float inside = PlaceholderFramePixels;
        if (named) {
            const int column = static_cast<int>(std::floor((at.left - inside) / dot));
            const int row = static_cast<int>(std::floor((at.top - inside) / dot));
            if (at.left >= inside && at.top >= inside && name.Dot(column, row)) return nameColor;
        }
        if (at.left < inside || at.right < inside || at.bottom < inside || at.top < inside) return color;
        if ((at.x + at.y) % HatchPeriod < HatchWidth) return color;
        return Scaled(color, PlaceholderGround);
    });
}

void DrawTexture(Painter& painter, const std::array<glm::vec3, 4>& corners, const Texture2D& texture,
                 const Engine::Rect& uvRect, const Engine::Color& color) {
    const int width = texture.Width();
    const int height = texture.Height();
    const auto& pixels = texture.Pixels();
    painter.FillQuad(corners, [&](const Sample& at) {
        // The texture repeats beyond its edges, as the engine's default wrap mode has it.
        float u = uvRect.x + at.u * uvRect.width;
        float v = uvRect.y + at.v * uvRect.height;
        u -= std::floor(u);
        v -= std::floor(v);
        const int x = std::min(width - 1, static_cast<int>(u * static_cast<float>(width)));
        const int rowFromTop = height - 1 - std::min(height - 1, static_cast<int>(v * static_cast<float>(height)));
        const std::size_t index =
            (static_cast<std::size_t>(rowFromTop) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        const Engine::Color texel{pixels[index] / 255.0f, pixels[index + 1] / 255.0f, pixels[index + 2] / 255.0f,
                                  pixels[index + 3] / 255.0f};
        return Multiplied(texel, color);
    });
}

void DrawText(Painter& painter, const std::array<glm::vec3, 4>& corners, const Text& label, const Engine::Rect& rect,
              const Engine::Color& color) {
    int fontSize = label.FontSize();
    if (fontSize == 0) fontSize = label.GetFont() ? label.GetFont()->FontSize() : BuiltInFontSize;
    if (fontSize <= 0 || label.GetText().empty()) return;
    // The font's dots in the label's own units: a line is as high as the font size.
    const float dot = static_cast<float>(fontSize) / static_cast<float>(BitmapFont::LineHeight);
    const TextLayout layout(label.GetText(), label.SupportRichText(),
                            static_cast<int>(rect.width / (dot * static_cast<float>(BitmapFont::Advance))));
    const Engine::Color none{0.0f, 0.0f, 0.0f, 0.0f};
    painter.FillQuad(corners, [&](const Sample& at) {
        const int column = static_cast<int>(std::floor(at.u * rect.width / dot));
        const int row = static_cast<int>(std::floor((1.0f - at.v) * rect.height / dot));
        return layout.Dot(column, row) ? color : none;
    });
}

void DrawGraphic(Painter& painter, const Graphic& graphic) {
    const RectTransform* rect = graphic.GetRectTransform();
    if (!rect) return;
    Engine::Color color = graphic.Color();
    color.a *= CanvasGroup::AlphaAt(graphic.GetGameObject());
    if (color.a <= 0.0f) return;
    const auto corners = rect->GetWorldCorners();
    if (const auto* label = dynamic_cast<const Text*>(&graphic)) {
        DrawText(painter, corners, *label, rect->GetRect(), color);
        return;
    }
    if (const auto* image = dynamic_cast<const Image*>(&graphic); image && image->Sprite().IsSet()) {
        DrawSpritePlaceholder(painter, corners, image->Sprite(), color);
        return;
    }
    if (const auto* raw = dynamic_cast<const RawImage*>(&graphic)) {
        const auto& texture = raw->Texture();
        if (texture && texture->Width() > 0 && texture->Height() > 0) {
            DrawTexture(painter, corners, *texture, raw->UvRect(), color);
            return;
        }
    }
    painter.FillQuad(corners, [&](const Sample&) { return color; });
}

// The graphics of one drawing order: a root canvas's, or a nested canvas's that sorts itself.
struct Batch {
    int sortingOrder = 0;
    std::vector<const Graphic*> graphics;
};

void Collect(const GameObject& object, const Canvas& root, std::size_t batch, std::vector<Batch>& batches) {
    if (!object.ActiveInHierarchy()) return;
    if (auto canvas = object.GetComponent<Canvas>(); canvas && canvas.Get() != &root) {
        if (!canvas->IsActiveAndEnabled()) return;
        if (canvas->OverrideSorting()) {
            batches.push_back(Batch{canvas->SortingOrder(), {}});
            batch = batches.size() - 1;
        }
    }
    for (const auto& graphic : object.GetComponents<Graphic>())
        if (graphic->IsActiveAndEnabled()) batches[batch].graphics.push_back(graphic.Get());
    const Transform& transform = object.GetTransform();
    for (std::size_t child = 0; child < transform.ChildCount(); ++child)
        Collect(transform.GetChild(child).GetGameObject(), root, batch, batches);
}

// A PNG file in memory, in one buffer reserved for the largest the encoder can make of the
// picture: it deflates straight into it, and nothing is copied or grown on the way.
struct PngBytes {
    std::unique_ptr<unsigned char[]> data;
    std::size_t size = 0;
};

// Deflate looking for runs only (Z_RLE): a screen is mostly flat colour that filtered rows turn
// into runs of zeros, which this packs about as well as the fastest level and faster, while the
// default level spent most of a snapshot's time for a few percent of its bytes.
constexpr int PngDeflateLevel = 1;
constexpr int PngDeflateStrategy = Z_RLE;
// Each row is written as its difference from the row above (PNG's "Up" filter): cheap to make,
// and it turns the vertical runs of a screen (panels, the lane, the sky) into zeros.
constexpr unsigned char PngUpFilter = 2;

unsigned char* PutBigEndian(unsigned char* at, std::uint32_t value) {
    at[0] = static_cast<unsigned char>(value >> 24);
    at[1] = static_cast<unsigned char>(value >> 16);
    at[2] = static_cast<unsigned char>(value >> 8);
    at[3] = static_cast<unsigned char>(value);
    return at + 4;
}

// Closes a chunk whose length, type and data were written from `chunk` on: its CRC covers the
// type and the data.
unsigned char* EndChunk(unsigned char* chunk, std::uint32_t dataLength) {
    PutBigEndian(chunk, dataLength);
    unsigned char* end = chunk + 8 + dataLength;
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), chunk + 4, static_cast<uInt>(dataLength + 4));
    return PutBigEndian(end, static_cast<std::uint32_t>(crc));
}

PngBytes EncodePng(const SnapshotImage& image) {
    // A screen is opaque: without its alpha channel a quarter less goes through deflate.
    bool opaque = true;
    for (std::size_t alpha = 3; alpha < image.pixels.size() && opaque; alpha += 4) opaque = image.pixels[alpha] == 255;
    const std::size_t channels = opaque ? 3 : 4;
    const std::size_t sourceRowBytes = static_cast<std::size_t>(image.width) * 4;
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * channels;
    const std::size_t filteredBytes = (rowBytes + 1) * static_cast<std::size_t>(image.height);
    z_stream stream{};
    if (deflateInit2(&stream, PngDeflateLevel, Z_DEFLATED, 15, 8, PngDeflateStrategy) != Z_OK) return {};
    const std::size_t bound = deflateBound(&stream, static_cast<uLong>(filteredBytes));
    constexpr std::size_t SignatureBytes = 8, ChunkFrameBytes = 12, HeaderBytes = 13;
    PngBytes png{std::unique_ptr<unsigned char[]>(
                     new unsigned char[SignatureBytes + 3 * ChunkFrameBytes + HeaderBytes + bound]),
                 0};
    unsigned char* at = png.data.get();
    constexpr unsigned char Signature[SignatureBytes] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    at = std::copy(std::begin(Signature), std::end(Signature), at);

    unsigned char* header = at;
    std::memcpy(header + 4, "IHDR", 4);
    unsigned char* field = PutBigEndian(header + 8, static_cast<std::uint32_t>(image.width));
    field = PutBigEndian(field, static_cast<std::uint32_t>(image.height));
    // 8 bits a channel, RGB or RGBA, deflate, adaptive filtering, no interlace.
    const unsigned char layout[5] = {8, static_cast<unsigned char>(opaque ? 2 : 6), 0, 0, 0};
    std::copy(std::begin(layout), std::end(layout), field);
    at = EndChunk(header, HeaderBytes);

    unsigned char* data = at;
    std::memcpy(data + 4, "IDAT", 4);
    stream.next_out = data + 8;
    stream.avail_out = static_cast<uInt>(bound);
    std::vector<unsigned char> row(rowBytes + 1);
    row[0] = PngUpFilter;
    const unsigned char* above = nullptr;
    int status = Z_OK;
    for (int y = 0; y < image.height && status == Z_OK; ++y) {
        const unsigned char* pixels = image.pixels.data() + static_cast<std::size_t>(y) * sourceRowBytes;
        // The first row has a row of zeros above it.
        unsigned char* out = row.data() + 1;
        if (!opaque && above) {
            for (std::size_t i = 0; i < rowBytes; ++i) out[i] = static_cast<unsigned char>(pixels[i] - above[i]);
        } else if (!opaque) {
            std::copy(pixels, pixels + rowBytes, out);
        } else {
            for (std::size_t from = 0; from < sourceRowBytes; from += 4, out += 3)
                for (std::size_t channel = 0; channel < 3; ++channel)
                    out[channel] =
                        static_cast<unsigned char>(pixels[from + channel] - (above ? above[from + channel] : 0));
        }
        above = pixels;
        stream.next_in = row.data();
        stream.avail_in = static_cast<uInt>(row.size());
        status = deflate(&stream, y + 1 == image.height ? Z_FINISH : Z_NO_FLUSH);
    }
    const std::size_t compressed = stream.total_out;
    deflateEnd(&stream);
    if (status != Z_STREAM_END) return {};
    at = EndChunk(data, static_cast<std::uint32_t>(compressed));

    unsigned char* end = at;
    std::memcpy(end + 4, "IEND", 4);
    at = EndChunk(end, 0);
    png.size = static_cast<std::size_t>(at - png.data.get());
    return png;
}

}  // namespace

std::uint32_t SnapshotImage::GetPixel(int x, int y) const {
    if (x < 0 || x >= width || y < 0 || y >= height)
        throw Halvoran::ArgumentOutOfRangeException(x < 0 || x >= width ? "x" : "y");
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return (static_cast<std::uint32_t>(pixels[at]) << 24) | (static_cast<std::uint32_t>(pixels[at + 1]) << 16) |
           (static_cast<std::uint32_t>(pixels[at + 2]) << 8) | static_cast<std::uint32_t>(pixels[at + 3]);
}

SnapshotImage CanvasSnapshot::DrawScreen(SnapshotImage background) {
    // Laid out as at the end of a frame, so that a screen size set since then is followed.
    Canvas::ForceUpdateCanvases();
    if (background.pixels.empty()) return Draw(Canvas::AllCanvases(), Screen::Width(), Screen::Height());
    return DrawOver(Canvas::AllCanvases(), std::move(background));
}

SnapshotImage CanvasSnapshot::Draw(const std::vector<Ref<Canvas>>& canvases, int width, int height) {
    return DrawOver(canvases, BlankScreen(std::max(width, 1), std::max(height, 1)));
}

SnapshotImage CanvasSnapshot::DrawOver(const std::vector<Ref<Canvas>>& canvases, SnapshotImage background) {
    if (!HoldsItsPixels(background))
        throw Halvoran::ArgumentException("The picture's pixels do not match its size.", "background");
    std::vector<Batch> batches;
    for (const auto& canvas : canvases) {
        if (!canvas || !canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas()) continue;
        if (canvas->GetRenderMode() == RenderMode::WorldSpace) continue;
        batches.push_back(Batch{canvas->SortingOrder(), {}});
        Collect(canvas->GetGameObject(), *canvas, batches.size() - 1, batches);
    }
    std::stable_sort(batches.begin(), batches.end(),
                     [](const Batch& a, const Batch& b) { return a.sortingOrder < b.sortingOrder; });
    Painter painter(std::move(background));
    for (const auto& batch : batches)
        for (const Graphic* graphic : batch.graphics) DrawGraphic(painter, *graphic);
    return painter.Take();
}

bool CanvasSnapshot::WritePng(const SnapshotImage& image, const std::string& path, std::string& error) {
    if (!HoldsItsPixels(image)) {
        error = "the picture is empty or its pixels do not match its size";
        return false;
    }
    const PngBytes encoded = EncodePng(image);
    if (!encoded.data) {
        error = "the PNG encoder failed";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(encoded.data.get(), 1, encoded.size, file) == encoded.size;
    const int writeErrno = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = std::strerror(written ? errno : writeErrno);
        return false;
    }
    return true;
}

}  // namespace Engine::UI
