#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "backend/matchmaking/IMatchmakingService.h"

namespace TestSupport {

// A matchmaking module that searches, cancels and reports nothing: the venues the test gives
// (the current one by its index), the trophies and whether a search may be cancelled. A fake
// overrides what its test scripts; the service's own start and stop come from the fake.
class FakeMatchmakingServiceBase : public virtual Halvoran::GameBackend::IMatchmakingService {
public:
    using VenueData = Halvoran::GameBackend::VenueData;

    std::vector<VenueData> venues;
    int currentVenue = 0;
    int trophies = 0;
    bool canCancel = true;

    int TotalTrophies() const override { return trophies; }
    bool CanCancelMatchmaking() const override { return canCancel; }
    const VenueData* GetVenueData(int venueId) const override {
        return venueId >= 0 && static_cast<std::size_t>(venueId) < venues.size() ? &venues[static_cast<std::size_t>(venueId)]
                                                                                  : nullptr;
    }
    const VenueData* GetCurrentVenue() const override { return GetVenueData(currentVenue); }
    const std::vector<VenueData>& GetVenueDataList() const override { return venues; }
    Halvoran::GameBackend::VenueProgressData GetVenueProgressData(int) const override { return {}; }
    bool IsVenueUnlocked(int) const override { return true; }
    const Halvoran::GameBackend::MatchmakingUserData& MatchmakingUserData() const override { return userData_; }
    void MatchmakingRequest(int, const std::string&, const std::string&, bool, MatchCallback) override {}
    void MatchmakingBotRequest(int, const std::string&, MatchCallback) override {}
    void CancelMatchmakingRequest(CancelCallback) override {}
    void CancelMatch(Halvoran::GameBackend::FailCallback) override {}
    void ReportMatch(Halvoran::GameBackend::FailCallback, int, const std::vector<std::string>&) override {}

private:
    Halvoran::GameBackend::MatchmakingUserData userData_;
};

}  // namespace TestSupport
