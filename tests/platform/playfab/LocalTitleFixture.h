#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "framework/utility/ThreadUtility.h"
#include "platform/engine/Runtime.h"
#include "platform/playfab/LocalTitle.h"
#include "platform/playfab/PlayFabClientAPI.h"
#include "support/LogCapture.h"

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
    // Pumps the main-thread queue in real time until done() or the time is up: answers that come
    // from a thread of their own (HTTP, timed faults) arrive through it.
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
    static void PumpFor(std::chrono::milliseconds time) {
        PumpUntil([] { return false; }, time);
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

}  // namespace PlayFabTests
