#include "framework/serialization/json/JsonParser.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "base/ExceptionTypes.h"
#include "base/text/Utf16.h"
#include "base/text/Utf8.h"
#include "framework/logging/Log.h"
#include "framework/properties/PropertyTreeDocument.h"
#include "framework/serialization/json/InvalidJsonFormatException.h"
#include "framework/serialization/json/JsonProperty.h"
#include "framework/serialization/json/JsonUtility.h"

namespace Halvoran::Serialization::Json {

namespace Utf8 = Text::Utf8;

namespace {

constexpr std::size_t none = std::string_view::npos;

// What the platform's runtime classes as white space, not only the four of the JSON grammar:
// stored texts written by hand contain non-breaking and other Unicode blanks between tokens.
bool IsWhiteSpace(char32_t c) {
    if (c < 0x80) return c == ' ' || (c >= 0x09 && c <= 0x0D);
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
           c == 0x202F || c == 0x205F || c == 0x3000;
}

// Bytes that, inside an unquoted token already started, only extend it: printable ASCII
// other than the structural characters, the quote and the backslash. Everything else (white
// space, bytes of multi-byte characters, which may be Unicode blanks) takes the full path.
constexpr auto plainTokenBytes = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x21; c < 0x7F; ++c) plain[c] = true;
    for (char c : {',', ':', '"', '\\', '{', '}', '[', ']'}) plain[static_cast<unsigned char>(c)] = false;
    return plain;
}();

// The blanks a hexadecimal number may carry around its digits.
bool IsNumberBlank(char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The four characters of a \u escape as one UTF-16 code unit; -1 when they are not a
// hexadecimal number (blanks before and after the digits allowed).
long ParseCodeUnit(std::string_view digits) {
    std::size_t from = 0;
    std::size_t to = digits.size();
    while (from < to && IsNumberBlank(digits[from])) ++from;
    while (to > from && IsNumberBlank(digits[to - 1])) --to;
    if (from == to) return -1;
    long value = 0;
    for (std::size_t i = from; i < to; ++i) {
        const int digit = HexValue(digits[i]);
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

// The text of a token once an escape was met in it: decoded characters go in here, and a
// surrogate pair spelt as two \u escapes becomes one character. Kept by the level and reused,
// so a level allocates it at most once.
class TokenBuffer {
public:
    bool Active() const { return active_; }

    void Start(std::string_view seed) {
        active_ = true;
        pendingHigh_ = 0;
        text_.assign(seed);
    }

    void Append(std::string_view bytes) {
        FlushPending();
        text_.append(bytes);
    }

    void AppendUnit(char16_t unit) {
        if (pendingHigh_ != 0) {
            if (unit >= 0xDC00 && unit <= 0xDFFF) {
                Utf8::Append(text_, 0x10000 + ((char32_t(pendingHigh_) - 0xD800) << 10) + (unit - 0xDC00));
                pendingHigh_ = 0;
                return;
            }
            FlushPending();
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            pendingHigh_ = unit;
            return;
        }
        // A lone low surrogate has no UTF-8 form: Append writes U+FFFD for it.
        Utf8::Append(text_, unit);
    }

    // The decoded text, valid until the buffer is started or reset again.
    std::string_view Take() {
        FlushPending();
        active_ = false;
        return text_;
    }

    void Reset() {
        active_ = false;
        pendingHigh_ = 0;
        text_.clear();
    }

private:
    void FlushPending() {
        if (pendingHigh_ == 0) return;
        Utf8::Append(text_, 0xFFFD);
        pendingHigh_ = 0;
    }

    std::string text_;
    char16_t pendingHigh_ = 0;
    bool active_ = false;
};

class Reader {
public:
    Reader(std::string_view text, std::size_t start, const JsonReadOptions& options)
        : text_(text),
          options_(options),
          builder_(&JsonProperty::FromPlainEntry, start < text.size() ? text.size() - start : 0) {}

    // Reads one level into the document and gives its index (or the index of the level that
    // stood in for it).
    PropertyTreeDocument::NodeIndex ReadLevel(std::size_t start, std::size_t& end, int depth);
    std::shared_ptr<PropertyTree> Finish(PropertyTreeDocument::NodeIndex root) { return builder_.Finish(root); }

private:
    // "JSON error at '<position>' '<excerpt>'" with the rest of the message.
    [[noreturn]] void FailAt(std::size_t at, std::string_view message) const;
    [[noreturn]] void FailAt(std::size_t at, std::string_view before, std::string_view character,
                             std::string_view after) const;
    // Decodes the character after a backslash into the buffer; returns the offset of the last
    // byte it used.
    std::size_t DecodeEscape(std::size_t at, TokenBuffer& buffer) const;
    std::string_view TokenText(std::size_t tokenStart, std::size_t tokenEnd, std::size_t here) const {
        if (tokenStart == none) return {};
        return text_.substr(tokenStart, (tokenEnd != none ? tokenEnd : here) - tokenStart);
    }

    // Where a run of plain string bytes from `from` ends: at the first quote or backslash, or
    // at the end of the text. Most keys and values are short, so the first few bytes are
    // looked at one by one; a longer run is left to memchr, for the quote and then for a
    // backslash before it.
    std::size_t StringRunEnd(std::size_t from) const {
        const std::size_t size = text_.size();
        const char* const base = text_.data();
        const std::size_t shortEnd = from + 16 < size ? from + 16 : size;
        for (std::size_t at = from; at < shortEnd; ++at)
            if (base[at] == '"' || base[at] == '\\') return at;
        if (shortEnd == size) return size;
        const auto* quote = static_cast<const char*>(std::memchr(base + shortEnd, '"', size - shortEnd));
        const std::size_t quoteAt = quote ? static_cast<std::size_t>(quote - base) : size;
        const auto* backslash = static_cast<const char*>(std::memchr(base + shortEnd, '\\', quoteAt - shortEnd));
        return backslash ? static_cast<std::size_t>(backslash - base) : quoteAt;
    }

    std::string_view text_;
    const JsonReadOptions& options_;
    PropertyTreeDocument::Builder builder_;
};

std::string ErrorPrefix(std::string_view text, std::size_t at) {
    const std::size_t position = Text::Utf16Length(text.substr(0, at));
    const std::size_t first = position >= 10 ? position - 10 : 0;
    std::string prefix = "JSON error at '" + std::to_string(position) + "' '";
    prefix += Text::Utf16Slice(text, first, 30);
    prefix += "': ";
    return prefix;
}

void Reader::FailAt(std::size_t at, std::string_view message) const {
    throw InvalidJsonFormatException(ErrorPrefix(text_, at) + std::string(message));
}

void Reader::FailAt(std::size_t at, std::string_view before, std::string_view character,
                    std::string_view after) const {
    std::string message(before);
    message += character;
    message += after;
    FailAt(at, message);
}

std::size_t Reader::DecodeEscape(std::size_t at, TokenBuffer& buffer) const {
    const char c = text_[at];
    switch (c) {
        case '"':
        case '\\':
        case '/': buffer.Append(text_.substr(at, 1)); return at;
        case 'b': buffer.AppendUnit(u'\b'); return at;
        case 'f': buffer.AppendUnit(u'\f'); return at;
        case 'n': buffer.AppendUnit(u'\n'); return at;
        case 'r': buffer.AppendUnit(u'\r'); return at;
        case 't': buffer.AppendUnit(u'\t'); return at;
        case 'u': {
            // Four UTF-16 code units, however many bytes they take; fewer at the end of the text.
            std::size_t to = at + 1;
            std::size_t units = 0;
            while (units < 4 && to < text_.size()) {
                const Utf8::CodePoint point = Utf8::Decode(text_, to);
                units += point.value >= 0x10000 ? 2 : 1;
                to += point.length;
            }
            const std::string_view digits = text_.substr(at + 1, to - at - 1);
            const long unit = units == 4 ? ParseCodeUnit(digits) : -1;
            if (unit < 0)
                throw InvalidJsonFormatException("The incoming unicode sequence '0x" + std::string(digits) +
                                                 "' can not be parsed to an integer!");
            buffer.AppendUnit(static_cast<char16_t>(unit));
            return to - 1;
        }
        default: {
            const Utf8::CodePoint point = Utf8::Decode(text_, at);
            throw InvalidJsonFormatException("The incoming character '" + std::string(text_.substr(at, point.length)) +
                                             "' (" + std::to_string(static_cast<unsigned long>(point.value)) +
                                             ") is not a valid escaped character!");
        }
    }
}

PropertyTreeDocument::NodeIndex Reader::ReadLevel(std::size_t start, std::size_t& end, int depth) {
    builder_.OpenLevel();
    end = start;
    const std::size_t size = text_.size();
    if (size == 0 || start > size) return builder_.CloseLevel(false);

    const char opener = start >= 1 ? text_[start - 1] : '\0';
    const bool isArray = opener == '[';
    // A level entered at its opening bracket must meet the closing one: a text cut short would
    // otherwise pass as a smaller document.
    const bool mustClose = isArray || opener == '{';

    // The element counter: an array's members are keyed by it.
    std::uint32_t position = 0;
    // While every key of the level is the counter's, each key is new by construction and the
    // member is added unchecked under its position; a key string in an array ends that, and
    // from then on the counter's keys are spelt out and checked like any other.
    bool onlyCountedKeys = isArray;
    // The counter's key while it is only a position: any non-empty text stands for it.
    constexpr std::string_view countedKey = "#";
    bool hasKey = false;
    // A view of the input, or of keyText once the key held an escape or is the counter spelt out.
    std::string_view key;
    std::string keyText;
    // A key string was closed and not yet used: "" is a key like any other, so an empty key
    // alone cannot tell that no key was read.
    bool keyRead = false;
    bool readingKey = false;
    bool readingValue = false;
    if (isArray) {
        hasKey = true;
        key = countedKey;
        readingValue = true;
    }
    bool inString = false;
    bool escaped = false;
    bool quoted = false;
    std::size_t tokenStart = none;
    std::size_t tokenEnd = none;
    TokenBuffer buffer;
    // Only "at least two" is ever asked of it, so runs inside strings add their byte count.
    std::size_t taken = 0;

    const auto clearToken = [&] {
        tokenStart = none;
        tokenEnd = none;
        quoted = false;
        buffer.Reset();
    };

    for (std::size_t i = start; i < size; ++i) {
        const char c = text_[i];
        std::size_t width = 1;
        if (!inString) {
            char32_t point = static_cast<unsigned char>(c);
            if (point >= 0x80) {
                const Utf8::CodePoint decoded = Utf8::Decode(text_, i);
                point = decoded.value;
                width = decoded.length;
            }
            if (IsWhiteSpace(point)) {
                if (tokenStart != none && tokenEnd == none) tokenEnd = i;
                i += width - 1;
                continue;
            }
        }
        ++taken;

        if (escaped) {
            i = DecodeEscape(i, buffer);
            escaped = false;
            continue;
        }
        if (c == '\\') {
            if (!buffer.Active()) buffer.Start(TokenText(tokenStart, tokenEnd, i));
            escaped = true;
            continue;
        }
        if (inString && c != '"') {
            const std::size_t runEnd = StringRunEnd(i + 1);
            if (buffer.Active()) buffer.Append(text_.substr(i, runEnd - i));
            taken += runEnd - i - 1;
            i = runEnd - 1;
            continue;
        }

        if (readingValue && taken >= 2 && (c == ',' || c == '}' || c == ']')) {
            const std::string_view value = buffer.Active() ? buffer.Take() : TokenText(tokenStart, tokenEnd, i);
            JsonObjectType type = JsonObjectType::String;
            if (!quoted) {
                if (value == "true" || value == "false") {
                    type = JsonObjectType::Boolean;
                } else if (value == "null") {
                    type = JsonObjectType::Null;
                } else if (JsonUtility::IsValidJsonNumber(value)) {
                    type = JsonObjectType::Number;
                } else {
                    Log::ErrorFormat(
                        "The value {0} is not a proper unescaped value in JSON. This will throw exceptions in "
                        "future updates",
                        value);
                }
            }
            if (onlyCountedKeys)
                builder_.AddElementLeaf(position, value, JsonProperty::PlainForm(type));
            else
                builder_.AddLeaf(key, value, JsonProperty::PlainForm(type));
            hasKey = true;
            key = {};
            keyRead = false;
            readingValue = false;
            clearToken();
        }

        switch (c) {
            case ':':
                // In an array only a key string read after a nested level may take a ':' (the
                // keyed members stored texts hold); after an element it would pass off a string
                // as a key.
                if (isArray && !keyRead) FailAt(i, "Read a ':' character, but array elements have no keys.");
                if (!hasKey || (key.empty() && !keyRead))
                    FailAt(i, "Read a ':' character, but there is no key before it.");
                readingValue = true;
                break;
            case ',':
                if (isArray) {
                    ++position;
                    hasKey = true;
                    if (onlyCountedKeys) {
                        key = countedKey;
                    } else {
                        keyText = std::to_string(position);
                        key = keyText;
                    }
                    readingValue = true;
                }
                break;
            case '"':
                if (!readingKey && !readingValue) {
                    clearToken();
                    readingKey = true;
                    inString = true;
                    tokenStart = i + 1;
                } else if (readingKey) {
                    if (buffer.Active()) {
                        keyText.assign(buffer.Take());
                        key = keyText;
                    } else {
                        key = text_.substr(tokenStart, i - tokenStart);
                        if (!options_.renamedKey.empty() && key == options_.renamedKey) key = options_.renamedKeyTo;
                    }
                    onlyCountedKeys = false;
                    hasKey = true;
                    keyRead = true;
                    readingKey = false;
                    inString = false;
                    clearToken();
                } else if (inString) {
                    tokenEnd = i;
                    quoted = true;
                    inString = false;
                } else {
                    if (tokenStart != none && !quoted)
                        FailAt(i, "Read a '\"' character, but currently parsing unenquoted value, this is not allowed!");
                    clearToken();
                    inString = true;
                    tokenStart = i + 1;
                }
                break;
            case '{':
            case '[': {
                if (depth >= JsonParser::MaxDepth)
                    FailAt(i, "Read a '", std::string_view(&text_[i], 1),
                           "' character, but objects and arrays nested deeper than " +
                               std::to_string(JsonParser::MaxDepth) + " levels are not supported.");
                std::size_t nestedEnd = i;
                const PropertyTreeDocument::NodeIndex nested = ReadLevel(i + 1, nestedEnd, depth + 1);
                if (!hasKey || (key.empty() && !keyRead)) {
                    // The nested level stands for this whole level.
                    builder_.DropLevel();
                    end = nestedEnd;
                    return nested;
                }
                if (onlyCountedKeys)
                    builder_.AddElementTree(position, nested);
                else
                    builder_.AddTree(key, nested);
                key = {};
                keyRead = false;
                readingValue = false;
                // Whatever had started before the bracket belonged to the value the nested level
                // replaced; it must not run on into the next element.
                clearToken();
                i = nestedEnd;
                break;
            }
            case ']':
                end = i;
                return builder_.CloseLevel(true);
            case '}':
                end = i;
                return builder_.CloseLevel(false);
            default:
                if (!readingKey && !readingValue)
                    FailAt(i, "Read a '", text_.substr(i, width),
                           "' character, but because currently not parsing neither key, nor value, this is not allowed.");
                if (readingValue && tokenStart == none) tokenStart = i;
                if (width == 1) {
                    // The rest of a number or literal, in one step.
                    std::size_t runEnd = i + 1;
                    while (runEnd < size && plainTokenBytes[static_cast<unsigned char>(text_[runEnd])]) ++runEnd;
                    if (buffer.Active()) buffer.Append(text_.substr(i, runEnd - i));
                    taken += runEnd - i - 1;
                    i = runEnd - 1;
                    break;
                }
                if (buffer.Active()) buffer.Append(text_.substr(i, width));
                i += width - 1;
                break;
        }
    }
    if (mustClose)
        FailAt(size, std::string("The text ends before the closing '") + (isArray ? "]" : "}") + "' of the " +
                         (isArray ? "array" : "object") + " that opens at '" +
                         std::to_string(Text::Utf16Length(text_.substr(0, start - 1))) + "'.");
    end = size;
    return builder_.CloseLevel(false);
}

}  // namespace

std::shared_ptr<PropertyTree> JsonParser::ParseJsonToPropertyTree(std::string_view json, std::size_t start,
                                                                  std::size_t& end, const JsonReadOptions& options) {
    Reader reader(json, start, options);
    return reader.Finish(reader.ReadLevel(start, end, 0));
}

std::shared_ptr<PropertyTree> JsonParser::ParseJsonToContainer(std::string_view /*json*/, std::size_t /*start*/,
                                                               std::size_t& /*end*/) {
    throw NotSupportedException("Reading JSON into a data container is not supported; read a property tree instead.");
}

}  // namespace Halvoran::Serialization::Json
