#pragma once

#include <cstdint>
#include <string>

#include "framework/config/ConfigNode.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::ServerTime {

// Node "core_time": where the trusted time comes from and how often it is asked again.
class ServerDateTimeConfigNode : public Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "core_time";
    static constexpr const char* DefaultSpanSource = "Halvoran.ServerTime.EngineTimeSpanSource";
    static constexpr const char* DefaultRequestProcessor = "Halvoran.ServerTime.EngineWebTimeRequest";

    ServerDateTimeConfigNode() : ConfigNode("Server Date Time Config Node") {}
    std::string Key() const override { return ConfigKey; }
    bool SupportsCache() const override { return false; }

    // Called by the configuration tools after the stored values change (the running program
    // never calls it): moves the former request class to its present name and an address
    // without "https" to https, with a warning.
    void OnValidate();

    // The HTTPS address asked with a GET.
    std::string requestURL;
    // Full class names of the elapsed-time source made at each answer and of each attempt.
    std::string spanSource = DefaultSpanSource;
    std::string requestProcessor = DefaultRequestProcessor;
    // Seconds between attempts, and attempts in all (negative: without limit), of the start-up
    // request and of later ones.
    float startupRetryInterval = 5.0f;
    std::int32_t startupRetryAttempts = -1;
    float manualRetryInterval = 0.25f;
    std::int32_t manualRequestRetryAttempts = 2;
    // Seconds for one attempt.
    std::int32_t timeout = 5;
    // Ask again when the application returns from the background.
    bool updateOnBackFromBackground = false;

    HALVORAN_FIELDS(ServerDateTimeConfigNode) {
        HALVORAN_FIELD(requestURL);
        HALVORAN_FIELD(spanSource);
        HALVORAN_FIELD(requestProcessor);
        HALVORAN_FIELD(startupRetryInterval);
        HALVORAN_FIELD(startupRetryAttempts);
        HALVORAN_FIELD(manualRetryInterval);
        HALVORAN_FIELD(manualRequestRetryAttempts);
        HALVORAN_FIELD(timeout);
        HALVORAN_FIELD(updateOnBackFromBackground);
    }
};

class ServerDateTimeConfig : public ServerDateTimeConfigNode {
public:
    HALVORAN_FIELDS(ServerDateTimeConfig) {}
};

}  // namespace Halvoran::ServerTime
