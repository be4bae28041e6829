#pragma once

#include <string>

namespace Engine {

// What the engine tells about the device. The headless device has no hardware id, so it draws
// one the first time it is asked and keeps it in "<root>/device_id": the same root folder is the
// same device across runs, a new root folder a new device. The player loop's reset gives back
// the headless model and memory size.
class SystemInfo {
public:
    // 16 lowercase hexadecimal digits, as an Android device id.
    static std::string DeviceUniqueIdentifier();
    // "Headless" unless the driver or a test names a model; an empty name goes back to it.
    static std::string DeviceModel();
    static void SetDeviceModel(std::string model);

    // The device's memory in megabytes; the headless device reports a mid-range phone's
    // HeadlessSystemMemorySize unless the driver or a test gives another size.
    static constexpr int HeadlessSystemMemorySize = 4096;
    static int SystemMemorySize();
    // Non-negative; anything else is refused.
    static void SetSystemMemorySize(int megabytes);
};

}  // namespace Engine
