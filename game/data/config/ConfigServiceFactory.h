#pragma once

#include <memory>

#include "framework/Core.h"

namespace Game {

// The registry factory of a service whose only collaborator is the configuration it reads. The
// framework loads its configuration before it makes any service, so Core's is there to hand over.
template <typename T>
auto ConfigServiceFactory() {
    return [] { return std::make_shared<T>(typename T::Environment{.config = ::Core::Config()}); };
}

}  // namespace Game
