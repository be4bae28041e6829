/*
 * Carries one run's session with the backend from the framework's start to its printed report.
 * Attach leads to Begin, which watches the cloud container and starts the login; callbacks then
 * fill report_ and backend_, while Finish runs frames until both parts have an outcome. The
 * optional fields carry the waiting state: empty means no answer yet, and both the tests for an
 * end and the printed lines rely on that. Finish has to come before Succeeded and Describe, since
 * it samples reachedMain.
 */
#include "app/CloudDataRun.h"

#include <chrono>
#include <thread>

#include "app/MainStateWait.h"
#include "app/RunCounter.h"

#include "backend/IBackendService.h"
#include "framework/Core.h"
#include "framework/facade/data/IDataService.h"
#include "base/text/Format.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/SystemInfo.h"
#include "platform/engine/Time.h"
#include "platform/playfab/PlayFabSettings.h"

namespace App {

using Halvoran::GameBackend::IBackendService;

namespace {

// The user-data probe's one stale part, and what the backend sends for it.
constexpr const char* UserDataStaleFlag = "UserData";
constexpr const char* RefreshFunctionName = "ApplicationIntervalDataRefresh";

// An empty list reads as "none", so that a report line does not break off after its colon.
std::string JoinedOrNone(const std::vector<std::string>& keys) {
    if (keys.empty()) return "none";
    std::string joined;
    for (const auto& key : keys) joined += (joined.empty() ? "" : ", ") + key;
    return joined;
}

}  // namespace

void CloudDataRun::Attach() {
    // The hook and the event handler hold a plain pointer to this object, so it must still exist
    // when they fire. If the framework is already up once the scene has loaded, the start is made
    // directly instead of through the event.
    Engine::PlayerLoop::AddStartupHook(Engine::StartupPhase::AfterSceneLoad, [this] {
        if (Core::IsInitialized())
            Begin();
        else
            Core::InitializationSucceeded().Add([this] { Begin(); });
    });
}

void CloudDataRun::Begin() {
    // Guards against a second start, which would replace the probes and log in again. Finish and
    // Describe also read begun_ as the sign that the framework came up.
    if (begun_) return;
    begun_ = true;
    const auto data = Core::Data();
    if (!data) {
        report_.unavailable = "no data service";
    } else {
        report_.containerKey = data->DefaultCloudContainerKey();
        if (report_.containerKey.empty()) report_.unavailable = "no default cloud container configured";
    }
    if (report_.unavailable.empty()) {
        // The container starts loading with the data service and waits for the login.
        if (data->IsContainerInitialized(report_.containerKey)) {
            OnContainerLoaded(true);
        } else {
            // These events carry the key of the container they are about, so each handler lets
            // other containers' keys pass.
            data->ContainerInitializationSucceeded().Add([this](const std::string& key) {
                if (key == report_.containerKey) OnContainerLoaded(true);
            });
            data->ContainerInitializationFailed().Add([this](const std::string& key) {
                if (key == report_.containerKey) OnContainerLoaded(false);
            });
            // Raised before the failure when the stored data cannot be read: the container is
            // then kept as stored and never saved over.
            data->DataFormatError().Add([this](const std::string& key) {
                if (key == report_.containerKey) report_.unreadable = true;
            });
        }
    }
    // Runs even when the container part is unavailable: the backend part has an outcome of its
    // own, and the report covers both.
    BeginBackendSession();
}

void CloudDataRun::BeginBackendSession() {
    report_.deviceId = Engine::SystemInfo::DeviceUniqueIdentifier();
    const auto backend = Core::GetService<IBackendService>();
    if (!backend) {
        // Both parts get their end here: this reason ends the backend part, and loggedIn = false
        // ends the cloud part, whose container waits for a login that is not going to be made.
        // Without the two, Finish could use up its whole frame allowance.
        backend_.unavailable = "no backend service";
        report_.loggedIn = false;
        report_.loginError = backend_.unavailable;
        return;
    }
    // In place before the login, so that they see the start-up answer too.
    const Halvoran::GameBackend::BackendFeatureModule::Environment environment{backend, Core::Data()};
    // This probe has no stale flag and just listens; the one after it carries the flag that leads
    // to the refresh.
    applicationDataProbe_ =
        std::make_shared<BackendProbeModule>(BackendProbeModule::SubTree::ApplicationData, std::nullopt, environment);
    userDataProbe_ = std::make_shared<BackendProbeModule>(BackendProbeModule::SubTree::UserData,
                                                          std::string(UserDataStaleFlag), environment);
    applicationDataProbe_->Initialize();
    userDataProbe_->Initialize();

    // The configured controllers choose the identity: the device id while nothing else is linked.
    backend->LogIn().Then([this, backend](const IBackendService::LoginResultPtr& result) {
        // Set whatever the result is, so that BackendEnded can tell a refused login from one still
        // being waited for.
        backend_.loginAnswered = true;
        // Kept from the login itself, also when the start-up call failed after it.
        backend_.playerId = backend->PlayerId();
        const bool succeeded = result && result->IsSuccessful();
        // Ready means both: the service says so, and it told its modules.
        backend_.ready = succeeded && backend->IsReady() && userDataProbe_->LoginsSucceeded() > 0;
        if (!succeeded)
            backend_.loginError = result ? result->ErrorMessage() : "no login result";
        else if (!backend_.ready)
            backend_.loginError = backend->IsReady() ? "LoginSucceeded was not raised" : "the service is not ready";
        // Judged by the player id and not by the result: a login that gave an id but failed in its
        // start-up call counts as logged in, yet not ready. The backend part has then ended, while
        // the cloud part goes on waiting for its container.
        report_.loggedIn = !backend_.playerId.empty();
        report_.playFabId = backend_.playerId;
        if (!*report_.loggedIn) report_.loginError = backend_.loginError;
    });
}

void CloudDataRun::OnContainerLoaded(bool success) {
    // The first outcome stands; a second success would count this run twice.
    if (report_.loaded) return;
    report_.loaded = success;
    report_.loadedFrame = Engine::Time::FrameCount();
    if (!success) return;

    const auto data = Core::Data();
    // A count of another type stored under the key is kept aside by the data service, which
    // then hands out a fresh count and marks the container: that is unreadable data, not 0.
    const auto runs = data->GetProperty<int>(RunsPropertyKey, 0, report_.containerKey);
    if (!data->IsDataFormatCorrect(report_.containerKey)) report_.unreadable = true;
    if (report_.unreadable) return;
    if (!runs) {
        report_.runsOfAnotherType = true;
        // Gives the round trip an outcome although no save was started; with saved left empty,
        // Finish would go on waiting.
        report_.saved = false;
        return;
    }
    report_.previousRuns = runs->Value();
    // Tested before the addition below, because adding 1 to the largest int overflows. In the
    // ordinary case a stored 4 gives previousRuns 4 and runs 5.
    if (RunCounter::StopsCounting(RunsPropertyKey, report_.previousRuns)) {
        report_.runs = report_.previousRuns;
        report_.saturated = true;
        return;
    }
    report_.runs = report_.previousRuns + 1;
    runs->SetValue(report_.runs);
    // saved stays empty until this callback comes, which may be frames later, and that keeps
    // Finish running.
    data->SaveImmediately(report_.containerKey, [this](const std::string&, bool saved) {
        report_.saved = saved;
        report_.savedFrame = Engine::Time::FrameCount();
    });
}

bool CloudDataRun::CloudEnded() const {
    // Comparing an optional with false matches an answered failure, not an empty value that is
    // still waited for. A successful login or load is no end by itself: a save's outcome, the
    // count's limit or unreadable data has to follow.
    return !report_.unavailable.empty() || report_.loggedIn == false || report_.loaded == false ||
           report_.unreadable || report_.saturated || report_.saved.has_value();
}

bool CloudDataRun::RefreshAnswered() const { return userDataProbe_ && userDataProbe_->ReceivedAfterFlag() > 0; }

bool CloudDataRun::BackendEnded() const {
    // A backend that did not become ready ends the wait at once; the refresh is awaited from a
    // ready one only.
    return !backend_.unavailable.empty() || (backend_.loginAnswered && (!backend_.ready || RefreshAnswered()));
}

bool CloudDataRun::Succeeded() const {
    const bool cloudKept =
        report_.saturated || (report_.unreadable && report_.reachedMain) || report_.saved.value_or(false);
    return cloudKept && backend_.ready && RefreshAnswered();
}

std::vector<std::string> CloudDataRun::ReportedFlags() const {
    std::vector<std::string> flags;
    // The probes are null until the session has started. FlagReported is tested before the flag is
    // dereferenced, as the application-data probe was made without one.
    for (const auto& probe : {applicationDataProbe_, userDataProbe_})
        if (probe && probe->FlagReported()) flags.push_back(*probe->StaleFlag());
    return flags;
}

int CloudDataRun::Finish(int maxFrames) {
    int frames = 0;
    // Against a title server the answers come over the network: each frame gives them a moment
    // of wall time, as a real frame would.
    const bool overHttp = !PlayFab::PlayFabSettings::TitleServerUrl().empty();
    // The limit is tested before RunFrame, so no frame beyond maxFrames is run. If Begin was not
    // reached there is nothing to wait for and the result is 0 frames.
    while (begun_ && !(CloudEnded() && BackendEnded()) && frames < maxFrames && Engine::PlayerLoop::RunFrame()) {
        ++frames;
        if (overHttp) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    report_.reachedMain = MainStateIsUp();
    StopProbes();
    return frames;
}

void CloudDataRun::StopProbes() {
    // The IsInitialized test lets this be called again without ending a probe twice. The probe
    // objects are kept, because DescribeBackend still reads what they received.
    for (const auto& probe : {applicationDataProbe_, userDataProbe_})
        if (probe && probe->IsInitialized()) probe->Deinitialize();
}

std::vector<std::string> CloudDataRun::Describe() const {
    using Halvoran::Text::FormatWith;
    if (!begun_) return {"Cloud data: the framework did not start"};
    std::vector<std::string> lines = DescribeCloud();
    for (auto& line : DescribeBackend()) lines.push_back(std::move(line));
    return lines;
}

std::vector<std::string> CloudDataRun::DescribeCloud() const {
    using Halvoran::Text::FormatWith;
    if (!report_.unavailable.empty()) return {"Cloud data: " + report_.unavailable};
    std::vector<std::string> lines;
    if (!report_.loggedIn)
        lines.push_back(FormatWith("Cloud data: device {0}, login not answered within the run", report_.deviceId));
    else if (!*report_.loggedIn)
        lines.push_back(FormatWith("Cloud data: device {0}, login failed ({1})", report_.deviceId, report_.loginError));
    else
        lines.push_back(FormatWith("Cloud data: device {0}, logged in as PlayFab player {1}", report_.deviceId,
                                   report_.playFabId));
    if (!report_.loaded) {
        lines.push_back(FormatWith("Cloud data: container \"{0}\" not loaded within the run", report_.containerKey));
        return lines;
    }
    // Comes before the test for a failed load: unreadable data can be followed by a load failure,
    // and the plain failure line would then hide the reason.
    if (report_.unreadable) {
        lines.push_back(FormatWith("Cloud data: container \"{0}\" holds data that cannot be read; it is kept as stored "
                                   "and not saved over, {1}",
                                   report_.containerKey,
                                   report_.reachedMain ? "and this run goes on without it"
                                                       : "and this run did not reach the main state"));
        return lines;
    }
    if (!*report_.loaded) {
        lines.push_back(FormatWith("Cloud data: container \"{0}\" failed to load", report_.containerKey));
        return lines;
    }
    if (report_.runsOfAnotherType) {
        lines.push_back(FormatWith("Cloud data: container \"{0}\" loaded (frame {1}); \"{2}\" is held with another "
                                   "type than a count: not read and not counted",
                                   report_.containerKey, report_.loadedFrame, RunsPropertyKey));
        return lines;
    }
    lines.push_back(FormatWith("Cloud data: container \"{0}\" loaded (frame {1}); \"{2}\" read back: {3}",
                               report_.containerKey, report_.loadedFrame, RunsPropertyKey, report_.previousRuns));
    if (report_.saturated)
        lines.push_back(FormatWith("Cloud data: \"{0}\" = {1}, its largest value: not counted further", RunsPropertyKey,
                                   report_.runs));
    else if (!report_.saved)
        lines.push_back(FormatWith("Cloud data: \"{0}\" = {1} not saved within the run", RunsPropertyKey, report_.runs));
    else
        lines.push_back(FormatWith("Cloud data: \"{0}\" = {1} {2} (frame {3})", RunsPropertyKey, report_.runs,
                                   *report_.saved ? "saved" : "failed to save", report_.savedFrame));
    return lines;
}

std::vector<std::string> CloudDataRun::DescribeBackend() const {
    using Halvoran::Text::FormatWith;
    if (!backend_.unavailable.empty()) return {"Backend: " + backend_.unavailable};
    std::vector<std::string> lines;
    if (!backend_.loginAnswered)
        lines.push_back("Backend: login not answered within the run");
    else if (backend_.playerId.empty())
        lines.push_back(FormatWith("Backend: login failed ({0})", backend_.loginError));
    else if (!backend_.ready)
        lines.push_back(FormatWith("Backend: logged in as player {0}, not ready ({1})", backend_.playerId,
                                   backend_.loginError));
    else
        lines.push_back(FormatWith("Backend: logged in as player {0} (ready)", backend_.playerId));
    // The probes are used without a null test: with unavailable empty, BeginBackendSession has got
    // past its early return and made both.
    for (const auto& probe : {applicationDataProbe_, userDataProbe_}) {
        if (probe->Received().empty())
            lines.push_back(FormatWith("Backend: \"{0}\" not handed out within the run", probe->SubTreeKey()));
        else
            lines.push_back(FormatWith("Backend: \"{0}\" handed out with keys: {1}", probe->SubTreeKey(),
                                       JoinedOrNone(probe->Received().front())));
    }
    if (!backend_.ready) return lines;
    if (!userDataProbe_->FlagReported()) {
        lines.push_back("Backend: no refresh asked for within the run");
    } else if (!RefreshAnswered()) {
        lines.push_back(FormatWith("Backend: refresh \"{0}\" sent with flags: {1}; not answered within the run",
                                   RefreshFunctionName, UserDataStaleFlag));
    } else {
        // Compares the first hand-out with the latest by their keys, not their values. Equal lists
        // are given as a count, differing ones in full.
        const auto& first = userDataProbe_->Received().front();
        const auto& again = userDataProbe_->Received().back();
        lines.push_back(FormatWith("Backend: refresh \"{0}\" sent with flags: {1}; answered: \"{2}\" handed out again "
                                   "{3}",
                                   RefreshFunctionName, UserDataStaleFlag, userDataProbe_->SubTreeKey(),
                                   again == first ? FormatWith("with the same {0} keys", again.size())
                                                  : "with keys: " + JoinedOrNone(again)));
    }
    return lines;
}

}  // namespace App
