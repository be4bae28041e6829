#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/web/LoopbackServer.h"
#include "platform/engine/AssetBundle.h"
#include "platform/engine/DownloadableBundles.h"
#include "platform/engine/PlayerLoop.h"
#include "support/LogCapture.h"

namespace TestSupport {

// Runs frames until the condition holds; false when it did not within the cap, which only
// bounds a failing test.
inline bool RunFramesUntil(const std::function<bool()>& condition,
                           std::chrono::milliseconds cap = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + cap;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        ::Engine::PlayerLoop::RunFrame();
    }
    return true;
}

inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A content location of the test's own, served on loopback while it lives, with a cache folder
// of its own: the bundles a test adds and a catalogue listing them with their sizes. A file can
// be made to fail a number of times, or to stall after its first half until Release.
class BundleContentServer {
public:
    BundleContentServer() {
        ::Engine::DownloadableBundles::SetCacheFolder(std::filesystem::path(cache_.Path()) / "bundles");
        server_.Http().Get(R"(/content/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
            Serve(request.matches[1], response);
        });
        server_.Start();
        ::Engine::DownloadableBundles::SetContentLocation(server_.Url("/content"));
    }
    ~BundleContentServer() {
        server_.Stop();
        ::Engine::DownloadableBundles::SetContentLocation({});
        ::Engine::DownloadableBundles::SetCacheFolder({});
    }
    BundleContentServer(const BundleContentServer&) = delete;
    BundleContentServer& operator=(const BundleContentServer&) = delete;

    std::filesystem::path Folder() const { return content_.Path(); }

    // A bundle file holding one asset, and its catalogue entry.
    void AddBundle(const std::string& key, const std::string& file, const std::string& asset, const std::string& text,
                   std::vector<std::string> labels = {}) {
        const std::string path = (Folder() / file).string();
        ::Engine::AssetBundle::WriteFile(path, file, {{asset, text}});
        catalogue_["entries"].push_back({{"key", key},
                                         {"labels", labels},
                                         {"bundle", file},
                                         {"bytes", std::filesystem::file_size(path)},
                                         {"asset", asset}});
        WriteCatalogue();
    }
    // An entry as given, for catalogues that a test spoils on purpose.
    void AddEntry(nlohmann::json entry) {
        catalogue_["entries"].push_back(std::move(entry));
        WriteCatalogue();
    }
    static std::string SceneText(const std::string& objectName) {
        return R"({"objects": [{"name": ")" + objectName + R"("}]})";
    }

    void Fail(const std::string& file, int times) {
        std::lock_guard lock(mutex_);
        failing_[file] = times;
    }
    void Stall(const std::string& file) {
        std::lock_guard lock(mutex_);
        stalled_ = file;
    }
    void Release() { server_.Release(); }
    // How many times the file was asked for.
    int Requests(const std::string& file) {
        std::lock_guard lock(mutex_);
        return requests_[file];
    }

private:
    void WriteCatalogue() const { std::ofstream(Folder() / "catalog.json") << catalogue_.dump(); }

    void Serve(const std::string& name, httplib::Response& response) {
        bool stall = false;
        {
            std::lock_guard lock(mutex_);
            ++requests_[name];
            if (failing_[name] > 0) {
                --failing_[name];
                response.status = 503;
                return;
            }
            stall = name == stalled_;
        }
        const std::filesystem::path path = Folder() / name;
        if (!std::filesystem::exists(path)) {
            response.status = 404;
            return;
        }
        const std::string body = ReadWholeFile(path);
        if (!stall) {
            response.set_content(body, "application/octet-stream");
            return;
        }
        response.set_content_provider(body.size(), "application/octet-stream",
                                      [this, body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                          if (offset == 0) return sink.write(body.data(), body.size() / 2);
                                          server_.Stall();
                                          return sink.write(body.data() + offset, body.size() - offset);
                                      });
    }

    TempFolder content_;
    TempFolder cache_;
    WebTests::LoopbackServer server_;
    nlohmann::json catalogue_ = {{"entries", nlohmann::json::array()}};
    std::mutex mutex_;
    std::map<std::string, int> failing_;
    std::map<std::string, int> requests_;
    std::string stalled_;
};

}  // namespace TestSupport
