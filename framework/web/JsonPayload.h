#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/reflection/TypeInfo.h"
#include "framework/serialization/json/JsonSerializer.h"
#include "framework/web/IWebRequestPayload.h"

namespace Halvoran::Web {

// An object sent as the JSON body of a POST.
class JsonPayload : public IWebRequestPayload {
public:
    JsonPayload() = default;
    // The text is sent as it is, as UTF-8.
    explicit JsonPayload(std::string payload);

    // The object written by the object mapping, without a key.
    template <typename T>
    static std::shared_ptr<JsonPayload> CreatePostFromObject(const T& value) {
        return std::make_shared<JsonPayload>(Serialization::Json::JsonSerializer::Serialize(value));
    }
    static std::shared_ptr<JsonPayload> CreatePostFromObject(const Reflection::TypeInfo& type, const void* value);

    std::string Payload() const override { return payload_; }
    std::string ContentType() const override { return "application/json"; }
    std::string DefaultMethod() const override { return "POST"; }
    bool AttachToUri() const override { return false; }
    // The payload's bytes.
    std::optional<std::vector<std::uint8_t>> BinaryData() const override { return binaryData_; }

private:
    std::string payload_;
    std::vector<std::uint8_t> binaryData_;
};

}  // namespace Halvoran::Web
