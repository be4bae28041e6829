#pragma once

namespace Halvoran::Data {

class DataContainerController;

// What the container controllers ask of conflict resolution: to watch a controller's loads for
// conflicts from its start until it goes.
class IDataConflictResolution {
public:
    virtual ~IDataConflictResolution() = default;
    virtual void InitializeConflictResolution(DataContainerController& dataContainerController) = 0;
    virtual void DeinitializeConflictResolution(DataContainerController& dataContainerController) = 0;
};

}  // namespace Halvoran::Data
