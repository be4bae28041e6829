#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace CrossPromoLocal {

// One promoted app of a local catalogue: its queue-reply texts and the folder of its files
// ("host.html", "clip.mp4", "banner_320x50.png", "banner_728x90.png").
struct CatalogueApp {
    std::string folder;
    std::string appId;
    std::string appName;
    std::string appType;
    std::string appStoreProductPageId;
    std::string alternativeClickUrl;
    // With an impression tracking address; without one the game reports the impression as an
    // event to "api/event".
    bool tracksImpressions = true;
    // The click address redirects (302) to the app's store page; otherwise it only counts the
    // click (200), as for an app whose ads open an alternative address.
    bool clickRedirectsToStore = true;
    // The app is on the device the catalogue is played on, so its ads are filtered out there.
    bool installed = false;
};

// A catalogue folder: "catalogue.json", the banner host page "banner.html" and one folder per app.
struct Catalogue {
    std::string folder;
    std::vector<CatalogueApp> apps;

    // Throws std::runtime_error naming the file when it cannot be read or lacks a field.
    static Catalogue Load(const std::string& folder);
    // The catalogue the tests and the driver's local cross-promotion run use.
    static std::string DefaultFolder();
    // The package names marked installed.
    std::vector<std::string> InstalledApps() const;
};

// How the next queue requests are answered.
enum class QueueReply {
    Ok,           // 200, every requested unit with every app of the catalogue
    NoContent,    // 204
    BadRequest,   // 400 with an error text
    ServerError,  // 500
    Slow,         // held until ReleaseHeld (at most a minute), then as Ok
    Malformed,    // 200 with a body that is not JSON
    OtherApp,     // 200 as Ok, but for another application than the one asked for
    NoAdUnits,    // 200 with an object that lacks "ad_units"
};

// How the next impression or click tracking requests are answered.
enum class TrackingReply {
    Ok,                // 200
    ServerError,       // 500
    RedirectToStore,   // 302 to the app's store web page
    MovedPermanently,  // 301 to the app's store web page
};

// One request the server got, in arrival order.
struct ReceivedRequest {
    std::string method;
    // The path with its query, as sent.
    std::string target;
    std::string body;
};

// The cross-promotion service and its content host on 127.0.0.1 at a free port, serving a local
// catalogue: POST "api/queue", POST "api/event" (bodies kept), the catalogue's files under
// "assets/", the banner host page, and each app's impression and click addresses
// ("impression/<app id>", "click/<app id>"). Tests script the answers; every request is kept.
// Thread-safe: the server answers on threads of its own.
class CatalogueServer {
public:
    explicit CatalogueServer(Catalogue catalogue);
    ~CatalogueServer();
    CatalogueServer(const CatalogueServer&) = delete;
    CatalogueServer& operator=(const CatalogueServer&) = delete;

    // Binds a free loopback port and serves; false when no port could be bound.
    bool Start();
    void Stop();

    const Catalogue& GetCatalogue() const;
    // "http://127.0.0.1:<port>/": the service's base address ("serviceUrl").
    std::string BaseUrl() const;
    // The banner host page ("bannerHtmlContainer").
    std::string BannerHtmlContainerUrl() const;
    // The address of a catalogue file, relative to the catalogue folder ("skyrunner/clip.mp4").
    std::string AssetUrl(const std::string& relativePath) const;
    std::string ImpressionUrl(const std::string& appId) const;
    std::string ClickUrl(const std::string& appId) const;
    // The store's web page of the app, where the click addresses redirect.
    static std::string StorePageUrl(const std::string& appId);

    // The answers of the next requests, then the fallback for every later one.
    void ScriptQueue(std::vector<QueueReply> next, QueueReply fallback = QueueReply::Ok);
    void ScriptImpressions(std::vector<TrackingReply> next, TrackingReply fallback = TrackingReply::Ok);
    // Unscripted clicks answer as the app's catalogue entry says (clickRedirectsToStore).
    void ScriptClicks(std::vector<TrackingReply> next);
    // "api/event" answers this status (200 unless told).
    void SetEventStatus(int status);
    // The next `times` requests of the file answer 500 (a path as AssetUrl takes it).
    void FailAsset(const std::string& relativePath, int times);
    // While held, file requests wait (at most a minute) until released.
    void HoldAssets(bool hold);
    // Releases held queue and file requests.
    void ReleaseHeld();

    std::vector<ReceivedRequest> Requests() const;
    // The requests whose path begins with the prefix ("/api/queue").
    std::vector<ReceivedRequest> Requests(const std::string& pathPrefix) const;
    std::vector<std::string> QueueBodies() const;
    std::vector<std::string> EventBodies() const;
    // How often each file was asked for, by its path relative to the catalogue folder.
    std::map<std::string, int> AssetRequestCounts() const;
    int AssetsInFlight() const;
    // The most file requests that were open at one time.
    int MaxAssetsInFlight() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace CrossPromoLocal
