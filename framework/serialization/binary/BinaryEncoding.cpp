/*
 * Turns numbers and texts into the stream's compact forms and back, with a reader method to mirror
 * each writer method. The writer appends to a buffer owned by its caller. The reader moves a
 * position through memory it does not own, and its reads all come down to Byte, Raw or Text, which
 * check the remaining size before they advance.
 */
#include "framework/serialization/binary/BinaryEncoding.h"

#include <limits>

#include "base/ExceptionTypes.h"
#include "base/text/Format.h"

namespace Halvoran::Serialization::Binary {

// The size byte tells the reader how to widen the value. 255 becomes 01 FF, 256 becomes 02 00 01,
// -1 becomes 02 FF FF and 40000 becomes 04 40 9C 00 00. Negative numbers never take the one-byte
// form, which is read as unsigned.
void ByteWriter::CompactNumber(std::int32_t value) {
    if (value == 0) {
        Byte(0);
    } else if (value > 0 && value <= 255) {
        Byte(1);
        Byte(static_cast<std::uint8_t>(value));
    } else if (value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max()) {
        Byte(2);
        LittleEndian(static_cast<std::int16_t>(value));
    } else {
        Byte(4);
        LittleEndian(value);
    }
}

// 300 gives AC 02: its low seven bits, 2C, go out with the high bit set, then the remaining 2.
void ByteWriter::VariableLength(std::uint32_t value) {
    while (value >= 0x80) {
        Byte(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    Byte(static_cast<std::uint8_t>(value));
}

void ByteWriter::CompactString(std::string_view text) {
    if (text.empty()) {
        Byte(0);
        return;
    }
    Byte(1);
    LengthPrefixedText(text);
}

void ByteWriter::LengthPrefixedText(std::string_view text) {
    // Checked before the cast below, which would silently cut a larger size down to 32 bits.
    if (text.size() > std::numeric_limits<std::int32_t>::max()) {
        throw ArgumentOutOfRangeException("text", "A text of more than 2147483647 bytes cannot be stored.");
    }
    VariableLength(static_cast<std::uint32_t>(text.size()));
    Raw(text.data(), text.size());
}

std::uint8_t ByteReader::Byte() {
    if (position_ >= size_) throw FormatException("The binary data ends unexpectedly.");
    return data_[position_++];
}

void ByteReader::Raw(void* target, std::size_t size) {
    // Comparing with what remains avoids a sum of position and size that could wrap around. A
    // failed read leaves the position where it was.
    if (size > Remaining()) throw FormatException("The binary data ends unexpectedly.");
    std::memcpy(target, data_ + position_, size);
    position_ += size;
}

std::int32_t ByteReader::CompactNumber() {
    const std::uint8_t size = Byte();
    switch (size) {
        case 0:
            return 0;
        case 1:
            return Byte();
        case 2:
            // The signed type restores negative numbers: FF FF comes back as -1.
            return LittleEndian<std::int16_t>();
        case 4:
            return LittleEndian<std::int32_t>();
        default:
            throw FormatException(Text::FormatWith("The binary data holds a number of invalid size {0}.", size));
    }
}

std::size_t ByteReader::CompactCount() {
    const std::int32_t value = CompactNumber();
    if (value < 0) throw FormatException(Text::FormatWith("The binary data holds a negative count {0}.", value));
    return static_cast<std::size_t>(value);
}

std::uint32_t ByteReader::VariableLength() {
    std::uint32_t value = 0;
    // Five groups, at shifts 0 to 28, cover 32 bits; if the fifth byte still has its high bit set,
    // the loop ends and the length is refused.
    for (int shift = 0; shift < 35; shift += 7) {
        const std::uint8_t next = Byte();
        value |= static_cast<std::uint32_t>(next & 0x7F) << shift;
        if ((next & 0x80) == 0) return value;
    }
    throw FormatException("The binary data holds a malformed length.");
}

std::string ByteReader::CompactString() {
    const std::uint8_t present = Byte();
    if (present == 0) return {};
    if (present != 1) throw FormatException("The binary data holds a malformed text.");
    return LengthPrefixedText();
}

std::string ByteReader::LengthPrefixedText() { return Text(VariableLength()); }

std::string ByteReader::Text(std::size_t size) {
    // Tested before the string is built, so a length beyond the data throws without allocating
    // room for it.
    if (size > Remaining()) throw FormatException("The binary data ends unexpectedly.");
    std::string text(reinterpret_cast<const char*>(data_ + position_), size);
    position_ += size;
    return text;
}

}  // namespace Halvoran::Serialization::Binary
