#pragma once

#include <functional>
#include <string>
#include <vector>

#include "backend/specialoffers/SpecialOffersRecords.h"
#include "base/Event.h"
#include "framework/services/CoreService.h"

namespace Halvoran::GameBackend {

// The special offers: time-limited packages of rewards sold for real money, which the server
// starts and ends for the player. The module links each running offer to the catalogue of the
// configuration, works out when it ends, asks for fresh user data when an offer may have ended or
// started, and tells the server when the player has seen them. Reached with
// Core::GetService<ISpecialOffersService>(). Main thread only.
class ISpecialOffersService : public virtual ICoreService {
public:
    // (success, the answer; null on failure or when nothing was sent, failure text).
    using UserDataCallback = std::function<void(bool success, const SpecialOffersUpdateUserDataResponse* response,
                                                const std::string& failureText)>;

    ~ISpecialOffersService() override = default;

    // A user data record has been processed.
    virtual Event<>& OnSpecialOffersUserDataUpdated() = 0;
    // Every catalogue offer, group after group, in configuration order.
    virtual std::vector<SpecialOfferData> GetAllOffers() const = 0;
    // The running offers (the module's own list, which the next record replaces); empty without
    // user data.
    virtual const std::vector<SpecialOffersUserOfferData>& GetCurrentOffers() const = 0;
    virtual std::vector<SpecialOffersUserOfferData> GetUnseenCurrentOffers() const = 0;
    // True while the player has not seen the offer (running or not).
    virtual bool IsOfferNew(const std::string& offerId) const = 0;
    virtual int GetMatchesCountForPopup() const = 0;
    virtual int GetMaxOffersToShow() const = 0;
    virtual std::vector<SpecialOfferPurchaseData> GetPurchaseHistory() const = 0;
    virtual std::vector<SpecialOfferStatusData> GetShownOffers() const = 0;
    // Developer option; the title answers it only while its debug switch is on.
    virtual void ResetUserData(UserDataCallback callback) = 0;
    // Marks the running offers seen and tells the server; with all of them seen already nothing
    // is sent and the callback gets (true, null).
    virtual void SetAsSeen(UserDataCallback callback) = 0;
};

}  // namespace Halvoran::GameBackend
