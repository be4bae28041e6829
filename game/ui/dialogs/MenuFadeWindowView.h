#pragma once

#include "framework/reflection/FieldList.h"
#include "game/ui/BaseWindowView.h"

namespace Game {

// The menu fade is one full-screen dark image of its template; nothing to fill.
class MenuFadeWindowView : public BaseWindowView {
public:
    HALVORAN_FIELDS(MenuFadeWindowView) {}
};

}  // namespace Game
