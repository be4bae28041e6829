#include "app/CloudDataRun.h"

#include "app/RunCounter.h"

#include "backend/login/LoginResult.h"
#include "backend/login/PlayFabLoginService.h"
#include "framework/Core.h"
#include "framework/facade/data/IDataService.h"
#include "base/text/Format.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/SystemInfo.h"
#include "platform/engine/Time.h"

namespace App {

void CloudDataRun::Attach() {
    Engine::PlayerLoop::AddStartupHook(Engine::StartupPhase::AfterSceneLoad, [this] {
        if (Core::IsInitialized())
            Begin();
        else
            Core::InitializationSucceeded().Add([this] { Begin(); });
    });
}

void CloudDataRun::Begin() {
    if (begun_) return;
    begun_ = true;
    const auto data = Core::Data();
    const auto login = Core::GetService<Halvoran::PlayFab::PlayFabLoginService>();
    if (!data || !login) {
        report_.unavailable = !data ? "no data service" : "no PlayFab login service";
        return;
    }
    report_.containerKey = data->DefaultCloudContainerKey();
    if (report_.containerKey.empty()) {
        report_.unavailable = "no default cloud container configured";
        return;
    }

    // The container starts loading with the data service and waits for the login.
    if (data->IsContainerInitialized(report_.containerKey)) {
        OnContainerLoaded(true);
    } else {
        data->ContainerInitializationSucceeded().Add([this](const std::string& key) {
            if (key == report_.containerKey) OnContainerLoaded(true);
        });
        data->ContainerInitializationFailed().Add([this](const std::string& key) {
            if (key == report_.containerKey) OnContainerLoaded(false);
        });
        // Raised before the failure when the stored data cannot be read: the container is then
        // kept as stored and never saved over.
        data->DataFormatError().Add([this](const std::string& key) {
            if (key == report_.containerKey) report_.unreadable = true;
        });
    }

    report_.deviceId = Engine::SystemInfo::DeviceUniqueIdentifier();
    login->LogInWithAndroidDeviceId(report_.deviceId, [this](const auto& result) {
        report_.loggedIn = result && result->IsSuccessful();
        if (!*report_.loggedIn) {
            report_.loginError = result ? result->ErrorMessage() : "no login result";
            return;
        }
        if (const auto playFabResult = Halvoran::PlayFab::PlayFabLoginResultOf(result.get()))
            report_.playFabId = playFabResult->PlayFabId;
    });
}

void CloudDataRun::OnContainerLoaded(bool success) {
    if (report_.loaded) return;
    report_.loaded = success;
    report_.loadedFrame = Engine::Time::FrameCount();
    if (!success) return;

    const auto data = Core::Data();
    const auto runs = data->GetProperty<int>(RunsPropertyKey, 0, report_.containerKey);
    if (!runs) {
        report_.saved = false;
        return;
    }
    report_.previousRuns = runs->Value();
    if (RunCounter::StopsCounting(RunsPropertyKey, report_.previousRuns)) {
        report_.runs = report_.previousRuns;
        report_.saturated = true;
        return;
    }
    report_.runs = report_.previousRuns + 1;
    runs->SetValue(report_.runs);
    data->SaveImmediately(report_.containerKey, [this](const std::string&, bool saved) {
        report_.saved = saved;
        report_.savedFrame = Engine::Time::FrameCount();
    });
}

bool CloudDataRun::Ended() const {
    return !report_.unavailable.empty() || report_.loggedIn == false || report_.loaded == false ||
           report_.saturated || report_.saved.has_value();
}

int CloudDataRun::Finish(int maxFrames) {
    int frames = 0;
    while (begun_ && !Ended() && frames < maxFrames && Engine::PlayerLoop::RunFrame()) ++frames;
    return frames;
}

std::vector<std::string> CloudDataRun::Describe() const {
    using Halvoran::Text::FormatWith;
    if (!begun_) return {"Cloud data: the framework did not start"};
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
    if (!*report_.loaded && report_.unreadable) {
        lines.push_back(FormatWith(
            "Cloud data: container \"{0}\" holds data that cannot be read; it is kept as stored and not saved over, "
            "and this run goes on without it",
            report_.containerKey));
        return lines;
    }
    if (!*report_.loaded) {
        lines.push_back(FormatWith("Cloud data: container \"{0}\" failed to load", report_.containerKey));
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

}  // namespace App
