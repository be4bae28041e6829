/*
 * Keeps the player's wheel record and answers questions about spins, tokens and times from it and
 * from the config node. The record arrives by two roads, the backend's user data and the answers
 * of cloud calls; both lead to Process, which reads the start time, stores the record and tells
 * the listeners. Token rewards change the stored record in between. OnInitializeModule has to run
 * first, since it attaches the listeners and loads the node.
 */
#include "backend/luckywheel/PlayFabLuckyWheelService.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "backend/records/IntervalDataRefreshFlags.h"

namespace Halvoran::GameBackend {

namespace {

// Wheel() returns a reference, so its fallback must outlive the call; a local object would leave
// the caller with a dangling one.
const LuckyWheelConfig EmptyWheel{};

}  // namespace

PlayFabLuckyWheelService::PlayFabLuckyWheelService(Environment environment)
    : BackendFeatureModule(std::move(environment.module)),
      config_(std::move(environment.config)),
      serverDateTime_(std::move(environment.serverDateTime)),
      sendFunction_(std::move(environment.sendFunction)) {}

std::vector<std::string> PlayFabLuckyWheelService::FunctionNames() {
    return {ClaimFunction, ResetFunction, UpdateTokensFunction, ForceResetSoonFunction};
}

void PlayFabLuckyWheelService::OnInitializeModule() {
    if (Backend()) {
        Listen(Backend()->UserDataEntryReceived(), [this](const TreePtr& userData) {
            // The key is looked up before reading because a missing record and an unreadable one
            // are treated differently: the first leaves the player's data alone, the second resets
            // it below.
            if (!userData || !userData->GetPropertyTree(LuckyWheelUserData::UserDataKey)) return;
            const auto record = ReadRecord<LuckyWheelUserData>(userData, LuckyWheelUserData::UserDataKey);
            if (!record) {
                userData_ = LuckyWheelUserData{};
                userData_->IntervalStartDateTime = DateTime::MinValue;
                return;
            }
            Process(*record);
        });
        Listen(Backend()->RewardsReceived(),
               [this](const std::vector<RewardData>& rewards, const std::string&) { ApplyTokenRewards(rewards); });
        // Asked by callback, so the answer reflects the record and the server time at the moment
        // of the question.
        AddRefreshFlagsCallback([this] { return GetIntervalDataRefreshFlags(); });
    }
    if (config_)
        configNode_ = config_->GetDeserializedPropertyTree<PlayFabLuckyWheelConfigNode>(
            PlayFabLuckyWheelConfigNode::ConfigKey);
    // Written directly and not through SetSeenLuckyWheel, so starting up raises no seen event.
    seenLuckyWheel_ = false;
}

const LuckyWheelConfig& PlayFabLuckyWheelService::Wheel() const {
    return configNode_ ? configNode_->luckyWheelConfig : EmptyWheel;
}

DateTime PlayFabLuckyWheelService::Now() const {
    return serverDateTime_ ? DateTime::SpecifyKind(serverDateTime_->Current(), DateTimeKind::Utc) : DateTime::MinValue;
}

std::optional<DateTime> PlayFabLuckyWheelService::ReadIntervalStart(const std::string& text) {
    // The title writes UTC without a zone; a zoned text is taken at its own offset and brought to
    // UTC, never to the device's time.
    DateTime start;
    // "12:00" stays 12:00 UTC, while "12:00+02:00" becomes 10:00 UTC.
    if (!DateTime::TryParse(text, start, DateTimeStyles::AssumeUniversal | DateTimeStyles::AdjustToUniversal))
        return std::nullopt;
    return DateTime::SpecifyKind(start, DateTimeKind::Utc);
}

// Takes the record by value because it fills in the parsed start before storing it; an
// IntervalStartDateTime that came with the record is overwritten.
void PlayFabLuckyWheelService::Process(LuckyWheelUserData record) {
    const auto start = ReadIntervalStart(record.IntervalStartTime);
    if (!start) {
        userData_ = LuckyWheelUserData{};
        userData_->IntervalStartDateTime = DateTime::MinValue;
        return;
    }
    record.IntervalStartDateTime = *start;
    // Stored before the event, so a listener that calls the getters sees the new values.
    userData_ = std::move(record);
    updated_.Invoke();
}

DateTime PlayFabLuckyWheelService::GetIntervalStartTime() const {
    return userData_ ? userData_->IntervalStartDateTime : DateTime::MaxValue;
}

DateTime PlayFabLuckyWheelService::GetIntervalResetTime() const {
    if (!userData_) return DateTime::MaxValue;
    // Subtracting from the maximum keeps the comparison itself in range; the sum is formed only
    // once it is known to fit. A start of 06:00 with an Interval of 3600 resets at 07:00.
    const TimeSpan interval = GetIntervalTimeSpan();
    // A start that close to the end of time has no reset before it.
    if (userData_->IntervalStartDateTime < DateTime::MaxValue - interval)
        return DateTime::SpecifyKind(userData_->IntervalStartDateTime + interval, DateTimeKind::Utc);
    return DateTime::MaxValue;
}

TimeSpan PlayFabLuckyWheelService::GetIntervalResetTimeSpan() const {
    if (!userData_) return TimeSpan();
    // Turns negative once the reset time has passed, until a record with a newer start arrives.
    return GetIntervalResetTime() - Now();
}

void PlayFabLuckyWheelService::SetSeenLuckyWheel(bool value) {
    seenLuckyWheel_ = value;
    seen_.Invoke(value);
}

void PlayFabLuckyWheelService::ApplyTokenRewards(const std::vector<RewardData>& rewards) {
    if (!userData_) return;
    bool applied = false;
    for (const auto& reward : rewards) {
        if (reward.rewardType != DefinedStrings::RewardTypeToken) continue;
        // Added in 64 bits and then clamped: 2147483640 tokens plus 10 end at 2147483647 instead
        // of overflowing, and 3 tokens with a count of -5 end at 0.
        const std::int64_t tokens = static_cast<std::int64_t>(userData_->Tokens) + reward.count;
        userData_->Tokens = static_cast<std::int32_t>(std::clamp<std::int64_t>(tokens, 0, INT32_MAX));
        applied = true;
    }
    // One event for the whole list, after the last reward, so listeners do not see a half-applied
    // balance.
    if (applied) updated_.Invoke();
}

CloudFunctionOptions PlayFabLuckyWheelService::Options(std::string operationName) const {
    CloudFunctionOptions options;
    options.operationName = std::move(operationName);
    options.send = sendFunction_;
    return options;
}

void PlayFabLuckyWheelService::CollectReward(bool free, ClaimCallback callbackFunction) {
    const FailCallback fail = [callbackFunction](bool success, const std::string& text) {
        // An empty std::function throws when called, so callers may pass no callback at all.
        if (callbackFunction) callbackFunction(success, nullptr, text);
    };
    CloudFunctionParameters ownKeys;
    ownKeys.Add("free", free);
    CloudFunctions::Call<LuckyWheelClaimRewardResponse>(
        ClaimFunction, ownKeys, fail,
        lifetime_.Guard([this, callbackFunction](std::shared_ptr<LuckyWheelClaimRewardResponse> response) {
            // A success without a body still hands the callback a non-null, empty answer; null is
            // kept for failures.
            if (!response) response = std::make_shared<LuckyWheelClaimRewardResponse>();
            // Tokens the spin won reach the old record first; the answer's record, which holds
            // them already, then replaces it.
            if (!response->Rewards.empty() && Backend()) Backend()->HandleRewards(response->Rewards, RewardSource);
            // A free spin winning 2 tokens on a balance of 3 makes 5, and the answer's record also
            // says 5. Processing the record before the rewards would count the win twice and show
            // 7.
            if (response->UserData) Process(*response->UserData);
            if (callbackFunction) callbackFunction(true, response.get(), "");
        }),
        Options("ClaimReward"));
}

// The shared road of the three developer options, which differ in function name and parameters. An
// answer without user data keeps the current record and raises no event, yet still reports
// success.
void PlayFabLuckyWheelService::Update(const std::string& functionName, const CloudFunctionParameters& ownKeys,
                                      std::string operationName, UpdateCallback callbackFunction) {
    const FailCallback fail = [callbackFunction](bool success, const std::string& text) {
        if (callbackFunction) callbackFunction(success, nullptr, text);
    };
    CloudFunctions::Call<LuckyWheelUpdateUserDataResponse>(
        functionName, ownKeys, fail,
        lifetime_.Guard([this, callbackFunction](std::shared_ptr<LuckyWheelUpdateUserDataResponse> response) {
            if (!response) response = std::make_shared<LuckyWheelUpdateUserDataResponse>();
            if (response->UserData) Process(*response->UserData);
            if (callbackFunction) callbackFunction(true, response.get(), "");
        }),
        Options(std::move(operationName)));
}

void PlayFabLuckyWheelService::ResetUserData(UpdateCallback callbackFunction) {
    Update(ResetFunction, {}, "ResetUserData", std::move(callbackFunction));
}

void PlayFabLuckyWheelService::UpdateTokens(int amount, UpdateCallback callbackFunction) {
    CloudFunctionParameters ownKeys;
    ownKeys.Add("amount", amount);
    Update(UpdateTokensFunction, ownKeys, "UpdateTokens", std::move(callbackFunction));
}

void PlayFabLuckyWheelService::ForceResetSoon(UpdateCallback callbackFunction) {
    Update(ForceResetSoonFunction, {}, "ForceResetSoon", std::move(callbackFunction));
}

const std::vector<std::string>* PlayFabLuckyWheelService::GetIntervalDataRefreshFlags() {
    // The list is a member because its address is returned; it is rebuilt here, so a caller's view
    // of it changes with the next call.
    intervalDataFlags_.clear();
    bool stale = !userData_;
    if (userData_) {
        const DateTime start = userData_->IntervalStartDateTime;
        const TimeSpan interval = GetIntervalTimeSpan();
        // A reset time equal to the server time does not ask yet.
        stale = start < DateTime::MaxValue && start < DateTime::MaxValue - interval && start + interval < Now();
    }
    // A missing record asks for user data as well. With a reset at 07:00, the flag is absent at
    // 07:00:00 and present at 07:00:01.
    if (stale) intervalDataFlags_.emplace_back(IntervalDataRefreshFlags::intervalDataFlagUserData);
    return &intervalDataFlags_;
}

}  // namespace Halvoran::GameBackend
