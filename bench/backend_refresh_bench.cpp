// The backend service's two refresh routines per frame, with 20 modules' stale-flag callbacks
// that report nothing, beside a frame host running one empty routine. The refresh interval is
// one frame, so every frame collects the flags: the most the routines ever cost when nothing is
// stale.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RatioReporter.h"
#include "backend/login/LoginResult.h"
#include "backend/service/PlayFabBackendService.h"
#include "backend/service/BackendTestEnvironment.h"
#include "framework/framehost/FrameHostService.h"
#include "framework/utility/ThreadUtility.h"
#include "platform/engine/PlayerLoop.h"

namespace {

using Halvoran::Task;
using Halvoran::GameBackend::IGameBackendLoginService;

// Sets both the loop's frame time and the refresh interval, which keeps the interval at one frame
// if the value changes.
constexpr double FrameTime = 0.02;

// Logs in at once; nothing else is asked of it here.
class InstantLogin : public Halvoran::CoreService, public IGameBackendLoginService {
public:
    bool UseDefaultControllerBeforeAnonymous() const override { return false; }
    void SetUseDefaultControllerBeforeAnonymous(bool) override {}
    std::string AnonymousLoginControllerKey() const override { return "DeviceId"; }
    std::string DefaultLoginControllerKey() const override { return "DeviceId"; }
    std::string CurrentLoginControllerKey() const override { return "DeviceId"; }
    // Stays null even after a login, although IsLoggedIn is true from the start; the result goes
    // only to the caller of LogInAsync.
    LoginResultPtr LastLoginResult() const override { return nullptr; }
    // Both accessors return the same event, and nothing in this class raises it, so subscribers
    // hear of neither success nor failure from here.
    LoginEvent& LoginSucceeded() override { return event_; }
    LoginEvent& LoginFailed() override { return event_; }
    bool IsLoggedIn() const override { return true; }
    bool IsLoggingIn() const override { return false; }
    bool IsLinking() const override { return false; }
    Task<LoginResultPtr> LogInAsync() override { return LogInAsync("DeviceId"); }
    // The key is ignored, and each call returns a new successful result in a task made directly
    // from it, so no frames have to pass for the login to finish.
    Task<LoginResultPtr> LogInAsync(const std::string&) override {
        auto playFab = std::make_shared<::PlayFab::ClientModels::LoginResult>();
        playFab->PlayFabId = "BENCH";
        auto result = std::make_shared<Halvoran::PlayFab::LoginResult>();
        result->SetIsSuccessful(true);
        result->SetPlayFabLoginResult(playFab);
        return Task<LoginResultPtr>::FromResult(result);
    }
    Task<AccountLinkResultPtr> LinkAsync(AccountLinkConflictCallback, AccountLinkConflictResolvedCallback) override {
        return Task<AccountLinkResultPtr>::FromResult(nullptr);
    }
    Task<AccountLinkResultPtr> LinkAsync(const std::string&, AccountLinkConflictCallback,
                                         AccountLinkConflictResolvedCallback) override {
        return Task<AccountLinkResultPtr>::FromResult(nullptr);
    }
    Task<AccountLinkResultPtr> UnlinkAsync() override { return Task<AccountLinkResultPtr>::FromResult(nullptr); }
    Task<AccountLinkResultPtr> UnlinkAsync(const std::string&) override {
        return Task<AccountLinkResultPtr>::FromResult(nullptr);
    }
    bool IsLinked(const std::string&) override { return true; }
    Task<bool> MergeAccount(const std::string&, const std::string&, const std::string&,
                            Halvoran::GameBackend::BackendLoginType) override {
        return Task<bool>::FromResult(false);
    }
    Task<bool> SetLinkedState(const std::string&, bool) override { return Task<bool>::FromResult(false); }

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}

private:
    LoginEvent event_;
};

// Resumes once per frame and never finishes by itself, so the frame host always has exactly this
// one routine to step in the baseline.
Halvoran::Routine EmptyRoutine() {
    while (true) co_await Halvoran::NextFrame{};
}

// Reset comes first, so that no state from the previous benchmark carries over and the frame time
// set next is the one that holds.
void StartLoop() {
    Engine::PlayerLoop::Reset();
    Engine::PlayerLoop::SetFrameTime(FrameTime);
    Halvoran::Utility::ThreadUtility::SetMainThreadId();
}

void EmptyRoutineFrames(benchmark::State& state) {
    StartLoop();
    auto frameHost = std::make_shared<Halvoran::Engine::FrameHostService>();
    frameHost->Initialize();
    frameHost->StartRoutine(EmptyRoutine());
    // One frame runs untimed, so the routine's first step is not part of the measurement.
    Engine::PlayerLoop::RunFrame();
    for (auto _ : state) Engine::PlayerLoop::RunFrame();
    state.SetItemsProcessed(state.iterations());
    frameHost->Deinitialize();
    Engine::PlayerLoop::Reset();
}

// Takes the same frame loop and frame host as the baseline and adds the backend service, so the
// difference between the two is what the service costs per frame.
void RefreshRoutinesFrames(benchmark::State& state) {
    StartLoop();
    auto frameHost = std::make_shared<Halvoran::Engine::FrameHostService>();
    frameHost->Initialize();
    auto config = std::make_shared<Halvoran::GameBackend::BackendClientConfig>();
    config->intervalDataRefresh = static_cast<float>(FrameTime);
    auto environment = BackendServiceTests::MakeBackendEnvironment();
    // The capture creates one login service when the lambda is made, and every call hands out that
    // same instance.
    environment.loginService = [login = std::make_shared<InstantLogin>()] { return login; };
    environment.frameHost = frameHost;
    environment.config = config;
    // Answers every cloud function during the call itself with the same success and an empty data
    // object, so no request stays open across frames. The error handler is never used.
    environment.executeFunction = [](const std::string&, const Halvoran::GameBackend::CloudFunctionParameters&,
                                     Halvoran::GameBackend::CloudFunctions::ResultHandler onResult,
                                     Halvoran::GameBackend::CloudFunctions::ErrorHandler,
                                     const Halvoran::GameBackend::CloudFunctionOptions&) {
        if (onResult) onResult(R"({"success":true,"errorMessage":"","errorData":"","data":"{}"})");
    };
    auto service = std::make_shared<Halvoran::GameBackend::PlayFabBackendService>(environment);
    service->Initialize();
    service->LogIn();

    // Each module keeps its own list and refills it empty, as the frame asks.
    std::vector<std::vector<std::string>> moduleFlags(20);
    std::vector<Halvoran::ScopedSubscription> modules;
    for (auto& flags : moduleFlags) {
        // The returned pointer must outlive the callback, so it points into moduleFlags and not at
        // a local. An empty list rather than null is returned, and the explicit return type is
        // needed because &flags alone would be deduced as a pointer to a non-const vector.
        modules.push_back(service->GetIntervalDataRefreshFlags().Subscribe([&flags]() -> const std::vector<std::string>* {
            flags.clear();
            return &flags;
        }));
    }
    // Keeps the first frame after the login and the subscriptions out of the timing, as the
    // baseline does with its own first frame.
    Engine::PlayerLoop::RunFrame();
    for (auto _ : state) Engine::PlayerLoop::RunFrame();
    state.SetItemsProcessed(state.iterations());
    // Checked after the loop: if the service is not ready or has a request open, the frames were
    // not the idle ones meant to be measured, so the run is marked as an error.
    if (!service->IsReady() || service->RequestInProgress()) state.SkipWithError("the refresh did not run idle");

    // Torn down in reverse order of set-up: the subscriptions while the service and the flag lists
    // still exist, then the service, then the frame host it was given.
    modules.clear();
    service->Deinitialize();
    service.reset();
    frameHost->Deinitialize();
    Engine::PlayerLoop::Reset();
}

}  // namespace

// One iteration is one frame in both benchmarks, so the printed difference in microseconds is the
// added cost per frame.
int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("BackendRefresh/EmptyRoutine", EmptyRoutineFrames);
    benchmark::RegisterBenchmark("BackendRefresh/TwentyModulesNothingStale", RefreshRoutinesFrames);
    return BenchSupport::RunWithRatios(argc, argv,
                                       {{"BackendRefresh/TwentyModulesNothingStale", "BackendRefresh/EmptyRoutine"}});
}
