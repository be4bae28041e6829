// The title server: serves one local title (its SQLite database under a root folder) over HTTP,
// so that a client whose settings name the server's base URL plays against it as against the
// service. Requests and tickets are never written out; only the start-up line and errors are.
#include <httplib.h>

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "server/api/WireMessages.h"
#include "server/http/TitleEndpoint.h"
#include "server/purchases/GooglePlayReceipt.h"
#include "server/purchases/PurchaseCalls.h"
#include "server/title/Title.h"
#include "server/title/TitlePictures.h"
#include "server/title/TitleTables.h"

namespace {

int Usage(const std::string& problem) {
    std::cerr << "halvoran_title_server: " << problem << "\n"
              << "usage: halvoran_title_server --root <folder> --title <title id> [--host <address>] [--port <n>]"
                 " [--resources <folder>] [--google-play-public-key <file>]\n"
              << "  --root   the root folder whose persistent data holds the title (as the app's --root)\n"
              << "  --title  the title id (letters, digits, '-' and '_')\n"
              << "  --host   the address to listen on (127.0.0.1)\n"
              << "  --port   the port (0, the default, takes a free one; the start-up line names it)\n"
              << "  --resources  the built-in resources the title's tables come from (the source tree's)\n"
              << "  --google-play-public-key  a file holding the store's public key (googlePlayPublicKey): Base64,\n"
              << "           on one line, of the DER SubjectPublicKeyInfo of an RSA key; without it every receipt\n"
              << "           is refused\n";
    return 2;
}

// The Base64 text of the key file without the white space around it; none when the file cannot be
// read. The key comes from a file so that it is not on the process list.
std::optional<std::string> ReadKeyFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) return std::nullopt;
    std::string key = text.str();
    constexpr const char* space = " \t\r\n\f\v";
    const auto first = key.find_first_not_of(space);
    if (first == std::string::npos) return std::string();
    return key.substr(first, key.find_last_not_of(space) - first + 1);
}

}  // namespace

int main(int argc, char** argv) {
    std::string root;
    std::string titleId;
    std::string host = "127.0.0.1";
    int port = 0;
    std::string resources = HALVORAN_TITLE_SERVER_RESOURCES;
    std::string googlePlayPublicKey;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (i + 1 >= argc) return Usage("option " + std::string(option) + " needs a value");
        const std::string value = argv[++i];
        if (option == "--root") {
            root = value;
        } else if (option == "--title") {
            titleId = value;
        } else if (option == "--resources") {
            resources = value;
        } else if (option == "--google-play-public-key") {
            const auto key = ReadKeyFile(value);
            if (!key) return Usage("the Google Play public key file cannot be read: '" + value + "'");
            if (!Server::Purchases::IsGooglePlayPublicKey(*key))
                return Usage("the Google Play public key file holds no Base64 DER RSA public key: '" + value + "'");
            googlePlayPublicKey = *key;
        } else if (option == "--host") {
            host = value;
        } else if (option == "--port") {
            try {
                std::size_t used = 0;
                port = std::stoi(value, &used);
                if (used != value.size() || port < 0 || port > 65535) throw std::out_of_range(value);
            } catch (const std::exception&) {
                return Usage("the port must be a number from 0 to 65535: '" + value + "'");
            }
        } else {
            return Usage("unknown option " + std::string(option));
        }
    }
    if (root.empty()) return Usage("--root is required");
    if (titleId.empty()) return Usage("--title is required");
    if (!Server::Title::IsValidTitleId(titleId))
        return Usage("A title id is letters, digits, '-' and '_': '" + titleId + "'");
    // The title under the root folder's persistent data, where the app's --root keeps it.
    const std::string persistent =
        (std::filesystem::absolute(std::filesystem::path(root)).lexically_normal() / "persistent").generic_string();
    Server::Title::SetPlace([persistent, titleId] { return Server::Title::Place{persistent, titleId}; });
    // Resource paths are the title's own constants ("Core/config"), never a request's.
    Server::TitleTables::SetContentFolder(resources);
    Server::TitlePictures::SetFolder(resources);
    Server::Purchases::GooglePlaySettings::SetPublicKey(googlePlayPublicKey);

    httplib::Server server;
    server.Post(
        R"(/(Client|File|CloudScript)/[A-Za-z]+)", [](const httplib::Request& request, httplib::Response& response) {
            PlayFab::Wire::WireRequest call;
            call.path = request.path;
            call.body = request.body;
            for (const std::string_view name : {PlayFab::Wire::AuthorizationHeader, PlayFab::Wire::EntityTokenHeader,
                                                Server::TitleEndpoint::ContentTypeHeader}) {
                const std::string header(name);
                if (request.has_header(header)) call.headers[header] = request.get_header_value(header);
            }
            const PlayFab::Wire::WireResponse answer =
                Server::TitleEndpoint::Handle(call, Server::TitleEndpoint::Mode::Server);
            response.status = answer.status;
            response.set_content(answer.body, "application/json");
        });

    // The content of entity files, behind the addresses the file calls hand out.
    const auto content = [](const httplib::Request& request, httplib::Response& response) {
        const PlayFab::Wire::WireResponse answer =
            Server::TitleEndpoint::HandleContent(request.method, request.path, request.body);
        response.status = answer.status;
        response.set_content(answer.body, "application/octet-stream");
    };
    server.Get(R"(/Content/[A-Za-z0-9_-]+/download/[0-9a-f]+)", content);
    server.Put(R"(/Content/[A-Za-z0-9_-]+/upload/[0-9a-f]+)", content);
    // The title's clock, the address of the client's server-time service.
    server.Get(R"(/Content/[A-Za-z0-9_-]+/time)", content);
    // The special offers' pictures.
    server.Get(R"(/Content/[A-Za-z0-9_-]+/pictures/[A-Za-z0-9_-]+\.(png|jpg))", content);

    // What no handler took answers the error wrapper too. A handler's own answer (the calls'
    // errors, the content's bare statuses) carries its content type and is left as it is.
    const httplib::Server::HandlerWithResponse unrouted = [](const httplib::Request& request,
                                                              httplib::Response& response) {
        if (response.has_header("Content-Type")) return httplib::Server::HandlerResponse::Unhandled;
        const PlayFab::Wire::WireResponse answer = Server::TitleEndpoint::Unrouted(request.method, request.path);
        response.status = answer.status;
        response.set_content(answer.body, "application/json");
        return httplib::Server::HandlerResponse::Handled;
    };
    server.set_error_handler(unrouted);

    const int bound = port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
    if (bound <= 0) {
        std::cerr << "halvoran_title_server: cannot listen on " << host << ":" << port << "\n";
        return 1;
    }
    // SIGINT and SIGTERM end the server; they are taken by a thread of their own (the server's
    // threads block them), so stopping happens outside a signal handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::thread stopper([&server, &stopSignals] {
        int received = 0;
        sigwait(&stopSignals, &received);
        server.stop();
    });
    std::cout << "title server: title " << titleId << " on http://" << host << ":" << bound << std::endl;
    const bool listened = server.listen_after_bind();
    // Wakes the stopper when the server ended for another reason; a pending signal is enough.
    kill(getpid(), SIGTERM);
    stopper.join();
    return listened ? 0 : 1;
}
