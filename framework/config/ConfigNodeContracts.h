#pragma once

namespace Halvoran::Config {

// Whether an object made from the configuration takes patch updates in place.
class IExternalUpdateController {
public:
    virtual ~IExternalUpdateController() = default;
    virtual bool WantsExternalUpdates() const = 0;
};

// Told after a configuration patch changed the object in place.
class IExternalUpdateNotifier {
public:
    virtual ~IExternalUpdateNotifier() = default;
    virtual void UpdatedExternally() = 0;
};

// A node whose stored layout has versions; true when the call changed the node.
class IVersionedConfigNode {
public:
    virtual ~IVersionedConfigNode() = default;
    virtual bool UpgradeVersion() = 0;
};

// Optional contracts of an object made from the whole configuration tree: told whenever the
// tree's structure changed.
class IContainerUpdateWatcher {
public:
    virtual ~IContainerUpdateWatcher() = default;
    virtual void OwnerContainerUpdated() = 0;
};

class IPropertyTreeUpdateWatcher {
public:
    virtual ~IPropertyTreeUpdateWatcher() = default;
    virtual void OwnerPropertyTreeUpdated() = 0;
};

}  // namespace Halvoran::Config
