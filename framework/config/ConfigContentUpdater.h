#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/properties/PropertyTree.h"
#include "framework/reflection/TypeInfo.h"
#include "framework/serialization/json/JsonDeserializer.h"

namespace Halvoran::Config {

// Changes a live object made from the configuration so that it shows a patch, without making
// a new object: its holders keep the same instance. Fields are found by exact name through the
// type registry's field descriptors (aliases of the object mapping are not consulted); nested
// objects, lists and dictionaries are updated in place, empty references are read anew from the
// patch. Lists grow when the patch names a later index, but never shrink; dictionaries change
// only keys they already hold. A versioned node is upgraded and validated after its update; an
// object that implements IExternalUpdateNotifier is told after that, one that says
// !WantsExternalUpdates() is left alone.
//
// An error on one member is logged and skips that member only.
class ConfigContentUpdater {
public:
    using TypeInfo = Reflection::TypeInfo;
    using TreePtr = PropertyTree::TreePtr;

    // A patch may make a list this many elements longer than the entries it names; more is
    // refused (a remote patch naming index 4000000000 must not allocate that many elements).
    static constexpr std::size_t MaxListGapFill = Serialization::Json::JsonDeserializer::MaxListGapFill;

    static void UpdateContents(const TypeInfo& type, void* target, const TreePtr& patch);

    // What the configuration does once after a node was read or patched: a versioned node
    // (IVersionedConfigNode) brings an older layout up to date, then validates its values.
    // Nodes themselves never call these from their own reading code, so each runs once.
    static void UpgradeAndValidate(const TypeInfo& type, void* object);

    // Shortens the list reached from the object by the path (field names, list indices,
    // dictionary keys) to the length, when it is longer: what a patch took back from a list.
    // Nothing happens when the path does not lead to a list.
    static void TrimList(const TypeInfo& type, void* target, const std::vector<std::string>& path, std::size_t length);

    // A node read anew from the tree must not take what the in-place update refuses: in every
    // list the type reaches (fields found by name or alias, as the object mapping finds them), an
    // entry whose key is no list index, and the entries that would make
    // the list longer than the gap limit allows, are logged as the update logs them and removed
    // from the tree. Only lists kept as arrays in the tree are checked: a merged patch is what
    // puts other keys into them.
    static void RefuseBadListEntries(const TypeInfo& type, PropertyTree& tree);

private:
    static void RefuseBadListEntries(const TypeInfo& type, PropertyTree& tree,
                                     Serialization::Json::DeserializationArgs& fields);
    static void CheckListEntries(const TypeInfo& type, PropertyTree& tree);
    static void UpdateContentsOfComplexObject(const TypeInfo& type, void* target, const PropertyTree& patch);
    static bool UpdateContentsOfArray(const TypeInfo& type, void* target, const PropertyTree& patch);
    static bool UpdateContentsOfDictionary(const TypeInfo& type, void* target, const PropertyTree& patch);

    // One field value, list element or dictionary value, changed by a patch sub-tree or leaf.
    static void UpdateSlot(const TypeInfo& slotType, void* slot, const TreePtr& patch, std::string_view name);
    static void UpdateSlot(const TypeInfo& slotType, void* slot, const PropertyTree::Leaf& leaf, std::string_view name);
};

}  // namespace Halvoran::Config
