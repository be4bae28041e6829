#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <future>
#include <pthread.h>
#include <string>
#include <thread>
#include <vector>

#include "base/ExceptionTypes.h"
#include "framework/utility/ThreadUtility.h"
#include "support/LogCapture.h"

using Halvoran::Utility::ThreadUtility;

namespace {

// The test's thread is the main thread; the queue starts empty.
class ThreadUtilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        ThreadUtility::SetMainThreadId();
        ThreadUtility::InvokeAwaitingCallbacks();
        log_.Clear();
    }

    // Queues the callbacks from a worker thread, one after the other.
    static void QueueFromWorker(std::vector<ThreadUtility::Callback> callbacks) {
        std::thread([&] {
            for (auto& callback : callbacks) ThreadUtility::ExecuteOnMainThread(std::move(callback));
        }).join();
    }

    TestSupport::LogCapture log_;
};

TEST_F(ThreadUtilityTest, OnTheMainThreadTheCallbackRunsAtOnce) {
    int runs = 0;
    ThreadUtility::ExecuteOnMainThread([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    ThreadUtility::ExecuteOnMainThread({});
    EXPECT_TRUE(ThreadUtility::IsMainThread());
    bool workerIsMain = true;
    std::thread([&] { workerIsMain = ThreadUtility::IsMainThread(); }).join();
    EXPECT_FALSE(workerIsMain);
    EXPECT_TRUE(log_.Messages(Engine::LogType::Warning).empty());
}

TEST_F(ThreadUtilityTest, WorkerCallbacksWaitForThePumpAndRunInOrder) {
    std::vector<std::string> order;
    QueueFromWorker({[&] { order.push_back("a"); }, {}, [&] { order.push_back("b"); }, [&] { order.push_back("c"); }});
    EXPECT_TRUE(order.empty());
    ThreadUtility::InvokeAwaitingCallbacks();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
    ThreadUtility::InvokeAwaitingCallbacks();
    EXPECT_EQ(order.size(), 3u);
}

TEST_F(ThreadUtilityTest, CallbackAddedDuringThePumpWaitsForTheNextOne) {
    std::vector<int> order;
    ThreadUtility::AddAwaitingCallback([&] {
        order.push_back(1);
        ThreadUtility::AddAwaitingCallback([&] { order.push_back(2); });
    });
    ThreadUtility::InvokeAwaitingCallbacks();
    EXPECT_EQ(order, std::vector<int>{1});
    ThreadUtility::InvokeAwaitingCallbacks();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

// Producers append while the main thread keeps pumping: nothing is lost or run twice, each
// producer's callbacks keep their order, and all of them run on the pumping thread.
TEST_F(ThreadUtilityTest, ManyProducersLoseNothingAndKeepTheirOrder) {
    constexpr int kProducers = 4;
    constexpr int kPerProducer = 5000;
    std::vector<std::vector<int>> received(kProducers);
    std::atomic<int> offMainThread{0};
    int total = 0;

    std::atomic<int> producing{kProducers};
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        producers.emplace_back([&, p] {
            for (int i = 0; i < kPerProducer; ++i) {
                ThreadUtility::ExecuteOnMainThread([&, p, i] {
                    if (!ThreadUtility::IsMainThread()) ++offMainThread;
                    received[static_cast<std::size_t>(p)].push_back(i);
                    ++total;
                });
            }
            --producing;
        });
    }
    while (producing > 0) {
        ThreadUtility::InvokeAwaitingCallbacks();
        std::this_thread::yield();
    }
    for (auto& producer : producers) producer.join();
    ThreadUtility::InvokeAwaitingCallbacks();

    EXPECT_EQ(total, kProducers * kPerProducer);
    EXPECT_EQ(offMainThread.load(), 0);
    for (const auto& sequence : received) {
        ASSERT_EQ(sequence.size(), static_cast<std::size_t>(kPerProducer));
        for (int i = 0; i < kPerProducer; ++i) ASSERT_EQ(sequence[static_cast<std::size_t>(i)], i);
    }
}

TEST_F(ThreadUtilityTest, AFailingCallbackDoesNotDropTheRestOfTheBatch) {
    std::vector<std::string> ran;
    QueueFromWorker({
        [&] { ran.push_back("before"); },
        [] { throw Halvoran::InvalidOperationException("first failure"); },
        [] { throw Halvoran::InvalidOperationException("second failure"); },
        [&] { ran.push_back("after"); },
    });
    try {
        ThreadUtility::InvokeAwaitingCallbacks();
        FAIL() << "the first error was not rethrown";
    } catch (const Halvoran::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "first failure");
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "System.InvalidOperationException: second failure"), 1);
    EXPECT_EQ(log_.Count("first failure"), 0);

    EXPECT_NO_THROW(ThreadUtility::InvokeAwaitingCallbacks());
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(ThreadUtilityTest, APendingCallbackCanBeWithdrawnUntilItIsTaken) {
    std::vector<int> ran;
    auto first = ThreadUtility::AddAwaitingCallback([&] { ran.push_back(1); });
    auto second = ThreadUtility::AddAwaitingCallback([&] { ran.push_back(2); });
    EXPECT_TRUE(ThreadUtility::RemoveAwaitingCallback(first));
    EXPECT_FALSE(ThreadUtility::RemoveAwaitingCallback(first));
    ThreadUtility::InvokeAwaitingCallbacks();
    EXPECT_EQ(ran, std::vector<int>{2});
    EXPECT_FALSE(ThreadUtility::RemoveAwaitingCallback(second));
    EXPECT_FALSE(ThreadUtility::RemoveAwaitingCallback({}));
    EXPECT_FALSE(ThreadUtility::AddAwaitingCallback({}));
}

// A fresh process, so that the dispatcher has never been pumped.
TEST(ThreadUtilityDeathTest, WarnsWhileTheDispatcherWasNeverPumped) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            TestSupport::LogCapture log;
            const std::string warning = "Main thread dispatcher was never called. Invoke "
                                        "ThreadUtility.InvokeAwaitingCallbacks or install FrameHostService.";
            ThreadUtility::SetMainThreadId();
            bool ran = false;
            ThreadUtility::ExecuteOnMainThread([&] { ran = true; });
            int before = log.Count(Engine::LogType::Warning, warning);
            ThreadUtility::InvokeAwaitingCallbacks();
            ThreadUtility::ExecuteOnMainThread([] {});
            int after = log.Count(Engine::LogType::Warning, warning);
            std::_Exit(ran && before == 1 && after == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// What a worker run leaves behind: the result line's status, the error lines, and whether the
// callback ran on the worker.
struct WorkerRun {
    std::string status;
    std::vector<std::string> errors;
    bool callbackOnWorker = false;
    bool started = false;
};

template <typename Start>
WorkerRun Observe(const std::string& name, Start start) {
    TestSupport::LogCapture log;
    WorkerRun run;
    auto main = std::this_thread::get_id();
    std::thread worker = start([&] { run.callbackOnWorker = std::this_thread::get_id() != main; });
    worker.join();
    run.started = log.Count(Engine::LogType::Log, "[Thread / " + name + "] Started") == 1;
    for (const auto& message : log.Messages(Engine::LogType::Log)) {
        auto prefix = "[Thread / " + name + "] Result: ";
        if (message.rfind(prefix, 0) == 0) run.status = message.substr(prefix.size());
    }
    run.errors = log.Messages(Engine::LogType::Error);
    return run;
}

std::exception_ptr NestedAbort() {
    return std::make_exception_ptr(Halvoran::InvalidOperationException(
        "wrapper", std::make_exception_ptr(Halvoran::OperationCanceledException("inner"))));
}

struct WorkerCase {
    std::string name;
    std::function<void()> method;
    std::string status;
    std::string error;  // empty: no error line
};

TEST(ThreadUtilityWorker, RunMethodInThreadReportsHowTheMethodEnded) {
    const WorkerCase cases[] = {
        {"Quiet", [] {}, "Success", ""},
        {"Aborting", [] { throw Halvoran::OperationCanceledException("stop"); }, "Aborted",
         "Thread aborted while executing Aborting"},
        {"Wrapping", [] { std::rethrow_exception(NestedAbort()); }, "Aborted with nested exception",
         "Thread aborted with nested exception while executing Wrapping"},
        {"Failing", [] { throw Halvoran::InvalidOperationException("boom"); }, "Unexpected error",
         "Exception while executing thread:\nSystem.InvalidOperationException: boom"},
        {"Standard", [] { throw std::runtime_error("plain"); }, "Unexpected error",
         "Exception while executing thread:\nplain"},
    };
    for (const auto& c : cases) {
        auto run = Observe(c.name, [&](ThreadUtility::Callback callback) {
            return ThreadUtility::RunMethodInThread(c.name, c.method, callback);
        });
        EXPECT_TRUE(run.started) << c.name;
        EXPECT_EQ(run.status, c.status) << c.name;
        EXPECT_EQ(run.errors, c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error}) << c.name;
        EXPECT_TRUE(run.callbackOnWorker) << c.name;
    }
}

struct AsyncCase {
    std::string name;
    ThreadUtility::AsyncMethod method;
    std::string status;
    std::string error;
};

std::future<void> Failed(std::exception_ptr error) {
    std::promise<void> promise;
    promise.set_exception(std::move(error));
    return promise.get_future();
}

TEST(ThreadUtilityWorker, RunMethodInThreadAsyncWaitsForTheTask) {
    std::atomic<bool> taskRan{false};
    const AsyncCase cases[] = {
        {"Awaited", [&] { return std::async(std::launch::async, [&] { taskRan = true; }); }, "Success", ""},
        {"Cancelled", [] { return Failed(std::make_exception_ptr(Halvoran::OperationCanceledException("x"))); },
         "Async task cancelled.", ""},
        {"TaskFails", [] { return Failed(std::make_exception_ptr(Halvoran::FormatException("bad"))); },
         "Unexpected error", "Exception while executing thread:\nSystem.FormatException: bad"},
        {"AbortsEarly", []() -> std::future<void> { throw Halvoran::OperationCanceledException("stop"); }, "Aborted",
         "Thread aborted while executing AbortsEarly"},
        {"NoTask", [] { return std::future<void>(); }, "Unexpected error",
         "Exception while executing thread:\nSystem.InvalidOperationException: The target method returned no task."},
    };
    for (const auto& c : cases) {
        auto run = Observe(c.name, [&](ThreadUtility::Callback callback) {
            return ThreadUtility::RunMethodInThreadAsync(c.name, c.method, callback);
        });
        EXPECT_EQ(run.status, c.status) << c.name;
        EXPECT_EQ(run.errors, c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error}) << c.name;
        EXPECT_TRUE(run.callbackOnWorker) << c.name;
    }
    EXPECT_TRUE(taskRan.load());
}

TEST(ThreadUtilityWorker, NullMethodIsAnErrorWithoutARun) {
    TestSupport::LogCapture log;
    bool called = false;
    ThreadUtility::RunMethodInThread("Nothing", {}, [&] { called = true; }).join();
    ThreadUtility::RunMethodInThreadAsync("Nothing", {}, [&] { called = true; }).join();
    EXPECT_EQ(log.Messages(Engine::LogType::Error),
              (std::vector<std::string>{"Target method passed to the thread is null",
                                        "Target method passed to the thread is null"}));
    EXPECT_EQ(log.Count("[Thread / Nothing]"), 0);
    EXPECT_FALSE(called);
}

TEST(ThreadUtilityWorker, ThreadIsNamedAfterTheMethod) {
    const std::pair<std::string, std::string> cases[] = {
        {"Short", "Short"},
        {"SerializeContainerOnWorker", "SerializeContai"},
        {"abcdefghijklmn\xC3\xA9", "abcdefghijklmn"},  // the cut falls inside the last character
    };
    for (const auto& [name, expected] : cases) {
        char seen[32] = {};
        ThreadUtility::RunMethodInThread(name, [&] { pthread_getname_np(pthread_self(), seen, sizeof seen); }).join();
        EXPECT_EQ(std::string(seen), expected) << name;
    }
}

}  // namespace
