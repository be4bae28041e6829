#pragma once

#include "framework/reflection/Attribute.h"

namespace Dalvo {

// Marks a field (in the type registry's field list) that the injection container fills by the
// field's declared type: HALVORAN_FIELD(collector).NonPublic().Mark<DIInject>(). The field is a
// std::shared_ptr of exactly the type the object was registered under.
class DIInjectAttribute : public Halvoran::Attribute {};
using DIInject = DIInjectAttribute;

}  // namespace Dalvo
