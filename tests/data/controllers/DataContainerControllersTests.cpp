/*
 * Runs a set of container controllers against steered providers and checks its events, answers,
 * log entries and stored keys. A test describes containers with Use or UseThree, then starts the
 * set, and the Internal container is started along with those it lists. Steerings is shared state
 * with two roles: entries by container identifier decide how a provider answers, and Calls()
 * records what the providers were asked. Steering that affects startup has to be in place before
 * the set is initialized, whereas the profile answers can also be changed later. Pump comes
 * between a call and its checks where the result may still be outstanding.
 */
#include "data/controllers/DataContainerControllers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "data/config/ProfileDefinition.h"
#include "data/controllers/ControllerTestSupport.h"
#include "base/ExceptionTypes.h"
#include "support/CaseNames.h"

using namespace ControllerTests;
using Halvoran::Data::Configuration::ProfileDefinition;

namespace {

const Definition SteeredString{SteeredProviderName, StringFormatter, SerializationFormat::Binary, true};

class ControllersTest : public ControllerFixture {
protected:
    // Containers "A", "B" and "C" (data identifiers the same) on steered providers.
    void UseThree(const std::string& extra = {}) {
        // The extra text is a raw JSON member that goes into all three containers alike, for
        // example "initializeAutomatically": false.
        Use({ContainerJson("A", "A", {SteeredString}, extra), ContainerJson("B", "B", {SteeredString}, extra),
             ContainerJson("C", "C", {SteeredString}, extra)});
    }

    // Construction and initialization happen in one go, so no listener can be attached in between.
    // Tests that count events build the set themselves and subscribe before they initialize it.
    void Create(const std::string& profileIdentifier = {}) {
        controllers_ = std::make_unique<DataContainerControllers>(properties_, nullptr);
        controllers_->InitializeDataContainerControllers(configurations_, "Internal", profileIdentifier);
        Pump();
    }

    // Recorded entries have the form call:identifier. Searching backwards from position 0 can
    // match only at the start, which makes rfind a prefix test, and the colon keeps a longer call
    // name from matching a shorter one. "DeleteAll:B" asked for as "DeleteAll" yields "B", in the
    // order the calls were made.
    std::vector<std::string> CallsOf(const std::string& call) const {
        std::vector<std::string> calls;
        for (const auto& entry : Steerings::Calls()) {
            if (entry.rfind(call + ":", 0) == 0) calls.push_back(entry.substr(call.size() + 1));
        }
        return calls;
    }

    // ASSERT_TRUE returns only from this helper: after a failed save the remaining containers are
    // not saved, but the calling test still runs on. It also requires the helper to return void.
    void SaveEverything() {
        for (const auto& [key, controller] : controllers_->Controllers()) ASSERT_TRUE(SaveAll(*controller).success) << key;
    }

    // Null until a test creates the set, so Create or an explicit make_unique has to come before
    // any use. As a member of the derived fixture it is destroyed before the members of the base
    // fixture.
    std::unique_ptr<DataContainerControllers> controllers_;
};

TEST_F(ControllersTest, TheInternalContainerComesFirstWithoutProfileAndLeavesTheCallersList) {
    UseThree();
    // The list handed over still starts with the Internal entry. This is the baseline for the
    // later size check, where three entries remain and "A" has moved to the front.
    ASSERT_EQ(configurations_.front()->key, "Internal");
    std::vector<std::string> willInitialize;
    std::vector<std::string> succeeded;
    controllers_ = std::make_unique<DataContainerControllers>(properties_, nullptr);
    // Both listeners are attached before initialization because the events are raised while it
    // runs; a later subscription would miss containers that had already finished.
    controllers_->WillInitializeContainer().Add([&](const std::string& key) { willInitialize.push_back(key); });
    controllers_->ContainerInitializationSucceeded().Add([&](const std::string& key) { succeeded.push_back(key); });
    controllers_->InitializeDataContainerControllers(configurations_, "Internal", "P");
    Pump();

    std::vector<std::string> order;
    for (const auto& [key, controller] : controllers_->Controllers()) order.push_back(key);
    // This is the order of initialization, not a sorted one: sorted by key, "Internal" would come
    // last. The same list has to come out of the iteration and of both events.
    const std::vector<std::string> expected{"Internal", "A", "B", "C"};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(willInitialize, expected);
    EXPECT_EQ(succeeded, expected);
    EXPECT_EQ(configurations_.size(), 3u);
    EXPECT_EQ(configurations_.front()->key, "A");
    // The profile "P" reaches the listed containers and their providers, while the Internal one
    // keeps an empty profile identifier.
    EXPECT_EQ(controllers_->GetController("Internal")->ProfileIdentifier(), "");
    EXPECT_EQ(controllers_->GetController("B")->ProfileIdentifier(), "P");
    EXPECT_EQ(controllers_->GetDataProvider("B")->ProfileIdentifier(), "P");
}

TEST_F(ControllersTest, ContainersThatDoNotLoadAutomaticallyWaitToBeAsked) {
    UseThree(R"("initializeAutomatically": false)");
    Create();
    EXPECT_FALSE(controllers_->IsContainerInitialized("A"));
    EXPECT_TRUE(controllers_->IsContainerInitialized("Internal"));
    // A container that was never initialized has a controller but no provider to hand out, so
    // callers have to expect null here.
    EXPECT_EQ(controllers_->GetDataProvider("A"), nullptr);

    // Deinitializing an idle controller that never loaded is no failure.
    Answer deinitialized;
    // There is no Pump before the check, so the answer has to arrive before the call returns.
    controllers_->DeinitializeDataContainer("A", [&](bool success) { deinitialized = {true, success, {}}; });
    EXPECT_TRUE(deinitialized.success);

    Answer initialized;
    controllers_->InitializeDataContainer("A", [&](bool success) { initialized = {true, success, {}}; });
    Pump();
    EXPECT_TRUE(initialized.success);
    EXPECT_TRUE(controllers_->IsContainerInitialized("A"));
    EXPECT_TRUE(controllers_->IsContainerAvailable("A"));
}

TEST_F(ControllersTest, ARunningInitializationRefusesAnotherByKey) {
    // Keeps A's initialization open past the Pump in Create, until AnswerInitialize completes it
    // at the end. It must be set before the set starts, or A would already be initialized when the
    // second request comes.
    Steerings::ByIdentifier()["A"].holdsInitialize = true;
    UseThree();
    Create();
    EXPECT_TRUE(controllers_->IsContainerInitializing("A"));
    std::vector<bool> answers;
    controllers_->InitializeDataContainer("A", [&](bool success) { answers.push_back(success); });
    controllers_->DeinitializeDataContainer("A", [&](bool success) { answers.push_back(success); });
    // Both requests are turned down at once through their callbacks, without waiting for the
    // running initialization. That one is undisturbed: once answered, A counts as initialized.
    EXPECT_EQ(answers, std::vector<bool>({false, false}));
    EXPECT_EQ(log_.Count("Cannot initialize data container 'A' while it's being initialized."), 1);
    EXPECT_EQ(log_.Count("Cannot deinitialize data container 'A' while it's being initialized."), 1);
    Steerings::AnswerInitialize("A", true);
    EXPECT_TRUE(controllers_->IsContainerInitialized("A"));
}

TEST_F(ControllersTest, UnknownContainerKeysAnswerWithoutTouchingAnyContainer) {
    UseThree();
    Create();
    const ProfileDefinition profile("Second", "S");
    std::vector<bool> answers;
    auto record = [&](bool success) { answers.push_back(success); };

    controllers_->InitializeDataContainer("Nope", record);
    controllers_->DeinitializeDataContainer("Nope", record);
    controllers_->CanSave("Nope", [&](const std::string& key, bool success) {
        EXPECT_EQ(key, "Nope");
        answers.push_back(success);
    });
    controllers_->ClearProfileData(profile, "Nope", record);
    controllers_->Clear("Nope", record);
    // A failed lookup still delivers a usable state object: it carries the key of the requested
    // profile and reports itself empty, so the callback can read it without a null check.
    controllers_->GetProfileState(profile, "Nope", [&](bool success, const std::shared_ptr<IProfileState>& state) {
        answers.push_back(success);
        EXPECT_EQ(state->Key(), "Second");
        EXPECT_TRUE(state->IsEmpty());
    });
    // One answer for each of the six calls above, all false. A callback that was dropped or run
    // twice would change the length of the vector and fail the comparison.
    EXPECT_EQ(answers, std::vector<bool>(6, false));
    // The one query that answers true for an unknown key; the availability and initialization
    // queries below answer false.
    EXPECT_TRUE(controllers_->IsDataFormatCorrect("Nope"));
    EXPECT_FALSE(controllers_->IsContainerAvailable("Nope"));
    EXPECT_FALSE(controllers_->IsContainerInitialized("Nope"));
    EXPECT_FALSE(controllers_->IsContainerInitializing("Nope"));
    EXPECT_EQ(controllers_->GetDataProvider("Nope"), nullptr);
    for (const char* warning : {"Cannot initialize data container 'Nope'. Container with this key not found.",
                                "Cannot deinitialize data container 'Nope'. Container with this key not found.",
                                "'DataService' clear failed. Data Container 'Nope' not found."}) {
        EXPECT_EQ(log_.Count(Engine::LogType::Warning, warning), 1) << warning;
    }
    EXPECT_EQ(log_.Count(Engine::LogType::Warning, "Data Container 'Nope' does not exist."), 2);
}

// ---- profiles ----

struct ProfileWalkCase {
    const char* name;
    std::vector<std::pair<bool, bool>> answers;  // (success, isEmpty) of A, B, C
    // The containers expected to be asked, in order. A shorter list than A, B, C shows that the
    // walk stopped early.
    std::vector<std::string> asked;
    bool success;
    bool isEmpty;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const ProfileWalkCase& test, std::ostream* os) { *os << test.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring a second ::testing::Test
// base next to the one that ControllersTest already has.
class ProfileWalkTest : public ControllersTest, public ::testing::WithParamInterface<ProfileWalkCase> {};

TEST_P(ProfileWalkTest, TheFirstContainerHoldingDataEndsTheWalk) {
    const auto& test = GetParam();
    const char* keys[] = {"A", "B", "C"};
    // The pairs are matched to the keys by position, so a case may hold at most three of them.
    for (std::size_t i = 0; i < test.answers.size(); ++i) Steerings::ByIdentifier()[keys[i]].profileEmpty = test.answers[i];
    UseThree();
    Create("S");
    // Drops what startup recorded, so that the comparison at the end sees only the questions asked
    // by this walk.
    Steerings::Calls().clear();

    Answer answer;
    bool isEmpty = false;
    controllers_->GetProfileState(ProfileDefinition("Second", "S"),
                                  [&](bool success, const std::shared_ptr<IProfileState>& state) {
                                      answer = {true, success, {}};
                                      isEmpty = state->IsEmpty();
                                      EXPECT_EQ(state->Key(), "Second");
                                  });
    EXPECT_TRUE(answer.called);
    EXPECT_EQ(answer.success, test.success);
    EXPECT_EQ(isEmpty, test.isEmpty);
    EXPECT_EQ(CallsOf("IsProfileEmpty"), test.asked);
}

// Only the second value of a pair decides whether the walk goes on; the first is passed along by
// the container that ends it. With A answering (false, true), the walk continues and the result is
// C's (true, true), so A's failure does not show. With B answering (false, false), the walk ends
// there, C is not asked and the whole answer is a failure.
INSTANTIATE_TEST_SUITE_P(
    Containers, ProfileWalkTest,
    ::testing::Values(
        ProfileWalkCase{"DataInTheFirst", {{true, false}, {true, true}, {true, true}}, {"A"}, true, false},
        ProfileWalkCase{"DataInTheSecond", {{true, true}, {true, false}, {true, true}}, {"A", "B"}, true, false},
        ProfileWalkCase{"DataInTheThird", {{true, true}, {true, true}, {true, false}}, {"A", "B", "C"}, true, false},
        ProfileWalkCase{"EmptyEverywhere", {{true, true}, {true, true}, {true, true}}, {"A", "B", "C"}, true, true},
        ProfileWalkCase{"AFailedEmptyAnswerGoesOn", {{false, true}, {true, true}, {true, true}}, {"A", "B", "C"}, true,
                        true},
        ProfileWalkCase{"AFailedAnswerWithDataEndsIt", {{true, true}, {false, false}, {true, true}}, {"A", "B"}, false,
                        false}),
    TestSupport::NameField());

TEST_F(ControllersTest, ProfileStatesAreCheckedInTurnAndTheFirstFailureEndsThem) {
    Steerings::ByIdentifier()["A"].profileEmpty = std::make_pair(true, true);
    UseThree();
    Create();
    // A missing callback is rejected by an exception even when there are no profiles to check.
    EXPECT_THROW(controllers_->CheckProfilesStatesSequential({}, {}, nullptr), Halvoran::ArgumentNullException);

    auto first = std::make_shared<ProfileDefinition>("First", "");
    auto second = std::make_shared<ProfileDefinition>("Second", "S");
    // Saved without a profile in B. Since A is steered to report empty, the walk for "First" has
    // to go on to B to find data, while "Second" with identifier "S" has none stored.
    properties_->GetProperty<int>("Game-A", 1, "B");
    SaveEverything();

    std::vector<std::string> states;
    bool success = false;
    auto collect = [&](bool ok, const ProfileStateList& list) {
        success = ok;
        states.clear();
        for (const auto& state : list) states.push_back(state->Key() + (state->IsEmpty() ? ":empty" : ":data"));
    };
    // The null entry is skipped: three entries give two states, in the order of the list.
    controllers_->CheckProfilesStatesSequential({first, nullptr, second}, {}, collect);
    EXPECT_TRUE(success);
    EXPECT_EQ(states, std::vector<std::string>({"First:data", "Second:empty"}));

    // A now fails while claiming data, which ends the walk of the first profile with a failure.
    // The list then comes back empty, without partial results. Since success is still true from
    // the previous call, the false value proves that collect ran again.
    Steerings::ByIdentifier()["A"].profileEmpty = std::make_pair(false, false);
    controllers_->CheckProfilesStatesSequential({first, second}, {}, collect);
    EXPECT_FALSE(success);
    EXPECT_TRUE(states.empty());
}

TEST_F(ControllersTest, ClearingAProfileWalksTheContainersUntilTheFirstFailure) {
    UseThree();
    Create("S");
    properties_->GetProperty<int>("Game-A", 1, "A");
    properties_->GetProperty<int>("Game-C", 3, "C");
    SaveEverything();
    // Makes sure the key exists beforehand; otherwise its absence after the clear would prove
    // nothing. Stored keys of a profile start with its identifier and "#", here "S#".
    ASSERT_TRUE(HasPref("S#dict_formatter_meta_A"));

    Answer answer;
    controllers_->ClearProfileData(ProfileDefinition("Second", "S"), [&](bool success) { answer = {true, success, {}}; });
    EXPECT_TRUE(answer.success);
    EXPECT_FALSE(HasPref("S#dict_formatter_meta_A"));
    EXPECT_FALSE(HasPref("S#chunk_C_0"));
}

// ---- clearing and deleting ----

TEST_F(ControllersTest, ClearAllAsksEveryContainerAtOnceAndFailsWhenOneFails) {
    // A set without any controllers still calls back, and it answers false rather than treating
    // nothing to clear as a success.
    Answer none;
    DataContainerControllers empty(properties_, nullptr);
    empty.ClearAll([&](bool success) { none = {true, success, {}}; });
    EXPECT_TRUE(none.called);
    EXPECT_FALSE(none.success);

    Steerings::ByIdentifier()["B"].deletesAll = false;
    UseThree();
    Create();
    properties_->GetProperty<int>("Game-A", 1, "A");
    properties_->GetProperty<int>("Game-C", 3, "C");
    SaveEverything();

    Answer answer;
    controllers_->ClearAll([&](bool success) { answer = {true, success, {}}; });
    Pump();
    EXPECT_TRUE(answer.called);
    EXPECT_FALSE(answer.success);
    // C is asked although B before it fails, unlike the profile walk, which ends early. The
    // combined answer is false, yet the stored data of A and C is gone.
    EXPECT_EQ(CallsOf("DeleteAll"), std::vector<std::string>({"A", "B", "C"}));
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "Failed to delete properties in 'B'"), 1);
    EXPECT_FALSE(HasPref("chunk_A_0"));
    EXPECT_FALSE(HasPref("chunk_C_0"));
    EXPECT_FALSE(properties_->ContainsPropertyKey("Game-A"));
}

TEST_F(ControllersTest, DeletingRecordsOfSeveralContainersGoesGroupByGroupAndStopsAtTheFirstFailure) {
    UseThree();
    Create();
    properties_->GetProperty<int>("Game-A1", 1, "A");
    properties_->GetProperty<int>("Game-B1", 2, "B");
    properties_->GetProperty<int>("Game-A2", 3, "A");
    SaveEverything();
    const auto a1 = properties_->GetPropertyData("Game-A1");
    const auto b1 = properties_->GetPropertyData("Game-B1");
    const auto a2 = properties_->GetPropertyData("Game-A2");

    // A record of A that was never stored makes A's group fail; B is left alone.
    properties_->GetProperty<int>("Game-A3", 4, "A");
    const auto unstored = properties_->GetPropertyData("Game-A3");
    // Forgets the calls made so far, so that an empty SaveAll list below means that the failed
    // deletion saved nothing.
    Steerings::Calls().clear();
    Answer failed;
    // Records are grouped by container in the order in which the containers first appear: A with
    // a1 and the unstored record, then B with b1. A's group fails, so B's is not started and its
    // stored value stays 2.
    controllers_->DeleteProperties({a1, b1, unstored}, true, [&](bool success) { failed = {true, success, {}}; });
    Pump();
    EXPECT_FALSE(failed.success);
    EXPECT_TRUE(CallsOf("SaveAll").empty());
    EXPECT_TRUE(properties_->ContainsPropertyKey("Game-B1"));
    EXPECT_EQ(StoredValue<int>(Stored(CurrentString, "B"), "Game-B1"), 2);

    Answer deleted;
    controllers_->DeleteProperties({b1, a1, a2}, true, [&](bool success) { deleted = {true, success, {}}; });
    Pump();
    EXPECT_TRUE(deleted.success);
    // Three records but only two saves, one per group. B comes first because b1 heads the list,
    // and a1 and a2 share A's save.
    EXPECT_EQ(CallsOf("SaveAll"), std::vector<std::string>({"B", "A"}));
    EXPECT_FALSE(properties_->ContainsPropertyKey("Game-A1"));
    EXPECT_FALSE(properties_->ContainsPropertyKey("Game-B1"));
    EXPECT_TRUE(properties_->ContainsPropertyKey("Game-A3"));

    // A record of a container without controller fails before anything is deleted.
    properties_->GetProperty<int>("Game-Nowhere", 5, "Nowhere");
    Answer refused;
    // The first record belongs to a known container, but the second has no controller. The whole
    // request is refused up front, so Game-A3 is still present afterwards.
    controllers_->DeleteProperties({unstored, properties_->GetPropertyData("Game-Nowhere")}, true,
                                   [&](bool success) { refused = {true, success, {}}; });
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(log_.Count(Engine::LogType::Warning,
                         "Unable to remove all properties. Trying to remove properties from non existing containers."),
              1);
    EXPECT_TRUE(properties_->ContainsPropertyKey("Game-A3"));

    Answer single;
    controllers_->DeleteProperty(properties_->GetPropertyData("Game-Nowhere"), true,
                                 [&](bool success) { single = {true, success, {}}; });
    EXPECT_TRUE(single.called);
    EXPECT_FALSE(single.success);
}

TEST_F(ControllersTest, TearingDownDetachesAndDeinitializesButKeepsTheControllers) {
    UseThree();
    int succeeded = 0;
    controllers_ = std::make_unique<DataContainerControllers>(properties_, nullptr);
    controllers_->ContainerInitializationSucceeded().Add([&](const std::string&) { ++succeeded; });
    controllers_->InitializeDataContainerControllers(configurations_, "Internal", "");
    Pump();
    // Internal, A, B and C have each reported once.
    ASSERT_EQ(succeeded, 4);
    // Held so that the old controller can be compared with its successor and driven directly after
    // its key has been taken over.
    const auto a = controllers_->GetController("A");

    controllers_->DeinitializeDataContainerControllers();
    EXPECT_EQ(controllers_->Controllers().Count(), 4u);
    EXPECT_FALSE(controllers_->IsContainerInitialized("A"));
    Answer again;
    controllers_->InitializeDataContainer("A", [&](bool success) { again = {true, success, {}}; });
    EXPECT_TRUE(again.success);
    // The container itself initializes again, but the set no longer listens to it after the
    // teardown, so the count stays at 4.
    EXPECT_EQ(succeeded, 4);

    // A new start replaces the controllers by key.
    Use({ContainerJson("A", "A", {SteeredString})});
    controllers_->InitializeDataContainerControllers(configurations_, "Internal", "");
    EXPECT_NE(controllers_->GetController("A"), a);
    // The new start covers only Internal and A, which replace their old entries; B and C remain
    // from before, so the count is still four. The two new successes raise the event count from 4
    // to 6, which also shows that the test's own listener outlived the teardown.
    EXPECT_EQ(controllers_->Controllers().Count(), 4u);
    EXPECT_EQ(succeeded, 6);
    // The replaced controller no longer reaches the set.
    a->Deinitialize();
    a->Initialize(nullptr);
    EXPECT_EQ(succeeded, 6);
}

}  // namespace
