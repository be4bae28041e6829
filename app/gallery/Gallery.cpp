/*
 * Holds the table of screens and galleries and the helpers the groups build their entries from.
 * RegisterScreens fills the table group by group; lookups then hand out pointers into it. Windows
 * are opened through the UI service, while single widgets are instantiated from templates under
 * the stage's canvas. Trouble with a window comes back as a failed Shown, a missing template as an
 * empty reference, and a repeated name as an exception.
 */
#include "app/gallery/Gallery.h"

#include <algorithm>
#include <memory>

#include "base/ExceptionTypes.h"
#include "framework/Core.h"
#include "framework/facade/ui/IUIService.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Template.h"
#include "platform/ui/RectTransform.h"
#include "ui/windows/Window.h"

namespace App::Gallery {

void ScreenTable::RegisterScreen(ScreenEntry entry) {
    // Checked before the move, so the message can still read the key and a refused entry leaves
    // the table as it was.
    if (FindScreen(entry.key)) throw Halvoran::InvalidOperationException("The screen '" + entry.key + "' is registered twice");
    screens_.push_back(std::move(entry));
}

void ScreenTable::RegisterGallery(std::string name, std::vector<GalleryState> states) {
    if (FindGallery(name)) throw Halvoran::InvalidOperationException("The gallery '" + name + "' is registered twice");
    galleries_.emplace_back(std::move(name), std::move(states));
}

const ScreenEntry* ScreenTable::FindScreen(std::string_view key) const {
    const auto found = std::find_if(screens_.begin(), screens_.end(), [key](const ScreenEntry& e) { return e.key == key; });
    // The pointer leads into the vector, so a later registration may invalidate it: finish
    // registering before keeping a result. The same holds for FindGallery.
    return found == screens_.end() ? nullptr : &*found;
}

const std::vector<GalleryState>* ScreenTable::FindGallery(std::string_view name) const {
    const auto found = std::find_if(galleries_.begin(), galleries_.end(), [name](const auto& g) { return g.first == name; });
    return found == galleries_.end() ? nullptr : &found->second;
}

std::vector<std::string> ScreenTable::ScreenKeys() const {
    std::vector<std::string> keys;
    for (const auto& entry : screens_) keys.push_back(entry.key);
    return keys;
}

std::vector<std::string> ScreenTable::GalleryNames() const {
    std::vector<std::string> names;
    for (const auto& gallery : galleries_) names.push_back(gallery.first);
    return names;
}

Shown ShowWindowByKey(const std::string& key) {
    const auto ui = Core::UI();
    if (!ui) return Shown::Failed("the window system is not running");
    auto window = ui->GetWindow(key);
    // A window that is already registered is reused; otherwise its resource path comes from the
    // key, "AvatarSelectionWindow" giving "Windows/AvatarSelectionWindow".
    if (!window) window = ui->LoadAndRegisterWindow("Windows/" + key);
    if (!window) return Shown::Failed("the window '" + key + "' cannot be loaded");
    ui->ShowWindow(key);
    // The game object is reached through the concrete Window class. This check follows ShowWindow,
    // so a failure here comes after the window was asked to show.
    const auto* behaviour = dynamic_cast<const Halvoran::UI::Window*>(window.get());
    if (!behaviour) return Shown::Failed("the window '" + key + "' has no object");
    return Shown::Of(Engine::Ref<Engine::GameObject>::From(&behaviour->GetGameObject()));
}

ScreenOpener WindowOpener(std::string key) {
    // The closure owns its key, since it runs long after this call has returned; arguments and
    // stage are ignored.
    return [key = std::move(key)](const std::vector<std::string>&, const Stage&) { return ShowWindowByKey(key); };
}

Engine::Ref<Engine::GameObject> PlaceTemplate(const std::string& resourcePath, const Stage& stage) {
    const auto loaded = Engine::Templates::Load(resourcePath);
    // The reason goes to the log and the caller gets an empty reference, which it must test before
    // asking for a component.
    if (!loaded) {
        Engine::Debug::LogError(loaded.error);
        return {};
    }
    return Engine::Templates::Instantiate(*loaded.value, stage.canvas);
}

void RegisterScreens(ScreenTable& table) {
    // The order here is the order in which keys and gallery names are listed. A key used by two
    // groups throws out of this function and leaves the later groups unregistered.
    RegisterAvatarsScreens(table);
    RegisterCardsScreens(table);
    RegisterVersusScreens(table);
}

}  // namespace App::Gallery
