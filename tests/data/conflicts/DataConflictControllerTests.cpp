/*
 * Plays the part of the data providers towards the conflict controller and records what comes
 * back. In a round, providers announce a check, report competing copies and end the check. When
 * the last open check has ended, the controller hands out one conflict for the containers
 * concerned. The choice made on it runs the actions that came with the report, and the providers'
 * closing reports are gathered into one status. The fixture keeps conflicts, statuses and choices
 * in three vectors, which the tests compare after each step.
 */
#include "data/conflicts/DataConflictController.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "data/conflicts/ConflictingDataProviders.h"
#include "data/conflicts/DataConflict.h"
#include "data/conflicts/DataContainerConflict.h"
#include "data/controllers/ControllerTestSupport.h"
#include "data/controllers/DataContainerControllers.h"
#include "support/CaseNames.h"

namespace DataConflictControllerTests {

using namespace ControllerTests;

namespace {

// Used for the containers of every test here, so that the provider behind a controller is a
// SteeredProvider whose events a test can raise itself.
const Definition SteeredString{SteeredProviderName, StringFormatter, SerializationFormat::Binary, true};

// Profile keys to identifiers as the data service's profiles give them.
DataConflictProfiles TestProfiles(const std::string* currentProfileKey) {
    // An empty identifier is a valid answer, the one of "DefaultProfile", and differs from
    // nullopt, which means that the profile is unknown. The current key is read through the
    // pointer at each call, so the string must outlive the returned functions and a later change
    // to it is seen.
    return {[](const std::string& profileKey) -> std::optional<std::string> {
                if (profileKey == "DefaultProfile") return std::string();
                if (profileKey == "Second") return std::string("S");
                return std::nullopt;
            },
            [currentProfileKey]() -> std::optional<std::string> { return *currentProfileKey; }};
}

// Containers "A", "B" and "C" on steered providers, watched by one conflict controller; the
// providers raise what real providers would.
class ConflictTest : public ControllerFixture {
protected:
    // The order matters: the conflict controller is initialized with the container list before the
    // container controllers that report to it are made. The recording listeners come last, after
    // the pump, so the vectors hold nothing from the start-up itself. The extra JSON goes to
    // container "A" alone, which lets a test compare it with a "B" that has default settings.
    void Start(const std::string& extraOfA = {}) {
        Use({ContainerJson("A", "A", {SteeredString}, extraOfA), ContainerJson("B", "B", {SteeredString}),
             ContainerJson("C", "C", {SteeredString})});
        conflicts_ = std::make_shared<DataConflictController>(TestProfiles(&currentProfileKey_));
        list_ = std::make_shared<Configuration::DataContainerConfigurationList>(configurations_);
        conflicts_->Initialize(list_);
        controllers_ = std::make_unique<DataContainerControllers>(properties_, conflicts_);
        controllers_->InitializeDataContainerControllers(*list_, "Internal", "");
        Pump();
        conflicts_->DataConflict().Add([this](const std::shared_ptr<IDataConflict>& conflict) { signalled_.push_back(conflict); });
        conflicts_->DataConflictResolutionFinished().Add(
            [this](const std::shared_ptr<IDataConflictResolutionStatus>& status) { finished_.push_back(status); });
    }

    // The controller is dereferenced unchecked, so the key must be one that Start has set up: "A",
    // "B" or "C".
    std::shared_ptr<SteeredProvider> Provider(const std::string& key) const {
        return Steered(*controllers_->GetController(key));
    }

    // Opens a check. The conflict is held back until it has been closed by Checked.
    void WillCheck(const std::string& key) { Provider(key)->willCheckDataConflict.Invoke(); }
    void Checked(const std::string& key) { Provider(key)->dataConflictChecked.Invoke(); }
    // An empty error stands for success. The report goes through the provider's event, so the
    // container controller passes it on as it would for a real provider.
    void Finished(const std::string& key, bool restart = false, const std::string& error = {}) {
        Provider(key)->dataConflictResolutionFinished.Invoke(restart, error);
    }

    // The container's provider finds a competing copy for each profile identifier.
    void ReportConflict(const std::string& key, const std::vector<std::string>& profileIdentifiers = {""}) {
        // The pairs are keyed by profile identifier, not by profile key: "" belongs to
        // "DefaultProfile" and "S" to "Second". All pairs share the container's provider as the
        // current side and get a competing provider of their own.
        const auto provider = Provider(key);
        ConflictingDataProvidersMap pairs;
        for (const auto& identifier : profileIdentifiers) {
            auto alternative = std::make_shared<SteeredProvider>();
            // Gives each competing provider a predictable name: container "A" with identifier ""
            // makes "ALT-A", and with "S" makes "ALT-AS". Tests use this name to steer how a copy
            // behaves.
            alternative->SetDataIdentifier("ALT-" + key + identifier);
            pairs.Set(identifier, std::make_shared<ConflictingDataProviders>(provider, alternative));
        }
        provider->dataUpdateConflict.Invoke(
            pairs, [this, key] { chosen_.push_back(key + ":current"); },
            [this, key] { chosen_.push_back(key + ":alternative"); }, [this, key] { chosen_.push_back(key + ":failed"); });
    }

    // One round: every container checks, reports, and ends its check.
    void ConflictIn(const std::vector<std::string>& keys) {
        // Three separate loops make the checks overlap. If "A" went through all its steps before
        // "B" began, no check would be open after "A" and it would be handed out as a conflict of
        // its own.
        for (const auto& key : keys) WillCheck(key);
        for (const auto& key : keys) ReportConflict(key);
        for (const auto& key : keys) Checked(key);
    }

    static std::vector<std::string> KeysOf(const IDataConflict& conflict) {
        std::vector<std::string> keys;
        for (const auto& [key, containerConflict] : conflict.DataContainersConflicts()) keys.push_back(key);
        return keys;
    }

    // Read by the conflict controller through a pointer. It is declared before conflicts_, so it
    // is destroyed after that member.
    std::string currentProfileKey_ = "DefaultProfile";
    std::shared_ptr<DataConflictController> conflicts_;
    std::shared_ptr<Configuration::DataContainerConfigurationList> list_;
    std::unique_ptr<DataContainerControllers> controllers_;
    // Grows by one entry for each time the event is raised, so its size shows whether conflicts
    // were joined or handed out separately.
    std::vector<std::shared_ptr<IDataConflict>> signalled_;
    std::vector<std::shared_ptr<IDataConflictResolutionStatus>> finished_;
    // Records which action ran for which container, in order, as in "A:alternative".
    std::vector<std::string> chosen_;
};

TEST_F(ConflictTest, ConflictsOfOverlappingChecksAreHandedOutOnceTogetherAfterTheLastCheck) {
    Start();
    WillCheck("A");
    WillCheck("B");
    ReportConflict("A");
    ReportConflict("B");
    Checked("A");
    // Two checks were opened and one has ended, so the conflict already reported for "A" is still
    // held back.
    EXPECT_TRUE(signalled_.empty());
    Checked("B");
    ASSERT_EQ(signalled_.size(), 1u);
    const auto& conflict = *signalled_[0];
    EXPECT_EQ(KeysOf(conflict), std::vector<std::string>({"A", "B"}));
    EXPECT_TRUE(conflicts_->IsResolvingConflict());
    EXPECT_FALSE(conflict.IsResolved());

    // The current copy is the container in use; the competing one was made for its provider.
    EXPECT_EQ(conflict.GetCurrentReadOnlyDataContainer("A"), controllers_->GetController("A")->Container());
    const auto alternative = conflict.GetAlternativeReadOnlyDataContainer("A", "DefaultProfile");
    ASSERT_TRUE(alternative);
    EXPECT_NE(alternative, conflict.GetCurrentReadOnlyDataContainer("A"));
    // "C" took no part in the round, so the conflict has no copy of it, although the container
    // itself exists.
    EXPECT_EQ(conflict.GetCurrentReadOnlyDataContainer("C"), nullptr);

    signalled_[0]->UseAlternativeData();
    EXPECT_EQ(chosen_, std::vector<std::string>({"A:alternative", "B:alternative"}));
    EXPECT_TRUE(conflict.IsResolved());

    // The choice has resolved the conflict object, but the status waits for the providers: after
    // "A" alone, "B" is still outstanding.
    Finished("A");
    EXPECT_TRUE(finished_.empty());
    Finished("B", true);
    ASSERT_EQ(finished_.size(), 1u);
    EXPECT_TRUE(finished_[0]->IsSuccessful());
    // "A" asked for no restart and "B" did. One request is enough for the whole status.
    EXPECT_TRUE(finished_[0]->IsCoreRestartRequired());
    EXPECT_FALSE(conflicts_->IsResolvingConflict());

    // A later round starts a new conflict.
    ConflictIn({"C"});
    ASSERT_EQ(signalled_.size(), 2u);
    EXPECT_EQ(KeysOf(*signalled_[1]), std::vector<std::string>({"C"}));
}

// One sequence of closing reports and the status it should lead to. When finished is false no
// status exists, and the two fields after it are not looked at.
struct ReportCase {
    const char* name;
    std::vector<std::tuple<std::string, bool, std::string>> reports;  // (container, restart, error)
    bool finished;
    bool successful;
    bool restart;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const ReportCase& test, std::ostream* os) { *os << test.name; }

class ResolutionReportTest : public ConflictTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(ResolutionReportTest, TheStatusIsHandedOutWhenEveryConflictingContainerHasReported) {
    const auto& test = GetParam();
    Start();
    ConflictIn({"A", "B"});
    ASSERT_EQ(signalled_.size(), 1u);
    // No choice is made on the conflict first: the controller counts the reports alone, whether or
    // not the conflict was resolved by a listener.
    for (const auto& [key, restart, error] : test.reports) Finished(key, restart, error);

    ASSERT_EQ(finished_.size(), test.finished ? 1u : 0u);
    EXPECT_EQ(conflicts_->IsResolvingConflict(), !test.finished);
    // Without a status there is no finished_[0] to look into.
    if (!test.finished) return;
    const auto& status = *finished_[0];
    EXPECT_EQ(status.IsSuccessful(), test.successful);
    EXPECT_EQ(status.IsCoreRestartRequired(), test.restart);
    EXPECT_EQ(status.ConflictingDataContainersKeys(), std::vector<std::string>({"A", "B"}));
    for (const auto& [key, restart, error] : test.reports) {
        EXPECT_EQ(status.IsDataContainerConflictResolutionSuccessful(key), error.empty()) << key;
        // A container without an error gives nullopt rather than an empty text.
        EXPECT_EQ(status.GetDataContainerConflictResolutionError(key),
                  error.empty() ? std::nullopt : std::optional<std::string>(error));
    }
}

// "A" and "B" are in conflict in every case, so both must report. "A" twice is still one of two,
// and "A" with "C" leaves "B" open, so neither sequence ends the round. An error from one
// container makes the whole status unsuccessful, but the other container still counts as
// successful on its own.
INSTANTIATE_TEST_SUITE_P(
    Reports, ResolutionReportTest,
    ::testing::Values(
        ReportCase{"BothClean", {{"A", false, ""}, {"B", false, ""}}, true, true, false},
        ReportCase{"OneError", {{"A", false, "Upload refused"}, {"B", false, ""}}, true, false, false},
        ReportCase{"OneAsksForARestart", {{"A", false, ""}, {"B", true, ""}}, true, true, true},
        ReportCase{"AContainerReportingTwiceCountsOnce", {{"A", false, ""}, {"A", false, ""}}, false, false, false},
        ReportCase{"AContainerOutsideTheConflictIsNotCounted", {{"A", false, ""}, {"C", false, ""}}, false, false,
                   false}),
    TestSupport::NameField());

TEST_F(ConflictTest, OnlyTheFirstChoiceOfAContainerConflictHasAnEffect) {
    int current = 0;
    int alternative = 0;
    int failed = 0;
    // Must live as long as the conflicts below, whose profile functions keep a pointer to it.
    const std::string profileKey = "DefaultProfile";
    auto first = std::make_shared<DataContainerConflict>(TestProfiles(&profileKey), ConflictingDataContainersMap{},
                                                         [&] { ++current; }, [&] { ++alternative; }, [&] { ++failed; });
    first->UseAlternativeData();
    first->UseCurrentData();
    first->ConflictResolutionFailed();
    // The alternative was chosen first, so the two later calls run nothing and the counters stay
    // at 0, 1, 0.
    EXPECT_EQ(std::make_tuple(current, alternative, failed), std::make_tuple(0, 1, 0));
    EXPECT_TRUE(first->IsResolved());

    // The whole conflict's choice reaches only the containers still open; missing actions are fine.
    auto second = std::make_shared<DataContainerConflict>(TestProfiles(&profileKey), ConflictingDataContainersMap{},
                                                          [&] { ++current; }, nullptr, nullptr);
    DataConflict conflict;
    // With no container in it there is nothing left to decide, so an empty conflict counts as
    // resolved. One open container is enough to change that.
    EXPECT_TRUE(conflict.IsResolved());
    conflict.SetDataContainerConflict("A", first);
    conflict.SetDataContainerConflict("B", second);
    EXPECT_FALSE(conflict.IsResolved());
    conflict.UseCurrentData();
    // "A" was settled before it was added, so the current action runs for "B" alone and its
    // counter goes from 0 to 1. It would be 2 if the choice reached "A" again.
    EXPECT_EQ(std::make_tuple(current, alternative, failed), std::make_tuple(1, 1, 0));
    EXPECT_TRUE(conflict.IsResolved());
}

TEST_F(ConflictTest, CopiesAreFoundByProfileKeyAndUnknownProfilesAreLogged) {
    Start();
    WillCheck("A");
    ReportConflict("A", {"", "S"});
    Checked("A");
    ASSERT_EQ(signalled_.size(), 1u);
    const auto& containerConflict = *signalled_[0]->DataContainersConflicts().At("A");

    // The copies were reported under the identifiers "" and "S" but are asked for by profile key,
    // so this also checks the translation between the two.
    EXPECT_TRUE(containerConflict.ProfileConflictExists("DefaultProfile"));
    EXPECT_TRUE(containerConflict.ProfileConflictExists("Second"));
    // Without an argument the current profile is meant, which is "DefaultProfile" here.
    EXPECT_EQ(containerConflict.GetCurrentReadOnlyDataContainer(), containerConflict.GetCurrentReadOnlyDataContainer("DefaultProfile"));
    EXPECT_NE(containerConflict.GetAlternativeReadOnlyDataContainer("Second"),
              containerConflict.GetAlternativeReadOnlyDataContainer());
    EXPECT_FALSE(containerConflict.ProfileConflictExists("Third"));
    EXPECT_EQ(containerConflict.GetCurrentReadOnlyDataContainer("Third"), nullptr);
    // The two lookups of "Third" above account for the two errors. An unknown profile is logged
    // and answered with false or null instead of ending the test with an exception.
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "Profile with id 'Third' not found. Unable to get container."), 2);
}

// ---- loading the competing copies ----

TEST_F(ConflictTest, ContainersThatAskForItLoadTheCompetingCopiesBeforeTheConflictIsHandedOut) {
    Start(R"("initializeConflictingContainers": true)");
    // The checks inside the listener would pass unnoticed if it were never called. This flag,
    // tested after the round, proves that it ran and that the copy was loaded at that moment.
    bool alternativeLoaded = false;
    conflicts_->DataConflict().Add([&](const std::shared_ptr<IDataConflict>& conflict) {
        alternativeLoaded = conflict->GetAlternativeReadOnlyDataContainer("A")->IsInitialized();
        // "B" did not ask for loading, so its copy is handed out uninitialized in the same
        // conflict.
        EXPECT_FALSE(conflict->GetAlternativeReadOnlyDataContainer("B")->IsInitialized());
    });
    ConflictIn({"A", "B"});
    EXPECT_EQ(signalled_.size(), 1u);
    EXPECT_TRUE(alternativeLoaded);
}

TEST_F(ConflictTest, ACopyThatCannotBeLoadedFailsTheConflictAndKeepsItPending) {
    // "ALT-A" is the identifier ReportConflict gives to the competing provider of "A", so this
    // makes that copy fail to load while the container's own provider is unaffected.
    Steerings::ByIdentifier()["ALT-A"].initializes = false;
    Start(R"("initializeConflictingContainers": true)");
    ConflictIn({"A"});
    // Loading comes before the hand-out, so after a failure the listeners hear nothing. The
    // provider is told through its failure action instead.
    EXPECT_TRUE(signalled_.empty());
    EXPECT_FALSE(conflicts_->IsResolvingConflict());
    EXPECT_EQ(chosen_, std::vector<std::string>({"A:failed"}));
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "Failed to initialize container during conflict resolution."), 1);

    // A report nobody waits for is dropped.
    Finished("A");
    EXPECT_TRUE(finished_.empty());
    EXPECT_EQ(log_.Count(Engine::LogType::Warning,
                         "Data conflict resolution of container 'A' finished while no resolution is pending."),
              1);
}

// ---- the legacy handler ----

TEST_F(ConflictTest, TheLegacyHandlerHearsEachContainerWithTheCurrentProfilesCopies) {
    Start();
    std::vector<std::string> heard;
    // The choices are kept and called after the round, which shows that they remain usable once
    // the handler has returned.
    std::vector<std::function<void()>> useAlternative;
    conflicts_->DataConflictLegacy().Add([&](const std::string& key, const std::shared_ptr<IReadonlyDataContainer>& current,
                                             const std::shared_ptr<IReadonlyDataContainer>& alternative,
                                             const std::function<void()>&, const std::function<void()>& chooseAlternative) {
        heard.push_back(key);
        EXPECT_EQ(current, controllers_->GetController(key)->Container());
        ASSERT_TRUE(alternative);
        // Start was called without the setting that loads competing copies, so here the loading is
        // done for the sake of the legacy handler.
        EXPECT_TRUE(alternative->IsInitialized());
        // The legacy handler is called before the joint conflict is handed out, and it is called
        // per container, while the conflict comes once for both.
        EXPECT_TRUE(signalled_.empty());
        useAlternative.push_back(chooseAlternative);
    });
    ConflictIn({"A", "B"});
    EXPECT_EQ(heard, std::vector<std::string>({"A", "B"}));
    EXPECT_EQ(signalled_.size(), 1u);
    EXPECT_EQ(log_.Count("SignalDataConflictLegacy initialize '2' before signaling DataConflictLegacy."), 1);
    EXPECT_EQ(log_.Count("SignalDataConflictLegacy initialize result is 'True'."), 1);
    // Index 1 is the choice for "B". Using it leaves "A" undecided, unlike a choice on the joint
    // conflict, which reaches every open container.
    useAlternative[1]();
    EXPECT_EQ(chosen_, std::vector<std::string>({"B:alternative"}));
}

TEST_F(ConflictTest, TheLegacyHandlerIsNotCalledWhenACopyOfTheCurrentProfileIsMissing) {
    // ReportConflict supplies a copy for identifier "" by default, but "Second" has the identifier
    // "S", so the current profile has no copy to pass to the handler.
    currentProfileKey_ = "Second";
    Start();
    int heard = 0;
    conflicts_->DataConflictLegacy().Add([&](const std::string&, const std::shared_ptr<IReadonlyDataContainer>&,
                                             const std::shared_ptr<IReadonlyDataContainer>&, const std::function<void()>&,
                                             const std::function<void()>&) { ++heard; });
    ConflictIn({"A"});
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(log_.Count(Engine::LogType::Error,
                         "Unable to resolve conflict. DataConflictLegacy does not support projects with multiple "
                         "profiles. Use DataConflict instead."),
              1);
    // Leaving out the legacy handler does not hold up the round: the joint conflict is still
    // handed out.
    EXPECT_EQ(signalled_.size(), 1u);
}

TEST_F(ConflictTest, AConflictWithoutListenersIsLoggedAsAnError) {
    // Start would attach the recording listeners, so the controllers are set up by hand here to
    // leave both events without any.
    Use({ContainerJson("A", "A", {SteeredString})});
    auto conflicts = std::make_shared<DataConflictController>(TestProfiles(&currentProfileKey_));
    DataContainerControllers controllers(properties_, conflicts);
    controllers.InitializeDataContainerControllers(configurations_, "Internal", "");
    // Held by the test itself, so its events can still be raised after the controllers have been
    // detached.
    const auto provider = Steered(*controllers.GetController("A"));
    provider->willCheckDataConflict.Invoke();
    ConflictingDataProvidersMap pairs;
    pairs.Set("", std::make_shared<ConflictingDataProviders>(provider, std::make_shared<SteeredProvider>()));
    provider->dataUpdateConflict.Invoke(pairs, nullptr, nullptr, nullptr);
    provider->dataConflictChecked.Invoke();
    // The round goes on although nobody heard of the conflict, and it ends with the provider's
    // report as usual.
    EXPECT_TRUE(conflicts->IsResolvingConflict());
    provider->dataConflictResolutionFinished.Invoke(false, "");
    EXPECT_FALSE(conflicts->IsResolvingConflict());
    // Each pair names the operation and the event that appear in the message, one for handing out
    // the conflict and one for handing out the status. Each message must be logged exactly once.
    for (const auto& [operation, event] : {std::pair{"SignalPendingDataConflict", "DataConflict"},
                                           std::pair{"DataContainerControllerOnDataConflictResolutionFinished",
                                                     "DataConflictResolutionFinished"}}) {
        EXPECT_EQ(log_.Count(Engine::LogType::Error,
                             std::string("DataService ") + operation + " Data Conflict occured, but " + event +
                                 " event is not subscribed to. This will cause unexpected behaviour of data. Make sure "
                                 "you subscribe to " + event + " event at initialization."),
                  1)
            << operation;
    }

    // Detached controllers no longer reach the conflict machinery.
    controllers.DeinitializeDataContainerControllers();
    // Repeats the steps that opened a round above. The provider still raises its events, but no
    // controller passes them on, so no conflict becomes pending.
    provider->willCheckDataConflict.Invoke();
    provider->dataUpdateConflict.Invoke(pairs, nullptr, nullptr, nullptr);
    provider->dataConflictChecked.Invoke();
    EXPECT_FALSE(conflicts->IsResolvingConflict());
}

}  // namespace

}  // namespace DataConflictControllerTests
