#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace Halvoran::Text {

// One argument of a composite format ("{0}", "{0:N0}", "{1,-5:x4}"). Holds a copy of the value
// so that formatting can be deferred (the logger composes lazily). Types that are not numbers,
// text or flags take part through a ToString member: ToString(std::string_view format) when
// they understand format items (date-times, time spans), else ToString().
class FormatArg {
public:
    struct Null {};
    using Custom = std::function<std::string(std::string_view format)>;
    using Value = std::variant<Null, bool, std::int64_t, std::uint64_t, double, std::string, Custom>;

    FormatArg() : value_(Null{}) {}
    FormatArg(std::nullptr_t) : value_(Null{}) {}
    FormatArg(bool v) : value_(v) {}
    FormatArg(char v) : value_(std::string(1, v)) {}
    template <std::signed_integral T>
        requires(!std::same_as<T, char> && !std::same_as<T, bool>)
    FormatArg(T v) : value_(static_cast<std::int64_t>(v)), integerBytes_(sizeof(T)) {}
    template <std::unsigned_integral T>
        requires(!std::same_as<T, bool>)
    FormatArg(T v) : value_(static_cast<std::uint64_t>(v)), integerBytes_(sizeof(T)) {}
    FormatArg(float v) : value_(static_cast<double>(v)), isSingle_(true) {}
    FormatArg(double v) : value_(v) {}
    FormatArg(const char* v) : value_(v ? Value(std::string(v)) : Value(Null{})) {}
    FormatArg(std::string v) : value_(std::move(v)) {}
    FormatArg(std::string_view v) : value_(std::string(v)) {}
    template <typename E>
        requires std::is_enum_v<E>
    FormatArg(E v) : value_(static_cast<std::int64_t>(v)), integerBytes_(sizeof(E)) {}
    template <typename T>
        requires requires(const T& t, std::string_view f) {
            { t.ToString(f) } -> std::convertible_to<std::string>;
        }
    FormatArg(const T& v) : value_(Custom([v](std::string_view f) { return std::string(v.ToString(f)); })) {}
    template <typename T>
        requires(requires(const T& t) {
                    { t.ToString() } -> std::convertible_to<std::string>;
                } && !requires(const T& t, std::string_view f) { t.ToString(f); })
    FormatArg(const T& v) : value_(Custom([v](std::string_view) { return std::string(v.ToString()); })) {}
    // Shared objects format as their pointee; a null pointer formats as empty text.
    template <typename T>
    FormatArg(const std::shared_ptr<T>& p) : FormatArg(p ? FormatArg(*p) : FormatArg()) {}

    const Value& Get() const { return value_; }
    // True for values that came from a 32-bit float (their default text has fewer digits).
    bool IsSingle() const { return isSingle_; }
    // Width in bytes of the integer type the value came from: hexadecimal text of a negative
    // number is its two's complement at that width ("{0:x}" of -1 as int is "ffffffff").
    int IntegerBytes() const { return integerBytes_; }

private:
    Value value_;
    bool isSingle_ = false;
    int integerBytes_ = 8;
};

// Composite formatting with the invariant culture: indexed items "{index[,alignment][:format]}",
// "{{" and "}}" for literal braces. Standard numeric formats (D, N, F, X, x, G, E, P, C, R with
// optional precision) and custom numeric patterns apply to numbers; date-times and time spans
// take their own formats. Malformed format text or an index past the arguments throws
// FormatException. Never printf-style: the text is data, not code.
std::string Format(std::string_view format, const std::vector<FormatArg>& args);

namespace Detail {
std::string FormatList(std::string_view format, std::span<const FormatArg> args);
}  // namespace Detail

// The arguments stay on the stack: a text short enough for the string's own buffer is made
// without touching the heap.
template <typename... Args>
std::string FormatWith(std::string_view format, Args&&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(std::forward<Args>(args))...};
    return Detail::FormatList(format, list);
}

// Default (format-less) text of one value: what "{0}" writes.
std::string ToInvariantString(const FormatArg& arg);

}  // namespace Halvoran::Text
