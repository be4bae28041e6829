#include "services/consent/ConsentTypes.h"

namespace Halvoran::Consent {

std::string ConsentTypeName(ConsentType type) {
    if (type == ConsentType::None || type == ConsentType::All) return Reflection::EnumMemberName(type);
    std::string text;
    ConsentType named = ConsentType::None;
    for (const auto single : SingleConsentTypes) {
        if (!HasAny(type, single)) continue;
        if (!text.empty()) text += ", ";
        text += Reflection::EnumMemberName(single);
        named |= single;
    }
    // Bits outside the known types keep the whole value readable.
    if (named != type) return std::to_string(static_cast<std::int32_t>(type));
    return text;
}

}  // namespace Halvoran::Consent
