/*
 * Enters the save controller and the save batchers into the type registry, so that a batcher can
 * be made from its registered type. RegisterSavingTypes adds the shared base type first, then each
 * concrete batcher through RegisterBatcher, which attaches a factory taking the three
 * collaborators.
 */
#include "data/saving/SavingTypes.h"

#include "data/DataTypes.h"
#include "data/saving/DataSaveController.h"
#include "data/saving/FrameRoutineSaveRequestBatcher.h"
#include "data/saving/SaveRequestBatcher.h"
#include "data/saving/TaskSaveRequestBatcher.h"

namespace Halvoran::Data {

namespace {

// Batcher must derive from SaveRequestBatcher and have a constructor that takes the three pointers
// in the factory's order; a type that does not fit fails to compile here.
template <typename Batcher>
void RegisterBatcher(Reflection::TypeRegistry& registry, const char* name) {
    registry.Class<Batcher>(name, DataAssemblyName)
        .template Base<SaveRequestBatcher>()
        .template Mark<SaveRequestBatcherFactoryAttribute>(
            [](std::shared_ptr<DataContainerControllers> controllers, std::shared_ptr<DataSaveController> saveController,
               std::shared_ptr<Engine::IFrameHostService> frameHost) -> std::shared_ptr<SaveRequestBatcher> {
                return std::make_shared<Batcher>(std::move(controllers), std::move(saveController), std::move(frameHost));
            });
}

}  // namespace

void RegisterSavingTypes(Reflection::TypeRegistry& registry) {
    registry.Class<DataSaveController>("Halvoran.Data.DataSaveController", DataAssemblyName);
    registry.Class<SaveRequestBatcher>("Halvoran.Data.SaveRequestBatcher", DataAssemblyName);
    // Declared outside any namespace, so their full name is the bare class name.
    RegisterBatcher<TaskSaveRequestBatcher>(registry, "TaskSaveRequestBatcher");
    RegisterBatcher<FrameRoutineSaveRequestBatcher>(registry, "FrameRoutineSaveRequestBatcher");
}

}  // namespace Halvoran::Data
