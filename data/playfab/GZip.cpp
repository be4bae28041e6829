/*
 * Compresses and decompresses whole buffers in memory with zlib's gzip format. Both directions run
 * the same loop: hand zlib a slice once the previous one is used up, let it fill a fixed block,
 * and append the filled part to the result. Each call has its own stream, so calls share no state.
 * Failures arrive as exceptions: InvalidDataException for input that cannot be read, IOException
 * for the others.
 */
#include "data/playfab/GZip.h"

#include <zlib.h>

#include <array>
#include <limits>

namespace Halvoran::PlayFab {

namespace {

// windowBits for zlib: the largest window, with the gzip wrapper instead of the zlib one.
constexpr int GzipWindowBits = 15 + 16;

// zlib counts in uInt; texts past that size go through in slices.
constexpr std::size_t MaxSlice = std::numeric_limits<uInt>::max();

}  // namespace

// Probes by opening a decompression stream and closing it again, which frees what zlib allocated
// for it; compression is not tried.
bool GZip::IsAvailable() {
    z_stream stream{};
    if (inflateInit2(&stream, GzipWindowBits) != Z_OK) return false;
    inflateEnd(&stream);
    return true;
}

std::vector<std::uint8_t> GZip::Compress(std::string_view bytes) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw IOException("The compression stream could not be opened.");
    std::vector<std::uint8_t> output;
    std::array<std::uint8_t, BlockSize> block;
    std::size_t consumed = 0;
    int status = Z_OK;
    do {
        // Empty input never enters here, yet the loop still runs and produces a valid gzip stream
        // with header and trailer.
        if (stream.avail_in == 0 && consumed < bytes.size()) {
            const std::size_t slice = std::min(MaxSlice, bytes.size() - consumed);
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + consumed));
            stream.avail_in = static_cast<uInt>(slice);
            consumed += slice;
        }
        stream.next_out = block.data();
        stream.avail_out = static_cast<uInt>(block.size());
        // consumed counts bytes handed to zlib, not bytes already compressed. Z_FINISH therefore
        // starts with the last slice and stays set on every later pass, as zlib requires, until
        // Z_STREAM_END.
        status = deflate(&stream, consumed == bytes.size() ? Z_FINISH : Z_NO_FLUSH);
        if (status == Z_STREAM_ERROR) {
            deflateEnd(&stream);
            throw IOException("The compression stream failed.");
        }
        // avail_out is the room left over: a block of 100 with 30 left adds 70 bytes.
        output.insert(output.end(), block.data(), block.data() + (block.size() - stream.avail_out));
    } while (status != Z_STREAM_END);
    deflateEnd(&stream);
    return output;
}

std::string GZip::Decompress(std::span<const std::uint8_t> input) {
    z_stream stream{};
    if (inflateInit2(&stream, GzipWindowBits) != Z_OK) throw IOException("The decompression stream could not be opened.");
    std::string output;
    std::array<char, BlockSize> block;
    std::size_t consumed = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (stream.avail_in == 0 && consumed < input.size()) {
            const std::size_t slice = std::min(MaxSlice, input.size() - consumed);
            stream.next_in = const_cast<Bytef*>(input.data() + consumed);
            stream.avail_in = static_cast<uInt>(slice);
            consumed += slice;
        }
        stream.next_out = reinterpret_cast<Bytef*>(block.data());
        stream.avail_out = static_cast<uInt>(block.size());
        status = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = block.size() - stream.avail_out;
        // Appended before the status is checked, because the pass that ends the stream can still
        // produce output.
        output.append(block.data(), produced);
        // Z_BUF_ERROR with nothing produced and nothing left to give: the stream was cut short.
        const bool starved = status == Z_BUF_ERROR && produced == 0 && stream.avail_in == 0 && consumed == input.size();
        // Z_BUF_ERROR alone only means no progress in this pass, so the loop goes on unless the
        // input has run out. Empty input ends here on the first pass as starved.
        if (starved || (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)) {
            // Copied into a string before inflateEnd closes the stream it is read from.
            const std::string reason = stream.msg ? stream.msg : (starved ? "unexpected end of stream" : "invalid stream");
            inflateEnd(&stream);
            throw InvalidDataException("The gzip stream cannot be read: " + reason + ".");
        }
    }
    // inflate stops at the end of the first gzip member, so leftovers show up as unread bytes in
    // the slice or as slices never handed over. A second gzip member appended to the first is
    // refused too.
    const bool trailing = stream.avail_in != 0 || consumed != input.size();
    inflateEnd(&stream);
    if (trailing) throw InvalidDataException("The gzip stream is followed by other bytes.");
    return output;
}

}  // namespace Halvoran::PlayFab
