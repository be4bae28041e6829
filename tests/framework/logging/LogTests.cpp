/*
 * Exercises the static Log front end against the process-wide logger, then the output classes and
 * their type registry on their own. LogTest captures the engine log, which the logger's one
 * standing entry writes to, and adds recording configurations where a test needs filtering.
 * Because the logger is shared by every test in the process, configurations go in through Add and
 * come out in TearDown. The LoggerOutputTest cases call outputs directly, so no category rule or
 * mask stands between the call and the result.
 */
#include "framework/logging/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/ExceptionTypes.h"
#include "framework/logging/LogEvents.h"
#include "framework/logging/Logger.h"
#include "framework/logging/output/ConsoleOutput.h"
#include "framework/logging/output/EngineLogOutput.h"
#include "framework/logging/LoggingTestSupport.h"
#include "support/LogCapture.h"

using Halvoran::Log;
using namespace Halvoran::FilteredLogger;
using namespace LoggingTestSupport;
using Engine::LogType;
using Strings = std::vector<std::string>;

namespace LogSites::Quiet {
// Every form of Log takes its categories from here, the code that calls it.
struct Source {
    // These calls are all warnings from one method, so a single rule on LogSites.Quiet can silence
    // them together. Their order fixes the order of the messages expected later.
    static void Speak() {
        Log::Warning("quiet plain");
        Log::Warning([] { return std::string("quiet built"); });
        Log::WarningFormat("quiet {0}", "format");
        Log::WarningFormat(1, "quiet {0}", "priority format");
        Log::WarningFormat("quiet {0}", std::vector<Halvoran::Text::FormatArg>{"array"});
    }
    static bool Check() { return Log::CanDisplayLog(Severity::Warning); }
};
}  // namespace LogSites::Quiet

namespace {

// The process's one logger: every test leaves its list as it found it.
class LogTest : public ::testing::Test {
protected:
    // A size of one means that just the standing entry is listed. A configuration left behind by
    // an earlier test fails here instead of distorting the counts below.
    void SetUp() override {
        Recorder(RecordingA).Clear();
        ASSERT_TRUE(Log::IsCreated());
        ASSERT_EQ(Log::Logger()->OutputConfigurations().size(), 1u);
    }
    // Restores the category switch as well as the list, since a test that turned it off would
    // otherwise disable category rules for the tests after it.
    void TearDown() override {
        for (auto& config : added) Log::RemoveConfig(config);
        Log::SetAutogenerateCategories(true);
    }
    // The configuration is noted before it is added, so TearDown removes it even if AddConfig
    // throws.
    std::shared_ptr<TestConfig> Add(std::shared_ptr<TestConfig> config) {
        added.push_back(config);
        Log::AddConfig(config);
        return config;
    }

    TestSupport::LogCapture engineLog;
    std::vector<std::shared_ptr<TestConfig>> added;
};

TEST_F(LogTest, FormsReachTheEngineLogByTheirSeverity) {
    Log::Info("abc");
    Log::Warning([] { return std::string("built warning"); }, 2);
    Log::Error("plain error", 1, nullptr);
    // The first argument is the format, so 1 and 2 are both values and the result is "1-2". A
    // priority has to come before the format, as in the next call.
    Log::WarningFormat("{0}-{1}", 1, 2);
    // Priority 3 and a null context precede the format. D3 pads 7 to "007" and the bool is written
    // "True", giving "007|x|True".
    Log::ErrorFormat(3, nullptr, "{0:D3}|{1}|{2}", 7, "x", true);
    Log::InfoFormat("{0}{1}{2}{3}", std::vector<Halvoran::Text::FormatArg>{1, 2, 3, 4});
    Log::InfoFormat("{0}{1}{2}{3}", 1, 2, 3, 4);
    // Without arguments the text is not composed, so "{0}" stays as written.
    Log::InfoFormat("no arguments {0}");
    EXPECT_EQ(engineLog.Messages(LogType::Log), (Strings{"abc", "1234", "1234", "no arguments {0}"}));
    EXPECT_EQ(engineLog.Messages(LogType::Warning), (Strings{"built warning", "1-2"}));
    EXPECT_EQ(engineLog.Messages(LogType::Error), (Strings{"plain error", "007|x|True"}));
}

TEST_F(LogTest, CategoriesComeFromTheCallingCodeInEveryForm) {
    // The rule lets only errors through for LogSites.Quiet and the configuration replaces the
    // standing entry. Speak's warnings are therefore dropped, while the same check made from this
    // test body has other categories and passes.
    auto config = Add(std::make_shared<TestConfig>(RecordingA, DefaultSeverityFilter,
                                                   std::vector{Rule("LogSites.Quiet", Severity::Error)}, true));
    LogSites::Quiet::Source::Speak();
    EXPECT_EQ(Recorder(RecordingA).Count(), 0u);
    EXPECT_FALSE(LogSites::Quiet::Source::Check());
    EXPECT_TRUE(Log::CanDisplayLog(Severity::Warning));
    EXPECT_TRUE(Log::CanDisplayLog(config, 0, Severity::Info));

    // With no categories taken from the call site the rule has nothing to match, so the same five
    // warnings now reach the recorder.
    Log::SetAutogenerateCategories(false);
    EXPECT_FALSE(Log::AutogenerateCategories());
    LogSites::Quiet::Source::Speak();
    EXPECT_EQ(Recorder(RecordingA).Messages(),
              (Strings{"quiet plain", "quiet built", "quiet format", "quiet priority format", "quiet array"}));
    // Index 3 is "quiet priority format", the call in Speak that passes priority 1.
    EXPECT_EQ(Recorder(RecordingA).Lines()[3].priority, 1u);
}

TEST_F(LogTest, LogEventsLogWithTheirOwnCategories) {
    // The rule names the Warning method of LogEvents itself. Only "event warning" disappears,
    // which shows that the category comes from LogEvents and not from this test.
    Add(std::make_shared<TestConfig>(RecordingA, DefaultSeverityFilter,
                                     std::vector{Rule("Halvoran.FilteredLogger.LogEvents.Warning", Severity::None)},
                                     true));
    LogEvents::Info("event info");
    LogEvents::Warning("event warning");
    LogEvents::Error("event error");
    EXPECT_EQ(Recorder(RecordingA).Messages(), (Strings{"event info", "event error"}));
}

TEST_F(LogTest, AddingTheSameConfigTwiceThroughLogWarnsOnce) {
    auto config = Add(std::make_shared<TestConfig>(RecordingA));
    // Goes past Add so that the configuration is noted once for removal. The second attempt leaves
    // two entries: the standing one and this one.
    Log::AddConfig(config);
    EXPECT_EQ(engineLog.Count(LogType::Warning, "You are trying to load already loaded config."), 1);
    EXPECT_EQ(Log::Logger()->OutputConfigurations().size(), 2u);
}

TEST_F(LogTest, LinesFromSeveralThreadsAllArrive) {
    constexpr int threads = 4;
    constexpr int lines = 500;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([] {
            for (int i = 0; i < lines; ++i) Log::InfoFormat("threaded line {0}", i);
        });
    // Joining first ensures that each worker has finished logging before the count, which must be
    // 4 * 500 = 2000. Order between threads is not checked.
    for (auto& w : workers) w.join();
    EXPECT_EQ(engineLog.Count(LogType::Log, "threaded line "), threads * lines);
}

// The type field has a meaning only where shown is true; rows that are not shown carry
// LogType::Log as filler.
struct OutputCase {
    Severity severity;
    bool shown;
    LogType type;
};

const OutputCase outputCases[] = {
    {Severity::Info, true, LogType::Log},       {Severity::Warning, true, LogType::Warning},
    {Severity::Error, true, LogType::Error},    {Severity::None, false, LogType::Log},
    {Severity::All, false, LogType::Log},       {Severity::Info | Severity::Error, false, LogType::Log},
    {DefaultSeverityFilter, false, LogType::Log},
};

TEST(LoggerOutputTest, EngineLogOutputTakesExactlyOneSeverity) {
    TestSupport::LogCapture engineLog;
    Output::EngineLogOutput output;
    for (const auto& c : outputCases) {
        engineLog.Clear();
        output.Log("text", 0, c.severity, nullptr);
        auto entries = engineLog.Entries();
        // Fatal on purpose, because entries[0] is read next and must exist.
        ASSERT_EQ(entries.size(), c.shown ? 1u : 0u) << static_cast<int>(c.severity);
        if (c.shown) {
            EXPECT_EQ(entries[0].type, c.type);
            EXPECT_EQ(entries[0].message, "text");
        }
    }
}

TEST(LoggerOutputTest, ConsoleOutputWritesOneLinePerShownSeverity) {
    TestSupport::ConsoleCapture console;
    Output::ConsoleOutput output;
    std::size_t expected = 0;
    for (const auto& c : outputCases) {
        output.Log("console text", 0, c.severity, nullptr);
        if (c.shown) ++expected;
    }
    // The capture gathers lines over the whole loop, so the three shown rows give three equal
    // lines.
    EXPECT_EQ(console.Lines(), Strings(expected, "console text"));
}

TEST(LoggerOutputTest, OutputTypesResolveByFullOrFormerName) {
    using Output::LoggerOutputTypes;
    EXPECT_EQ(LoggerOutputTypes::Resolve("Halvoran.FilteredLogger.Output.ConsoleOutput"),
              "Halvoran.FilteredLogger.Output.ConsoleOutput");
    EXPECT_NE(std::dynamic_pointer_cast<Output::EngineLogOutput>(
                  LoggerOutputTypes::Create("Halvoran.FilteredLogger.Output.EngineLogOutput")),
              nullptr);
    // The bare class name is not registered, and Create answers an unknown name with null instead
    // of throwing.
    EXPECT_EQ(LoggerOutputTypes::Create("ConsoleOutput"), nullptr);

    // The registry lives as long as the process: new names on every run of this test.
    static int run = 0;
    // The counter is raised before use, so the first run registers "Tests.Logging.Renamed1" with
    // the former name "Tests.Logging.OldName1", and a repeated run in one process moves on to 2.
    std::string renamed = "Tests.Logging.Renamed" + std::to_string(++run);
    std::string oldName = "Tests.Logging.OldName" + std::to_string(run);
    LoggerOutputTypes::Register(renamed, [] { return std::make_shared<Output::ConsoleOutput>(); }, {oldName});
    EXPECT_EQ(LoggerOutputTypes::Resolve(oldName), renamed);
    // A former name is taken just like a full one, so it cannot be registered again as a new type.
    EXPECT_THROW(LoggerOutputTypes::Register(oldName, [] { return nullptr; }), Halvoran::ArgumentException);
    // One registration may not use the same string as both its full and its former name.
    EXPECT_THROW(LoggerOutputTypes::Register("Tests.Logging.Twice" + std::to_string(run), [] { return nullptr; },
                                             {"Tests.Logging.Twice" + std::to_string(run)}),
                 Halvoran::ArgumentException);
    EXPECT_THROW(LoggerOutputTypes::Register("Tests.Logging.Other", nullptr), Halvoran::ArgumentNullException);
}

}  // namespace
