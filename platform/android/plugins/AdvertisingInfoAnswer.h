#pragma once

#include <chrono>
#include <deque>
#include <string>
#include <utility>

namespace Android::Plugins {

// What the device's advertising-identifier plug-ins answer to one request.
struct AdvertisingInfoAnswer {
    bool limitAdTracking = false;
    std::string id = "38400000-8cf0-11bd-b23e-10b96e40000d";
    std::string error;
    // Never answers (a hung plug-in).
    bool silent = false;
    // How long the answer waits on the plug-in thread.
    std::chrono::milliseconds delay{0};
};

// The answers of one advertising-identifier plug-in: each request takes the oldest queued answer,
// or else the standing one.
struct AdvertisingInfoAnswers {
    AdvertisingInfoAnswer standing;
    std::deque<AdvertisingInfoAnswer> queued;

    AdvertisingInfoAnswer Take() {
        if (queued.empty()) return standing;
        AdvertisingInfoAnswer answer = std::move(queued.front());
        queued.pop_front();
        return answer;
    }
};

}  // namespace Android::Plugins
