/*
 * Carries out the object-level calls of the Json facade in two steps: text is parsed into a
 * property tree, and the object is then built from that tree, so both deserializing calls end in
 * JsonDeserializer.
 */
#include "framework/logging/Log.h"
#include "framework/serialization/json/Json.h"
#include "framework/serialization/json/JsonUtility.h"

// The object-level members of the Json facade.

namespace Halvoran::Serialization::Json {

std::string Json::Finish(std::string json, bool prettyPrint) {
    return prettyPrint ? JsonUtility::PrettyPrintJson(json) : json;
}

std::shared_ptr<PropertyTree> Json::ParseForMapping(std::string_view text) {
    auto tree = GetPropertyTreeFromJson(text);
    if (!tree) Log::Error("Can't deserialize as object");
    return tree;
}

std::shared_ptr<void> Json::DeserializeFromString(const Reflection::TypeInfo& type, std::string_view text,
                                                  const Reflection::TypeInfo*& resultType) {
    // Cleared before parsing, so that text yielding no tree gives the caller a null object and a
    // null type, not a type left over from an earlier call.
    resultType = nullptr;
    auto tree = ParseForMapping(text);
    if (!tree) return nullptr;
    return DeserializeFromPropertyTree(type, tree, resultType);
}

std::shared_ptr<void> Json::DeserializeFromPropertyTree(const Reflection::TypeInfo& type,
                                                        const std::shared_ptr<PropertyTree>& tree,
                                                        const Reflection::TypeInfo*& resultType) {
    return JsonDeserializer::DeserializeFromPropertyTree(type, tree, resultType);
}

}  // namespace Halvoran::Serialization::Json
