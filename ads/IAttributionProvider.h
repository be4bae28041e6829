#pragma once

#include <map>
#include <optional>
#include <string>

#include "base/Event.h"

namespace Tarvosk::Quillora {

// The attribution result: the conversion data's keys ("af_status", "media_source", "campaign",
// ...) with each value in its text form.
using ConversionDataDictionary = std::map<std::string, std::string>;

// What the SDK's start-up needs of the attribution provider: it is created once the analytics
// consent is decided, and the ad provider may wait for its result. Implemented by an engine
// component; main thread only.
class IAttributionProvider {
public:
    virtual ~IAttributionProvider() = default;

    // Starts the attribution client with the application id and developer key.
    virtual void Initialize(const std::string& appId, const std::string& devKey) = 0;
    // The analytics consent was Granted when the provider was made: with false the provider
    // sends nothing that identifies the player.
    virtual bool HasGdprConsent() const = 0;
    virtual void SetHasGdprConsent(bool consent) = 0;
    // The attribution result, its failure or its timeout has arrived.
    virtual bool HasConversionData() const = 0;
    // The last successful attribution result; none before it or after a failure.
    virtual const std::optional<ConversionDataDictionary>& ConversionData() const = 0;
    // Raised when HasConversionData becomes true (success, failure or timeout).
    virtual Halvoran::Event<>& ReceivedConversionData() = 0;
};

}  // namespace Tarvosk::Quillora
