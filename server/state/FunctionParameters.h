#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "server/FunctionHost.h"
#include "server/state/ResponseData.h"

namespace Server {

// The common keys and nothing but the function's own: a parameter object that names anything
// else (another player's id among them) is refused whole, "Invalid parameters".
std::variant<CommonParameters, FunctionResult> ReadParameters(const nlohmann::json& parameter,
                                                              std::initializer_list<std::string_view> ownKeys);

// "MatchParams": an array of exactly `count` texts.
std::optional<std::vector<std::string>> ReadMatchParams(const nlohmann::json& parameter, std::size_t count);

// A text key of the parameters, at most maxLength bytes.
std::optional<std::string> ReadText(const nlohmann::json& parameter, std::string_view key, std::size_t maxLength);

// An int key of the parameters (a JSON integer within int); a bool key.
std::optional<int> ReadInteger(const nlohmann::json& parameter, std::string_view key);
std::optional<bool> ReadBool(const nlohmann::json& parameter, std::string_view key);

// A decimal number as the client writes it: digits only, or with a leading "-" when signed is
// allowed; within int.
std::optional<int> ReadDecimal(std::string_view text, bool allowSign = false);

}  // namespace Server
