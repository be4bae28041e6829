#pragma once

#include <memory>
#include <string>

#include "framework/facade/data/IDataService.h"
#include "framework/properties/SmartProperty.h"
#include "framework/routines/Routine.h"

namespace Halvoran::Audio {

// The audio settings as shared observable values. Persistent ones are the data service's
// properties in its default local container, so they survive restarts and everyone asking for
// a key sees the same object; temporary ones live in process-wide tables that outlive the audio
// service (the fade factors and running fades). Each request logs one information line.
class AudioProperties {
public:
    // Kept by the given data service; without one: a new property holding the default, stored
    // nowhere.
    static std::shared_ptr<SmartProperty<float>> GetPersistentFloatProperty(
        const std::shared_ptr<Data::IDataService>& data, const std::string& key, float defaultValue);
    static std::shared_ptr<SmartProperty<int>> GetPersistentIntProperty(const std::shared_ptr<Data::IDataService>& data,
                                                                        const std::string& key, int defaultValue);
    static std::shared_ptr<SmartProperty<bool>> GetPersistentBoolProperty(
        const std::shared_ptr<Data::IDataService>& data, const std::string& key, bool defaultValue);
    // Made with the default on the first request only; later requests ignore the default.
    static std::shared_ptr<SmartProperty<float>> GetTemporaryFloatProperty(const std::string& key,
                                                                           float defaultValue);
    static std::shared_ptr<SmartProperty<Routine>> GetTemporaryIEnumeratorProperty(const std::string& key,
                                                                                   Routine defaultValue = {});

    // Empties the temporary tables. The game never does (they outlive the service on purpose);
    // tests start from fresh factors with it.
    static void ClearTemporaryProperties();
};

}  // namespace Halvoran::Audio
