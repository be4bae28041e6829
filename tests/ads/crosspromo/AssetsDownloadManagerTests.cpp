/*
 * Checks the order of waiting downloads and the manager's bookkeeping without a network or real
 * time. ScriptedDownloads records each start and timer, and a test answers by calling Succeed,
 * Fail or PassTime, so every step happens in a known order. A requested address waits by priority,
 * starts when a slot is free, and its path is then written into each ad that asked for it. A
 * failed or dropped address gets another chance only when it is requested again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/crosspromo/AssetDownloadQueue.h"
#include "ads/crosspromo/AssetsDownloadManager.h"
#include "support/LogCapture.h"
#include "tests/ads/crosspromo/CrossPromoTestSupport.h"

namespace CrossPromoTests {

using Halvoran::CrossPromo::AssetDownloadQueue;

TEST(AssetDownloadQueueTest, SmallestPriorityFirstAndEqualOnesInQueueingOrderEvenAfterAChange) {
    AssetDownloadQueue queue;
    EXPECT_TRUE(queue.Enqueue("a", 2));
    EXPECT_TRUE(queue.Enqueue("b", 2));
    EXPECT_TRUE(queue.Enqueue("c", 1));
    EXPECT_TRUE(queue.Enqueue("d", 2));
    EXPECT_FALSE(queue.Enqueue("a", 0)) << "an address waits once";
    // "d" moves down to 1 and keeps its place behind "c", which was queued before it; "a" moves
    // to 2 again and stays ahead of "b".
    EXPECT_TRUE(queue.UpdatePriority("d", 1));
    EXPECT_TRUE(queue.UpdatePriority("a", 2));
    // An update does not add an address that is not waiting, so "x" is missing from the order
    // below.
    EXPECT_FALSE(queue.UpdatePriority("x", 1));

    // Dequeue returns an empty value once nothing is left, which ends the loop. Priority 1 gives
    // "c" and "d", then priority 2 gives "a" and "b".
    std::vector<std::string> order;
    while (auto url = queue.Dequeue()) order.push_back(*url);
    EXPECT_EQ(order, (std::vector<std::string>{"c", "d", "a", "b"}));
    EXPECT_TRUE(queue.Empty());
}

class AssetsDownloadManagerTest : public ::testing::Test {
protected:
    // By default a request is for the video, with priority 2. The ad comes before the content flag
    // here, the other way round from the manager's own call.
    void Queue(const std::string& url, const std::shared_ptr<AdData>& ad, bool isContent = true, int priority = 2) {
        manager.QueueAssetDownload(url, isContent, ad, priority);
    }

    // Declared before the manager, which is built from its functions and must be destroyed first.
    ScriptedDownloads downloads;
    AssetsDownloadManager manager{AssetsDownloadManager::Environment{downloads.Function(), downloads.Timer()}};
    TestSupport::LogCapture log;
};

TEST_F(AssetsDownloadManagerTest, AtMostThreeRunAndAFreedSlotGoesToTheSmallestPriorityThenTheOldest) {
    auto ad = MakeAd("app", "");
    // The first three fill the slots at once and the other three wait with priority 2.
    for (const char* url : {"v1", "v2", "v3", "v4", "v5", "v6"}) Queue(url, ad);
    Queue("v6", ad);  // asked again while waiting: 2 becomes 1
    EXPECT_EQ(downloads.Running(), (std::vector<std::string>{"v1", "v2", "v3"}));
    EXPECT_EQ(manager.ActiveDownloads(), 3);
    EXPECT_TRUE(manager.IsQueued("v4"));
    EXPECT_FALSE(manager.IsQueued("v1")) << "a running download does not count as queued";

    // The freed slot goes to "v6", whose priority is now 1, ahead of the older "v4" and "v5". When
    // "v1" fails, its slot is freed just the same, and "v4" is taken as the older of the two left
    // at 2.
    ASSERT_TRUE(downloads.Succeed("v2"));
    EXPECT_EQ(downloads.Running(), (std::vector<std::string>{"v1", "v3", "v6"}));
    ASSERT_TRUE(downloads.Fail("v1"));
    EXPECT_EQ(downloads.Running(), (std::vector<std::string>{"v3", "v6", "v4"}));
    EXPECT_EQ(log.Count(Engine::LogType::Error, "[CP] Could not download asset v1"), 1);
    EXPECT_EQ(log.Count("[CP] Received asset v2 /cache/v2"), 1);
}

TEST_F(AssetsDownloadManagerTest, AskingAgainWhileWaitingHalvesTheSmallerPriority) {
    // With no slots nothing starts, so the priorities can change while everything waits.
    manager.SetMaximumActiveDownloads(0);
    auto ad = MakeAd("app", "");
    Queue("late", ad, true, 2);
    Queue("first", ad, true, 2);
    Queue("first", ad, true, 2);  // 1
    Queue("first", ad, true, 8);  // min(0.5, 4) = 0.5
    Queue("late", ad, true, 0);   // min(1, 0) = 0
    // Raising the limit starts nothing by itself; the next request does. By then "late" is at 0,
    // "first" at 0.5 and "other" at 2, so "late" runs first although "other" made the call.
    manager.SetMaximumActiveDownloads(1);
    Queue("other", ad, true, 2);  // starts the next waiting download
    EXPECT_EQ(downloads.Running(), (std::vector<std::string>{"late"}));
    ASSERT_TRUE(downloads.Succeed("late"));
    EXPECT_EQ(downloads.Running(), (std::vector<std::string>{"first"}));
}

TEST_F(AssetsDownloadManagerTest, EachAddressIsFetchedOnceAndItsPathReachesEveryAdThatWaitsOrComesLater) {
    auto video = MakeAd("a", "clip");
    auto sameVideo = MakeAd("b", "clip");
    Queue("clip", video, true);
    // The flag belongs to the request, not to the address: the same file fills the content path of
    // two ads and, further down, the host path of a third.
    Queue("clip", sameVideo, true);  // joins the running download
    ASSERT_TRUE(downloads.Succeed("clip"));
    EXPECT_EQ(video->localContentAssetUrl, "/cache/clip");
    EXPECT_EQ(sameVideo->localContentAssetUrl, "/cache/clip");

    auto later = MakeAd("c", "", "clip");
    Queue("clip", later, false);  // finished already: the path at once, as the host page here
    EXPECT_EQ(later->localHostAssetUrl, "/cache/clip");
    EXPECT_EQ(downloads.StartsOf("clip"), 1);
    EXPECT_EQ(manager.ActiveDownloads(), 0);
}

TEST_F(AssetsDownloadManagerTest, ACachedFileSucceedsInsideTheCallAndFreesItsSlotForTheNext) {
    // These answers arrive before the start call returns. Each slot must be free again by then, or
    // three cached files would block the ones behind them. Only "slow" is left running.
    downloads.cached = {"c1", "c2", "c3", "c4"};
    auto ad = MakeAd("app", "");
    for (const char* url : {"c1", "c2", "c3", "c4", "slow"}) Queue(url, ad);
    EXPECT_EQ(manager.ActiveDownloads(), 1);
    EXPECT_EQ(downloads.Running(), (std::vector<std::string>{"slow"}));
    EXPECT_EQ(manager.FindRequest("c4")->localUrl, "/cache/c4");
}

TEST_F(AssetsDownloadManagerTest, AFailedFileIsFetchedAgainAtItsNextRequestThreeTimesARunAtMost) {
    auto ad = MakeAd("app", "clip");
    for (int attempt = 1; attempt <= 3; ++attempt) {
        Queue("clip", ad);
        ASSERT_EQ(downloads.Running(), std::vector<std::string>{"clip"}) << "attempt " << attempt;
        // Checked while the attempt is still running: even the third does not count as given up
        // until it has failed.
        EXPECT_FALSE(manager.HasGivenUp("clip"));
        ASSERT_TRUE(downloads.Fail("clip"));
    }
    EXPECT_TRUE(manager.HasGivenUp("clip"));
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "[CP] Giving up asset clip after 3 attempts"), 1);
    // A fourth request starts nothing, so the number of starts stays at 3 and no slot is taken.
    Queue("clip", ad);
    EXPECT_TRUE(downloads.Running().empty());
    EXPECT_EQ(downloads.StartsOf("clip"), 3);
    EXPECT_TRUE(ad->localContentAssetUrl.empty());
    EXPECT_EQ(manager.ActiveDownloads(), 0);

    // Attempts are counted for each address, so "clip2" has its full number and succeeds on its
    // second.
    auto other = MakeAd("app", "clip2");
    Queue("clip2", other);
    ASSERT_TRUE(downloads.Fail("clip2"));
    Queue("clip2", other);
    ASSERT_TRUE(downloads.Succeed("clip2")) << "the second attempt is fetched";
    EXPECT_EQ(other->localContentAssetUrl, "/cache/clip2");
}

TEST_F(AssetsDownloadManagerTest, StoppingDropsTheWaitingFilesWhichComeBackAtTheirNextRequest) {
    // A single slot keeps "wait" in the queue, where stopping can reach it.
    manager.SetMaximumActiveDownloads(1);
    auto running = MakeAd("a", "run");
    auto waiting = MakeAd("b", "wait");
    Queue("run", running);
    Queue("wait", waiting);
    manager.StopAllDownloads();
    EXPECT_FALSE(manager.IsQueued("wait"));
    ASSERT_TRUE(downloads.Succeed("run")) << "a running download goes on";
    EXPECT_EQ(running->localContentAssetUrl, "/cache/run");
    EXPECT_TRUE(downloads.Running().empty()) << "the dropped file does not start by itself";

    // A dropped file is treated as neither finished nor failed, so asking again queues and starts
    // it as usual.
    Queue("wait", waiting);
    ASSERT_TRUE(downloads.Succeed("wait"));
    EXPECT_EQ(waiting->localContentAssetUrl, "/cache/wait");
}

TEST_F(AssetsDownloadManagerTest, ADownloadWithoutAnAnswerFailsAfterThirtySecondsAndIsFetchedAgainLater) {
    manager.SetMaximumActiveDownloads(1);
    auto stalled = MakeAd("a", "stalled");
    auto next = MakeAd("b", "next");
    Queue("stalled", stalled);
    Queue("next", next);
    // Two files are requested but there is one timer: the time limit begins with the start of a
    // download, not while it waits.
    ASSERT_EQ(downloads.timers.size(), 1u);
    EXPECT_EQ(downloads.timers.front().first, AssetsDownloadManager::DownloadTimeoutSeconds);
    EXPECT_EQ(AssetsDownloadManager::DownloadTimeoutSeconds, 30.0);

    downloads.PassTime();
    EXPECT_EQ(log.Count(Engine::LogType::Error, "[CP] Could not download asset stalled"), 1);
    // The script still lists "stalled", as it has not answered it yet, but the manager has already
    // given its slot away.
    EXPECT_EQ(downloads.Running(), (std::vector<std::string>{"stalled", "next"})) << "the slot went to the next file";
    // The late answer must not set a path or free a slot a second time. The count stays at 1, for
    // "next".
    EXPECT_TRUE(downloads.Succeed("stalled")) << "the late answer";
    EXPECT_TRUE(stalled->localContentAssetUrl.empty());
    EXPECT_EQ(manager.ActiveDownloads(), 1);

    ASSERT_TRUE(downloads.Succeed("next"));
    Queue("stalled", stalled);
    EXPECT_EQ(downloads.StartsOf("stalled"), 2);
    ASSERT_TRUE(downloads.Succeed("stalled"));
    EXPECT_EQ(stalled->localContentAssetUrl, "/cache/stalled");
    // These downloads were answered before their timers ran out, so the error count remains at the
    // one from the first timeout.
    downloads.PassTime();
    EXPECT_EQ(log.Count(Engine::LogType::Error, "[CP] Could not download asset"), 1) << "answered ones do not time out";
}

TEST_F(AssetsDownloadManagerTest, AnAnswerAfterTheManagerIsGoneOrASecondAnswerChangesNothing) {
    // A separate script is used because it has to outlive the manager: it keeps the callbacks and
    // answers after the manager is destroyed.
    ScriptedDownloads late;
    auto ad = MakeAd("app", "clip");
    {
        AssetsDownloadManager shortLived{AssetsDownloadManager::Environment{late.Function(), late.Timer()}};
        shortLived.QueueAssetDownload("clip", true, ad, 2);
    }
    EXPECT_TRUE(late.Succeed("clip"));
    EXPECT_TRUE(ad->localContentAssetUrl.empty());

    AssetsDownloadManager::DownloadSucceeded succeeded;
    AssetsDownloadManager::DownloadFailed failed;
    AssetsDownloadManager twice{AssetsDownloadManager::Environment{
        [&](const std::string&, AssetsDownloadManager::DownloadSucceeded ok, AssetsDownloadManager::DownloadFailed no) {
            succeeded = std::move(ok);
            failed = std::move(no);
        },
        downloads.Timer()}};
    twice.QueueAssetDownload("clip", true, ad, 2);
    // The first answer decides. The failure after it does not mark the request as failed, the
    // second path does not replace the first, and the active count stops at 0 instead of falling
    // below it.
    succeeded("/cache/clip");
    failed("late");
    succeeded("/cache/other");
    EXPECT_EQ(ad->localContentAssetUrl, "/cache/clip");
    EXPECT_EQ(twice.ActiveDownloads(), 0);
    EXPECT_FALSE(twice.FindRequest("clip")->failed);
}

}  // namespace CrossPromoTests
