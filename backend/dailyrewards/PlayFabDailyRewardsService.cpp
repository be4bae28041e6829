/*
 * Places the server time on a repeating calendar, builds the current cycle's days for the player
 * and sends his claims to the server. User data comes in from backend events and from the answers
 * to cloud calls, and ProcessUserData turns each readable record into the day numbers, day list
 * and day end that the getters use. Those values stand still between records: once the day end has
 * passed, the refresh callback flags the user data as stale, and the next record moves the
 * calendar on.
 */
#include "backend/dailyrewards/PlayFabDailyRewardsService.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "backend/records/IntervalDataRefreshFlags.h"

namespace Halvoran::GameBackend {

namespace {

// Has static lifetime so that Calendar() can return a reference to it; its zero lengths make
// HasCalendar() false.
const DailyRewardsConfig NoCalendar{};

// Where a moment falls on the calendar, counted as the module counts it.
struct CalendarPosition {
    // Counted from the calendar's StartOffset, not from 1970.
    std::int64_t daySinceEpoch = 0;
    std::int64_t cycle = 0;
    DateTime cycleStart;
};

DateTime AtUnixSeconds(std::int64_t seconds) {
    return DateTime::UnixEpoch.AddTicks(seconds * TimeSpan::TicksPerSecond);
}

// Day numbers truncate toward zero, as the server counts them. Only for a calendar.
CalendarPosition PositionOf(const DailyRewardsConfig& calendar, DateTime time) {
    CalendarPosition position;
    // With StartOffset 1000, DayDuration 86400 and Days 7, a time of 865005 gives 864005 / 86400 =
    // day 10, cycle 10 / 7 = 1 and a cycle start of 1000 + 1 * 7 * 86400 = 605800.
    position.daySinceEpoch = (time.ToUnixTimeSeconds() - calendar.StartOffset) / calendar.DayDuration;
    position.cycle = position.daySinceEpoch / calendar.Days;
    position.cycleStart = AtUnixSeconds(calendar.StartOffset + position.cycle * calendar.Days * calendar.DayDuration);
    return position;
}

// The index of the time's day counted from a cycle's start, and that day's end.
int DayIndexFrom(const DailyRewardsConfig& calendar, DateTime cycleStart, DateTime time) {
    // Rounds down where PositionOf truncates, so half a day before StartOffset is day number 0 but
    // index -1, for which GetCurrentDailyRewards returns nothing. In PositionOf's example, 865005
    // - 605800 = 259205 seconds gives index 3.
    return static_cast<int>(std::floor((time - cycleStart).TotalSeconds() / static_cast<double>(calendar.DayDuration)));
}

DateTime DayEnd(const DailyRewardsConfig& calendar, DateTime cycleStart, int index) {
    // The end is the first moment of the next day: index 3 from 605800 ends at 605800 + 4 * 86400
    // = 951400. The index is widened before the + 1 so that the product is worked out in 64 bits.
    return cycleStart.AddTicks(calendar.DayDuration * (static_cast<std::int64_t>(index) + 1) * TimeSpan::TicksPerSecond);
}

}  // namespace

PlayFabDailyRewardsService::PlayFabDailyRewardsService(Environment environment)
    : BackendFeatureModule(std::move(environment.module)),
      config_(std::move(environment.config)),
      serverDateTime_(std::move(environment.serverDateTime)),
      sendFunction_(std::move(environment.sendFunction)) {}

void PlayFabDailyRewardsService::OnInitializeModule() {
    if (Backend()) {
        Listen(Backend()->UserDataEntryReceived(), [this](const TreePtr& userData) {
            // An entry that doesn't carry this part says nothing about daily rewards and leaves
            // the state as it was.
            if (!userData || !userData->GetPropertyTree(DailyRewardsUserData::UserDataKey)) return;
            const auto record = ReadRecord<DailyRewardsUserData>(userData, DailyRewardsUserData::UserDataKey);
            if (!record) {
                dailyRewardsUserData_ = DailyRewardsUserData{};
                return;
            }
            ProcessUserData(*record);
        });
        AddRefreshFlagsCallback([this] { return GetIntervalDataRefreshFlags(); });
    }
    if (config_)
        configNode_ = config_->GetDeserializedPropertyTree<PlayFabDailyRewardsConfigNode>(
            PlayFabDailyRewardsConfigNode::ConfigKey);
}

void PlayFabDailyRewardsService::OnLocalDataReady() {
    lastSeenDailyRewardDaySinceEpoch_ = DataService()->GetProperty<std::int64_t>(
        LastSeenPropertyKey, std::int64_t{0}, DataService()->DefaultLocalContainerKey());
}

const DailyRewardsConfig& PlayFabDailyRewardsService::Calendar() const {
    // Callers test HasCalendar() instead of a null pointer, whether the node is absent or its
    // lengths are unusable.
    return configNode_ ? configNode_->dailyRewardsConfig : NoCalendar;
}

DateTime PlayFabDailyRewardsService::Now() const {
    // SpecifyKind relabels the clock's value as UTC without shifting it.
    return serverDateTime_ ? DateTime::SpecifyKind(serverDateTime_->Current(), DateTimeKind::Utc) : DateTime::MinValue;
}

// Stores the record, then recomputes all that depends on it or on the time, from a single reading
// of the clock so that the day number, index and day end agree with each other.
void PlayFabDailyRewardsService::ProcessUserData(const DailyRewardsUserData& record) {
    dailyRewardsUserData_ = record;
    const DailyRewardsConfig& calendar = Calendar();
    std::vector<DailyRewardsDayData> days;
    if (calendar.HasCalendar()) {
        const DateTime now = Now();
        const CalendarPosition today = PositionOf(calendar, now);
        currentDaySinceEpoch_ = today.daySinceEpoch;
        currentWeekStartDateTime_ = today.cycleStart;
        currentWeeklyDayIndex_ = DayIndexFrom(calendar, today.cycleStart, now);
        currentDayEndDateTime_ = DayEnd(calendar, today.cycleStart, currentWeeklyDayIndex_);
        // The claim history holds day numbers counted from StartOffset, not indexes within the
        // cycle. In cycle 1 of 7 days firstDay is 7, so i = 3 is looked up as 10.
        const std::int64_t firstDay = today.cycle * calendar.Days;
        days.resize(static_cast<std::size_t>(calendar.Days));
        for (std::size_t i = 0; i < days.size(); ++i) {
            for (const auto& entry : calendar.Rewards)
                if (entry.Day == static_cast<std::int32_t>(i) && entry.Variant == record.CurrentVariant)
                    days[i].Rewards.push_back(entry.Reward);
            const std::int64_t dayNumber = firstDay + static_cast<std::int64_t>(i);
            const auto& history = record.CurrentClaimHistory;
            days[i].Claimed = std::find(history.begin(), history.end(), dayNumber) != history.end();
        }
    } else {
        // A day or a cycle of no length has no days to divide the time into: no calendar.
        currentDaySinceEpoch_ = 0;
        currentWeekStartDateTime_ = DateTime();
        currentWeeklyDayIndex_ = 0;
        currentDayEndDateTime_ = DateTime();
    }
    // Without a calendar the list is empty but no longer null.
    currentDailyRewardsDays_ = std::move(days);
    // Raised last, so a listener that calls the getters sees the new days.
    updated_.Invoke();
}

const std::vector<DailyRewardsDayData>* PlayFabDailyRewardsService::GetCurrentDailyRewardsDays() const {
    return currentDailyRewardsDays_ ? &*currentDailyRewardsDays_ : nullptr;
}

std::vector<RewardData> PlayFabDailyRewardsService::GetCurrentDailyRewards() const {
    if (!currentDailyRewardsDays_ || currentWeeklyDayIndex_ < 0 ||
        static_cast<std::size_t>(currentWeeklyDayIndex_) >= currentDailyRewardsDays_->size())
        return {};
    return (*currentDailyRewardsDays_)[static_cast<std::size_t>(currentWeeklyDayIndex_)].Rewards;
}

int PlayFabDailyRewardsService::GetCurrentVariant() const {
    return dailyRewardsUserData_ ? dailyRewardsUserData_->CurrentVariant : 0;
}

bool PlayFabDailyRewardsService::IsDailyRewardReadyToClaim() const {
    if (!dailyRewardsUserData_ || !Calendar().HasCalendar()) return false;
    const auto& history = dailyRewardsUserData_->CurrentClaimHistory;
    // Today is the day worked out for the last processed record, not a fresh reading of the clock,
    // so the answer follows a change of day only once another record is processed.
    return std::find(history.begin(), history.end(), currentDaySinceEpoch_) == history.end();
}

bool PlayFabDailyRewardsService::WasDailyRewardSeenToday() const {
    const std::int64_t stored = lastSeenDailyRewardDaySinceEpoch_ ? lastSeenDailyRewardDaySinceEpoch_->Value() : 0;
    return stored == currentDaySinceEpoch_;
}

void PlayFabDailyRewardsService::SetDailyRewardSeenToday(bool seen) {
    // The property is fetched in OnLocalDataReady; before that there is nowhere to store the day.
    if (!lastSeenDailyRewardDaySinceEpoch_) return;
    // The day before is enough to make WasDailyRewardSeenToday return false: with today at 10,
    // unseen stores 9.
    const std::int64_t day = seen ? currentDaySinceEpoch_ : currentDaySinceEpoch_ - 1;
    if (day == lastSeenDailyRewardDaySinceEpoch_->Value()) return;
    lastSeenDailyRewardDaySinceEpoch_->SetValue(day);
    DataService()->SaveAll();
}

const std::vector<std::string>* PlayFabDailyRewardsService::GetIntervalDataRefreshFlags() {
    // The caller gets a pointer to this member, so each call rebuilds the list in place and an
    // earlier result changes with it.
    intervalDataFlags_.clear();
    // Without a calendar no day ends: only a missing record is stale.
    if (!dailyRewardsUserData_ || (Calendar().HasCalendar() && Now() >= currentDayEndDateTime_))
        intervalDataFlags_.emplace_back(IntervalDataRefreshFlags::intervalDataFlagUserData);
    return &intervalDataFlags_;
}

CloudFunctionOptions PlayFabDailyRewardsService::Options(std::string operationName) const {
    CloudFunctionOptions options;
    options.operationName = std::move(operationName);
    options.send = sendFunction_;
    return options;
}

// The failure handler holds only the callback; the success handler uses this and therefore goes
// through lifetime_.
void PlayFabDailyRewardsService::CollectReward(ClaimCallback callback) {
    const FailCallback fail = [callback](bool success, const std::string& text) {
        if (callback) callback(success, nullptr, text);
    };
    CloudFunctions::Call<DailyRewardsClaimRewardResponse>(
        ClaimFunction, {}, fail,
        lifetime_.Guard([this, callback](std::shared_ptr<DailyRewardsClaimRewardResponse> response) {
            // A success without a body still gives the callback a non-null answer, since null
            // stands for failure.
            if (!response) response = std::make_shared<DailyRewardsClaimRewardResponse>();
            // Rewards are handed to the backend before the user data is processed, so update
            // listeners run after the payout call.
            if (!response->Rewards.empty() && Backend()) Backend()->HandleRewards(response->Rewards, RewardSource);
            // The day becomes claimed only through the history the server returns; an answer
            // without user data leaves the state alone and raises no update.
            if (response->UserData) ProcessUserData(*response->UserData);
            if (callback) callback(true, response.get(), "");
        }),
        Options("ClaimReward"));
}

// Shared path of the two developer calls, which differ only in function, operation name and keys.
// Returned user data takes the same route as a backend entry, so the calendar and its listeners
// are updated before the callback runs.
void PlayFabDailyRewardsService::UpdateUserData(const char* functionName, std::string operationName,
                                                const CloudFunctionParameters& ownKeys, UserDataCallback callback) {
    const FailCallback fail = [callback](bool success, const std::string& text) {
        if (callback) callback(success, nullptr, text);
    };
    CloudFunctions::Call<DailyRewardsUpdateUserDataResponse>(
        functionName, ownKeys, fail,
        lifetime_.Guard([this, callback](std::shared_ptr<DailyRewardsUpdateUserDataResponse> response) {
            if (!response) response = std::make_shared<DailyRewardsUpdateUserDataResponse>();
            if (response->UserData) ProcessUserData(*response->UserData);
            if (callback) callback(true, response.get(), "");
        }),
        Options(std::move(operationName)));
}

void PlayFabDailyRewardsService::ResetUserData(UserDataCallback callback) {
    UpdateUserData(ResetFunction, "ResetUserData", {}, std::move(callback));
}

void PlayFabDailyRewardsService::ForceLastLoginDaysAgo(int daysAgo, UserDataCallback callback) {
    CloudFunctionParameters ownKeys;
    ownKeys.Add("daysAgo", daysAgo);
    UpdateUserData(ForceLastLoginFunction, "ForceLastLoginDaysAgo", ownKeys, std::move(callback));
}

std::string PlayFabDailyRewardsService::LogDateTime(DateTime dateTime) const {
    std::string text = dateTime.ToString() + "\n";
    const DailyRewardsConfig& calendar = Calendar();
    // PositionOf divides by both lengths, so it must not run without a calendar; the text is then
    // just the time itself.
    if (!calendar.HasCalendar()) return text;
    const CalendarPosition position = PositionOf(calendar, DateTime::SpecifyKind(dateTime, DateTimeKind::Utc));
    const int index = DayIndexFrom(calendar, currentWeekStartDateTime_, dateTime);
    text += "Days since Epoch: " + std::to_string(position.daySinceEpoch) + "\n";
    text += "Weeks since Epoch: " + std::to_string(position.cycle) + "\n";
    text += "Week start date: " + position.cycleStart.ToString() + "\n";
    text += "Weekly day index: " + std::to_string(index) + "\n";
    // The framework writes date-times in the invariant culture only.
    text += "Day end date: " + DayEnd(calendar, currentWeekStartDateTime_, index).ToString() + "\n";
    return text;
}

}  // namespace Halvoran::GameBackend
