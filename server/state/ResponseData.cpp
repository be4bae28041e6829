/*
 * Builds the JSON envelope that handlers answer with and checks the two keys their parameters
 * share. Both Answer overloads and Refusal fill a ResponseData and pass it through ToJson, so the
 * envelope's shape is decided there alone. ReadCommonParameters yields either the parsed keys or a
 * finished refusal that a handler can return as it is.
 */
#include "server/state/ResponseData.h"

#include <limits>

#include "base/codec/Base64.h"
#include "base/codec/GZip.h"

namespace Server {

nlohmann::json ResponseData::ToJson(bool compress) const {
    // Gzip output is binary while a JSON string must be UTF-8, hence the Base64 step.
    return nlohmann::json{
        {"success", success},
        {"errorMessage", errorMessage},
        {"errorData", errorData},
        {"data", compress ? Halvoran::Codec::Base64::Encode(Halvoran::Codec::GZip::Compress(data)) : data},
    };
}

FunctionResult ResponseData::Answer(std::string data, bool compress) {
    ResponseData response;
    response.success = true;
    response.data = std::move(data);
    return FunctionResult::Answer(response.ToJson(compress));
}

FunctionResult ResponseData::Answer(const nlohmann::json& payload, bool compress) {
    // The payload travels as text inside the envelope: {"a":1} is sent as "data":"{\"a\":1}".
    return Answer(payload.dump(), compress);
}

FunctionResult ResponseData::Refusal(std::string errorMessage, std::string errorData) {
    ResponseData response;
    response.errorMessage = std::move(errorMessage);
    response.errorData = std::move(errorData);
    // A refusal carries no payload, so there is nothing to compress.
    return FunctionResult::Refusal(response.ToJson(false));
}

FunctionResult ResponseData::InvalidParameters() { return Refusal(std::string(ResponseMessages::InvalidParameters)); }

std::variant<CommonParameters, FunctionResult> ReadCommonParameters(const nlohmann::json& parameter) {
    const auto invalid = [] { return ResponseData::InvalidParameters(); };
    if (!parameter.is_object()) return invalid();
    CommonParameters common;
    const auto version = parameter.find("serverVersion");
    if (version == parameter.end() || !version->is_number_integer()) return invalid();
    // Compared while still unsigned: 18446744073709551615 read as int64 would become -1 and draw
    // the update refusal instead of this one.
    if (version->is_number_unsigned() && version->get<std::uint64_t>() > std::numeric_limits<int>::max())
        return invalid();
    const auto value = version->get<std::int64_t>();
    if (value > std::numeric_limits<int>::max()) return invalid();
    if (value < MinimumServerVersion) return ResponseData::Refusal(std::string(ResponseMessages::ClientUpdateRequired));
    common.ServerVersion = static_cast<int>(value);
    const auto respComp = parameter.find("respComp");
    // A missing key keeps false, but an explicit null is refused because it is not a bool.
    if (respComp != parameter.end()) {
        if (!respComp->is_boolean()) return invalid();
        common.RespComp = respComp->get<bool>();
    }
    return common;
}

}  // namespace Server
