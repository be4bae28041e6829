#pragma once

#include <string>
#include <vector>

#include "framework/reflection/Attribute.h"

namespace Halvoran::Config {

// Base of the field marks for which the editing tools offer a drop-down of choices. A derived
// mark supplies the choices; the display options only tell the tools how to draw the field.
// Nothing in the running program reads them.
class SelectorAttribute : public Attribute {
public:
    // The choices offered for the field. The tools gather them from the project, so a mark that
    // has nothing to gather headless gives a new empty list.
    virtual std::vector<std::string> Elements() const = 0;

    // The editor may type a value that is not among the choices.
    bool AllowManualInput = false;
    // The field's label is drawn beside the drop-down.
    bool DisplayLabel = false;
    // Shown instead of the drop-down when the choices cannot be gathered; empty: the tools' own text.
    std::string NoDataLabel;

protected:
    SelectorAttribute() = default;
};

}  // namespace Halvoran::Config
