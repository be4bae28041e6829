#pragma once

#include <map>
#include <string>

#include "platform/engine/Ref.h"

namespace Game {

class TutorialFocusPoint;

// The lobby controls a menu tutorial can point at, by their keys; each focus point enters itself
// when it is created and leaves when it is destroyed.
class TutorialFocusPointsHolder {
public:
    std::map<std::string, ::Engine::Ref<TutorialFocusPoint>> tutorialPoints;
};

}  // namespace Game
