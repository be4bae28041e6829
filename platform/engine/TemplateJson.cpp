/*
 * Turns template text into a tree of TemplateJson values in one recursive descent. Parse makes a
 * reader for the text; ReadDocument calls ReadValue, which calls itself for items and members and
 * leaves strings and numbers to their own methods. These share one cursor, at_, and leave it just
 * past what they consumed. A second cursor trails it to give values their line and column. The
 * first error throws a ParseError through all levels, so no partial tree gets out.
 */
#include "platform/engine/TemplateJson.h"

#include <charconv>
#include <cstdint>
#include <tuple>

namespace Engine {

// Scans in file order; the reader refuses repeated keys, so the first match is the only one. A
// value that is not an object has no members and gives null. The pointer is valid only as long as
// this value is.
const TemplateJson* TemplateJson::Find(std::string_view key) const {
    for (const auto& [name, value] : members_)
        if (name == key) return &value;
    return nullptr;
}

const char* TemplateJson::KindName(Kind kind) {
    switch (kind) {
        case Kind::Null: return "null";
        case Kind::Boolean: return "boolean";
        case Kind::Number: return "number";
        case Kind::String: return "string";
        case Kind::Array: return "array";
        case Kind::Object: return "object";
    }
    return "value";
}

class TemplateJsonReader {
public:
    explicit TemplateJsonReader(std::string_view text) : text_(text) {}

    TemplateJson ReadDocument() {
        SkipSpace();
        TemplateJson value = ReadValue(0);
        SkipSpace();
        // Whitespace is already skipped, so what is left is stray text: "{} x" fails at column 4.
        if (at_ < text_.size()) Fail("unexpected text after the top-level value");
        return value;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const { FailAt(at_, what); }

    // Counts from the start of the text, which happens once at most because it ends the parse. An
    // offset at the end of the text gives the position just past the last character.
    [[noreturn]] void FailAt(std::size_t offset, const std::string& what) const {
        int line = 1;
        int column = 1;
        for (std::size_t i = 0; i < offset && i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 1;
            } else if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) {
                // UTF-8 continuation bytes (10xxxxxx) do not get here, so columns count code
                // points: é, the bytes C3 A9, adds one.
                ++column;
            }
        }
        throw TemplateJson::ParseError{"line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                                       what};
    }

    void SkipSpace() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }

    // Line and column of an offset at or after the last one asked for: values are met in file
    // order, so the scan goes on from where it stopped.
    std::pair<int, int> PositionOf(std::size_t offset) {
        // Stops before offset, so the result belongs to the character at offset. The text is
        // walked once over the whole parse. An offset smaller than the last one would skip the
        // loop and get the later position.
        for (; scanned_ < offset; ++scanned_) {
            if (text_[scanned_] == '\n') {
                ++line_;
                column_ = 1;
            } else if ((static_cast<unsigned char>(text_[scanned_]) & 0xC0) != 0x80) {
                ++column_;
            }
        }
        return {line_, column_};
    }

    // Expects at_ on the value's first character, as callers skip whitespace first.
    TemplateJson ReadValue(int depth) {
        // Bounds the recursion, and so the stack. The top level is depth 0, so 256 nested arrays
        // are read if the innermost is empty; a value inside that one fails.
        if (depth >= TemplateJson::MaxDepth) Fail("nesting deeper than " + std::to_string(TemplateJson::MaxDepth) + " levels");
        if (at_ >= text_.size()) Fail("unexpected end of the text where a value was expected");
        const std::size_t begin = at_;
        TemplateJson value;
        // Has to come before any child is read, since children move the scan past begin.
        std::tie(value.line_, value.column_) = PositionOf(begin);
        const char c = text_[at_];
        if (c == '{') {
            value.kind_ = TemplateJson::Kind::Object;
            ++at_;
            SkipSpace();
            // The empty object is handled apart so that the loop can demand a key after each
            // comma: {"a":1,} fails at the closing brace.
            if (Peek() == '}') {
                ++at_;
            } else {
                for (;;) {
                    SkipSpace();
                    if (Peek() != '"') Fail("expected a string key");
                    const std::size_t keyAt = at_;
                    std::string key = ReadString();
                    for (const auto& member : value.members_)
                        if (member.first == key) FailAt(keyAt, "the key \"" + key + "\" appears twice");
                    SkipSpace();
                    if (Peek() != ':') Fail("expected ':' after an object key");
                    ++at_;
                    SkipSpace();
                    TemplateJson member = ReadValue(depth + 1);
                    value.members_.emplace_back(std::move(key), std::move(member));
                    SkipSpace();
                    if (Peek() == ',') {
                        ++at_;
                        continue;
                    }
                    if (Peek() == '}') {
                        ++at_;
                        break;
                    }
                    Fail("expected ',' or '}' in an object");
                }
            }
        } else if (c == '[') {
            value.kind_ = TemplateJson::Kind::Array;
            ++at_;
            SkipSpace();
            if (Peek() == ']') {
                ++at_;
            } else {
                for (;;) {
                    SkipSpace();
                    // A trailing comma fails inside this call: in [1,] it finds ']' where a value
                    // should start.
                    value.items_.push_back(ReadValue(depth + 1));
                    SkipSpace();
                    if (Peek() == ',') {
                        ++at_;
                        continue;
                    }
                    if (Peek() == ']') {
                        ++at_;
                        break;
                    }
                    Fail("expected ',' or ']' in an array");
                }
            }
        } else if (c == '"') {
            value.kind_ = TemplateJson::Kind::String;
            value.string_ = ReadString();
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            value.kind_ = TemplateJson::Kind::Number;
            value.number_ = ReadNumber();
        } else if (ReadWord("true")) {
            value.kind_ = TemplateJson::Kind::Boolean;
            value.boolean_ = true;
        } else if (ReadWord("false")) {
            value.kind_ = TemplateJson::Kind::Boolean;
        } else if (ReadWord("null")) {
            value.kind_ = TemplateJson::Kind::Null;
        } else {
            Fail(std::string("unexpected character '") + c + "'");
        }
        // The raw slice, with quotes, escapes and inner whitespace. Containers hold their own
        // slice as well, so nested text is stored again at each enclosing level.
        value.text_ = std::string(text_.substr(begin, at_ - begin));
        return value;
    }

    // The '\0' at the end equals none of the characters callers compare with, so their checks need
    // no separate test for the end.
    char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }

    // Moves at_ only on a match, so the words can be tried in turn. What follows the word is left
    // to the caller: [truex] fails at the x.
    bool ReadWord(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

    // Checks the JSON grammar first and converts afterwards, because from_chars also takes forms
    // that JSON forbids, such as "01" and "1.".
    double ReadNumber() {
        const std::size_t begin = at_;
        auto digits = [&] {
            const std::size_t from = at_;
            while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
            return at_ - from;
        };
        if (Peek() == '-') ++at_;
        // A leading zero ends the integer part: of 012 only the 0 is read, and the caller fails at
        // the 1.
        if (Peek() == '0') {
            ++at_;
        } else if (digits() == 0) {
            Fail("expected a digit");
        }
        if (Peek() == '.') {
            ++at_;
            if (digits() == 0) Fail("expected a digit after the decimal point");
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++at_;
            if (Peek() == '+' || Peek() == '-') ++at_;
            if (digits() == 0) Fail("expected a digit in the exponent");
        }
        double number = 0.0;
        const auto result = std::from_chars(text_.data() + begin, text_.data() + at_, number);
        // The grammar is already matched, so what can still fail is the range, as with 1e999.
        if (result.ec != std::errc()) FailAt(begin, "the number is out of range");
        return number;
    }

    unsigned ReadHex4() {
        if (at_ + 4 > text_.size()) Fail("expected four hexadecimal digits");
        unsigned code = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = text_[at_++];
            // Makes room for the next digit: 00E9 goes 0, 0, 14, 233.
            code <<= 4;
            if (h >= '0' && h <= '9') code |= static_cast<unsigned>(h - '0');
            else if (h >= 'a' && h <= 'f') code |= static_cast<unsigned>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F') code |= static_cast<unsigned>(h - 'A' + 10);
            else Fail("expected four hexadecimal digits");
        }
        return code;
    }

    // Writes one code point as one to four bytes: 0xE9 becomes 0xC0 | 3 and 0x80 | 0x29, that is
    // C3 A9. Surrogates are not checked here; ReadString replaces them beforehand.
    static void AppendUtf8(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    std::string ReadString() {
        ++at_;  // the opening quote
        std::string out;
        for (;;) {
            if (at_ >= text_.size()) Fail("the string is not closed");
            const char c = text_[at_++];
            if (c == '"') return out;
            // Without the cast, bytes from 0x80 up would be negative where char is signed and
            // would count as control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                --at_;
                Fail("a control character inside a string");
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size()) Fail("the string is not closed");
            const char e = text_[at_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    std::uint32_t code = ReadHex4();
                    if (code >= 0xD800 && code < 0xDC00 && text_.substr(at_, 2) == "\\u") {
                        const std::size_t back = at_;
                        at_ += 2;
                        const std::uint32_t low = ReadHex4();
                        if (low >= 0xDC00 && low < 0xE000)
                            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                        else
                            at_ = back;
                    }
                    // A surrogate left unpaired cannot be written as UTF-8.
                    if (code >= 0xD800 && code < 0xE000) code = 0xFFFD;
                    AppendUtf8(out, code);
                    break;
                }
                default:
                    // Steps back so that the error points at the character after the backslash.
                    --at_;
                    Fail(std::string("unknown escape '\\") + e + "'");
            }
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
    // The offset that line_ and column_ describe; the three move together, in PositionOf only.
    std::size_t scanned_ = 0;
    int line_ = 1;
    int column_ = 1;
};

// The tree holds its own copies of strings and slices, so text need only last for this call.
TemplateJson TemplateJson::Parse(std::string_view text) { return TemplateJsonReader(text).ReadDocument(); }

}  // namespace Engine
