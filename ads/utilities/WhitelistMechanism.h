#pragma once

#include <array>
#include <string_view>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace Tarvosk::Quillora {

// Whether other apps are installed: the package manager of the running activity is asked for a
// package's launch intent. A companion of the SDK's entry object (child "WhitelistMechanism").
class WhitelistMechanism final : public Engine::Behaviour {
public:
    static constexpr std::string_view ObjectName = "WhitelistMechanism";
    // The Facebook apps, in the order they are looked for.
    static constexpr std::array<std::string_view, 4> FacebookPackages{"com.facebook.orca", "com.facebook.mlite",
                                                                      "com.facebook.lite", "com.facebook.katana"};

    // The one mechanism: set when the SDK's entry makes it and again by Initialize; none before
    // and once it is destroyed.
    static Engine::Ref<WhitelistMechanism> instance();
    void Initialize();

    // True when the package has a launch intent; false without one and on any failure of the
    // Android side.
    bool HasApp(std::string_view packageName) const;
    // False when there is no mechanism.
    static bool IsFbInstalled();

protected:
    void Awake() override { Initialize(); }
};

}  // namespace Tarvosk::Quillora
