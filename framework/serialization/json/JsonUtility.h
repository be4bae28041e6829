#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/reflection/TypeInfo.h"

namespace Halvoran::Serialization::Json {

class JsonUtility {
public:
    // True exactly when the whole text is a JSON number (RFC 8259): -?(0|[1-9][0-9]*)
    // (\.[0-9]+)?([eE][+-]?[0-9]+)?
    static bool IsValidJsonNumber(std::string_view text);

    // Re-indents JSON text with tabs and line feeds: a line break after every opening bracket
    // and comma and before every closing one, a blank after each colon. String content and
    // white space already present are copied unchanged.
    static std::string PrettyPrintJson(std::string_view json);

    // The number types the mapping writes unquoted: the signed and unsigned integers of 8, 16,
    // 32 and 64 bits, both floating-point widths and the 128-bit decimal.
    static const std::vector<const Reflection::TypeInfo*>& NumberTypes();

    // The engine's records that its own asset storage keeps as they are: the layer mask, the
    // animation curve, the gradient and the rect offset.
    static const std::vector<const Reflection::TypeInfo*>& EngineSerializedBuiltInTypes();
};

}  // namespace Halvoran::Serialization::Json
