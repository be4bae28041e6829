#pragma once

#include "framework/reflection/FieldList.h"

namespace Game {

// The drawing half of a game window: its widget references and the code that fills them. It is
// a plain record stored inside the window's template, so its window owns it and a pooled copy of
// the window gets its own copy. Its window calls Initialize right after its base's, and
// Deinitialize likewise.
class BaseWindowView {
public:
    virtual ~BaseWindowView() = default;

    virtual void Initialize() {}
    virtual void Deinitialize() {}

    HALVORAN_FIELDS(BaseWindowView) {}

protected:
    BaseWindowView() = default;
    BaseWindowView(const BaseWindowView&) = default;
    BaseWindowView& operator=(const BaseWindowView&) = default;
};

}  // namespace Game
