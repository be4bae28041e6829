#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "base/Event.h"
#include "base/OrderedMap.h"
#include "framework/properties/SmartProperty.h"
#include "framework/facade/data/DataContainerKey.h"
#include "framework/facade/data/TypedPropertyAccess.h"
#include "framework/reflection/TypeInfo.h"
#include "framework/services/CoreService.h"

namespace Halvoran::Data {

// Player-data types the interface hands out; they live in the data area, which builds on the
// framework, so the framework only names them.
class IProfile;
class IProfileState;
class IDataConflict;
class IDataConflictResolutionStatus;
class IReadonlyDataContainer;

// The player-data service (Core::Data), an asynchronous framework service: named, typed,
// observable properties in named data containers, their saving, deleting and clearing, the
// data profiles and the data conflicts.
//
// Operations that need the service initialized (container initialization, CanSave, saving,
// deleting) log a warning naming the operation and report failure through their callback
// before that; getting properties works at any time. Callbacks may be empty. Main thread only.
class IDataService : public virtual IAsyncCoreService, public TypedPropertyAccess<IDataService> {
public:
    using Callback = std::function<void(bool success)>;
    // (container or property key, success)
    using KeyCallback = std::function<void(const std::string& key, bool success)>;
    using ProfileStateCallback = std::function<void(bool success, const std::shared_ptr<IProfileState>& state)>;
    using ProfileStatesCallback =
        std::function<void(bool success, const std::vector<std::shared_ptr<IProfileState>>& profileStates)>;
    using ConflictAction = std::function<void()>;
    // One call per conflicting container: (container key, current, alternative, useCurrent,
    // useAlternative), the containers of the current profile.
    using DataConflictLegacyEvent =
        Event<const std::string&, const std::shared_ptr<IReadonlyDataContainer>&,
              const std::shared_ptr<IReadonlyDataContainer>&, const ConflictAction&, const ConflictAction&>;
    using PropertyMap = OrderedMap<std::string, std::shared_ptr<ISmartProperty>>;

    // ---- events: container key, property key, error text or conflict ----
    virtual Event<const std::string&>& WillInitializeContainer() = 0;
    virtual Event<const std::string&>& ContainerInitializationSucceeded() = 0;
    virtual Event<const std::string&>& ContainerInitializationFailed() = 0;
    virtual Event<const std::string&>& DataFormatError() = 0;
    virtual Event<const std::string&>& WillSaveContainer() = 0;
    virtual Event<const std::string&>& SavingContainerSucceeded() = 0;
    virtual Event<const std::string&>& SavingContainerFailed() = 0;
    virtual Event<const std::string&>& PropertyCreated() = 0;
    virtual Event<const std::string&>& PropertyRemoved() = 0;
    virtual Event<const std::string&>& PropertyDeleted() = 0;
    virtual Event<const std::string&>& WillSaveProperty() = 0;
    virtual Event<const std::string&>& SavingPropertySucceeded() = 0;
    virtual Event<const std::string&>& SavingPropertyFailed() = 0;
    virtual Event<const std::string&>& DataSaveError() = 0;
    virtual Event<const std::shared_ptr<IDataConflict>&>& DataConflict() = 0;
    virtual Event<const std::shared_ptr<IDataConflictResolutionStatus>&>& DataConflictResolutionFinished() = 0;
    virtual DataConflictLegacyEvent& DataConflictLegacy() = 0;

    // ---- read-only properties ----
    // The key of the profile whose identifier is the current one; none when no profile has it.
    virtual std::optional<std::string> CurrentProfileKey() const = 0;
    virtual std::string DefaultContainerKey() const = 0;
    virtual std::string DefaultLocalContainerKey() const = 0;
    // Empty when no container keeps data on the backend.
    virtual std::string DefaultCloudContainerKey() const = 0;
    // Empty when the configuration has no internal container.
    virtual std::string InternalContainerKey() const = 0;
    virtual bool IsResolvingConflict() const = 0;

    // ---- containers ----
    virtual bool IsContainerInitialized(const std::string& containerKey) const = 0;
    virtual bool IsContainerInitializing(const std::string& containerKey) const = 0;
    virtual void InitializeDataContainer(const std::string& containerKey, Callback callback = {}) = 0;
    virtual void DeinitializeDataContainer(const std::string& containerKey, Callback callback = {}) = 0;

    // ---- properties ----
    // The typed forms (GetProperty<T>, GetTemporaryProperty<T>) come from TypedPropertyAccess.
    using TypedPropertyAccess<IDataService>::GetProperty;
    // For a value type known only at run time; no type check on a registered key.
    virtual std::shared_ptr<ISmartProperty> GetProperty(const std::string& key, const Reflection::TypeInfo& valueType,
                                                        const std::any& defaultValue,
                                                        const std::string& dataContainerKey) = 0;
    virtual PropertyMap GetProperties(const std::string& dataContainerKey) const = 0;

    // GetProperty<T>(key, dataContainerKey), then its value; nothing when the key has another
    // value type.
    template <typename T>
    void SetPropertyValue(const std::string& key, const T& value, const std::string& dataContainerKey) {
        if (const auto property = GetProperty<T>(key, T{}, dataContainerKey)) property->SetValue(value);
    }

    // Unregisters the property without touching storage; false when it was not registered.
    virtual bool RemoveProperty(const std::string& key) = 0;
    // Removes the property and its stored value.
    virtual void DeleteProperty(const std::string& key, Callback callback = {}) = 0;
    virtual void DeleteProperties(const std::vector<std::string>& keys, Callback callback = {}) = 0;
    virtual bool ContainsPropertyKey(const std::string& key) const = 0;
    // The value object's type and its value type; null when the key is not registered.
    virtual const Reflection::TypeInfo* GetPropertyType(const std::string& key) const = 0;
    virtual const Reflection::TypeInfo* GetPropertyValueType(const std::string& key) const = 0;

    virtual bool IsPersistanceSupported(const std::string& containerKey) const = 0;
    virtual bool IsContainerAvailable(const std::string& containerKey) const = 0;
    // Whether any configured container has the key.
    virtual bool HasContainer(const std::string& containerKey) const = 0;
    virtual void CanSave(const std::string& containerKey, KeyCallback callback) = 0;

    // ---- saving; the immediate forms bypass save batching ----
    virtual void SaveAll(Callback callback = {}) = 0;
    virtual void SaveAllImmediately(Callback callback = {}) = 0;
    virtual void Save(const std::string& containerKey, KeyCallback callback = {}) = 0;
    virtual void SaveImmediately(const std::string& containerKey, KeyCallback callback = {}) = 0;
    virtual void SaveProperty(const std::string& propertyKey, KeyCallback callback = {}) = 0;
    virtual void SavePropertyImmediately(const std::string& propertyKey, KeyCallback callback = {}) = 0;
    // Every property of the source container now lives in the target, which is then saved.
    virtual void MoveProperties(const std::string& sourceContainerKey, const std::string& targetContainerKey,
                                Callback callback = {}) = 0;

    // ---- profiles ----
    // Takes effect when the service initializes next: by default the framework restarts.
    virtual void SwitchProfile(const std::string& profileKey) = 0;
    virtual void GetProfileState(const std::string& profileKey, ProfileStateCallback callback) = 0;
    virtual void GetProfileState(const std::string& profileKey, const std::string& containerKey,
                                 ProfileStateCallback callback) = 0;
    // The callback is required (ArgumentNullException "callback").
    virtual void GetProfilesStates(ProfileStatesCallback callback) = 0;
    virtual void ClearProfileData(const std::string& profileKey, Callback callback = {}) = 0;
    virtual void ClearProfileData(const std::string& profileKey, const std::string& containerKey,
                                  Callback callback = {}) = 0;
    virtual std::vector<std::string> GetProfilesKeys() const = 0;
    virtual std::shared_ptr<const IProfile> GetProfile(const std::string& profileKey) const = 0;
    virtual std::vector<std::shared_ptr<const IProfile>> GetProfiles() const = 0;

    // ---- clearing; the reinitializing forms restart the framework whatever the clear's result ----
    virtual void ClearAllAndQuit() = 0;
    virtual void ClearAndQuit(const std::string& containerKey) = 0;
    virtual void ClearAllAndReinitialize(Callback callback = {}) = 0;
    virtual void ClearAndReinitialize(const std::string& containerKey, Callback callback = {}) = 0;
    virtual void ClearAll(Callback callback = {}) = 0;
    virtual void Clear(const std::string& containerKey, Callback callback = {}) = 0;
    // True when no container has the key or its data is not marked corrupted.
    virtual bool IsDataFormatCorrect(const std::string& containerKey) const = 0;

protected:
    friend class TypedPropertyAccess<IDataService>;

    // The registered value object of the key whatever its type, or a new one from the factory;
    // no container key: the configured default container.
    virtual std::shared_ptr<ISmartProperty> GetPropertyObject(const std::string& key,
                                                              const std::optional<std::string>& dataContainerKey,
                                                              const SmartPropertyFactory& create) = 0;
    virtual std::shared_ptr<ISmartProperty> GetTemporaryPropertyObject(const std::string& key,
                                                                       const SmartPropertyFactory& create) = 0;
    // Reports that the key is registered with another value type than the one asked for.
    virtual void LogPropertyTypeMismatch(const std::string& key) const = 0;
};

}  // namespace Halvoran::Data
