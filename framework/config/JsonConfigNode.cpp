#include "framework/config/JsonConfigNode.h"

#include "framework/utility/ReflectionUtility.h"

namespace Halvoran::Config {

std::string JsonConfigNode::GetTypeName(const Reflection::TypeInfo& type) {
    if (!type.IsDeclared()) return {};
    return Utility::ReflectionUtility::StripAssemblyFullyQualifiedTypeName(type.QualifiedName());
}

void JsonConfigNode::UpdatedExternally() {
    OnContentExternallyUpdated();
    updatedExternally_.Invoke();
}

}  // namespace Halvoran::Config
