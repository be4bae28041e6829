/*
 * Checks and reads the JSON parameters of a function call. A handler first calls ReadParameters,
 * which settles the common keys and refuses unknown names, and then takes its own values with the
 * typed readers. Those return nothing for a missing key, a wrong type or a value out of range,
 * without saying which, and leave the refusal to the handler.
 */
#include "server/state/FunctionParameters.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "base/text/NumberParser.h"

namespace Server {

std::variant<CommonParameters, FunctionResult> ReadParameters(const nlohmann::json& parameter,
                                                              std::initializer_list<std::string_view> ownKeys) {
    auto common = ReadCommonParameters(parameter);
    if (std::holds_alternative<FunctionResult>(common)) return common;
    for (const auto& [key, value] : parameter.items()) {
        if (key == "serverVersion" || key == "respComp") continue;
        // Only names are checked here. An own key that is missing or of the wrong type passes, so
        // the handler must still test what its reader returns.
        if (std::find(ownKeys.begin(), ownKeys.end(), key) == ownKeys.end()) return ResponseData::InvalidParameters();
    }
    return common;
}

std::optional<std::vector<std::string>> ReadMatchParams(const nlohmann::json& parameter, std::size_t count) {
    const auto found = parameter.find("MatchParams");
    if (found == parameter.end() || !found->is_array() || found->size() != count) return std::nullopt;
    std::vector<std::string> texts;
    for (const auto& element : *found) {
        // One element that is not a text refuses the whole array, so positions in the result match
        // those sent.
        if (!element.is_string()) return std::nullopt;
        texts.push_back(element.get<std::string>());
    }
    return texts;
}

std::optional<std::string> ReadText(const nlohmann::json& parameter, std::string_view key, std::size_t maxLength) {
    const auto found = parameter.find(key);
    if (found == parameter.end() || !found->is_string()) return std::nullopt;
    // Read by reference, so an overlong text is turned down before it is copied.
    const auto& text = found->get_ref<const std::string&>();
    if (text.size() > maxLength) return std::nullopt;
    return text;
}

std::optional<int> ReadInteger(const nlohmann::json& parameter, std::string_view key) {
    const auto found = parameter.find(key);
    // A number written with a fraction, such as 3.0, is a float to the parser and is refused.
    if (found == parameter.end() || !found->is_number_integer()) return std::nullopt;
    // Unsigned values are compared as unsigned: 18446744073709551615 read as a signed 64-bit
    // number would become -1 and pass the range check.
    if (found->is_number_unsigned()) {
        const auto value = found->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(value);
    }
    const auto value = found->get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<bool> ReadBool(const nlohmann::json& parameter, std::string_view key) {
    const auto found = parameter.find(key);
    if (found == parameter.end() || !found->is_boolean()) return std::nullopt;
    return found->get<bool>();
}

std::optional<int> ReadDecimal(std::string_view text, bool allowSign) {
    using Halvoran::Text::NumberStyles;
    int value = 0;
    // "-5" gives -5 with allowSign and nothing without it. An empty text, spaces or a number
    // beyond int fail in the parser.
    if (!Halvoran::Text::TryParseInt32(text, value, allowSign ? NumberStyles::AllowLeadingSign : NumberStyles::None))
        return std::nullopt;
    // The invariant reading takes "+5" as well; the client never writes a plus.
    if (!text.empty() && text.front() == '+') return std::nullopt;
    return value;
}

}  // namespace Server
