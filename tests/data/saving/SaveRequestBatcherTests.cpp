#include "data/saving/SaveRequestBatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SavingTestSupport.h"
#include "data/saving/TaskSaveRequestBatcher.h"
#include "support/CaseNames.h"

using namespace SavingTests;

namespace {

// Both batchers must behave alike; only the facility of the wait differs.
class SaveRequestBatcherTest : public SavingFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void StartBatching(const std::vector<std::string>& more = {}) {
        std::vector<std::string> containers{Container("A", Mode(ManualOnly, true))};
        containers.insert(containers.end(), more.begin(), more.end());
        Start(containers, GetParam());
        ASSERT_TRUE(saver_->Batcher());
    }
};

TEST_P(SaveRequestBatcherTest, ABurstWithinTheBatchDurationBecomesOneSaveWithCallbacksInOrder) {
    StartBatching();
    std::vector<std::string> answers;
    saver_->SaveContainer("A", false, Answers(answers, "1"));
    RunFrames(1);
    saver_->SaveContainer("A", false, nullptr);
    saver_->SaveContainer("A", false, Answers(answers, "3"));
    EXPECT_TRUE(Journal("will").empty()) << "a batching container waits";
    RunFrames(5);
    EXPECT_EQ(Journal("will"), std::vector<std::string>{"A"});
    EXPECT_EQ(answers, (std::vector<std::string>{"1:A=true", "3:A=true"}));
    RunFrames(10);
    EXPECT_EQ(Journal("will").size(), 1u);
}

TEST_P(SaveRequestBatcherTest, APropertyQueuedBesideItsContainerIsCoveredByTheContainerSave) {
    StartBatching();
    IntProperty("a", 1, "A");
    std::vector<std::string> answers;
    saver_->SaveContainer("A", false, Answers(answers, "container"));
    saver_->SaveProperty("a", false, Answers(answers, "property"));
    HeldSaves::Get().succeeds = false;
    RunFrames(5);
    EXPECT_EQ(Journal("will"), std::vector<std::string>{"A"});
    EXPECT_TRUE(Journal("willProperty").empty());
    EXPECT_EQ(answers, (std::vector<std::string>{"property:a=false", "container:A=false"}));
}

TEST_P(SaveRequestBatcherTest, AnImmediateRequestCancelsTheTimedBatchAndSavesOnce) {
    StartBatching();
    std::vector<std::string> answers;
    saver_->SaveContainer("A", false, Answers(answers, "batched"));
    saver_->SaveContainer("A", true, Answers(answers, "immediate"));
    EXPECT_EQ(Journal("will"), std::vector<std::string>{"A"});
    EXPECT_EQ(answers, (std::vector<std::string>{"batched:A=true", "immediate:A=true"}));
    if (std::string(GetParam()) == "TaskSaveRequestBatcher") {
        EXPECT_EQ(log_.Count("The batching task cancellation exception occured: '"), 1);
    }
    RunFrames(10);
    EXPECT_EQ(Journal("will").size(), 1u) << "the cancelled wait saved again";
    EXPECT_FALSE(saver_->Batcher()->GetBatchInfo("A")->isBatchInProgress);
}

TEST_P(SaveRequestBatcherTest, DeinitializationSavesEachPendingPropertyOnceAndCallsEachCallbackOnce) {
    StartBatching({Container("B", Mode(ManualOnly, true))});
    IntProperty("a1", 1, "A");
    IntProperty("a2", 2, "A");
    IntProperty("b1", 3, "B");
    std::vector<std::string> answers;
    saver_->SaveProperty("a1", false, Answers(answers, "first"));
    saver_->SaveProperty("a2", false, Answers(answers, "second"));
    saver_->SaveProperty("a1", false, Answers(answers, "again"));
    saver_->SaveProperty("b1", false, Answers(answers, "other"));
    EXPECT_EQ(saver_->Batcher()->PendingPropertyRequestCount(), 3u);
    saver_->Deinitialize();
    EXPECT_EQ(Journal("willProperty"), (std::vector<std::string>{"a1", "a2", "b1"}));
    EXPECT_EQ(Journal("savedProperty"), (std::vector<std::string>{"a1", "a2", "b1"}));
    EXPECT_EQ(answers, (std::vector<std::string>{"first:a1=true", "again:a1=true", "second:a2=true", "other:b1=true"}));
    EXPECT_EQ(saver_->Batcher()->PendingPropertyRequestCount(), 0u);
    RunFrames(10);
    EXPECT_EQ(Journal("willProperty").size(), 3u) << "an expired wait saved again";
    EXPECT_EQ(StoredInt("A", "a2"), 2);
}

TEST_P(SaveRequestBatcherTest, RequestsForAContainerWithoutBatchingWaitOnlyForTheSaveInFlight) {
    StartBatching({Container("Plain", Mode(ManualOnly))});
    IntProperty("p", 1, "Plain");
    HeldSaves::Get().holding = true;
    std::vector<std::string> answers;
    saver_->SaveContainer("Plain", false, Answers(answers, "first"));
    saver_->SaveProperty("p", false, Answers(answers, "property"));
    RunFrames(10);
    EXPECT_EQ(HeldSaves::Get().held.size(), 1u) << "without batching no timed wait runs the queue";
    HeldSaves::Release();
    ASSERT_EQ(HeldSaves::Get().held.size(), 1u);
    HeldSaves::Release();
    EXPECT_EQ(answers, (std::vector<std::string>{"first:Plain=true", "property:p=true"}));
}

TEST_P(SaveRequestBatcherTest, AWaitThatIsOverAtOnceStillSavesTheRequestThatStartedIt) {
    Start({Container("A", Mode(ManualOnly, true) + ", \"saveBatchingDuration\": 0")}, GetParam());
    ASSERT_TRUE(saver_->Batcher());
    std::vector<std::string> answers;
    saver_->SaveContainer("A", false, Answers(answers, "first"));
    RunFrames(5);
    EXPECT_EQ(answers, (std::vector<std::string>{"first:A=true"}));
}

INSTANTIATE_TEST_SUITE_P(Batchers, SaveRequestBatcherTest,
                         ::testing::Values("TaskSaveRequestBatcher", "FrameRoutineSaveRequestBatcher"),
                         TestSupport::ParamText());

TEST(TaskSaveRequestBatcherDelay, TheDelayIsTheDurationInWholeMilliseconds) {
    struct Case {
        float seconds;
        int milliseconds;
    };
    for (const auto& c : {Case{0.0333f, 33}, Case{1.5f, 1500}, Case{0.0009f, 0}, Case{-1.0f, 0}}) {
        EXPECT_EQ(TaskSaveRequestBatcher::DelayMilliseconds(c.seconds), c.milliseconds) << c.seconds;
    }
}

}  // namespace
