#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/reflection/FieldList.h"
#include "framework/serialization/json/JsonMapperAttributes.h"
#include "services/consent/ConsentTypes.h"

// The JSON the native consent screen reads and writes. The wire keys are lower camel case; the
// types decided by an entry travel as their mask's number.

namespace Halvoran::Consent {

// A link shown with an entry; an entry's own link has no label.
struct ConsentUrl {
    ConsentUrl() = default;
    explicit ConsentUrl(std::string url) : Url(std::move(url)) {}
    ConsentUrl(std::string label, std::string url) : Label(std::move(label)), Url(std::move(url)) {}

    std::optional<std::string> Label;
    std::string Url;

    friend bool operator==(const ConsentUrl&, const ConsentUrl&) = default;

    HALVORAN_FIELDS(ConsentUrl) {
        using Serialization::Json::SerializeToJsonAsAttribute;
        HALVORAN_FIELD(Label).Mark<SerializeToJsonAsAttribute>("label");
        HALVORAN_FIELD(Url).Mark<SerializeToJsonAsAttribute>("url");
    }
};

// One entry of the screen, in the request with the current decision and in the response with
// the player's. An entry of type None is a plain link.
struct Consent {
    ConsentType Type = ConsentType::None;
    bool Required = false;
    std::optional<std::string> Prompt;
    std::vector<ConsentUrl> ConsentUrls;
    bool Hidden = false;
    bool Granted = false;

    friend bool operator==(const Consent&, const Consent&) = default;

    HALVORAN_FIELDS(Consent) {
        using Serialization::Json::SerializeToJsonAsAttribute;
        HALVORAN_FIELD(Type).Mark<SerializeToJsonAsAttribute>("type");
        HALVORAN_FIELD(Required).Mark<SerializeToJsonAsAttribute>("required");
        HALVORAN_FIELD(Prompt).Mark<SerializeToJsonAsAttribute>("prompt");
        HALVORAN_FIELD(ConsentUrls).Mark<SerializeToJsonAsAttribute>("consentUrls");
        HALVORAN_FIELD(Hidden).Mark<SerializeToJsonAsAttribute>("hidden");
        HALVORAN_FIELD(Granted).Mark<SerializeToJsonAsAttribute>("granted");
    }
};

// What the game asks the screen to show.
struct ConsentRequest {
    std::string Body;
    std::string ConfirmButtonTitle;
    std::vector<Consent> Consents;
    bool PauseEngine = false;

    HALVORAN_FIELDS(ConsentRequest) {
        using Serialization::Json::SerializeToJsonAsAttribute;
        HALVORAN_FIELD(Body).Mark<SerializeToJsonAsAttribute>("body");
        HALVORAN_FIELD(ConfirmButtonTitle).Mark<SerializeToJsonAsAttribute>("confirmButtonTitle");
        HALVORAN_FIELD(Consents).Mark<SerializeToJsonAsAttribute>("consents");
        HALVORAN_FIELD(PauseEngine).Mark<SerializeToJsonAsAttribute>("pauseEngine");
    }
};

// What the screen answers once the player confirmed.
struct ConsentResponse {
    std::vector<Consent> Consents;

    HALVORAN_FIELDS(ConsentResponse) {
        using Serialization::Json::SerializeToJsonAsAttribute;
        HALVORAN_FIELD(Consents).Mark<SerializeToJsonAsAttribute>("consents");
    }
};

}  // namespace Halvoran::Consent
