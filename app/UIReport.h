#pragma once

#include <string>
#include <vector>

#include "base/Event.h"

namespace App {

// Notes the window events of the UI service in the window system's own line form
// ("[ui] Window '{0}' -- '{1}'."), and describes the service's root, camera, canvases and
// registered windows. Describe before the framework shuts down.
class UIReport {
public:
    void Attach();
    std::vector<std::string> Describe() const;

private:
    void Follow();
    void Note(const std::string& key, const char* event);

    std::vector<std::string> windowLines_;
    std::vector<Halvoran::ScopedSubscription> subscriptions_;
    bool following_ = false;
};

}  // namespace App
