/*
 * Checks the thread that runs a plugin's tasks: their order, the handling of exceptions, and
 * destruction while work is pending or running. Tasks write to a locked journal that the test
 * thread reads after waiting for idle. Holding the thread while posting keeps the expected order
 * independent of timing.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/android/PluginThread.h"
#include "support/LogCapture.h"

namespace {

using namespace std::chrono_literals;
using Android::PluginThread;

// What the tasks did, in order, with the thread they ran on.
struct Journal {
    std::mutex mutex;
    std::vector<std::string> entries;
    std::vector<std::thread::id> threads;
    void Add(std::string entry) {
        std::lock_guard lock(mutex);
        entries.push_back(std::move(entry));
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> Entries() {
        std::lock_guard lock(mutex);
        return entries;
    }
};

TEST(PluginThreadTest, TasksRunOnTheirOwnThreadByDueTimeThenPostingOrder) {
    PluginThread thread("TestPlugin");
    Journal journal;
    thread.Hold();  // all three are posted before any may start
    thread.Post([&] { journal.Add("late"); }, 30ms);
    thread.Post([&] { journal.Add("first"); });
    thread.Post([&] { journal.Add("second"); });
    // The wait of 50 ms outlasts the late task's 30 ms delay, so by its end all three are due and
    // only the hold keeps them back.
    EXPECT_FALSE(thread.WaitUntilIdle(50ms)) << "a held thread with work is never idle";
    EXPECT_TRUE(journal.Entries().empty());

    thread.Release();
    ASSERT_TRUE(thread.WaitUntilIdle());
    // The late task was posted first yet runs last; the two without a delay keep their posting
    // order.
    EXPECT_EQ(journal.Entries(), (std::vector<std::string>{"first", "second", "late"}));
    for (auto id : journal.threads) {
        EXPECT_EQ(id, thread.Id());
        EXPECT_NE(id, std::this_thread::get_id());
    }
}

TEST(PluginThreadTest, ThrowingTaskGoesToTheFailureHandlerAndTheThreadGoesOn) {
    Journal failures;
    PluginThread::SetFailureHandler([&](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            failures.Add(e.what());
        }
    });
    PluginThread thread("TestPlugin");
    Journal journal;
    thread.Post([] { throw std::runtime_error("plug-in broke"); });
    thread.Post([&] { journal.Add("after"); });
    ASSERT_TRUE(thread.WaitUntilIdle());
    // The handler is static, so it serves every PluginThread, and it refers to a local journal. It
    // has to be cleared before that journal goes away.
    PluginThread::SetFailureHandler({});
    EXPECT_EQ(journal.Entries(), std::vector<std::string>{"after"});
    EXPECT_EQ(failures.Entries(), std::vector<std::string>{"plug-in broke"});
}

TEST(PluginThreadTest, DestructionDropsPendingTasksAndMayHappenInsideItsOwnTask) {
    std::atomic<int> ran{0};
    {
        PluginThread thread("TestPlugin");
        // The block ends long before the ten seconds are over, so the destructor must drop the
        // task rather than wait for it.
        thread.Post([&] { ++ran; }, 10s);
    }
    EXPECT_EQ(ran.load(), 0);

    // The last owner lets go inside a task of the thread itself.
    auto owner = std::make_shared<std::unique_ptr<PluginThread>>(std::make_unique<PluginThread>("TestPlugin"));
    std::atomic<bool> released{false};
    (*owner)->Post([owner, &released] {
        // Destroys the thread object from its own thread, where joining would mean waiting for
        // itself. The flag set next shows that the destructor returned.
        owner->reset();
        released = true;
    });
    // Polls for about a second at least, because there is no longer a thread object to wait on.
    for (int i = 0; i < 1000 && !released; ++i) std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(released.load());
}

}  // namespace
