/*
 * Keeps the player's special offers in step with the server. A record arrives either as a user
 * data entry or inside the answer to a function call, and both ways end in ProcessUserData, which
 * joins each running offer to its catalogue entry, works out the end times and announces the
 * update. The same pass stores the next end, the next start and the current venue, which the
 * refresh-flags callback later compares with the present to decide whether to ask for user data
 * again. The getters read the stored record and fall back to empty values without one.
 */
#include "backend/specialoffers/PlayFabSpecialOffersService.h"

#include <algorithm>
#include <utility>

#include "backend/records/IntervalDataRefreshFlags.h"
#include "framework/logging/Log.h"

namespace Halvoran::GameBackend {

namespace {

// Catalogue() and GetCurrentOffers() return references, so their empty fallbacks must outlive the
// call; a local object would leave the caller with a dangling reference.
const SpecialOffersConfig NoCatalogue{};
const std::vector<SpecialOffersUserOfferData> NoOffers{};

bool IsShown(const SpecialOffersUserData& record, const std::string& offerId) {
    return std::any_of(record.offersShown.begin(), record.offersShown.end(),
                       [&](const SpecialOfferStatusData& shown) { return shown.OfferId == offerId; });
}

}  // namespace

PlayFabSpecialOffersService::PlayFabSpecialOffersService(Environment environment)
    : BackendFeatureModule(std::move(environment.module)),
      config_(std::move(environment.config)),
      matchmakingService_(std::move(environment.matchmakingService)),
      serverDateTime_(std::move(environment.serverDateTime)),
      sendFunction_(std::move(environment.sendFunction)) {}

void PlayFabSpecialOffersService::OnInitializeModule() {
    if (Backend()) {
        Listen(Backend()->UserDataEntryReceived(), [this](const TreePtr& userData) {
            // User data without this key leaves the stored offers as they are; only a key that is
            // present but unreadable empties them below.
            if (!userData || !userData->GetPropertyTree(SpecialOffersUserData::UserDataKey)) return;
            const auto record = ReadRecord<SpecialOffersUserData>(userData, SpecialOffersUserData::UserDataKey);
            if (!record) {
                specialOffersUserData_ = SpecialOffersUserData{};
                return;
            }
            ProcessUserData(*record);
        });
        // The callback returns a pointer to a member list that is rebuilt on every call, so its
        // contents hold only until the next one.
        AddRefreshFlagsCallback([this] { return GetIntervalDataRefreshFlags(); });
    }
    if (config_)
        configNode_ = config_->GetDeserializedPropertyTree<PlayFabSpecialOffersConfigNode>(
            PlayFabSpecialOffersConfigNode::ConfigKey);
}

std::optional<DateTime> PlayFabSpecialOffersService::ParseUtc(const std::string& text) {
    if (text.empty()) return std::nullopt;
    // The server writes UTC without a zone; a text with a zone is moved to UTC, never to the
    // device's time zone, so a run ends at the same moment on every device.
    DateTime value;
    // A text reading 12:00 without a zone stays 12:00 UTC, while 12:00+02:00 becomes 10:00 UTC.
    if (!DateTime::TryParse(text, value, DateTimeStyles::AssumeUniversal | DateTimeStyles::AdjustToUniversal))
        return std::nullopt;
    return DateTime::SpecifyKind(value, DateTimeKind::Utc);
}

DateTime PlayFabSpecialOffersService::Now() const {
    // The kind is only relabelled as UTC, not converted, so that it matches the values ParseUtc
    // returns.
    return serverDateTime_ ? DateTime::SpecifyKind(serverDateTime_->Current(), DateTimeKind::Utc) : DateTime::MinValue;
}

int PlayFabSpecialOffersService::CurrentVenueId() const {
    const VenueData* venue = matchmakingService_ ? matchmakingService_->GetCurrentVenue() : nullptr;
    return venue ? venue->venueId : 0;
}

const SpecialOffersConfig& PlayFabSpecialOffersService::Catalogue() const {
    return configNode_ ? configNode_->specialOffersConfig : NoCatalogue;
}

std::vector<SpecialOfferData> PlayFabSpecialOffersService::GetAllOffers() const {
    std::vector<SpecialOfferData> offers;
    for (const auto& group : Catalogue().OffersGroups) offers.insert(offers.end(), group.Offers.begin(), group.Offers.end());
    return offers;
}

void PlayFabSpecialOffersService::ProcessUserData(SpecialOffersUserData record) {
    specialOffersUserData_ = std::move(record);
    // Both times start at the maximum so that the minimum searches below can lower them; a search
    // that finds nothing leaves a time that is not reached.
    nextOfferExpirationDateTime_ = DateTime::MaxValue;
    nextOfferStartDateTime_ = DateTime::MaxValue;
    const std::vector<SpecialOfferData> catalogue = GetAllOffers();
    auto& offers = specialOffersUserData_->currentOffers;
    for (auto offer = offers.begin(); offer != offers.end();) {
        const auto entry = std::find_if(catalogue.begin(), catalogue.end(),
                                        [&](const SpecialOfferData& data) { return data.OfferId == offer->OfferId; });
        // WasSeen is only ever raised here: a record that already carries it keeps it, even when
        // the offer is not in offersShown.
        if (IsShown(*specialOffersUserData_, offer->OfferId)) offer->WasSeen = true;
        if (entry == catalogue.end()) {
            Log::Error("[PlayFanSpecialOffersService] UpdateSpecialOffersUserData currentOffer " + offer->OfferId +
                       " has no corresponding config!");
            // erase returns the element after the removed one, so the loop continues without
            // advancing; an increment here would skip an offer.
            offer = offers.erase(offer);
            continue;
        }
        offer->OfferData = *entry;
        const auto start = ParseUtc(offer->LogicStartDate);
        if (!start) {
            // A record that cannot be worked out is no record: nothing shows, nothing is announced.
            specialOffersUserData_ = SpecialOffersUserData{};
            // The assignment above emptied the list being walked, so the iterator is no longer
            // valid and the method must leave at once, before the venue is stored and the event is
            // raised.
            return;
        }
        offer->StartDateTime = *start;
        // With a start at 10:00 and a duration of 3 hours the offer ends at 13:00. If another one
        // ends at 12:00, the next expiration becomes 12:00.
        offer->EndDateTime = offer->StartDateTime.AddHours(entry->TimeLimit.DurationHours);
        if (offer->EndDateTime < nextOfferExpirationDateTime_) nextOfferExpirationDateTime_ = offer->EndDateTime;
        ++offer;
    }
    const DateTime now = Now();
    for (const auto& offer : catalogue) {
        const auto start = ParseUtc(offer.TimeLimit.StartDate);
        // Only starts strictly ahead count. A start already past would make the refresh condition
        // true on every check. Offers whose start text is empty or unreadable are passed over.
        if (start && *start > now && *start < nextOfferStartDateTime_) nextOfferStartDateTime_ = *start;
    }
    // Stored before the event so that listeners find the whole state up to date. A later refresh
    // compares against the venue held at this record.
    previousVenueId_ = CurrentVenueId();
    updated_.Invoke();
}

const std::vector<SpecialOffersUserOfferData>& PlayFabSpecialOffersService::GetCurrentOffers() const {
    return specialOffersUserData_ ? specialOffersUserData_->currentOffers : NoOffers;
}

std::vector<SpecialOffersUserOfferData> PlayFabSpecialOffersService::GetUnseenCurrentOffers() const {
    std::vector<SpecialOffersUserOfferData> unseen;
    for (const auto& offer : GetCurrentOffers())
        if (!offer.WasSeen) unseen.push_back(offer);
    return unseen;
}

bool PlayFabSpecialOffersService::IsOfferNew(const std::string& offerId) const {
    return !specialOffersUserData_ || !IsShown(*specialOffersUserData_, offerId);
}

int PlayFabSpecialOffersService::GetMatchesCountForPopup() const { return Catalogue().MinumumGamesToSeeOffer; }

int PlayFabSpecialOffersService::GetMaxOffersToShow() const { return Catalogue().MaxOfferToShow; }

std::vector<SpecialOfferPurchaseData> PlayFabSpecialOffersService::GetPurchaseHistory() const {
    return specialOffersUserData_ ? specialOffersUserData_->purchaseHistory : std::vector<SpecialOfferPurchaseData>{};
}

std::vector<SpecialOfferStatusData> PlayFabSpecialOffersService::GetShownOffers() const {
    return specialOffersUserData_ ? specialOffersUserData_->offersShown : std::vector<SpecialOfferStatusData>{};
}

const std::vector<std::string>* PlayFabSpecialOffersService::GetIntervalDataRefreshFlags() {
    intervalDataFlags_.clear();
    const DateTime now = Now();
    // Before the first record both times are the minimum date-time, so the flag is set at once.
    // Afterwards one passed time is enough, or a higher venue: going from 2 to 3 asks for data,
    // going from 3 to 2 does not.
    if (now >= nextOfferExpirationDateTime_ || now >= nextOfferStartDateTime_ || CurrentVenueId() > previousVenueId_)
        intervalDataFlags_.emplace_back(IntervalDataRefreshFlags::intervalDataFlagUserData);
    return &intervalDataFlags_;
}

void PlayFabSpecialOffersService::UpdateUserData(const char* functionName, std::string operationName,
                                                 UserDataCallback callback) {
    // Captures the callback alone and not the module, so unlike the success handler it does not go
    // through lifetime_.
    const FailCallback fail = [callback](bool success, const std::string& text) {
        if (callback) callback(success, nullptr, text);
    };
    CloudFunctionOptions options;
    options.operationName = std::move(operationName);
    options.send = sendFunction_;
    CloudFunctions::Call<SpecialOffersUpdateUserDataResponse>(
        functionName, {}, fail,
        lifetime_.Guard([this, callback](std::shared_ptr<SpecialOffersUpdateUserDataResponse> response) {
            // A missing answer is replaced by a default one, so on this path the caller gets a
            // non-null response.
            if (!response) response = std::make_shared<SpecialOffersUpdateUserDataResponse>();
            // The record is processed first, so the callback already reads the new offers from the
            // module, and the update event has been raised before it runs. The response pointer
            // should not be kept beyond the callback.
            if (response->UserData) ProcessUserData(*response->UserData);
            if (callback) callback(true, response.get(), "");
        }),
        options);
}

void PlayFabSpecialOffersService::ResetUserData(UserDataCallback callback) {
    UpdateUserData(ResetFunction, "ResetUserData", std::move(callback));
}

void PlayFabSpecialOffersService::SetAsSeen(UserDataCallback callback) {
    bool unseen = false;
    if (specialOffersUserData_)
        for (auto& offer : specialOffersUserData_->currentOffers) {
            // The flag must be read before the next line overwrites it. The offers are marked
            // locally before the server answers, so a second call meanwhile finds nothing unseen
            // and sends nothing. IsOfferNew reads offersShown instead, and changes only with a new
            // record.
            unseen = unseen || !offer.WasSeen;
            offer.WasSeen = true;
        }
    // Nothing to tell the server; the caller still hears that all is done, or it would wait forever.
    if (!unseen) {
        if (callback) callback(true, nullptr, "");
        return;
    }
    UpdateUserData(SetAsSeenFunction, "SetAsSeen", std::move(callback));
}

}  // namespace Halvoran::GameBackend
