#pragma once

#include "framework/metadata/CultureInfo.h"

namespace Halvoran::Metadata {

// The device's language culture and region, read once per process from the platform's default
// locale before the first scene loads (and so before the framework starts); a framework restart
// does not read it again.
class SystemLocaleProvider {
public:
    // The invariant culture until the locale has been read.
    static Metadata::CultureInfo CultureInfo();
    // The process's current region until the locale has been read.
    static Metadata::RegionInfo RegionInfo();

    // Reads the locale on its first call only; the start-up hook calls it.
    static void Initialize();
    // Reads the platform's default locale now, whether or not it was read before.
    static void ReadDeviceLocale();
    // Registers Initialize as a start-up hook that runs before the first scene loads. The
    // composition root calls it once, before the engine loop starts.
    static void RegisterStartupHook();
};

}  // namespace Halvoran::Metadata
