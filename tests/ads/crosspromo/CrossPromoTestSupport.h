#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ads/crosspromo/AdData.h"
#include "ads/crosspromo/AdQueue.h"
#include "ads/crosspromo/AssetsDownloadManager.h"

namespace CrossPromoTests {

using Halvoran::CrossPromo::AdData;
using Halvoran::CrossPromo::AdQueue;
using Halvoran::CrossPromo::AssetsDownloadManager;

// A download function the test answers by hand. Addresses in `cached` succeed inside the call,
// as the assets service does for a file already in its cache; every other download waits until
// the test succeeds or fails it.
class ScriptedDownloads {
public:
    AssetsDownloadManager::DownloadFunction Function() {
        return [this](const std::string& url, AssetsDownloadManager::DownloadSucceeded succeeded,
                      AssetsDownloadManager::DownloadFailed failed) {
            started.push_back(url);
            if (cached.contains(url)) {
                succeeded(LocalPath(url));
                return;
            }
            pending.emplace_back(url, Answer{std::move(succeeded), std::move(failed)});
        };
    }

    static std::string LocalPath(const std::string& url) { return "/cache/" + url; }

    // The bound of each download: kept until the test lets the time pass.
    std::function<void(double, std::function<void()>)> Timer() {
        return [this](double seconds, std::function<void()> callback) {
            timers.emplace_back(seconds, std::move(callback));
        };
    }
    // Runs every timer set so far.
    void PassTime() {
        auto due = std::move(timers);
        timers.clear();
        for (auto& [seconds, callback] : due) callback();
    }
    std::vector<std::pair<double, std::function<void()>>> timers;

    // Ends the oldest running download of the address; false when none runs.
    bool Succeed(const std::string& url) { return Finish(url, true); }
    bool Fail(const std::string& url) { return Finish(url, false); }
    std::vector<std::string> Running() const {
        std::vector<std::string> urls;
        for (const auto& [url, answer] : pending) urls.push_back(url);
        return urls;
    }
    int StartsOf(const std::string& url) const {
        int count = 0;
        for (const auto& started_url : started) count += started_url == url;
        return count;
    }

    std::set<std::string> cached;
    std::vector<std::string> started;

private:
    struct Answer {
        AssetsDownloadManager::DownloadSucceeded succeeded;
        AssetsDownloadManager::DownloadFailed failed;
    };
    bool Finish(const std::string& url, bool success) {
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            if (it->first != url) continue;
            Answer answer = std::move(it->second);
            pending.erase(it);
            if (success)
                answer.succeeded(LocalPath(url));
            else
                answer.failed("HTTP 500");
            return true;
        }
        return false;
    }
    std::vector<std::pair<std::string, Answer>> pending;
};

// An ad of the app with a content and a host address named after it (either left out when
// empty).
inline std::shared_ptr<AdData> MakeAd(const std::string& app, const std::string& content,
                                      const std::string& host = {}) {
    auto ad = std::make_shared<AdData>();
    ad->internalIdentifier = app;
    ad->name = app + " name";
    ad->remoteContentAssetUrl = content;
    ad->remoteHostAssetUrl = host;
    return ad;
}

// A queue over a filter that refuses the apps in `refused`.
struct QueueFixture {
    explicit QueueFixture(std::string placement = "default")
        : manager(std::make_shared<AssetsDownloadManager>(AssetsDownloadManager::Environment{downloads.Function(), downloads.Timer()})),
          queue(std::move(placement), AdQueue::Environment{
                                          .canShowAd =
                                              [this](const Halvoran::CrossPromo::AdFilterArgs& args) {
                                                  asked.push_back(args.bundleId);
                                                  return !refused.contains(args.bundleId);
                                              },
                                          .downloadManager = manager,
                                      }) {}

    std::shared_ptr<AdData> Add(const std::string& app, const std::string& content, const std::string& host = {}) {
        auto ad = MakeAd(app, content, host);
        queue.Add(ad);
        return ad;
    }

    ScriptedDownloads downloads;
    std::set<std::string> refused;
    std::vector<std::string> asked;
    std::shared_ptr<AssetsDownloadManager> manager;
    AdQueue queue;
};

}  // namespace CrossPromoTests
