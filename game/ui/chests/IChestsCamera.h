#pragma once

namespace Dalvo {
class IDIContainer;
}

namespace Game {

// The chest view's scene object as the start-up sees it: the loading step that wires it up
// stands below the area that builds it.
class IChestsCamera {
public:
    virtual ~IChestsCamera() = default;

    // Takes its collaborators from the container, which it keeps.
    virtual void Initialize(Dalvo::IDIContainer& container) = 0;
};

}  // namespace Game
