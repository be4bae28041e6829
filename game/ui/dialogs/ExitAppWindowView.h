#pragma once

#include "framework/reflection/FieldList.h"
#include "game/ui/BaseWindowView.h"

namespace Game {

// The exit confirmation draws only its template's widgets; its window wires the buttons.
class ExitAppWindowView : public BaseWindowView {
public:
    HALVORAN_FIELDS(ExitAppWindowView) {}
};

}  // namespace Game
