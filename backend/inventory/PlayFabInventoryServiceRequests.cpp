/*
 * Sends the inventory's changes to the title's cloud functions and applies the answers locally. An
 * upgrade answer updates one owned item and the wallet, while the equip, set and developer calls
 * share CallForInventory, which swaps in the whole record. Nothing local changes when a call is
 * sent, only when a usable answer arrives. Failures reach the caller through its callback.
 */
#include <utility>

#include "backend/inventory/PlayFabInventoryService.h"

// The inventory module's cloud calls: the upgrade, and the calls whose answer is the whole
// inventory (equip, set change, the developer calls).

namespace Halvoran::GameBackend {

// Builds fresh options for each call. sendFunction_ is copied, so the member stays usable for the
// next one.
CloudFunctionOptions PlayFabInventoryService::Options(std::string operationName) const {
    CloudFunctionOptions options;
    options.operationName = std::move(operationName);
    options.send = sendFunction_;
    return options;
}

void PlayFabInventoryService::UpgradeItem(const std::string& itemId, UpgradeCallback callbackFunction) {
    CloudFunctionParameters ownKeys;
    ownKeys.Add("itemId", itemId);
    // Adapts the three-argument upgrade callback to the two-argument failure form. The cloud call
    // and both refusals below share it, and the answer pointer is null in each case.
    const FailCallback fail = [callbackFunction](bool success, const std::string& text) {
        if (callbackFunction) callbackFunction(success, nullptr, text);
    };
    // The answer handler captures this and may run after UpgradeItem has returned, so it is
    // wrapped by lifetime_.
    CloudFunctions::Call<ItemUpgradeResponseData>(
        "InventoryUpgradeItem", ownKeys, fail,
        lifetime_.Guard([this, fail, callbackFunction](std::shared_ptr<ItemUpgradeResponseData> answer) {
            // An answer this inventory cannot apply whole is applied not at all: a half-applied
            // upgrade (the item raised, the coins kept) would drift from the title's state.
            if (!answer || !answer->ownedItemData || !answer->modifyCurrencyResponse) {
                fail(false, "The upgrade answer lacks its records");
                return;
            }
            // Looked up when the answer arrives, because the record may have been replaced since
            // the request. The pointer is last used before the events below, whose handlers may
            // change the inventory again.
            OwnedItemData* owned = FindOwned(answer->itemId);
            if (!owned) {
                fail(false, "The upgrade answer names an item this inventory does not hold");
                return;
            }
            // The answer carries final values, not differences: with 12 copies at level 2 held, an
            // answer of 2 copies at level 3 is written as it stands.
            owned->amount = answer->ownedItemData->amount;
            owned->level = answer->ownedItemData->level;
            if (currencyService_)
                currencyService_->AddCurrencyToLocalState(answer->modifyCurrencyResponse->currency,
                                                          answer->modifyCurrencyResponse->amount, UpgradeSource);
            // Item and wallet are both updated by now, so handlers see a consistent state. The
            // caller's callback comes last.
            onItemUpgraded_.Invoke(answer->itemId);
            onInventoryChanged_.Invoke();
            // The callback gets a plain pointer to the answer. It should copy what it wants to
            // keep after returning.
            if (callbackFunction) callbackFunction(true, answer.get(), "");
        }),
        Options("UpgradeItem"));
}

void PlayFabInventoryService::CallForInventory(const std::string& functionName, const CloudFunctionParameters& ownKeys,
                                               std::string operationName, FailCallback callbackFunction) {
    // The callback is copied into both the failure path and the answer handler, as either may need
    // it.
    CloudFunctions::Call<::Halvoran::GameBackend::InventoryUserData>(
        functionName, ownKeys, callbackFunction,
        lifetime_.Guard([this, callbackFunction](std::shared_ptr<::Halvoran::GameBackend::InventoryUserData> answer) {
            // An unreadable answer leaves the current inventory in place.
            if (!answer) {
                if (callbackFunction) callbackFunction(false, "Can't parse InventoryUserData");
                return;
            }
            // Replaces the whole record, so item and set pointers handed out earlier must not be
            // used any more. The callback runs after the swap and can already query the new state.
            inventoryUserData_ = std::move(answer);
            if (callbackFunction) callbackFunction(true, "");
        }),
        Options(std::move(operationName)));
}

// The equipped set id changes locally only with the answer, so GetCurrentEquippedSetId still gives
// the old one right after this call.
void PlayFabInventoryService::ChangeEquippedSet(const std::string& setId, FailCallback callbackFunction) {
    CloudFunctionParameters ownKeys;
    ownKeys.Add("setId", setId);
    CallForInventory("InventoryChangeSet", ownKeys, "ChangeEquippedSet", std::move(callbackFunction));
}

void PlayFabInventoryService::ChangeEquippedItem(const std::string& itemId, FailCallback callbackFunction) {
    // Names no set and derives the slot from the item's catalogue type, then leaves the sending to
    // the overload below.
    const ItemData* definition = GetItemData(itemId);
    // An item the catalogue lacks goes with slot -1: the title refuses it.
    ChangeEquippedItem(std::nullopt, itemId, definition ? GetSlotIdByType(definition->type) : -1,
                       std::move(callbackFunction));
}

void PlayFabInventoryService::ChangeEquippedItem(const std::optional<std::string>& setId, const std::string& itemId,
                                                 int slotId, FailCallback callbackFunction) {
    CloudFunctionParameters ownKeys;
    // The key is sent in both cases, as an explicit null when no set is named.
    if (setId) ownKeys.Add("setId", *setId);
    else ownKeys.AddNull("setId");
    ownKeys.Add("itemId", itemId);
    ownKeys.Add("slotId", slotId);
    CallForInventory("InventoryEquipItem", ownKeys, "ChangeEquippedItem", std::move(callbackFunction));
}

// The developer calls add no keys of their own; the returned inventory is their whole local
// effect.
void PlayFabInventoryService::UnlockAllItemsDebug(FailCallback callbackFunction) {
    CallForInventory("InventoryUnlockAllItemsDebug", {}, "UnlockAllItemsDebug", std::move(callbackFunction));
}

void PlayFabInventoryService::GiveAllUnlockedItemsMaxAmountDebug(FailCallback callbackFunction) {
    CallForInventory("InventoryGiveAllUnlockedItemsMaxAmountDebug", {}, "GiveAllUnlockedItemsMaxAmountDebug",
                     std::move(callbackFunction));
}

// Unlike the calls above, this function name and the next have no "Inventory" prefix. The text is
// what goes to the cloud, so it must not be changed for uniformity.
void PlayFabInventoryService::RevertOwnedComponentsToLevel1Debug(FailCallback callbackFunction) {
    CallForInventory("RevertOwnedComponentsToLevel1Debug", {}, "RevertOwnedComponentsToLevel1Debug",
                     std::move(callbackFunction));
}

void PlayFabInventoryService::ResetComponentsToOnlyStartersDebug(FailCallback callbackFunction) {
    CallForInventory("ResetComponentsToOnlyStartersDebug", {}, "ResetComponentsToOnlyStartersDebug",
                     std::move(callbackFunction));
}

}  // namespace Halvoran::GameBackend
