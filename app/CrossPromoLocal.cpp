/*
 * Runs a cross-promotion server inside this process and points the game's configuration at it.
 * Start makes the server, binds it, stores its addresses as the configuration override and only
 * then publishes it in a static that the other two methods read. The override is read when the
 * configuration loads, so Start has to come before LoadConfiguration.
 */
#include "app/CrossPromoLocal.h"

#include <memory>
#include <set>
#include <stdexcept>

#include "app/ConfigurationStartup.h"
#include "platform/android/plugins/EngineActivityPlugin.h"
#include "tools/crosspromo_server/CrossPromoCatalogueServer.h"

namespace App {

namespace CrossPromoLocalParts {

struct Running {
    std::unique_ptr<::CrossPromoLocal::CatalogueServer> server;
    bool withCatalogue = false;
};

Running& TheRunning() {
    static Running running;
    return running;
}

// A JSON string of an address the server made (plain ASCII, no quotes or backslashes).
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace CrossPromoLocalParts

bool CrossPromoLocal::Start(bool withCatalogue, std::string& error) {
    using namespace CrossPromoLocalParts;
    using ::CrossPromoLocal::Catalogue;
    Running& running = TheRunning();
    // A second call changes nothing: the first server stays, and so does its withCatalogue,
    // whatever is passed now.
    if (running.server) return true;
    Catalogue catalogue;
    if (withCatalogue) {
        try {
            catalogue = Catalogue::Load(Catalogue::DefaultFolder());
        } catch (const std::runtime_error& failure) {
            error = failure.what();
            return false;
        }
    }
    auto server = std::make_unique<::CrossPromoLocal::CatalogueServer>(std::move(catalogue));
    if (!withCatalogue) server->ScriptQueue({}, ::CrossPromoLocal::QueueReply::NoContent);
    if (!server->Start()) {
        error = "no loopback port could be bound for the cross-promotion server";
        return false;
    }
    // The addresses come from the started server, so this follows Start. It replaces any override
    // text set earlier instead of adding to it.
    SetConfigurationOverride(R"({"CrossPromo.Zomp":{"serviceUrl":)" + Quoted(server->BaseUrl()) +
                             R"(,"bannerHtmlContainer":)" + Quoted(server->BannerHtmlContainerUrl()) + "}}");
    if (withCatalogue) {
        const auto installed = server->GetCatalogue().InstalledApps();
        if (const auto activity = Android::Plugins::EngineActivityPlugin::Installed())
            activity->SetInstalledPackages(std::set<std::string>(installed.begin(), installed.end()));
    }
    // Stored last, so a failure above leaves Server() null, destroys the local server and lets a
    // later call try again.
    running.server = std::move(server);
    running.withCatalogue = withCatalogue;
    return true;
}

::CrossPromoLocal::CatalogueServer* CrossPromoLocal::Server() {
    return CrossPromoLocalParts::TheRunning().server.get();
}

bool CrossPromoLocal::ServesCatalogue() { return CrossPromoLocalParts::TheRunning().withCatalogue; }

}  // namespace App
