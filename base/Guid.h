#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Halvoran {

// The platform's 128-bit identifier: a 32-bit group, two 16-bit groups and eight bytes, in the
// platform's byte order (the three groups little-endian, then the bytes as they are).
class Guid {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    constexpr Guid() = default;
    explicit Guid(const Bytes& bytes) : bytes_(bytes) {}

    // The sixteen bytes in the platform's order: the layout stored data uses.
    const Bytes& ToByteArray() const { return bytes_; }
    bool IsEmpty() const { return *this == Guid(); }

    // "dddddddd-dddd-dddd-dddd-dddddddddddd", lowercase hexadecimal.
    std::string ToString() const;
    // The form above in either letter case, also inside braces or parentheses, or the 32 digits
    // alone; blanks around are allowed. TryParse gives none, Parse throws FormatException.
    static std::optional<Guid> TryParse(std::string_view text);
    static Guid Parse(std::string_view text);

    friend bool operator==(const Guid&, const Guid&) = default;

private:
    Bytes bytes_{};
};

}  // namespace Halvoran
