/*
 * Holds a JSON request body as text and as bytes, the byte copy being made once, when the payload
 * is built.
 */
#include "framework/web/JsonPayload.h"

#include <utility>

namespace Halvoran::Web {

// payload_ is declared before binaryData_, so it is filled first; the bytes are copied from the
// member because the parameter has been moved from.
JsonPayload::JsonPayload(std::string payload)
    : payload_(std::move(payload)), binaryData_(payload_.begin(), payload_.end()) {}

std::shared_ptr<JsonPayload> JsonPayload::CreatePostFromObject(const Reflection::TypeInfo& type, const void* value) {
    return std::make_shared<JsonPayload>(Serialization::Json::JsonSerializer::Serialize(type, value));
}

}  // namespace Halvoran::Web
