#pragma once

#include <string>

#include "framework/config/ConfigNode.h"
#include "framework/reflection/FieldList.h"
#include "services/consent/ConsentTypes.h"

namespace Halvoran::AdvertisingId {

// A new random identifier in the usual 8-4-4-4-12 form, for the editor's stand-in answers.
std::string NewEditorAdvertisingId();

// Node "advertising_id". Its values stand in for the device inside the editor; nothing on
// Android reads them.
class AdvertisingIdConfigNode : public Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "advertising_id";
    static constexpr const char* DefaultNodeFileName = "Advertising Id Config Node";

    AdvertisingIdConfigNode() : ConfigNode(DefaultNodeFileName), editorAdvertisingId(NewEditorAdvertisingId()) {}
    std::string Key() const override { return ConfigKey; }

    bool maskAdvertisingIdConsentValueWhenNotRequired = true;
    Consent::ConsentStatus editorAdvertisingIdConsentStatus = Consent::ConsentStatus::Granted;
    std::string editorAdvertisingId;

    HALVORAN_FIELDS(AdvertisingIdConfigNode) {
        HALVORAN_FIELD(maskAdvertisingIdConsentValueWhenNotRequired);
        HALVORAN_FIELD(editorAdvertisingIdConsentStatus);
        HALVORAN_FIELD(editorAdvertisingId);
    }
};

}  // namespace Halvoran::AdvertisingId
