/*
 * RunShopWheelStep picks the module for the step, describes its local copy in a prefix, sends the
 * request and lets PrintAnswer run frames until the callback has filled the shared text and set
 * the shared flag. The callbacks come from two moulds: onBuy for the purchases whose response
 * carries a reward list, and separate ones for the wheel, the currency video and the deal refresh.
 * Prefixes are finished strings before anything is sent, so they keep the old state even when the
 * answer changes the module. A missing module or a refusal is printed and counts as a completed
 * step.
 */
#include <memory>
#include <string>
#include <vector>

#include "app/BackendStepsRun.h"
#include "app/ReportText.h"
#include "backend/currency/ICurrencyService.h"
#include "backend/luckywheel/ILuckyWheelService.h"
#include "backend/shop/IShopService.h"
#include "base/text/Format.h"
#include "framework/Core.h"

// The backend steps of the lucky wheel and the shop: each sends its request whatever the local
// copy says (the title judges), and prints the answer after what the local copy said beforehand.

namespace App {

namespace {

using Halvoran::GameBackend::ICurrencyService;
using Halvoran::GameBackend::ILuckyWheelService;
using Halvoran::GameBackend::IShopService;
using Halvoran::GameBackend::RewardData;
using Halvoran::GameBackend::ShopUserDailyDealSlotData;
using Halvoran::Text::FormatWith;
using Kind = BackendStep::Kind;

// The texts of these steps' lines (a unity build shares one anonymous namespace).
namespace ShopWheelText {

// Brackets appear only around a real text: "limit" gives "refused (limit)", an empty text just
// "refused".
std::string Refused(const std::string& failureText) {
    return failureText.empty() ? std::string("refused") : FormatWith("refused ({0})", failureText);
}

// Each reward becomes type, name and count, so type "Currency", name "SC" and count 250 read
// "Currency SC x250". An empty list yields "no rewards" rather than an empty string.
std::string Rewards(const std::vector<RewardData>& rewards) {
    std::vector<std::string> parts;
    for (const auto& reward : rewards)
        parts.push_back(FormatWith("{0} {1} x{2}", reward.rewardType, reward.name, reward.count));
    return parts.empty() ? std::string("no rewards") : JoinNames(parts);
}

// The caller passes the limit because it depends on the kind of slot and is held by the shop, not
// by the slot. A free slot bought once under a limit of 3 ends in "for a video, taken 1/3".
std::string Slot(const ShopUserDailyDealSlotData& slot, int limit) {
    const std::string price = slot.IsFree() ? std::string("for a video") : FormatWith("for {0} {1}", slot.currency, slot.price);
    return FormatWith("{0} {1} x{2} {3}, taken {4}/{5}", slot.rewardData.rewardType, slot.rewardData.name,
                      slot.rewardData.count, price, slot.purchasedTimes, limit);
}

// What the local copy holds of the slot, before the call.
std::string LocalSlot(const IShopService& shop, int slotId) {
    const auto* user = shop.ShopUserData();
    if (!user) return "the client holds no deals; ";
    // The lower bound is tested before the cast to an unsigned type. With 6 deals, slots 0 to 5
    // pass and slot 6 gets the "holds no slot" text; the caller still sends the request.
    if (slotId < 0 || static_cast<std::size_t>(slotId) >= user->dailyDeals.size())
        return FormatWith("the client holds no slot {0} ({1} slots, cycle {2}); ", slotId, user->dailyDeals.size(),
                          user->currentDailyDealsCycle);
    const auto& slot = user->dailyDeals[static_cast<std::size_t>(slotId)];
    // Free slots are paid for with a video and count against the ad limit, priced ones against the
    // currency limit; the refresh callback makes the same choice.
    const int limit = slot.IsFree() ? shop.GetMaxAdComponentBuyTimes() : shop.GetMaxCurrencyBuyTimes();
    return FormatWith("slot {0} of cycle {1}: {2}; ", slotId, user->currentDailyDealsCycle, Slot(slot, limit));
}

}  // namespace ShopWheelText

}  // namespace

bool BackendStepsRun::RunShopWheelStep(std::size_t index, const BackendStep& step, const BackendModulesState& before) {
    // Both are held by shared pointers because a callback can come after PrintAnswer has given up
    // and this function has returned.
    auto answered = std::make_shared<bool>(false);
    auto text = std::make_shared<std::string>();
    const auto missing = [&](const char* module) { return PrintMissing(index, step, module, before); };
    const auto answer = [&](const std::string& prefix = {}) {
        return PrintAnswer(index, step, answered, text, before, prefix);
    };
    // The response type is left generic so that the chest, the deal and the video deal can all use
    // this callback. The text is written before the flag that ends the wait for it.
    const auto onBuy = [answered, text](bool success, const auto* response, const std::string& failure) {
        *text = success ? "paid " + (response ? ShopWheelText::Rewards(response->rewards) : std::string("nothing"))
                        : ShopWheelText::Refused(failure);
        *answered = true;
    };

    switch (step.kind) {
        case Kind::Wheel: {
            const auto wheel = Core::GetService<ILuckyWheelService>();
            if (!wheel) return missing("lucky wheel");
            // ReadValue admits just "free" and "token" for this step, so whatever is not "free" is
            // a token spin.
            const bool free = step.id == "free";
            const std::string local =
                free ? FormatWith("free spins used {0}/{1}, the interval resets {2} UTC; ", wheel->GetConsumedFreeClaims(),
                                  wheel->GetFreeClaimsPerInterval(), wheel->GetIntervalResetTime().ToString("s"))
                     : FormatWith("tokens {0}; ", wheel->GetTokens());
            wheel->CollectReward(free, [answered, text, wheel](bool success, const auto* response, const std::string& failure) {
                if (success && response) {
                    // The reward list is consulted only for the "(special)" mark; what was paid
                    // comes from the response. A negative index turns into a huge unsigned number
                    // and fails the bounds test, as does one past the end, and then the mark is
                    // left out.
                    const auto& slots = wheel->GetRewards();
                    const auto slot = static_cast<std::size_t>(response->RewardIndex);
                    const bool special = slot < slots.size() && slots[slot].IsSpecial;
                    *text = FormatWith("slot {0}{1}, paid {2}; free spins used {3}, tokens {4}", response->RewardIndex,
                                       special ? " (special)" : "", ShopWheelText::Rewards(response->Rewards),
                                       wheel->GetConsumedFreeClaims(), wheel->GetTokens());
                } else {
                    *text = ShopWheelText::Refused(failure);
                }
                *answered = true;
            });
            return answer(local);
        }
        case Kind::ShopVideo: {
            const auto shop = Core::GetService<IShopService>();
            if (!shop) return missing("shop");
            const auto* video = shop->GetVideoForCurrencyData(step.id);
            const auto* user = shop->ShopUserData();
            // Stays 0 both when there is no user record and when the record has no entry for this
            // currency; find is used so that looking does not add an entry.
            int watched = 0;
            if (user)
                if (const auto found = user->videosWatched.find(step.id); found != user->videosWatched.end())
                    watched = found->second;
            // The remaining time is cut to whole seconds, so 89.9 prints as 89. If the client
            // knows no such video, the prefix says so and the request goes out regardless.
            const std::string local = video ? FormatWith("videos {0}/{1} this period, {2} s left; ", watched,
                                                         video->maxWatchTimes,
                                                         static_cast<long long>(shop->GetVideoForCurrencyResetTimeLeft().TotalSeconds()))
                                            : FormatWith("the client knows no video for {0}; ", step.id);
            shop->VideoWatchedForCurrency(step.id, [answered, text](bool success, const auto* response,
                                                                    const std::string& failure) {
                *text = success && response ? FormatWith("paid {0} {1}", response->rewardData.name, response->rewardData.count)
                                            : ShopWheelText::Refused(failure);
                *answered = true;
            });
            return answer(local);
        }
        case Kind::BuyChest: {
            const auto shop = Core::GetService<IShopService>();
            if (!shop) return missing("shop");
            // The venue is taken from the snapshot made before the step and falls back to 0 when
            // that holds none; it selects the price shown, and is not part of the request.
            const int venue = before.currentVenue.value_or(0);
            const int price = shop->GetChestHardCurrencyCost(step.id, venue);
            const auto currency = Core::GetService<ICurrencyService>();
            // A negative price means the client has none, while 0 is printed as a real price. The
            // currency module is needed just for this text, so its absence shows 0 held instead of
            // refusing the step.
            const std::string local =
                price < 0 ? FormatWith("the client knows no price of {0}; ", step.id)
                          : FormatWith("HC {0} at venue {1}, HC held {2}; ", price, venue,
                                       currency ? currency->HardCurrency() : 0);
            shop->BuyChestForHardCurrency(step.id, onBuy);
            return answer(local);
        }
        case Kind::Deal:
        case Kind::VideoDeal: {
            const auto shop = Core::GetService<IShopService>();
            if (!shop) return missing("shop");
            const int slotId = static_cast<int>(step.number);
            const std::string local = ShopWheelText::LocalSlot(*shop, slotId);
            // Both kinds name a slot and share prefix and callback; they differ only in the
            // request. The slot is not matched against the kind here, so a video can be reported
            // for a priced slot to see the title's answer.
            if (step.kind == Kind::Deal)
                shop->BuyDailyDeal(slotId, onBuy);
            else
                shop->VideoWatchedForDailyDeal(slotId, onBuy);
            return answer(local);
        }
        case Kind::RefreshDeals: {
            const auto shop = Core::GetService<IShopService>();
            if (!shop) return missing("shop");
            // The record is read into the text now, before the request, so "refreshed before"
            // tells of the time before this step.
            const auto* user = shop->ShopUserData();
            const std::string local = user ? FormatWith("cycle {0}, refreshed before: {1}; ", user->currentDailyDealsCycle,
                                                        user->wasDailyDealsRefreshed ? "yes" : "no")
                                           : std::string("the client holds no deals; ");
            shop->RefreshDailyDeals([answered, text, shop](bool success, const auto* record, const std::string& failure) {
                if (success && record) {
                    std::vector<std::string> slots;
                    // The new slots are listed from the record in the answer, not from the pointer
                    // read earlier; the limits still come from the shop.
                    for (const auto& slot : record->dailyDeals)
                        slots.push_back(ShopWheelText::Slot(slot, slot.IsFree() ? shop->GetMaxAdComponentBuyTimes()
                                                                 : shop->GetMaxCurrencyBuyTimes()));
                    *text = "refreshed: " + JoinNames(slots);
                } else {
                    *text = ShopWheelText::Refused(failure);
                }
                *answered = true;
            });
            return answer(local);
        }
        // RunStep sends only the kinds above here; another kind would print nothing and count as
        // done.
        default:
            return true;
    }
}

}  // namespace App
