#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/properties/PropertyTree.h"
#include "framework/reflection/TypeInfo.h"
#include "framework/serialization/json/JsonDeserializer.h"
#include "framework/serialization/json/JsonParser.h"
#include "framework/serialization/json/JsonSerializer.h"

namespace Halvoran::Serialization::Json {

// The one entry for JSON text. Malformed text raises InvalidJsonFormatException.
class Json {
public:
    // --- Text level ---------------------------------------------------------------------------

    // The first top-level object or array of the text; an empty text gives an empty tree.
    static std::shared_ptr<PropertyTree> GetPropertyTreeFromJson(std::string_view json,
                                                                 const JsonReadOptions& options = {});

    static std::string GetJsonFromPropertyTree(const PropertyTree& tree, bool prettyPrint = false);
    // ArgumentNullException for a null tree.
    static std::string GetJsonFromPropertyTree(const std::shared_ptr<PropertyTree>& tree, bool prettyPrint = false);

    // Older names: a PropertyTree written as above; reading into a data container is no longer
    // supported (NotSupportedException).
    static std::string GetJsonFromContainer(const std::shared_ptr<PropertyTree>& tree, bool prettyPrint = false);
    [[noreturn]] static std::shared_ptr<PropertyTree> GetContainerFromJson(std::string_view json);

    // String content escaped for JSON (quotes, backslashes, control and invisible characters).
    static std::string Escape(std::string_view text);
    // The text between two double quotes, as it is.
    static std::string Enquote(std::string_view text);

    // --- Object level (mapping objects to and from JSON) --------------------------------------
    // Objects are mapped field by field through their HALVORAN_FIELDS descriptors (JsonSerializer,
    // JsonDeserializer); a concrete class travels under "core_InstanceType".

    // The value as compact JSON text, pretty printed when asked.
    template <typename T>
    static std::string SerializeToString(const T& value, bool prettyPrint = false) {
        return Finish(JsonSerializer::Serialize(value), prettyPrint);
    }
    // The value written as text and read back as a tree.
    template <typename T>
    static std::shared_ptr<PropertyTree> SerializeToPropertyTree(const T& value) {
        return GetPropertyTreeFromJson(JsonSerializer::Serialize(value));
    }
    // Older name of SerializeToPropertyTree.
    template <typename T>
    static std::shared_ptr<PropertyTree> SerializeToContainer(const T& value) {
        return SerializeToPropertyTree(value);
    }

    // A new value of the type (or of the class the text names) read from the text, with its type
    // in resultType; null when nothing could be read ("Can't deserialize as object" is logged
    // when the text holds no tree).
    static std::shared_ptr<void> DeserializeFromString(const Reflection::TypeInfo& type, std::string_view text,
                                                       const Reflection::TypeInfo*& resultType);
    // The same as a T; a value of another type is an InvalidCastException.
    template <typename T>
    static std::shared_ptr<T> DeserializeFromString(std::string_view text) {
        const Reflection::TypeInfo* resultType = nullptr;
        auto value = DeserializeFromString(Reflection::TypeOf<T>(), text, resultType);
        return JsonDeserializer::As<T>(value, resultType);
    }

    static std::shared_ptr<void> DeserializeFromPropertyTree(const Reflection::TypeInfo& type,
                                                             const std::shared_ptr<PropertyTree>& tree,
                                                             const Reflection::TypeInfo*& resultType);
    template <typename T>
    static std::shared_ptr<T> DeserializeFromPropertyTree(const std::shared_ptr<PropertyTree>& tree) {
        return JsonDeserializer::DeserializeFromPropertyTree<T>(tree);
    }
    // Older name of DeserializeFromPropertyTree.
    template <typename T>
    static std::shared_ptr<T> DeserializeFromContainer(const std::shared_ptr<PropertyTree>& tree) {
        return DeserializeFromPropertyTree<T>(tree);
    }

    // Reads the text into an existing value: fields named in the text are set, the others keep
    // what they hold. False when the text holds no tree.
    template <typename T>
    static bool PopulateFromString(std::string_view text, T& target) {
        auto tree = ParseForMapping(text);
        if (!tree) return false;
        JsonDeserializer::PopulateFromPropertyTree(target, tree);
        return true;
    }
    template <typename T>
    static void PopulateFromPropertyTree(const std::shared_ptr<PropertyTree>& tree, T& target) {
        JsonDeserializer::PopulateFromPropertyTree(target, tree);
    }

private:
    static std::string Finish(std::string json, bool prettyPrint);
    // The text's tree, or null after logging "Can't deserialize as object".
    static std::shared_ptr<PropertyTree> ParseForMapping(std::string_view text);
};

}  // namespace Halvoran::Serialization::Json
