#pragma once

namespace Halvoran::UI {

// A window's own handling of the back key (closing itself, going back a page, or nothing).
// Core::RequestBack calls it on the focused window only.
class IBackRequestHandler {
public:
    virtual ~IBackRequestHandler() = default;
    virtual void ProcessBackRequest() = 0;
};

}  // namespace Halvoran::UI
