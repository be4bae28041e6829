/*
 * Builds and repairs the JSON inventory of a player against the title's inventory table. New hands
 * a bare skeleton to Fill, so a fresh record and a stored one go through the same steps. Fill
 * works in order: owned items, sets, then the equipped set, because the last step looks among sets
 * the second may just have created. The functions work on the caller's JSON, and nothing here
 * writes it to a store.
 */
#include "server/economy/InventoryRecord.h"

#include <algorithm>

namespace Server::Economy::InventoryRecord {

namespace {

using nlohmann::json;

json OwnedEntry(const std::string& itemId, std::int64_t amount) {
    return json{{"itemId", itemId}, {"amount", amount}, {"level", 0}};
}

// An empty string marks a free slot. With three slots and a single starter in slot 1 the result is
// an empty string, the starter's id, an empty string. A starter with a negative slotId goes into
// no slot, though Fill still adds it to the owned items.
json StarterSet(const InventoryTable& table) {
    json slots = json::array();
    for (int slot = 0; slot < table.SlotCount(); ++slot) slots.push_back("");
    for (const CatalogueItem* starter : table.Starters())
        if (starter->slotId >= 0) slots[static_cast<std::size_t>(starter->slotId)] = starter->itemId;
    return slots;
}

}  // namespace

json New(const InventoryTable& table) {
    json record{{"equippedSet", nullptr}, {"equippedSets", nullptr}, {"ownedItems", json::array()}};
    Fill(record, table);
    return record;
}

void Fill(json& record, const InventoryTable& table) {
    if (!record.is_object()) record = json::object();
    if (!record.contains("ownedItems") || !record["ownedItems"].is_array()) record["ownedItems"] = json::array();
    for (const CatalogueItem* starter : table.Starters())
        if (!Owned(record, starter->itemId)) record["ownedItems"].push_back(OwnedEntry(starter->itemId, table.starterCopies));
    const bool hasSets =
        record.contains("equippedSets") && record["equippedSets"].is_object() && !record["equippedSets"].empty();
    // A single set of the player's own is enough to skip this, so starter sets are never mixed
    // into sets he has.
    if (!hasSets && !table.starterSets.empty()) {
        record["equippedSets"] = json::object();
        for (const auto& setId : table.starterSets) record["equippedSets"][setId] = StarterSet(table);
    }
    // The conditional yields a copy here, not a reference into the record, so writing equippedSet
    // below does not change the value under test.
    const json& equipped = record.contains("equippedSet") ? record["equippedSet"] : json();
    if (!equipped.is_string() || !HasSet(record, equipped.get_ref<const std::string&>())) {
        // The table's set wins if the player has it. Otherwise the first set by sorted key is
        // taken, and null remains when there is no set.
        if (HasSet(record, table.equippedSet))
            record["equippedSet"] = table.equippedSet;
        else if (record["equippedSets"].is_object() && !record["equippedSets"].empty())
            record["equippedSet"] = record["equippedSets"].begin().key();
        else
            record["equippedSet"] = nullptr;
    }
}

// The pointer leads into the ownedItems array, so adding an entry afterwards can leave it
// dangling.
json* Owned(json& record, std::string_view itemId) {
    if (!record.contains("ownedItems") || !record["ownedItems"].is_array()) return nullptr;
    for (json& entry : record["ownedItems"])
        if (entry.is_object() && entry.value("itemId", std::string()) == itemId) return &entry;
    return nullptr;
}

bool HasSet(const json& record, std::string_view setId) {
    const auto sets = record.find("equippedSets");
    return sets != record.end() && sets->is_object() && sets->contains(setId);
}

void Equip(json& record, const std::string& setId, int slotId, const std::string& itemId, const InventoryTable& table) {
    // operator[] creates a missing set as null, which the next line turns into an array.
    json& slots = record["equippedSets"][setId];
    if (!slots.is_array()) slots = json::array();
    // The size also covers slotId: slot 5 in a three-slot title pads the array to six entries. A
    // longer array is not cut.
    const std::size_t size = std::max<std::size_t>(static_cast<std::size_t>(table.SlotCount()), slotId + 1u);
    while (slots.size() < size) slots.push_back("");
    slots[static_cast<std::size_t>(slotId)] = itemId;
}

}  // namespace Server::Economy::InventoryRecord
