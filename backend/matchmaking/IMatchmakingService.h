#pragma once

#include <functional>
#include <string>
#include <vector>

#include "backend/cloud/FailCallback.h"
#include "backend/matchmaking/MatchmakingUserData.h"
#include "backend/matchmaking/VenueData.h"
#include "backend/records/MatchData.h"
#include "framework/services/CoreService.h"

namespace Halvoran::GameBackend {

// The matchmaking module: finds the opponent of a ranked match (the bot road, or a ticket polled
// at the venue's intervals), reports finished matches, and holds the venue table the game
// reads. One search at a time: a new request replaces the callback of the previous one, and
// each search answers its callback once. Reached with Core::GetService<IMatchmakingService>().
// Main thread only; no events of its own, screens read it on demand.
class IMatchmakingService : public virtual ICoreService {
public:
    // (success, the match; on failure a record whose error says why).
    using MatchCallback = std::function<void(bool success, const MatchData& matchData)>;
    // (success, text): the cancel's outcome; the text is empty.
    using CancelCallback = std::function<void(bool success, const std::string& text)>;

    ~IMatchmakingService() override = default;

    // The player's trophies; 0 while no user part has arrived.
    virtual int TotalTrophies() const = 0;
    // False while a ticket request or a ticket cancel is in flight.
    virtual bool CanCancelMatchmaking() const = 0;
    // The venue at that list index; null outside the list.
    virtual const VenueData* GetVenueData(int venueId) const = 0;
    // The first venue whose trophy range holds the player's trophies, else the one with the
    // highest requiredTrophies; null without venues.
    virtual const VenueData* GetCurrentVenue() const = 0;
    virtual const std::vector<VenueData>& GetVenueDataList() const = 0;
    // The player's progress at that index; a new locked record outside the list.
    virtual VenueProgressData GetVenueProgressData(int venueId) const = 0;
    virtual bool IsVenueUnlocked(int venueId) const = 0;
    // The user part as the server last sent it.
    virtual const ::Halvoran::GameBackend::MatchmakingUserData& MatchmakingUserData() const = 0;

    // The ticket road: a ticket, then status polls at the venue's intervals until a final status.
    virtual void MatchmakingRequest(int venueId, const std::string& queueType, const std::string& mainRegion,
                                    bool noLeaguePoints, MatchCallback callback) = 0;
    // The bot road: one call whose answer holds the made match.
    virtual void MatchmakingBotRequest(int venueId, const std::string& queueType, MatchCallback callback) = 0;
    // Cancels the running search. Without one the callback gets (false, "") at once; during a
    // request the callback waits for its answer.
    virtual void CancelMatchmakingRequest(CancelCallback callback) = 0;
    // Gives up the recorded match (the title counts it as a loss).
    virtual void CancelMatch(FailCallback callback) = 0;
    // Reports the result (place 0 win, 1 loss, 2 draw) with the custom parameters; the answer's
    // user data reaches every module.
    virtual void ReportMatch(FailCallback callback, int place, const std::vector<std::string>& customParams) = 0;
};

}  // namespace Halvoran::GameBackend
