#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/cloud/CloudFunctions.h"
#include "backend/frame/BackendFeatureModule.h"
#include "backend/matchmaking/IMatchmakingService.h"
#include "backend/specialoffers/ISpecialOffersService.h"
#include "backend/specialoffers/PlayFabSpecialOffersConfigNode.h"
#include "base/LifetimeGuard.h"
#include "framework/config/Config.h"
#include "framework/datetime/ServerDateTime.h"

namespace Halvoran::GameBackend {

// The special offers module over "SpecialOffersSetAsSeen" and its developer call. The server
// alone starts and ends runs; the module asks for fresh user data when the earliest run ends,
// when a catalogue offer's fixed start comes, or when the player reaches a higher venue. Every
// date-time text of the server is read as UTC.
class PlayFabSpecialOffersService : public BackendFeatureModule, public ISpecialOffersService {
public:
    static constexpr const char* SetAsSeenFunction = "SpecialOffersSetAsSeen";
    static constexpr const char* ResetFunction = "SpecialOffersResetUserData";

    struct Environment {
        BackendFeatureModule::Environment module;
        // None: an empty catalogue.
        std::shared_ptr<Config::Config> config;
        // None: the player's venue never moves.
        std::shared_ptr<IMatchmakingService> matchmakingService;
        // None: the server time is the smallest date-time.
        std::shared_ptr<ServerDateTime> serverDateTime;
        // Empty: PlayFab's function execution.
        decltype(CloudFunctionOptions::send) sendFunction{};
    };

    explicit PlayFabSpecialOffersService(Environment environment);
    PlayFabSpecialOffersService(const PlayFabSpecialOffersService&) = delete;
    PlayFabSpecialOffersService& operator=(const PlayFabSpecialOffersService&) = delete;

    Event<>& OnSpecialOffersUserDataUpdated() override { return updated_; }
    std::vector<SpecialOfferData> GetAllOffers() const override;
    const std::vector<SpecialOffersUserOfferData>& GetCurrentOffers() const override;
    std::vector<SpecialOffersUserOfferData> GetUnseenCurrentOffers() const override;
    bool IsOfferNew(const std::string& offerId) const override;
    int GetMatchesCountForPopup() const override;
    int GetMaxOffersToShow() const override;
    std::vector<SpecialOfferPurchaseData> GetPurchaseHistory() const override;
    std::vector<SpecialOfferStatusData> GetShownOffers() const override;
    void ResetUserData(UserDataCallback callback) override;
    void SetAsSeen(UserDataCallback callback) override;

    // The earliest end of a running offer and the earliest fixed start still to come; the
    // maximum date-time when there is none, the minimum before the first record.
    DateTime NextOfferExpirationDateTime() const { return nextOfferExpirationDateTime_; }
    DateTime NextOfferStartDateTime() const { return nextOfferStartDateTime_; }

    // A date-time text of the server or the catalogue as UTC; nothing when it is none.
    static std::optional<DateTime> ParseUtc(const std::string& text);

protected:
    void OnInitializeModule() override;

private:
    DateTime Now() const;
    int CurrentVenueId() const;
    const SpecialOffersConfig& Catalogue() const;
    void ProcessUserData(SpecialOffersUserData record);
    const std::vector<std::string>* GetIntervalDataRefreshFlags();
    void UpdateUserData(const char* functionName, std::string operationName, UserDataCallback callback);

    std::shared_ptr<Config::Config> config_;
    std::shared_ptr<IMatchmakingService> matchmakingService_;
    std::shared_ptr<ServerDateTime> serverDateTime_;
    decltype(CloudFunctionOptions::send) sendFunction_;
    std::shared_ptr<PlayFabSpecialOffersConfigNode> configNode_;
    std::optional<SpecialOffersUserData> specialOffersUserData_;
    std::vector<std::string> intervalDataFlags_;
    DateTime nextOfferExpirationDateTime_ = DateTime::MinValue;
    DateTime nextOfferStartDateTime_ = DateTime::MinValue;
    int previousVenueId_ = 0;
    Event<> updated_;
    LifetimeGuard lifetime_;
};

}  // namespace Halvoran::GameBackend
