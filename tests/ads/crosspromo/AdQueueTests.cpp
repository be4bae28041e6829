/*
 * Checks which ad a placement's queue hands out next and which files it asks for. Tests add ads,
 * mark their files as arrived or let the recorded downloads succeed or fail, then query the queue.
 * Choosing an ad depends on the app filter, on the files being ready and on a rotation index that
 * moves on with Advance; downloading is shared between queues through one manager.
 * GetNextReadyQueueElement can change the rotation and the list of skipped ads, so the order of
 * calls in each test matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/crosspromo/AdQueue.h"
#include "support/LogCapture.h"
#include "tests/ads/crosspromo/CrossPromoTestSupport.h"

namespace CrossPromoTests {

// The queue's fixture is a plain base class, so a test can also create a second one on the stack,
// as the prewarm test does for an empty queue.
class AdQueueTest : public ::testing::Test, public QueueFixture {
protected:
    // Marks the ad's files as downloaded.
    static void Arrive(const std::shared_ptr<AdData>& ad) {
        // A file the ad never had stays without a local path, so marking an ad as arrived does not
        // invent a host page for it.
        if (!ad->remoteContentAssetUrl.empty()) ad->localContentAssetUrl = "/cache/" + ad->remoteContentAssetUrl;
        if (!ad->remoteHostAssetUrl.empty()) ad->localHostAssetUrl = "/cache/" + ad->remoteHostAssetUrl;
    }

    TestSupport::LogCapture log;
};

// The first ad has its files and is still not given, so refusal outweighs readiness. The filter
// holds for downloads too: neither the prewarm nor the advance starts one, though the prewarm does
// log its start.
TEST_F(AdQueueTest, AQueueOfRefusedAppsGivesNoAdAndQueuesNoDownload) {
    auto a = Add("installed.one", "v1");
    auto b = Add("installed.two", "v2");
    Arrive(a);
    refused = {"installed.one", "installed.two"};
    queue.StartDownloadingAssets(2);
    queue.Advance();
    EXPECT_EQ(queue.GetNextReadyQueueElement(false, true), nullptr);
    EXPECT_FALSE(queue.IsAnyAdReady());
    EXPECT_TRUE(downloads.started.empty());
    EXPECT_EQ(log.Count("[CP] Starting assets prewarm for placement default"), 1);
}

TEST_F(AdQueueTest, TheFilterIsAskedByTheAppsIdentifier) {
    Arrive(Add("com.example.app", "v1"));
    Halvoran::CrossPromo::AdFilterArgs seen;
    // A second queue is needed because its filter records the arguments. It takes the same ad
    // object that the fixture's queue holds.
    AdQueue probe("p", AdQueue::Environment{
                           .canShowAd =
                               [&](const Halvoran::CrossPromo::AdFilterArgs& args) {
                                   seen = args;
                                   return true;
                               },
                           .downloadManager = manager,
                       });
    probe.Add(queue.Queue().front());
    ASSERT_NE(probe.GetNextReadyQueueElement(false, true), nullptr);
    Halvoran::CrossPromo::AdFilterArgs expected;
    // The app's single identifier is passed in both identifier fields, so a filter may match on
    // either.
    expected.bundleId = expected.numericId = "com.example.app";
    expected.name = "com.example.app name";
    EXPECT_EQ(seen, expected);
}

// Having no content to fetch counts as content being ready, so IsReady alone does not make an ad
// showable. The second argument demands actual content and the first a host page; the ad with
// content but no page fails when the page is demanded.
TEST_F(AdQueueTest, AnAdWithoutContentIsContentReadyButNeverGivenWhenContentIsRequired) {
    auto bare = Add("bare", "");
    EXPECT_TRUE(bare->ContentAssetReady());
    EXPECT_TRUE(bare->IsReady());
    EXPECT_EQ(queue.GetNextReadyQueueElement(false, true), nullptr);
    EXPECT_EQ(queue.GetNextReadyQueueElement(false, false), bare);

    auto pageless = Add("pageless", "v1");
    Arrive(pageless);
    EXPECT_EQ(queue.GetNextReadyQueueElement(true, true), nullptr) << "a web-view ad needs its host page";
}

TEST_F(AdQueueTest, TheRotationStaysOnItsAdUntilAdvancedAndWrapsAfterTheLast) {
    auto a = Add("a", "va");
    auto b = Add("b", "vb");
    Arrive(a);
    Arrive(b);
    EXPECT_EQ(queue.GetNextReadyQueueElement(false, true), a);
    EXPECT_EQ(queue.GetNextReadyQueueElement(false, true), a);
    queue.Advance();
    EXPECT_EQ(queue.GetNextReadyQueueElement(false, true), b);
    queue.Advance();
    // Advance steps past the end without wrapping: with two ads the index reaches 2. The next
    // lookup is what brings it back to 0.
    EXPECT_EQ(queue.CurrentAdIndex(), 2);
    EXPECT_EQ(queue.GetNextReadyQueueElement(false, true), a);
    EXPECT_EQ(queue.CurrentAdIndex(), 0);
}

TEST_F(AdQueueTest, ASkippedAdThatBecomesReadyComesFirstAndTheRotationKeepsItsPlace) {
    auto a = Add("a", "va");
    auto b = Add("b", "vb");
    auto c = Add("c", "vc");
    Arrive(c);
    // a and b are passed over and remembered; the rotation settles on c.
    EXPECT_EQ(queue.GetNextReadyQueueElement(false, true), c);
    EXPECT_EQ(queue.NotReadyElements(), (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(queue.CurrentAdIndex(), 2);

    // The late ad is served from the skipped list, which shrinks from {0, 1} to {0}. The index
    // stays at 2, so the following call returns to c and no turn is lost.
    Arrive(b);
    EXPECT_EQ(queue.GetNextReadyQueueElement(false, true), b);
    EXPECT_EQ(queue.NotReadyElements(), (std::vector<std::int32_t>{0}));
    EXPECT_EQ(queue.CurrentAdIndex(), 2);
    EXPECT_EQ(queue.GetNextReadyQueueElement(false, true), c);
}

// Passed-over ads are remembered when the scan ends on a ready one. Here none is ready, so the
// list stays empty and the index stays at 0.
TEST_F(AdQueueTest, UntilOneAdIsReadyTheScanChangesNothing) {
    Add("a", "va");
    Add("b", "vb");
    EXPECT_FALSE(queue.IsNextAdAvailable(false, true));
    EXPECT_TRUE(queue.NotReadyElements().empty());
    EXPECT_EQ(queue.CurrentAdIndex(), 0);
}

TEST_F(AdQueueTest, ThePrewarmQueuesTheFilesOfTheFirstAdsThatNeedThemAndEachAdvanceOneMore) {
    // Raised so that free slots do not limit what starts; the missing download for b is then due
    // to the queue's own choice.
    manager->SetMaximumActiveDownloads(10);
    auto ready = Add("ready", "v0");
    Arrive(ready);
    Add("refused", "vr");
    refused = {"refused"};
    Add("a", "va", "ha");
    Add("b", "vb");
    Add("c", "vc");
    queue.StartDownloadingAssets(2);
    // The second call finds a's files running (not waiting) and asks for them again; b waits for
    // the next impression.
    EXPECT_EQ(downloads.started, (std::vector<std::string>{"va", "ha"}));
    downloads.Succeed("va");
    downloads.Succeed("ha");
    // With a's files done, the advance moves on to b. The ready ad and the refused one are passed
    // over, and c is not asked for yet.
    queue.Advance();
    EXPECT_EQ(downloads.started, (std::vector<std::string>{"va", "ha", "vb"}));

    QueueFixture empty;
    empty.queue.StartDownloadingAssets(3);
    EXPECT_TRUE(empty.downloads.started.empty());
}

TEST_F(AdQueueTest, AFileThatFailedForGoodNoLongerHoldsBackTheNextAds) {
    auto broken = Add("broken", "vx");
    auto next = Add("next", "vn");
    for (int attempt = 0; attempt < AssetsDownloadManager::MaximumDownloadAttempts; ++attempt) {
        // Each round asks for the same file again, and the assertion that it could fail proves it
        // was running. After the last permitted attempt, the next request goes to the following
        // ad.
        queue.QueueNextAdForDownload();
        ASSERT_TRUE(downloads.Fail("vx"));
    }
    queue.QueueNextAdForDownload();
    EXPECT_EQ(downloads.Running(), std::vector<std::string>{"vn"});
    ASSERT_TRUE(downloads.Succeed("vn"));
    EXPECT_EQ(queue.GetNextReadyQueueElement(false, true), next);
    // The broken ad stays in the queue ahead of the other, but it is passed over when an ad is
    // chosen.
    EXPECT_FALSE(broken->IsReady());
}

// Two placements promote the same app: the second one's ad must wait for the files the first one
// asked for, also for the one still waiting for a free slot, and each file is fetched once.
TEST_F(AdQueueTest, AnAdWhoseFilesAnotherPlacementAskedForGetsThemToo) {
    // With one slot, the content file runs while the host page waits, so the second queue makes
    // its request in the mixed state.
    manager->SetMaximumActiveDownloads(1);
    auto first = Add("app", "v", "h");
    AdQueue other("other", AdQueue::Environment{
                               .canShowAd = [](const Halvoran::CrossPromo::AdFilterArgs&) { return true; },
                               .downloadManager = manager,
                           });
    auto second = MakeAd("app", "v", "h");
    other.Add(second);
    queue.StartDownloadingAssets(1);
    other.StartDownloadingAssets(1);
    ASSERT_EQ(downloads.Running(), std::vector<std::string>{"v"});
    // Finishing this file frees the slot, and the waiting host page starts; otherwise the next
    // Succeed would have nothing to complete.
    ASSERT_TRUE(downloads.Succeed("v"));
    ASSERT_TRUE(downloads.Succeed("h"));
    EXPECT_EQ(downloads.started, (std::vector<std::string>{"v", "h"}));
    EXPECT_TRUE(first->IsReady());
    EXPECT_TRUE(second->IsReady());
    EXPECT_EQ(other.GetNextReadyQueueElement(true, true), second);
}

}  // namespace CrossPromoTests
