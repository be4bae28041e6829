/*
 * Makes the payload interface and its two payload classes known to reflection, recording that both
 * classes implement the interface.
 */
#include "framework/web/WebTypes.h"

#include "framework/FrameworkTypes.h"
#include "framework/web/IWebRequestPayload.h"
#include "framework/web/JsonPayload.h"
#include "framework/web/UrlEncodedPayload.h"

namespace Halvoran::Web {

void RegisterWebTypes(Reflection::TypeRegistry& registry) {
    // Registered names are plain literals, so renaming a C++ type leaves its reflection name
    // unchanged.
    registry.Interface<IWebRequestPayload>("Halvoran.Web.IWebRequestPayload", FrameworkAssemblyName);
    registry.Class<UrlEncodedPayload>("Halvoran.Web.UrlEncodedPayload", FrameworkAssemblyName)
        .Implements<IWebRequestPayload>();
    registry.Class<JsonPayload>("Halvoran.Web.JsonPayload", FrameworkAssemblyName).Implements<IWebRequestPayload>();
}

}  // namespace Halvoran::Web
