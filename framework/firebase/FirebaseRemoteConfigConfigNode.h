#pragma once

#include <string>

#include "framework/config/ConfigNode.h"
#include "framework/reflection/EnumDescription.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::Firebase {

// Which configuration the editor-time Firebase set-up uses.
enum class RemoteConfigEditorMode { Disabled = 0, UseAndroidConfiguration = 1, UseWebglConfiguration = 2 };
HALVORAN_ENUM(RemoteConfigEditorMode, Disabled, UseAndroidConfiguration, UseWebglConfiguration)

// Node "core_firebaseRemoteConfig": where the configuration difference is found in Firebase
// Remote Config. The editor settings (mode, app id, API key, project id) are not read at run time.
class FirebaseRemoteConfigConfigNode : public Config::ConfigNode {
public:
    static constexpr const char* NodeKey = "core_firebaseRemoteConfig";
    static constexpr const char* DefaultCoreDiffKey = "CORE_CONFIG_DIFF";

    FirebaseRemoteConfigConfigNode() : ConfigNode("Firebase Remote Config Config Node") {}
    std::string Key() const override { return NodeKey; }

    RemoteConfigEditorMode remoteConfigEditorMode = RemoteConfigEditorMode::Disabled;
    std::string appId;
    std::string apiKey;
    std::string projectId;
    // The remote-configuration entry that holds the difference.
    std::string coreDiffKey = DefaultCoreDiffKey;

    HALVORAN_FIELDS(FirebaseRemoteConfigConfigNode) {
        HALVORAN_FIELD(remoteConfigEditorMode);
        HALVORAN_FIELD(appId);
        HALVORAN_FIELD(apiKey);
        HALVORAN_FIELD(projectId);
        HALVORAN_FIELD(coreDiffKey);
    }
};

}  // namespace Halvoran::Firebase
