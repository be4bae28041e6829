#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/config/ConfigNodeContracts.h"
#include "framework/config/GoogleSheetsCache.h"
#include "base/Event.h"
#include "framework/reflection/FieldList.h"
#include "framework/serialization/json/IDeserializationCallback.h"
#include "platform/engine/Object.h"

namespace Halvoran::Config {

// The base of typed configuration nodes: the object a service reads from its own member of the
// configuration tree. A node is an engine object, so it may also come as an asset the engine
// loads; nodes made from the configuration are hidden and never saved (Config marks them).
//
// Nodes are held through std::shared_ptr by whoever asked for them; Config only remembers them
// weakly. A patch that reaches a live node changes its fields in place and then calls
// UpdatedExternally(): first OnContentExternallyUpdated(), then the UpdatedExternallyEvent.
class ConfigNode : public ::Engine::Object,
                   public IDeserializationCallback,
                   public IExternalUpdateController,
                   public IExternalUpdateNotifier {
public:
    ~ConfigNode() override = default;

    // The node's key in the configuration tree; each node class returns its own constant.
    virtual std::string Key() const = 0;
    virtual bool SupportsCache() const { return true; }
    virtual bool SupportsGoogleSheets() const { return false; }
    virtual void OnWillSerialize() {}
    // Called by the object mapping once the node has been read.
    void OnDeserialization(const void* sender) override;
    virtual bool IsValid() const { return true; }
    virtual bool Validate() { return false; }
    // What would make the node unusable, one line per field: a value outside its physical range,
    // a type name that names no type, a key of a list that names no entry. A patch whose result
    // has any is refused, and the shipped value stays.
    virtual void CollectProblems(std::vector<std::string>& /*problems*/) const {}
    virtual void OnOwnerContainerUpdated() {}
    // Called first when a patch changed the node in place.
    virtual void OnContentExternallyUpdated() {}
    bool WantsExternalUpdates() const override { return true; }

    void UpdatedExternally() override;
    Event<>& UpdatedExternallyEvent() { return updatedExternally_; }

    // A legacy event of the container contract: nodes never raise it, so adding a handler keeps
    // nothing (the token is empty) and removing does nothing.
    EventToken AddContainerUpdatedHandler(const std::function<void()>& handler);
    void RemoveContainerUpdatedHandler(EventToken token);

    // The engine's "hide and don't save" flags of a data asset: a node made from the
    // configuration is neither shown in the editor's object lists nor written back as an asset.
    bool IsHiddenAndNotSaved() const { return hiddenAndNotSaved_; }
    void MarkHiddenAndNotSaved() { hiddenAndNotSaved_ = true; }

    bool useThisConfig = true;
    bool isUpToDateWithConfig = true;
    GoogleSheetsCache googleSheetsCache;

    HALVORAN_FIELDS(ConfigNode) {
        HALVORAN_FIELD(useThisConfig);
        HALVORAN_FIELD(isUpToDateWithConfig);
        HALVORAN_FIELD(googleSheetsCache);
    }

protected:
    // name: the node's asset name ("Diagnostics Config Node").
    explicit ConfigNode(std::string name = {}) : ::Engine::Object(std::move(name)) {}

private:
    Event<> updatedExternally_;
    bool hiddenAndNotSaved_ = false;
};

}  // namespace Halvoran::Config
