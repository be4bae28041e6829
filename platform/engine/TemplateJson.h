#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// The JSON of template files, read strictly (RFC 8259): the engine reads only the structure of a
// template itself; component field values are handed on as their text (Text) to the type hook,
// which maps them with the framework's own reader. Each value keeps where it stands in the file,
// so that errors can point at it.
class TemplateJson {
public:
    enum class Kind { Null, Boolean, Number, String, Array, Object };

    Kind GetKind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsBoolean() const { return kind_ == Kind::Boolean; }
    bool IsNumber() const { return kind_ == Kind::Number; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsObject() const { return kind_ == Kind::Object; }

    bool Boolean() const { return boolean_; }
    double Number() const { return number_; }
    const std::string& String() const { return string_; }
    const std::vector<TemplateJson>& Items() const { return items_; }
    const std::vector<std::pair<std::string, TemplateJson>>& Members() const { return members_; }
    // The member of an object; null when there is none.
    const TemplateJson* Find(std::string_view key) const;

    // The value exactly as written in the file.
    const std::string& Text() const { return text_; }
    // 1-based line and column of the value's first character.
    int Line() const { return line_; }
    int Column() const { return column_; }

    // "array", "string", ... as error texts name the kinds.
    static const char* KindName(Kind kind);

    // The whole text as one value. Malformed text, text after the value, or nesting deeper than
    // MaxDepth is a ParseError.
    static TemplateJson Parse(std::string_view text);

    static constexpr int MaxDepth = 256;

    struct ParseError {
        std::string message;  // "line 3, column 7: expected ':' after an object key"
    };

private:
    friend class TemplateJsonReader;

    Kind kind_ = Kind::Null;
    bool boolean_ = false;
    double number_ = 0.0;
    std::string string_;
    std::vector<TemplateJson> items_;
    std::vector<std::pair<std::string, TemplateJson>> members_;
    std::string text_;
    int line_ = 1;
    int column_ = 1;
};

}  // namespace Engine
