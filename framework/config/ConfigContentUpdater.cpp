#include "framework/config/ConfigContentUpdater.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "framework/logging/Log.h"
#include "framework/config/ConfigNode.h"
#include "framework/config/ConfigNodeContracts.h"
#include "framework/reflection/TypeOf.h"
#include "framework/serialization/json/JsonDeserializer.h"
#include "framework/serialization/json/JsonObjectType.h"
#include "framework/serialization/json/JsonSerializer.h"
#include "base/text/Format.h"
#include "framework/logging/ExceptionText.h"

namespace Halvoran::Config {

using Reflection::TypeInfo;
using Reflection::TypeKind;
using Reflection::TypeOf;
using Serialization::Json::JsonDeserializer;
using Serialization::Json::JsonObjectType;

namespace {

template <typename Contract>
Contract* As(const TypeInfo& type, void* object) {
    return static_cast<Contract*>(type.CastTo(TypeOf<Contract>(), object));
}

bool IsNullText(std::string_view text) {
    return text.size() == 4 && std::equal(text.begin(), text.end(), "null", [](char a, char b) {
               return static_cast<char>(a | 0x20) == b;
           });
}

// Kinds the platform keeps by reference (or, for optionals, as "may be none"): a leaf "null"
// empties them.
bool IsNullable(const TypeInfo& type) {
    switch (type.Kind()) {
        case TypeKind::String:
        case TypeKind::Class:
        case TypeKind::Pointer:
        case TypeKind::List:
        case TypeKind::Dictionary:
        case TypeKind::Optional:
        case TypeKind::TypeObject:
            return true;
        default:
            return false;
    }
}

bool IsScalarOrOptionalScalar(const TypeInfo& type) {
    if (type.IsScalar()) return true;
    return type.Kind() == TypeKind::Optional && type.ElementType()->IsScalar();
}

struct ReadValue {
    std::shared_ptr<void> value;
    const TypeInfo* type = nullptr;
};

// A fresh value of the type read from the sub-tree by the object mapping.
ReadValue Read(const TypeInfo& type, const PropertyTree::TreePtr& tree) {
    ReadValue read;
    read.value = JsonDeserializer::DeserializeFromPropertyTree(type, tree, read.type);
    if (!read.type) read.value.reset();
    return read;
}

void LogParseFailure(std::string_view name, const std::string& text) {
    Log::Error(Text::FormatWith("Can't parse and match type for field: {0} with value '{1}'", name, text));
}

void LogMemberError(std::string_view name, const std::exception_ptr& error) {
    Log::Error(Text::FormatWith("Could not update `{0}` from the configuration patch:\n{1}", name,
                                      Utility::ExceptionText(error)));
}

// Runs one member's update; an error there is logged and skips only that member.
template <typename Update>
void Guarded(std::string_view name, Update&& update) {
    try {
        update();
    } catch (...) {
        LogMemberError(name, std::current_exception());
    }
}

// Calls reach(slotType, slot) with the value the path leads to from the object, going through
// fields (by exact name), references, optionals, list indices and dictionary keys; nothing when
// a step is missing.
void Reach(const TypeInfo& type, void* value, const std::vector<std::string>& path, std::size_t at,
           const std::function<void(const TypeInfo&, void*)>& reach) {
    if (at == path.size()) {
        reach(type, value);
        return;
    }
    const std::string& step = path[at];
    switch (type.Kind()) {
        case TypeKind::Class:
            if (const auto* field = type.FindField(step)) {
                field->Write(type, value, [&](void* fieldValue) { Reach(field->FieldType(), fieldValue, path, at + 1, reach); });
            }
            return;
        case TypeKind::Pointer: {
            const TypeInfo* objectType = nullptr;
            if (const void* object = type.Pointee(value, objectType))
                Reach(*objectType, const_cast<void*>(object), path, at, reach);
            return;
        }
        case TypeKind::Optional:
            if (type.HasValue(value))
                Reach(*type.ElementType(), const_cast<void*>(type.OptionalValue(value)), path, at, reach);
            return;
        case TypeKind::List:
            if (auto index = JsonDeserializer::ParseArrayIndex(step); index && *index < type.Count(value))
                Reach(*type.ElementType(), type.ElementAt(value, *index), path, at + 1, reach);
            return;
        case TypeKind::Dictionary: {
            auto key = type.KeyType()->CreateValue();
            if (!key || !JsonDeserializer::TryParseValueType(*type.KeyType(), step, key.get(), JsonObjectType::String))
                return;
            if (void* found = type.FindValue(value, key.get())) Reach(*type.ElementType(), found, path, at + 1, reach);
            return;
        }
        default:
            return;
    }
}

}  // namespace

void ConfigContentUpdater::TrimList(const TypeInfo& type, void* target, const std::vector<std::string>& path,
                                    std::size_t length) {
    Reach(type, target, path, 0, [&](const TypeInfo& slotType, void* slot) {
        if (slotType.Kind() == TypeKind::List && slotType.Count(slot) > length) slotType.Resize(slot, length);
    });
}

void ConfigContentUpdater::UpdateContents(const TypeInfo& type, void* target, const TreePtr& patch) {
    if (!target || !patch) return;
    if (auto controller = As<IExternalUpdateController>(type, target); controller && !controller->WantsExternalUpdates())
        return;

    switch (type.Kind()) {
        case TypeKind::List:
            if (!UpdateContentsOfArray(type, target, *patch)) return;
            break;
        case TypeKind::Dictionary:
            if (!UpdateContentsOfDictionary(type, target, *patch)) return;
            break;
        case TypeKind::Class:
            // A tree kept as a field is the configuration's own text: it takes the patch as a merge.
            if (auto tree = As<PropertyTree>(type, target)) {
                tree->Update(patch);
            } else {
                UpdateContentsOfComplexObject(type, target, *patch);
            }
            break;
        case TypeKind::Pointer:
        case TypeKind::Optional:
            UpdateSlot(type, target, patch, type.FullName());
            return;
        default:
            // Plain values are replaced through their owner, never updated from a sub-tree.
            return;
    }

    UpgradeAndValidate(type, target);
    if (auto notifier = As<IExternalUpdateNotifier>(type, target)) notifier->UpdatedExternally();
}

void ConfigContentUpdater::UpgradeAndValidate(const TypeInfo& type, void* object) {
    auto versioned = As<IVersionedConfigNode>(type, object);
    if (!versioned) return;
    versioned->UpgradeVersion();
    if (auto node = As<ConfigNode>(type, object)) node->Validate();
}

void ConfigContentUpdater::UpdateContentsOfComplexObject(const TypeInfo& type, void* target,
                                                         const PropertyTree& patch) {
    // A patch that names a concrete class wants another object, which an update in place cannot
    // give; the tree holds it for the next fresh read.
    if (patch.Properties().ContainsKey(Serialization::Json::JsonSerializer::EncodedTypeKey)) return;

    auto findField = [&](const std::string& key) {
        const auto* field = type.FindField(key);
        if (!field) {
            Log::Error(
                Text::FormatWith("Could not find field `{0}` for object of type <{1}>", key, type.FullName()));
        }
        return field;
    };

    for (const auto& [key, subTree] : patch.PropertyTrees()) {
        const auto* field = findField(key);
        if (!field) continue;
        Guarded(key, [&] {
            field->Write(type, target, [&](void* value) { UpdateSlot(field->FieldType(), value, subTree, key); });
        });
    }
    for (const auto& [key, leaf] : patch.Properties()) {
        const auto* field = findField(key);
        if (!field) continue;
        Guarded(key, [&] {
            field->Write(type, target, [&](void* value) { UpdateSlot(field->FieldType(), value, *leaf, key); });
        });
    }
}

void ConfigContentUpdater::RefuseBadListEntries(const TypeInfo& type, PropertyTree& tree) {
    Serialization::Json::DeserializationArgs fields;
    RefuseBadListEntries(type, tree, fields);
}

void ConfigContentUpdater::RefuseBadListEntries(const TypeInfo& type, PropertyTree& tree,
                                                Serialization::Json::DeserializationArgs& fields) {
    switch (type.Kind()) {
        case TypeKind::Class:
            // A tree kept as a field holds any JSON the configuration gives it.
            if (TypeOf<PropertyTree>().IsAssignableFrom(type)) return;
            for (const auto& [key, subTree] : tree.PropertyTrees()) {
                if (const auto* field = JsonDeserializer::GetFieldForKey(key, type, fields); field && subTree)
                    RefuseBadListEntries(field->FieldType(), *subTree, fields);
            }
            return;
        case TypeKind::Pointer:
        case TypeKind::Optional:
            if (type.ElementType()) RefuseBadListEntries(*type.ElementType(), tree, fields);
            return;
        case TypeKind::List:
            if (tree.HasSequentialLayout()) CheckListEntries(type, tree);
            [[fallthrough]];
        case TypeKind::Dictionary:
            for (const auto& entry : tree.PropertyTrees()) {
                if (entry.second) RefuseBadListEntries(*type.ElementType(), *entry.second, fields);
            }
            return;
        default:
            return;
    }
}

void ConfigContentUpdater::CheckListEntries(const TypeInfo& type, PropertyTree& tree) {
    std::vector<std::string> refused;
    std::vector<std::pair<std::size_t, std::string>> entries;
    auto take = [&](const std::string& key) {
        if (auto index = JsonDeserializer::ParseArrayIndex(key)) {
            entries.emplace_back(*index, key);
        } else {
            Log::Error(Text::FormatWith("Invalid list index '{0}' in the patch of a list of type <{1}>", key,
                                              type.FullName()));
            refused.push_back(key);
        }
    };
    for (const auto& entry : tree.Properties()) take(entry.first);
    for (const auto& entry : tree.PropertyTrees()) take(entry.first);

    // The array as the configuration gave it is the run of indexes from 0; what lies beyond it
    // came from patches, and is held to the same limit as an update in place.
    std::sort(entries.begin(), entries.end());
    std::size_t count = 0;
    std::size_t run = 0;
    while (run < entries.size() && entries[run].first <= count) {
        if (entries[run].first == count) ++count;
        ++run;
    }
    if (run < entries.size()) {
        const std::size_t required = entries.back().first + 1;
        if (required - count > entries.size() - run + MaxListGapFill) {
            Log::Error(Text::FormatWith(
                "The patch would extend a list of type <{0}> from {1} to {2} elements. List will not be updated!",
                type.FullName(), count, required));
            for (auto at = entries.begin() + static_cast<std::ptrdiff_t>(run); at != entries.end(); ++at)
                refused.push_back(at->second);
        }
    }
    for (const auto& key : refused) {
        if (!tree.RemoveProperty(key)) tree.RemovePropertyTree(key);
    }
}

bool ConfigContentUpdater::UpdateContentsOfArray(const TypeInfo& type, void* target, const PropertyTree& patch) {
    const TypeInfo& elementType = *type.ElementType();

    auto indexOf = [&](const std::string& key) {
        auto index = JsonDeserializer::ParseArrayIndex(key);
        if (!index) {
            Log::Error(Text::FormatWith("Invalid list index '{0}' in the patch of a list of type <{1}>", key,
                                              type.FullName()));
        }
        return index;
    };

    // The length the patch needs: one past the largest index it names.
    std::size_t required = 0;
    std::size_t entries = 0;
    auto need = [&](const std::string& key) {
        if (auto index = JsonDeserializer::ParseArrayIndex(key)) {
            required = std::max(required, *index + 1);
            ++entries;
        }
    };
    for (const auto& entry : patch.PropertyTrees()) need(entry.first);
    for (const auto& entry : patch.Properties()) need(entry.first);
    const std::size_t count = type.Count(target);
    if (required > count) {
        if (required - count > entries + MaxListGapFill) {
            Log::Error(Text::FormatWith(
                "The patch would extend a list of type <{0}> from {1} to {2} elements. List will not be updated!",
                type.FullName(), count, required));
            return false;
        }
        type.Resize(target, required);
    }

    for (const auto& [key, subTree] : patch.PropertyTrees()) {
        const auto index = indexOf(key);
        if (!index) continue;
        Guarded(key, [&] { UpdateSlot(elementType, type.ElementAt(target, *index), subTree, key); });
    }
    for (const auto& [key, leaf] : patch.Properties()) {
        const auto index = indexOf(key);
        if (!index) continue;
        Guarded(key, [&] { UpdateSlot(elementType, type.ElementAt(target, *index), *leaf, key); });
    }
    return true;
}

bool ConfigContentUpdater::UpdateContentsOfDictionary(const TypeInfo& type, void* target, const PropertyTree& patch) {
    const TypeInfo& keyType = *type.KeyType();
    const TypeInfo& valueType = *type.ElementType();
    if (keyType.Kind() != TypeKind::String && keyType.Kind() != TypeKind::Enum && !keyType.IsPrimitive()) {
        Log::Error(Text::FormatWith(
            "Can't update contents in dictionary of type <{0}>. The key needs to be a string, enum, or a primitive",
            type.FullName()));
        return false;
    }

    // The value held under the patch key, when the dictionary already has that key.
    auto slotFor = [&](const std::string& key) -> void* {
        auto parsedKey = keyType.CreateValue();
        if (!JsonDeserializer::TryParseValueType(keyType, key, parsedKey.get(), JsonObjectType::String)) {
            LogParseFailure("key", key);
            return nullptr;
        }
        return type.FindValue(target, parsedKey.get());
    };

    for (const auto& [key, subTree] : patch.PropertyTrees()) {
        Guarded(key, [&] {
            if (void* slot = slotFor(key)) UpdateSlot(valueType, slot, subTree, key);
        });
    }
    for (const auto& [key, leaf] : patch.Properties()) {
        Guarded(key, [&] {
            if (void* slot = slotFor(key)) UpdateSlot(valueType, slot, *leaf, key);
        });
    }
    return true;
}

void ConfigContentUpdater::UpdateSlot(const TypeInfo& slotType, void* slot, const TreePtr& patch,
                                      std::string_view name) {
    switch (slotType.Kind()) {
        case TypeKind::Pointer: {
            const TypeInfo* objectType = nullptr;
            if (const void* object = slotType.Pointee(slot, objectType)) {
                UpdateContents(*objectType, const_cast<void*>(object), patch);
                return;
            }
            // An empty reference takes a new object read from the patch.
            auto read = Read(*slotType.ElementType(), patch);
            if (read.value && !slotType.SetPointee(slot, read.value, *read.type)) {
                Log::Error(Text::FormatWith("Could not update `{0}`: <{1}> is not a <{2}>", name,
                                                  read.type->FullName(), slotType.ElementType()->FullName()));
            }
            return;
        }
        case TypeKind::Optional: {
            const TypeInfo& valueType = *slotType.ElementType();
            if (slotType.HasValue(slot)) {
                UpdateSlot(valueType, const_cast<void*>(slotType.OptionalValue(slot)), patch, name);
                return;
            }
            if (valueType.IsScalar()) return;
            auto read = Read(valueType, patch);
            if (!read.value) return;
            if (read.type != &valueType || !valueType.CanCopy()) {
                Log::Error(Text::FormatWith("Could not update `{0}` with a value of type <{1}>", name,
                                                  read.type->FullName()));
                return;
            }
            valueType.Copy(slotType.Emplace(slot), read.value.get());
            return;
        }
        case TypeKind::Class:
        case TypeKind::List:
        case TypeKind::Dictionary:
            UpdateContents(slotType, slot, patch);
            return;
        default:
            return;
    }
}

void ConfigContentUpdater::UpdateSlot(const TypeInfo& slotType, void* slot, const PropertyTree::Leaf& leaf,
                                      std::string_view name) {
    const std::string& text = leaf.Value();
    if (IsNullable(slotType) && IsNullText(text)) {
        slotType.Reset(slot);
        return;
    }
    if (!IsScalarOrOptionalScalar(slotType)) {
        LogParseFailure(name, text);
        return;
    }
    // On failure the parse leaves the type's zero value, as the mapping does.
    if (!JsonDeserializer::TryParseValueType(slotType, text, slot, JsonObjectType::String)) LogParseFailure(name, text);
}

}  // namespace Halvoran::Config
