/*
 * Puts the avatar picker and two states of its button into the screen table. The picker opens by
 * its key like any window without arguments, with AvatarReport reading the choice back from the
 * running services. The button states look the avatar up when they are built, not when they are
 * registered, so they follow the choice held at that moment.
 */
#include "app/gallery/Gallery.h"

#include <algorithm>

#include "backend/userdata/IUserDataService.h"
#include "base/text/Format.h"
#include "framework/Core.h"
#include "game/services/avatars/AvatarsService.h"
#include "meta/avatars/AvatarButton.h"

namespace App::Gallery {

namespace {

// The choice as the player's data holds it and as the title's profile answered it.
std::vector<std::string> AvatarReport() {
    // Either service may be absent: the choice then reads "none" and the profile avatar prints as
    // empty quotes.
    const auto avatars = Core::GetService<Game::AvatarsService>();
    const auto profile = Core::GetService<Halvoran::GameBackend::IUserDataService>();
    return {Halvoran::Text::FormatWith("Avatar: chosen {0}; the title's profile avatar \"{1}\"",
                                       avatars ? std::to_string(avatars->ChosenAvatarID()) : std::string("none"),
                                       profile ? profile->UserAvatar() : std::string())};
}

// One picker button showing the chosen avatar, or another one.
GalleryState ButtonState(std::string state, bool chosen) {
    return {"AvatarButton", std::move(state), [chosen](const Stage& stage) {
                const auto avatars = Core::GetService<Game::AvatarsService>();
                if (!avatars) return Shown::Failed("the avatars service is not running");
                // Kept in a local because item points into it until SetAvatar below.
                const auto all = avatars->GetAllAvatars();
                const auto item = std::find_if(all.begin(), all.end(), [&](const Game::AvatarItem& entry) {
                    // Comparing the match with the flag serves both states: with IDs 1, 2, 3 and 1
                    // chosen, true finds 1 and false finds 2, the first that differs.
                    return (entry.ID == avatars->ChosenAvatarID()) == chosen;
                });
                // Reached by the "other" state when the catalogue holds nothing but the chosen
                // avatar.
                if (item == all.end()) return Shown::Failed("the catalogue has no such avatar");
                const auto object = PlaceTemplate("UI/Avatars/AvatarButton", stage);
                const auto button = object ? object->GetComponent<Game::AvatarButton>() : nullptr;
                if (!button) return Shown::Failed("the avatar button's template did not load");
                // The button gets a function that looks the service up at each call, not a pointer
                // to it.
                button->SetChoice({[] { return Core::GetService<Game::AvatarsService>(); }, {}});
                button->SetAvatar(*item);
                return Shown::Of(object);
            }};
}

}  // namespace

void RegisterAvatarsScreens(ScreenTable& table) {
    table.RegisterScreen({"AvatarSelectionWindow", "", "the avatar picker, the chosen avatar marked",
                          WindowOpener("AvatarSelectionWindow"), AvatarReport});
    table.RegisterGallery("avatars", {ButtonState("chosen", true), ButtonState("other", false)});
}

}  // namespace App::Gallery
