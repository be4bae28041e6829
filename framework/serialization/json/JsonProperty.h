#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "framework/properties/PropertyTree.h"
#include "framework/properties/SmartProperty.h"
#include "framework/serialization/json/JsonObjectType.h"

namespace Halvoran::Serialization::Json {

// The leaf the JSON reader creates: the text value plus the kind of JSON value it came from.
// For a string the value is the decoded string; for a number, boolean or null it is the token
// exactly as written, so that writing it back (unquoted) reproduces the input.
class JsonProperty : public SmartProperty<std::string>, public IWrittenFormLeaf {
public:
    JsonProperty() = default;
    explicit JsonProperty(std::string value) : SmartProperty<std::string>(std::move(value)) {}
    // Only strings are written in quotes.
    JsonProperty(std::string value, JsonObjectType type)
        : SmartProperty<std::string>(std::move(value)), objectType_(type), enquoteValue_(type == JsonObjectType::String) {}

    JsonObjectType ObjectType() const { return objectType_; }
    void SetObjectType(JsonObjectType type) { objectType_ = type; }
    bool EnquoteValue() const { return enquoteValue_; }
    void SetEnquoteValue(bool value) { enquoteValue_ = value; }

    // A plain leaf of a patch is always written as a string.
    void AdoptWrittenForm(const SmartProperty<std::string>& patch) override {
        if (const auto* json = dynamic_cast<const JsonProperty*>(&patch)) {
            objectType_ = json->objectType_;
            enquoteValue_ = json->enquoteValue_;
        } else {
            objectType_ = JsonObjectType::String;
            enquoteValue_ = true;
        }
    }

    // The tag of the reader's plain entries: the kind of JSON value. The tree's leaf maker for
    // them is FromPlainEntry.
    static std::uint8_t PlainForm(JsonObjectType type) { return static_cast<std::uint8_t>(type); }
    static JsonObjectType TypeOfPlainForm(std::uint8_t form) { return static_cast<JsonObjectType>(form); }
    static PropertyTree::LeafPtr FromPlainEntry(std::string text, std::uint8_t form) {
        return std::make_shared<JsonProperty>(std::move(text), TypeOfPlainForm(form));
    }

private:
    JsonObjectType objectType_ = JsonObjectType::String;
    bool enquoteValue_ = false;
};

}  // namespace Halvoran::Serialization::Json
