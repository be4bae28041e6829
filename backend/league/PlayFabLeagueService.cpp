/*
 * Keeps the latest league status and the player's league record as the backend delivers them, and
 * answers the league getters from these two and the config tables. Trees from the backend's events
 * are parsed into fresh records that replace the old ones; the refresh flags then tell the backend
 * which part is absent or out of date. Reporting a shown league end pays its rewards, resets the
 * local end state and forces the next refresh, which closes the circle.
 */
#include "backend/league/PlayFabLeagueService.h"

#include <exception>
#include <utility>

#include "backend/leaderboards/PlayFabLeaderboardsService.h"
#include "backend/records/IntervalDataRefreshFlags.h"
#include "framework/serialization/json/Json.h"

namespace Halvoran::GameBackend {

namespace {
// Stands in for the config tables when there is no node, so the getters can return references in
// either case.
const LeagueConfig EmptyTables{};
}  // namespace

PlayFabLeagueService::PlayFabLeagueService(Environment environment)
    : BackendFeatureModule(std::move(environment.module)),
      config_(std::move(environment.config)),
      serverDateTime_(std::move(environment.serverDateTime)),
      sendFunction_(std::move(environment.sendFunction)) {}

void PlayFabLeagueService::OnInitializeModule() {
    if (Backend()) {
        Listen(Backend()->UserDataEntryReceived(), [this](const TreePtr& userData) { UpdateLeagueUserData(userData); });
        // The status can arrive with the application data or with an interval answer; both go to
        // the same reader.
        Listen(Backend()->ApplicationDataReceived(), [this](const TreePtr& tree) { UpdateLeagueStatusData(tree); });
        Listen(Backend()->IntervalDataReceived(), [this](const TreePtr& tree) { UpdateLeagueStatusData(tree); });
        AddRefreshFlagsCallback([this] { return GetIntervalDataRefreshFlags(); });
    }
    if (config_)
        configNode_ = config_->GetDeserializedPropertyTree<PlayFabLeagueConfigNode>(PlayFabLeagueConfigNode::ConfigKey);
    lastSeenPosition_ = -1;
}

bool PlayFabLeagueService::ParseEndTime(const std::string& text, DateTime& endTime) {
    // The title's clock is UTC and so is the server clock the remaining time counts against: a
    // zoned text is moved to UTC and a plain one is UTC already. Device time has no part in it.
    if (!DateTime::TryParse(text, endTime, DateTimeStyles::AssumeUniversal | DateTimeStyles::AdjustToUniversal))
        return false;
    endTime = DateTime::SpecifyKind(endTime, DateTimeKind::Utc);
    return true;
}

void PlayFabLeagueService::UpdateLeagueStatusData(const TreePtr& tree) {
    // A tree without this part says nothing about the league, so the status already held stays.
    if (!tree || !tree->GetPropertyTree(LeagueStatusData::TreeKey)) return;
    auto status = ReadRecord<LeagueStatusData>(tree, LeagueStatusData::TreeKey);
    if (!status || !ParseEndTime(status->LeagueEndTime, status->LeagueEndDateTime)) {
        // A status whose end can't be read is dropped whole: the remaining time then reads 0 and
        // the refresh flags ask for the status again.
        status_ = nullptr;
        return;
    }
    status_ = std::move(status);
}

void PlayFabLeagueService::UpdateLeagueUserData(const TreePtr& tree) {
    if (!tree || !tree->GetPropertyTree(LeagueUserData::UserDataKey)) return;
    auto user = ReadRecord<LeagueUserData>(tree, LeagueUserData::UserDataKey);
    if (user && !user->Reward.empty()) {
        try {
            user->RewardDeserialized = *Serialization::Json::Json::DeserializeFromString<RewardData>(user->Reward);
        } catch (const std::exception&) {
            // A reward text that fails to parse discards the whole record, not just the reward,
            // and so leads to the reset below.
            user = nullptr;
        }
    }
    if (!user) {
        // An empty record (league -1) makes the refresh ask for the user part again.
        user_ = std::make_shared<LeagueUserData>();
        return;
    }
    user_ = std::move(user);
    // Only an unknown position is filled in, so the value keeps what the player last saw: from -1
    // a first reading of 12 sets 12, and a later reading of 9 leaves it at 12. This comes before
    // the event so that listeners find it set.
    if (lastSeenPosition_ < 0) lastSeenPosition_ = user_->CurrentPosition;
    onLeagueUserDataUpdated_.Invoke();
}

const std::vector<std::string>* PlayFabLeagueService::GetIntervalDataRefreshFlags() {
    // The list is a member and the caller gets a pointer to it, so its contents hold only until
    // the next call.
    intervalDataFlags_.clear();
    // No status counts as ended. Without a server clock, a status that is present never does.
    const bool ended = !status_ || (serverDateTime_ && status_->LeagueEndDateTime < serverDateTime_->Current());
    if (ended) intervalDataFlags_.emplace_back(IntervalDataRefreshFlags::intervalDataFlagLeagueStatusData);
    if (!user_ || user_->CurrentLeagueId < 0 || user_->RankingId.empty())
        intervalDataFlags_.emplace_back(IntervalDataRefreshFlags::intervalDataFlagUserData);
    else if (status_ && status_->LeagueId != user_->CurrentLeagueId && !user_->IsLeagueEndToShow)
        intervalDataFlags_.emplace_back(IntervalDataRefreshFlags::intervalDataFlagUserData);
    return &intervalDataFlags_;
}

int PlayFabLeagueService::GetRemainingTimeInS() const {
    if (!status_ || !user_ || user_->CurrentLeagueId != status_->LeagueId || !serverDateTime_) return 0;
    return static_cast<int>((status_->LeagueEndDateTime - serverDateTime_->Current()).TotalSeconds());
}

const LeagueConfig& PlayFabLeagueService::Tables() const {
    return configNode_ ? configNode_->leagueConfig : EmptyTables;
}

const std::vector<LeagueTierData>& PlayFabLeagueService::GetTiersData() const { return Tables().Tiers; }

const std::vector<LeaguePromotionRangeData>& PlayFabLeagueService::GetPromotionRanges() const {
    return Tables().PromotionRanges;
}

const LeagueTierData* PlayFabLeagueService::GetTierData(int tierId) const {
    for (const auto& tier : Tables().Tiers)
        if (tier.Id == tierId) return &tier;
    return nullptr;
}

const RewardData* PlayFabLeagueService::GetRewardData(int position) const {
    // Both ends count: with bands 0 to 2 and 3 to 9, position 3 gets the second reward. The
    // pointer leads into the config tables.
    for (const auto& band : Tables().Rewards)
        if (band.StartPos <= position && position <= band.EndPos) return &band.Reward;
    return nullptr;
}

const RewardData* PlayFabLeagueService::GetRewardToClaim() const {
    if (!user_ || !user_->IsLeagueEndToShow || !user_->RewardDeserialized) return nullptr;
    // Points into the current user record, which the next user part replaces, so the pointer is
    // not for keeping.
    return &*user_->RewardDeserialized;
}

void PlayFabLeagueService::GetRanking(ILeaderboardsService::LeaderboardCallback callback) {
    CloudFunctionOptions options;
    options.operationName = "GetRanking";
    options.send = sendFunction_;
    PlayFabLeaderboardsService::CallForLeaderboard(RankingFunction, {}, std::move(callback), std::move(options));
}

void PlayFabLeagueService::ReportLeagueEndShown(ReportCallback callback) {
    const FailCallback fail = [callback](bool success, const std::string& text) {
        if (callback) callback(success, nullptr, text);
    };
    CloudFunctionOptions options;
    options.send = sendFunction_;
    // The success lambda uses the service and is therefore tied to its lifetime by the guard; the
    // failure lambda captures only the callback and needs none.
    CloudFunctions::Call<ReportLeagueEndShownResponse>(
        ReportFunction, {}, fail,
        lifetime_.Guard([this, callback](std::shared_ptr<ReportLeagueEndShownResponse> response) {
            // An empty answer becomes a response without rewards, so on success the callback gets
            // a non-null pointer.
            if (!response) response = std::make_shared<ReportLeagueEndShownResponse>();
            if (!response->Rewards.empty() && Backend()) Backend()->HandleRewards(response->Rewards, RewardSource);
            // All local state changes before the callback runs: from inside it GetRewardToClaim
            // already returns null, and the next user part sets the last seen position anew.
            if (user_) user_->IsLeagueEndToShow = false;
            lastSeenPosition_ = -1;
            if (Backend()) Backend()->SetIntervalDataForceRequest(true);
            if (callback) callback(true, response.get(), "");
        }),
        options);
}

}  // namespace Halvoran::GameBackend
