/*
 * Runs texts through gzip compression and back, and checks which streams the decompressor refuses.
 * The caller gives Decompress a bound on the inflated size; a text exactly that long still passes,
 * one byte more does not. The refusal cases are cut, damaged or extended copies of one stream
 * built at start-up, and each must fail with its own reason.
 */
#include "base/codec/GZip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "support/CaseNames.h"

namespace Halvoran::Codec {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Bytes that deflate cannot shrink, so the stream spans many blocks both ways.
std::string Noise(std::size_t length) {
    // The fixed seed gives the same bytes on each run, as the standard defines this generator's
    // output.
    std::mt19937 random(11);
    std::string bytes(length, '\0');
    for (auto& byte : bytes) byte = static_cast<char>(random() & 0xFF);
    return bytes;
}

// Near-identical records, so the text compresses well, with two-byte UTF-8 letters among them.
std::string Records(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "{\"key\":" + std::to_string(i) + ",\"name\":\"\xc3\xa9t\xc3\xa9\"},";
    return text;
}

struct GZipCase {
    std::string name;
    std::string plain;
};

class GZipRoundTripTest : public ::testing::TestWithParam<GZipCase> {};

// For the empty text the bound is 0, which must still be accepted.
TEST_P(GZipRoundTripTest, InflatesBackToTheSameBytesWithinAnExactBound) {
    const std::string& plain = GetParam().plain;
    const Bytes stream = GZip::Compress(plain);
    // A gzip member has at least ten bytes of header and eight of trailer.
    ASSERT_GE(stream.size(), 18u) << "header and trailer at the least";
    EXPECT_EQ(stream[0], 0x1F);
    EXPECT_EQ(stream[1], 0x8B) << "a gzip member, not a zlib stream";
    EXPECT_EQ(GZip::Decompress(stream, plain.size()), plain);
    EXPECT_EQ(GZip::TryDecompress(stream, plain.size()), plain);
}

INSTANTIATE_TEST_SUITE_P(Texts, GZipRoundTripTest,
                         ::testing::Values(GZipCase{"empty", ""}, GZipCase{"a short answer", "TRUE"},
                                           GZipCase{"a zero byte", std::string("a\0b", 3)},
                                           GZipCase{"records of many blocks", Records(20000)},
                                           GZipCase{"incompressible bytes", Noise(100000)}),
                         TestSupport::NameField());

TEST(GZipTest, TheDecompressorIsAvailable) { EXPECT_TRUE(GZip::IsAvailable()); }

// Variables at this level are initialised in the order written, so Plain has to stand before
// Stream, which compresses it.
const std::string Plain = Records(2000);
const Bytes Stream = GZip::Compress(Plain);

// Takes the first keep bytes of Stream and adds the given ones. keep must not exceed the length of
// Stream.
Bytes Edited(std::size_t keep, const Bytes& appended = {}) {
    Bytes bytes(Stream.begin(), Stream.begin() + static_cast<std::ptrdiff_t>(keep));
    bytes.insert(bytes.end(), appended.begin(), appended.end());
    return bytes;
}

Bytes Flipped(std::size_t at) {
    Bytes bytes = Stream;
    // Exclusive-or with a nonzero value is certain to change the byte.
    bytes[at] ^= 0x55;
    return bytes;
}

struct GZipRefusal {
    std::string name;
    Bytes stream;
    std::size_t maxSize;
    std::string reason;  // what the error says
};

class GZipRefusalTest : public ::testing::TestWithParam<GZipRefusal> {};

TEST_P(GZipRefusalTest, IsNotInflated) {
    const GZipRefusal& c = GetParam();
    EXPECT_FALSE(GZip::TryDecompress(c.stream, c.maxSize));
    try {
        GZip::Decompress(c.stream, c.maxSize);
        // Reached only if nothing was thrown; without it a stream that inflates would pass.
        ADD_FAILURE() << "no error";
    } catch (const InvalidDataException& error) {
        EXPECT_NE(error.Message().find(c.reason), std::string::npos) << error.Message();
        EXPECT_EQ(error.TypeName(), "System.IO.InvalidDataException");
    }
}

// The trailer is a four-byte check sum followed by a four-byte length. Cutting four bytes
// therefore removes just the length, and flipping the byte six from the end hits the check sum. A
// second stream counts as foreign bytes here, although gzip itself allows members to be joined.
INSTANTIATE_TEST_SUITE_P(
    Streams, GZipRefusalTest,
    ::testing::Values(
        GZipRefusal{"nothing", {}, 1 << 20, "unexpected end of stream"},
        GZipRefusal{"not gzip", Bytes{'n', 'o', 't', ' ', 'g', 'z', 'i', 'p'}, 1 << 20, "incorrect header check"},
        GZipRefusal{"only the header", Edited(10), 1 << 20, "unexpected end of stream"},
        GZipRefusal{"cut inside the data", Edited(Stream.size() / 2), 1 << 20, "unexpected end of stream"},
        GZipRefusal{"cut inside the trailer", Edited(Stream.size() - 4), 1 << 20, "unexpected end of stream"},
        GZipRefusal{"a damaged check sum", Flipped(Stream.size() - 6), 1 << 20, "incorrect data check"},
        GZipRefusal{"followed by a zero byte", Edited(Stream.size(), {0}), 1 << 20, "followed by other bytes"},
        GZipRefusal{"followed by a second stream", Edited(Stream.size(), GZip::Compress("x")), 1 << 20,
                    "followed by other bytes"},
        GZipRefusal{"one byte past the bound", Stream, Plain.size() - 1, "more than"},
        GZipRefusal{"a bound of nothing", Stream, 0, "more than 0 bytes"}),
    TestSupport::NameField());

}  // namespace
}  // namespace Halvoran::Codec
