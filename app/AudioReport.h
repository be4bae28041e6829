#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"

namespace App {

// Plays the button click and fades the menu music in once the framework has started, and
// reports the sounds that started and ended with their simulated times, and the stored volumes
// and mutes. Describe before the framework shuts down.
class AudioReport {
public:
    static constexpr const char* MenuMusicKey = "menu_loop_1";
    static constexpr float MenuMusicFadeTime = 0.5f;

    void Attach();
    std::vector<std::string> Describe() const;

private:
    struct Played {
        std::string key;
        float started = 0.0f;
        std::optional<float> ended;
    };

    void Start();
    std::shared_ptr<Played> Note(std::string key);

    std::vector<std::shared_ptr<Played>> played_;
    std::vector<Halvoran::ScopedSubscription> subscriptions_;
    bool started_ = false;
};

}  // namespace App
