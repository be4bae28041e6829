#pragma once

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/ExceptionTypes.h"

// The digits of one number on their way to text, shared by the standard formats
// (NumberFormatter.cpp) and the custom patterns (CustomNumberFormat.cpp). Defined here, inline:
// every number written takes this path, and out of line a formatted log line took 4% longer.
namespace Halvoran::Text::Internal {

// Translations are format strings, so a precision is data: a bound keeps "{0:D999999999}" from
// asking for a gigabyte of zeros.
inline constexpr int kMaxPrecision = 99;
inline constexpr int kGroupSize = 3;

[[noreturn]] inline void ThrowBadSpecifier() { throw FormatException("Format specifier was invalid."); }

// Collects the characters of one number on the stack and hands them to the string in one
// append: numbers are written a character at a time, and the logger writes many of them.
class TextBuffer {
public:
    explicit TextBuffer(std::string& target) : target_(target) {}
    TextBuffer(const TextBuffer&) = delete;
    TextBuffer& operator=(const TextBuffer&) = delete;
    ~TextBuffer() { Flush(); }

    void Put(char c) {
        if (length_ == buffer_.size()) Flush();
        buffer_[length_++] = c;
    }
    void Put(std::string_view text) {
        for (char c : text) Put(c);
    }
    void Put(std::size_t count, char c) {
        for (; count > 0; --count) Put(c);
    }
    void PutDigits(std::uint64_t value, int minDigits) {
        char text[24];
        auto result = std::to_chars(text, text + sizeof text, value);
        auto length = static_cast<int>(result.ptr - text);
        if (minDigits > length) Put(static_cast<std::size_t>(minDigits - length), '0');
        Put(std::string_view(text, static_cast<std::size_t>(length)));
    }
    std::size_t Size() const { return target_.size() + length_; }
    void Insert(std::size_t position, char c) {
        Flush();
        target_.insert(position, 1, c);
    }

private:
    void Flush() {
        target_.append(buffer_.data(), length_);
        length_ = 0;
    }

    std::string& target_;
    std::array<char, 128> buffer_;
    std::size_t length_ = 0;
};

// A decimal number as digits and a scale: value = 0.d1d2d3... x 10^scale. Zero has no digits.
struct NumberBuffer {
    // Left uninitialised: only the first count digits are ever read.
    std::array<char, 1100> digits;
    int count = 0;
    int scale = 0;
    bool negative = false;
    bool floating = false;
    // The digits are the value itself, not a rounded conversion of it: integers, and floating
    // point whose cut could fall on a tie. Only then may a later cut round, half away from zero.
    bool exact = true;
    double magnitude = 0.0;  // floating point: the value, for a late load of its exact digits

    char At(int i) const { return i >= 0 && i < count ? digits[static_cast<std::size_t>(i)] : '\0'; }
};

// Reads digits in order, '0' past the last: the writers pad with zeros this way. Keeps its own
// copy of the count, which character stores into the output would otherwise reload.
class DigitReader {
public:
    explicit DigitReader(const NumberBuffer& number) : digits_(number.digits.data()), count_(number.count) {}
    bool HasMore() const { return index_ < count_; }
    char Next() { return index_ < count_ ? digits_[index_++] : '0'; }

private:
    const char* digits_;
    int count_;
    int index_ = 0;
};

// How a floating-point value is converted to digits: the shortest that reads back, a number of
// significant digits, or a number of decimal places.
enum class DigitMode { Shortest, Significant, Fractional };

// Reads the text of std::to_chars ("1.2345e+02", "0.00123", "120") into the buffer.
inline void LoadConverted(NumberBuffer& number, const char* first, const char* last) {
    // Counts stay in locals: stores through char pointers would make the compiler reload them.
    int integerDigits = -1;
    int exponent = 0;
    int total = 0;
    int leadingZeros = 0;
    int count = 0;
    char* digits = number.digits.data();
    for (const char* p = first; p < last; ++p) {
        char c = *p;
        if (c == '.') {
            integerDigits = total;
        } else if (c == 'e') {
            std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), last, exponent);
            break;
        } else {
            ++total;
            if (count == 0 && c == '0')
                ++leadingZeros;
            else
                digits[count++] = c;
        }
    }
    // Without a point every digit is an integer digit ("5e-01", "120").
    if (integerDigits < 0) integerDigits = total;
    while (count > 0 && digits[count - 1] == '0') --count;
    number.count = count;
    number.scale = count == 0 ? 0 : integerDigits - leadingZeros + exponent;
}

// Decimal places of the exact binary value: m * 2^-k with m odd has exactly k of them, the last
// one always a 5. A value with them all whole (k <= 0) gives 0.
inline int ExactFractionDigits(double magnitude) {
    int exponent = 0;
    double mantissa = std::frexp(magnitude, &exponent);
    auto bits = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
    int lowest = exponent - 53 + std::countr_zero(bits);
    return lowest < 0 ? -lowest : 0;
}

// Whether a cut at `precision` significant digits can fall on an exact half: the exact value then
// has precision + 1 of them. `scale` is that of the correctly rounded digits, one above the exact
// scale when the rounding carried, so both are tried.
inline bool MayTieAtSignificant(double magnitude, int precision, int scale) {
    int fractionDigits = ExactFractionDigits(magnitude);
    if (fractionDigits == 0) return scale > precision;
    return fractionDigits == precision - scale + 1 || fractionDigits == precision - scale + 2;
}

inline void LoadUnsigned(NumberBuffer& number, std::uint64_t value) {
    if (value == 0) {
        number.count = 0;
        number.scale = 0;
        return;
    }
    auto result = std::to_chars(number.digits.data(), number.digits.data() + 24, value);
    number.count = static_cast<int>(result.ptr - number.digits.data());
    number.scale = number.count;
}

// Every digit of the value; the conversion needs no rounding at its own exact length.
inline void LoadExact(NumberBuffer& number, double magnitude) {
    std::array<char, 1200> text;  // 309 integer digits or 1074 decimal places, never both
    auto result = std::to_chars(text.data(), text.data() + text.size(), magnitude, std::chars_format::fixed,
                                ExactFractionDigits(magnitude));
    LoadConverted(number, text.data(), result.ptr);
    number.exact = true;
}

// The conversion rounds an exact half to even; every format here rounds it away from zero, so a
// cut that may fall on a half works on all the digits of the value and rounds later.
inline void LoadFloating(NumberBuffer& number, double value, float single, bool isSingle, DigitMode mode,
                         int precision) {
    std::array<char, 1200> text;  // uninitialised: to_chars writes what is read
    char* first = text.data();
    char* last = text.data() + text.size();
    double magnitude = std::fabs(value);
    std::to_chars_result result{};
    number.exact = false;
    switch (mode) {
        case DigitMode::Shortest:
            result = isSingle ? std::to_chars(first, last, std::fabs(single), std::chars_format::scientific)
                              : std::to_chars(first, last, magnitude, std::chars_format::scientific);
            break;
        case DigitMode::Significant:
            result = std::to_chars(first, last, magnitude, std::chars_format::scientific, precision - 1);
            LoadConverted(number, first, result.ptr);
            if (MayTieAtSignificant(magnitude, precision, number.scale)) LoadExact(number, magnitude);
            return;
        case DigitMode::Fractional:
            if (ExactFractionDigits(magnitude) == precision + 1) {
                LoadExact(number, magnitude);
                return;
            }
            result = std::to_chars(first, last, magnitude, std::chars_format::fixed, precision);
            break;
    }
    LoadConverted(number, first, result.ptr);
}

// Half away from zero. Standard formats convert to the digits they keep, so only exact digits
// are cut here; custom patterns cut their rounded digits where no half can hide.
inline void RoundNumber(NumberBuffer& number, int pos) {
    int i = 0;
    while (i < pos && i < number.count) ++i;
    if (i == pos && i < number.count && number.digits[static_cast<std::size_t>(i)] >= '5') {
        while (i > 0 && number.digits[static_cast<std::size_t>(i - 1)] == '9') --i;
        if (i > 0) {
            ++number.digits[static_cast<std::size_t>(i - 1)];
        } else {
            ++number.scale;
            number.digits[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && number.digits[static_cast<std::size_t>(i - 1)] == '0') --i;
    }
    if (i == 0) {
        // Integers have no negative zero; floating point keeps its sign ("-0.00").
        if (!number.floating) number.negative = false;
        number.scale = 0;
    }
    number.count = i;
}

inline void FormatExponent(TextBuffer& out, int value, char expChar, int minDigits, bool positiveSign) {
    out.Put(expChar);
    if (value < 0) {
        out.Put('-');
        value = -value;
    } else if (positiveSign) {
        out.Put('+');
    }
    out.PutDigits(static_cast<std::uint64_t>(value), minDigits);
}

}  // namespace Halvoran::Text::Internal
