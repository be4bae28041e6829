/*
 * Gives the Zomp tests scripted consent and identifier services, a controller that records what it
 * receives, and helpers for a running and an unreachable server. Tests arrange the fakes through
 * their public fields and read counters and recorded waterfalls back from them. The fakes'
 * asynchronous answers are finished tasks, so their results are there as soon as the call returns.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ads/crosspromo/IAdUnitController.h"
#include "ads/crosspromo/WaterfallEntry.h"
#include "base/Event.h"
#include "base/async/Task.h"
#include "framework/web/LoopbackServer.h"
#include "services/consent/IAdvertisingIdService.h"
#include "services/consent/IConsentService.h"
#include "tools/crosspromo_server/CrossPromoCatalogueServer.h"

namespace ZompTests {

using Halvoran::Event;
using Halvoran::Task;
using Halvoran::AdvertisingId::AdvertisingIdInfo;
using Halvoran::Consent::ConsentStatus;
using Halvoran::Consent::ConsentType;
using Halvoran::Consent::ConsentViewResult;

// A status can change in two ways: writing to `statuses`, directly or through SetConsentStatus(),
// is silent, while Decide() also raises the change event that subscribers wait for.
class FakeConsentService : public Halvoran::Consent::IConsentService {
public:
    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Deinitialize() override {}
    Event<ConsentType, ConsentStatus>& ConsentStatusChanged() override { return changed; }
    ConsentStatus GetConsentStatus(ConsentType type) override {
        // A type nobody has set reads as Unknown, and looking it up adds no entry.
        const auto it = statuses.find(type);
        return it == statuses.end() ? ConsentStatus::Unknown : it->second;
    }
    void SetConsentStatus(ConsentType type, ConsentStatus status) override { statuses[type] = status; }
    Task<ConsentViewResult> AskForConsentAsync(ConsentType) override {
        return Task<ConsentViewResult>::FromResult(ConsentViewResult(std::vector<Halvoran::Consent::ConsentState>{}));
    }
    Task<ConsentViewResult> OpenConsentManagementAsync() override { return AskForConsentAsync(ConsentType::All); }

    void Decide(ConsentType type, ConsentStatus status) {
        // Stored before the event is raised, so a listener that asks for the status sees the new
        // one.
        statuses[type] = status;
        changed.Invoke(type, status);
    }

    std::map<ConsentType, ConsentStatus> statuses;
    Event<ConsentType, ConsentStatus> changed;
};

// Answers every identifier request with `answer`, or throws when told to.
class FakeAdvertisingIdService : public Halvoran::AdvertisingId::IAdvertisingIdService {
public:
    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Deinitialize() override {}
    Event<ConsentStatus>& ConsentStatusChanged() override { return changed; }
    Task<AdvertisingIdInfo> GetAdvertisingIdInfoAsync() override {
        // Counted before the throw, so failed requests show up too. The exception leaves the call
        // directly and not through the task.
        ++requests;
        if (throws) throw std::runtime_error("the identifier service broke");
        return Task<AdvertisingIdInfo>::FromResult(answer);
    }
    ConsentStatus GetCachedConsentStatus() const override { return ConsentStatus::Unknown; }

    // A usable answer by default. Tests change single fields, or assign an empty AdvertisingIdInfo
    // to play a platform without support.
    AdvertisingIdInfo answer{.IsSupported = true,
                             .Id = "38400000-8cf0-11bd-b23e-10b96e40000d",
                             .ConsentStatus = ConsentStatus::Granted,
                             .ErrorMessage = {}};
    bool throws = false;
    int requests = 0;
    Event<ConsentStatus> changed;
};

// Keeps every waterfall it is given.
class RecordingController : public Halvoran::CrossPromo::IAdUnitController {
public:
    bool IsAvailable() const override { return !waterfalls.empty(); }
    void Initialize() override {}
    void Deinitialize() override {}
    std::shared_ptr<Halvoran::CrossPromo::IAd> GetAdForPlacement(const std::string&) override { return nullptr; }
    void SetWaterfallsData(const std::vector<Halvoran::CrossPromo::WaterfallEntry>& entries) override {
        // Appended and not replaced, so back() is the latest delivery and an empty list means that
        // none was made.
        waterfalls.push_back(entries);
    }
    bool IsAdAvailableForPlacement(const std::string&) override { return false; }
    void AdvanceQueue(const std::string&) override {}

    std::vector<std::vector<Halvoran::CrossPromo::WaterfallEntry>> waterfalls;
};

// The local catalogue's server, started.
inline std::unique_ptr<CrossPromoLocal::CatalogueServer> StartCatalogueServer() {
    auto server = std::make_unique<CrossPromoLocal::CatalogueServer>(
        CrossPromoLocal::Catalogue::Load(CrossPromoLocal::Catalogue::DefaultFolder()));
    // Started before it is handed out, since the rigs read its base address at once.
    server->Start();
    return server;
}

// An address on the loopback interface where nothing listens: a freshly stopped server's.
inline std::string ClosedAddress() {
    WebTests::LoopbackServer closed;
    closed.Start();
    // Taken while the server still runs. It ends with a slash, as the service addresses do to
    // which paths are appended.
    const std::string url = closed.Url("/");
    closed.Stop();
    return url;
}

}  // namespace ZompTests
