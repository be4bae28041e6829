#pragma once

#include <functional>
#include <memory>

#include "framework/framehost/IFrameHostService.h"
#include "framework/reflection/Attribute.h"
#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::Data {

class DataContainerControllers;
class DataSaveController;
class SaveRequestBatcher;

// Marks a batcher type with the way to create it: batchers take the container controllers, the
// save controller and the frame host, which the registry's parameterless factories cannot give.
class SaveRequestBatcherFactoryAttribute : public Attribute {
public:
    using Create = std::function<std::shared_ptr<SaveRequestBatcher>(
        std::shared_ptr<DataContainerControllers>, std::shared_ptr<DataSaveController>,
        std::shared_ptr<Engine::IFrameHostService>)>;
    explicit SaveRequestBatcherFactoryAttribute(Create factory) : create(std::move(factory)) {}

    Create create;
};

// The save controller and the batchers that configuration names ("TaskSaveRequestBatcher",
// "FrameRoutineSaveRequestBatcher").
void RegisterSavingTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::Data
