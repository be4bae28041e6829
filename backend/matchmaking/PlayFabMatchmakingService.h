#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/cloud/CloudFunctions.h"
#include "backend/frame/BackendFeatureModule.h"
#include "backend/matchmaking/IMatchmakingService.h"
#include "backend/matchmaking/MatchmakingTicket.h"
#include "base/LifetimeGuard.h"
#include "framework/framehost/IFrameHostService.h"
#include "framework/routines/Routine.h"

namespace Halvoran::GameBackend {

// The matchmaking module over the title's cloud functions and the multiplayer library's ticket
// cancel. The status poll is a routine on the frame host that sends each poll on its schedule
// without waiting for earlier answers; every answer carries the search it belongs to, so an
// answer of a search that has ended (a late second "Matched" among them) changes nothing.
class PlayFabMatchmakingService : public BackendFeatureModule, public IMatchmakingService {
public:
    static constexpr const char* CancelledByUserMessage = "Matchmaking cancelled by user";
    static constexpr const char* UnknownStatusMessage = "Unknown matchmaking ticket status";
    static constexpr const char* Regions = "eu,us,asia,jp,au,usw,sa,cae,kr,in";

    // (queueName, ticketId, onSuccess, onError): the multiplayer library's CancelMatchmakingTicket.
    // Exactly one handler runs, on the main thread.
    using CancelTicket = std::function<void(const std::string& queueName, const std::string& ticketId,
                                            std::function<void()> onSuccess, CloudFunctions::ErrorHandler onError)>;

    struct Environment {
        BackendFeatureModule::Environment module;
        // None: a ticket is never polled (the search waits for a cancel).
        std::shared_ptr<Engine::IFrameHostService> frameHost;
        // Empty: PlayFab's function execution.
        decltype(CloudFunctionOptions::send) sendFunction{};
        // Empty: PlayFab's multiplayer library.
        CancelTicket cancelTicket{};
    };

    explicit PlayFabMatchmakingService(Environment environment);
    // A poll still running on the frame host must not outlive the module it reports to.
    ~PlayFabMatchmakingService() override { StopPoll(); }
    PlayFabMatchmakingService(const PlayFabMatchmakingService&) = delete;
    PlayFabMatchmakingService& operator=(const PlayFabMatchmakingService&) = delete;

    int TotalTrophies() const override { return matchmakingUserData_.totalTrophies; }
    bool CanCancelMatchmaking() const override {
        return !inProgressMatchmakingCancelStandard_ && !isMatchmakingTicketRequestInProgress_;
    }
    const VenueData* GetVenueData(int venueId) const override;
    const VenueData* GetCurrentVenue() const override;
    const std::vector<VenueData>& GetVenueDataList() const override { return matchmakingData_.venuesData; }
    VenueProgressData GetVenueProgressData(int venueId) const override;
    bool IsVenueUnlocked(int venueId) const override;
    const ::Halvoran::GameBackend::MatchmakingUserData& MatchmakingUserData() const override {
        return matchmakingUserData_;
    }

    void MatchmakingRequest(int venueId, const std::string& queueType, const std::string& mainRegion,
                            bool noLeaguePoints, MatchCallback callback) override;
    void MatchmakingBotRequest(int venueId, const std::string& queueType, MatchCallback callback) override;
    void CancelMatchmakingRequest(CancelCallback callback) override;
    void CancelMatch(FailCallback callback) override;
    void ReportMatch(FailCallback callback, int place, const std::vector<std::string>& customParams) override;

    // The open ticket; none between searches.
    const std::optional<MatchmakingTicketRequest>& CurrentTicketRequest() const { return currentTicketRequest_; }

    // PlayFab's multiplayer library, as the registration hands it to the module.
    static CancelTicket PlayFabCancelTicket();

protected:
    void OnInitializeModule() override;
    void OnDeinitializeModule() override;

private:
    // Sends a search call; onPayload gets the answer read as a T (null when unreadable), and any
    // failure becomes the search's failure report. Answers of an ended search are dropped.
    template <typename T>
    void SendSearchCall(const std::string& functionName, const CloudFunctionParameters& ownKeys, std::uint64_t search,
                        std::function<void(std::shared_ptr<T> payload)> onPayload);
    CloudFunctionOptions Options(std::string operationName = {}) const;
    std::uint64_t BeginSearch(MatchCallback callback);
    // The search's final answer; later answers of that search are dropped.
    void FinishSearch(std::uint64_t search, bool success, const MatchData& matchData);
    void ReportMatchmakingFail(std::uint64_t search, const std::string& errorText);
    void OnTicket(std::uint64_t search, int venueId, const MatchmakingTicketRequest& ticket);
    void StartMatchmakingPoll(std::uint64_t search, int venueId);
    Routine MatchmakingPoll(std::uint64_t search, int venueId);
    void OnPollAnswer(std::uint64_t search, const MatchmakingTicketResult& answer);
    void SendTicketCancel();
    void OnCancelCallback(bool success, const std::string& text);
    void StopPoll();

    std::shared_ptr<Engine::IFrameHostService> frameHost_;
    decltype(CloudFunctionOptions::send) sendFunction_;
    CancelTicket cancelTicket_;
    MatchmakingData matchmakingData_;
    ::Halvoran::GameBackend::MatchmakingUserData matchmakingUserData_;
    MatchCallback matchmakingCallback_;
    std::optional<MatchmakingTicketRequest> currentTicketRequest_;
    bool inProgressMatchmakingCancelStandard_ = false;
    bool isMatchmakingTicketRequestInProgress_ = false;
    bool isBotRequestInProgress_ = false;
    bool cancelPressed_ = false;
    CancelCallback cancelCallback_;
    bool pollRequestActive_ = false;
    Routine pollRoutine_;
    // Counts searches; a search's answers carry its number, and a finished search takes a new one.
    std::uint64_t search_ = 0;
    LifetimeGuard lifetime_;
};

}  // namespace Halvoran::GameBackend
