#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "framework/utility/ThreadUtility.h"
#include "platform/engine/Runtime.h"
#include "platform/playfab/LocalTitle.h"
#include "platform/playfab/PlayFabClientAPI.h"
#include "platform/playfab/wire/TitleTransport.h"
#include "support/LogCapture.h"
#include "support/ManualClock.h"

namespace PlayFabTests {

// What one call answered: its result, or its error, and how often it answered.
template <typename T>
struct Answer {
    std::optional<T> result;
    std::optional<::PlayFab::PlayFabError> error;
    int answers = 0;

    ::PlayFab::ResultCallback<T> OnSuccess() {
        return [this](const T& value) {
            result = value;
            ++answers;
        };
    }
    ::PlayFab::ErrorCallback OnError() {
        return [this](const ::PlayFab::PlayFabError& value) {
            error = value;
            ++answers;
        };
    }
    ::PlayFab::PlayFabErrorCode Code() const { return error ? error->Error : ::PlayFab::PlayFabErrorCode::Success; }
};

// A fresh local title under a temporary root folder for every test, and the frame loop's pump
// of the main-thread queue, which delivers the title's answers.
class LocalTitleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Halvoran::Utility::ThreadUtility::SetMainThreadId();
        ::PlayFab::LocalTitle::Reset();
        // Answers left over from an earlier test belong to a run that has ended: dropped here.
        Pump();
        Engine::Runtime::SetRootFolder(root.Path());
    }
    void TearDown() override {
        ::PlayFab::LocalTitle::Reset();
        Pump();
    }

    static void Pump(int times = 1) {
        for (int i = 0; i < times; ++i) Halvoran::Utility::ThreadUtility::InvokeAwaitingCallbacks();
    }
    // Pumps the main-thread queue until done() or the time is up: answers that come from a thread
    // of their own (HTTP) arrive through it. The time only bounds a failing test; timed faults run
    // on a WireClock the test moves.
    template <typename Done>
    static void PumpUntil(Done done, std::chrono::milliseconds limit = std::chrono::milliseconds(5'000)) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < until) {
            Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    template <typename T>
    static void PumpUntilAnswered(const Answer<T>& answer,
                                  std::chrono::milliseconds limit = std::chrono::milliseconds(5'000)) {
        PumpUntil([&answer] { return answer.answers > 0; }, limit);
    }
    // Pumps until no answer is on its way (answers may start further calls).
    static void Settle() {
        for (int i = 0; i < 1000 && ::PlayFab::LocalTitle::AnswersInFlight() > 0; ++i) Pump();
        ASSERT_EQ(::PlayFab::LocalTitle::AnswersInFlight(), 0u) << "the title keeps answering";
    }
    // Pumps until the call has been made at least count times in all (answers not yet
    // delivered); false when it never is.
    static bool PumpUntilCalled(const std::string& call, int count = 1) {
        for (int i = 0; i < 1000; ++i) {
            if (CallCount(call) >= count) return true;
            if (::PlayFab::LocalTitle::AnswersInFlight() == 0) return false;
            Pump();
        }
        return false;
    }
    static int CallCount(const std::string& call) {
        int n = 0;
        for (const auto& made : ::PlayFab::LocalTitle::Calls()) n += made == call;
        return n;
    }
    static ::PlayFab::PlayFabError Error(::PlayFab::PlayFabErrorCode code, std::string message = "injected") {
        ::PlayFab::PlayFabError error;
        error.Error = code;
        error.ErrorMessage = std::move(message);
        return error;
    }

    TestSupport::TempFolder root;
    TestSupport::LogCapture log;
};

// A transport's delays and drop time-outs on a clock the test moves, for the life of this object.
class WireClock {
public:
    explicit WireClock(::PlayFab::Wire::ITitleTransport& transport) : transport_(transport) {
        transport_.SetClock(clock_);
    }
    // Lets every answer still held back go to the main-thread queue (where a reset of the title
    // drops it) and gives the transport the steady clock back.
    ~WireClock() {
        Advance(std::chrono::hours(1));
        transport_.SetClock(Halvoran::WaitClock::Steady());
    }
    WireClock(const WireClock&) = delete;
    WireClock& operator=(const WireClock&) = delete;

    // Returns once the transport's timer has put every answer due by then on the main-thread
    // queue, which it does at once from a thread of its own; a pump then delivers them.
    void Advance(std::chrono::milliseconds step) {
        clock_->Advance(step);
        const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (transport_.DueAnswers() > 0 && std::chrono::steady_clock::now() < bound) std::this_thread::yield();
    }

private:
    ::PlayFab::Wire::ITitleTransport& transport_;
    std::shared_ptr<TestSupport::ManualClock> clock_ = std::make_shared<TestSupport::ManualClock>();
};

}  // namespace PlayFabTests
