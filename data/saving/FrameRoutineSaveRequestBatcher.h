#pragma once

#include <memory>
#include <string>

#include "base/LifetimeGuard.h"
#include "data/saving/SaveRequestBatcher.h"
#include "framework/framehost/IFrameHostService.h"
#include "framework/routines/Routine.h"

// Declared outside any namespace: configuration names the batchers by their bare class name.

// Waits for a batch in a frame-stepped routine on the frame host, counting unscaled real time.
class FrameRoutineSaveRequestBatcher : public Halvoran::Data::SaveRequestBatcher {
public:
    struct FrameRoutineContainerBatchInfo : ContainerBatchInfo {
        // Stops the routine when the host service exists.
        void CancelBatch() override;

        Halvoran::Routine routine;
        // The host the routine runs on.
        std::weak_ptr<Halvoran::Engine::IFrameHostService> host;
    };

    FrameRoutineSaveRequestBatcher(std::shared_ptr<Halvoran::Data::DataContainerControllers> dataContainerControllers,
                                   std::shared_ptr<Halvoran::Data::DataSaveController> dataSaveController,
                                   std::shared_ptr<Halvoran::Engine::IFrameHostService> frameHost);
    ~FrameRoutineSaveRequestBatcher() override;

protected:
    void BeginBatch(const std::string& dataContainerKey, const std::shared_ptr<ContainerBatchInfo>& batchInfo) override;
    std::shared_ptr<ContainerBatchInfo> CreateBatchInfo(const DataContainerConfiguration& dataContainerConfiguration) override;

private:
    Halvoran::Routine BeginBatchEnumerable(std::string dataContainerKey, std::shared_ptr<ContainerBatchInfo> batchInfo);

    Halvoran::LifetimeGuard lifetime_;
};
