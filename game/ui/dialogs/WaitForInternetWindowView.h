#pragma once

#include "framework/reflection/FieldList.h"
#include "game/ui/BaseWindowView.h"

namespace Game {

// The no-connection screen draws nothing beyond its template; its blinking icon belongs to the
// window.
class WaitForInternetWindowView : public BaseWindowView {
public:
    HALVORAN_FIELDS(WaitForInternetWindowView) {}
};

}  // namespace Game
