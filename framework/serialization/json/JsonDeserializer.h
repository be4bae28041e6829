#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/ExceptionTypes.h"
#include "framework/properties/PropertyTree.h"
#include "framework/reflection/TypeInfo.h"
#include "framework/reflection/TypeOf.h"
#include "framework/serialization/json/JsonObjectType.h"

namespace Halvoran::Serialization::Json {

// State of one read.
struct DeserializationArgs {
    // The mapped fields of each type met, computed on first use.
    std::unordered_map<const Reflection::TypeInfo*, std::vector<const Reflection::FieldInfo*>> fieldCache;
    // What a "core_InstanceType" that names no registered type does. Either way the name and
    // its path are logged; configuration reads on as the requested type (a warning), a backend
    // record is refused (an error, and the value is null) rather than taken for its declared
    // type when the server names one this build does not know.
    bool refuseUnknownTypes = false;

    static DeserializationArgs RefusingUnknownTypes() {
        DeserializationArgs args;
        args.refuseUnknownTypes = true;
        return args;
    }
};

// Builds objects from property trees, field by field. A tree may name the class to create under
// "core_InstanceType"; that class must be the requested type or derive from it, or the read is
// refused (error policy) and gives null: names in stored or remote data never create objects of
// unexpected classes.
class JsonDeserializer {
public:
    using TypeInfo = Reflection::TypeInfo;
    using FieldInfo = Reflection::FieldInfo;

    // A list named by index may get this many default elements more than it has entries; more
    // is refused (a remote patch naming index 2000000000 must not allocate that many elements).
    static constexpr std::size_t MaxListGapFill = 1024;

    // A new value of the type (or of the class the tree names), as void, with the type it has
    // in resultType; null (and resultType null) when the read gives nothing. Asking for
    // PropertyTree gives the tree itself.
    static std::shared_ptr<void> DeserializeFromPropertyTree(const TypeInfo& type,
                                                             const std::shared_ptr<PropertyTree>& tree,
                                                             const TypeInfo*& resultType);
    static std::shared_ptr<void> DeserializeFromPropertyTree(const TypeInfo& type,
                                                             const std::shared_ptr<PropertyTree>& tree,
                                                             DeserializationArgs& args, const TypeInfo*& resultType);

    template <typename T>
    static std::shared_ptr<T> DeserializeFromPropertyTree(const std::shared_ptr<PropertyTree>& tree,
                                                          DeserializationArgs args = {}) {
        const TypeInfo* resultType = nullptr;
        auto value = DeserializeFromPropertyTree(Reflection::TypeOf<T>(), tree, args, resultType);
        return As<T>(value, resultType);
    }

    // Reads the tree into an existing value: fields named in the tree are set, the others keep
    // what they hold; lists and dictionaries are replaced by the tree's content, except a list
    // given as an object whose keys are all indexes (what a patch makes of it), which changes the
    // elements it names. Values that do not read inside one list are logged as one line.
    static void PopulateFromPropertyTree(const TypeInfo& type, void* target, const std::shared_ptr<PropertyTree>& tree,
                                         DeserializationArgs& args);
    template <typename T>
    static void PopulateFromPropertyTree(T& target, const std::shared_ptr<PropertyTree>& tree) {
        DeserializationArgs args;
        PopulateFromPropertyTree(Reflection::TypeOf<T>(), &target, tree, args);
    }

    // Reads a scalar (or an optional scalar) from text into value. On failure the value is the
    // type's fallback (false, 0, the zero character, the zero date or span, an empty optional)
    // and the result is false. Types that are not scalars are not read from text (false).
    static bool TryParseValueType(const TypeInfo& type, std::string_view text, void* value, JsonObjectType jsonType);
    // The index an array entry's key names: decimal digits up to the largest 32-bit signed index,
    // as the platform's lists take it; none for any other key.
    static std::optional<std::size_t> ParseArrayIndex(std::string_view key);

    // The mapped field for a JSON key: by field name first, then by alias; null when none.
    static const FieldInfo* GetFieldForKey(std::string_view key, const TypeInfo& type, DeserializationArgs& args);

    // A read value as a T; InvalidCastException when it is of another type.
    template <typename T>
    static std::shared_ptr<T> As(const std::shared_ptr<void>& value, const TypeInfo* type) {
        if (!value || !type) return nullptr;
        auto typed = static_cast<T*>(type->CastTo(Reflection::TypeOf<T>(), value.get()));
        if (!typed) throw InvalidCastException("Specified cast is not valid.");
        return std::shared_ptr<T>(value, typed);
    }
};

}  // namespace Halvoran::Serialization::Json
