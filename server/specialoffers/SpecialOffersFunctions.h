#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/FunctionHost.h"
#include "server/economy/Grants.h"
#include "server/title/TitleTables.h"

namespace Server {

// The title's special offers: runs started and ended on read (SpecialOffersRecords.h), the seen
// marks, and the pay-out of an offer bought for real money.
namespace SpecialOffers {

inline constexpr std::string_view SpecialOffersSetAsSeen = "SpecialOffersSetAsSeen";
inline constexpr std::string_view SpecialOffersResetUserData = "SpecialOffersResetUserData";

// An offer is bought through the store: its rewards reach the client as the store's.
inline constexpr std::string_view RewardSource = "store";

// Marks every running offer shown (and seen), dated by the title's clock: {"UserData": offers}.
FunctionResult SetAsSeen(const FunctionCall& call);
// Debug: the player's offers as a new player's: {"UserData": offers}.
FunctionResult ResetUserData(const FunctionCall& call);

// The pay-out of one bought offer item, for the real-money grant: the offer `offerId` (the
// catalogue item id of an offer item is its OfferId) must be running for the player and not used
// up. Pays the offer's rewards from the title's table (source RewardSource), counts the purchase
// in the run's BuyCount, marks the run Used at its BuyLimit (and the offer bought out), and adds
// it to the purchase history at its Price. Nothing when refused: an unknown offer, one not
// running or used up; nothing is changed then. Runs inside the caller's transaction; calling it
// once per granted instance is the caller's part. A GrantError of the rewards propagates.
std::optional<std::vector<Economy::RewardData>> GrantOfferPurchase(ITitleStore& store, const std::string& playerId,
                                                                   const TitleTables& tables,
                                                                   const std::string& offerId);

}  // namespace SpecialOffers

void RegisterSpecialOffersFunctions(FunctionHost& host);

}  // namespace Server
