#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"

namespace Halvoran::Data {

// Entry key -> stored text, in the order the entries were added.
using DataMap = OrderedMap<std::string, std::string>;

// Marks a formatter: the object that a data container and its provider share.
class IFormatter {
public:
    virtual ~IFormatter() = 0;
};
inline IFormatter::~IFormatter() = default;

// The provider's side of a formatter: the in-memory entries that the provider moves between
// storage and the container, and the keys to delete from storage at the next full save.
class IDictionaryProviderFormatter : public virtual IFormatter {
public:
    virtual const std::vector<std::string>& KeysToRemove() const = 0;
    // The provider empties the removal list once a full save has deleted those entries.
    virtual void ClearKeysToRemove() = 0;
    // Replaces the entries; every key held before and missing from data goes on the removal list.
    virtual void SetAllData(DataMap data) = 0;
    // Merges the entries in; nothing is marked for removal.
    virtual void SetSelectedData(const DataMap& data) = 0;
    virtual void SetData(const std::string& key, std::string value) = 0;
    virtual const DataMap& GetAllData() const = 0;
    // The text under the key; nullopt when the key is not held.
    virtual std::optional<std::string> GetData(const std::string& key) const = 0;
};

// The side of a container that stores one text per property.
class IDictionaryContainerFormatter : public virtual IFormatter {
public:
    virtual void PushAllData(DataMap data) = 0;
    virtual void PushSelectedData(const DataMap& data) = 0;
    virtual void PushData(const std::string& key, std::string value) = 0;
    // The entries themselves; a caller that wants a changed map copies it first.
    virtual const DataMap& PullAllData() const = 0;
    virtual std::optional<std::string> PullData(const std::string& key) const = 0;
    // Drops the entry and marks it for removal from storage; nothing when it is not held.
    virtual void DeleteKey(const std::string& key) = 0;
};

// The side of a container that stores all its properties as one text.
class IStringContainerFormatter : public virtual IFormatter {
public:
    // Cuts the text into entries named after dataIdentifier ("chunk_<id>_<n>"), replacing the
    // entries held before; stale ones go on the removal list.
    virtual void PushData(std::string_view data, const std::string& dataIdentifier) = 0;
    // The text joined from the entries; empty when there are none.
    virtual std::string PullData() const = 0;
};

}  // namespace Halvoran::Data
