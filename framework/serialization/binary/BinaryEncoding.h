#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Halvoran::Serialization::Binary {

using Bytes = std::vector<std::uint8_t>;

// The primitive encodings of the binary stream; every multi-byte integer is little-endian.
class ByteWriter {
public:
    explicit ByteWriter(Bytes& out) : out_(out) {}

    void Byte(std::uint8_t value) { out_.push_back(value); }
    void Raw(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out_.insert(out_.end(), bytes, bytes + size);
    }
    template <typename T>
    void LittleEndian(T value) {
        static_assert(std::is_trivially_copyable_v<T>);
        std::uint8_t bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        if constexpr (std::endian::native == std::endian::big) {
            for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
        }
        Raw(bytes, sizeof(T));
    }
    // A size byte, then the value in as few bytes as it needs: 0 -> nothing, 1..255 -> one
    // unsigned byte, other values that fit 16 bits -> two, the rest -> four.
    void CompactNumber(std::int32_t value);
    // Seven bits per byte, least significant group first, the high bit set on all but the last.
    void VariableLength(std::uint32_t value);
    // 0 for none or empty; else 1, the UTF-8 byte count (variable length), the bytes.
    void CompactString(std::string_view text);
    // The UTF-8 byte count (variable length), then the bytes.
    void LengthPrefixedText(std::string_view text);

private:
    Bytes& out_;
};

// Reads the same encodings; running past the end or a malformed number is a FormatException.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::size_t Remaining() const { return size_ - position_; }
    std::uint8_t Byte();
    void Raw(void* target, std::size_t size);
    template <typename T>
    T LittleEndian() {
        static_assert(std::is_trivially_copyable_v<T>);
        std::uint8_t bytes[sizeof(T)];
        Raw(bytes, sizeof(T));
        if constexpr (std::endian::native == std::endian::big) {
            for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
        }
        T value;
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }
    std::int32_t CompactNumber();
    // A compact number that counts or indexes something: negative is malformed.
    std::size_t CompactCount();
    std::uint32_t VariableLength();
    std::string CompactString();
    std::string LengthPrefixedText();

private:
    std::string Text(std::size_t size);

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

}  // namespace Halvoran::Serialization::Binary
