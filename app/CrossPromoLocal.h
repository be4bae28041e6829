#pragma once

#include <string>

namespace CrossPromoLocal {
class CatalogueServer;
}

namespace App {

// The cross-promotion service the game talks to in this process: a server on a loopback port
// that node "CrossPromo.Zomp" is pointed at before the configuration is read. With the local
// catalogue (--cross-promo-local) it serves the fixture catalogue's ads, files and tracking
// addresses, and the apps the catalogue marks installed are installed on the device's activity.
// Otherwise it answers every queue request "no ads" (204): the headless game has no maker's
// service to ask, and the shipped address is not one that answers.
class CrossPromoLocal {
public:
    // Starts the server and points the configuration at it; false with the reason when the
    // catalogue cannot be read or no loopback port can be bound.
    static bool Start(bool withCatalogue, std::string& error);
    // The running server; null before Start.
    static ::CrossPromoLocal::CatalogueServer* Server();
    // Whether the running server serves the local catalogue.
    static bool ServesCatalogue();
};

}  // namespace App
