/*
 * Puts the notice's text on its label as given; without a label it does nothing.
 */
#include "game/ui/dialogs/ShortInfoWindowView.h"

#include "localization/components/LocalizedTextExtensions.h"

namespace Game {

void ShortInfoWindowView::Show(const std::string& text) {
    if (notFoundLabel) Halvoran::Localization::LocalizedTextExtensions::SetTextDirectly(*notFoundLabel, text);
}

}  // namespace Game
