/*
 * Keeps smart properties in memory and runs each callback before the call returns, so a test never
 * has to wait for an answer. One container, "Local", exists, and the container queries compare
 * their argument with that key. Properties come into being in GetPropertyObject, which fills the
 * same map that removal, deletion and key lookup work on. Saves write nothing and report success;
 * SaveImmediately alone leaves a record for a test to check. The event members are only handed out
 * for subscription, as no method here raises them.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/facade/data/IDataService.h"

namespace BackendServiceTests {

// The little of the data service the backend service and the module frame use: properties of
// the default local container, whether it is initialized, and immediate saves, which it counts.
// Everything else answers "nothing there".
class FlagsDataService : public Halvoran::AsyncCoreService, public Halvoran::Data::IDataService {
public:
    // Serves as both the default container and the default local container, so code using either
    // lands on the same key.
    static constexpr const char* LocalKey = "Local";

    // A test clears this to make "Local" report as uninitialized; no method here changes it.
    bool localInitialized = true;
    // The containers asked to be saved at once, in order.
    std::vector<std::string> immediateSaves;

    // Each accessor owns one index of events_, from 0 to 13, so subscribers of different events
    // never mix. A new accessor needs its own index and a larger array.
    Halvoran::Event<const std::string&>& WillInitializeContainer() override { return events_[0]; }
    Halvoran::Event<const std::string&>& ContainerInitializationSucceeded() override { return events_[1]; }
    Halvoran::Event<const std::string&>& ContainerInitializationFailed() override { return events_[2]; }
    Halvoran::Event<const std::string&>& DataFormatError() override { return events_[3]; }
    Halvoran::Event<const std::string&>& WillSaveContainer() override { return events_[4]; }
    Halvoran::Event<const std::string&>& SavingContainerSucceeded() override { return events_[5]; }
    Halvoran::Event<const std::string&>& SavingContainerFailed() override { return events_[6]; }
    Halvoran::Event<const std::string&>& PropertyCreated() override { return events_[7]; }
    Halvoran::Event<const std::string&>& PropertyRemoved() override { return events_[8]; }
    Halvoran::Event<const std::string&>& PropertyDeleted() override { return events_[9]; }
    Halvoran::Event<const std::string&>& WillSaveProperty() override { return events_[10]; }
    Halvoran::Event<const std::string&>& SavingPropertySucceeded() override { return events_[11]; }
    Halvoran::Event<const std::string&>& SavingPropertyFailed() override { return events_[12]; }
    Halvoran::Event<const std::string&>& DataSaveError() override { return events_[13]; }
    Halvoran::Event<const std::shared_ptr<Halvoran::Data::IDataConflict>&>& DataConflict() override { return conflict_; }
    Halvoran::Event<const std::shared_ptr<Halvoran::Data::IDataConflictResolutionStatus>&>& DataConflictResolutionFinished()
        override {
        return conflictFinished_;
    }
    DataConflictLegacyEvent& DataConflictLegacy() override { return conflictLegacy_; }

    std::optional<std::string> CurrentProfileKey() const override { return std::nullopt; }
    std::string DefaultContainerKey() const override { return LocalKey; }
    std::string DefaultLocalContainerKey() const override { return LocalKey; }
    std::string DefaultCloudContainerKey() const override { return {}; }
    std::string InternalContainerKey() const override { return {}; }
    bool IsResolvingConflict() const override { return false; }
    // Both conditions must hold: "Local" with the flag cleared gives false, and so does another
    // key with the flag set.
    bool IsContainerInitialized(const std::string& containerKey) const override {
        return localInitialized && containerKey == LocalKey;
    }
    bool IsContainerInitializing(const std::string&) const override { return false; }
    // Reports success but leaves localInitialized alone, so a test that cleared the flag still
    // sees an uninitialized container afterwards.
    void InitializeDataContainer(const std::string&, Callback callback = {}) override { Answer(callback, true); }
    void DeinitializeDataContainer(const std::string&, Callback callback = {}) override { Answer(callback, true); }

    // Gives null even for a key that properties_ holds; stored objects are reached through
    // GetPropertyObject.
    std::shared_ptr<Halvoran::ISmartProperty> GetProperty(const std::string&, const Halvoran::Reflection::TypeInfo&,
                                                          const std::any&, const std::string&) override {
        return nullptr;
    }
    PropertyMap GetProperties(const std::string&) const override { return {}; }
    // Erasing by key returns 0 or 1, so removing the same key twice gives true and then false. The
    // property object itself lives on while a caller still shares it.
    bool RemoveProperty(const std::string& key) override { return properties_.erase(key) > 0; }
    // Unlike RemoveProperty, this reports success for an unknown key too.
    void DeleteProperty(const std::string& key, Callback callback = {}) override {
        properties_.erase(key);
        Answer(callback, true);
    }
    // Unknown or repeated keys are harmless, and the callback runs once, after the last erase.
    void DeleteProperties(const std::vector<std::string>& keys, Callback callback = {}) override {
        for (const auto& key : keys) properties_.erase(key);
        Answer(callback, true);
    }
    bool ContainsPropertyKey(const std::string& key) const override { return properties_.contains(key); }
    const Halvoran::Reflection::TypeInfo* GetPropertyType(const std::string&) const override { return nullptr; }
    const Halvoran::Reflection::TypeInfo* GetPropertyValueType(const std::string&) const override { return nullptr; }
    bool IsPersistanceSupported(const std::string& containerKey) const override { return containerKey == LocalKey; }
    bool IsContainerAvailable(const std::string& containerKey) const override { return containerKey == LocalKey; }
    bool HasContainer(const std::string& containerKey) const override { return containerKey == LocalKey; }
    // Says yes for whatever key it is given, even one that HasContainer denies.
    void CanSave(const std::string& containerKey, KeyCallback callback) override {
        if (callback) callback(containerKey, true);
    }

    void SaveAll(Callback callback = {}) override { Answer(callback, true); }
    // Does not add to immediateSaves, so a test counting entries there sees only calls to
    // SaveImmediately.
    void SaveAllImmediately(Callback callback = {}) override { Answer(callback, true); }
    void Save(const std::string& containerKey, KeyCallback callback = {}) override {
        if (callback) callback(containerKey, true);
    }
    void SaveImmediately(const std::string& containerKey, KeyCallback callback = {}) override {
        // Recorded before the callback runs, so the callback can already see the entry. Repeats
        // are kept: two saves of "Local" make two entries.
        immediateSaves.push_back(containerKey);
        if (callback) callback(containerKey, true);
    }
    void SaveProperty(const std::string& propertyKey, KeyCallback callback = {}) override {
        if (callback) callback(propertyKey, true);
    }
    void SavePropertyImmediately(const std::string& propertyKey, KeyCallback callback = {}) override {
        // Takes the path of an ordinary property save, so immediateSaves stays unchanged.
        SaveProperty(propertyKey, std::move(callback));
    }
    // Answers failure because the map does not track which container a property belongs to, so
    // there is nothing to move between.
    void MoveProperties(const std::string&, const std::string&, Callback callback = {}) override {
        Answer(callback, false);
    }

    void SwitchProfile(const std::string&) override {}
    // Both overloads answer with failure and a null state, in line with the empty profile lists
    // below.
    void GetProfileState(const std::string&, ProfileStateCallback callback) override {
        if (callback) callback(false, nullptr);
    }
    void GetProfileState(const std::string&, const std::string&, ProfileStateCallback callback) override {
        if (callback) callback(false, nullptr);
    }
    void GetProfilesStates(ProfileStatesCallback callback) override {
        if (callback) callback(false, {});
    }
    void ClearProfileData(const std::string&, Callback callback = {}) override { Answer(callback, false); }
    void ClearProfileData(const std::string&, const std::string&, Callback callback = {}) override {
        Answer(callback, false);
    }
    std::vector<std::string> GetProfilesKeys() const override { return {}; }
    std::shared_ptr<const Halvoran::Data::IProfile> GetProfile(const std::string&) const override { return nullptr; }
    std::vector<std::shared_ptr<const Halvoran::Data::IProfile>> GetProfiles() const override { return {}; }

    // Neither quits nor clears, so the test process keeps running and properties_ stays as it was.
    void ClearAllAndQuit() override {}
    void ClearAndQuit(const std::string&) override {}
    // This and the other clearing calls below report failure and leave properties_ intact; code
    // under test takes its failure path here.
    void ClearAllAndReinitialize(Callback callback = {}) override { Answer(callback, false); }
    void ClearAndReinitialize(const std::string&, Callback callback = {}) override { Answer(callback, false); }
    void ClearAll(Callback callback = {}) override { Answer(callback, false); }
    void Clear(const std::string&, Callback callback = {}) override { Answer(callback, false); }
    bool IsDataFormatCorrect(const std::string&) const override { return true; }

protected:
    // Called without the check for an empty callback that the public methods make, so the caller
    // must supply one. The same goes for OnDeinitialize.
    void OnInitialize(InitializeCallback callback) override { callback(true); }
    void OnDeinitialize(DeinitializeCallback callback) override { callback(); }

    std::shared_ptr<Halvoran::ISmartProperty> GetPropertyObject(const std::string& key,
                                                                const std::optional<std::string>&,
                                                                const SmartPropertyFactory& create) override {
        // The index operator inserts a null entry for a new key, and the reference lets the next
        // line fill that slot. The factory therefore runs on the first request, and later requests
        // share the same object. The container argument is ignored, so one key in two containers
        // means one property.
        auto& property = properties_[key];
        if (!property) property = create();
        return property;
    }
    std::shared_ptr<Halvoran::ISmartProperty> GetTemporaryPropertyObject(const std::string&,
                                                                         const SmartPropertyFactory& create) override {
        // Not stored: each call makes a new object, and ContainsPropertyKey does not learn of it.
        return create();
    }
    void LogPropertyTypeMismatch(const std::string&) const override {}

private:
    // The public methods default their callback to an empty one, and this check is what makes
    // leaving it out legal.
    static void Answer(const Callback& callback, bool success) {
        if (callback) callback(success);
    }

    std::map<std::string, std::shared_ptr<Halvoran::ISmartProperty>> properties_;
    // The size must stay above the highest index used by the accessors, which is 13.
    Halvoran::Event<const std::string&> events_[14];
    Halvoran::Event<const std::shared_ptr<Halvoran::Data::IDataConflict>&> conflict_;
    Halvoran::Event<const std::shared_ptr<Halvoran::Data::IDataConflictResolutionStatus>&> conflictFinished_;
    DataConflictLegacyEvent conflictLegacy_;
};

}  // namespace BackendServiceTests
