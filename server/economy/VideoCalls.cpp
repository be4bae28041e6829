/*
 * Limits video calls per player and day with one stored record of a day number and a count,
 * checked before it is raised.
 */
#include "server/economy/VideoCalls.h"

#include "base/time/TimeSpan.h"
#include "server/economy/PlayerRecords.h"

namespace Server::Economy {

namespace {

constexpr const char* VideoRecordKey = "videoCallsTitleData";

}  // namespace

bool CountVideoCall(ITitleStore& store, const std::string& playerId, const TitleTables& tables) {
    // A limit of zero or less means no limit, and nothing is stored.
    if (tables.videoCallsPerDay <= 0) return true;
    const auto day = static_cast<int>(store.Now() / Halvoran::TimeSpan::TicksPerDay);
    nlohmann::json record = LoadRecord(store, playerId, VideoRecordKey);
    // A record of another day counts as 0, so no reset has to run. With a limit of 3, the third
    // call reads 2 and stores 3, and the fourth is refused.
    const int calls = IntField(record, "day", -1) == day ? IntField(record, "calls") : 0;
    if (calls >= tables.videoCallsPerDay) return false;
    record["day"] = day;
    record["calls"] = calls + 1;
    SaveRecord(store, playerId, VideoRecordKey, record);
    return true;
}

}  // namespace Server::Economy
