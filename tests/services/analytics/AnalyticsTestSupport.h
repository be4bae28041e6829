/*
 * Gives analytics tests in-memory services and a fixture that connects them to the devtodev
 * service and the events wrapper. A test adjusts the public fields of the fakes, sends something
 * through the wrapper, and reads the outcome as text: Firebase events from the recorder's lines,
 * devtodev records through DevToDevLines. The fakes answer at once from fields or fixed values,
 * and their change events fire only when a test raises them. The devtodev library keeps its
 * records globally, so the fixture resets it when it is built and again when it is destroyed.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/currency/ICurrencyService.h"
#include "backend/league/ILeagueService.h"
#include "backend/userdata/IPlayerProfileService.h"
#include "base/async/Task.h"
#include "base/text/Format.h"
#include "framework/firebase/IFirebaseService.h"
#include "framework/plugins/IConfig.h"
#include "framework/services/CoreService.h"
#include "platform/devtodev/DevToDevAnalytics.h"
#include "services/analytics/AnalyticsEventsWrapper.h"
#include "services/analytics/DevToDevAnalyticsService.h"
#include "services/analytics/firebase/FirebaseWrapperConfigProviderService.h"
#include "services/consent/IConsentService.h"
#include "support/FakeMatchmakingServiceBase.h"

namespace AnalyticsTestSupport {

// Records each event as the Firebase plug-in would get it: the name, then every parameter with
// its kind ("text", "int", "long", "float", "bool", "null").
class RecordingFirebase : public Halvoran::CoreService, public Halvoran::Firebase::IFirebaseService {
public:
    // This overload looks at neither failing nor keepLines, so those two switches affect only
    // events sent with parameters.
    void LogEvent(const std::string& eventName) override { lines.push_back(eventName); }
    void LogEvent(const std::string& eventName, const Halvoran::Firebase::FirebaseEventParameters& parameters) override {
        // Throws before anything is recorded, so a failed event leaves no line behind.
        if (failing) throw Halvoran::InvalidOperationException("plug-in gone");
        if (!keepLines) return;
        std::string line = eventName;
        // Parameters are added in their own iteration order, so the line also shows the order of
        // sending. An event "shop" with the int 3 under "count" becomes "shop count=3(int)".
        for (const auto& [key, value] : parameters) line += " " + key + "=" + Describe(value);
        lines.push_back(line);
    }
    // Passes straight on and remembers no names, so two calls with one name give two lines.
    void LogEventOnce(const std::string& eventName) override { LogEvent(eventName); }
    void SetConsent(bool) override {}
    void SetUserId(const std::string&) override {}
    void SetUserPropertyString(const std::string&, const std::string&) override {}
    std::string AppInstanceId() const override { return {}; }
    void SetAppInstanceId(std::string) override {}

    // The kind is part of the text so that a test notices a value sent with the right digits but
    // the wrong type. Float and double share one stored alternative and are told apart by
    // IsSingle; 1.5f gives "1.5(float)".
    static std::string Describe(const Halvoran::Text::FormatArg& value) {
        const auto& raw = value.Get();
        const std::string text = Halvoran::Text::ToInvariantString(value);
        if (std::holds_alternative<Halvoran::Text::FormatArg::Null>(raw)) return "(null)";
        if (std::holds_alternative<bool>(raw)) return text + "(bool)";
        if (std::holds_alternative<std::string>(raw)) return text + "(text)";
        if (std::holds_alternative<double>(raw)) return text + (value.IsSingle() ? "(float)" : "(double)");
        // Only integers are left here. Their width decides, not their size: a 64-bit 5 is still
        // "5(long)", while a 32-bit 5 is "5(int)".
        return text + (value.IntegerBytes() <= 4 ? "(int)" : "(long)");
    }

    std::vector<std::string> lines;
    bool failing = false;
    // Off: takes the events and keeps nothing (for benchmarks).
    bool keepLines = true;

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}
};

// Balances come from the counts map alone. The add and exchange methods do nothing, so a test
// changes a balance by writing to counts and raises the change event itself if the code under test
// has to hear of it.
class FakeCurrency : public Halvoran::CoreService, public Halvoran::GameBackend::ICurrencyService {
public:
    const std::optional<Halvoran::GameBackend::CurrencyConfig>& CurrencyConfig() const override { return config_; }
    const std::optional<Wallet>& VirtualCurrencies() const override { return wallet_; }
    void SetVirtualCurrencies(std::optional<Wallet>) override {}
    std::int64_t SoftCurrency() const override { return GetCurrencyCount("SC"); }
    std::int64_t HardCurrency() const override { return GetCurrencyCount("HC"); }
    Halvoran::Event<const std::string&, std::int64_t>& OnCurrencyChanged() override { return changed; }
    Halvoran::Event<const std::string&, std::int64_t, std::int64_t, const std::string&>& OnCurrencyChangedDetailed()
        override {
        return changedDetailed;
    }
    std::int64_t GetCurrencyCount(const std::string& code) const override {
        // Looks up with find because the method is const and an unknown code must read as 0
        // without adding an entry.
        const auto found = counts.find(code);
        return found == counts.end() ? 0 : found->second;
    }
    // Null for every code, even those present in counts.
    const Halvoran::GameBackend::Currency* GetCurrency(const std::string&) const override { return nullptr; }
    void AddCurrency(const std::string&, std::int64_t, const std::string&) override {}
    void AddCurrencyToLocalState(const std::string&, std::int64_t, const std::string&) override {}
    void AddCurrencyToLocalState(Halvoran::GameBackend::RewardData&, const std::string&) override {}
    void ExchangeHardCurrencyForSoftCurrency(std::int64_t, Halvoran::GameBackend::FailCallback) override {}

    // Starting balances: HardCurrency() reads 25 and SoftCurrency() 1200 until a test writes other
    // numbers.
    std::map<std::string, std::int64_t> counts{{"HC", 25}, {"SC", 1200}};
    Halvoran::Event<const std::string&, std::int64_t> changed;
    Halvoran::Event<const std::string&, std::int64_t, std::int64_t, const std::string&> changedDetailed;

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}

private:
    // Both optionals stay empty because SetVirtualCurrencies ignores its argument, so callers find
    // neither a currency configuration nor a wallet.
    std::optional<Halvoran::GameBackend::CurrencyConfig> config_;
    std::optional<Wallet> wallet_;
};

// Only the league id can be set. The other getters answer zero, false, null or an empty list,
// which stands for a player without league data.
class FakeLeague : public Halvoran::CoreService, public Halvoran::GameBackend::ILeagueService {
public:
    int LastSeenPosition() const override { return 0; }
    void SetLastSeenPosition(int) override {}
    Halvoran::Event<>& OnLeagueUserDataUpdated() override { return updated_; }
    const std::vector<Halvoran::GameBackend::LeagueTierData>& GetTiersData() const override { return tiers_; }
    const Halvoran::GameBackend::LeagueTierData* GetTierData(int) const override { return nullptr; }
    const Halvoran::GameBackend::RewardData* GetRewardData(int) const override { return nullptr; }
    const Halvoran::GameBackend::RewardData* GetRewardToClaim() const override { return nullptr; }
    const std::vector<Halvoran::GameBackend::LeaguePromotionRangeData>& GetPromotionRanges() const override {
        return ranges_;
    }
    int GetMaxUsersInLeagueGroup() const override { return 0; }
    int GetRemainingTimeInS() const override { return 0; }
    int GetCurrentLeagueId() const override { return leagueId; }
    const Halvoran::GameBackend::LeagueStatusData* GetLeagueStatusData() const override { return nullptr; }
    bool IsLeagueEndToShow() const override { return false; }
    int GetCurrentLeagueTier() const override { return 0; }
    int GetLastLeagueTier() const override { return 0; }
    int GetCurrentPosition() const override { return 0; }
    int GetUserLeagueId() const override { return 0; }
    // The callback is dropped without being called, as in ReportLeagueEndShown, so code that waits
    // for either answer does not go on.
    void GetRanking(Halvoran::GameBackend::ILeaderboardsService::LeaderboardCallback) override {}
    void ReportLeagueEndShown(ReportCallback) override {}

    // Read anew on each call, so a test may change it between two events.
    int leagueId = 3;

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}

private:
    // These are members because the getters return references to them; a local object would be
    // gone by the time the caller used it.
    Halvoran::Event<> updated_;
    std::vector<Halvoran::GameBackend::LeagueTierData> tiers_;
    std::vector<Halvoran::GameBackend::LeaguePromotionRangeData> ranges_;
};

// Adds just the two lifecycle hooks that CoreService asks for; the matchmaking answers, and the
// trophies that CatalogueFixture sets, come from the shared base.
class FakeMatchmaking : public Halvoran::CoreService, public TestSupport::FakeMatchmakingServiceBase {
protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}
};

// The server data is handed out by reference, so an edit to data is visible through references
// taken earlier. The full profile keeps its default values, and the lookup by id never calls back.
class FakeProfile : public Halvoran::CoreService, public Halvoran::GameBackend::IPlayerProfileService {
public:
    const Halvoran::GameBackend::PlayerProfileServerData& GetPlayerProfileServerData() const override { return data; }
    const Halvoran::GameBackend::PlayerProfileFullData& GetPlayerProfileFullData() override { return full_; }
    void GetPlayerProfileFullData(const std::string&, ProfileCallback) override {}

    Halvoran::GameBackend::PlayerProfileServerData data;

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}

private:
    Halvoran::GameBackend::PlayerProfileFullData full_;
};

class FakeConfig : public Halvoran::Plugins::IConfig {
public:
    std::string GetParameter(const std::string& key, const std::string& defaultValue) override {
        // The default is used only when the key is missing from parameters; whatever text is
        // stored under the key wins over it.
        const auto found = parameters.find(key);
        return found == parameters.end() ? defaultValue : found->second;
    }
    Halvoran::Event<>& NewConfigDownloaded() override { return downloaded_; }

    // Filling the map raises no event. A test that needs the download signal invokes
    // NewConfigDownloaded() itself.
    std::map<std::string, std::string> parameters;

private:
    Halvoran::Event<> downloaded_;
};

class FakeConsent : public Halvoran::CoreService, public Halvoran::Consent::IConsentService {
public:
    using ConsentType = Halvoran::Consent::ConsentType;
    using ConsentStatus = Halvoran::Consent::ConsentStatus;

    Halvoran::Event<ConsentType, ConsentStatus>& ConsentStatusChanged() override { return changed; }
    // Indexing adds an entry for a type that was not set, with the enum's zero value as its
    // status.
    ConsentStatus GetConsentStatus(ConsentType type) override { return statuses[type]; }
    // Stores the status silently; Decide is the way to let listeners know as well.
    void SetConsentStatus(ConsentType type, ConsentStatus status) override { statuses[type] = status; }
    Halvoran::Task<Halvoran::Consent::ConsentViewResult> AskForConsentAsync(ConsentType) override {
        // The task is already finished and holds an error, so awaiting code continues at once and
        // no view is needed.
        return Halvoran::Task<Halvoran::Consent::ConsentViewResult>::FromResult(
            Halvoran::Consent::ConsentViewResult::FromError("not asked in these tests"));
    }
    Halvoran::Task<Halvoran::Consent::ConsentViewResult> OpenConsentManagementAsync() override {
        return AskForConsentAsync(ConsentType::All);
    }
    // Sets the status and tells, as the service does after a decision.
    void Decide(ConsentType type, ConsentStatus status) {
        // Stored before the event is raised, so a listener that calls GetConsentStatus from its
        // handler reads the new status.
        statuses[type] = status;
        changed.Invoke(type, status);
    }

    std::map<ConsentType, ConsentStatus> statuses;
    Halvoran::Event<ConsentType, ConsentStatus> changed;

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}
};

// A wrapper over every partner, started; the devtodev library starts afresh.
struct CatalogueFixture {
    CatalogueFixture() {
        // Comes first so that records left by an earlier test do not show up in DevToDevLines.
        DevToDev::Analytics::Reset();
        matchmaking->trophies = 140;
        firebaseConfig->Initialize();
        // Built in the body and not in a member initialiser, since the library has to be reset
        // before this service starts. It runs without a consent service here.
        devToDev = std::make_shared<Game::DevToDevAnalyticsService>(
            Game::DevToDevAnalyticsService::Environment{.currencyService = currency, .consentService = nullptr,
                                                        .config = config});
        devToDev->Initialize();
        // Shares the fakes with the fixture, so a test can still change balances, league or
        // profile after the start. The devtodev service and the Firebase configuration are
        // initialised before they are handed over.
        analytics = std::make_shared<Game::AnalyticsEventsWrapper>(Game::AnalyticsEventsWrapper::Environment{
            .config = nullptr,
            .inventoryService = nullptr,
            .currencyService = currency,
            .matchmakingService = matchmaking,
            .leagueService = league,
            .backendService = nullptr,
            .playerProfileService = profile,
            .devToDevAnalyticsService = devToDev,
            .firebaseService = firebase,
            .remoteConfig = config,
            .firebaseWrapperConfigProvider = firebaseConfig,
            .screenSize = [] { return std::pair<int, int>{1080, 2340}; }});
        analytics->Initialize();
    }
    ~CatalogueFixture() { DevToDev::Analytics::Reset(); }

    // The devtodev library's records as text, from the given one on.
    static std::vector<std::string> DevToDevLines(std::size_t from = 0) {
        // To see only what one action added, pass the record count taken before it: with 5 records
        // and from = 3, the records at index 3 and 4 come back. A start at or past the end gives
        // an empty list.
        std::vector<std::string> lines;
        const auto& records = DevToDev::Analytics::Records();
        for (std::size_t i = from; i < records.size(); ++i) lines.push_back(DevToDev::Analytics::RecordText(records[i]));
        return lines;
    }

    std::shared_ptr<FakeCurrency> currency = std::make_shared<FakeCurrency>();
    std::shared_ptr<FakeMatchmaking> matchmaking = std::make_shared<FakeMatchmaking>();
    std::shared_ptr<FakeLeague> league = std::make_shared<FakeLeague>();
    std::shared_ptr<FakeProfile> profile = std::make_shared<FakeProfile>();
    std::shared_ptr<FakeConfig> config = std::make_shared<FakeConfig>();
    std::shared_ptr<RecordingFirebase> firebase = std::make_shared<RecordingFirebase>();
    std::shared_ptr<Game::FirebaseWrapperConfigProviderService> firebaseConfig =
        std::make_shared<Game::FirebaseWrapperConfigProviderService>(
            Game::FirebaseWrapperConfigProviderService::Environment{.config = nullptr});
    // Null until the constructor body creates them, unlike the fakes above, which exist before the
    // body runs.
    std::shared_ptr<Game::DevToDevAnalyticsService> devToDev;
    std::shared_ptr<Game::AnalyticsEventsWrapper> analytics;
};

}  // namespace AnalyticsTestSupport
