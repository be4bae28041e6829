#pragma once

#include <string>

#include "ads/crosspromo/zomp/ZompRecords.h"
#include "framework/logging/Log.h"
#include "services/consent/IAdvertisingIdService.h"

namespace Halvoran::CrossPromo::Zomp {

// The identifier the service is sent for the device's answer: its id, or zeros where the device
// has none or could not tell it (logged).
inline std::string IdfaOf(const AdvertisingId::AdvertisingIdInfo& info) {
    if (info.IsSupported && info.ErrorMessage.empty()) return info.Id;
    if (info.IsSupported)
        Log::Error("[zomp] There was an error fetching advertising identifier " + info.ErrorMessage);
    else
        Log::Info("[zomp] This platform does not support advertising identifier.");
    return DefaultIdfa;
}

}  // namespace Halvoran::CrossPromo::Zomp
