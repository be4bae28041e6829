/*
 * Checks number text against the JSON grammar, re-indents finished JSON text and hands out two
 * fixed lists of reflected types. The check and the printer work on the characters alone, with no
 * parser behind them. The printer therefore reports no errors: malformed text is still laid out by
 * the brackets and commas it has. The type lists are shared statics, returned by reference.
 */
#include "framework/serialization/json/JsonUtility.h"

#include <cstdint>

#include "base/numbers/Decimal.h"
#include "framework/reflection/TypeOf.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Gradient.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/RectOffset.h"

namespace Halvoran::Serialization::Json {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool JsonUtility::IsValidJsonNumber(std::string_view text) {
    std::size_t i = 0;
    const std::size_t size = text.size();
    // Takes a run of digits and tells whether there was at least one, which is how 1. and 2e+ are
    // refused.
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < size && IsDigit(text[i])) ++i;
        return i > from;
    };
    if (i < size && text[i] == '-') ++i;
    if (i >= size) return false;
    // A leading zero stands alone: in 01 just the 0 is taken here, the 1 fits no later part, and
    // the final length check fails.
    if (text[i] == '0') {
        ++i;
    } else if (!digits()) {
        return false;
    }
    if (i < size && text[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    if (i < size && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < size && (text[i] == '+' || text[i] == '-')) ++i;
        if (!digits()) return false;
    }
    return i == size;
}

std::string JsonUtility::PrettyPrintJson(std::string_view json) {
    std::string out;
    out.reserve(json.size() + json.size() / 2);
    int level = 0;
    bool inString = false;
    const auto newLine = [&] {
        out += '\n';
        // Unbalanced text must not indent by a negative amount.
        if (level > 0) out.append(static_cast<std::size_t>(level), '\t');
    };
    for (std::size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (c == '"') {
            // A quote after an odd number of backslashes is escaped. After one backslash the
            // string goes on; after two, which are an escaped backslash, the quote ends it.
            std::size_t backslashes = 0;
            while (backslashes < i && json[i - 1 - backslashes] == '\\') ++backslashes;
            if (backslashes % 2 == 0) inString = !inString;
            out += c;
            continue;
        }
        if (inString) {
            out += c;
            continue;
        }
        switch (c) {
            case '{':
            case '[':
                out += c;
                ++level;
                newLine();
                break;
            case '}':
            case ']':
                // The level drops before the line break, so that the closing bracket lines up with
                // the line that opened it. Empty brackets get no special case: {} becomes {, a
                // line holding one tab, and }.
                --level;
                newLine();
                out += c;
                break;
            case ',':
                out += c;
                newLine();
                break;
            case ':': out += ": "; break;
            default: out += c; break;
        }
    }
    return out;
}

const std::vector<const Reflection::TypeInfo*>& JsonUtility::NumberTypes() {
    using Reflection::TypeOf;
    // Built once, on the first call, even when several threads arrive together.
    static const std::vector<const Reflection::TypeInfo*> types = {
        &TypeOf<std::int8_t>(),  &TypeOf<std::uint8_t>(),  &TypeOf<std::int16_t>(), &TypeOf<std::uint16_t>(),
        &TypeOf<std::int32_t>(), &TypeOf<std::uint32_t>(), &TypeOf<std::int64_t>(), &TypeOf<std::uint64_t>(),
        &TypeOf<float>(),        &TypeOf<double>(),        &TypeOf<Decimal>(),
    };
    return types;
}

const std::vector<const Reflection::TypeInfo*>& JsonUtility::EngineSerializedBuiltInTypes() {
    using Reflection::TypeOf;
    static const std::vector<const Reflection::TypeInfo*> types = {
        &TypeOf<::Engine::LayerMask>(),
        &TypeOf<::Engine::AnimationCurve>(),
        &TypeOf<::Engine::Gradient>(),
        &TypeOf<::Engine::RectOffset>(),
    };
    return types;
}

}  // namespace Halvoran::Serialization::Json
