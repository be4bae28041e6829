/*
 * Answers ad calls from a script: calls such as loads and shows are journaled, their outcome is
 * picked at the call from scripted queues or defaults, and the events follow later through Answer.
 * One process-wide State under one mutex holds script, journal and flags, while a timer holds the
 * delayed answers. The mutex is released before events and listeners are invoked, because their
 * handlers may call the library again. Queued answers carry the generation they were made in, and
 * Reset raises it, so older answers do nothing when they come up.
 */
#include "platform/mediation/IronSource.h"

#include <charconv>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <utility>

#include "platform/engine/MainThreadQueue.h"
#include "platform/mediation/AnswerTimer.h"

namespace Mediation {

namespace {

using Milliseconds = std::chrono::milliseconds;

std::string FlagText(bool flag) { return flag ? "true" : "false"; }

// Everything the library holds. Calls come on the main thread; the answers it delivers later
// check the generation they were made in, so that a Reset drops answers still on their way.
struct State {
    // Guards every field below. It is not recursive, so code holding it must not call Record,
    // Generation or IsCurrent, which lock it themselves.
    std::mutex mutex;
    std::uint64_t generation = 1;
    std::vector<Call> calls;

    InitAnswer initAnswer = InitAnswer::Done;
    Milliseconds initDelay{0};
    bool initialized = false;
    bool initCalled = false;

    std::deque<LoadAnswer> interstitialLoads;
    LoadAnswer defaultInterstitialLoad;
    bool interstitialReady = false;

    std::deque<LoadAnswer> bannerLoads;
    LoadAnswer defaultBannerLoad;
    bool bannerLoaded = false;
    bool bannerDisplayed = false;

    std::set<std::string, std::less<>> cappedInterstitials;
    std::set<std::string, std::less<>> cappedRewarded;
    bool rewardedAvailable = true;
    std::deque<RewardedShow> rewardedShows;
    RewardedShow defaultRewardedShow;

    std::map<std::string, std::string, std::less<>> metaData;

    std::uint64_t lastListenerId = 0;
    std::map<std::uint64_t, std::shared_ptr<std::function<void(const ImpressionData&)>>> impressionListeners;
};

State& Library() {
    static State state;
    return state;
}

AnswerTimer& Timer() {
    static AnswerTimer timer;
    return timer;
}

IronSourceEvents& TheEvents() {
    static IronSourceEvents events;
    return events;
}

std::uint64_t Generation() {
    std::lock_guard lock(Library().mutex);
    return Library().generation;
}

bool IsCurrent(std::uint64_t generation) {
    std::lock_guard lock(Library().mutex);
    return Library().generation == generation;
}

// Delivers the answer on the main thread after the delay (on the next pump when there is none),
// unless the library was reset meanwhile.
void Answer(Milliseconds delay, std::function<void()> answer) {
    // The generation is read when the answer is queued and compared when it runs: an answer queued
    // in generation 1 does nothing once Reset has moved on to 2.
    auto guarded = [generation = Generation(), answer = std::move(answer)] {
        if (IsCurrent(generation)) answer();
    };
    if (delay.count() <= 0)
        Engine::MainThreadQueue::Post(std::move(guarded));
    else
        Timer().PostAfter(delay, std::move(guarded));
}

// The caller holds the library's mutex, as the queue is part of the shared state. With one answer
// queued, the first load gets it and the second gets the fallback, which is not used up.
LoadAnswer TakeLoad(std::deque<LoadAnswer>& queue, const LoadAnswer& fallback) {
    if (queue.empty()) return fallback;
    LoadAnswer next = queue.front();
    queue.pop_front();
    return next;
}

// Copies the list under the lock and calls the listeners after releasing it, so a listener may
// subscribe, unsubscribe or call the library. One removed by an earlier listener during the round
// is still called in it, kept alive by its shared pointer; one added during the round waits for
// the next impression.
void NotifyImpression(const ImpressionData& impression) {
    std::vector<std::shared_ptr<std::function<void(const ImpressionData&)>>> listeners;
    {
        std::lock_guard lock(Library().mutex);
        for (const auto& [id, listener] : Library().impressionListeners) listeners.push_back(listener);
    }
    for (const auto& listener : listeners) (*listener)(impression);
}

// Gives, for example, "isPaying=1;level=5". SetSegment journals this text and sends the same text
// back in its event.
std::string SegmentText(const Segment& segment) {
    std::string text = "isPaying=" + std::to_string(segment.isPaying);
    for (const auto& [key, value] : segment.customs) text += ";" + key + "=" + value;
    return text;
}

}  // namespace

// --- RewardedShow ------------------------------------------------------------------------------

std::optional<RewardedShow> RewardedShow::Parse(std::string_view text) {
    if (text == "finish") return RewardedShow{Kind::Finish, {}};
    if (text == "close-early") return RewardedShow{Kind::CloseEarly, {}};
    if (text == "show-failed") return RewardedShow{Kind::ShowFailed, {}};
    constexpr std::string_view late = "reward-late:";
    if (!text.starts_with(late)) return std::nullopt;
    const std::string_view digits = text.substr(late.size());
    long long milliseconds = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), milliseconds);
    // The digits must fill the rest of the text: "reward-late:1500" gives 1500 ms, while
    // "reward-late:", "reward-late:15x", "reward-late:-5" and a number too large for long long are
    // refused.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || milliseconds < 0)
        return std::nullopt;
    return RewardedShow{Kind::RewardLate, Milliseconds(milliseconds)};
}

// The inverse of Parse: parsing this text gives back the same kind and, for a late reward whose
// delay is not negative, the same delay.
std::string RewardedShow::Text() const {
    switch (kind) {
        case Kind::Finish: return "finish";
        case Kind::CloseEarly: return "close-early";
        case Kind::ShowFailed: return "show-failed";
        case Kind::RewardLate: return "reward-late:" + std::to_string(rewardDelay.count());
    }
    return {};
}

// --- The library ---------------------------------------------------------------------------------

void IronSource::Record(std::string operation, std::vector<std::string> arguments) {
    std::lock_guard lock(Library().mutex);
    Library().calls.push_back(Call{std::move(operation), std::move(arguments)});
}

void IronSource::Init(const std::string& appKey) {
    Record("init", {appKey});
    InitAnswer answer;
    Milliseconds delay;
    {
        std::lock_guard lock(Library().mutex);
        // A second init changes nothing on the device.
        if (Library().initCalled) return;
        // Marked at the call rather than in the answer, so a second init that comes before the
        // first answer is ignored too.
        Library().initCalled = true;
        answer = Library().initAnswer;
        delay = answer == InitAnswer::Delayed ? Library().initDelay : Milliseconds(0);
    }
    // Silence leaves initialized false until a Reset, since any later init returns above.
    if (answer == InitAnswer::Silent) return;
    Answer(delay, [] {
        bool available;
        {
            std::lock_guard lock(Library().mutex);
            Library().initialized = true;
            // Read when the answer runs, so a change made between the call and the answer is what
            // the event reports; SetRewardedVideoAvailable sends no event of its own until then.
            available = Library().rewardedAvailable;
        }
        TheEvents().SdkInitializationCompleted.Invoke();
        TheEvents().RewardedVideoAvailabilityChanged.Invoke(available);
    });
}

void IronSource::SetUserId(const std::string& userId) { Record("setUserId", {userId}); }

void IronSource::SetMetaData(const std::string& key, const std::string& value) {
    Record("setMetaData", {key, value});
    std::lock_guard lock(Library().mutex);
    Library().metaData[key] = value;
}

void IronSource::ShouldTrackNetworkState(bool track) { Record("shouldTrackNetworkState", {FlagText(track)}); }

void IronSource::SetConsent(bool consent) { Record("setConsent", {FlagText(consent)}); }

void IronSource::SetSegment(const Segment& segment) {
    const std::string text = SegmentText(segment);
    Record("setSegment", {text});
    Answer(Milliseconds(0), [text] { TheEvents().SegmentReceived.Invoke(text); });
}

void IronSource::SetClientSideCallbacks(bool enabled) { Record("setClientSideCallbacks", {FlagText(enabled)}); }

void IronSource::OnApplicationPause(bool paused) { Record("onApplicationPause", {FlagText(paused)}); }

void IronSource::ValidateIntegration() { Record("validateIntegration", {}); }

void IronSource::LaunchTestSuite() { Record("launchTestSuite", {}); }

// The outcome is taken at the call, so loads made in a row use up the scripted answers in call
// order, even when their delays bring the events in another order. A silent load uses up its
// answer as well.
void IronSource::LoadInterstitial() {
    Record("loadInterstitial", {});
    LoadAnswer load;
    {
        std::lock_guard lock(Library().mutex);
        load = TakeLoad(Library().interstitialLoads, Library().defaultInterstitialLoad);
    }
    if (load.outcome == LoadAnswer::Outcome::Silent) return;
    if (load.outcome == LoadAnswer::Outcome::Failed) {
        Answer(load.delay, [] { TheEvents().InterstitialAdLoadFailed.Invoke(ErrorInfo{509, std::string(ReasonNoFill)}); });
        return;
    }
    Answer(load.delay, [] {
        {
            std::lock_guard lock(Library().mutex);
            // Set when the answer runs and before the event, so the ad does not count as ready
            // during the delay but does inside the ready handler.
            Library().interstitialReady = true;
        }
        TheEvents().InterstitialAdReady.Invoke();
    });
}

bool IronSource::IsInterstitialReady() {
    Record("isInterstitialReady", {});
    std::lock_guard lock(Library().mutex);
    return Library().interstitialReady;
}

bool IronSource::IsInterstitialPlacementCapped(const std::string& placement) {
    Record("isInterstitialPlacementCapped", {placement});
    std::lock_guard lock(Library().mutex);
    return Library().cappedInterstitials.contains(placement);
}

// Needs a loaded ad and a placement that is not capped. A show uses the ad up, so the next one
// needs another load; a refused show on a capped placement leaves the ad ready for a different
// placement.
void IronSource::ShowInterstitial(const std::string& placement) {
    Record("showInterstitial", {placement});
    bool shown = false;
    {
        std::lock_guard lock(Library().mutex);
        // Checked and cleared under one lock, so that one loaded ad cannot be shown twice.
        if (Library().interstitialReady && !Library().cappedInterstitials.contains(placement)) {
            Library().interstitialReady = false;
            shown = true;
        }
    }
    if (!shown) {
        Answer(Milliseconds(0), [] { TheEvents().InterstitialAdShowFailed.Invoke(ErrorInfo{509, "Show Fail"}); });
        return;
    }
    Answer(Milliseconds(0), [] {
        TheEvents().InterstitialAdOpened.Invoke();
        TheEvents().InterstitialAdShowSucceeded.Invoke();
    });
    // The close is an answer of its own, posted after the opening, so a Reset made by an opening
    // handler still drops it.
    Answer(Milliseconds(0), [] { TheEvents().InterstitialAdClosed.Invoke(); });
}

bool IronSource::IsRewardedVideoAvailable() {
    Record("isRewardedVideoAvailable", {});
    std::lock_guard lock(Library().mutex);
    // Unlike an interstitial, rewarded video needs no load: it is available once init has been
    // answered, unless scripted otherwise, and a show does not use it up.
    return Library().initialized && Library().rewardedAvailable;
}

bool IronSource::IsRewardedVideoPlacementCapped(const std::string& placement) {
    Record("isRewardedVideoPlacementCapped", {placement});
    std::lock_guard lock(Library().mutex);
    return Library().cappedRewarded.contains(placement);
}

// Plays one scripted show as a series of queued events. When the library is not initialized, has
// no video or the placement is capped, show stays empty and the scripted queue is untouched. A
// scripted ShowFailed uses up its entry but ends in the same failure event.
void IronSource::ShowRewardedVideo(const std::string& placement) {
    Record("showRewardedVideo", {placement});
    std::optional<RewardedShow> show;
    {
        std::lock_guard lock(Library().mutex);
        auto& library = Library();
        if (library.initialized && library.rewardedAvailable && !library.cappedRewarded.contains(placement)) {
            if (library.rewardedShows.empty()) {
                show = library.defaultRewardedShow;
            } else {
                show = library.rewardedShows.front();
                library.rewardedShows.pop_front();
            }
        }
    }
    const Milliseconds now(0);
    if (!show || show->kind == RewardedShow::Kind::ShowFailed) {
        Answer(now, [] { TheEvents().RewardedVideoAdShowFailed.Invoke(ErrorInfo{520, "Show Fail"}); });
        return;
    }
    const Placement reward{placement, "Reward", 1};
    Answer(now, [] {
        TheEvents().RewardedVideoAdOpened.Invoke();
        TheEvents().RewardedVideoAdStarted.Invoke();
    });
    // The kinds differ in where the reward falls: Finish gives it before the close, CloseEarly
    // closes without one, and RewardLate closes first and gives it afterwards.
    switch (show->kind) {
        case RewardedShow::Kind::Finish:
            Answer(now, [reward] {
                TheEvents().RewardedVideoAdEnded.Invoke();
                TheEvents().RewardedVideoAdRewarded.Invoke(reward);
            });
            Answer(now, [] { TheEvents().RewardedVideoAdClosed.Invoke(); });
            break;
        case RewardedShow::Kind::CloseEarly:
            Answer(now, [] { TheEvents().RewardedVideoAdClosed.Invoke(); });
            break;
        case RewardedShow::Kind::RewardLate: {
            const Milliseconds delay = show->rewardDelay;
            // The reward's time counts from the close, which the player causes on the next pump.
            Answer(now, [reward, delay] {
                TheEvents().RewardedVideoAdEnded.Invoke();
                TheEvents().RewardedVideoAdClosed.Invoke();
                // Even with a delay of 0 the reward is an answer of its own, posted after the
                // close has been reported.
                Answer(delay, [reward] { TheEvents().RewardedVideoAdRewarded.Invoke(reward); });
            });
            break;
        }
        case RewardedShow::Kind::ShowFailed: break;
    }
}

void IronSource::LoadBanner(BannerSize size, BannerPosition position) {
    (void)size;
    Record("loadBanner", {"SMART", position == BannerPosition::Bottom ? "BOTTOM" : "TOP"});
    LoadAnswer load;
    {
        std::lock_guard lock(Library().mutex);
        load = TakeLoad(Library().bannerLoads, Library().defaultBannerLoad);
    }
    if (load.outcome == LoadAnswer::Outcome::Silent) return;
    if (load.outcome == LoadAnswer::Outcome::Failed) {
        Answer(load.delay, [] { TheEvents().BannerAdLoadFailed.Invoke(ErrorInfo{606, std::string(ReasonNoFill)}); });
        return;
    }
    Answer(load.delay, [] {
        {
            std::lock_guard lock(Library().mutex);
            Library().bannerLoaded = true;
            // A filled load puts the banner on display at once, even after a HideBanner made while
            // the load was on its way. A failed load changes neither flag, so a banner already
            // displayed stays.
            Library().bannerDisplayed = true;
        }
        TheEvents().BannerAdLoaded.Invoke();
    });
}

void IronSource::DisplayBanner() {
    Record("displayBanner", {});
    std::lock_guard lock(Library().mutex);
    // After HideBanner this brings the banner back without a new load. After DestroyBanner, or
    // before any load has been filled, the flag stays false.
    Library().bannerDisplayed = Library().bannerLoaded;
}

void IronSource::HideBanner() {
    Record("hideBanner", {});
    std::lock_guard lock(Library().mutex);
    Library().bannerDisplayed = false;
}

void IronSource::DestroyBanner() {
    Record("destroyBanner", {});
    std::lock_guard lock(Library().mutex);
    Library().bannerLoaded = false;
    Library().bannerDisplayed = false;
}

IronSourceEvents& IronSource::Events() { return TheEvents(); }

Halvoran::ScopedSubscription IronSource::AddImpressionDataReadyListener(
    std::function<void(const ImpressionData&)> listener) {
    // An empty function is not registered, since calling it during delivery would throw.
    if (!listener) return {};
    std::uint64_t id;
    {
        std::lock_guard lock(Library().mutex);
        // Ids only grow, even across a Reset, so ending an old subscription cannot remove a newer
        // listener.
        id = ++Library().lastListenerId;
        Library().impressionListeners.emplace(
            id, std::make_shared<std::function<void(const ImpressionData&)>>(std::move(listener)));
    }
    return Halvoran::ScopedSubscription([id] {
        std::lock_guard lock(Library().mutex);
        Library().impressionListeners.erase(id);
    });
}

// --- Scripting -------------------------------------------------------------------------------------

void IronSource::SetInitAnswer(InitAnswer answer, Milliseconds delay) {
    std::lock_guard lock(Library().mutex);
    Library().initAnswer = answer;
    Library().initDelay = delay;
}

void IronSource::QueueInterstitialLoads(std::vector<LoadAnswer> answers) {
    std::lock_guard lock(Library().mutex);
    // Added behind the answers still waiting, which are not replaced.
    for (auto& answer : answers) Library().interstitialLoads.push_back(answer);
}

void IronSource::SetDefaultInterstitialLoad(LoadAnswer answer) {
    std::lock_guard lock(Library().mutex);
    Library().defaultInterstitialLoad = answer;
}

void IronSource::QueueBannerLoads(std::vector<LoadAnswer> answers) {
    std::lock_guard lock(Library().mutex);
    for (auto& answer : answers) Library().bannerLoads.push_back(answer);
}

void IronSource::SetDefaultBannerLoad(LoadAnswer answer) {
    std::lock_guard lock(Library().mutex);
    Library().defaultBannerLoad = answer;
}

void IronSource::SetInterstitialPlacementCapped(const std::string& placement, bool capped) {
    std::lock_guard lock(Library().mutex);
    if (capped) Library().cappedInterstitials.insert(placement);
    else Library().cappedInterstitials.erase(placement);
}

void IronSource::SetRewardedPlacementCapped(const std::string& placement, bool capped) {
    std::lock_guard lock(Library().mutex);
    if (capped) Library().cappedRewarded.insert(placement);
    else Library().cappedRewarded.erase(placement);
}

void IronSource::SetRewardedVideoAvailable(bool available) {
    bool report;
    {
        std::lock_guard lock(Library().mutex);
        // Only a real change after init was answered is reported: going from true to false sends
        // one event, setting false again sends none. Before that, the new value waits for the
        // answer to Init.
        report = Library().initialized && Library().rewardedAvailable != available;
        Library().rewardedAvailable = available;
    }
    if (report) Answer(Milliseconds(0), [available] { TheEvents().RewardedVideoAvailabilityChanged.Invoke(available); });
}

void IronSource::QueueRewardedShows(std::vector<RewardedShow> shows) {
    std::lock_guard lock(Library().mutex);
    for (auto& show : shows) Library().rewardedShows.push_back(show);
}

void IronSource::SetDefaultRewardedShow(RewardedShow show) {
    std::lock_guard lock(Library().mutex);
    Library().defaultRewardedShow = show;
}

// Both paths check the generation at delivery rather than here. With the timer path, the listeners
// run on the timer's thread, so they must not count on being on the main thread.
void IronSource::DeliverImpression(ImpressionData impression, ImpressionThread thread) {
    auto deliver = [generation = Generation(), impression = std::move(impression)] {
        if (IsCurrent(generation)) NotifyImpression(impression);
    };
    if (thread == ImpressionThread::Main)
        Engine::MainThreadQueue::Post(std::move(deliver));
    else
        Timer().RunAfter(Milliseconds(0), std::move(deliver));
}

// Puts the same values into the typed fields and into allData. Without a revenue, allData has no
// "revenue" key at all, so a listener can tell a missing revenue from one of 0.
ImpressionData IronSource::MakeImpression(std::optional<double> revenue, std::string adUnit, std::string placement) {
    ImpressionData impression;
    impression.auctionId = "auction-1";
    impression.adUnit = std::move(adUnit);
    impression.adNetwork = "ironsource";
    impression.placement = std::move(placement);
    impression.instanceName = "Bidding";
    impression.country = "DE";
    impression.revenue = revenue;
    auto& data = impression.allData;
    data.Set("auctionId", impression.auctionId);
    data.Set("adUnit", impression.adUnit);
    data.Set("country", impression.country);
    data.Set("placement", impression.placement);
    data.Set("adNetwork", impression.adNetwork);
    data.Set("instanceName", impression.instanceName);
    if (revenue) data.Set("revenue", *revenue);
    return impression;
}

void IronSource::SetClock(std::shared_ptr<Halvoran::WaitClock> clock) { Timer().SetClock(std::move(clock)); }

// Covers only what the timer holds. Answers without a delay go straight to the main-thread queue
// and appear neither here nor in PendingAnswers.
std::size_t IronSource::DueAnswers() { return Timer().DueCount(); }

std::size_t IronSource::PendingAnswers() { return Timer().PendingCount(); }

// --- Records ---------------------------------------------------------------------------------------

std::vector<Call> IronSource::Calls() {
    std::lock_guard lock(Library().mutex);
    return Library().calls;
}

int IronSource::Count(std::string_view operation) {
    std::lock_guard lock(Library().mutex);
    int count = 0;
    for (const auto& call : Library().calls)
        if (call.operation == operation) ++count;
    return count;
}

std::optional<std::vector<std::string>> IronSource::LastArguments(std::string_view operation) {
    std::lock_guard lock(Library().mutex);
    const auto& calls = Library().calls;
    // Searches from the newest call back. A call made without arguments gives an empty list, while
    // an operation not in the journal gives no value.
    for (auto call = calls.rbegin(); call != calls.rend(); ++call)
        if (call->operation == operation) return call->arguments;
    return std::nullopt;
}

// Gives, for example, "setMetaData(key, value)" or "displayBanner()".
std::string IronSource::CallText(const Call& call) {
    std::string text = call.operation + "(";
    for (std::size_t i = 0; i < call.arguments.size(); ++i) text += (i ? ", " : "") + call.arguments[i];
    return text + ")";
}

bool IronSource::IsInitialized() {
    std::lock_guard lock(Library().mutex);
    return Library().initialized;
}

bool IronSource::IsBannerDisplayed() {
    std::lock_guard lock(Library().mutex);
    return Library().bannerDisplayed;
}

std::string IronSource::MetaData(std::string_view key) {
    std::lock_guard lock(Library().mutex);
    const auto found = Library().metaData.find(key);
    // A missing key and a key stored with an empty value both give the empty text.
    return found == Library().metaData.end() ? std::string() : found->second;
}

// Answers still with the timer are dropped there; those already on the main-thread queue stay on
// it and are made void by the raised generation. The timer's clock and the subscribers of Events
// are left as they are.
void IronSource::Reset() {
    Timer().Clear();
    auto& library = Library();
    std::lock_guard lock(library.mutex);
    const std::uint64_t generation = library.generation + 1;
    auto listeners = std::move(library.impressionListeners);
    const std::uint64_t lastListenerId = library.lastListenerId;
    // The state is cleared field by field because its mutex cannot be assigned, so a field added
    // to State needs a line here too.
    library.calls.clear();
    library.initAnswer = InitAnswer::Done;
    library.initDelay = Milliseconds(0);
    library.initialized = false;
    library.initCalled = false;
    library.interstitialLoads.clear();
    library.defaultInterstitialLoad = {};
    library.interstitialReady = false;
    library.bannerLoads.clear();
    library.defaultBannerLoad = {};
    library.bannerLoaded = false;
    library.bannerDisplayed = false;
    library.cappedInterstitials.clear();
    library.cappedRewarded.clear();
    library.rewardedAvailable = true;
    library.rewardedShows.clear();
    library.defaultRewardedShow = {};
    library.metaData.clear();
    library.generation = generation;
    // Listeners belong to their subscribers, who end them; a reset does not.
    library.impressionListeners = std::move(listeners);
    // Kept along with the listeners: counting again from 0 would hand out ids still in use, and
    // emplace would then leave the new listener out.
    library.lastListenerId = lastListenerId;
}

// --- The ad-quality module and the audience network's settings --------------------------------------

void AdQuality::Initialize(const std::string& appKey) { IronSource::Record("adQuality.initialize", {appKey}); }

void AdQuality::SetUserConsent(bool consent) { IronSource::Record("adQuality.setUserConsent", {FlagText(consent)}); }

void AdSettings::SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state) {
    std::string list = "[";
    // Options "A" and "B" with 1 and 2 are journaled as "[A,B]", "1" and "2"; no options give
    // "[]".
    for (std::size_t i = 0; i < options.size(); ++i) list += (i ? "," : "") + options[i];
    list += "]";
    IronSource::Record("AdSettings.setDataProcessingOptions", {list, std::to_string(country), std::to_string(state)});
}

}  // namespace Mediation
