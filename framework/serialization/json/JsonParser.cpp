#include "framework/serialization/json/JsonParser.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "base/ExceptionTypes.h"
#include "framework/logging/Log.h"
#include "framework/serialization/json/InvalidJsonFormatException.h"
#include "framework/serialization/json/JsonEscape.h"
#include "framework/serialization/json/JsonProperty.h"
#include "framework/serialization/json/JsonUtility.h"
#include "base/text/Utf8.h"
#include "base/text/Utf16.h"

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

// The next element key of an array, counted on in its decimal text: cheaper than formatting
// the counter for every element.
void IncrementDecimal(std::string& number) {
    for (std::size_t i = number.size(); i-- > 0;) {
        if (number[i] != '9') {
            ++number[i];
            return;
        }
        number[i] = '0';
    }
    number.insert(number.begin(), '1');
}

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

    std::string Take() {
        FlushPending();
        active_ = false;
        std::string taken = std::move(text_);
        text_.clear();
        return taken;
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
    explicit Reader(std::string_view text) : text_(text) {}

    std::shared_ptr<PropertyTree> ReadLevel(std::size_t start, std::size_t& end, int depth);

private:
    // How many entries of each kind the level last closed at a depth held. Levels at one depth
    // are mostly alike (the elements of an array of records), so a new level makes room for as
    // many, up to a few: exact room instead of the map's default, and no growing on the way.
    struct Shape {
        std::size_t leaves = 0;
        std::size_t trees = 0;
    };
    static constexpr std::size_t foreseenLimit = 8;
    void ReserveLikeLast(PropertyTree& tree, int depth) const {
        const auto at = static_cast<std::size_t>(depth);
        if (at >= lastShapes_.size()) return;
        tree.ReserveEntries(std::min(lastShapes_[at].leaves, foreseenLimit), std::min(lastShapes_[at].trees, foreseenLimit));
    }
    void RecordShape(const PropertyTree& tree, int depth) {
        const auto at = static_cast<std::size_t>(depth);
        if (at >= lastShapes_.size()) lastShapes_.resize(at + 1);
        lastShapes_[at] = {tree.Properties().Count(), tree.PropertyTrees().Count()};
    }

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

    std::string_view text_;
    std::vector<Shape> lastShapes_;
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

std::shared_ptr<PropertyTree> Reader::ReadLevel(std::size_t start, std::size_t& end, int depth) {
    auto tree = std::make_shared<PropertyTree>();
    tree->SetLeafMaker(&JsonProperty::FromPlainEntry);
    ReserveLikeLast(*tree, depth);
    end = start;
    const std::size_t size = text_.size();
    if (size == 0 || start > size) return tree;

    const char opener = start >= 1 ? text_[start - 1] : '\0';
    const bool isArray = opener == '[';
    // A level entered at its opening bracket must meet the closing one: a text cut short would
    // otherwise pass as a smaller document.
    const bool mustClose = isArray || opener == '{';

    // The decimal text of the element counter.
    std::string elementKey = "0";
    // While every key of the level is the counter's, each key is new by construction and is
    // appended unchecked; a key string in an array ends that.
    bool onlyCountedKeys = isArray;
    bool hasKey = false;
    std::string key;
    bool readingKey = false;
    bool readingValue = false;
    if (isArray) {
        hasKey = true;
        key = "0";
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
            // The run ends at the first quote or backslash: both found by memchr, the second
            // only up to the first.
            const char* const base = text_.data();
            const auto* quote = static_cast<const char*>(std::memchr(base + i + 1, '"', size - i - 1));
            std::size_t runEnd = quote ? static_cast<std::size_t>(quote - base) : size;
            if (const auto* backslash = static_cast<const char*>(std::memchr(base + i + 1, '\\', runEnd - i - 1)))
                runEnd = static_cast<std::size_t>(backslash - base);
            if (buffer.Active()) buffer.Append(text_.substr(i, runEnd - i));
            taken += runEnd - i - 1;
            i = runEnd - 1;
            continue;
        }

        if (readingValue && taken >= 2 && (c == ',' || c == '}' || c == ']')) {
            std::string value = buffer.Active() ? buffer.Take() : std::string(TokenText(tokenStart, tokenEnd, i));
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
            // The tree is ours alone until it is returned: appended without events.
            if (onlyCountedKeys)
                tree->AppendElementLeaf(std::move(key), std::move(value), JsonProperty::PlainForm(type));
            else
                tree->AppendPlainLeaf(std::move(key), std::move(value), JsonProperty::PlainForm(type));
            hasKey = true;
            key.clear();
            readingValue = false;
            clearToken();
        }

        switch (c) {
            case ':':
                if (!hasKey || key.empty()) FailAt(i, "Read a ':' character, but there is no key before it.");
                readingValue = true;
                break;
            case ',':
                if (isArray) {
                    IncrementDecimal(elementKey);
                    hasKey = true;
                    key = elementKey;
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
                    key = buffer.Active() ? buffer.Take() : std::string(text_.substr(tokenStart, i - tokenStart));
                    onlyCountedKeys = false;
                    hasKey = true;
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
                auto nested = ReadLevel(i + 1, nestedEnd, depth + 1);
                if (!hasKey || key.empty()) {
                    end = nestedEnd;
                    return nested;
                }
                if (onlyCountedKeys)
                    tree->AppendElementTree(std::move(key), std::move(nested));
                else
                    tree->AppendPlainTree(std::move(key), std::move(nested));
                key.clear();
                readingValue = false;
                // Whatever had started before the bracket belonged to the value the nested level
                // replaced; it must not run on into the next element.
                clearToken();
                i = nestedEnd;
                break;
            }
            case ']':
                end = i;
                tree->SetHasSequentialLayout(true);
                RecordShape(*tree, depth);
                return tree;
            case '}':
                end = i;
                RecordShape(*tree, depth);
                return tree;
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
    return tree;
}

// Whether the leaf at the index is written in quotes. Plain entries are told by their tag,
// without making their leaf objects.
bool IsQuoted(const PropertyTree::PropertyView& properties, std::size_t index, bool jsonForms) {
    const PropertyTree::Leaf* leaf = properties.MadeLeafAt(index);
    if (!leaf) return !jsonForms || JsonProperty::TypeOfPlainForm(properties.FormAt(index)) == JsonObjectType::String;
    // Typed leaves of the reader carry their own form; plain leaves of code are strings.
    // The exact type is checked first: it is the common case and far cheaper than a cast.
    const auto* typed = typeid(*leaf) == typeid(JsonProperty) ? static_cast<const JsonProperty*>(leaf)
                                                              : dynamic_cast<const JsonProperty*>(leaf);
    return !typed || typed->EnquoteValue();
}

bool WritesJsonForms(const PropertyTree& tree) { return tree.PlainLeafMaker() == &JsonProperty::FromPlainEntry; }

// The written length without escapes: a lower bound of the text's size, reserved at once so
// that a large document is not copied over again while its buffer grows. Only the entries'
// sizes and forms are read, never their text.
std::size_t MeasureTree(const PropertyTree& tree) {
    const bool sequential = tree.HasSequentialLayout();
    const PropertyTree::PropertyView properties = tree.Properties();
    const auto& trees = tree.PropertyTrees();
    const std::size_t entries = properties.Count() + trees.Count();
    // The brackets and commas, and for an object each key's quotes and colon.
    std::size_t size = 2 + (entries == 0 ? 0 : entries - 1) + (sequential ? 0 : 3 * entries);
    const bool jsonForms = WritesJsonForms(tree);
    for (std::size_t index = 0; index < properties.Count(); ++index) {
        if (!sequential) size += properties.KeyAt(index).size();
        size += properties.TextAt(index).size() + (IsQuoted(properties, index, jsonForms) ? 2 : 0);
    }
    for (std::size_t index = 0; index < trees.Count(); ++index) {
        if (!sequential) size += trees.KeyAt(index).size();
        const PropertyTree::TreePtr& subTree = trees.ValueAt(index);
        size += subTree ? MeasureTree(*subTree) : 4;
    }
    return size;
}

void WriteTree(const PropertyTree& tree, std::string& out) {
    const bool sequential = tree.HasSequentialLayout();
    out += sequential ? '[' : '{';
    bool first = true;
    const auto beginEntry = [&](const std::string& key) {
        if (!first) out += ',';
        first = false;
        if (sequential) return;
        out += '"';
        Detail::AppendEscaped(out, key);
        out += "\":";
    };
    // Sub-trees and made leaves are objects of their own, spread over the heap: asking for the
    // ones a few entries ahead hides most of the wait for them.
    constexpr std::size_t lookAhead = 4;
    const PropertyTree::PropertyView properties = tree.Properties();
    // Plain entries are written from their tag, without making their leaf objects.
    const bool jsonForms = WritesJsonForms(tree);
    const std::size_t leafCount = properties.Count();
    for (std::size_t index = 0; index < leafCount; ++index) {
        if (index + lookAhead < leafCount) __builtin_prefetch(properties.MadeLeafAt(index + lookAhead));
        beginEntry(properties.KeyAt(index));
        const bool quoted = IsQuoted(properties, index, jsonForms);
        const std::string& text = properties.TextAt(index);
        if (!quoted) {
            out += text;
        } else {
            out += '"';
            Detail::AppendEscaped(out, text);
            out += '"';
        }
    }
    const auto& trees = tree.PropertyTrees();
    const std::size_t treeCount = trees.Count();
    for (std::size_t index = 0; index < treeCount; ++index) {
        if (index + lookAhead < treeCount) __builtin_prefetch(trees.ValueAt(index + lookAhead).get());
        const std::string& key = trees.KeyAt(index);
        const PropertyTree::TreePtr& subTree = trees.ValueAt(index);
        beginEntry(key);
        if (subTree)
            WriteTree(*subTree, out);
        else
            out += "null";
    }
    out += sequential ? ']' : '}';
}

}  // namespace

std::shared_ptr<PropertyTree> JsonParser::ParseJsonToPropertyTree(std::string_view json, std::size_t start,
                                                                  std::size_t& end) {
    return Reader(json).ReadLevel(start, end, 0);
}

std::string JsonParser::GetJsonFromPropertyTree(const PropertyTree& tree) {
    std::string out;
    // Room for some escapes on top: outgrowing the buffer at the end would copy the whole text.
    const std::size_t unescapedSize = MeasureTree(tree);
    out.reserve(unescapedSize + unescapedSize / 16 + 16);
    WriteTree(tree, out);
    return out;
}

std::string JsonParser::GetJsonFromPropertyTree(const std::shared_ptr<PropertyTree>& tree) {
    if (!tree) throw ArgumentNullException("tree");
    return GetJsonFromPropertyTree(*tree);
}

std::string JsonParser::GetJsonFromContainer(const std::shared_ptr<PropertyTree>& tree) {
    return GetJsonFromPropertyTree(tree);
}

std::shared_ptr<PropertyTree> JsonParser::ParseJsonToContainer(std::string_view /*json*/, std::size_t /*start*/,
                                                               std::size_t& /*end*/) {
    throw NotSupportedException("Reading JSON into a data container is not supported; read a property tree instead.");
}

}  // namespace Halvoran::Serialization::Json
