#include "framework/logging/LogCategories.h"

#include <cctype>

namespace Halvoran::FilteredLogger {

namespace {

bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// "operator" starting a name at position i (not the tail of a longer identifier).
bool IsOperatorAt(std::string_view text, std::size_t i) {
    constexpr std::string_view word = "operator";
    if (text.compare(i, word.size(), word) != 0) return false;
    if (i > 0 && IsIdentifierChar(text[i - 1])) return false;
    std::size_t after = i + word.size();
    return after >= text.size() || !IsIdentifierChar(text[after]);
}

// Past an operator's name ("operator<", "operator()", "operator std::string"): its symbols
// would otherwise read as brackets or as the start of the parameter list.
std::size_t SkipOperator(std::string_view text, std::size_t i) {
    std::size_t j = i + 8;
    if (text.compare(j, 2, "()") == 0) return j + 2;
    constexpr std::string_view symbols = "+-*/%^&|~!=<>,[]";
    if (j < text.size() && symbols.find(text[j]) != std::string_view::npos) {
        while (j < text.size() && symbols.find(text[j]) != std::string_view::npos) ++j;
        return j;
    }
    // Conversion, new and delete operators: a type name up to the parameter list.
    int angle = 0;
    while (j < text.size()) {
        char c = text[j];
        if (c == '<') ++angle;
        else if (c == '>' && angle > 0) --angle;
        else if (c == '(' && angle == 0) break;
        ++j;
    }
    return j;
}

std::string_view CleanSegment(std::string_view segment) {
    if (segment.empty() || segment.front() == '<' || segment.front() == '{') return {};
    if (!IsOperatorAt(segment, 0)) {
        std::size_t args = segment.find('<');
        if (args != std::string_view::npos) segment = segment.substr(0, args);
    }
    return segment;
}

}  // namespace

std::optional<CallSiteName> LogCategories::ParseFunctionName(std::string_view text) {
    std::size_t with = text.find(" [with ");
    if (with != std::string_view::npos) text = text.substr(0, with);

    // The qualified name is the last space-separated word (the return type and "static" or
    // "virtual" come before it) up to the parameter list; what follows the parameter list
    // ("const", "::<lambda()>") belongs to the same method.
    std::vector<std::string_view> segments;
    std::size_t segmentStart = 0;
    std::size_t end = text.size();
    int angle = 0;
    int paren = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (angle == 0 && paren == 0 && IsOperatorAt(text, i)) {
            i = SkipOperator(text, i);
            if (i >= text.size()) break;
        }
        char c = text[i];
        if (c == '<') {
            ++angle;
        } else if (c == '>') {
            if (angle > 0) --angle;
        } else if (c == '(') {
            if (angle == 0 && paren == 0) {
                end = i;
                break;
            }
            ++paren;
        } else if (c == ')') {
            if (paren > 0) --paren;
        } else if (angle == 0 && paren == 0) {
            if (c == ' ') {
                segments.clear();
                segmentStart = i + 1;
            } else if (c == ':' && i + 1 < text.size() && text[i + 1] == ':') {
                segments.push_back(text.substr(segmentStart, i - segmentStart));
                segmentStart = i + 2;
                ++i;
            }
        }
    }
    if (segmentStart <= end) segments.push_back(text.substr(segmentStart, end - segmentStart));

    std::vector<std::string_view> names;
    for (auto segment : segments) {
        auto name = CleanSegment(segment);
        if (!name.empty()) names.push_back(name);
    }
    if (names.size() < 2) return std::nullopt;

    CallSiteName result;
    result.methodName = std::string(names.back());
    result.className = std::string(names[names.size() - 2]);
    for (std::size_t i = 0; i + 2 < names.size(); ++i) {
        if (i > 0) result.nameSpace += '.';
        result.nameSpace += names[i];
    }
    return result;
}

std::vector<std::string> LogCategories::FromName(const CallSiteName& name) {
    if (name.nameSpace.empty()) return {name.className};
    std::string path = name.nameSpace + "." + name.className + "." + name.methodName;
    std::vector<std::string> categories;
    for (std::size_t dot = path.find('.'); dot != std::string::npos; dot = path.find('.', dot + 1))
        categories.push_back(path.substr(0, dot));
    categories.push_back(std::move(path));
    return categories;
}

const std::vector<std::string>& LogCategories::Get() {
    if (!taken_) {
        taken_ = true;
        if (hasSite_) {
            if (auto name = ParseFunctionName(site_.function_name())) categories_ = FromName(*name);
        }
    }
    return categories_;
}

}  // namespace Halvoran::FilteredLogger
