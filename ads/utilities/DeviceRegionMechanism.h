#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Behaviour.h"

namespace Tarvosk::Quillora {

// The device's country as a two-letter code, from the device-utilities plug-in's three-letter
// answer. A companion of the SDK's entry object (child "DeviceRegionMechanism").
class DeviceRegionMechanism final : public Engine::Behaviour {
public:
    static constexpr std::string_view ObjectName = "DeviceRegionMechanism";

    // Empty text when the plug-in is missing or fails, or its code is not in the table.
    std::string GetDeviceLocalization() const;
    // The alpha-2 code of an alpha-3 code (any letter case); empty text for a code the table
    // does not hold, which callers pass on as unknown.
    static std::string ConvertISO3ToISO2(std::string_view code);
};

}  // namespace Tarvosk::Quillora
