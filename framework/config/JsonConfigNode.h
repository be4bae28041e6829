#pragma once

#include <string>
#include <string_view>

#include "framework/config/ConfigNodeContracts.h"
#include "base/Event.h"
#include "framework/reflection/TypeInfo.h"
#include "framework/reflection/TypeOf.h"

namespace Halvoran::Config {

// A configuration node that is a plain object (not an engine asset) and whose key in the tree
// is its class's name: "Full.Name, Assembly" (the stripped qualified name), so
// Config::GetConfigNode<T>() finds it without being told the key.
class JsonConfigNode : public IExternalUpdateController, public IExternalUpdateNotifier {
public:
    ~JsonConfigNode() override = default;

    // The stripped qualified name of a registered type; empty for a type that was never
    // registered (it has no name to be found by).
    static std::string GetTypeName(const Reflection::TypeInfo& type);
    static std::string GetConfigKey(const Reflection::TypeInfo& type) { return GetTypeName(type); }
    static std::string GetConfigKey(std::string_view key) { return std::string(key); }
    template <typename T>
    static std::string GetConfigKey() {
        return GetConfigKey(Reflection::TypeOf<T>());
    }

    bool WantsExternalUpdates() const override { return true; }
    virtual void OnContentExternallyUpdated() {}
    void UpdatedExternally() override;
    Event<>& UpdatedExternallyEvent() { return updatedExternally_; }

private:
    Event<> updatedExternally_;
};

}  // namespace Halvoran::Config
