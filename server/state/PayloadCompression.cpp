/*
 * Turns text into base64 of its gzip form and back, so that a compressed payload can travel as
 * plain text. Compress runs Gzip and then Base64Encode; Decompress runs the reverse steps and caps
 * the size of the result. The two directions report trouble differently: compressing throws, while
 * decoding returns nothing for input that is malformed, cut short or too large.
 */
#include "server/state/PayloadCompression.h"

#include <zlib.h>

#include <array>
#include <limits>
#include <stdexcept>

namespace Server::PayloadCompression {

namespace {

// windowBits for zlib: the largest window, with the gzip wrapper instead of the zlib one.
constexpr int GzipWindowBits = 15 + 16;
// Output is collected in pieces of this size; it limits one pass of the loops, not the payload.
constexpr std::size_t BlockSize = 4096;

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives the 6-bit value of a base64 character: 'A' is 0, 'a' is 26, '0' is 52. Anything else, '='
// included, gives -1, so the decoder has to deal with padding first.
int SextetOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::vector<std::uint8_t> Gzip(std::string_view text) {
    // zlib counts its input in a uInt, and the cast below would silently cut a longer size.
    if (text.size() > std::numeric_limits<uInt>::max()) throw std::length_error("The payload is too large to compress.");
    // Zeroing leaves the allocator fields null, which makes zlib use its default ones.
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("The compression stream could not be opened.");
    // zlib declares next_in without const but does not write through it, so the cast leaves the
    // caller's text unchanged.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    std::vector<std::uint8_t> output;
    std::array<std::uint8_t, BlockSize> block;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        stream.next_out = block.data();
        stream.avail_out = static_cast<uInt>(block.size());
        // All input is handed over at once, so Z_FINISH is right from the first call. While a full
        // block stops it short of the end, the loop calls again with an empty block until
        // Z_STREAM_END.
        status = deflate(&stream, Z_FINISH);
        if (status == Z_STREAM_ERROR) {
            deflateEnd(&stream);
            throw std::runtime_error("The compression stream failed.");
        }
        // Only the filled part is kept: with 1000 bytes of the block left over, 3096 are appended.
        output.insert(output.end(), block.data(), block.data() + (block.size() - stream.avail_out));
    }
    deflateEnd(&stream);
    return output;
}

std::optional<std::string> Gunzip(const std::vector<std::uint8_t>& input, std::size_t maxSize) {
    if (input.size() > std::numeric_limits<uInt>::max()) return std::nullopt;
    z_stream stream{};
    if (inflateInit2(&stream, GzipWindowBits) != Z_OK) return std::nullopt;
    stream.next_in = const_cast<Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    std::string output;
    std::array<char, BlockSize> block;
    int status = Z_OK;
    bool tooLarge = false;
    while (status != Z_STREAM_END) {
        stream.next_out = reinterpret_cast<Bytef*>(block.data());
        stream.avail_out = static_cast<uInt>(block.size());
        status = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = block.size() - stream.avail_out;
        if (status != Z_OK && status != Z_STREAM_END) break;
        // No output and no input left means the data stops before the end of the stream, so
        // waiting for more would be pointless.
        if (produced == 0 && status == Z_OK && stream.avail_in == 0) break;
        // Tested before appending, so the output does not grow past maxSize however far the input
        // would expand. With a limit of 5000, a first full block of 4096 is kept and a second one
        // stops the loop; exactly 5000 bytes pass.
        if (output.size() + produced > maxSize) {
            tooLarge = true;
            break;
        }
        output.append(block.data(), produced);
    }
    // The stream must have reached its end and used up the input; bytes after it, even a second
    // gzip member, refuse the whole.
    const bool whole = !tooLarge && status == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!whole) return std::nullopt;
    return output;
}

std::string Base64Encode(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    // Each started group of 3 bytes takes 4 characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for an input of 0 or 1 bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        // The bytes of "Man" make 0x4D616E, which splits into 19, 22, 5 and 46, giving "TWFu".
        const std::uint32_t n = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        text += Alphabet[(n >> 18) & 63];
        text += Alphabet[(n >> 12) & 63];
        text += Alphabet[(n >> 6) & 63];
        text += Alphabet[n & 63];
    }
    const std::size_t rest = bytes.size() - i;
    // A remainder is filled up with zero bits and padded to four characters: "M" gives "TQ==" and
    // "Ma" gives "TWE=".
    if (rest == 1) {
        const std::uint32_t n = std::uint32_t{bytes[i]} << 16;
        text += Alphabet[(n >> 18) & 63];
        text += Alphabet[(n >> 12) & 63];
        text += "==";
    } else if (rest == 2) {
        const std::uint32_t n = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8);
        text += Alphabet[(n >> 18) & 63];
        text += Alphabet[(n >> 12) & 63];
        text += Alphabet[(n >> 6) & 63];
        text += '=';
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
    // Padding is required, so a length that is not a multiple of 4 is refused; an empty text
    // decodes to no bytes.
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int sextets[4];
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // Padding counts only in the third and fourth place of the last group. Elsewhere '='
            // falls through to SextetOf and is refused as an unknown character.
            if (c == '=' && last && k >= 2) {
                ++padding;
                sextets[k] = 0;
                continue;
            }
            if (padding > 0) return std::nullopt;  // a character after padding
            sextets[k] = SextetOf(c);
            if (sextets[k] < 0) return std::nullopt;
        }
        const std::uint32_t n = (static_cast<std::uint32_t>(sextets[0]) << 18) |
                                (static_cast<std::uint32_t>(sextets[1]) << 12) |
                                (static_cast<std::uint32_t>(sextets[2]) << 6) | static_cast<std::uint32_t>(sextets[3]);
        // Each padding character takes away one byte: "TQ==" has two, so only 0x4D is kept.
        bytes.push_back(static_cast<std::uint8_t>(n >> 16));
        if (padding < 2) bytes.push_back(static_cast<std::uint8_t>(n >> 8));
        if (padding < 1) bytes.push_back(static_cast<std::uint8_t>(n));
    }
    return bytes;
}

std::string Compress(std::string_view text) { return Base64Encode(Gzip(text)); }

// The limit applies to the unpacked text in bytes, not to the base64 text passed in.
std::optional<std::string> Decompress(std::string_view compressed, std::size_t maxSize) {
    const auto bytes = Base64Decode(compressed);
    if (!bytes) return std::nullopt;
    return Gunzip(*bytes, maxSize);
}

}  // namespace Server::PayloadCompression
