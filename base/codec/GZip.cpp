/*
 * Compresses and inflates whole gzip streams in memory by running zlib over a fixed-size block and
 * appending what each pass produced. Feed supplies the input in both directions, and its consumed
 * count together with avail_in tells when the input has run out. Decompress and TryDecompress
 * share Inflate and differ in what they do with its error text. An opened z_stream has to be ended
 * by hand, as zlib's struct has no destructor.
 */
#include "base/codec/GZip.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace Halvoran::Codec {

namespace {

// windowBits for zlib: the largest window, with the gzip wrapper instead of the zlib one.
constexpr int GzipWindowBits = 15 + 16;
// deflateInit2 has no default for this argument; 8 is zlib's own default.
constexpr int DefaultMemoryLevel = 8;

// zlib counts in uInt; inputs past that size go in slices.
constexpr std::size_t MaxSlice = std::numeric_limits<uInt>::max();

// Hands the stream its next slice of the input once it has taken the last one.
template <typename Byte>
void Feed(z_stream& stream, const Byte* data, std::size_t size, std::size_t& consumed) {
    // Input still unread must be used up first, as a new slice would overwrite next_in. The count
    // covers bytes handed over, not bytes zlib has read.
    if (stream.avail_in != 0 || consumed == size) return;
    const std::size_t slice = std::min(MaxSlice, size - consumed);
    // zlib may declare next_in without const, but it does not write to the input.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<Byte*>(data + consumed));
    stream.avail_in = static_cast<uInt>(slice);
    consumed += slice;
}

// The text of one whole stream; none, with the reason in `error`, where Decompress refuses it.
std::optional<std::string> Inflate(std::span<const std::uint8_t> input, std::size_t maxSize, std::string& error) {
    z_stream stream{};
    if (inflateInit2(&stream, GzipWindowBits) != Z_OK) {
        error = "The decompression stream could not be opened.";
        return std::nullopt;
    }
    std::string output;
    std::array<char, GZip::BlockSize> block;
    std::size_t consumed = 0;
    int status = Z_OK;
    while (error.empty() && status != Z_STREAM_END) {
        Feed(stream, input.data(), input.size(), consumed);
        stream.next_out = reinterpret_cast<Bytef*>(block.data());
        stream.avail_out = static_cast<uInt>(block.size());
        status = inflate(&stream, Z_NO_FLUSH);
        // The output never grows past maxSize, so the subtraction below cannot wrap. With maxSize
        // 5000 and 4096 bytes kept, a block of 905 bytes is refused before it is appended.
        const std::size_t produced = block.size() - stream.avail_out;
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
            error = std::string("The gzip stream cannot be read: ") + (stream.msg ? stream.msg : "invalid stream") + ".";
        else if (produced > maxSize - output.size())
            error = "The gzip stream inflates to more than " + std::to_string(maxSize) + " bytes.";
        // No progress with all input given: the stream ends before its end.
        else if (status == Z_BUF_ERROR && stream.avail_in == 0 && consumed == input.size())
            error = "The gzip stream cannot be read: unexpected end of stream.";
        else
            output.append(block.data(), produced);
    }
    // zlib stops at the end of the first stream; what it left in avail_in, or was never fed, comes
    // after that end.
    if (error.empty() && (stream.avail_in != 0 || consumed != input.size()))
        error = "The gzip stream is followed by other bytes.";
    inflateEnd(&stream);
    if (!error.empty()) return std::nullopt;
    return output;
}

}  // namespace

bool GZip::IsAvailable() {
    z_stream stream{};
    if (inflateInit2(&stream, GzipWindowBits) != Z_OK) return false;
    inflateEnd(&stream);
    return true;
}

std::vector<std::uint8_t> GZip::Compress(std::string_view bytes) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GzipWindowBits, DefaultMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        throw IOException("The compression stream could not be opened.");
    std::vector<std::uint8_t> output;
    std::array<std::uint8_t, BlockSize> block;
    std::size_t consumed = 0;
    int status = Z_OK;
    do {
        Feed(stream, bytes.data(), bytes.size(), consumed);
        stream.next_out = block.data();
        stream.avail_out = static_cast<uInt>(block.size());
        // Z_FINISH may be given only once the last slice is handed over, and then on each pass
        // until Z_STREAM_END. Empty input starts with it and still gives a whole stream.
        status = deflate(&stream, consumed == bytes.size() ? Z_FINISH : Z_NO_FLUSH);
        if (status == Z_STREAM_ERROR) {
            deflateEnd(&stream);
            throw IOException("The compression stream failed.");
        }
        output.insert(output.end(), block.data(), block.data() + (block.size() - stream.avail_out));
    } while (status != Z_STREAM_END);
    deflateEnd(&stream);
    return output;
}

std::string GZip::Decompress(std::span<const std::uint8_t> stream, std::size_t maxSize) {
    // Inflate fills in the error whenever it returns none, so the exception has a reason to show.
    std::string error;
    auto text = Inflate(stream, maxSize, error);
    if (!text) throw InvalidDataException(std::move(error));
    return std::move(*text);
}

std::optional<std::string> GZip::TryDecompress(std::span<const std::uint8_t> stream, std::size_t maxSize) {
    std::string error;
    return Inflate(stream, maxSize, error);
}

}  // namespace Halvoran::Codec
