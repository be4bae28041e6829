/*
 * Serves a cross-promotion catalogue over HTTP on the local machine, with replies a test can
 * script. A handler first records its request, then picks a reply under the mutex and writes the
 * answer after releasing it. Queue answers list the catalogue's apps with links that lead back to
 * this server, so impressions, clicks and asset downloads are recorded here too. The scripts,
 * counters and hold flags live in one State that the handler threads and the calling test share.
 * Start must come before any URL is asked for, because the port is not known until then.
 */
#include "tools/crosspromo_server/CrossPromoCatalogueServer.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

namespace CrossPromoLocal {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The longest a single wait may last, so a request nobody releases does not keep its thread for
// good.
constexpr auto HoldCap = std::chrono::minutes(1);

std::string ReadFile(const fs::path& path) {
    // Opened as binary so that images and videos keep their exact bytes on platforms that
    // translate line ends.
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Goes by the extension as written, so "A.PNG" is not taken for an image and gets the general
// type.
std::string ContentType(const std::string& path) {
    const std::string extension = fs::path(path).extension().string();
    if (extension == ".html") return "text/html; charset=utf-8";
    if (extension == ".png") return "image/png";
    if (extension == ".mp4") return "video/mp4";
    if (extension == ".json") return "application/json";
    return "application/octet-stream";
}

// A catalogue path: relative, with no empty, "." or ".." part, so that no request reaches a file
// outside the catalogue folder.
bool IsCataloguePath(const std::string& path) {
    // A backslash is refused anywhere, since some platforms read it as a separator and the split
    // below looks at '/' alone.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    std::size_t start = 0;
    // The loop also runs with start equal to the size, which catches a trailing slash: for "a/"
    // the second part starts at 2, is empty and is refused. For "a/b.png" the parts are "a" and
    // "b.png", then start is 8, past the size of 7, and the path is accepted.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

// Takes the next scripted reply and uses it up; once the script is empty, the fallback answers.
// The scripts are shared between handler threads, so the caller must hold the mutex.
template <typename Reply>
Reply Next(std::deque<Reply>& script, Reply fallback) {
    if (script.empty()) return fallback;
    const Reply reply = script.front();
    script.pop_front();
    return reply;
}

}  // namespace

// Every field of an app is required: a missing one or one of the wrong type makes the JSON library
// throw, and that is turned into a runtime error naming the file. An unreadable file throws from
// ReadFile with its own message.
Catalogue Catalogue::Load(const std::string& folder) {
    const fs::path file = fs::path(folder) / "catalogue.json";
    Json document;
    try {
        document = Json::parse(ReadFile(file));
    } catch (const Json::exception& error) {
        throw std::runtime_error(file.string() + ": " + error.what());
    }
    Catalogue catalogue;
    catalogue.folder = folder;
    try {
        for (const Json& app : document.at("apps")) {
            catalogue.apps.push_back({
                .folder = app.at("folder").get<std::string>(),
                .appId = app.at("app_id").get<std::string>(),
                .appName = app.at("app_name").get<std::string>(),
                .appType = app.at("app_type").get<std::string>(),
                .appStoreProductPageId = app.at("app_store_product_page_id").get<std::string>(),
                .alternativeClickUrl = app.at("alternative_click_url").get<std::string>(),
                .tracksImpressions = app.at("tracks_impressions").get<bool>(),
                .clickRedirectsToStore = app.at("click_redirects_to_store").get<bool>(),
                .installed = app.at("installed").get<bool>(),
            });
        }
    } catch (const Json::exception& error) {
        throw std::runtime_error(file.string() + ": " + error.what());
    }
    return catalogue;
}

std::string Catalogue::DefaultFolder() { return HALVORAN_CROSSPROMO_CATALOGUE; }

std::vector<std::string> Catalogue::InstalledApps() const {
    std::vector<std::string> installed;
    for (const auto& app : apps)
        if (app.installed) installed.push_back(app.appId);
    return installed;
}

// The mutex guards what changes while requests are served: scripts, failures, counts, flags and
// the request list. The catalogue and the port are set before the accept thread starts, and the
// handlers read them without the lock.
struct CatalogueServer::State {
    Catalogue catalogue;
    httplib::Server http;
    std::thread thread;
    int port = 0;

    mutable std::mutex mutex;
    std::condition_variable released;
    // Raised by each release; a held request waits for the count to move on.
    std::uint64_t releases = 0;
    bool stopping = false;
    bool holdAssets = false;
    std::deque<QueueReply> queueScript;
    QueueReply queueFallback = QueueReply::Ok;
    std::deque<TrackingReply> impressionScript;
    TrackingReply impressionFallback = TrackingReply::Ok;
    std::deque<TrackingReply> clickScript;
    int eventStatus = 200;
    // How many more requests for a path are to fail.
    std::map<std::string, int> assetFailures;
    std::map<std::string, int> assetCounts;
    int assetsInFlight = 0;
    int maxAssetsInFlight = 0;
    std::vector<ReceivedRequest> requests;

    // Ends with a slash, so the parts appended to it must not begin with one.
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

    void Record(const httplib::Request& request) {
        std::lock_guard lock(mutex);
        // Prefers the raw target, which still has the query string, and falls back to the bare
        // path when there is none.
        requests.push_back({request.method, request.target.empty() ? request.path : request.target, request.body});
    }

    // Waits until the next release, the server's stop or the cap.
    void WaitForRelease(std::unique_lock<std::mutex>& lock) {
        const std::uint64_t seen = releases;
        released.wait_for(lock, HoldCap, [&] { return stopping || releases != seen; });
    }

    // Null for an unknown id. The pointer leads into the catalogue's own list, which is not
    // changed once the server has been constructed.
    const CatalogueApp* FindApp(const std::string& appId) const {
        for (const auto& app : catalogue.apps)
            if (app.appId == appId) return &app;
        return nullptr;
    }

    // Builds the entry of one app for one ad unit. Any name other than "banner" or "video" gets
    // the HTML page together with the clip, so an unfamiliar unit name is answered too, not
    // refused.
    Json Element(const CatalogueApp& app, const std::string& unit) const {
        const auto asset = [&](const std::string& file) { return Base() + "assets/" + app.folder + "/" + file; };
        Json assets = Json::object();
        if (unit == "banner") {
            assets["standard"] = asset("banner_320x50.png");
            assets["ipad"] = asset("banner_728x90.png");
        } else if (unit == "video") {
            assets["video"] = asset("clip.mp4");
        } else {
            assets["html"] = asset("host.html");
            assets["video"] = asset("clip.mp4");
        }
        // An app that does not track impressions gets an empty impression link, not a missing
        // field.
        return Json{
            {"app_id", app.appId},
            {"app_store_product_page_id", app.appStoreProductPageId},
            {"alternative_click_url", app.alternativeClickUrl},
            {"app_name", app.appName},
            {"click_url", Base() + "click/" + app.appId},
            {"impression_url", app.tracksImpressions ? Base() + "impression/" + app.appId : std::string()},
            {"app_type", app.appType},
            {"assets", assets},
        };
    }

    void AnswerQueue(const httplib::Request& request, httplib::Response& response) {
        QueueReply reply;
        {
            std::unique_lock lock(mutex);
            // The reply is taken before the body is read, so a scripted error is used up and sent
            // even for a body that is not JSON.
            reply = Next(queueScript, queueFallback);
            // A slow reply is just a delayed one: after the release or the cap it goes through the
            // switch and gets the normal answer.
            if (reply == QueueReply::Slow) WaitForRelease(lock);
        }
        switch (reply) {
            case QueueReply::NoContent: response.status = 204; return;
            case QueueReply::BadRequest:
                response.status = 400;
                response.set_content(R"({"error":"bad request"})", "application/json");
                return;
            case QueueReply::ServerError:
                response.status = 500;
                response.set_content("internal error", "text/plain");
                return;
            case QueueReply::Malformed:
                // Breaks off inside an object and sets no error status, so a client meets the
                // problem when it parses the body.
                response.set_content(R"({"app": "unterminated", "ad_units": {)", "application/json");
                return;
            default: break;
        }
        Json asked;
        try {
            asked = Json::parse(request.body);
        } catch (const Json::exception&) {
            response.status = 400;
            response.set_content(R"({"error":"the body is not JSON"})", "application/json");
            return;
        }
        // The test for an object comes first, because looking up a name in another kind of JSON
        // value throws. A missing or non-string id becomes an empty one.
        const std::string appId = asked.is_object() && asked.contains("app_id") && asked["app_id"].is_string()
                                      ? asked["app_id"].get<std::string>()
                                      : std::string();
        Json answer{{"app", reply == QueueReply::OtherApp ? "com.tarvosk.someotherapp" : appId}};
        // This reply leaves the field out altogether, whereas a request that names no units gets
        // it as an empty object.
        if (reply != QueueReply::NoAdUnits) {
            Json units = Json::object();
            if (asked.is_object() && asked.contains("ad_units") && asked["ad_units"].is_array()) {
                for (const Json& unit : asked["ad_units"]) {
                    if (!unit.is_string()) continue;
                    Json list = Json::array();
                    // Every catalogue app is listed for every unit, installed ones included: 3
                    // apps and 2 different units give 6 entries. A unit named twice is built twice
                    // but stays one key in the answer.
                    for (const auto& app : catalogue.apps) list.push_back(Element(app, unit.get<std::string>()));
                    units[unit.get<std::string>()] = std::move(list);
                }
            }
            answer["ad_units"] = std::move(units);
        }
        response.set_content(answer.dump(), "application/json");
    }

    void AnswerTracking(const httplib::Request& request, httplib::Response& response, bool click) {
        // The id is the part of the path captured by the route's pattern.
        const std::string appId = request.matches[1];
        const CatalogueApp* app = FindApp(appId);
        // An unknown app is turned away before a reply is taken, so it uses up nothing from the
        // script.
        if (!app) {
            response.status = 404;
            return;
        }
        TrackingReply reply;
        {
            std::lock_guard lock(mutex);
            // A scripted reply wins. Without one, a click follows the app's own redirect setting,
            // while impressions share one fallback for all apps.
            reply = click ? Next(clickScript,
                                 app->clickRedirectsToStore ? TrackingReply::RedirectToStore : TrackingReply::Ok)
                          : Next(impressionScript, impressionFallback);
        }
        switch (reply) {
            case TrackingReply::Ok: response.set_content("ok", "text/plain"); break;
            case TrackingReply::ServerError:
                response.status = 500;
                response.set_content("internal error", "text/plain");
                break;
            case TrackingReply::RedirectToStore:
                response.status = 302;
                response.set_header("Location", StorePageUrl(appId));
                break;
            case TrackingReply::MovedPermanently:
                response.status = 301;
                response.set_header("Location", StorePageUrl(appId));
                break;
        }
    }

    void AnswerAsset(const std::string& path, httplib::Response& response) {
        if (!IsCataloguePath(path)) {
            response.status = 404;
            return;
        }
        bool fail = false;
        {
            std::unique_lock lock(mutex);
            // Counted before any hold, so a test can see a held request while it waits. A path
            // refused above is not counted.
            ++assetCounts[path];
            ++assetsInFlight;
            maxAssetsInFlight = std::max(maxAssetsInFlight, assetsInFlight);
            // The wait gives up the lock, so other asset requests can enter meanwhile. Three held
            // at once make both assetsInFlight and maxAssetsInFlight 3.
            while (holdAssets && !stopping) {
                const std::uint64_t seen = releases;
                if (!released.wait_for(lock, HoldCap, [&] { return stopping || releases != seen || !holdAssets; }))
                    break;
            }
            // Looked up after the hold, so a failure set while the request was waiting still
            // applies to it. With 2 set for a path, its next two requests fail and the third is
            // served.
            if (auto failing = assetFailures.find(path); failing != assetFailures.end() && failing->second > 0) {
                --failing->second;
                fail = true;
            }
            // Lowered before the file is read, so the number covers the time spent in the hold,
            // not the reading or sending.
            --assetsInFlight;
        }
        if (fail) {
            response.status = 500;
            response.set_content("internal error", "text/plain");
            return;
        }
        const fs::path file = fs::path(catalogue.folder) / path;
        std::error_code error;
        // The error code keeps a failed lookup from throwing; a missing file or a folder ends as
        // not found.
        if (!fs::is_regular_file(file, error)) {
            response.status = 404;
            return;
        }
        response.set_content(ReadFile(file), ContentType(path));
    }
};

CatalogueServer::CatalogueServer(Catalogue catalogue) : state_(std::make_shared<State>()) {
    state_->catalogue = std::move(catalogue);
    // The handlers are stored in the server inside State, so they capture a plain reference. A
    // shared pointer there would make State own itself and never be freed.
    State& state = *state_;
    // Each handler keeps its request before it answers, so whoever got an answer finds the
    // request recorded.
    state.http.Post("/api/queue", [&state](const httplib::Request& request, httplib::Response& response) {
        state.Record(request);
        state.AnswerQueue(request, response);
    });
    state.http.Post("/api/event", [&state](const httplib::Request& request, httplib::Response& response) {
        state.Record(request);
        int status;
        {
            std::lock_guard lock(state.mutex);
            // Copied under the lock, so the status sent and the body chosen from it agree even if
            // a test changes the setting meanwhile.
            status = state.eventStatus;
        }
        response.status = status;
        response.set_content(status >= 200 && status <= 299 ? R"({"status":"ok"})" : R"({"error":"rejected"})",
                             "application/json");
    });
    state.http.Get(R"(/impression/([^/]+))", [&state](const httplib::Request& request, httplib::Response& response) {
        state.Record(request);
        state.AnswerTracking(request, response, false);
    });
    state.http.Get(R"(/click/([^/]+))", [&state](const httplib::Request& request, httplib::Response& response) {
        state.Record(request);
        state.AnswerTracking(request, response, true);
    });
    // Served from the top of the catalogue folder through the same path as other assets, so it is
    // counted, held and failed under the name "banner.html".
    state.http.Get("/banner.html", [&state](const httplib::Request& request, httplib::Response& response) {
        state.Record(request);
        state.AnswerAsset("banner.html", response);
    });
    state.http.Get(R"(/assets/(.+))", [&state](const httplib::Request& request, httplib::Response& response) {
        state.Record(request);
        state.AnswerAsset(request.matches[1], response);
    });
    // Anything else is kept too, and is not found.
    const auto unknown = [&state](const httplib::Request& request, httplib::Response& response) {
        state.Record(request);
        response.status = 404;
    };
    // Handlers are tried in the order they were added, so these patterns that match everything
    // must come last or they would hide the routes above.
    state.http.Get(".*", unknown);
    state.http.Post(".*", unknown);
}

CatalogueServer::~CatalogueServer() { Stop(); }

bool CatalogueServer::Start() {
    // A second call while the server is running changes nothing and keeps the port.
    if (state_->thread.joinable()) return true;
    // Binding happens on the calling thread, so the port is known, and the URLs are right, before
    // the accept loop begins.
    state_->port = state_->http.bind_to_any_port("127.0.0.1");
    if (state_->port <= 0) return false;
    // The thread keeps its own share of State, so the server it runs on lives at least as long as
    // the loop.
    state_->thread = std::thread([state = state_] { state->http.listen_after_bind(); });
    // A stop that comes before the accept loop runs would be lost, and the join would hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!state_->http.is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // False if the accept loop was not running when the five seconds were over.
    return state_->http.is_running();
}

// The flag is raised and the waiters are woken before the server is stopped, because joining also
// waits for handlers still at work, and a held one could otherwise take up to the cap. A repeated
// call finds no thread to join, so the destructor may follow an explicit stop.
void CatalogueServer::Stop() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    state_->released.notify_all();
    if (state_->thread.joinable()) {
        state_->http.stop();
        state_->thread.join();
    }
}

const Catalogue& CatalogueServer::GetCatalogue() const { return state_->catalogue; }
std::string CatalogueServer::BaseUrl() const { return state_->Base(); }
std::string CatalogueServer::BannerHtmlContainerUrl() const { return state_->Base() + "banner.html"; }
std::string CatalogueServer::AssetUrl(const std::string& relativePath) const {
    return state_->Base() + "assets/" + relativePath;
}
std::string CatalogueServer::ImpressionUrl(const std::string& appId) const {
    return state_->Base() + "impression/" + appId;
}
std::string CatalogueServer::ClickUrl(const std::string& appId) const { return state_->Base() + "click/" + appId; }
std::string CatalogueServer::StorePageUrl(const std::string& appId) {
    return "https://play.google.com/store/apps/details?id=" + appId;
}

// Replaces what was left of the earlier script. With {NoContent, Slow} and the fallback Ok, the
// first request gets 204, the second waits, and those after it are answered normally.
void CatalogueServer::ScriptQueue(std::vector<QueueReply> next, QueueReply fallback) {
    std::lock_guard lock(state_->mutex);
    state_->queueScript.assign(next.begin(), next.end());
    state_->queueFallback = fallback;
}

void CatalogueServer::ScriptImpressions(std::vector<TrackingReply> next, TrackingReply fallback) {
    std::lock_guard lock(state_->mutex);
    state_->impressionScript.assign(next.begin(), next.end());
    state_->impressionFallback = fallback;
}

// Takes no fallback: when the script runs out, the app's redirect setting decides.
void CatalogueServer::ScriptClicks(std::vector<TrackingReply> next) {
    std::lock_guard lock(state_->mutex);
    state_->clickScript.assign(next.begin(), next.end());
}

void CatalogueServer::SetEventStatus(int status) {
    std::lock_guard lock(state_->mutex);
    state_->eventStatus = status;
}

void CatalogueServer::FailAsset(const std::string& relativePath, int times) {
    std::lock_guard lock(state_->mutex);
    // Sets the number rather than adding to it, so 0 cancels failures still to come.
    state_->assetFailures[relativePath] = times;
}

void CatalogueServer::HoldAssets(bool hold) {
    {
        std::lock_guard lock(state_->mutex);
        state_->holdAssets = hold;
    }
    // Wakes held requests so that they look at the flag again; when it was lowered, they go on.
    state_->released.notify_all();
}

void CatalogueServer::ReleaseHeld() {
    {
        std::lock_guard lock(state_->mutex);
        // A count and not a flag: one step frees every queue request already waiting, needs no
        // reset, and leaves requests that arrive later waiting for the next step.
        ++state_->releases;
    }
    state_->released.notify_all();
}

// Hands out a copy, so the caller can read it without the lock while handlers keep adding to the
// original.
std::vector<ReceivedRequest> CatalogueServer::Requests() const {
    std::lock_guard lock(state_->mutex);
    return state_->requests;
}

std::vector<ReceivedRequest> CatalogueServer::Requests(const std::string& pathPrefix) const {
    std::vector<ReceivedRequest> found;
    // Takes no lock here, since Requests() does so itself and the mutex cannot be locked twice by
    // one thread. The entries belong to a private copy and can be moved out.
    for (auto& request : Requests())
        if (request.target.rfind(pathPrefix, 0) == 0) found.push_back(std::move(request));
    return found;
}

// Bodies in the order the requests were recorded, including those answered with a scripted error.
std::vector<std::string> CatalogueServer::QueueBodies() const {
    std::vector<std::string> bodies;
    for (auto& request : Requests("/api/queue")) bodies.push_back(std::move(request.body));
    return bodies;
}

std::vector<std::string> CatalogueServer::EventBodies() const {
    std::vector<std::string> bodies;
    for (auto& request : Requests("/api/event")) bodies.push_back(std::move(request.body));
    return bodies;
}

// Held, failed and missing files count as well, since the number goes up before the outcome is
// known.
std::map<std::string, int> CatalogueServer::AssetRequestCounts() const {
    std::lock_guard lock(state_->mutex);
    return state_->assetCounts;
}

int CatalogueServer::AssetsInFlight() const {
    std::lock_guard lock(state_->mutex);
    return state_->assetsInFlight;
}

// The highest number reached since the server was constructed; it does not go down when requests
// finish.
int CatalogueServer::MaxAssetsInFlight() const {
    std::lock_guard lock(state_->mutex);
    return state_->maxAssetsInFlight;
}

}  // namespace CrossPromoLocal
