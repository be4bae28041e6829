/*
 * Tests Logger with instances of its own, then the lazy LoggerInstance holder and the severity
 * filter helpers. A line passes through each listed entry in turn: the entry's category rules and
 * severity mask decide whether it is shown, and only then is the text built and handed to that
 * entry's output. RecordingA and RecordingB stand for two output types, and the engine log capture
 * shows what the built-in entry received. Loader tests drive the same list from outside, through
 * Load and the change event.
 */
#include "framework/logging/Logger.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/ExceptionTypes.h"
#include "framework/logging/LoggerInstance.h"
#include "framework/logging/config/DefaultOutputConfig.h"
#include "framework/logging/LoggingTestSupport.h"
#include "support/LogCapture.h"

using namespace Halvoran::FilteredLogger;
using namespace LoggingTestSupport;
using Engine::LogType;
using Strings = std::vector<std::string>;

// Call sites in namespaces, so that lines carry real categories.
namespace LogSites::Config {
// The location is taken where logger.Log is called, so lines carry
// LogSites.Config.ConfigTools.LoadConfig rather than the name of the test. The three sources share
// one signature so that the filter table can switch between them.
struct ConfigTools {
    static void LoadConfig(Logger& logger, Severity severity, std::uint32_t priority, const Logger::Builder& builder) {
        logger.Log(builder, priority, severity);
    }
};
}  // namespace LogSites::Config
namespace LogSites::Data {
struct Store {
    static void Save(Logger& logger, Severity severity, std::uint32_t priority, const Logger::Builder& builder) {
        logger.Log(builder, priority, severity);
    }
};
}  // namespace LogSites::Data
// Outside a namespace only the class name becomes a category. A rule on "NoNamespaceSource"
// matches, and one on "NoNamespaceSource.Run" does not.
struct NoNamespaceSource {
    static void Run(Logger& logger, Severity severity, std::uint32_t priority, const Logger::Builder& builder) {
        logger.Log(builder, priority, severity);
    }
};

namespace {

// By default the result records to RecordingA, has no rules and leaves the built-in entry in
// place. Pass disableBuiltIn when a test must keep lines out of the engine log.
std::shared_ptr<TestConfig> MakeConfig(std::string output = RecordingA, Severity filter = DefaultSeverityFilter,
                                       std::vector<Config::CategoryConfig> rules = {}, bool disableBuiltIn = false) {
    return std::make_shared<TestConfig>(std::move(output), filter, std::move(rules), disableBuiltIn);
}

class LoggerTest : public ::testing::Test {
protected:
    // The recorders are reached by name and shared between tests, so lines from an earlier test
    // have to be cleared first.
    void SetUp() override {
        Recorder(RecordingA).Clear();
        Recorder(RecordingB).Clear();
    }
    // Declared before the logger so that the capture starts before the logger is built and ends
    // after it is destroyed.
    TestSupport::LogCapture engineLog;
    // No loader factories, so the list starts with the built-in entry alone.
    Logger logger{std::vector<LoggerOutputInitializer::LoaderFactory>{}};
    RecordingOutput& recorderA = Recorder(RecordingA);
    RecordingOutput& recorderB = Recorder(RecordingB);
};

TEST_F(LoggerTest, BuiltInEntrySendsTheLineUnchangedToTheEnginePlainLog) {
    logger.Log("abc", 0, Severity::Info);
    ASSERT_EQ(engineLog.Entries().size(), 1u);
    EXPECT_EQ(engineLog.Entries()[0].type, LogType::Log);
    EXPECT_EQ(engineLog.Entries()[0].message, "abc");
    EXPECT_EQ(logger.OutputConfigurations().size(), 1u);
    EXPECT_TRUE(logger.AutogenerateCategories());
    // Null until a configuration is added; after that it names an entry even if that is the
    // built-in one.
    EXPECT_EQ(logger.DefaultOutputConfiguration(), nullptr);
}

enum class Site { Config, Data, NoNamespace };

// typeFilter is the mask of the whole configuration, while each rule holds a category, a severity
// filter and a minimum priority.
struct FilterCase {
    const char* name;
    Severity typeFilter;
    std::vector<Config::CategoryConfig> rules;
    Site site;
    std::uint32_t priority;
    Severity severity;
    bool shown;
};

const FilterCase filterCases[] = {
    {"mask drops info", static_cast<Severity>(6), {}, Site::Data, 0, Severity::Info, false},
    {"mask shows warning", static_cast<Severity>(6), {}, Site::Data, 0, Severity::Warning, true},
    {"deeper rule drops warning",
     DefaultSeverityFilter,
     {Rule("LogSites.Config", Severity::Error), Rule("LogSites")},
     Site::Config, 0, Severity::Warning, false},
    {"deeper rule shows error",
     DefaultSeverityFilter,
     {Rule("LogSites.Config", Severity::Error), Rule("LogSites")},
     Site::Config, 0, Severity::Error, true},
    {"sibling namespace uses the shallow rule",
     DefaultSeverityFilter,
     {Rule("LogSites.Config", Severity::Error), Rule("LogSites")},
     Site::Data, 0, Severity::Warning, true},
    {"deepest rule wins whatever the configured order",
     DefaultSeverityFilter,
     {Rule("LogSites", Severity::None), Rule("LogSites.Config.ConfigTools.LoadConfig")},
     Site::Config, 0, Severity::Info, true},
    {"method rule", DefaultSeverityFilter, {Rule("LogSites.Data.Store.Save", Severity::None)}, Site::Data, 0,
     Severity::Error, false},
    {"priority below minimum", DefaultSeverityFilter, {Rule("LogSites.Data", DefaultSeverityFilter, 5)}, Site::Data,
     4, Severity::Info, false},
    {"priority at minimum", DefaultSeverityFilter, {Rule("LogSites.Data", DefaultSeverityFilter, 5)}, Site::Data, 5,
     Severity::Info, true},
    {"unmatched line passes the rules", static_cast<Severity>(6), {Rule("Other", Severity::None)}, Site::Data, 0,
     Severity::Warning, true},
    {"unmatched line still meets the mask", static_cast<Severity>(6), {Rule("Other")}, Site::Data, 0, Severity::Info,
     false},
    {"class without namespace has its name as category", DefaultSeverityFilter,
     {Rule("NoNamespaceSource", Severity::None)}, Site::NoNamespace, 0, Severity::Info, false},
    {"class.method never matches a class without namespace", DefaultSeverityFilter,
     {Rule("NoNamespaceSource.Run", Severity::None)}, Site::NoNamespace, 0, Severity::Info, true},
    {"category comparison is case-sensitive", DefaultSeverityFilter, {Rule("logsites", Severity::None)}, Site::Data,
     0, Severity::Info, true},
};

TEST_F(LoggerTest, FiltersBySeverityCategoryAndPriority) {
    for (const auto& c : filterCases) {
        // A new logger for each row keeps the rules of earlier rows from taking part.
        Logger local{std::vector<LoggerOutputInitializer::LoaderFactory>{}};
        // Replacing the built-in entry leaves one possible receiver, so the builder count can only
        // be 0 or 1 and the engine log must stay empty to the end.
        local.AddConfig(MakeConfig(RecordingA, c.typeFilter, c.rules, true));
        recorderA.Clear();
        int built = 0;
        auto builder = [&] {
            ++built;
            return std::string("line");
        };
        switch (c.site) {
            case Site::Config: LogSites::Config::ConfigTools::LoadConfig(local, c.severity, c.priority, builder); break;
            case Site::Data: LogSites::Data::Store::Save(local, c.severity, c.priority, builder); break;
            case Site::NoNamespace: NoNamespaceSource::Run(local, c.severity, c.priority, builder); break;
        }
        EXPECT_EQ(recorderA.Count(), c.shown ? 1u : 0u) << c.name;
        // The builder runs once per showing output, and never for a line nobody shows.
        EXPECT_EQ(built, c.shown ? 1 : 0) << c.name;
    }
    EXPECT_TRUE(engineLog.Entries().empty());
}

TEST_F(LoggerTest, WithoutAutogeneratedCategoriesOnlyTheMaskApplies) {
    // The rule would silence everything under LogSites, so the line below can only appear because
    // it carries no categories.
    auto config = MakeConfig(RecordingA, DefaultSeverityFilter, {Rule("LogSites", Severity::None)}, true);
    logger.AddConfig(config);
    logger.SetAutogenerateCategories(false);
    LogSites::Data::Store::Save(logger, Severity::Info, 0, [] { return std::string("shown"); });
    EXPECT_EQ(recorderA.Messages(), Strings{"shown"});
    // Categories the caller gives are used all the same.
    LogCategories given(Strings{"LogSites"});
    EXPECT_FALSE(logger.CanDisplayLog(config, 0, Severity::Info, given));
}

TEST_F(LoggerTest, CategoriesAreTakenOncePerLineAndOnlyWhenARuleNeedsThem) {
    auto noRules = MakeConfig(RecordingA);
    logger.AddConfig(noRules);
    // The object is built from a location and then passed in by the test, so that IsTaken can be
    // read after the decision. An entry without rules must leave it untouched, sparing the
    // parsing.
    LogCategories untouched(std::source_location::current());
    EXPECT_TRUE(logger.CanDisplayLog(noRules, 0, Severity::Info, untouched));
    EXPECT_FALSE(untouched.IsTaken());

    // "X" does not match this call site, but finding that out already requires the categories.
    auto withRules = MakeConfig(RecordingB, DefaultSeverityFilter, {Rule("X")});
    logger.AddConfig(withRules);
    LogCategories needed(std::source_location::current());
    EXPECT_TRUE(logger.CanDisplayLog(withRules, 0, Severity::Info, needed));
    EXPECT_TRUE(needed.IsTaken());
}

TEST_F(LoggerTest, LinesGoToEveryShowingEntryInListOrderSharingOutputsOfOneType) {
    auto first = MakeConfig(RecordingA);
    auto second = MakeConfig(RecordingA, Severity::Error);
    auto third = MakeConfig(RecordingB);
    logger.AddConfig(first);
    logger.AddConfig(second);
    logger.AddConfig(third);
    auto entries = logger.OutputConfigurations();
    ASSERT_EQ(entries.size(), 4u);
    // Entry 0 is built in. Entries 1 and 2 both name RecordingA and share one output object, while
    // entry 3 has another.
    EXPECT_EQ(entries[1]->output, entries[2]->output);
    EXPECT_NE(entries[1]->output, entries[3]->output);

    int built = 0;
    // The counter makes the order visible: the built-in entry gets "built 1", the two RecordingA
    // entries get 2 and 3, and RecordingB gets 4. The text is built anew for each entry.
    logger.Log([&] { return "built " + std::to_string(++built); }, 3, Severity::Error);
    EXPECT_EQ(engineLog.Messages(LogType::Error), Strings{"built 1"});
    EXPECT_EQ(recorderA.Messages(), (Strings{"built 2", "built 3"}));
    EXPECT_EQ(recorderB.Messages(), Strings{"built 4"});
    EXPECT_EQ(recorderB.Lines()[0].priority, 3u);
    EXPECT_EQ(recorderB.Lines()[0].severity, Severity::Error);

    logger.Log("warned", 0, Severity::Warning);
    EXPECT_EQ(recorderA.Count(), 3u);  // the Error-only entry passes over it
}

TEST_F(LoggerTest, ContextReachesTheOutput) {
    int anything = 0;
    // The test only compares this address, so an int can take the place of an engine object. The
    // configuration below replaces the built-in entry, which keeps the pointer away from the
    // engine log.
    auto* context = reinterpret_cast<const Engine::Object*>(&anything);
    logger.AddConfig(MakeConfig(RecordingA, DefaultSeverityFilter, {}, true));
    logger.Log("with", 0, Severity::Info, context);
    logger.Log("without", 0, Severity::Info);
    auto lines = recorderA.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].context, context);
    EXPECT_EQ(lines[1].context, nullptr);
}

TEST_F(LoggerTest, AddingTheSameConfigTwiceWarnsAndKeepsOneEntry) {
    auto config = MakeConfig(RecordingA);
    logger.AddConfig(config);
    logger.AddConfig(config);
    EXPECT_EQ(logger.OutputConfigurations().size(), 2u);
    // The warning is itself a logged line, so both the built-in entry and the one already added
    // receive it.
    EXPECT_EQ(engineLog.Messages(LogType::Warning), Strings{"You are trying to load already loaded config."});
    EXPECT_EQ(recorderA.Messages(), Strings{"You are trying to load already loaded config."});
}

TEST_F(LoggerTest, RulesAreSortedDeepestFirstAndDuplicatesWarnedAndDropped) {
    // A and A.B each appear twice, with different filters, so that the checks can tell which of
    // the two was kept.
    auto config = MakeConfig(RecordingB, DefaultSeverityFilter,
                             {Rule("A"), Rule("A.B.C"), Rule("A.B", Severity::Error), Rule("X.Y.Z"),
                              Rule("A.B", Severity::Info), Rule("A", Severity::None)});
    logger.AddConfig(config);
    // A new configuration is appended, so its entry is the last.
    auto entry = logger.OutputConfigurations().back();
    Strings sorted;
    for (const auto& rule : entry->sortedCategories) sorted.push_back(rule.category);
    EXPECT_EQ(sorted, (Strings{"A.B.C", "X.Y.Z", "A.B", "A"}));
    // Index 2 is A.B with Error and index 3 is A with the default filter: the first of each pair
    // survives, not the later Info or None.
    EXPECT_EQ(entry->sortedCategories[2].logTypeFilter, Severity::Error);
    EXPECT_EQ(entry->sortedCategories[3].logTypeFilter, DefaultSeverityFilter);

    EXPECT_EQ(engineLog.Messages(LogType::Warning),
              Strings{"Output config 'LoggingTestSupport.TestConfig' contains duplicate categories:\nA.B\nA\n"
                      "First found category will be used and duplicates will be removed. Remove duplicates from "
                      "config to get rid of this warning."});
    // The warning goes to the entries present before the new one.
    EXPECT_EQ(recorderB.Count(), 0u);
}

TEST_F(LoggerTest, DisablingConfigsReplaceTheBuiltInEntryUntilTheLastIsRemoved) {
    const auto& builtIn = logger.BuiltInOutputConfiguration();
    auto plain = MakeConfig(RecordingA);
    auto disabling = MakeConfig(RecordingA, Severity::Error, {}, true);
    auto alsoDisabling = MakeConfig(RecordingB, DefaultSeverityFilter, {}, true);

    logger.AddConfig(plain);
    EXPECT_EQ(logger.DefaultOutputConfiguration(), builtIn);
    logger.AddConfig(disabling);
    logger.AddConfig(alsoDisabling);
    auto entries = logger.OutputConfigurations();
    // Two configurations ask for the built-in entry to go, leaving plain, disabling and
    // alsoDisabling.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0]->config, plain);
    // With several disabling configurations the first one listed is the default.
    EXPECT_EQ(logger.DefaultOutputConfiguration()->config, disabling);
    LogCategories none;
    // Without a configuration argument the default entry is asked, and its mask admits errors
    // only.
    EXPECT_FALSE(logger.CanDisplayLog(0, Severity::Warning, none));

    logger.RemoveConfig(disabling);
    EXPECT_EQ(logger.OutputConfigurations().size(), 2u);
    // The built-in entry stays out as long as one disabling configuration remains, and the default
    // passes to that one.
    EXPECT_EQ(logger.DefaultOutputConfiguration()->config, alsoDisabling);

    logger.RemoveConfig(alsoDisabling);
    entries = logger.OutputConfigurations();
    ASSERT_EQ(entries.size(), 2u);
    // On its return the built-in entry goes behind plain instead of back to the front.
    EXPECT_EQ(entries[1], builtIn);
    EXPECT_EQ(logger.DefaultOutputConfiguration(), builtIn);

    logger.RemoveConfig(alsoDisabling);  // not listed: nothing happens
    EXPECT_EQ(logger.OutputConfigurations().size(), 2u);
}

TEST_F(LoggerTest, CanDisplayLogOfAConfigThatIsNotListedPassesEverything) {
    auto stranger = MakeConfig(RecordingA, Severity::None);
    LogCategories none;
    // The mask None would reject this line if it were consulted. A configuration that is not
    // listed, or null, is answered with true.
    EXPECT_TRUE(logger.CanDisplayLog(stranger, 0, Severity::Error, none));
    EXPECT_TRUE(logger.CanDisplayLog(nullptr, 0, Severity::Error, none));
}

TEST_F(LoggerTest, AConfigNamingAnUnknownOutputIsRefusedWithAnError) {
    auto config = MakeConfig("No.Such.Output", DefaultSeverityFilter, {}, true);
    logger.AddConfig(config);
    EXPECT_EQ(logger.OutputConfigurations().size(), 1u);
    // The refused configuration asked to replace the built-in entry. That request must not take
    // effect, or the logger would be left with no output and the error could not be shown.
    EXPECT_EQ(logger.OutputConfigurations()[0], logger.BuiltInOutputConfiguration());
    EXPECT_EQ(engineLog.Count(LogType::Error,
                              "Output config 'LoggingTestSupport.TestConfig' names the output type 'No.Such.Output'"),
              1);
    // Null is a mistake by the caller and throws, unlike an unknown output name, which is only
    // logged.
    EXPECT_THROW(logger.AddConfig(nullptr), Halvoran::ArgumentNullException);
}

TEST_F(LoggerTest, ANewConfigIsReadWhenAddedAgain) {
    auto config = MakeConfig(RecordingA, Severity::Error, {}, true);
    logger.AddConfig(config);
    // The entry keeps the filter it read when it was added, so changing the configuration object
    // alone has no effect and "before" is still dropped.
    config->typeFilter = Severity::All;
    logger.Log("before", 0, Severity::Info);
    // Replacing a configuration with itself reads it again. The mask is now All, so "after" is
    // shown, and no warning about an already loaded configuration is logged.
    logger.ReplaceConfig(config, config);
    logger.Log("after", 0, Severity::Info);
    EXPECT_EQ(recorderA.Messages(), Strings{"after"});
    EXPECT_EQ(logger.OutputConfigurations().size(), 1u);
    EXPECT_TRUE(engineLog.Entries().empty());
}

TEST_F(LoggerTest, FormatRecordsAreComposedPerShowingOutput) {
    struct Case {
        MessageArgs args;
        std::string shown;
    };
    // No arguments and an empty argument list differ. MessageArgs("{0}") is shown as written,
    // whereas "{{}}" with an empty vector is composed and its doubled braces become "{}". In
    // "{3}{0}" the fourth and first of 1, 2, 3, 4 give "41".
    const Case cases[] = {
        {MessageArgs("{0}-{1}", 1, 2), "1-2"},
        {MessageArgs("{0}"), "{0}"},
        {MessageArgs("{0}{1}{2}", "a", 'b', 3.5), "ab3.5"},
        {MessageArgs("{{}}", std::vector<Halvoran::Text::FormatArg>{}), "{}"},
        {MessageArgs::FromArguments("{3}{0}", {1, 2, 3, 4}), "41"},
    };
    logger.AddConfig(MakeConfig(RecordingA, DefaultSeverityFilter, {}, true));
    for (const auto& c : cases) {
        recorderA.Clear();
        logger.LogFormat(c.args, 0, Severity::Warning, nullptr, std::source_location::current());
        EXPECT_EQ(recorderA.Messages(), Strings{c.shown}) << c.args.format;
    }
}

TEST_F(LoggerTest, AFormatThatCannotBeComposedShowsTheFormatAndTheError) {
    // One argument fills only index 0, so {1} cannot be resolved. The line is still logged at its
    // own severity, with the raw format in front.
    logger.LogFormat(MessageArgs("value {1}", 7), 0, Severity::Error, nullptr, std::source_location::current());
    auto errors = engineLog.Messages(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 is a starts-with test, so the wording of the error after the prefix is
    // left open.
    EXPECT_EQ(errors[0].rfind("value {1} (format error: ", 0), 0u) << errors[0];
}

// Lines from worker threads while the main thread changes the list: each line sees one whole
// list, so it reaches exactly one of the two outputs, never both or neither.
TEST_F(LoggerTest, LinesFromWorkersSeeWholeListsWhileTheMainThreadChangesThem) {
    constexpr int workers = 4;
    constexpr int linesEach = 2000;
    // The rule on "X" matches no worker line, yet it makes the logger take the categories of each
    // line, so that path also runs on several threads.
    auto disabling = MakeConfig(RecordingA, DefaultSeverityFilter, {Rule("X", Severity::Error)}, true);
    // Holds the workers back until all have been started, so that their lines overlap the list
    // changes below.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w) {
        threads.emplace_back([&] {
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < linesEach; ++i) {
                logger.Log("worker line", 0, Severity::Info);
                // Asks the list without writing a line, so these calls do not affect the total.
                LogCategories none;
                (void)logger.CanDisplayLog(0, Severity::Info, none);
            }
        });
    }
    go = true;
    // Each round passes through three changes: the built-in entry is replaced, the replacement is
    // read again, and the built-in entry returns.
    for (int round = 0; round < 300; ++round) {
        logger.AddConfig(disabling);
        logger.ReplaceConfig(disabling, disabling);
        logger.RemoveConfig(disabling);
    }
    for (auto& t : threads) t.join();
    // Lines land in the recorder while the configuration is listed and in the engine log
    // otherwise. The two counts must add up to 4 * 2000 = 8000; a smaller sum means a lost line
    // and a larger one a line shown twice.
    EXPECT_EQ(static_cast<int>(recorderA.Count()) + engineLog.Count("worker line"), workers * linesEach);
}

// A loader under the control of the test: it counts calls to Load, can run a hook inside Load, and
// exposes its change event so that a test can raise it. A null config means that it supplies
// nothing.
class CountingLoader : public ILoggerOutputConfigLoader {
public:
    CountingLoader(ConfigPtr initial, bool autogenerates) : config(std::move(initial)), autogenerate(autogenerates) {}
    Halvoran::Event<const ConfigPtr&, const ConfigPtr&>& LoggerOutputConfigChangedFrom() override { return changed; }
    bool AutogenerateCategories() const override { return autogenerate; }
    ConfigPtr Load() override {
        ++loads;
        // Runs on the thread that is building the logger, before the constructor has finished.
        if (onLoad) onLoad();
        return config;
    }

    ConfigPtr config;
    bool autogenerate;
    int loads = 0;
    std::function<void()> onLoad;
    Halvoran::Event<const ConfigPtr&, const ConfigPtr&> changed;
};

TEST_F(LoggerTest, LoadersSupplyConfigsAndDecideAutogeneratedCategories) {
    auto supplied = MakeConfig(RecordingA, Severity::Error, {}, true);
    auto silent = std::make_shared<CountingLoader>(nullptr, true);
    auto supplier = std::make_shared<CountingLoader>(supplied, false);
    // The second factory throws. The logger logs that and goes on, so the supplier behind it is
    // still created and loaded.
    Logger local{{[&] { return silent; },
                  []() -> std::shared_ptr<ILoggerOutputConfigLoader> {
                      throw Halvoran::InvalidOperationException("no");
                  },
                  [&] { return supplier; }}};
    EXPECT_EQ(silent->loads, 1);
    EXPECT_EQ(supplier->loads, 1);
    EXPECT_EQ(engineLog.Count(LogType::Error, "Logger output config loader could not be created: "
                                              "System.InvalidOperationException: no"),
              1);
    // Only loaders that supplied a configuration count at first.
    EXPECT_FALSE(local.AutogenerateCategories());
    // The supplied configuration replaces the built-in entry, which leaves it alone in the list.
    ASSERT_EQ(local.OutputConfigurations().size(), 1u);
    EXPECT_EQ(local.OutputConfigurations()[0]->config, supplied);

    // After a change every loader counts; the changed configuration is read again.
    supplied->typeFilter = Severity::All;
    // The event takes the new configuration first and the old one second. The same object twice
    // means that its contents changed.
    supplier->changed.Invoke(supplied, supplied);
    // The supplier still says false, but the silent loader's true now counts too, and one true is
    // enough.
    EXPECT_TRUE(local.AutogenerateCategories());
    EXPECT_EQ(local.OutputConfigurations()[0]->typeFilter, Severity::All);

    auto replacement = MakeConfig(RecordingB);
    supplier->changed.Invoke(replacement, supplied);
    auto entries = local.OutputConfigurations();
    // The replacement does not disable the built-in entry, so that entry comes back, ahead of the
    // replacement.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], local.BuiltInOutputConfiguration());
    EXPECT_EQ(entries[1]->config, replacement);
}

TEST_F(LoggerTest, WithoutLoadersCategoriesAreAutogenerated) {
    auto silent = std::make_shared<CountingLoader>(nullptr, false);
    Logger withSilentLoader{{[&] { return silent; }}};
    // With no configuration supplied by anyone, the silent loader's false still decides. The
    // default of true is for a logger that has no loaders.
    EXPECT_FALSE(withSilentLoader.AutogenerateCategories());
    EXPECT_TRUE(logger.AutogenerateCategories());
}

TEST(LoggerInstanceTest, TheBuildingThreadGetsNoLoggerOthersWaitForIt) {
    TestSupport::LogCapture engineLog;
    // The hook is written before the holder exists, so it reaches it through this pointer, which
    // must be set before the first Get.
    LoggerInstance* instance = nullptr;
    bool createdWhileBuilding = true;
    // Both starting values are the opposite of what is expected, so the checks fail if the hook
    // never ran. The pointer value is only compared.
    Logger* seenWhileBuilding = reinterpret_cast<Logger*>(1);
    Logger* seenByOtherThread = nullptr;
    std::thread other;
    auto loader = std::make_shared<CountingLoader>(nullptr, true);
    // Get calls the factory, the Logger constructor calls Load, and Load calls this hook, so
    // everything here happens while the logger is half built.
    loader->onLoad = [&] {
        createdWhileBuilding = instance->IsCreated();
        // A nested Get on the building thread returns null, since waiting for itself would never
        // end.
        seenWhileBuilding = instance->Get();
        // This thread must not be joined inside the hook: its Get waits for a build that cannot
        // finish until the hook returns.
        other = std::thread([&] { seenByOtherThread = instance->Get(); });
    };
    LoggerInstance built([&] {
        return std::make_unique<Logger>(std::vector<LoggerOutputInitializer::LoaderFactory>{[&] { return loader; }});
    });
    instance = &built;
    Logger* logger = built.Get();
    // The join must come before seenByOtherThread is read, because the other thread writes it
    // without a lock.
    other.join();
    ASSERT_NE(logger, nullptr);
    EXPECT_FALSE(createdWhileBuilding);
    EXPECT_EQ(seenWhileBuilding, nullptr);
    EXPECT_EQ(seenByOtherThread, logger);
    EXPECT_EQ(built.Get(), logger);
    EXPECT_TRUE(built.IsCreated());
    EXPECT_EQ(loader->loads, 1);
}

TEST(LoggerInstanceTest, AFailedBuildIsTriedAgain) {
    int attempts = 0;
    LoggerInstance instance([&]() -> std::unique_ptr<Logger> {
        // The exception passes through Get to the caller and leaves nothing stored, so the next
        // Get runs the factory again and the count ends at 2.
        if (++attempts == 1) throw Halvoran::InvalidOperationException("first");
        return std::make_unique<Logger>(std::vector<LoggerOutputInitializer::LoaderFactory>{});
    });
    EXPECT_THROW(instance.Get(), Halvoran::InvalidOperationException);
    EXPECT_NE(instance.Get(), nullptr);
    EXPECT_EQ(attempts, 2);
}

TEST(CategoryConfigTest, EvaluatesSeverityFilters) {
    // The flags stand for info, warning and error in that order, so false, true, true gives 6, the
    // mask used in the filter table.
    EXPECT_EQ(Config::CategoryConfig::EvaluateSeverityFilter(true, false, true), Severity::Info | Severity::Error);
    EXPECT_EQ(Config::CategoryConfig::EvaluateSeverityFilter(false, false, false), Severity::None);
    const bool states[] = {false, true, true};
    EXPECT_EQ(Config::CategoryConfig::EvaluateSeverityFilter(states), static_cast<Severity>(6));
    // The array form needs a state for each of the three severities; a shorter one throws instead
    // of being filled up.
    const bool tooFew[] = {true};
    EXPECT_THROW(Config::CategoryConfig::EvaluateSeverityFilter(tooFew), Halvoran::ArgumentException);
    Config::CategoryConfig defaults;
    EXPECT_EQ(defaults.logTypeFilter, static_cast<Severity>(2147483647));
    Config::DefaultOutputConfig builtIn;
    // This output type is why lines of the built-in entry show up in the engine log capture.
    EXPECT_EQ(builtIn.OutputProviderType(), "Halvoran.FilteredLogger.Output.EngineLogOutput");
    EXPECT_EQ(builtIn.TypeFilter(), static_cast<Severity>(2147483647));
}

}  // namespace
