#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/config/ConfigNode.h"
#include "framework/config/SelectorAttribute.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::States {

// Whether a switch shows the loading window.
enum class LoadingWindowBehaviour : std::int32_t {
    // Follow the new state's configuration.
    Default = 0,
    // Show it whatever the configuration says, and hide it at the end.
    ForceShow = 1,
    ForceDontShow = 2,
};

// Marks a configuration field that holds a state key, so that the editing tools offer the
// configured states; they gather them, so the list is empty headless.
class StateSelectorAttribute : public Config::SelectorAttribute {
public:
    std::vector<std::string> Elements() const override { return {}; }
};

// The same for a field that holds a substate key.
class SubStateSelectorAttribute : public Config::SelectorAttribute {
public:
    std::vector<std::string> Elements() const override { return {}; }
};

namespace Internal {

struct PreloadedSubstateInfo {
    std::string key;
    HALVORAN_FIELDS(PreloadedSubstateInfo) { HALVORAN_FIELD(key).Mark<SubStateSelectorAttribute>(); }
};

}  // namespace Internal

// One configured base state.
struct StateData {
    // Full class name of a State subclass.
    std::string type;
    std::string identifier;
    // In load-priority order.
    std::vector<std::string> scenes;
    // Read by editing tools only.
    std::vector<std::string> defaultForEditorScene;
    std::vector<Internal::PreloadedSubstateInfo> substatesConfig;
    bool showLoadingWindow = true;
    // Below 0: keep the active scene.
    std::int32_t activeSceneIndex = 0;
    bool automaticallyHideLoadingWindow = true;
    bool clearMemoryImmediately = false;
    bool releaseScenesBeforeLoadingNewState = false;
    bool reuseInstanceObject = false;

    HALVORAN_FIELDS(StateData) {
        HALVORAN_FIELD(type);
        HALVORAN_FIELD(identifier);
        HALVORAN_FIELD(scenes);
        HALVORAN_FIELD(defaultForEditorScene);
        HALVORAN_FIELD(substatesConfig);
        HALVORAN_FIELD(showLoadingWindow);
        HALVORAN_FIELD(activeSceneIndex);
        HALVORAN_FIELD(automaticallyHideLoadingWindow);
        HALVORAN_FIELD(clearMemoryImmediately);
        HALVORAN_FIELD(releaseScenesBeforeLoadingNewState);
        HALVORAN_FIELD(reuseInstanceObject);
    }
};

// One configured substate.
struct SubStateData {
    std::string type;
    std::string key;
    std::vector<std::string> scenes;
    bool showLoadingWindow = false;
    bool preloadOnApplicationStart = false;

    HALVORAN_FIELDS(SubStateData) {
        HALVORAN_FIELD(type);
        HALVORAN_FIELD(key);
        HALVORAN_FIELD(scenes);
        HALVORAN_FIELD(showLoadingWindow);
        HALVORAN_FIELD(preloadOnApplicationStart);
    }
};

// Node "states": the application's states, their scenes and substates.
class StatesConfigNode : public Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "states";
    // The identifiers of the state service's own states.
    static const std::vector<std::string>& CoreInternalStateKeys();

    StatesConfigNode() : ConfigNode("States Config Node") {}
    std::string Key() const override { return ConfigKey; }
    bool SupportsCache() const override { return false; }
    bool SupportsGoogleSheets() const override { return false; }
    // The start needs an initial state among the configured ones, and every state and substate
    // a key and a State class the type lookup knows.
    void CollectProblems(std::vector<std::string>& problems) const override;

    // Empty: start in the idle state.
    std::string initialState;
    bool showLoadingWindowOnShutdown = false;
    std::vector<StateData> states;
    std::vector<SubStateData> subStates;

    HALVORAN_FIELDS(StatesConfigNode) {
        HALVORAN_FIELD(initialState).Mark<StateSelectorAttribute>();
        HALVORAN_FIELD(showLoadingWindowOnShutdown);
        HALVORAN_FIELD(states);
        HALVORAN_FIELD(subStates);
    }
};

}  // namespace Halvoran::States
