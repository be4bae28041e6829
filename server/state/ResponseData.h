#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <variant>

#include "server/FunctionHost.h"

namespace Server {

// The envelope every cloud function but the account merge answers with. `data` is the payload
// text: JSON of the answer record, or a plain text such as "TRUE"; gzip then Base64 of it when
// the caller allowed a compressed answer ("respComp" true).
struct ResponseData {
    bool success = false;
    std::string errorMessage;
    std::string errorData;
    std::string data;

    // The envelope as its JSON object, with `data` compressed when compress is true.
    nlohmann::json ToJson(bool compress) const;

    // A successful answer carrying the payload text.
    static FunctionResult Answer(std::string data, bool compress);
    // A successful answer carrying the payload object as its JSON text.
    static FunctionResult Answer(const nlohmann::json& payload, bool compress);
    // A refused call: `success` false with a stable text for the caller; keeps nothing.
    static FunctionResult Refusal(std::string errorMessage, std::string errorData = {});
    // The refusal of a call whose own keys are missing, malformed or out of bounds.
    static FunctionResult InvalidParameters();
};

// The refusal texts every handler shares.
namespace ResponseMessages {
inline constexpr std::string_view InvalidParameters = "Invalid parameters";
inline constexpr std::string_view ClientUpdateRequired = "Client update required";
// A call of a limited function sooner than its limit allows; the client asks again later.
inline constexpr std::string_view TooManyRequests = "Too many requests";
// A debug function while the title's debug switch is off.
inline constexpr std::string_view DebugFunctionsDisabled = "Debug functions are disabled";
}  // namespace ResponseMessages

// The common keys of a function's parameter object.
struct CommonParameters {
    int ServerVersion = 0;
    bool RespComp = false;
};

// The oldest client protocol the title serves; an older "serverVersion" must update.
inline constexpr int MinimumServerVersion = 0;

// Reads "serverVersion" and "respComp" (a missing "respComp" asks for an uncompressed answer).
// A parameter that is not an object, a missing or non-integer "serverVersion" or a non-bool
// "respComp" gives the refusal "Invalid parameters"; a version below MinimumServerVersion gives
// "Client update required".
std::variant<CommonParameters, FunctionResult> ReadCommonParameters(const nlohmann::json& parameter);

}  // namespace Server
