/*
 * Checks how a logger behaves when its output settings come from the configurator's node in the
 * shipped configuration. The fixture ships JSON, drops the cached configuration and builds a
 * private logger whose loader reads that node; the tests then log lines or query filters and
 * compare the result with a recording output or the engine log. The node is shared between loader,
 * logger entry and service, so several checks rest on pointer identity. The last test looks at the
 * filter settings alone, without a logger.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/config/ConfigTestSupport.h"
#include "framework/logging/LogCategories.h"
#include "framework/logging/Logger.h"
#include "framework/logging/LoggingTestSupport.h"
#include "framework/logging/output/EngineLogOutput.h"
#include "framework/logging/output/LoggerOutputTypes.h"
#include "framework/loggerconfig/LoggerConfiguratorConfigNode.h"
#include "framework/loggerconfig/LoggerConfiguratorOutputLoader.h"
#include "framework/loggerconfig/LoggerConfiguratorService.h"
#include "framework/loggerconfig/LoggerConfiguratorTypes.h"

// A call site whose line takes its categories from here: LoggerConfiguratorSites,
// LoggerConfiguratorSites.Source and LoggerConfiguratorSites.Source.Warn.
namespace LoggerConfiguratorSites {
struct Source {
    static void Warn(Halvoran::FilteredLogger::Logger& logger) {
        logger.Log("from source", 0, Halvoran::FilteredLogger::Severity::Warning);
    }
};
}  // namespace LoggerConfiguratorSites

namespace LoggerConfiguratorTests {
namespace {

using Halvoran::FilteredLogger::LogCategories;
using Halvoran::FilteredLogger::Logger;
using Halvoran::FilteredLogger::Severity;
using Halvoran::FilteredLoggerConfigurator::BuildFilterSettings;
using Halvoran::FilteredLoggerConfigurator::LoggerConfiguratorConfigNode;
using Halvoran::FilteredLoggerConfigurator::LoggerConfiguratorOutputLoader;
using Strings = std::vector<std::string>;

// The key is asked from the configuration system, so the JSON built here keeps matching the node
// if its key changes.
std::string NodeKey() { return Halvoran::Config::JsonConfigNode::GetConfigKey<LoggerConfiguratorConfigNode>(); }

// A shipped configuration whose logger node has the given content.
std::string WithNode(const std::string& nodeJson) { return "{\"" + NodeKey() + "\": " + nodeJson + "}"; }

// Builds one rule as JSON text: Rule("Halvoran", 7) gives {"category": "Halvoran",
// "logTypeFilter": 7}. The category is inserted without escaping, so it must not hold quotes or
// backslashes.
std::string Rule(const std::string& category, int filter) {
    return R"({"category": ")" + category + R"(", "logTypeFilter": )" + std::to_string(filter) + "}";
}

// A logger of the test's own, configured by the configurator's loader from the shipped
// configuration (the program's one logger is never rebuilt).
class LoggerConfiguratorTest : public ConfigTests::ConfigFixture {
protected:
    // The base fixture is set up first. The recorder is found through a static lookup and shared
    // between tests, so lines from an earlier test have to be cleared here.
    void SetUp() override {
        ConfigFixture::SetUp();
        Halvoran::FilteredLoggerConfigurator::RegisterLoggerConfiguratorTypes(
            Halvoran::Utility::ReflectionUtility::Registry());
        LoggingTestSupport::Recorder(LoggingTestSupport::RecordingA).Clear();
    }

    void BuildLogger(const std::string& shipped) {
        Ship(shipped);
        // The order matters: the new JSON is shipped, the cache is dropped, and then the logger is
        // built. With a cache kept from before, the loader could be given a node that does not
        // reflect this JSON.
        Halvoran::Config::ConfigTools::ResetConfigCache();
        logger = std::make_unique<Logger>(std::vector<Halvoran::FilteredLogger::LoggerOutputInitializer::LoaderFactory>{
            [] { return std::make_shared<LoggerConfiguratorOutputLoader>(); }});
    }

    // Asks the loader afresh on each call instead of storing the node, so a test sees whichever
    // node is current.
    std::shared_ptr<LoggerConfiguratorConfigNode> Node() const { return LoggerConfiguratorOutputLoader::LoggerOutputConfig(); }

    // The logger's entry of the node.
    Logger::EntryPtr NodeEntry() const {
        // The entry is matched by pointer, not by content, so a copy of the node would not be
        // found. The cast brings both sides to the same interface type.
        for (const auto& entry : logger->OutputConfigurations())
            if (entry->config == std::static_pointer_cast<Halvoran::FilteredLogger::Config::ILoggerOutputConfig>(Node()))
                return entry;
        // Null means the logger has no entry for the node. SortedCategories then returns an empty
        // list, so a test expecting rules fails on the comparison and not on a null access.
        return nullptr;
    }

    Strings SortedCategories() const {
        Strings names;
        if (auto entry = NodeEntry())
            for (const auto& rule : entry->sortedCategories) names.push_back(rule.category);
        return names;
    }

    // Asks the filter directly with hand-written categories, listed from outermost to innermost,
    // so rules can be tried without a call site in a matching namespace.
    bool Shows(Severity severity, Strings categories) const {
        LogCategories lineCategories(std::move(categories));
        return logger->CanDisplayLog(Node(), 0, severity, lineCategories);
    }

    LoggingTestSupport::RecordingOutput& recorder = LoggingTestSupport::Recorder(LoggingTestSupport::RecordingA);
    std::unique_ptr<Logger> logger;
};

TEST_F(LoggerConfiguratorTest, DefaultNodeShowsWarningsAndErrorsInTheEngineLogAndReplacesTheBuiltInOutput) {
    BuildLogger("{}");
    ASSERT_NE(Node(), nullptr);
    EXPECT_EQ(Node()->TypeFilter(), Severity::Warning | Severity::Error);
    EXPECT_EQ(Node()->OutputProviderType(), Halvoran::FilteredLogger::Output::EngineLogOutput::FullTypeName);
    EXPECT_TRUE(Node()->DisableBuiltInOutput());
    EXPECT_TRUE(Node()->Categories().empty());
    // A single entry, which is also the node's, shows that the built-in output was not kept beside
    // it.
    ASSERT_EQ(logger->OutputConfigurations().size(), 1u);
    EXPECT_NE(NodeEntry(), nullptr);
    EXPECT_TRUE(logger->AutogenerateCategories());

    log_.Clear();
    bool built = false;
    // The message is passed as a function so that the test can tell whether its text was ever
    // made. The default mask of warnings and errors drops information, so the function must not
    // run.
    logger->Log([&] { built = true; return std::string("info line"); }, 0, Severity::Info);
    logger->Log("warning line", 0, Severity::Warning);
    EXPECT_FALSE(built) << "a dropped line is never built";
    EXPECT_EQ(log_.Messages(Engine::LogType::Log), Strings{});
    EXPECT_EQ(log_.Messages(Engine::LogType::Warning), Strings{"warning line"});
}

TEST_F(LoggerConfiguratorTest, ReleaseSettingsDecideTheMaskTheOutputAndWhetherCategoriesApply) {
    struct Case {
        const char* name;
        std::string release;
        Strings shown;  // of an information line and a warning whose call site has an errors-only rule
        bool autogenerate;
    };
    // Starts with a comma because it is appended straight after the release settings inside the
    // same JSON object.
    const std::string rules = R"(, "customCategories": [)" + Rule("LoggerConfiguratorSites", 4) + "]";
    const std::vector<Case> cases = {
        {"mask 7 shows information, the rule drops the warning",
         R"({"outputType": "Tests.Logging.RecordingOutputA", "typeFilter": 7})", {"info"}, true},
        {"without autogenerated categories only the mask applies",
         R"({"outputType": "Tests.Logging.RecordingOutputA", "typeFilter": 6, "autogenerateCategories": false})",
         {"from source"}, false},
    };
    for (const auto& c : cases) {
        recorder.Clear();
        BuildLogger(WithNode(R"({"releaseBuildFilterSettings": )" + c.release + rules + "}"));
        EXPECT_EQ(Node()->OutputProviderType(), "Tests.Logging.RecordingOutputA") << c.name;
        EXPECT_EQ(logger->AutogenerateCategories(), c.autogenerate) << c.name;
        logger->Log("info", 0, Severity::Info);
        // This line is logged from a function in another namespace so that its categories match
        // the rule; the information line above comes from this test and does not.
        LoggerConfiguratorSites::Source::Warn(*logger);
        EXPECT_EQ(recorder.Messages(), c.shown) << c.name;
    }
}

TEST_F(LoggerConfiguratorTest, RulesOfAllListsAreJoinedInOrderThenSortedByDepthAndTheEarlierDuplicateWins) {
    BuildLogger(WithNode(R"({"releaseBuildFilterSettings": {"typeFilter": 7},
        "predefinedCategories": {"name": "Predefined Categories", "categories": [)" + Rule("Halvoran", 7) + R"(]},
        "customCategories": [)" + Rule("Halvoran.Config", 4) + "," + Rule("Halvoran.Data.Store", 7) + R"(],
        "groupedCategories": [
            {"name": "one", "categories": [)" + Rule("Halvoran.Data", 7) + R"(]},
            {"name": "two", "categories": [)" + Rule("Halvoran.Config", 7) + R"(]}]})"));

    Strings joined;
    for (const auto& rule : Node()->Categories()) joined.push_back(rule.category);
    // The joined list runs through the predefined rules, the free list and then the groups in
    // turn. Duplicates are still present at this stage.
    EXPECT_EQ(joined, (Strings{"Halvoran", "Halvoran.Config", "Halvoran.Data.Store", "Halvoran.Data", "Halvoran.Config"}));
    // Deeper categories come first, so the most specific rule is met first: three parts, then two,
    // then one. Halvoran.Config and Halvoran.Data are equally deep and keep their joined order,
    // and the second Halvoran.Config is gone.
    EXPECT_EQ(SortedCategories(), (Strings{"Halvoran.Data.Store", "Halvoran.Config", "Halvoran.Data", "Halvoran"}));
    EXPECT_EQ(log_.Count(Engine::LogType::Warning, "contains duplicate categories:\nHalvoran.Config\n"), 1);

    // The free list's rule for Halvoran.Config (errors only) came first and wins.
    EXPECT_FALSE(Shows(Severity::Warning, {"Halvoran", "Halvoran.Config"}));
    EXPECT_TRUE(Shows(Severity::Warning, {"Halvoran", "Halvoran.Data"}));
}

TEST_F(LoggerConfiguratorTest, PatchOfTheNodeTakesEffectForTheNextLineAndItsRulesAreSortedAnew) {
    BuildLogger(WithNode(R"({"releaseBuildFilterSettings": {"outputType": "Tests.Logging.RecordingOutputA",
        "typeFilter": 6}, "customCategories": [)" + Rule("Halvoran", 7) + "]}"));
    // Held across the patch so that the later comparison can tell an updated node from a replaced
    // one.
    auto node = Node();
    // Reading the sorted rules before the patch makes sure there is an earlier result that the
    // patch has to replace.
    ASSERT_EQ(SortedCategories(), Strings{"Halvoran"});
    // Mask 6 drops this information line. The same kind of line passes once the patch has raised
    // the mask to 7, so the recorder ends up with "after" alone.
    logger->Log("before", 0, Severity::Info);

    Halvoran::Config::ConfigTools::ApplyPatch(WithNode(R"({"releaseBuildFilterSettings": {"typeFilter": 7},
        "customCategories": [)" + Rule("Halvoran", 7) + "," + Rule("Halvoran.Config.ConfigTools", 4) + "]}"),
                                              false);
    logger->Log("after", 0, Severity::Info);

    EXPECT_EQ(Node(), node) << "patched in place";
    EXPECT_EQ(recorder.Messages(), Strings{"after"});
    EXPECT_EQ(SortedCategories(), (Strings{"Halvoran.Config.ConfigTools", "Halvoran"}));
    // The new three-part rule with filter 4 is sorted ahead of the Halvoran rule with filter 7, so
    // it decides and the warning is hidden.
    EXPECT_FALSE(Shows(Severity::Warning, {"Halvoran", "Halvoran.Config", "Halvoran.Config.ConfigTools"}));
    ASSERT_EQ(logger->OutputConfigurations().size(), 1u);
}

TEST_F(LoggerConfiguratorTest, ServiceExposesTheLoadersNodeAndReportsAtOnce) {
    BuildLogger("{}");
    Halvoran::FilteredLoggerConfigurator::LoggerConfiguratorService service;
    int succeeded = 0;
    int deinitialized = 0;
    // The handlers are added before Initialize because the service reports during the call itself;
    // the count is checked right after it, with no frame run in between.
    service.InitializationSucceeded().Add([&] { ++succeeded; });
    service.Deinitialized().Add([&] { ++deinitialized; });
    service.Initialize();
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(service.LoggerOutputConfig(), std::static_pointer_cast<Halvoran::FilteredLogger::Config::ILoggerOutputConfig>(Node()));
    service.Deinitialize();
    EXPECT_EQ(deinitialized, 1);
}

TEST(BuildFilterSettingsTest, OutputTypeResolvesAlsoUnderFormerNamesAndAnUnknownOrEmptyNameGivesNone) {
    using Halvoran::FilteredLogger::Output::LoggerOutputTypes;
    // A static initialised by a lambda runs once per process, so repeating the test does not
    // register the type again.
    static const bool registered = [] {
        LoggerOutputTypes::Register("Tests.LoggerConfigurator.RenamedOutput",
                                    [] { return std::make_shared<LoggingTestSupport::RecordingOutput>(); },
                                    {"Tests.LoggerConfigurator.OldOutput"});
        return true;
    }();
    (void)registered;
    struct Case {
        const char* outputType;
        std::string resolved;
    };
    // A former name resolves to the name the type is registered under now, so older configurations
    // keep working. Names that match nothing come back as an empty string.
    for (const Case& c : std::vector<Case>{
             {"Halvoran.FilteredLogger.Output.EngineLogOutput", "Halvoran.FilteredLogger.Output.EngineLogOutput"},
             {"Tests.LoggerConfigurator.OldOutput", "Tests.LoggerConfigurator.RenamedOutput"},
             {"Tests.LoggerConfigurator.Unknown", ""},
             {"", ""}}) {
        BuildFilterSettings settings;
        settings.SetOutputProviderType(c.outputType);
        EXPECT_EQ(settings.OutputProviderType(), c.resolved) << c.outputType;
    }
    BuildFilterSettings custom(Severity::Error);
    EXPECT_EQ(custom.typeFilter, Severity::Error);
    EXPECT_EQ(custom.outputType, "Halvoran.FilteredLogger.Output.EngineLogOutput");
    EXPECT_TRUE(custom.autogenerateCategories);
}

}  // namespace
}  // namespace LoggerConfiguratorTests
