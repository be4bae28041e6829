#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/records/RewardData.h"
#include "base/time/DateTime.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::GameBackend {

// The accepted range of one player statistic, for the server's offer logic.
struct SpecialOfferDataRange {
    std::int32_t From = 0;
    std::int32_t To = 0;

    HALVORAN_FIELDS(SpecialOfferDataRange) {
        HALVORAN_FIELD(From);
        HALVORAN_FIELD(To);
    }
};

// Which players an offer is for; the server judges it.
struct SpecialOfferTargetData {
    SpecialOfferDataRange Last30DaysSum;
    SpecialOfferDataRange TotalSum;
    SpecialOfferDataRange TimesDone;
    SpecialOfferDataRange Highest;
    SpecialOfferDataRange Sessions;
    SpecialOfferDataRange OffersSeen;
    SpecialOfferDataRange AccountTime;
    SpecialOfferDataRange Level;
    SpecialOfferDataRange ArenaLevel;

    HALVORAN_FIELDS(SpecialOfferTargetData) {
        HALVORAN_FIELD(Last30DaysSum);
        HALVORAN_FIELD(TotalSum);
        HALVORAN_FIELD(TimesDone);
        HALVORAN_FIELD(Highest);
        HALVORAN_FIELD(Sessions);
        HALVORAN_FIELD(OffersSeen);
        HALVORAN_FIELD(AccountTime);
        HALVORAN_FIELD(Level);
        HALVORAN_FIELD(ArenaLevel);
    }
};

// When and for how long an offer runs. StartDate is empty for an offer without a fixed start.
struct SpecialOfferTimeLimitData {
    std::string Trigger;
    std::string StartDate;
    std::string EndDate;
    float DurationHours = 0.0f;
    float DelayHours = 0.0f;
    // Above 0 for an offer that repeats.
    float CyclicPeriodHours = 0.0f;

    HALVORAN_FIELDS(SpecialOfferTimeLimitData) {
        HALVORAN_FIELD(Trigger);
        HALVORAN_FIELD(StartDate);
        HALVORAN_FIELD(EndDate);
        HALVORAN_FIELD(DurationHours);
        HALVORAN_FIELD(DelayHours);
        HALVORAN_FIELD(CyclicPeriodHours);
    }
};

// One offer of the catalogue, sold for real money under StoreId.
struct SpecialOfferData {
    std::string OfferId;
    std::string Slot;
    std::string StoreId;
    std::string LocalizedNameKey;
    // Higher first when a screen must choose.
    std::int32_t Priority = 0;
    std::string GroupId;
    // The file name of the offer's background picture.
    std::string PictureUrl;
    bool Enabled = false;
    bool StayVisibleUntilTimeOut = false;
    std::int32_t ValueMultiplier = 0;
    // Purchases a run allows.
    std::int32_t BuyLimit = 0;
    // Cents, as analytics reports it.
    std::int32_t Price = 0;
    std::string ContentLayout;
    std::string IconId;
    SpecialOfferTimeLimitData TimeLimit;
    SpecialOfferTargetData Target;
    std::vector<RewardData> Rewards;

    HALVORAN_FIELDS(SpecialOfferData) {
        HALVORAN_FIELD(OfferId);
        HALVORAN_FIELD(Slot);
        HALVORAN_FIELD(StoreId);
        HALVORAN_FIELD(LocalizedNameKey);
        HALVORAN_FIELD(Priority);
        HALVORAN_FIELD(GroupId);
        HALVORAN_FIELD(PictureUrl);
        HALVORAN_FIELD(Enabled);
        HALVORAN_FIELD(StayVisibleUntilTimeOut);
        HALVORAN_FIELD(ValueMultiplier);
        HALVORAN_FIELD(BuyLimit);
        HALVORAN_FIELD(Price);
        HALVORAN_FIELD(ContentLayout);
        HALVORAN_FIELD(IconId);
        HALVORAN_FIELD(TimeLimit);
        HALVORAN_FIELD(Target);
        HALVORAN_FIELD(Rewards);
    }
};

struct SpecialOffersGroupData {
    std::string GroupName;
    std::string Slot;
    std::vector<SpecialOfferData> Offers;

    HALVORAN_FIELDS(SpecialOffersGroupData) {
        HALVORAN_FIELD(GroupName);
        HALVORAN_FIELD(Slot);
        HALVORAN_FIELD(Offers);
    }
};

// The catalogue and the numbers the offer screens and the server's offer logic read.
struct SpecialOffersConfig {
    std::vector<SpecialOffersGroupData> OffersGroups;
    std::int32_t CyclicOfferDelayInDays = 0;
    std::int32_t MinumumGamesToSeeOffer = 3;
    std::int32_t MaxOfferToShow = 2;
    std::int32_t MaxPreviousArenaTriggers = 2;

    HALVORAN_FIELDS(SpecialOffersConfig) {
        HALVORAN_FIELD(OffersGroups);
        HALVORAN_FIELD(CyclicOfferDelayInDays);
        HALVORAN_FIELD(MinumumGamesToSeeOffer);
        HALVORAN_FIELD(MaxOfferToShow);
        HALVORAN_FIELD(MaxPreviousArenaTriggers);
    }
};

// One offer running for the player. The server sends the first four (and may send WasSeen); the
// module links the catalogue entry and works out the run's start and end.
struct SpecialOffersUserOfferData {
    std::string OfferId;
    // Purchases in this run.
    std::int32_t BuyCount = 0;
    // The run is used up: the display greys the offer out.
    bool Used = false;
    std::string LogicStartDate;
    bool WasSeen = false;

    // Worked out by the module, UTC.
    DateTime StartDateTime;
    DateTime EndDateTime;
    std::optional<SpecialOfferData> OfferData;

    HALVORAN_FIELDS(SpecialOffersUserOfferData) {
        HALVORAN_FIELD(OfferId);
        HALVORAN_FIELD(BuyCount);
        HALVORAN_FIELD(Used);
        HALVORAN_FIELD(LogicStartDate);
        HALVORAN_FIELD(WasSeen);
    }
};

struct SpecialOfferPurchaseData {
    std::string ItemId;
    std::string TimeStamp;
    std::int32_t BasePrice = 0;

    SpecialOfferPurchaseData() = default;
    SpecialOfferPurchaseData(std::string itemId, std::string timeStamp, std::int32_t basePrice)
        : ItemId(std::move(itemId)), TimeStamp(std::move(timeStamp)), BasePrice(basePrice) {}

    HALVORAN_FIELDS(SpecialOfferPurchaseData) {
        HALVORAN_FIELD(ItemId);
        HALVORAN_FIELD(TimeStamp);
        HALVORAN_FIELD(BasePrice);
    }
};

struct SpecialOfferStatusData {
    std::string OfferId;
    std::string StatusDate;

    HALVORAN_FIELDS(SpecialOfferStatusData) {
        HALVORAN_FIELD(OfferId);
        HALVORAN_FIELD(StatusDate);
    }
};

struct SpecialOffersGroupStatusData {
    std::string OffersGroupId;
    std::string StatusDate;

    HALVORAN_FIELDS(SpecialOffersGroupStatusData) {
        HALVORAN_FIELD(OffersGroupId);
        HALVORAN_FIELD(StatusDate);
    }
};

struct SpecialOfferTriggerData {
    static constexpr const char* FormatString = "yyyy-MM-dd HH:mm:ss.fffffff";
    static constexpr const char* NewTime = "0001-01-01 00:00:00.0000000";

    std::string Trigger;
    std::string TimeTriggered = NewTime;
    std::string RealStartTimeTriggered = NewTime;

    HALVORAN_FIELDS(SpecialOfferTriggerData) {
        HALVORAN_FIELD(Trigger);
        HALVORAN_FIELD(TimeTriggered);
        HALVORAN_FIELD(RealStartTimeTriggered);
    }
};

// User-data entry "specialOffersUserData". The server keeps the lists for its offer logic; the
// client reads currentOffers and offersShown and hands purchaseHistory to the developer options.
struct SpecialOffersUserData {
    static constexpr const char* UserDataKey = "specialOffersUserData";

    std::vector<SpecialOffersUserOfferData> currentOffers;
    std::vector<SpecialOfferPurchaseData> purchaseHistory;
    std::vector<SpecialOfferStatusData> offersShown;
    std::vector<SpecialOfferStatusData> offersBoughtOut;
    std::vector<SpecialOffersGroupStatusData> offersGroupsDenied;
    std::vector<std::string> offersSeenDates;
    std::vector<std::string> sevenDaysSessionsDates;
    std::string lastSeenOfferDate;
    std::vector<SpecialOfferTriggerData> triggersList;

    HALVORAN_FIELDS(SpecialOffersUserData) {
        HALVORAN_FIELD(currentOffers);
        HALVORAN_FIELD(purchaseHistory);
        HALVORAN_FIELD(offersShown);
        HALVORAN_FIELD(offersBoughtOut);
        HALVORAN_FIELD(offersGroupsDenied);
        HALVORAN_FIELD(offersSeenDates);
        HALVORAN_FIELD(sevenDaysSessionsDates);
        HALVORAN_FIELD(lastSeenOfferDate);
        HALVORAN_FIELD(triggersList);
    }
};

// The answer of "SpecialOffersSetAsSeen" and "SpecialOffersResetUserData".
struct SpecialOffersUpdateUserDataResponse {
    std::optional<SpecialOffersUserData> UserData;

    HALVORAN_FIELDS(SpecialOffersUpdateUserDataResponse) { HALVORAN_FIELD(UserData); }
};

}  // namespace Halvoran::GameBackend
