#include "framework/config/ConfigNode.h"

namespace Halvoran::Config {

void ConfigNode::OnDeserialization(const void* /*sender*/) {}

void ConfigNode::UpdatedExternally() {
    OnContentExternallyUpdated();
    updatedExternally_.Invoke();
}

EventToken ConfigNode::AddContainerUpdatedHandler(const std::function<void()>& /*handler*/) { return {}; }

void ConfigNode::RemoveContainerUpdatedHandler(EventToken /*token*/) {}

}  // namespace Halvoran::Config
