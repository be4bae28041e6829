/*
 * Checks when a save request starts at once, waits or is refused, and that its caller gets one
 * answer with the right result. Many tests set HeldSaves to holding, which keeps saves in flight
 * until Release answers them, so the state between start and answer can be inspected. HeldSaves is
 * shared through a static accessor, and the tests that rebuild the controllers while holding reset
 * it after a round. Requests carry a flag: with true they start immediately, with false they may
 * wait for a batch or for a save already in flight.
 */
#include "data/saving/DataSaveController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SavingTestSupport.h"

using namespace SavingTests;

namespace {

class DataSaveControllerTest : public SavingFixture {};

TEST_F(DataSaveControllerTest, BatchConditionFollowsBatchingAndSavesInFlight) {
    struct Case {
        const char* name;
        bool batching;
        // What is in flight in container "A" while the condition is asked.
        enum { Nothing, ContainerSave, PropertySave } inFlight;
        // The expected answers of the two CheckBatchSaveCondition overloads: this one for the
        // whole container, the next for a single property in it.
        bool containerForm;
        bool propertyForm;
    };
    const Case cases[] = {
        {"idle", false, Case::Nothing, false, false},
        {"batching", true, Case::Nothing, true, true},
        {"container saving", false, Case::ContainerSave, true, true},
        {"property saving", false, Case::PropertySave, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        journal_.clear();
        Start({Container("A", Mode(ManualOnly, c.batching)), Container("B", Mode(ManualOnly))});
        auto a = IntProperty("a", 1, "A");
        auto b = IntProperty("b", 1, "B");
        HeldSaves::Get().holding = true;
        // A save of either kind in flight is enough to hold back both forms, so a property save
        // also delays a save of the whole container.
        if (c.inFlight == Case::ContainerSave) saver_->SaveContainerExplicit(controllers_->GetController("A"), true, nullptr);
        if (c.inFlight == Case::PropertySave) saver_->SavePropertiesExplicit({properties_->GetPropertyData("a")}, true, nullptr);

        const auto& controllerA = *controllers_->GetController("A");
        const auto& controllerB = *controllers_->GetController("B");
        EXPECT_EQ(saver_->CheckBatchSaveCondition(controllerA), c.containerForm);
        EXPECT_EQ(saver_->CheckBatchSaveCondition(*properties_->GetPropertyData("a"), controllerA), c.propertyForm);
        // Another container is never held up by A.
        EXPECT_FALSE(saver_->CheckBatchSaveCondition(*properties_->GetPropertyData("b"), controllerB));
        // A container save holds the property back without marking the property itself as being
        // saved; only the property save does that.
        EXPECT_EQ(saver_->IsSavingProperty(*properties_->GetPropertyData("a")), c.inFlight == Case::PropertySave);

        while (!HeldSaves::Get().held.empty()) HeldSaves::Release();
        // The batching container is left out because its configuration keeps the condition true
        // even when nothing is in flight.
        EXPECT_FALSE(saver_->CheckBatchSaveCondition(controllerA) && !c.batching) << "still marked after the save reported";
        // The saver is dropped before the controllers, and HeldSaves is reset last so that holding
        // does not carry over into the next round's Start.
        saver_.reset();
        controllers_.reset();
        HeldSaves::Reset();
    }
}

TEST_F(DataSaveControllerTest, SaveAllReportsOnceWithTheAndOfAllContainersAndSkipsTheInternalOne) {
    struct Case {
        const char* name;
        bool failing;
    };
    for (const auto& c : {Case{"all succeed", false}, Case{"one fails", true}}) {
        SCOPED_TRACE(c.name);
        journal_.clear();
        Start({Container("A", Mode(Minimal)), Container("B", Mode(Minimal)), Container("C", Mode(Minimal))});
        IntProperty("a", 1, "A");
        IntProperty("b", 1, "B");
        HeldSaves::Get().holding = true;
        std::vector<bool> answers;
        saver_->SaveAll(false, [&](bool success) { answers.push_back(success); });
        // All three saves start before any of them answers, so a failure cannot keep another
        // container from being saved.
        ASSERT_EQ(HeldSaves::Get().held.size(), 3u);
        // Release takes an index into the held saves, and an answered save leaves the list. Index
        // 0 is therefore a different save in each of the three calls, and in the failing case the
        // second one fails.
        HeldSaves::Release(0, true);
        HeldSaves::Release(0, !c.failing);
        EXPECT_TRUE(answers.empty()) << "reported before the last container";
        HeldSaves::Release(0, true);
        EXPECT_EQ(answers, std::vector<bool>{!c.failing});
        EXPECT_EQ(Journal("will"), (std::vector<std::string>{"A", "B", "C"}));
        EXPECT_EQ(Journal("failed").size(), c.failing ? 1u : 0u);
        saver_.reset();
        controllers_.reset();
        HeldSaves::Reset();
    }
}

// With no container to wait for, the combined result is true, and it arrives without any frame
// having to run.
TEST_F(DataSaveControllerTest, SaveAllWithOnlyTheInternalContainerReportsTrueAtOnce) {
    Start({});
    std::vector<bool> answers;
    saver_->SaveAll(true, [&](bool success) { answers.push_back(success); });
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(Journal("will").empty());
}

TEST_F(DataSaveControllerTest, SaveAllWaitsForABatchedContainerAndReportsOnce) {
    Start({Container("A", Mode(Minimal)), Container("Batched", Mode(Minimal, true))});
    std::vector<bool> answers;
    saver_->SaveAll(false, [&](bool success) { answers.push_back(success); });
    EXPECT_EQ(Journal("will"), std::vector<std::string>{"A"});
    EXPECT_TRUE(answers.empty()) << "the batched container has not saved yet";
    // The batched container is saved only when frames pass. The five further frames below show
    // that no second answer follows.
    RunFrames(5);
    EXPECT_EQ(Journal("will"), (std::vector<std::string>{"A", "Batched"}));
    EXPECT_EQ(answers, std::vector<bool>{true});
    RunFrames(5);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(DataSaveControllerTest, ASecondSaveDuringASaveInFlightWaitsAndGetsItsOwnResult) {
    Start({Container("A", Mode(ManualOnly))});
    IntProperty("a", 1, "A");
    HeldSaves::Get().holding = true;
    std::vector<std::string> answers;
    saver_->SaveContainer("A", false, Answers(answers, "first"));
    saver_->SaveContainer("A", false, Answers(answers, "second"));
    ASSERT_EQ(HeldSaves::Get().held.size(), 1u) << "the second save must wait for the first";

    HeldSaves::Release(0, true);
    EXPECT_EQ(answers, std::vector<std::string>{"first:A=true"});
    ASSERT_EQ(HeldSaves::Get().held.size(), 1u) << "the first's completion starts the second";
    // The second save fails after the first succeeded: a waiting request gets the result of its
    // own save, not that of the one it waited for.
    HeldSaves::Release(0, false);
    EXPECT_EQ(answers, (std::vector<std::string>{"first:A=true", "second:A=false"}));
    EXPECT_EQ(Journal("error"), std::vector<std::string>{"DataService failed to save data container 'A' with error:\nSave failed becase of provider error.."});
}

TEST_F(DataSaveControllerTest, RequestsThatCannotBeServedReportFailureWithTheirMessage) {
    Start({Container("A", Mode(ManualOnly))});
    properties_->GetTemporaryProperty<int>("temporary", 1);
    struct Case {
        const char* name;
        std::function<void(DataSaveController::KeyCallback)> request;
        // The answer has to carry the requested key even when nothing of that name exists.
        std::string key;
        std::string message;
    };
    const Case cases[] = {
        {"unknown container", [this](auto callback) { saver_->SaveContainer("Nope", true, callback); }, "Nope",
         "Unknown Data Container 'Nope'"},
        {"unknown property", [this](auto callback) { saver_->SaveProperty("missing", true, callback); }, "missing",
         "Property 'missing' not found."},
        {"temporary property", [this](auto callback) { saver_->SaveProperty("temporary", true, callback); }, "temporary",
         "Property 'temporary' is a temporary property and as such cannot be saved."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> answers;
        c.request(Answers(answers, "r"));
        EXPECT_EQ(answers, std::vector<std::string>{"r:" + c.key + "=false"});
        EXPECT_EQ(log_.Count(c.message), 1);
    }
    EXPECT_TRUE(Journal("will").empty());
    EXPECT_TRUE(Journal("willProperty").empty());
}

TEST_F(DataSaveControllerTest, MovedPropertiesSaveTheDestinationFirstAndClearTheList) {
    Start({Container("A", Mode(ManualOnly)), Container("B", Mode(ManualOnly))});
    IntProperty("p", 7, "A");
    properties_->MoveProperties("A", "B");
    ASSERT_EQ(properties_->MovedProperties().size(), 1u);
    std::vector<std::string> answers;
    // The request names only "A", but the value 7 has moved to "B". "B" is saved first so that the
    // value is stored in its new place before "A" is stored without it. The answer still names
    // just "A".
    saver_->SaveContainer("A", true, Answers(answers, "save"));
    EXPECT_EQ(Journal("will"), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(answers, std::vector<std::string>{"save:A=true"});
    EXPECT_TRUE(properties_->MovedProperties().empty());
    EXPECT_EQ(StoredInt("B", "p"), 7);
    EXPECT_FALSE(saver_->IsSavingContainer("A") || saver_->IsSavingContainer("B"));
}

TEST_F(DataSaveControllerTest, AFailedMovedSaveKeepsTheListAndSavesNothingFurther) {
    Start({Container("A", Mode(ManualOnly)), Container("B", Mode(ManualOnly))});
    IntProperty("p", 7, "A");
    properties_->MoveProperties("A", "B");
    HeldSaves::Get().canSave = false;
    std::vector<std::string> answers;
    // A request for a moved property takes the same route as one for a container: the retry below
    // shows up in the journal as container saves of "B" and then "A".
    saver_->SaveProperty("p", true, Answers(answers, "save"));
    EXPECT_TRUE(Journal("will").empty()) << "B cannot save, so A must not lose the value either";
    EXPECT_EQ(answers, std::vector<std::string>{"save:p=false"});
    EXPECT_EQ(Journal("failedProperty"), std::vector<std::string>{"p"});
    // The list is kept after the failure, because the retry needs it to know that the destination
    // still has to be saved.
    EXPECT_EQ(properties_->MovedProperties().size(), 1u);

    HeldSaves::Get().canSave = true;
    answers.clear();
    saver_->SaveProperty("p", true, Answers(answers, "retry"));
    EXPECT_EQ(answers, std::vector<std::string>{"retry:p=true"});
    EXPECT_EQ(Journal("will"), (std::vector<std::string>{"B", "A"}));
    EXPECT_TRUE(properties_->MovedProperties().empty());
}

TEST_F(DataSaveControllerTest, SaveAllReportsOnceWhenTheMovedSaveFailsAfterABatchedContainerWasQueued) {
    Start({Container("A", Mode(ManualOnly)), Container("B", Mode(ManualOnly)), Container("Batched", Mode(Minimal, true))});
    IntProperty("p", 7, "A");
    properties_->MoveProperties("A", "B");
    HeldSaves::Get().canSave = false;
    std::vector<bool> answers;
    saver_->SaveAll(false, [&](bool success) { answers.push_back(success); });
    // The failed move is already known at this point, but the answer has to wait for the container
    // in the queue; answering now would lead to a second answer later.
    EXPECT_TRUE(answers.empty()) << "the batched container has not answered yet";
    RunFrames(5);
    EXPECT_EQ(Journal("will"), std::vector<std::string>{"Batched"});
    // The failure is remembered until the last container is done, so the batched save cannot turn
    // the result back to true.
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(properties_->MovedProperties().size(), 1u);
}

TEST_F(DataSaveControllerTest, SavePropertiesOfTwoContainersReportsOnceAfterBothGroups) {
    Start({Container("A", Mode(ManualOnly)), Container("B", Mode(ManualOnly))});
    IntProperty("a1", 1, "A");
    IntProperty("b1", 2, "B");
    IntProperty("a2", 3, "A");
    HeldSaves::Get().holding = true;
    std::vector<bool> answers;
    // The properties are grouped by container, whatever their order in the request: "a1" and "a2"
    // form one save in "A", "b1" another in "B". That is why three properties give two held saves.
    saver_->SavePropertiesExplicit(
        {properties_->GetPropertyData("a1"), properties_->GetPropertyData("b1"), properties_->GetPropertyData("a2")}, true,
        [&](bool success) { answers.push_back(success); });
    EXPECT_EQ(log_.Count("Saving '2' properties in container 'A'"), 1);
    EXPECT_EQ(log_.Count("Saving '1' property in container 'B'"), 1);
    EXPECT_TRUE(saver_->IsSavingPropertyInContainer("A"));
    ASSERT_EQ(HeldSaves::Get().held.size(), 2u);
    HeldSaves::Release(0, false);
    EXPECT_TRUE(answers.empty());
    HeldSaves::Release(0, true);
    EXPECT_EQ(answers, std::vector<bool>{false});
    // The one failed save of "A" is reported for both of its properties, while "b1" is reported as
    // saved.
    EXPECT_EQ(Journal("failedProperty"), (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ(Journal("savedProperty"), std::vector<std::string>{"b1"});
    // A failed save clears the mark too; otherwise later requests for "A" would go on waiting.
    EXPECT_FALSE(saver_->IsSavingPropertyInContainer("A"));
}

// A second container save waits for the first, but a single property save leaves no mark to wait
// for, so both of these are in flight together.
TEST_F(DataSaveControllerTest, SingleExplicitPropertySavesAreNotMarkedSoTwoStartAtOnce) {
    Start({Container("A", Mode(Aggresive))});
    IntProperty("a", 1, "A");
    HeldSaves::Get().holding = true;
    saver_->SaveProperty("a", false, nullptr);
    saver_->SaveProperty("a", false, nullptr);
    EXPECT_EQ(HeldSaves::Get().held.size(), 2u);
}

// The status is a count, not a flag. Two overlapping saves take it to 1 and 2, and their answers
// to 1 and 0, with the new number logged in each line.
TEST_F(DataSaveControllerTest, TheStatusLineShowsTheCountAfterTheChange) {
    Start({Container("A", Mode(ManualOnly))});
    HeldSaves::Get().holding = true;
    saver_->SaveContainerExplicit(controllers_->GetController("A"), true, nullptr);
    saver_->SaveContainerExplicit(controllers_->GetController("A"), true, nullptr);
    HeldSaves::Release();
    HeldSaves::Release();
    EXPECT_EQ(log_.Count("Set save status of 'A' to 'True'. Total '1'."), 1);
    EXPECT_EQ(log_.Count("Set save status of 'A' to 'True'. Total '2'."), 1);
    EXPECT_EQ(log_.Count("Set save status of 'A' to 'False'. Total '1'."), 1);
    EXPECT_EQ(log_.Count("Set save status of 'A' to 'False'. Total '0'."), 1);
}

TEST_F(DataSaveControllerTest, ABatcherNameThatGivesNoBatcherGoesToTheErrorPolicyAndBatchedRequestsAreRefused) {
    struct Case {
        const char* name;
        std::string message;
    };
    // Two different failures: the first name is not found at all, while the second names an
    // existing class that yields no batcher.
    const Case cases[] = {
        {"Tests.NoSuchBatcher", "Could not find type 'Tests.NoSuchBatcher'."},
        {"Halvoran.Data.DataSaveController",
         "Could not create instance of save request batcher of type 'Halvoran.Data.DataSaveController'."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so that the expected single error belongs to this round.
        errors_.reported.clear();
        Start({Container("Batched", Mode(Minimal, true)), Container("Plain", Mode(Minimal))}, c.name);
        EXPECT_FALSE(saver_->Batcher());
        ASSERT_EQ(errors_.reported.size(), 1u);
        EXPECT_NE(errors_.reported[0].find(c.message), std::string::npos) << errors_.reported[0];
        std::vector<std::string> answers;
        // Both requests may wait, but only this container needs the batcher. It is refused with an
        // answer instead of staying queued, and "Plain" is saved as usual.
        saver_->SaveContainer("Batched", false, Answers(answers, "batched"));
        saver_->SaveContainer("Plain", false, Answers(answers, "plain"));
        EXPECT_EQ(answers, (std::vector<std::string>{"batched:Batched=false", "plain:Plain=true"}));
        saver_.reset();
        controllers_.reset();
    }
}

// An immediate save must not race a save of the same container in flight: whichever answers
// last would decide what is stored.
TEST_F(DataSaveControllerTest, AnImmediateSaveDuringASaveInFlightStartsAtOnceAndTheNewerDataIsStored) {
    Start({Container("A", Mode(ManualOnly))});
    auto value = IntProperty("a", 1, "A");
    HeldSaves::Get().holding = true;
    std::vector<std::string> answers;
    // This save is started while the value is still 1, so the two saves in flight carry different
    // data.
    saver_->SaveContainer("A", false, Answers(answers, "old"));
    value->SetValue(2);
    saver_->SaveContainer("A", true, Answers(answers, "new"));
    ASSERT_EQ(HeldSaves::Get().held.size(), 2u) << "an immediate save never waits for one in flight";
    EXPECT_EQ(log_.Count("Set save status of 'A' to 'True'. Total '2'."), 1);

    // The saves answer in the order in which they started, so the newer one comes last and 2 is
    // what remains stored.
    HeldSaves::Release(0, true);
    HeldSaves::Release(0, true);
    EXPECT_EQ(answers, (std::vector<std::string>{"old:A=true", "new:A=true"}));
    EXPECT_EQ(StoredInt("A", "a"), 2);
}

TEST_F(DataSaveControllerTest, RequestsMadeDuringAMovedPropertiesSaveAreServedWhenItEnds) {
    Start({Container("A", Mode(ManualOnly)), Container("B", Mode(ManualOnly))});
    IntProperty("p", 7, "A");
    // Gives "B" a property that did not move, so that it can be requested separately during the
    // move.
    IntProperty("q", 1, "B");
    properties_->MoveProperties("A", "B");
    HeldSaves::Get().holding = true;
    std::vector<std::string> answers;
    saver_->SaveContainer("A", true, Answers(answers, "move"));
    ASSERT_EQ(HeldSaves::Get().held.size(), 1u) << "the destination first";
    HeldSaves::Release(0);
    ASSERT_EQ(HeldSaves::Get().held.size(), 1u) << "then the source";
    // Neither request is immediate, so both may wait while the save of the source is in flight.
    saver_->SaveContainer("B", false, Answers(answers, "later"));
    saver_->SaveProperty("q", false, Answers(answers, "prop"));
    // Lifted before the last release, so that the waiting requests can finish during the frames
    // below instead of being held in turn.
    HeldSaves::Get().holding = false;
    HeldSaves::Release(0);
    RunFrames(50);
    // The move answers first, since the other two wait for it, and the property is answered before
    // the container although it was requested after it.
    EXPECT_EQ(answers, (std::vector<std::string>{"move:A=true", "prop:q=true", "later:B=true"}));
}

}  // namespace
