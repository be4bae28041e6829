#pragma once

#include <memory>
#include <string>

#include "base/LifetimeGuard.h"
#include "data/saving/SaveRequestBatcher.h"
#include "framework/framehost/IFrameHostService.h"

// Declared outside any namespace: configuration names the batchers by their bare class name.

// Waits for a batch on a cancellable real-time delay of the frame host, whose end runs on the
// main thread. The delay is the batch duration in whole milliseconds (0.0333 s waits 33 ms).
class TaskSaveRequestBatcher : public Halvoran::Data::SaveRequestBatcher {
public:
    struct TaskContainerBatchInfo : ContainerBatchInfo {
        void CancelBatch() override;

        // One per batch: cancelling it ends exactly the wait of that batch.
        struct CancellationTokenSource {
            bool isCancellationRequested = false;
            Halvoran::Engine::InvokeAfterKey delay;
            // The host the delay waits on; only it can cancel the delay.
            std::weak_ptr<Halvoran::Engine::IFrameHostService> host;
        };
        std::shared_ptr<CancellationTokenSource> cancellationTokenSource;
    };

    TaskSaveRequestBatcher(std::shared_ptr<Halvoran::Data::DataContainerControllers> dataContainerControllers,
                           std::shared_ptr<Halvoran::Data::DataSaveController> dataSaveController,
                           std::shared_ptr<Halvoran::Engine::IFrameHostService> frameHost);
    ~TaskSaveRequestBatcher() override;

    // The delay of a batch, in milliseconds.
    static int DelayMilliseconds(float batchDuration);

protected:
    void BeginBatch(const std::string& dataContainerKey, const std::shared_ptr<ContainerBatchInfo>& batchInfo) override;
    std::shared_ptr<ContainerBatchInfo> CreateBatchInfo(const DataContainerConfiguration& dataContainerConfiguration) override;

private:
    Halvoran::LifetimeGuard lifetime_;
};
