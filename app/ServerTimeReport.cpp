/*
 * Waits for the server time to arrive and then puts it into words for the run's report.
 * WaitForAnswer keeps the player loop running until the service has its answer or there is no
 * point in waiting on, and Describe turns the same service state into one line, or two once a time
 * has been received.
 */
#include "app/ServerTimeReport.h"

#include <chrono>
#include <thread>

#include "framework/Core.h"
#include "framework/datetime/ServerDateTimeConfigNode.h"
#include "framework/datetime/ServerDateTimeService.h"
#include "base/text/Format.h"
#include "platform/engine/PlayerLoop.h"

namespace App {

namespace {

constexpr const char* TimeFormat = "yyyy-MM-dd HH:mm:ss.fffffff";

// Empty both when the service has no configuration node and when the node's URL is empty; callers
// treat the two alike.
std::string Endpoint(const Halvoran::ServerDateTimeService& service) {
    const auto& node = service.ConfigNode();
    return node ? node->requestURL : std::string();
}

}  // namespace

int ServerTimeReport::WaitForAnswer(int milliseconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    int frames = 0;
    for (;;) {
        // Looked up again on each pass, so a service that is gone after a frame ends the wait.
        auto service = Core::GetService<Halvoran::ServerDateTimeService>();
        if (!service || service->WasReceived() || Endpoint(*service).empty()) break;
        // Tested before the frame: zero milliseconds runs none, while a frame begun just in time
        // may end past the deadline.
        if (std::chrono::steady_clock::now() >= deadline) break;
        if (!Engine::PlayerLoop::RunFrame()) break;
        ++frames;
        // Gives the request's thread a moment; the loop itself never waits for it.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return frames;
}

std::vector<std::string> ServerTimeReport::Describe() {
    using Halvoran::Text::FormatWith;
    auto service = Core::GetService<Halvoran::ServerDateTimeService>();
    if (!service) return {"Server time: no server-time service running"};
    const std::string endpoint = Endpoint(*service);
    if (endpoint.empty()) return {"Server time: no time endpoint configured"};
    if (!service->WasReceived())
        return {FormatWith("Server time: not received from {0} within the run", endpoint)};
    return {FormatWith("Server time: {0} from {1}", service->Received().ToString(TimeFormat), endpoint),
            FormatWith("Server time now: {0} ({1:F3} s since it arrived)", service->Current().ToString(TimeFormat),
                       service->SecondsSinceTimeReceived())};
}

}  // namespace App
