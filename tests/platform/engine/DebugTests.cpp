/*
 * Checks that log lines reach their listeners with text, type and context, and that echo and
 * console output go to the right stream. Most tests read the lines back from the log capture of
 * the base fixture; others subscribe their own listener or capture a standard stream. The listener
 * and thread tests pin down what happens when logging is re-entered from a callback or called from
 * several threads.
 */
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "base/Event.h"
#include "platform/engine/Debug.h"

namespace EngineTests {
namespace {

using Engine::Debug;
using Engine::LogType;

class EngineLog : public EngineTest {};

TEST_F(EngineLog, ListenersGetTheRawTextTypeAndContext) {
    auto lane = Engine::GameObject::Create("Lane");
    Debug::Log("plain");
    Debug::LogWarning("careful", lane.Get());
    // A component can serve as context too: it reports the name of its object, so the entry
    // carries "Lane" just as the warning does.
    Debug::LogError("broken", &lane->GetTransform());
    Debug::LogException(Halvoran::KeyNotFoundException("no pin"));
    Debug::LogException(std::runtime_error("plain failure"));

    const auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 5u);
    struct Expected {
        LogType type;
        const char* message;
        const char* context;
    };
    // The engine's own exceptions are logged with their full type name before the message, while a
    // plain standard exception gives its message alone.
    const Expected expected[] = {
        {LogType::Log, "plain", ""},
        {LogType::Warning, "careful", "Lane"},
        {LogType::Error, "broken", "Lane"},
        {LogType::Error, "System.Collections.Generic.KeyNotFoundException: no pin", ""},
        {LogType::Error, "plain failure", ""},
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(expected[i].message);
        EXPECT_EQ(entries[i].type, expected[i].type);
        EXPECT_EQ(entries[i].message, expected[i].message);
        EXPECT_EQ(entries[i].contextName, expected[i].context);
    }
}

TEST_F(EngineLog, EchoMarksWarningsAndErrorsOnStandardErrorOnly) {
    Debug::SetEcho(true);
    testing::internal::CaptureStderr();
    Debug::Log("one");
    Debug::LogWarning("two");
    Debug::LogError("three");
    const std::string echoed = testing::internal::GetCapturedStderr();
    // Echo is switched off before the checks so that later lines do not go on to standard error.
    Debug::SetEcho(false);
    EXPECT_EQ(echoed, "one\n[warning] two\n[error] three\n");
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"one", "two", "three"}));
}

// The second listener is added while "outer" is being delivered and misses both "outer" and
// "inner"; it hears lines from "after" on. The first one drops itself during "last", and the
// second still gets that line.
TEST_F(EngineLog, AListenerMayLogAndManageListenersWhileCalled) {
    std::vector<std::string> heard;
    // Declared outside the callback because a subscription ends with its handle; a local one would
    // be gone when the callback returns.
    Halvoran::ScopedSubscription second;
    Halvoran::ScopedSubscription first = Debug::Subscribe([&](const Engine::LogEntry& entry) {
        heard.push_back("first:" + entry.message);
        if (entry.message == "outer") {
            Debug::Log("inner");  // re-entrant: no deadlock, delivered in turn
            second = Debug::Subscribe([&](const Engine::LogEntry& e) { heard.push_back("second:" + e.message); });
        }
        if (entry.message == "last") first.Reset();  // still hears this line
    });
    Debug::Log("outer");
    Debug::Log("after");
    Debug::Log("last");
    second.Reset();
    Debug::Log("unheard");
    EXPECT_FALSE(first);
    EXPECT_EQ(heard, (std::vector<std::string>{"first:outer", "first:inner", "first:after", "second:after",
                                               "first:last", "second:last"}));
}

TEST_F(EngineLog, LinesFromManyThreadsAllArrive) {
    constexpr int Threads = 4;
    constexpr int Lines = 200;
    std::vector<std::thread> writers;
    for (int t = 0; t < Threads; ++t)
        writers.emplace_back([] {
            for (int i = 0; i < Lines; ++i) Debug::LogWarning("line");
        });
    // Joining first means that the writers have finished when the count is taken, so it must be
    // exactly 4 × 200 = 800.
    for (auto& writer : writers) writer.join();
    EXPECT_EQ(log.Count(LogType::Warning, "line"), Threads * Lines);
}

TEST(ConsoleOutput, LinesReachListenersAndStandardOutputUnlessSilenced) {
    // The stream capture encloses the silenced block, so a "captured" line that leaked through
    // would show up in the final text.
    testing::internal::CaptureStdout();
    Engine::Console::WriteLine("shown");
    {
        TestSupport::ConsoleCapture capture;  // silences the pass-through while alive
        Engine::Console::WriteLine("captured");
        EXPECT_EQ(capture.Lines(), std::vector<std::string>{"captured"});
    }
    Engine::Console::WriteLine("shown again");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "shown\nshown again\n");
}

}  // namespace
}  // namespace EngineTests
