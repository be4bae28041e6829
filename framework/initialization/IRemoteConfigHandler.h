#pragma once

#include <functional>

namespace Halvoran::Initialization {

// Fetches a remote difference of the configuration tree and hands it to the configuration
// patcher. The start-up engine creates exactly one handler, by the class name in node
// "servicesFacade", before it discovers any service.
//
// The engine relies on two promises: a handler that received a configDownloadedCallback calls it
// exactly once, on the main thread, whether a difference arrived or not; and Deinitialize always
// calls its callback.
class IRemoteConfigHandler {
public:
    using ConfigDownloadedCallback = std::function<void()>;
    using DeinitializeCallback = std::function<void()>;

    virtual ~IRemoteConfigHandler() = default;

    // True when the handler may hold service start-up back until the difference is applied.
    virtual bool IsAwaitable() const = 0;
    // configDownloadedCallback may be empty (the engine does not wait).
    virtual void Initialize(ConfigDownloadedCallback configDownloadedCallback) = 0;
    // callback may be empty.
    virtual void Deinitialize(DeinitializeCallback callback) = 0;
};

}  // namespace Halvoran::Initialization
