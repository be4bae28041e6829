/*
 * Checks how progress values add up in a tree of CumulativeProgress objects, and how
 * OperationsProgressTracker grows such a tree from register and unregister calls. A sub-progress
 * contributes its value times its magnitude to its parent, and finishing it replaces that share
 * with the whole magnitude. The tracker hangs a new operation under the deepest running one, with
 * a magnitude that is set beforehand and used up by one read. Refused, clamped and forgotten
 * values are observed through the captured log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/progress/CumulativeProgress.h"
#include "framework/progress/OperationsProgressTracker.h"
#include "tests/support/LogCapture.h"

using Halvoran::States::CumulativeProgress;
using Halvoran::States::OperationsProgressTracker;

namespace {

TEST(CumulativeProgressTest, NestedSubprogressesAddUpByTheirMagnitudes) {
    auto root = std::make_shared<CumulativeProgress>();
    std::vector<float> reported;
    root->ChangedTo().Add([&](float value) { reported.push_back(value); });

    root->SetProgress(0.2f);
    auto child = root->StartSubprogress(0.5f);
    child->SetProgress(0.5f);  // root: 0.2 + 0.5 * 0.5
    EXPECT_FLOAT_EQ(root->Progress(), 0.45f);
    auto grandchild = child->StartSubprogress(0.5f);
    grandchild->SetProgress(0.5f);  // child: 0.5 + 0.25 -> root: 0.2 + 0.375
    EXPECT_FLOAT_EQ(root->Progress(), 0.575f);
    EXPECT_EQ(root->DeepestSubprogress(), grandchild);
    EXPECT_EQ(grandchild->ParentProgress(), child);

    // Finishing credits the full magnitude, whatever the sub-progress reached.
    child->FinishSubprogress();
    // Finishing the grandchild brings child to 0.5 + 0.5 = 1.0, so root reads 0.2 + 0.5 * 1.0.
    EXPECT_FLOAT_EQ(root->Progress(), 0.7f);
    root->FinishSubprogress();
    // The child had already reached 1.0, so crediting its full magnitude of 0.5 does not move the
    // root.
    EXPECT_FLOAT_EQ(root->Progress(), 0.7f);
    EXPECT_EQ(root->Subprogress(), nullptr);

    ASSERT_FALSE(reported.empty());
    EXPECT_FLOAT_EQ(reported.front(), 0.2f);
    EXPECT_FLOAT_EQ(reported.back(), 0.7f);
}

TEST(CumulativeProgressTest, OwnProgressIsRefusedWhileASubprogressRuns) {
    TestSupport::LogCapture log;
    auto root = std::make_shared<CumulativeProgress>();
    auto child = root->StartSubprogress(0.4f);
    root->SetProgress(0.9f);
    EXPECT_EQ(log.Count("Cannot increase progress while subprogress is active."), 1);
    EXPECT_FLOAT_EQ(root->Progress(), 0.0f);
}

TEST(CumulativeProgressTest, OutOfRangeValuesAreClampedWithAWarning) {
    struct Case {
        float value;
        float expected;
        const char* warning;
    };
    const Case cases[] = {
        {-0.5f, 0.0f, "Progress cannot be less than 0.0 or more than 1.0. Passed progress: -0.5"},
        {1.5f, 1.0f, "Progress cannot be less than 0.0 or more than 1.0. Passed progress: 1.5"},
    };
    for (const auto& c : cases) {
        TestSupport::LogCapture log;
        auto progress = std::make_shared<CumulativeProgress>();
        // Starting from 0.5 tells clamping from ignoring: a dropped 1.5 would leave 0.5, a clamped
        // one gives 1.0.
        progress->SetProgress(0.5f);
        progress->SetProgress(c.value);
        EXPECT_FLOAT_EQ(progress->Progress(), c.expected) << c.value;
        EXPECT_EQ(log.Count(c.warning), 1) << c.value;
    }

    TestSupport::LogCapture log;
    auto progress = std::make_shared<CumulativeProgress>();
    auto child = progress->StartSubprogress(2.0f);
    EXPECT_EQ(log.Count("Subprogress magnitude inside cumulative progress requires value between 0.0 and 1.0. "
                        "Passed value: 2"),
              1);
    // The magnitude of 2 must count as 1, so the finished child brings the parent to 1.0 and not
    // to 2.0.
    child->SetProgress(1.0f);
    EXPECT_FLOAT_EQ(progress->Progress(), 1.0f);
}

TEST(CumulativeProgressTest, CompletedOnceTheOwnProgressReachesOneAndEqualValuesAreNotReported) {
    auto progress = std::make_shared<CumulativeProgress>();
    int completed = 0;
    int changed = 0;
    progress->Completed().Add([&] { ++completed; });
    progress->Changed().Add([&] { ++changed; });
    progress->SetProgress(0.5f);
    // Near 0.5 neighbouring floats are about 3e-8 to 6e-8 apart, so adding 1e-9 gives 0.5 again
    // and no second change may be reported.
    progress->SetProgress(0.5f + 1e-9f);
    EXPECT_EQ(changed, 1);
    auto child = progress->StartSubprogress(0.5f);
    child->SetProgress(1.0f);  // the child completes, the parent's own value is still 0.5
    EXPECT_EQ(completed, 0);
    // Finishing moves the child's 0.5 into the parent's own value: 0.5 + 0.5 = 1.0, which is what
    // fires Completed.
    progress->FinishSubprogress();
    EXPECT_EQ(completed, 1);
}

TEST(OperationsProgressTrackerTest, LaterRegistrationsNestUnderTheDeepestRunningOperation) {
    TestSupport::LogCapture log;
    std::vector<float> changes;
    int completions = 0;
    OperationsProgressTracker tracker([&](float value) { changes.push_back(value); }, [&] { ++completions; });
    EXPECT_FLOAT_EQ(tracker.Progress(), 0.0f);

    // The first operation becomes the root and needs no magnitude; the warning count of 0 at the
    // end of the test covers this call too.
    auto root = tracker.RegisterOperation();
    root->SetProgress(0.3f);
    tracker.SetNextSuboperationMagnitude(0.4f);
    auto scenes = tracker.RegisterOperation();
    EXPECT_EQ(scenes->ParentProgress(), root);
    tracker.SetNextSuboperationMagnitude(0.5f);
    auto nested = tracker.RegisterOperation();
    EXPECT_EQ(nested->ParentProgress(), scenes);
    nested->SetProgress(0.5f);
    // nested at 0.5 with magnitude 0.5 puts scenes at 0.25, and 0.4 of that reaches the root: 0.3
    // + 0.1 = 0.4.
    EXPECT_FLOAT_EQ(tracker.Progress(), 0.3f + 0.4f * 0.25f);

    tracker.UnregisterOperation();  // the deepest: nested
    EXPECT_FLOAT_EQ(tracker.Progress(), 0.3f + 0.4f * 0.5f);
    tracker.UnregisterOperation(scenes);
    tracker.UnregisterOperation(scenes);  // ended already: credits nothing twice
    EXPECT_FLOAT_EQ(tracker.Progress(), 0.7f);
    tracker.SetNextSuboperationMagnitude(0.3f);
    // An operation that ends without reporting anything still credits its whole magnitude: 0.7 +
    // 0.3 = 1.0.
    tracker.UnregisterOperation(tracker.RegisterOperation());
    EXPECT_FLOAT_EQ(tracker.Progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(changes.back(), 1.0f);

    // Ending the root leaves the tracker idle, and its progress reads 0 again instead of staying
    // at 1.
    tracker.UnregisterOperation(root);
    EXPECT_FALSE(tracker.IsBusy());
    EXPECT_FLOAT_EQ(tracker.Progress(), 0.0f);
    // A new root after the old one: the old root's changes no longer reach the callbacks.
    const auto reported = changes.size();
    root->SetProgress(0.1f);
    EXPECT_EQ(changes.size(), reported);
    // root is still held here, so its address cannot be reused and the inequality proves a new
    // object.
    EXPECT_NE(tracker.RegisterOperation(), root);
    EXPECT_EQ(log.Count("Next suboperation magnitude was not set! Progress won't be viewed properly!"), 0);
}

TEST(OperationsProgressTrackerTest, TheOneShotMagnitudeWarnsWhenMissingOrLeftUnread) {
    TestSupport::LogCapture log;
    OperationsProgressTracker tracker({}, {});
    EXPECT_FLOAT_EQ(tracker.NextSuboperationMagnitude(), 0.0f);
    EXPECT_EQ(log.Count("Next suboperation magnitude was not set! Progress won't be viewed properly!"), 1);
    tracker.SetNextSuboperationMagnitude(0.2f);
    tracker.SetNextSuboperationMagnitude(0.3f);
    EXPECT_EQ(log.Count("Previous value of \"NextSuboperationMagnitude\" was not consumed!"), 1);
    // The later value replaces the unread one, and reading clears it, so the next read gives 0
    // again.
    EXPECT_FLOAT_EQ(tracker.NextSuboperationMagnitude(), 0.3f);
    EXPECT_FLOAT_EQ(tracker.NextSuboperationMagnitude(), 0.0f);
    tracker.UnregisterOperation();  // nothing runs: nothing happens
}

}  // namespace
