/*
 * Expands composite format text in one pass from left to right: literal runs are copied, and an
 * item such as {0,-5:N0} is parsed, checked against the argument count and replaced by its
 * argument's text. Numbers go through NumberFormatter, other values are written directly or by
 * their own callback. An item's text is appended to the result first and padded there, since its
 * length is known only then. Malformed text throws part way, and the partly built local string is
 * dropped.
 */
#include "base/text/Format.h"

#include "base/ExceptionTypes.h"
#include "base/text/FormatPattern.h"
#include "base/text/InvariantCulture.h"
#include "base/text/NumberFormatter.h"
#include "base/text/Utf16.h"

namespace Halvoran::Text {
namespace {

// Indexes and alignments from data are bounded so that a broken translation cannot ask for a
// million-character pad.
constexpr std::size_t kIndexLimit = 1'000'000;
constexpr std::size_t kWidthLimit = 1'000'000;

[[noreturn]] void ThrowIndexOutOfRange() {
    throw FormatException(
        "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
}

// Dispatches on the type held by the argument. Null writes nothing, so "{0}" of it is empty text,
// which AppendFormat still pads to a requested width.
void AppendArg(std::string& out, const FormatArg& arg, std::string_view format) {
    struct Visitor {
        std::string& out;
        const FormatArg& arg;
        std::string_view format;
        void operator()(FormatArg::Null) const {}
        void operator()(bool v) const { out += v ? "True" : "False"; }
        void operator()(std::int64_t v) const { NumberFormatter::AppendInt64(out, v, format, arg.IntegerBytes()); }
        void operator()(std::uint64_t v) const { NumberFormatter::AppendUInt64(out, v, format); }
        void operator()(double v) const {
            // The value was widened from a float, which loses nothing, so the cast back restores
            // that exact float.
            if (arg.IsSingle())
                NumberFormatter::AppendSingle(out, static_cast<float>(v), format);
            else
                NumberFormatter::AppendDouble(out, v, format);
        }
        // Text and flags take no format, as in the composite formatting they mirror.
        void operator()(const std::string& v) const { out += v; }
        // Calling an empty std::function would throw std::bad_function_call; here it writes
        // nothing instead.
        void operator()(const FormatArg::Custom& f) const {
            if (f) out += f(format);
        }
    };
    std::visit(Visitor{out, arg, format}, arg.Get());
}

std::size_t SkipSpaces(std::string_view format, std::size_t pos) {
    while (pos < format.size() && format[pos] == ' ') ++pos;
    return pos;
}

// Reads the digits of an index or width at pos (at least one required).
std::size_t ReadNumber(std::string_view format, std::size_t& pos, std::size_t limit) {
    if (pos >= format.size() || !IsDigit(format[pos])) FormatPattern::ThrowInvalid();
    std::size_t value = 0;
    while (pos < format.size() && IsDigit(format[pos])) {
        value = value * 10 + static_cast<std::size_t>(format[pos] - '0');
        // Tested after each digit, so value stays below limit before the next multiplication and
        // cannot overflow, however many digits follow. Leading zeros are accepted: "007" reads as
        // 7.
        if (value >= limit) FormatPattern::ThrowInvalid();
        ++pos;
    }
    return value;
}

void AppendFormat(std::string& out, std::string_view format, std::span<const FormatArg> args) {
    const std::size_t size = format.size();
    std::size_t pos = 0;
    while (pos < size) {
        // A plain loop: find_first_of calls memchr once per character of the text.
        std::size_t brace = pos;
        while (brace < size && format[brace] != '{' && format[brace] != '}') ++brace;
        if (brace == size) {
            out.append(format.substr(pos));
            return;
        }
        out.append(format.substr(pos, brace - pos));
        pos = brace;
        char ch = format[pos];
        // Doubled braces are taken before an item is tried, so "{{{0}}}" with 5 gives "{5}": a
        // literal brace, the item, a literal brace.
        if (pos + 1 < size && format[pos + 1] == ch) {
            out += ch;
            pos += 2;
            continue;
        }
        if (ch == '}') FormatPattern::ThrowInvalid();

        ++pos;
        // No spaces are skipped before the index, so "{ 0}" throws, while "{0 , -5 }" is accepted.
        std::size_t index = ReadNumber(format, pos, kIndexLimit);
        pos = SkipSpaces(format, pos);

        std::size_t width = 0;
        bool leftAligned = false;
        if (pos < size && format[pos] == ',') {
            pos = SkipSpaces(format, pos + 1);
            if (pos < size && format[pos] == '-') {
                leftAligned = true;
                ++pos;
            }
            width = ReadNumber(format, pos, kWidthLimit);
            pos = SkipSpaces(format, pos);
        }
        // Text that ends inside an item stops here, before format[pos] is read below.
        if (pos >= size) FormatPattern::ThrowInvalid();

        std::string_view itemFormat;
        if (format[pos] == ':') {
            std::size_t start = ++pos;
            while (true) {
                if (pos >= size) FormatPattern::ThrowInvalid();
                // The first closing brace ends the item, so an item format cannot contain braces,
                // even doubled ones. "{0:}" gives the same empty format as "{0}".
                if (format[pos] == '}') break;
                if (format[pos] == '{') FormatPattern::ThrowInvalid();
                ++pos;
            }
            itemFormat = format.substr(start, pos - start);
        } else if (format[pos] != '}') {
            FormatPattern::ThrowInvalid();
        }
        ++pos;

        // Checked after the whole item is parsed, so a malformed item reports its syntax before a
        // bad index.
        if (index >= args.size()) ThrowIndexOutOfRange();
        std::size_t itemStart = out.size();
        AppendArg(out, args[index], itemFormat);
        if (width > 0) {
            // Measures just this item's text by Utf16Length rather than in bytes. Width is a
            // minimum: longer text is kept whole.
            std::size_t length = Utf16Length(std::string_view(out).substr(itemStart));
            if (length < width) {
                // With width 5, "ab" becomes "ab" and three spaces when left aligned; otherwise
                // the spaces are inserted at itemStart, ahead of it.
                if (leftAligned)
                    out.append(width - length, ' ');
                else
                    out.insert(itemStart, width - length, ' ');
            }
        }
    }
}

}  // namespace

namespace Detail {

std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    // The format's own length: a short text stays in the string's own buffer.
    out.reserve(format.size());
    AppendFormat(out, format, args);
    return out;
}

}  // namespace Detail

std::string Format(std::string_view format, const std::vector<FormatArg>& args) { return Detail::FormatList(format, args); }

std::string ToInvariantString(const FormatArg& arg) {
    std::string out;
    AppendArg(out, arg, {});
    return out;
}

}  // namespace Halvoran::Text
