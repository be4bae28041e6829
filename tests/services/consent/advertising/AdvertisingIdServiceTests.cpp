#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "framework/utility/ThreadUtility.h"
#include "platform/android/plugins/GoogleAdvertisingIdPlugin.h"
#include "platform/android/plugins/NativeAdvertisementsPlugin.h"
#include "services/consent/advertising/AdvertisementsService.h"
#include "services/consent/advertising/AdvertisingIdentifierConsentView.h"
#include "services/consent/advertising/AndroidAdvertisingIdService.h"
#include "support/ManualClock.h"

namespace AdvertisingIdServiceTests {

using namespace Halvoran::AdvertisingId;
using Halvoran::Consent::ConsentStatus;
using Halvoran::Utility::ThreadUtility;
using Plugin = ::Android::Plugins::GoogleAdvertisingIdPlugin;
using Answer = ::Android::Plugins::AdvertisingInfoAnswer;

// Builds a plug-in answer. A silent one never arrives, and a delay holds it back. Tests inside the
// fixtures use this function because the fixture's Answer method hides the type alias of the same
// name.
Answer Device(bool limited, std::string id = "ad", std::string error = "", bool silent = false,
              std::chrono::milliseconds delay = std::chrono::milliseconds(0)) {
    Answer answer;
    answer.limitAdTracking = limited;
    answer.id = std::move(id);
    answer.error = std::move(error);
    answer.silent = silent;
    answer.delay = delay;
    return answer;
}

class AdvertisingIdServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Makes the test's thread the main thread, then runs callbacks left from earlier so that
        // they cannot reach the new service.
        ThreadUtility::SetMainThreadId();
        ThreadUtility::InvokeAwaitingCallbacks();
        plugin = Plugin::Install();
        service = std::make_shared<AndroidAdvertisingIdService>(AdvertisingIdService::Environment{clock});
        // Records changes only; the initial Unknown is not reported, so events starts empty.
        changes = service->ConsentStatusChanged().Subscribe([this](ConsentStatus status) { events.push_back(status); });
    }
    void TearDown() override {
        // The service goes before its plug-in. The final pump runs callbacks posted up to then,
        // which keeps them out of the next test.
        service.reset();
        Plugin::Uninstall();
        ThreadUtility::InvokeAwaitingCallbacks();
    }
    // Lets the plug-in answer and brings the answer to the main thread.
    void Answer() {
        // Waiting comes first: pumping while the plug-in is still working would find no callback,
        // and the answer would stay pending.
        ASSERT_TRUE(plugin->WaitUntilIdle());
        ThreadUtility::InvokeAwaitingCallbacks();
    }

    std::shared_ptr<TestSupport::ManualClock> clock = std::make_shared<TestSupport::ManualClock>();
    std::shared_ptr<Plugin> plugin;
    std::shared_ptr<AndroidAdvertisingIdService> service;
    std::vector<ConsentStatus> events;
    Halvoran::ScopedSubscription changes;
};

// The second request arrives while the first is unanswered, so both get the same task and the
// plug-in sees one fetch. A limited device, true, comes out as Denied.
TEST_F(AdvertisingIdServiceTest, ConcurrentRequestsShareOneFetchAndItsRecord) {
    plugin->SetAnswer(Device(true, "ad-1"));
    auto first = service->GetAdvertisingIdInfoAsync();
    auto second = service->GetAdvertisingIdInfoAsync();
    EXPECT_EQ(first, second);
    // The cached status moves only with an answer, not with the request.
    EXPECT_EQ(ConsentStatus::Unknown, service->GetCachedConsentStatus());
    Answer();
    EXPECT_EQ(1, plugin->FetchCount());
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_EQ((AdvertisingIdInfo{true, "ad-1", ConsentStatus::Denied, ""}), first.Result());
    EXPECT_EQ(ConsentStatus::Denied, service->GetCachedConsentStatus());
    ASSERT_EQ(1u, plugin->Calls().size());
    EXPECT_EQ(Plugin::FetchMethod, plugin->Calls()[0].Method);
    EXPECT_EQ(std::vector<std::string>{AndroidAdvertisingIdNativeProxy::ListenerInterfaceName}, plugin->Calls()[0].Arguments);
}

// The answers are Denied, Denied, Granted: the first changes Unknown, the second changes nothing,
// the third flips the decision. That makes three fetches but two events.
TEST_F(AdvertisingIdServiceTest, ChangeEventFollowsOnlyChangesOfTheDecision) {
    plugin->QueueAnswer(Device(true));
    plugin->QueueAnswer(Device(true));
    plugin->QueueAnswer(Device(false));
    for (int i = 0; i < 3; ++i) {
        service->GetAdvertisingIdInfoAsync();
        // Each answer is brought in before the next request; otherwise the requests would share
        // one fetch.
        Answer();
    }
    EXPECT_EQ(3, plugin->FetchCount());
    EXPECT_EQ((std::vector<ConsentStatus>{ConsentStatus::Denied, ConsentStatus::Granted}), events);
    EXPECT_EQ(ConsentStatus::Granted, service->GetCachedConsentStatus());
}

// The device's answer table: an error without an identifier says nothing about tracking.
TEST_F(AdvertisingIdServiceTest, AnswersMapToDecisions) {
    struct Case {
        bool limited;
        const char* id;
        const char* error;
        ConsentStatus expected;
    };
    for (const auto& c : std::vector<Case>{{false, "ad", "", ConsentStatus::Granted},
                                           {true, "ad", "", ConsentStatus::Denied},
                                           {false, "", "", ConsentStatus::Granted},
                                           {false, "ad", "slow", ConsentStatus::Granted},
                                           {false, "", "GooglePlayServicesNotAvailable", ConsentStatus::Unknown},
                                           {true, "", "GooglePlayServicesNotAvailable", ConsentStatus::Unknown}}) {
        // The error alone does not decide: "slow" with an identifier is still Granted, while an
        // error with an empty identifier is Unknown whether or not tracking is limited. An empty
        // identifier without an error counts as Granted.
        const auto info = AndroidAdvertisingIdNativeProxy::MakeInfo(c.limited, c.id, c.error);
        EXPECT_EQ(c.expected, info.ConsentStatus) << c.id << "/" << c.error;
        // A plug-in error leaves IsSupported true; the timeout below is the case that clears it.
        EXPECT_TRUE(info.IsSupported);
        EXPECT_EQ(c.error, info.ErrorMessage);
    }
}

TEST_F(AdvertisingIdServiceTest, ErrorAnswerCompletesWithUnknownAndRaisesNothing) {
    plugin->SetAnswer(Device(false, "", "GooglePlayServicesNotAvailable"));
    auto task = service->GetAdvertisingIdInfoAsync();
    Answer();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(ConsentStatus::Unknown, task.Result().ConsentStatus);
    EXPECT_EQ("GooglePlayServicesNotAvailable", task.Result().ErrorMessage);
    // Unknown equals the status from before the request, so there is no change to report.
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(service->IsAwaitingNativeResponse());
}

TEST_F(AdvertisingIdServiceTest, SilentDeviceEndsTheRequestAfterFiveSecondsAndALateAnswerStillCounts) {
    plugin->SetAnswer(Device(false, "ad", "", true));
    auto task = service->GetAdvertisingIdInfoAsync();
    while (clock->Waiters() == 0) std::this_thread::yield();
    // The loop above waits until the deadline is registered with the clock, so that this advance
    // counts towards it. 4999 ms is one short of the limit, and the further 1 ms makes 5000.
    clock->Advance(std::chrono::milliseconds(4999));
    ThreadUtility::InvokeAwaitingCallbacks();
    EXPECT_FALSE(task.IsCompleted());
    clock->Advance(std::chrono::milliseconds(1));
    // The deadline's thread posts to the main thread; pump until it has.
    for (int i = 0; i < 10000 && !task.IsCompleted(); ++i) {
        // At most 10000 rounds of 1 ms, so a deadline that never fires fails the check below after
        // some ten seconds instead of hanging the test.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ThreadUtility::InvokeAwaitingCallbacks();
    }
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.Result().IsSupported);
    EXPECT_EQ(ConsentStatus::Unknown, task.Result().ConsentStatus);
    EXPECT_EQ(AdvertisingIdService::TimeoutErrorMessage, task.Result().ErrorMessage);
    EXPECT_FALSE(service->IsAwaitingNativeResponse());

    // The next request asks again; the device answers it.
    plugin->SetAnswer(Device(false));
    auto next = service->GetAdvertisingIdInfoAsync();
    // The timed-out task is finished and not reused. A fetch count of 2 shows that Granted comes
    // from the second request, and the timeout itself added no event.
    EXPECT_NE(task, next);
    Answer();
    EXPECT_EQ(2, plugin->FetchCount());
    EXPECT_EQ(ConsentStatus::Granted, next.Result().ConsentStatus);
    EXPECT_EQ(std::vector<ConsentStatus>{ConsentStatus::Granted}, events);
}

// The 20 ms delay lets the service be destroyed before its answer arrives. The callback then runs
// without a service to report to, and passing means that it does so quietly.
TEST_F(AdvertisingIdServiceTest, AnswerAfterTheServiceIsGoneIsDropped) {
    plugin->SetAnswer(Device(false, "ad", "", false, std::chrono::milliseconds(20)));
    service->GetAdvertisingIdInfoAsync();
    changes.Reset();
    service.reset();
    Answer();
    EXPECT_EQ(1, plugin->FetchCount());
}

// ---- Advertisements service and the advertising-identifier view ----

using AdsPlugin = ::Android::Plugins::NativeAdvertisementsPlugin;
using namespace Halvoran::Advertisements;

// Fixture for the second service, with the same wait-then-pump pattern but another plug-in and no
// clock.
class AdvertisementsServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ThreadUtility::SetMainThreadId();
        ThreadUtility::InvokeAwaitingCallbacks();
        plugin = AdsPlugin::Install();
    }
    void TearDown() override {
        AdsPlugin::Uninstall();
        ThreadUtility::InvokeAwaitingCallbacks();
    }
    void Answer() {
        ASSERT_TRUE(plugin->WaitUntilIdle());
        ThreadUtility::InvokeAwaitingCallbacks();
    }

    std::shared_ptr<AdsPlugin> plugin;
    // Constructed with the fixture, before SetUp installs the plug-in, so the provider has to find
    // the plug-in when a request is made and not when it is created.
    AdvertisementsService service{std::make_shared<AndroidAdvertisingIdentifierStatusProvider>()};
};

TEST_F(AdvertisementsServiceTest, ConcurrentCallersShareOneRequestAndALaterCallerAsksAgain) {
    plugin->SetAnswer(Device(true, "ad-7", "warn"));
    auto first = service.GetAdvertisingIdentifierStatusAsync();
    auto second = service.GetAdvertisingIdentifierStatusAsync();
    // The answer waits for the main thread.
    ASSERT_TRUE(plugin->WaitUntilIdle());
    // The plug-in has finished, yet the task stays open until the main thread runs the callback.
    // Callers therefore see the result on the main thread.
    EXPECT_FALSE(first.IsCompleted());
    ThreadUtility::InvokeAwaitingCallbacks();
    ASSERT_TRUE(first.IsCompleted() && second.IsCompleted());
    // Compares pointers: both callers receive the same status object, while the later request gets
    // a new one.
    EXPECT_EQ(first.Result(), second.Result());
    EXPECT_EQ("ad-7", first.Result()->AdvertisingIdentifier());
    EXPECT_EQ("warn", first.Result()->ErrorMessage());
    EXPECT_TRUE(first.Result()->IsSupported());
    EXPECT_EQ(1, plugin->RequestCount());

    auto third = service.GetAdvertisingIdentifierStatusAsync();
    Answer();
    EXPECT_EQ(2, plugin->RequestCount());
    ASSERT_TRUE(third.IsCompleted());
    EXPECT_NE(first.Result(), third.Result());
    const auto calls = plugin->Calls();
    // Three calls for each of the two requests: get the instance, set the listener, then determine
    // the identifier. The listener must be in place before the last call, whose answer it
    // receives.
    ASSERT_EQ(6u, calls.size());
    EXPECT_EQ(AdsPlugin::GetInstanceMethod, calls[0].Method);
    EXPECT_EQ(AdsPlugin::SetEngineProxyListenerMethod, calls[1].Method);
    EXPECT_EQ(AdsPlugin::DetermineMethod, calls[2].Method);
}

// A missing provider is an accepted setup: the task is complete at once and holds null, so callers
// must check the result before using it.
TEST_F(AdvertisementsServiceTest, WithoutProviderEveryRequestIsNull) {
    AdvertisementsService none{nullptr};
    auto task = none.GetAdvertisingIdentifierStatusAsync();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(nullptr, task.Result());
}

// The view asks nobody. It completes immediately and hands back the states it was given, so a
// Denied stays Denied.
TEST(AdvertisingIdentifierConsentViewTest, ReturnsTheGivenStatesUnchanged) {
    using namespace Halvoran::Consent;
    AdvertisingIdentifierConsentView view;
    EXPECT_EQ(ConsentType::AdvertisingIdentifier, view.SupportedConsentTypes());
    const std::vector<ConsentState> states{{ConsentType::AdvertisingIdentifier, ConsentStatus::Denied}};
    auto task = view.Show(states);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.Result().HasError());
    EXPECT_EQ(states, *task.Result().ConsentsStates());
}

}  // namespace AdvertisingIdServiceTests
