#pragma once

#include "framework/reflection/Attribute.h"

namespace Halvoran::Events {

// Marks a command method that the editing tools offer as the target of an event action. Actions
// resolve and call methods whether they carry it or not.
class EventMethodAttribute : public Attribute {};

}  // namespace Halvoran::Events
