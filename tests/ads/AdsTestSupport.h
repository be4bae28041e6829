/*
 * An in-memory Firebase service for the ad tests: what is logged or set lands in public containers
 * that a test reads directly. Consent and user id are accepted and dropped.
 */
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/firebase/IFirebaseService.h"
#include "framework/services/CoreService.h"

namespace AdsTestSupport {

// Keeps what the SDK's parts tell Firebase: events as "name key=value ...", user properties by
// name, and the once-per-device events it sent.
class RecordingFirebase : public Halvoran::CoreService, public Halvoran::Firebase::IFirebaseService {
public:
    void LogEvent(const std::string& eventName) override { events.push_back(eventName); }
    void LogEvent(const std::string& eventName, const Halvoran::Firebase::FirebaseEventParameters& parameters) override {
        // Parameters are joined in the container's own order, each after a space: an event "ad"
        // with count 3 becomes "ad count=3".
        std::string line = eventName;
        for (const auto& [key, value] : parameters) line += " " + key + "=" + Halvoran::Text::ToInvariantString(value);
        events.push_back(line);
    }
    void LogEventOnce(const std::string& eventName) override {
        // insert reports whether the name was new, so a repeat adds no second event. Clearing
        // events alone does not make a name sendable again; sentOnce must be cleared too.
        if (sentOnce.insert(eventName).second) events.push_back(eventName);
    }
    void SetConsent(bool) override {}
    void SetUserId(const std::string&) override {}
    void SetUserPropertyString(const std::string& name, const std::string& value) override {
        properties[name] = value;
    }
    std::string AppInstanceId() const override { return appInstanceId; }
    void SetAppInstanceId(std::string id) override { appInstanceId = std::move(id); }

    std::vector<std::string> events;
    std::map<std::string, std::string> properties;
    std::set<std::string> sentOnce;
    std::string appInstanceId;

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}
};

}  // namespace AdsTestSupport
