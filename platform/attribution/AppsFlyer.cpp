/*
 * Keeps one process-wide, mutex-guarded state that records library calls as text and plays
 * scripted conversion answers back to a listener. A start or a push hands its answer to Schedule,
 * which either delivers it at once or parks it until a frame hook finds its time has come. Both
 * ways end in Deliver, which posts to the main-thread queue, so a listener is called from that
 * queue and not from inside the library call. Resetting raises a generation number, which makes
 * callbacks posted earlier do nothing. Initialize must come before AppsFlyer::Start, and Build
 * before StartObservingTransactions; otherwise the call is recorded as refused.
 */
#include "platform/attribution/AppsFlyer.h"

#include <mutex>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/text/Format.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Time.h"

namespace Attribution {

namespace {

// The id is fixed, so a reset brings back the same one even after SetDeviceId has replaced it.
constexpr std::string_view DefaultDeviceId = "1735516800000-4471932105186627384";

// An answer waiting for its delay to pass. The due time is on the clock of
// Time::RealtimeSinceStartupAsDouble, in seconds, not a remaining duration.
struct TimedAnswer {
    double due = 0.0;
    ConversionAnswer answer;
};

// The mutex guards every field below it. It is not recursive: helpers that take a LibraryState&
// expect the caller to hold it already and must not lock it again, while Deliver's posted
// callback, DeliverDueAnswers and ResetState lock it themselves. A new field also needs a line in
// ResetState.
struct LibraryState {
    std::mutex mutex;
    std::vector<Record> records;
    bool initialized = false;
    bool started = false;
    std::string devKey;
    std::string appId;
    std::string customerUserId;
    std::map<std::string, std::string> additionalData;
    // Held weakly, so the library does not keep its listener alive; answers for a listener that is
    // gone are dropped on delivery.
    std::weak_ptr<IConversionDataListener> listener;
    std::string deviceId{DefaultDeviceId};
    ConversionAnswer answer;
    // Holds delayed answers only; silent and immediate ones never enter it.
    std::vector<TimedAnswer> pending;
    // Bumped by Reset, so that answers queued before it are dropped.
    std::uint64_t generation = 0;
    bool adRevenueStarted = false;
    bool connectorBuilt = false;
    bool connectorObserving = false;
    bool connectorSandbox = false;
};

// The function-local static is built on first use, so the state is ready whichever library call
// comes first.
LibraryState& State() {
    static LibraryState state;
    return state;
}

void JoinTheLoop();

// Appends in call order; the caller must hold the state's mutex.
void AddRecord(LibraryState& state, std::string operation, std::string name = {},
               Halvoran::OrderedMap<std::string, std::string> arguments = {}) {
    state.records.push_back(Record{std::move(operation), std::move(name), std::move(arguments)});
}

// Copies in the map's key order, whatever order the caller filled it in, so equal inputs give
// equal records.
Halvoran::OrderedMap<std::string, std::string> Arguments(const std::map<std::string, std::string>& values) {
    Halvoran::OrderedMap<std::string, std::string> arguments;
    for (const auto& [key, value] : values) arguments.Set(key, value);
    return arguments;
}

std::string BoolText(bool value) { return value ? "true" : "false"; }

// Hands the answer to the main thread; the receiver is looked up when it runs there.
void Deliver(const ConversionAnswer& answer, std::uint64_t generation) {
    if (answer.kind == ConversionAnswer::Kind::Silent) return;
    // Captures the answer by value, because the caller may erase or replace its own copy before
    // the task runs. Post is reached with the state's mutex held and the task locks that same
    // mutex, so the task has to run later and not inside Post.
    Engine::MainThreadQueue::Post([answer, generation] {
        // The strong pointer is taken under the lock but used after the inner scope has released
        // it. A listener can therefore call back into the library without deadlocking, and it
        // stays alive until its callback returns.
        std::shared_ptr<IConversionDataListener> listener;
        {
            auto& state = State();
            const std::lock_guard lock(state.mutex);
            // Example: an answer posted under generation 0 is still queued when a reset raises the
            // number to 1; the task then sees 1 against 0 and leaves without calling anyone.
            if (state.generation != generation) return;
            listener = state.listener.lock();
        }
        if (!listener) return;
        // Organic, NonOrganic and Text all take the success path; they differ only in what
        // SuccessText builds.
        if (answer.kind == ConversionAnswer::Kind::Failure) listener->OnConversionDataFail(answer.error);
        else listener->OnConversionDataSuccess(answer.SuccessText());
    });
}

// Answers go out at once or, when delayed, from the frame in which their real time has come.
void Schedule(LibraryState& state, ConversionAnswer answer) {
    // Dropped here already, so a silent answer never shows up in PendingAnswerCount.
    if (answer.kind == ConversionAnswer::Kind::Silent) return;
    if (answer.delaySeconds <= 0.0) {
        Deliver(answer, state.generation);
        return;
    }
    // Example: with the clock at 12.5 and a delay of 2, the answer is due at 14.5 and leaves in
    // the first frame whose clock reads 14.5 or more.
    const double due = Engine::Time::RealtimeSinceStartupAsDouble() + answer.delaySeconds;
    state.pending.push_back(TimedAnswer{due, std::move(answer)});
}

// Runs once per frame from the hook that JoinTheLoop installs. It only posts the due answers, so
// no listener runs while the lock is held and the list is being walked.
void DeliverDueAnswers() {
    auto& state = State();
    const std::lock_guard lock(state.mutex);
    const double now = Engine::Time::RealtimeSinceStartupAsDouble();
    for (auto it = state.pending.begin(); it != state.pending.end();) {
        if (it->due <= now) {
            Deliver(it->answer, state.generation);
            // erase returns the element after the removed one, so this branch must not advance the
            // iterator as well, or it would skip an answer.
            it = state.pending.erase(it);
        } else {
            ++it;
        }
    }
}

// Clears field by field because the state holds a mutex and cannot be assigned a fresh value as a
// whole. The generation is the one field that moves on instead of returning to its default;
// putting it back to 0 would let old callbacks match again.
void ResetState() {
    auto& state = State();
    const std::lock_guard lock(state.mutex);
    const auto generation = state.generation + 1;
    state.records.clear();
    state.initialized = false;
    state.started = false;
    state.devKey.clear();
    state.appId.clear();
    state.customerUserId.clear();
    state.additionalData.clear();
    state.listener.reset();
    state.deviceId = std::string(DefaultDeviceId);
    state.answer = ConversionAnswer{};
    state.pending.clear();
    state.generation = generation;
    state.adRevenueStarted = false;
    state.connectorBuilt = false;
    state.connectorObserving = false;
    state.connectorSandbox = false;
}

// The library belongs to the process: it joins the frame loop once, for its delayed answers, and
// goes back to a fresh state with every engine reset.
void JoinTheLoop() {
    static std::once_flag joined;
    // call_once keeps repeated Initialize, Start and PushConversion calls from adding the hooks
    // again. Those callers join before they take the state's mutex, so the hooks are registered
    // without it being held.
    std::call_once(joined, [] {
        Engine::PlayerLoop::AddFrameHook(Engine::FramePhase::BeforeUpdate, [] { DeliverDueAnswers(); });
        Engine::PlayerLoop::AddResetHook([] { ResetState(); });
    });
}

// Strings are taken out with get because dump would wrap them in quotes and escape them. Integers
// are tested before floats and dumped whole; floats go through the invariant formatter. Objects
// and lists fall through to the last line as compact JSON.
std::string TextForm(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return BoolText(value.get<bool>());
    if (value.is_number_integer()) return value.dump();
    if (value.is_number_float()) return Halvoran::Text::ToInvariantString(value.get<double>());
    return value.dump();
}

}  // namespace

ConversionAnswer ConversionAnswer::Organic(double delaySeconds) {
    ConversionAnswer answer;
    answer.kind = Kind::Organic;
    answer.delaySeconds = delaySeconds;
    return answer;
}

ConversionAnswer ConversionAnswer::NonOrganic(std::string mediaSource, std::string campaign, double delaySeconds) {
    ConversionAnswer answer;
    answer.kind = Kind::NonOrganic;
    answer.mediaSource = std::move(mediaSource);
    answer.campaign = std::move(campaign);
    answer.delaySeconds = delaySeconds;
    return answer;
}

ConversionAnswer ConversionAnswer::Failure(std::string error, double delaySeconds) {
    ConversionAnswer answer;
    answer.kind = Kind::Failure;
    answer.error = std::move(error);
    answer.delaySeconds = delaySeconds;
    return answer;
}

ConversionAnswer ConversionAnswer::Silent() {
    ConversionAnswer answer;
    answer.kind = Kind::Silent;
    return answer;
}

ConversionAnswer ConversionAnswer::Text(std::string text, double delaySeconds) {
    ConversionAnswer answer;
    answer.kind = Kind::Text;
    answer.text = std::move(text);
    answer.delaySeconds = delaySeconds;
    return answer;
}

// Uses ordered_json so the keys come out in the order they are set here; the plain json type would
// sort them. Example: NonOrganic with source "net" and campaign "c1" gives
// {"af_status":"Non-organic","media_source":"net","campaign":"c1","is_first_launch":true}.
std::string ConversionAnswer::SuccessText() const {
    switch (kind) {
    case Kind::Organic: {
        nlohmann::ordered_json data;
        data["af_status"] = "Organic";
        data["is_first_launch"] = true;
        return data.dump();
    }
    case Kind::NonOrganic: {
        nlohmann::ordered_json data;
        data["af_status"] = "Non-organic";
        if (!mediaSource.empty()) data["media_source"] = mediaSource;
        if (!campaign.empty()) data["campaign"] = campaign;
        data["is_first_launch"] = true;
        return data.dump();
    }
    case Kind::Text:
        // Passed on without parsing, so a malformed text reaches the listener as it was scripted.
        return text;
    case Kind::Failure:
    case Kind::Silent:
        break;
    }
    return {};
}

// Because Deliver looks the listener up when it runs, an answer already waiting goes to the
// listener set by the latest call, not to the one present when it was scheduled.
void AppsFlyer::Initialize(const std::string& devKey, const std::string& appId,
                           std::weak_ptr<IConversionDataListener> listener) {
    JoinTheLoop();
    auto& state = State();
    const std::lock_guard lock(state.mutex);
    state.initialized = true;
    state.devKey = devKey;
    state.appId = appId;
    state.listener = std::move(listener);
    AddRecord(state, "initialize", appId, {{"devKey", devKey}});
}

bool AppsFlyer::IsInitialized() {
    auto& state = State();
    const std::lock_guard lock(state.mutex);
    return state.initialized;
}

void AppsFlyer::SetCustomerUserId(const std::string& userId) {
    auto& state = State();
    const std::lock_guard lock(state.mutex);
    state.customerUserId = userId;
    AddRecord(state, "setCustomerUserId", userId);
}

const std::string& AppsFlyer::CustomerUserId() {
    auto& state = State();
    const std::lock_guard lock(state.mutex);
    return state.customerUserId;
}

// Each accepted call schedules another answer, so starting twice delivers two.
void AppsFlyer::Start() {
    JoinTheLoop();
    auto& state = State();
    const std::lock_guard lock(state.mutex);
    if (!state.initialized) {
        // A refusal leaves the started flag as it was and schedules nothing.
        AddRecord(state, "start", {}, {{"refused", "not initialized"}});
        return;
    }
    state.started = true;
    AddRecord(state, "start");
    // Passes a copy, so the script stays in place for the next start.
    Schedule(state, state.answer);
}

bool AppsFlyer::IsStarted() {
    auto& state = State();
    const std::lock_guard lock(state.mutex);
    return state.started;
}

// Replaces the whole map; keys from an earlier call that are missing here are gone.
void AppsFlyer::SetAdditionalData(const std::map<std::string, std::string>& data) {
    auto& state = State();
    const std::lock_guard lock(state.mutex);
    state.additionalData = data;
    AddRecord(state, "setAdditionalData", {}, Arguments(data));
}

const std::map<std::string, std::string>& AppsFlyer::AdditionalData() {
    auto& state = State();
    const std::lock_guard lock(state.mutex);
    return state.additionalData;
}

// Recorded whether or not the library has been initialized or started.
void AppsFlyer::LogEvent(const std::string& eventName, const std::map<std::string, std::string>& values) {
    auto& state = State();
    const std::lock_guard lock(state.mutex);
    AddRecord(state, "logEvent", eventName, Arguments(values));
}

// Needs no Initialize, and answers the listener passed in, not the one that receives conversion
// reports. The link is built now, but the listener hears of it only when the posted task runs.
void AppsFlyer::AttributeAndOpenStore(const std::string& appId, const std::string& campaign,
                                      const std::map<std::string, std::string>& parameters,
                                      std::weak_ptr<IUserInviteListener> listener) {
    auto& state = State();
    const std::lock_guard lock(state.mutex);
    auto arguments = Arguments(parameters);
    arguments.Set("campaign", campaign);
    AddRecord(state, "attributeAndOpenStore", appId, std::move(arguments));
    const auto generation = state.generation;
    const std::string link = "https://attribution.invalid/" + appId + "?c=" + campaign;
    Engine::MainThreadQueue::Post([listener = std::move(listener), link, generation] {
        {
            auto& current = State();
            const std::lock_guard guard(current.mutex);
            // The same check as in Deliver: a link requested before a reset is not reported after
            // it.
            if (current.generation != generation) return;
        }
        if (auto alive = listener.lock()) alive->OnOpenStoreLinkGenerated(link);
    });
}

void AppsFlyer::UpdateUninstallToken(const std::string& token) {
    auto& state = State();
    const std::lock_guard lock(state.mutex);
    AddRecord(state, "updateUninstallToken", token);
}

// Works on its argument alone and takes no lock, so a listener can call it from its callback.
// Example: {"a":1,"b":null,"c":[1,2]} gives a as "1" and c as "[1,2]", with no entry for b. Empty
// text is not JSON and throws too.
std::map<std::string, std::string> AppsFlyer::ParseCallbackData(const std::string& json) {
    nlohmann::json parsed;
    try {
        // Only parse errors are translated, so callers need to catch just std::invalid_argument
        // for bad input and stay free of the JSON library's own types.
        parsed = nlohmann::json::parse(json);
    } catch (const nlohmann::json::parse_error& error) {
        throw std::invalid_argument(std::string("conversion data is not JSON: ") + error.what());
    }
    if (!parsed.is_object()) throw std::invalid_argument("conversion data is not a JSON object");
    std::map<std::string, std::string> data;
    for (const auto& [key, value] : parsed.items()) {
        if (value.is_null()) continue;
        data[key] = TextForm(value);
    }
    return data;
}

std::string AppsFlyer::DeviceId() {
    auto& state = State();
    const std::lock_guard lock(state.mutex);
    return state.deviceId;
}

// Affects later starts only; answers already scheduled carry their own copy.
void AppsFlyer::SetConversionAnswer(ConversionAnswer answer) {
    auto& state = State();
    const std::lock_guard lock(state.mutex);
    state.answer = std::move(answer);
}

const ConversionAnswer& AppsFlyer::GetConversionAnswer() {
    auto& state = State();
    const std::lock_guard lock(state.mutex);
    return state.answer;
}

// Joins the loop itself, since a push may come before any Initialize. It does not check for one:
// with no listener set by delivery time, the answer is dropped.
void AppsFlyer::PushConversion(ConversionAnswer answer) {
    JoinTheLoop();
    auto& state = State();
    const std::lock_guard lock(state.mutex);
    Schedule(state, std::move(answer));
}

// An answer leaves this count when it is posted, which is before the listener has been called.
std::size_t AppsFlyer::PendingAnswerCount() {
    auto& state = State();
    const std::lock_guard lock(state.mutex);
    return state.pending.size();
}

void AppsFlyer::SetDeviceId(std::string deviceId) {
    auto& state = State();
    const std::lock_guard lock(state.mutex);
    state.deviceId = std::move(deviceId);
}

const std::vector<Record>& AppsFlyer::Records() {
    auto& state = State();
    const std::lock_guard lock(state.mutex);
    return state.records;
}

// Returns copies in call order, so the result stays valid when the log grows or is reset.
std::vector<Record> AppsFlyer::RecordsOf(std::string_view operation) {
    auto& state = State();
    const std::lock_guard lock(state.mutex);
    std::vector<Record> found;
    for (const auto& record : state.records)
        if (record.operation == operation) found.push_back(record);
    return found;
}

// Example: a start refused for want of Initialize reads "start refused=not initialized". An empty
// name is skipped, so no double space appears.
std::string AppsFlyer::RecordText(const Record& record) {
    std::string line = record.operation;
    if (!record.name.empty()) line += " " + record.name;
    for (const auto& [key, value] : record.arguments) line += " " + key + "=" + value;
    return line;
}

// The frame and reset hooks stay installed, so a later Start needs no new registration.
void AppsFlyer::Reset() { ResetState(); }

// Independent of AppsFlyer::Start; neither flag sets or requires the other.
void AdRevenue::Start() {
    auto& state = State();
    const std::lock_guard lock(state.mutex);
    state.adRevenueStarted = true;
    AddRecord(state, "adRevenue.start");
}

bool AdRevenue::IsStarted() {
    auto& state = State();
    const std::lock_guard lock(state.mutex);
    return state.adRevenueStarted;
}

// The record is written either way; before AdRevenue::Start it carries the extra argument
// dropped=not started, which tells the two cases apart in the log.
void AdRevenue::LogRevenue(const AdRevenueData& data) {
    auto& state = State();
    const std::lock_guard lock(state.mutex);
    auto arguments = Arguments(data.additionalParameters);
    arguments.Set("mediationNetwork", data.mediationNetwork);
    arguments.Set("revenue", Halvoran::Text::ToInvariantString(data.revenue));
    arguments.Set("currency", data.currency);
    if (!state.adRevenueStarted) arguments.Set("dropped", "not started");
    AddRecord(state, "adRevenue.log", data.monetizationNetwork, std::move(arguments));
}

void PurchaseConnector::Initialize(Store store) {
    auto& state = State();
    const std::lock_guard lock(state.mutex);
    AddRecord(state, "purchaseConnector.initialize", store == Store::Google ? "Google" : "");
}

void PurchaseConnector::SetSandbox(bool sandbox) {
    auto& state = State();
    const std::lock_guard lock(state.mutex);
    state.connectorSandbox = sandbox;
    AddRecord(state, "purchaseConnector.setSandbox", BoolText(sandbox));
}

// Tests each bit separately. Example: 3 records both as true, 2 records only inAppPurchases as
// true, and 0 records both as false.
void PurchaseConnector::SetAutoLogPurchaseRevenue(int autoLog) {
    auto& state = State();
    const std::lock_guard lock(state.mutex);
    AddRecord(state, "purchaseConnector.setAutoLogPurchaseRevenue", {},
              {{"autoRenewableSubscriptions", BoolText((autoLog & AutoRenewableSubscriptions) != 0)},
               {"inAppPurchases", BoolText((autoLog & InAppPurchases) != 0)}});
}

void PurchaseConnector::Build() {
    auto& state = State();
    const std::lock_guard lock(state.mutex);
    state.connectorBuilt = true;
    AddRecord(state, "purchaseConnector.build");
}

// Only Build is required first. A refused call leaves the observing flag alone, so it must be
// repeated after Build.
void PurchaseConnector::StartObservingTransactions() {
    auto& state = State();
    const std::lock_guard lock(state.mutex);
    if (!state.connectorBuilt) {
        AddRecord(state, "purchaseConnector.startObservingTransactions", {}, {{"refused", "not built"}});
        return;
    }
    state.connectorObserving = true;
    AddRecord(state, "purchaseConnector.startObservingTransactions");
}

bool PurchaseConnector::IsObservingTransactions() {
    auto& state = State();
    const std::lock_guard lock(state.mutex);
    return state.connectorObserving;
}

bool PurchaseConnector::IsSandbox() {
    auto& state = State();
    const std::lock_guard lock(state.mutex);
    return state.connectorSandbox;
}

}  // namespace Attribution
