#pragma once

#include <string>

#include "framework/events/EventParameterComponent.h"

namespace Halvoran::Data {

// An event action's argument: a player-data property key and the value to give it.
template <typename T>
class SetPropertyParam : public Events::EventParameterComponent {
public:
    std::string propertyKey;
    T propertyValue{};
};

class SetStringPropertyParam : public SetPropertyParam<std::string> {};

class SetBoolPropertyParam : public SetPropertyParam<bool> {};

}  // namespace Halvoran::Data
